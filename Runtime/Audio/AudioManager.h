#pragma once

// The audio manager (class 11, global-manager slot 3): owns the audio kit's
// system for the whole player. It reads the project's audio settings, starts
// the kit (output driver, speaker mode, DSP buffers, the rolloff callback),
// keeps the master channel group and the registries of listeners, of
// playing, paused and scheduled sources and of reverb zones. The player loop
// calls Update once a frame and FixedUpdate once a fixed step; the player's
// pause pauses and resumes every source through SetPause.

#include "External/audiokit/AudioKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>

class AudioSource;
class AudioListener;
class AudioReverbZone;
class AudioScratchBuffers;
namespace Ordel { class GameObject; }

// Where the mix goes: the host chooses before the manager starts the kit.
// The automatic output is the platform's audio device.
struct AudioOutputSettings
{
    AudioKit::OutputType output = AudioKit::kOutputAutodetect;
    std::string fileName;          // the WAV outputs' file
    int sampleRate = 0;            // 0: the kit's default
    // The control-panel speaker mode the file and no-sound outputs report.
    int driverSpeakerMode = AudioKit::kSpeakerModeStereo;
    // The clock the non-real-time outputs play by (see the kit's
    // AdvancedSettings); null: one block a frame.
    double (*mixClock)() = nullptr;
};
void SetAudioOutputSettings(const AudioOutputSettings& settings);
const AudioOutputSettings& GetAudioOutputSettings();

class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AudioManager)

    AudioManager(MemLabelId label, ObjectCreationMode mode);
    // Shuts the kit down and releases its system.
    ~AudioManager() override;

    // Starts the kit when needed, restarts it when the speaker mode changed,
    // and applies the volume and the 3D settings.
    void PostLoad(int mode) override;
    void Reset() override;

    // The player loop's audio steps (nothing without a kit system). The
    // frame step is not the managers' Update, which the loop calls later in
    // the frame: listeners and sources are measured once a frame.
    void FrameUpdate();
    void FixedUpdate();
    // Pauses every playing source, or resumes the ones it paused.
    void SetPause(bool pause);

    // The master group's volume; without a kit system nothing changes.
    void SetVolume(float volume);
    float GetVolume() const { return m_CurrentVolume; }

    // Registries. A source sits in at most one of the playing, paused and
    // scheduled lists.
    AudioListener* GetAudioListener() const;
    void AddAudioListener(AudioListener& listener);
    void RemoveAudioListener(AudioListener& listener);
    void AddAudioSource(AudioSource& source);
    void RemoveAudioSource(AudioSource& source);
    // Starts the source at the next update, `delay` mixer samples after the
    // DSP clock read then.
    void ScheduleSource(AudioSource& source, UInt64 delay);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);
    bool IsPlayingListed(const AudioSource& source) const;
    bool IsPausedListed(const AudioSource& source) const;
    bool IsScheduledListed(const AudioSource& source) const;

    // Listener 0 of the kit.
    void UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward);
    // 1 (fixed-step update) when a rigidbody sits on the game object or above
    // it in the hierarchy, else 2 (per-frame update).
    static int GetRigidbodyKind(Ordel::GameObject& gameObject);

    // A kit sound; none on failure (the kit's error is kept, nothing is reported).
    AudioKit::Sound CreateSound(const char* nameOrData, AudioKit::CreateSoundExInfo info, AudioKit::Mode mode,
                                bool useHardware);
    // A channel on a free slot; none on failure (the kit's error is kept).
    AudioKit::Channel PlaySound(AudioKit::Sound sound, bool paused);

    void ReloadAudioSystem();
    void ShutdownAudioSystem();

    AudioKit::System* GetSystem() const { return m_System; }
    AudioKit::ChannelGroup GetMasterGroup() const { return m_MasterGroup; }
    float GetRolloffScale() const { return m_RolloffScale; }
    AudioScratchBuffers* GetScratchBuffers() const { return m_ScratchBuffers; }
    // The mixer's sample rate; 0 without a kit system.
    int GetMixerSampleRate() const;
    int GetSpeakerModeInUse() const { return m_SpeakerModeInUse; }
    const std::string& GetLastKitErrorText() const { return m_LastErrorString; }
    int GetLastKitError() const { return m_LastError; }

    // Settings.
    void SetDefaultSpeakerMode(int mode) { m_DefaultSpeakerMode = mode; }
    int GetDefaultSpeakerMode() const { return m_DefaultSpeakerMode; }
    void SetDSPBufferSize(int size) { m_DSPBufferSize = size; }
    void SetSettingsVolume(float volume) { m_Volume = volume; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    void SetDopplerFactor(float factor) { m_DopplerFactor = factor; }

private:
    bool InitAudioSystem();
    bool SetupOutputDriver();
    void ProcessScheduledSources();
    // Records the kit's text and code; false for a failure.
    bool RecordKitResult(AudioKit::Result result);
    // A failed start step: the message with the kit's text, as an error.
    bool StartFailed(const char* message, AudioKit::Result result);

    // Settings.
    float m_Volume;
    float m_RolloffScale;
    float m_SpeedOfSound;
    float m_DopplerFactor;
    int m_DefaultSpeakerMode;
    int m_DSPBufferSize;

    // Run-time state.
    float m_CurrentVolume;
    List<AudioSource> m_Sources;
    List<AudioSource> m_PausedSources;
    List<AudioListener> m_Listeners;
    List<AudioSource> m_ScheduledSources;
    List<AudioReverbZone> m_ReverbZones;
    AudioKit::System* m_System;
    AudioKit::ChannelGroup m_MasterGroup;
    AudioKit::ChannelGroup m_ExtraGroup;
    int m_SpeakerModeInUse;
    int m_DriverSpeakerMode;
    std::string m_LastErrorString;
    int m_LastError;
    AudioScratchBuffers* m_ScratchBuffers;
};

AudioManager* GetAudioManagerPtr();
AudioManager& AudioManagerInstance();
inline AudioManager& GetAudioManager() { return AudioManagerInstance(); }
