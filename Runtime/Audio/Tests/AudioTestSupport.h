#pragma once

// The audio tests' process: the managed runtime with the engine assembly and
// the audio test scripts, the engine and audio classes, and a fixture whose
// audio manager mixes into a WAV file one block per update, so every sample
// the tests look at is the one the engine made.

#include "External/audiokit/Tests/KitTestSupport.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/MonoBehaviour.h"

#include <string>
#include <vector>

// The folder of the reference media the kit's tests use.
std::string AudioTestMedia(const char* name);
// Runs a static method of OrdelTests.<className>; fails the test when it throws.
MonoObject* RunAudioCase(const char* className, const char* method, void** arguments = nullptr);
std::string RunAudioText(const char* className, const char* method, void** arguments = nullptr);
// A static field of a test class, as a number.
double GetTestStaticNumber(const char* className, const char* field);
void SetTestStaticNumber(const char* className, const char* field, double value);
void ClearFilterLog();

// Collects the texts of logged script exceptions (and every other message
// that reaches the log callback) from any thread while it lives.
struct LoggedScriptMessages
{
    LoggedScriptMessages();
    ~LoggedScriptMessages();
    std::vector<std::string> Take();
    size_t CountContaining(const std::string& text);
};

class AudioTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the audio manager (which starts the kit) mixing into the test's
    // WAV file, `blockLength` frames per update.
    void StartAudio(int rate = 44100, int blockLength = 256, int speakerMode = AudioKit::kSpeakerModeStereo,
                    int driverSpeakerMode = AudioKit::kSpeakerModeStereo);
    // The same on the kit's real-time WAV writer: its mixer thread mixes at
    // the clock's pace, whatever the updates do.
    void StartRealTimeAudio(int blockLength = 256);
    AudioManager& Manager() { return *m_Manager; }
    // Runs the manager's frame update: one mixed block each.
    void Frames(int count);
    uint64_t Clock();
    // Ends the kit (the WAV file is then complete) and reads the mix.
    KitTest::WavData Finish();

    // A clip of float samples kept as a float WAV (decoded on load).
    AudioClip* MakeClip(const std::vector<float>& samples, int channels, int rate, bool is3D,
                        int storage = kAudioClipDecompressOnLoad);
    // A clip of a file's bytes with the stored type.
    AudioClip* FileClip(const std::string& path, int type, int storage, bool is3D = false, bool useHardware = false);
    Ordel::GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f::zero, bool active = true);
    AudioSource& AddSource(Ordel::GameObject& gameObject, AudioClip* clip);
    AudioListener& MakeListener(const Vector3f& position = Vector3f::zero);
    MonoBehaviour* AddScript(Ordel::GameObject& gameObject, const char* className);

    std::string m_Path;
    AudioManager* m_Manager = nullptr;

private:
    void StartManager(const AudioOutputSettings& settings, int blockLength, int speakerMode);
};

// Constant samples.
inline std::vector<float> Constant(size_t frames, float value, int channels = 1)
{
    return std::vector<float>(frames * size_t(channels), value);
}
