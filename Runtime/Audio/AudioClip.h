#pragma once

// The audio clip asset (class 83): one sound's encoded bytes as imported (or
// a range of the data file's streamed "resS" companion), the kit's type and
// format, and the kit sound built from them. It picks the kit's handling of the
// sound (decoded sample, compressed sample or stream; 2D or 3D), hands out
// paused channels to the sources that play it, and gives scripts its samples as
// floats. A script-fed clip generates its sound through the managed object's
// PCM callbacks.

#include "External/audiokit/AudioKit.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <utility>
#include <vector>

// m_Stream: how the clip's bytes are kept.
enum AudioClipStorage
{
    kAudioClipDecompressOnLoad = 0,
    kAudioClipCompressedInMemory = 1,
    kAudioClipStreamFromDisc = 2
};

class AudioClip : public NamedObject
{
    REGISTER_DERIVED_CLASS(AudioClip, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AudioClip)

    AudioClip(MemLabelId label, ObjectCreationMode mode);
    // Releases every kit sound of the clip.
    ~AudioClip() override;

    // Makes the kit sound unless the loading thread made it already (mode bit 2).
    void PostLoad(int mode) override;
    void PostLoadThreaded() override;
    int GetRuntimeMemorySize() const override;

    // (Re)creates the kit sound; false when there is none.
    bool LoadSound();
    // Reads the bytes from the file again when they were freed, then LoadSound.
    bool ReloadSound();
    // Releases every kit sound (and stops the channels of stream instances).
    void Cleanup();
    // A new paused channel set to 2D or 3D; none when the kit gives none.
    AudioKit::Channel CreateChannel();

    bool IsReadyToPlay() const { return true; }
    int GetFrequency() const { return m_Frequency; }
    int GetChannelCount() const { return m_Channels; }
    int GetBitsPerSample() const { return m_BitsPerSample; }
    // Sample frames; 0 without a sound.
    unsigned GetSampleCount() const;
    // Seconds; 0 without a sound.
    float GetLengthSeconds() const;
    bool Is3D() const { return m_3D; }
    int GetFormat() const { return m_Format; }
    int GetType() const { return m_Type; }
    int GetStorage() const { return m_Stream; }
    bool GetUseHardware() const { return m_UseHardware; }
    // Whether the kit streams the clip (read as it plays).
    bool IsStream() const { return (GetMode() & AudioKit::kModeCreateStream) != 0; }
    bool HasResourceFile() const { return !m_ResourceFileName.empty(); }
    AudioKit::Sound GetSound() const { return m_Sound; }
    size_t GetStreamInstanceCount() const { return m_StreamInstances.size(); }
    size_t GetAudioDataSize() const { return m_AudioData.size(); }

    // The kit mode flags and create info the sound is made with.
    AudioKit::Mode GetMode() const;
    AudioKit::CreateSoundExInfo BuildCreateInfo() const;

    // The clip's imported bytes and how to keep them (importers, tests).
    void SetAudioData(const UInt8* bytes, size_t size, int type, int format, int storage, bool is3D, bool useHardware);

    // --- Samples as floats and script-fed clips.
    // Makes the clip script-fed (float PCM, 32 bits) and creates its sound.
    bool InitScriptClip(const char* name, int length, int channels, int frequency, bool is3D, bool stream);
    // Notes the scripting domain and finds the managed PCM callbacks.
    void SetupScriptCallbacks();
    // `count` frames of interleaved floats written at / read from frame `offset`.
    void SetData(const float* source, unsigned count, unsigned offset);
    void GetData(float* destination, unsigned count, unsigned offset);
    static AudioKit::Result PCMReaderCallback(AudioKit::Sound sound, void* data, unsigned length);
    static AudioKit::Result PCMSetPositionCallback(AudioKit::Sound sound, int subsound, unsigned position,
                                                   AudioKit::TimeUnit unit);
    bool IsScriptClip() const { return m_ScriptClip; }

private:
    // The kit sound made from the clip's bytes, resource file or script.
    AudioKit::Sound CreateSound();
    // Runs one managed callback of the clip with one argument.
    void InvokeScriptCallback(MonoMethod* method, void* argument);

    // Serialized.
    int m_Format;
    int m_Type;
    bool m_3D;
    bool m_UseHardware;
    int m_Stream;
    dynamic_array<UInt8> m_AudioData;

    // Run time.
    int m_Frequency;
    int m_Channels;
    int m_BitsPerSample;
    std::string m_ResourceFileName;
    UInt32 m_ResourceOffset;
    UInt32 m_ResourceSize;
    bool m_ScriptClip;
    int m_ScriptLength;
    bool m_ScriptStream;
    AudioKit::Sound m_Sound;
    MonoDomain* m_ScriptDomain;
    MonoMethod* m_ReaderMethod;
    MonoMethod* m_SetPositionMethod;
    std::vector<std::pair<AudioKit::Sound, AudioKit::Channel>> m_StreamInstances;
};
