/*
 * Turns a clip's stored bytes, a range of a companion file or a script's settings into a kit
 * sound, and hands out paused channels that play it. After Transfer, PostLoadThreaded or PostLoad
 * runs LoadSound, which releases the old sound, calls CreateSound and reads the sound's properties
 * back from the kit. GetMode decides whether the clip is a stream, and both the fate of the bytes
 * and the way channels are made follow from that. For a software stream LoadSound puts the same
 * handle in m_Sound and in the first stream instance, which Cleanup relies on.
 */
#include "Runtime/Audio/AudioClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/File.h"

#include <type_traits>

AudioClip::AudioClip(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_Format(0), m_Type(0), m_3D(true), m_UseHardware(false), m_Stream(0),
      m_AudioData(kMemAudio), m_Frequency(0), m_Channels(0), m_BitsPerSample(0), m_ResourceOffset(0),
      m_ResourceSize(0), m_ScriptClip(false), m_ScriptLength(0), m_ScriptStream(true), m_ScriptDomain(nullptr),
      m_ReaderMethod(nullptr), m_SetPositionMethod(nullptr)
{
}

AudioClip::~AudioClip()
{
    Cleanup();
}

template<class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.TransferWithTypeString(m_Format, "m_Format", "SInt32", kNotEditableMask);
    transfer.TransferWithTypeString(m_Type, "m_Type", "SInt32", kNotEditableMask);
    transfer.Transfer(m_3D, "m_3D", kNotEditableMask);
    transfer.Transfer(m_UseHardware, "m_UseHardware", kNotEditableMask);
    transfer.Align();
    // Must be transferred before the bytes, since the read branch below uses it to choose where
    // they come from.
    transfer.Transfer(m_Stream, "m_Stream", kNotEditableMask);
    if constexpr (std::is_same<TransferFunction, BinaryReadTransfer>::value)
    {
        // A streamed clip in a file with a "resS" companion holds the range
        // of its bytes there instead of the bytes.
        if (m_Stream == kAudioClipStreamFromDisc)
            transfer.SetActiveResourceImage(kStreamingResourceImage);
        ResourceImage* image = transfer.GetResourceImage(transfer.GetActiveResourceImage());
        // Reset whether or not an image was found, so that later reads do not go on using the
        // streaming image.
        transfer.SetActiveResourceImage(kResourceImageInactive);
        if (image != nullptr)
        {
            UInt32 size = 0, offset = 0;
            transfer.Transfer(size, "ri_size");
            transfer.Transfer(offset, "ri_offset");
            m_ResourceFileName = PathToAbsolutePath(image->GetPathName());
            m_ResourceSize = size;
            m_ResourceOffset = offset;
            m_AudioData.clear();
            // Size and offset stand in the data where the byte array would be. Going on to read
            // m_AudioData would take whatever follows for an array.
            return;
        }
    }
    transfer.Transfer(m_AudioData, "m_AudioData");
    transfer.Align();
}

void AudioClip::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // Loading twice would lose the sound of a decoded or compressed sample: the first LoadSound
    // freed m_AudioData, so a second would release the sound in Cleanup and then find no bytes to
    // make another.
    if ((mode & kPostLoadThreadedDone) == 0)
        LoadSound();
}

void AudioClip::PostLoadThreaded()
{
    LoadSound();
}

// Only stores the settings; the present kit sound stays until LoadSound runs. The resource file
// name is cleared because GetMode and CreateSound prefer it to the bytes.
void AudioClip::SetAudioData(const UInt8* bytes, size_t size, int type, int format, int storage, bool is3D,
                             bool useHardware)
{
    m_AudioData.assign(bytes, bytes + size);
    m_Type = type;
    m_Format = format;
    m_Stream = storage;
    m_3D = is3D;
    m_UseHardware = useHardware;
    m_ResourceFileName.clear();
}

// The tests go from the strongest source to the weakest: script, resource file, then bytes in
// memory. A clip marked kAudioClipStreamFromDisc but without a resource file therefore becomes a
// decoded sample from memory, not a stream.
AudioKit::Mode AudioClip::GetMode() const
{
    using namespace AudioKit;
    Mode mode = kModeLoopNormal | kModeMPEGSearch | kMode3DCustomRolloff | (m_3D ? kMode3D : kMode2D);
    if (m_ScriptClip)
        return mode | kModeOpenUser | kModeSoftware | (m_ScriptStream ? Mode(kModeCreateStream) : Mode(0));
    if (!m_ResourceFileName.empty())
        return mode | kModeCreateStream | kModeSoftware;
    if (m_Stream != kAudioClipCompressedInMemory)
        return mode | kModeOpenMemory | kModeSoftware;
    switch (m_Type)
    {
        case kSoundTypeAIFF:
        case kSoundTypeGCADPCM:
        case kSoundTypeIT:
        case kSoundTypeMOD:
        case kSoundTypeMPEG:
        case kSoundTypeS3M:
        case kSoundTypeWAV:
        case kSoundTypeXM:
        case kSoundTypeXMA: return mode | kModeOpenMemory | kModeCreateCompressedSample | kModeSoftware;
        // Ogg Vorbis kept compressed ends up here and is streamed out of m_AudioData, which is why
        // CreateSound keeps the bytes of streams.
        default: return mode | kModeOpenMemory | kModeCreateStream | kModeSoftware;
    }
}

AudioKit::CreateSoundExInfo AudioClip::BuildCreateInfo() const
{
    AudioKit::CreateSoundExInfo info = {};
    info.cbsize = sizeof(info);
    info.suggestedsoundtype = AudioKit::SoundTypeFromInt(m_Type);
    info.format = AudioKit::SoundFormatFromInt(m_Format);
    info.length = unsigned(m_AudioData.size());
    info.defaultfrequency = m_Frequency;
    info.numchannels = m_Channels;
    // The PCM callbacks get their clip back from this pointer, so the kit sound must not outlive
    // the clip.
    info.userdata = const_cast<AudioClip*>(this);
    if (m_ScriptClip)
    {
        // Length in bytes: frames times channels times 4 bytes for a float. One second of stereo
        // at 44100 Hz is 2 * 44100 * 4 = 352800.
        info.length = unsigned(m_Channels) * unsigned(m_ScriptLength) * 4u;
        info.pcmreadcallback = &AudioClip::PCMReaderCallback;
        info.pcmsetposcallback = &AudioClip::PCMSetPositionCallback;
    }
    if (!m_ResourceFileName.empty())
    {
        // m_AudioData is empty for such a clip, so the length set above would be 0; the range in
        // the companion file replaces it.
        info.length = m_ResourceSize;
        info.fileoffset = m_ResourceOffset;
    }
    return info;
}

// The first argument to the manager means something different in each case: a plain name for a
// script clip, a path for a resource file, and the address of the bytes for a clip in memory,
// whose size travels in info.length.
AudioKit::Sound AudioClip::CreateSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return AudioKit::Sound();
    const AudioKit::Mode mode = GetMode();
    const AudioKit::CreateSoundExInfo info = BuildCreateInfo();
    if (m_ScriptClip)
        return manager->CreateSound(GetName(), info, mode, m_UseHardware);
    if (!m_ResourceFileName.empty())
        return manager->CreateSound(m_ResourceFileName.c_str(), info, mode, m_UseHardware);
    if (m_AudioData.empty())
        return AudioKit::Sound();
    AudioKit::Sound sound =
        manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()), info, mode, m_UseHardware);
    // A sample keeps its own copy in the kit: the bytes go, made or not.
    if ((mode & AudioKit::kModeCreateStream) == 0)
    {
        m_AudioData.clear();
        m_AudioData.shrink_to_fit();
    }
    return sound;
}

// Besides making the sound, this overwrites the clip's channels, bits, frequency and 3D flag with
// the kit's values. SetData and GetData compute their byte offsets from them.
bool AudioClip::LoadSound()
{
    Cleanup();
    m_Sound = CreateSound();
    if (!m_Sound)
        return false;
    const bool stream = IsStream();
    // The instance has no channel yet, so the first CreateChannel plays this sound and need not
    // open another.
    if (stream && !m_UseHardware)
        m_StreamInstances.push_back(std::make_pair(m_Sound, AudioKit::Channel()));
    AudioKit::SoundType type = AudioKit::kSoundTypeUnknown;
    AudioKit::SoundFormat format = AudioKit::kSoundFormatNone;
    m_Sound.getFormat(&type, &format, &m_Channels, &m_BitsPerSample);
    // A missing or damaged stored type or format is the one the kit found.
    if (AudioKit::SoundTypeFromInt(m_Type) == AudioKit::kSoundTypeUnknown)
        m_Type = type;
    if (AudioKit::SoundFormatFromInt(m_Format) == AudioKit::kSoundFormatNone)
        m_Format = format;
    float frequency = 0.0f;
    m_Sound.getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int(frequency);
    AudioKit::Mode mode = 0;
    m_Sound.getMode(&mode);
    m_3D = (mode & AudioKit::kMode3D) != 0;
    // The sound was opened here just to read its properties. The result is still true, although
    // m_Sound is empty until CreateChannel makes one.
    if (m_UseHardware && stream)
    {
        // A hardware stream is made for each play.
        m_Sound.release();
        m_Sound = AudioKit::Sound();
    }
    return true;
}

// Empty bytes are normal after a load, since CreateSound frees those of a sample; without the disk
// read LoadSound would release the old sound and have nothing to build from.
bool AudioClip::ReloadSound()
{
    // A script clip is made again from its script settings; it is not on disk.
    if (m_AudioData.empty() && !m_ScriptClip)
        GetPersistentManager().ReloadFromDisk(this);
    return LoadSound();
}

void AudioClip::Cleanup()
{
    // With instances present, m_Sound may be the first of them, so it is not released separately;
    // that would release one handle twice.
    if (m_StreamInstances.empty())
    {
        if (m_Sound)
            m_Sound.release();
    }
    else
    {
        for (std::pair<AudioKit::Sound, AudioKit::Channel>& instance : m_StreamInstances)
        {
            // An instance that has not been played holds an empty channel.
            if (instance.second)
                instance.second.stop();
            instance.first.release();
        }
        m_StreamInstances.clear();
    }
    m_Sound = AudioKit::Sound();
}

// The channel starts paused so that the caller can set it up before it is heard. A sample lets
// many channels share m_Sound, while a stream needs a sound for each channel.
AudioKit::Channel AudioClip::CreateChannel()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return AudioKit::Channel();
    AudioKit::Channel channel;
    if (!IsStream())
        channel = manager->PlaySound(m_Sound, true);
    else if (m_UseHardware)
    {
        // Only one channel of a hardware stream sounds: the release stops the one before.
        if (m_Sound)
            m_Sound.release();
        m_Sound = CreateSound();
        channel = manager->PlaySound(m_Sound, true);
    }
    else
    {
        // One kit stream plays on one channel at a time: each overlapping
        // play gets an instance of its own; a finished instance is reused.
        for (std::pair<AudioKit::Sound, AudioKit::Channel>& instance : m_StreamInstances)
        {
            if (instance.second)
            {
                bool playing = false, paused = false;
                instance.second.isPlaying(&playing);
                instance.second.getPaused(&paused);
                // A paused instance counts as busy, since its source may resume it. With two plays
                // overlapping, the second skips instance 0 and gets instance 1; once 0 has
                // finished, a third play takes 0 again.
                if (playing || paused)
                    continue;
                // A source may still hold the finished channel; it is stopped before the sound
                // goes to another play.
                if (AudioSource* owner = GetAudioSourceFromChannel(instance.second))
                    owner->Stop();
            }
            AudioKit::Channel reused;
            manager->GetSystem()->playSound(AudioKit::kChannelFree, instance.first, true, &reused);
            // Stored even when empty, so a failed play does not leave the finished channel behind;
            // the loop then tries the next instance.
            instance.second = reused;
            if (reused)
            {
                channel = reused;
                break;
            }
        }
        if (!channel)
        {
            AudioKit::Sound sound = CreateSound();
            if (sound)
            {
                channel = manager->PlaySound(sound, true);
                if (channel)
                    m_StreamInstances.push_back(std::make_pair(sound, channel));
                else
                    sound.release();
            }
        }
    }
    if (channel)
        channel.setMode(m_3D ? AudioKit::kMode3D : AudioKit::kMode2D);
    return channel;
}

// Gives 0 for a hardware stream between LoadSound and its first play, because m_Sound is empty
// then.
unsigned AudioClip::GetSampleCount() const
{
    unsigned length = 0;
    if (m_Sound)
        AudioKit::Sound(m_Sound).getLength(&length, AudioKit::kTimeUnitPCM);
    return length;
}

float AudioClip::GetLengthSeconds() const
{
    unsigned length = 0;
    if (m_Sound)
        AudioKit::Sound(m_Sound).getLength(&length, AudioKit::kTimeUnitMS);
    // The kit answers in whole milliseconds: 1500 becomes 1.5.
    return float(length) / 1000.0f;
}

int AudioClip::GetRuntimeMemorySize() const
{
    unsigned kitMemory = 0;
    if (m_Sound)
        AudioKit::Sound(m_Sound).getMemoryInfo(AudioKit::kMemoryAll, 0, &kitMemory, nullptr);
    switch (m_Stream)
    {
        case kAudioClipDecompressOnLoad: return int(kitMemory);
        case kAudioClipCompressedInMemory:
            if (m_Type == AudioKit::kSoundTypeOggVorbis)
                return int(m_AudioData.capacity() + kitMemory);
            if (m_Type == AudioKit::kSoundTypeXMA || m_Type == AudioKit::kSoundTypeGCADPCM)
                return int(m_AudioData.capacity());
            return int(kitMemory);
        case kAudioClipStreamFromDisc:
        {
            int current = 0;
            AudioManager* manager = GetAudioManagerPtr();
            if (manager != nullptr && manager->GetSystem() != nullptr)
                manager->GetSystem()->getSoundRAM(&current, nullptr, nullptr);
            // This figure comes from the sound system and not from the clip's own sound, so it
            // does not tell one streamed clip from another.
            return current;
        }
        default: return 0;
    }
}

IMPLEMENT_CLASS(AudioClip)
IMPLEMENT_OBJECT_SERIALIZE(AudioClip)
