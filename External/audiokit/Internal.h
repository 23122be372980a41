#pragma once

// The kit's own records behind the handles of AudioKit.h. Everything here is
// guarded by the system's mixer lock (SystemImpl::mutex).

#include "External/audiokit/AudioKit.h"
#include "External/audiokit/Codecs.h"
#include "External/audiokit/SFXReverb.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace AudioKit
{
namespace Internal
{
class Output;
struct GroupData;
struct DSPData;
struct SoundData;

enum { kMaxSoundChannels = 8, kMaxOutputChannels = 8, kFifoFrames = 256 };

// Slot and generation of an object id: index in the low 16 bits, generation
// (never 0) in the high 16.
inline uint32_t MakeObjectID(uint32_t index, uint16_t generation) { return index | (uint32_t(generation) << 16); }
inline uint32_t ObjectIndex(uint32_t id) { return id & 0xFFFF; }
inline uint16_t ObjectGeneration(uint32_t id) { return uint16_t(id >> 16); }
inline uint16_t NextGeneration(uint16_t generation) { return generation == 0xFFFF ? 1 : uint16_t(generation + 1); }

// Objects by slot; a removed slot's generation moves on, so old ids miss.
template<class T>
class SlotTable
{
public:
    // Takes the object and answers its id; 0 (and the object left with the
    // caller) when every slot is taken.
    uint32_t Insert(std::unique_ptr<T>& object)
    {
        uint32_t index;
        if (!m_Free.empty())
        {
            index = m_Free.back();
            m_Free.pop_back();
        }
        else
        {
            index = uint32_t(m_Slots.size());
            if (index > 0xFFFF)
                return 0;
            m_Slots.push_back(Slot());
        }
        m_Slots[index].object = std::move(object);
        return MakeObjectID(index, m_Slots[index].generation);
    }
    T* Find(uint32_t id) const
    {
        const uint32_t index = ObjectIndex(id);
        if (id == 0 || index >= m_Slots.size() || m_Slots[index].generation != ObjectGeneration(id))
            return nullptr;
        return m_Slots[index].object.get();
    }
    std::unique_ptr<T> Remove(uint32_t id)
    {
        if (Find(id) == nullptr)
            return nullptr;
        Slot& slot = m_Slots[ObjectIndex(id)];
        slot.generation = NextGeneration(slot.generation);
        m_Free.push_back(ObjectIndex(id));
        return std::move(slot.object);
    }
    template<class F>
    void ForEach(F f) const
    {
        for (const Slot& slot : m_Slots)
            if (slot.object)
                f(*slot.object);
    }
    // Ids of every live object (for clean-up passes that remove).
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < m_Slots.size(); ++i)
            if (m_Slots[i].object)
                ids.push_back(MakeObjectID(uint32_t(i), m_Slots[i].generation));
        return ids;
    }

private:
    struct Slot
    {
        std::unique_ptr<T> object;
        uint16_t generation = 1;
    };
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
};

struct SoundData
{
    uint32_t id = 0;
    SoundType type = kSoundTypeUnknown;
    SoundFormat format = kSoundFormatNone;
    int channels = 0;
    int bits = 0;
    float frequency = 44100.0f;
    float volume = 1.0f;
    float pan = 0.0f;
    int priority = 128;
    Mode mode = 0;
    bool isStream = false;
    bool isCompressed = false;       // encoded bytes decoded per channel
    uint64_t frames = 0;             // length in sample frames (0 unknown)
    // Samples: the sample data in `format`. Compressed samples and streams
    // from memory: the encoded bytes.
    std::vector<uint8_t> samples;
    SharedBytes encoded;
    // Streams: one decoder, playing on one channel at a time.
    std::unique_ptr<Decoder> streamDecoder;
    std::string fileName;
    uint64_t fileOffset = 0;
    uint64_t fileLength = 0;
    int streamChannel = -1;          // channel slot playing the stream
    bool locked = false;
    void* userData = nullptr;
    size_t memoryUsed = 0;
};

struct DSPData
{
    uint32_t id = 0;
    DSPType type = kDSPTypeUnknown;
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
    std::string name;
    bool bypass = false;
    float parameters[kSFXReverbParameterCount] = {};
    std::unique_ptr<SFXReverb> reverb;
    // Where it sits: a group's chain, or a channel that plays it (slot + 1).
    GroupData* group = nullptr;
    int playingChannel = -1;
};

struct ChannelData
{
    int index = 0;
    uint16_t generation = 1;
    bool inUse = false;
    // Played out (or past its end clock): silent, and freed by the next
    // System::update, so its handle stays valid until then whatever the
    // mixer thread's pace.
    bool ended = false;
    SoundData* sound = nullptr;
    DSPData* dsp = nullptr;
    GroupData* group = nullptr;
    ChannelData* groupPrev = nullptr;
    ChannelData* groupNext = nullptr;

    bool paused = false;
    bool mute = false;
    bool loop = false;
    bool is3D = false;
    float volume = 1.0f;
    float frequency = 44100.0f;
    float pan = 0.0f;
    int priority = 128;
    uint64_t startClock = 0;
    uint64_t endClock = 0;
    bool hasStart = false;
    bool hasEnd = false;
    void* userData = nullptr;

    Vector position = {0, 0, 0};
    Vector velocity = {0, 0, 0};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float dopplerLevel = 1.0f;
    float panLevel3D = 1.0f;
    float spread = 0.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    Vector coneOrientation = {0, 0, 1};
    // The last 3D calculation (System::update and the 3D setters).
    float attenuation = 1.0f;
    float doppler = 1.0f;
    Vector listenerSpace = {0, 0, 0};   // direction to the channel in the listener's frame

    // Playback: the source frame position, the decoder of a compressed
    // sample, the resampling window and the last block's gains.
    uint64_t cursor = 0;                // next source frame to read
    bool reverse = false;
    std::unique_ptr<Decoder> ownDecoder;
    std::vector<float> fifo;            // kFifoFrames + 2 frames of the source's channels
    int fifoCount = 0;
    uint64_t phase = 0;                 // 32.32 position in the window
    bool exhausted = false;
    uint64_t fifoStartFrame = 0;        // source frame of fifo[0]
    float gains[kMaxOutputChannels * kMaxSoundChannels] = {};
    bool gainsValid = false;
};

struct GroupData
{
    uint32_t id = 0;
    std::string name;
    GroupData* parent = nullptr;
    std::vector<GroupData*> children;
    ChannelData* firstChannel = nullptr;
    // Head first: the head runs last.
    std::vector<DSPData*> chain;
    float volume = 1.0f;
    float appliedVolume = 1.0f;
    bool mute = false;
    bool paused = false;
    std::vector<float> buffer;
};

struct ReverbData
{
    uint32_t id = 0;
    Vector position = {0, 0, 0};
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    ReverbProperties properties;
    bool active = true;
};

class SystemImpl : public System
{
public:
    SystemImpl();
    ~SystemImpl();

    std::recursive_mutex mutex;
    uint32_t handleID = 0;
    bool initialized = false;
    void* userData = nullptr;

    // Settings.
    OutputType outputType = kOutputAutodetect;
    int driver = 0;
    int speakerMode = kSpeakerModeStereo;
    int sampleRate = 44100;
    int maxInputChannels = kMaxSoundChannels;
    unsigned bufferLength = 1024;
    int bufferCount = 4;
    unsigned streamBufferSize = 16384;
    int virtualDriverSpeakerMode = kSpeakerModeStereo;
    double (*mixClock)() = nullptr;
    SystemCallback callback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    Vector listenerPosition = {0, 0, 0}, listenerVelocity = {0, 0, 0};
    Vector listenerForward = {0, 0, 1}, listenerUp = {0, 1, 0};
    int lastDriverCount = -1;
    double lastDeviceCheck = 0.0;

    // Objects.
    SlotTable<SoundData> sounds;
    SlotTable<GroupData> groups;
    SlotTable<DSPData> dsps;
    SlotTable<ReverbData> reverbs;
    std::vector<std::unique_ptr<ChannelData>> channels;
    GroupData* master = nullptr;
    std::vector<GroupData*> sideGroups; // mixed beside the master, in creation order

    // Mixer.
    int outputChannels = 2;
    uint64_t dspClock = 0;
    // A clocked non-real-time output: the clock's reading at init, the frames
    // handed to the output since, and the frames of mixBuffer not handed yet.
    double mixClockStart = 0.0;
    uint64_t framesPlayed = 0;
    unsigned pendingFrames = 0;
    std::vector<float> mixBuffer;        // the master mix, one block
    std::vector<float> sourceScratch;    // one channel's resampled block
    std::vector<float> dspScratch;       // DSP chain ping-pong
    std::vector<float> reverbSend;
    std::unique_ptr<SFXReverb> zoneReverb;
    std::unique_ptr<Output> output;
    std::atomic<int64_t> soundMemory{0};
    int64_t soundMemoryMax = 0;

    // --- Used by the object calls.
    ChannelData* FindChannel(uint32_t id);
    Channel MakeChannelHandle(const ChannelData& channel) const;
    Result AllocateChannel(int index, int priority, ChannelData** channel);
    // Every setting of a channel to its default (a new play on the slot).
    void ResetChannelSettings(ChannelData& channel);
    // Ends a channel: unlinks it, moves its generation on, frees it.
    void FreeChannel(ChannelData& channel);
    // Frees the channels the mixer found ended (System::update).
    void FreeEndedChannels();
    void LinkChannel(ChannelData& channel, GroupData* group);
    void UnlinkChannel(ChannelData& channel);
    void DetachDSP(DSPData& dsp);
    void ReleaseGroup(GroupData& group);
    // Takes the group out of its parent's children (or the side groups).
    void DetachGroup(GroupData& group);
    void StopChannelsOf(const SoundData& sound);
    // Distance attenuation and doppler of one 3D channel (may call the
    // rolloff callback).
    void Compute3D(ChannelData& channel);
    void AccountSoundMemory(int64_t delta);

    // --- Mixer (Mixer.cpp). Mixes one block into mixBuffer and moves the
    // DSP clock on; the caller holds the lock.
    void MixBlock();
    // A clocked non-real-time output: hands the output the frames due by the
    // clock, mixing blocks as they are needed.
    void PlayDueFrames();
    // The frames the clock's reading makes due since init.
    uint64_t DueFrames() const;
    void AllocateMixBuffers();
    void ResetChannelPlayback(ChannelData& channel);

    // --- Sound creation (Sounds.cpp); runs partly outside the lock.
    Result CreateSoundData(const char* nameOrData, Mode mode, CreateSoundExInfo* info, Sound* sound);
    Result CreateUserSound(std::unique_ptr<SoundData> data, CreateSoundExInfo* info, Sound* sound);
    Result InsertSound(std::unique_ptr<SoundData> data, Sound* sound);
};

// The system of a handle's system bits, or null.
SystemImpl* FindSystem(uint32_t systemID);

// A handle resolved under its system's lock.
template<class T>
class LockedObject
{
public:
    LockedObject(const HandleID& id);
    explicit operator bool() const { return object != nullptr; }
    T* operator->() const { return object; }
    SystemImpl* system = nullptr;
    T* object = nullptr;
    Result result = kErrInvalidHandle;

private:
    std::unique_lock<std::recursive_mutex> m_Lock;
};

// The built-in rolloff: inverse distance scaled by the rolloff scale, kept
// constant beyond the maximum distance.
float InverseRolloff(float distance, float minDistance, float maxDistance, float rolloffScale);
} // namespace Internal
} // namespace AudioKit

namespace AudioKit
{
namespace Internal
{
inline SoundData* LookupObject(SystemImpl& system, uint32_t id, SoundData*) { return system.sounds.Find(id); }
inline GroupData* LookupObject(SystemImpl& system, uint32_t id, GroupData*) { return system.groups.Find(id); }
inline DSPData* LookupObject(SystemImpl& system, uint32_t id, DSPData*) { return system.dsps.Find(id); }
inline ReverbData* LookupObject(SystemImpl& system, uint32_t id, ReverbData*) { return system.reverbs.Find(id); }
inline ChannelData* LookupObject(SystemImpl& system, uint32_t id, ChannelData*) { return system.FindChannel(id); }

template<class T>
LockedObject<T>::LockedObject(const HandleID& id)
{
    system = FindSystem(id.system);
    if (system == nullptr)
        return;
    m_Lock = std::unique_lock<std::recursive_mutex>(system->mutex);
    object = LookupObject(*system, id.object, static_cast<T*>(nullptr));
    if (object != nullptr)
        result = kOK;
}
} // namespace Internal
} // namespace AudioKit
