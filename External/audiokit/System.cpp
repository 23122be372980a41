// The system object: settings, start and stop of the output, the object
// tables, channel allocation and the per-update 3D calculations.

#include "External/audiokit/Internal.h"
#include "External/audiokit/Outputs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace Internal
{
namespace
{
// A system's slot number goes in the low 8 bits of its handle ID, so this limit must not exceed
// 256.
enum { kMaxSystems = 16 };
// Guards claiming and clearing slots and the generation counters. FindSystem reads the slots
// without it, which is why they are atomic.
std::mutex gSystemsMutex;
std::atomic<SystemImpl*> gSystems[kMaxSystems];
// Outlives the systems themselves, so a reused slot gives a handle ID different from that of its
// last owner.
uint32_t gSystemGenerations[kMaxSystems];

// The downcast holds because System_Create makes each System as a SystemImpl.
SystemImpl& Impl(System* system) { return *static_cast<SystemImpl*>(system); }

// Taken from the steady clock, so a change of the wall clock does not disturb the intervals
// measured with it.
double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(const Vector& a, const Vector& b)
{
    return Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector too short to have a usable direction gives the fallback, which avoids a division by
// zero.
Vector Normalized(const Vector& v, const Vector& fallback)
{
    const float length = Length(v);
    return length > 1e-6f ? Vector{v.x / length, v.y / length, v.z / length} : fallback;
}

// Autodetect counts as a device, so driver queries made with it go to the real device list.
bool IsDeviceOutput(OutputType type) { return type == kOutputAutodetect || type == kOutputSDL; }

// Enters a new object in its table and gives its handle.
template<class Handle, class T>
Result InsertObject(SystemImpl& s, SlotTable<T>& table, std::unique_ptr<T>& data, Handle* handle)
{
    // Read before Insert, which takes the object over; the id still has to be written into it
    // afterwards. Callers hold the system's lock.
    T* raw = data.get();
    raw->id = table.Insert(data);
    if (raw->id == 0)
        return kErrMemory;
    HandleID id;
    id.system = s.handleID;
    id.object = raw->id;
    *handle = Handle::FromHandleID(id);
    return kOK;
}
} // namespace

// Resolves the system part of a handle, giving null for a stale one. If slot 2 held ID 0x102 and
// was reused as 0x202, the old handle still leads to slot 2, but the comparison of whole IDs
// rejects it.
SystemImpl* FindSystem(uint32_t systemID)
{
    const uint32_t slot = systemID & 0xFF;
    if (systemID == 0 || slot >= kMaxSystems)
        return nullptr;
    // The acquire pairs with the release store in System_Create, so handleID is seen filled in
    // once the pointer is seen.
    SystemImpl* system = gSystems[slot].load(std::memory_order_acquire);
    return system != nullptr && system->handleID == systemID ? system : nullptr;
}

SystemImpl::SystemImpl() {}
SystemImpl::~SystemImpl() {}

// Full volume up to minDistance, then falling as an inverse of distance, and constant beyond
// maxDistance. With minimum 1, maximum 10 and scale 1, distance 4 gives 1 / (1 + 3) = 0.25, and
// distance 50 is held at 10 and gives 0.1.
float InverseRolloff(float distance, float minDistance, float maxDistance, float rolloffScale)
{
    // A maximum below the minimum is raised to it, which leaves the gain at 1 for a positive
    // minimum.
    const float d = std::min(distance, std::max(maxDistance, minDistance));
    // A minimum of zero or less has no curve to follow: the sound is full at the listener's own
    // position and silent elsewhere. This also keeps the division below away from 0 / 0.
    if (d <= minDistance || minDistance <= 0.0f)
        return minDistance <= 0.0f && d > 0.0f ? 0.0f : 1.0f;
    return minDistance / (minDistance + rolloffScale * (d - minDistance));
}

// Null for a channel that has been freed since the handle was made, because FreeChannel moves the
// generation on. An ended channel is still found until it is freed.
ChannelData* SystemImpl::FindChannel(uint32_t id)
{
    const uint32_t index = ObjectIndex(id);
    if (id == 0 || index >= channels.size())
        return nullptr;
    ChannelData& channel = *channels[index];
    return channel.inUse && channel.generation == ObjectGeneration(id) ? &channel : nullptr;
}

Channel SystemImpl::MakeChannelHandle(const ChannelData& channel) const
{
    HandleID id;
    id.system = handleID;
    id.object = MakeObjectID(uint32_t(channel.index), channel.generation);
    return Channel::FromHandleID(id);
}

// Moves the channel to the head of the group's list. It leaves its old list first, so a channel is
// in one group at most; a null group just unlinks it.
void SystemImpl::LinkChannel(ChannelData& channel, GroupData* group)
{
    UnlinkChannel(channel);
    if (group == nullptr)
        return;
    channel.group = group;
    channel.groupPrev = nullptr;
    channel.groupNext = group->firstChannel;
    if (group->firstChannel != nullptr)
        group->firstChannel->groupPrev = &channel;
    group->firstChannel = &channel;
}

// Does nothing for a channel in no group, so it can be called twice.
void SystemImpl::UnlinkChannel(ChannelData& channel)
{
    if (channel.group == nullptr)
        return;
    // No previous channel means this one is the list head, so the group's own pointer has to move
    // on.
    if (channel.groupPrev != nullptr)
        channel.groupPrev->groupNext = channel.groupNext;
    else
        channel.group->firstChannel = channel.groupNext;
    if (channel.groupNext != nullptr)
        channel.groupNext->groupPrev = channel.groupPrev;
    channel.group = nullptr;
    channel.groupPrev = channel.groupNext = nullptr;
}

// Takes the channel out of its group, breaks the links its sound and DSP hold back to it, and
// makes old handles invalid. The channel's decoder is left in place; AllocateChannel and close()
// drop it.
void SystemImpl::FreeChannel(ChannelData& channel)
{
    if (!channel.inUse)
        return;
    UnlinkChannel(channel);
    // Cleared only if the stream names this very channel, so freeing another one cannot cut a
    // stream loose from where it plays.
    if (channel.sound != nullptr && channel.sound->streamChannel == channel.index)
        channel.sound->streamChannel = -1;
    if (channel.dsp != nullptr)
        channel.dsp->playingChannel = -1;
    channel.sound = nullptr;
    channel.dsp = nullptr;
    channel.inUse = false;
    channel.ended = false;
    // Last step of freeing: handles made before now carry the old generation and no longer match
    // in FindChannel.
    channel.generation = NextGeneration(channel.generation);
}

void SystemImpl::FreeEndedChannels()
{
    for (std::unique_ptr<ChannelData>& channel : channels)
        if (channel->inUse && channel->ended)
            FreeChannel(*channel);
}

// Picks a channel and hands it over empty and marked in use. A larger priority number means less
// important, and among equals the later channel is taken. With channels at 0, 128, 200 and 200, a
// new sound at 128 takes the last one; if all were at 50, it would get kErrChannelAlloc.
Result SystemImpl::AllocateChannel(int index, int priority, ChannelData** result)
{
    ChannelData* chosen = nullptr;
    if (index >= 0)
    {
        // A channel asked for by index is taken whatever its priority, and whatever it was playing
        // is cut off.
        if (index >= int(channels.size()))
            return kErrInvalidParam;
        chosen = channels[size_t(index)].get();
    }
    else
    {
        // An ended channel counts as free even though update() has not collected it yet.
        for (const std::unique_ptr<ChannelData>& channel : channels)
            if (!channel->inUse || channel->ended)
            {
                chosen = channel.get();
                break;
            }
        // All in use: take the least important channel that is not more
        // important than the new one.
        if (chosen == nullptr)
            for (const std::unique_ptr<ChannelData>& channel : channels)
                if (channel->priority >= priority && (chosen == nullptr || channel->priority >= chosen->priority))
                    chosen = channel.get();
    }
    if (chosen == nullptr)
        return kErrChannelAlloc;
    // For a channel still in use this cuts the links to its old sound or DSP and retires its
    // handles; for a free one it does nothing.
    FreeChannel(*chosen);
    chosen->ownDecoder.reset();
    chosen->inUse = true;
    *result = chosen;
    return kOK;
}

// Puts back the defaults of a new ChannelData, so nothing of the last sound's settings carries
// over. The object is not simply replaced, because its index, generation and allocated buffers
// must survive.
void SystemImpl::ResetChannelSettings(ChannelData& channel)
{
    const ChannelData fresh;
    channel.paused = channel.mute = channel.loop = channel.is3D = false;
    channel.volume = fresh.volume;
    channel.frequency = fresh.frequency;
    channel.pan = fresh.pan;
    channel.priority = fresh.priority;
    channel.hasStart = channel.hasEnd = false;
    channel.startClock = channel.endClock = 0;
    channel.userData = nullptr;
    channel.position = channel.velocity = fresh.position;
    channel.minDistance = fresh.minDistance;
    channel.maxDistance = fresh.maxDistance;
    channel.dopplerLevel = fresh.dopplerLevel;
    channel.panLevel3D = fresh.panLevel3D;
    channel.spread = fresh.spread;
    channel.attenuation = channel.doppler = 1.0f;
    channel.listenerSpace = fresh.listenerSpace;
}

// Takes the DSP out of a group's chain and off the channel playing it, clearing the pointers on
// both sides. Needed before the DSP is placed somewhere else.
void SystemImpl::DetachDSP(DSPData& dsp)
{
    if (dsp.group != nullptr)
    {
        std::vector<DSPData*>& chain = dsp.group->chain;
        chain.erase(std::remove(chain.begin(), chain.end(), &dsp), chain.end());
        dsp.group = nullptr;
    }
    if (dsp.playingChannel >= 0 && dsp.playingChannel < int(channels.size()))
        channels[size_t(dsp.playingChannel)]->dsp = nullptr;
    dsp.playingChannel = -1;
}

// A group without a parent is listed in sideGroups, so the parent pointer must still be right when
// this is called.
void SystemImpl::DetachGroup(GroupData& group)
{
    std::vector<GroupData*>& siblings = group.parent != nullptr ? group.parent->children : sideGroups;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &group), siblings.end());
    group.parent = nullptr;
}

// Dissolves a group without stopping what plays in it: its channels and child groups go to the
// master and its DSPs become unattached. The reference is dead on return.
void SystemImpl::ReleaseGroup(GroupData& group)
{
    // LinkChannel unlinks the head before adding it to the master, so firstChannel advances on
    // each pass until the list is empty.
    while (group.firstChannel != nullptr)
        LinkChannel(*group.firstChannel, master);
    for (GroupData* child : group.children)
    {
        child->parent = master;
        master->children.push_back(child);
    }
    group.children.clear();
    // The chain holds plain pointers to DSPs that live on in their own table, so their links to
    // this group must be cleared before it goes.
    for (DSPData* dsp : group.chain)
        dsp->group = nullptr;
    group.chain.clear();
    DetachGroup(group);
    groups.Remove(group.id);
}

// Channels hold a plain pointer to their sound, so this has to run before the sound is destroyed.
void SystemImpl::StopChannelsOf(const SoundData& sound)
{
    for (std::unique_ptr<ChannelData>& channel : channels)
        if (channel->inUse && channel->sound == &sound)
            FreeChannel(*channel);
}

// Adds delta, negative when a sound goes, and keeps the highest total seen. From 1000, adding 500
// sets the peak to 1500, and taking 500 off later leaves the peak there.
void SystemImpl::AccountSoundMemory(int64_t delta)
{
    // fetch_add returns the total before the addition, hence the second + delta.
    const int64_t now = soundMemory.fetch_add(delta) + delta;
    soundMemoryMax = std::max(soundMemoryMax, now);
}

// Derives the channel's attenuation, its position in listener space and its doppler factor from
// the current listener and 3D settings. It runs for a 3D channel when it starts and again on each
// update().
void SystemImpl::Compute3D(ChannelData& channel)
{
    const Vector relative = {channel.position.x - listenerPosition.x, channel.position.y - listenerPosition.y,
                             channel.position.z - listenerPosition.z};
    const float distance = Length(relative);
    float attenuation;
    // A rolloff callback replaces the built-in curve completely, so the channel's minimum and
    // maximum distances play no part then.
    if (rolloffCallback != nullptr)
        attenuation = rolloffCallback(MakeChannelHandle(channel), distance);
    else
        attenuation = InverseRolloff(distance, channel.minDistance, channel.maxDistance, rolloffScale);
    // Written as a negated test so that a NaN from the callback, like a negative value, becomes
    // silence.
    if (!(attenuation >= 0.0f))
        attenuation = 0.0f;
    channel.attenuation = std::min(attenuation, 1.0f);

    // The direction in the listener's frame (left-handed: x right, y up, z forward).
    const Vector forward = Normalized(listenerForward, Vector{0, 0, 1});
    const Vector up = Normalized(listenerUp, Vector{0, 1, 0});
    // The order of the cross product fixes the handedness: up (0, 1, 0) with forward (0, 0, 1)
    // gives right (1, 0, 0). Swapping the two would exchange left and right. If forward and up are
    // parallel, the product is zero and the x axis is used.
    const Vector right = Normalized(Cross(up, forward), Vector{1, 0, 0});
    // Not normalised, so this keeps the distance as well as the direction.
    channel.listenerSpace = Vector{Dot(relative, right), Dot(relative, up), Dot(relative, forward)};

    channel.doppler = 1.0f;
    const float scale = dopplerScale * channel.dopplerLevel;
    // At zero distance there is no direction to measure speeds along, and the factor stays 1.
    if (scale > 0.0f && distance > 1e-6f)
    {
        const Vector direction = {relative.x / distance, relative.y / distance, relative.z / distance};
        // 340 metres a second, turned into the game's units by distanceFactor.
        const float speedOfSound = 340.0f * distanceFactor;
        // The direction points from the listener to the source, so a positive listener speed means
        // approaching, while a positive source speed means moving away.
        const float listenerSpeed = Dot(listenerVelocity, direction) * scale;
        const float sourceSpeed = Dot(channel.velocity, direction) * scale;
        // Keeps the divisor positive when the source comes on near or above the speed of sound. At
        // a factor of 1, a source approaching at 34 gives 340 / 306, about 1.11; one approaching
        // at 400 would give -60, is held at 34 and yields 10.
        const float denominator = std::max(speedOfSound + sourceSpeed, speedOfSound * 0.1f);
        const float factor = (speedOfSound + listenerSpeed) / denominator;
        // The self-comparison is false only for NaN, which then leaves the pitch unchanged instead
        // of reaching the mixer.
        channel.doppler = factor == factor ? std::min(std::max(factor, 0.1f), 10.0f) : 1.0f;
    }
}
} // namespace Internal

using namespace Internal;

int GetSpeakerModeChannels(int speakerMode)
{
    switch (speakerMode)
    {
        case kSpeakerModeMono: return 1;
        case kSpeakerModeQuad: return 4;
        case kSpeakerModeSurround: return 5;
        case kSpeakerMode5Point1: return 6;
        case kSpeakerMode7Point1: return 8;
        // Stereo, and also the fallback for modes without a case of their own.
        default: return 2;
    }
}

// Claims the first free slot and publishes a new system in it. With all slots taken, *system is
// null and the result is kErrMemory.
Result System_Create(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(gSystemsMutex);
    for (uint32_t slot = 0; slot < kMaxSystems; ++slot)
    {
        if (gSystems[slot].load() != nullptr)
            continue;
        SystemImpl* impl = new SystemImpl();
        // Generations run through 24 bits and skip zero, so a handle ID is never 0, the value
        // FindSystem treats as no system. Slot 2 in its first generation gets 2 | (1 << 8) =
        // 0x102.
        gSystemGenerations[slot] = (gSystemGenerations[slot] + 1) & 0xFFFFFF;
        if (gSystemGenerations[slot] == 0)
            gSystemGenerations[slot] = 1;
        impl->handleID = slot | (gSystemGenerations[slot] << 8);
        // Stored last, after handleID is set, so another thread that finds the pointer also finds
        // the ID.
        gSystems[slot].store(impl, std::memory_order_release);
        *system = impl;
        return kOK;
    }
    *system = nullptr;
    return kErrMemory;
}

Result Debug_SetLevel(unsigned level) { return kOK; }

Result System::release()
{
    // Must come first: it stops the output, whose thread may still be using this object.
    close();
    SystemImpl* impl = &Impl(this);
    {
        std::lock_guard<std::mutex> lock(gSystemsMutex);
        // Cleared before the delete, so later handle lookups get null rather than a dead pointer.
        gSystems[impl->handleID & 0xFF].store(nullptr, std::memory_order_release);
    }
    delete impl;
    return kOK;
}

// Declares s and holds the system's lock until the enclosing function returns. The mutex is
// recursive, so methods that use this macro may call one another, as setDriver() does with
// getNumDrivers().
#define AK_LOCK_SYSTEM() \
    SystemImpl& s = Impl(this); \
    std::lock_guard<std::recursive_mutex> lock(s.mutex)

Result System::setOutput(OutputType output)
{
    AK_LOCK_SYSTEM();
    // The output is created from this setting in init(), so it cannot change while one is running.
    if (s.initialized)
        return kErrInitialized;
    if (output != kOutputAutodetect && output != kOutputNoSound && output != kOutputWavWriter &&
        output != kOutputNoSoundNRT && output != kOutputWavWriterNRT && output != kOutputSDL)
        return kErrInvalidParam;
    s.outputType = output;
    return kOK;
}

Result System::getOutput(OutputType* output)
{
    AK_LOCK_SYSTEM();
    if (output == nullptr)
        return kErrInvalidParam;
    *output = s.outputType;
    return kOK;
}

Result System::getNumDrivers(int* count)
{
    AK_LOCK_SYSTEM();
    if (count == nullptr)
        return kErrInvalidParam;
    *count = IsDeviceOutput(s.outputType) ? GetDeviceDriverCount() : 1;
    return kOK;
}

Result System::getDriver(int* driver)
{
    AK_LOCK_SYSTEM();
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = s.driver;
    return kOK;
}

Result System::setDriver(int driver)
{
    AK_LOCK_SYSTEM();
    int count = 0;
    getNumDrivers(&count);
    // Driver 0 is accepted even when no device is present, so choosing the default does not fail
    // on a machine without sound.
    if (driver < 0 || driver >= std::max(count, 1))
        return kErrInvalidParam;
    s.driver = driver;
    return kOK;
}

Result System::getDriverInfo(int id, char* name, int nameLength)
{
    AK_LOCK_SYSTEM();
    if (name == nullptr || nameLength < 1)
        return kErrInvalidParam;
    std::string text = IsDeviceOutput(s.outputType) ? GetDeviceDriverName(id) : std::string();
    if (text.empty())
        text = s.outputType == kOutputWavWriter || s.outputType == kOutputWavWriterNRT ? "WAV file" : "No sound";
    // strncpy does not end a name that fills its space, so the last byte is kept back and set to
    // zero below. A long name is cut short.
    strncpy(name, text.c_str(), size_t(nameLength) - 1);
    name[nameLength - 1] = '\0';
    return kOK;
}

Result System::getDriverCaps(int id, unsigned* caps, int* controlPanelOutputRate, int* controlPanelSpeakerMode)
{
    AK_LOCK_SYSTEM();
    int count = 0;
    getNumDrivers(&count);
    // Unlike setDriver(), this refuses driver 0 when there are no devices, as there is nothing to
    // describe.
    if (id < 0 || id >= count)
        return kErrInvalidParam;
    if (caps != nullptr)
        *caps = kCapsOutputMultichannel | kCapsOutputFormatPCM16;
    if (controlPanelOutputRate != nullptr)
        *controlPanelOutputRate = s.sampleRate;
    if (controlPanelSpeakerMode != nullptr)
        *controlPanelSpeakerMode =
            IsDeviceOutput(s.outputType) ? GetDeviceDriverSpeakerMode(id) : s.virtualDriverSpeakerMode;
    return kOK;
}

Result System::setSpeakerMode(int speakerMode)
{
    AK_LOCK_SYSTEM();
    if (s.initialized)
        return kErrInitialized;
    // Tested before the range so that it gets its own error: the mode is known but not supported.
    if (speakerMode == kSpeakerModePrologic)
        return kErrUnsupported;
    if (speakerMode < 0 || speakerMode >= kSpeakerModeCount)
        return kErrInvalidSpeaker;
    s.speakerMode = speakerMode;
    return kOK;
}

Result System::getSpeakerMode(int* speakerMode)
{
    AK_LOCK_SYSTEM();
    if (speakerMode == nullptr)
        return kErrInvalidParam;
    *speakerMode = s.speakerMode;
    return kOK;
}

Result System::setSoftwareFormat(int sampleRate, SoundFormat format, int numOutputChannels, int maxInputChannels)
{
    AK_LOCK_SYSTEM();
    if (s.initialized)
        return kErrInitialized;
    if (sampleRate < 8000 || sampleRate > 192000 || maxInputChannels < 0 || maxInputChannels > kMaxSoundChannels)
        return kErrInvalidParam;
    s.sampleRate = sampleRate;
    // Zero means keep the present limit.
    if (maxInputChannels > 0)
        s.maxInputChannels = maxInputChannels;
    return kOK;
}

// Each pointer may be null. The channel count is worked out from the speaker mode, and the format
// is reported as 32-bit float.
Result System::getSoftwareFormat(int* sampleRate, SoundFormat* format, int* numOutputChannels, int* maxInputChannels,
                                 int* resampleMethod, int* bits)
{
    AK_LOCK_SYSTEM();
    if (sampleRate != nullptr)
        *sampleRate = s.sampleRate;
    if (format != nullptr)
        *format = kSoundFormatPCMFloat;
    if (numOutputChannels != nullptr)
        *numOutputChannels = GetSpeakerModeChannels(s.speakerMode);
    if (maxInputChannels != nullptr)
        *maxInputChannels = s.maxInputChannels;
    if (resampleMethod != nullptr)
        *resampleMethod = 1;
    if (bits != nullptr)
        *bits = 32;
    return kOK;
}

Result System::setDSPBufferSize(unsigned bufferLength, int numBuffers)
{
    AK_LOCK_SYSTEM();
    // The mix and group buffers are sized from bufferLength when they are created, so it must stay
    // fixed while the system runs.
    if (s.initialized)
        return kErrInitialized;
    if (bufferLength < 16 || bufferLength > 16384 || numBuffers < 2 || numBuffers > 16)
        return kErrInvalidParam;
    s.bufferLength = bufferLength;
    s.bufferCount = numBuffers;
    return kOK;
}

Result System::getDSPBufferSize(unsigned* bufferLength, int* numBuffers)
{
    AK_LOCK_SYSTEM();
    if (bufferLength != nullptr)
        *bufferLength = s.bufferLength;
    if (numBuffers != nullptr)
        *numBuffers = s.bufferCount;
    return kOK;
}

Result System::setStreamBufferSize(unsigned fileBufferSize, TimeUnit unit)
{
    AK_LOCK_SYSTEM();
    if (fileBufferSize == 0 || (unit != kTimeUnitRawBytes && unit != kTimeUnitMS && unit != kTimeUnitPCM &&
                                unit != kTimeUnitPCMBytes))
        return kErrInvalidParam;
    s.streamBufferSize = fileBufferSize;
    return kOK;
}

Result System::setAdvancedSettings(const AdvancedSettings* settings)
{
    AK_LOCK_SYSTEM();
    // The size field shows whether the caller was built with the same structure, so it is checked
    // before other fields are read.
    if (settings == nullptr || settings->cbsize != int(sizeof(AdvancedSettings)))
        return kErrInvalidParam;
    if (settings->virtualDriverSpeakerMode < 0 || settings->virtualDriverSpeakerMode >= kSpeakerModeCount)
        return kErrInvalidSpeaker;
    s.virtualDriverSpeakerMode = settings->virtualDriverSpeakerMode;
    s.mixClock = settings->mixClock;
    return kOK;
}

Result System::setCallback(SystemCallback callback)
{
    AK_LOCK_SYSTEM();
    s.callback = callback;
    return kOK;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    AK_LOCK_SYSTEM();
    s.rolloffCallback = callback;
    return kOK;
}

// Builds the channels, the master group, the mix buffers and the output from the settings made
// beforehand, then starts the output. The lock is held throughout, so other locked calls wait
// until the result is settled.
Result System::init(int maxChannels, unsigned flags, const void* extraDriverData)
{
    AK_LOCK_SYSTEM();
    if (s.initialized)
        return kErrInitialized;
    if (maxChannels < 1 || maxChannels > 4093)
        return kErrInvalidParam;
    const OutputDriverData* driverData = static_cast<const OutputDriverData*>(extraDriverData);
    const std::string fileName = driverData != nullptr && driverData->fileName != nullptr ? driverData->fileName : "";
    // The WAV writers have no default file name, so one must come in the driver data.
    if ((s.outputType == kOutputWavWriter || s.outputType == kOutputWavWriterNRT) && fileName.empty())
        return kErrOutputInit;

    s.outputChannels = GetSpeakerModeChannels(s.speakerMode);
    // Channels survive close(), and with the same count they are used again, together with their
    // generations, so handles from the earlier run do not match.
    if (int(s.channels.size()) != maxChannels)
    {
        s.channels.clear();
        for (int i = 0; i < maxChannels; ++i)
        {
            std::unique_ptr<ChannelData> channel(new ChannelData());
            channel->index = i;
            // Allocated once for the widest sound allowed, so the size does not depend on what the
            // channel plays later.
            channel->fifo.assign(size_t(kFifoFrames + 2) * kMaxSoundChannels, 0.0f);
            s.channels.push_back(std::move(channel));
        }
    }
    std::unique_ptr<GroupData> master(new GroupData());
    master->name = "master";
    // One float per output channel and frame: 1024 frames in stereo take 2048 floats.
    master->buffer.assign(size_t(s.bufferLength) * size_t(s.outputChannels), 0.0f);
    // Insert takes the pointer over, so the address is saved first.
    s.master = master.get();
    s.master->id = s.groups.Insert(master);
    s.AllocateMixBuffers();
    s.zoneReverb.reset(new SFXReverb(s.sampleRate));
    // A system opened again counts from zero, with the mix clock's present reading as its new
    // start.
    s.dspClock = 0;
    s.mixClockStart = s.mixClock != nullptr ? s.mixClock() : 0.0;
    s.framesPlayed = 0;
    s.pendingFrames = 0;

    s.output = CreateOutput(s.outputType, s, fileName);
    if (s.output == nullptr)
        return kErrOutputInit;
    // Set before Start and taken back if it fails, when the output and the master group are
    // dropped too so that init() can be tried again.
    s.initialized = true;
    const Result started = s.output->Start();
    if (started != kOK)
    {
        s.initialized = false;
        s.output.reset();
        s.groups.Remove(s.master->id);
        s.master = nullptr;
        return started;
    }
    return kOK;
}

// Stops the output, then frees the channels, DSPs, reverbs, groups and sounds. Calling it on a
// closed system does nothing, which lets release() call it unconditionally. The settings stay for
// a later init().
Result System::close()
{
    SystemImpl& s = Impl(this);
    std::unique_ptr<Output> output;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        if (!s.initialized)
            return kOK;
        // The mixer stops mixing at once; the output is stopped without the
        // lock, since its thread may be waiting for it.
        s.initialized = false;
        output = std::move(s.output);
    }
    if (output)
        output->Stop();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Channels go first, since they point to sounds, DSPs and groups that are removed below.
    // Freeing them also retires their handles.
    for (std::unique_ptr<ChannelData>& channel : s.channels)
    {
        s.FreeChannel(*channel);
        channel->ownDecoder.reset();
    }
    for (uint32_t id : s.dsps.Ids())
        s.dsps.Remove(id);
    for (uint32_t id : s.reverbs.Ids())
        s.reverbs.Remove(id);
    for (uint32_t id : s.groups.Ids())
        s.groups.Remove(id);
    s.sideGroups.clear();
    for (uint32_t id : s.sounds.Ids())
    {
        // Remove hands the sound back, so its size can still be read and taken off the total
        // before it is destroyed.
        std::unique_ptr<SoundData> sound = s.sounds.Remove(id);
        s.AccountSoundMemory(-int64_t(sound->memoryUsed));
    }
    s.master = nullptr;
    return kOK;
}

// The once-a-frame step: refresh the 3D channels, mix if the output has no clock of its own,
// collect ended channels, and look for device changes.
Result System::update()
{
    AK_LOCK_SYSTEM();
    if (!s.initialized)
        return kErrUninitialized;
    // Done before any mixing below, so the block mixed in this call uses the present positions.
    for (std::unique_ptr<ChannelData>& channel : s.channels)
        if (channel->inUse && channel->is3D && !channel->ended)
            s.Compute3D(*channel);
    // An output that is not real time is driven from here. With a mix clock the number of frames
    // follows that clock; without one each call mixes exactly one block, so sound advances by
    // bufferLength frames per update however much time has passed.
    if (!s.output->IsRealTime() && s.mixClock != nullptr)
        s.PlayDueFrames();
    else if (!s.output->IsRealTime())
    {
        s.MixBlock();
        s.output->TakeBlock(s.mixBuffer.data(), int(s.bufferLength), s.outputChannels);
    }
    // Channels end here, once per update, never in the middle of the
    // caller's frame: what the mixer thread played out since the last update
    // (and, without a thread, in the block just mixed).
    s.FreeEndedChannels();
    if (IsDeviceOutput(s.outputType) && s.callback != nullptr)
    {
        const double now = SteadySeconds();
        // Devices are counted at most once a second, however often update() is called.
        if (now - s.lastDeviceCheck >= 1.0)
        {
            s.lastDeviceCheck = now;
            const int count = GetDeviceDriverCount();
            // A negative last count means there is nothing to compare with yet, so the first count
            // raises no callback. The callback runs with the system's lock held by this thread.
            if (s.lastDriverCount >= 0 && count != s.lastDriverCount)
                s.callback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
            s.lastDriverCount = count;
        }
    }
    return kOK;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    AK_LOCK_SYSTEM();
    // The negated tests also refuse NaN. distanceFactor must be above zero because it scales the
    // speed of sound, which Compute3D divides by.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f))
        return kErrInvalidParam;
    s.dopplerScale = dopplerScale;
    s.distanceFactor = distanceFactor;
    s.rolloffScale = rolloffScale;
    return kOK;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    AK_LOCK_SYSTEM();
    if (dopplerScale != nullptr)
        *dopplerScale = s.dopplerScale;
    if (distanceFactor != nullptr)
        *distanceFactor = s.distanceFactor;
    if (rolloffScale != nullptr)
        *rolloffScale = s.rolloffScale;
    return kOK;
}

// A null pointer leaves that attribute as it is. There is one listener, number 0. New values reach
// playing channels at the next update().
Result System::set3DListenerAttributes(int listener, const Vector* position, const Vector* velocity,
                                       const Vector* forward, const Vector* up)
{
    AK_LOCK_SYSTEM();
    if (listener != 0)
        return kErrInvalidParam;
    if (position != nullptr)
        s.listenerPosition = *position;
    if (velocity != nullptr)
        s.listenerVelocity = *velocity;
    if (forward != nullptr)
        s.listenerForward = *forward;
    if (up != nullptr)
        s.listenerUp = *up;
    return kOK;
}

Result System::get3DListenerAttributes(int listener, Vector* position, Vector* velocity, Vector* forward, Vector* up)
{
    AK_LOCK_SYSTEM();
    if (listener != 0)
        return kErrInvalidParam;
    if (position != nullptr)
        *position = s.listenerPosition;
    if (velocity != nullptr)
        *velocity = s.listenerVelocity;
    if (forward != nullptr)
        *forward = s.listenerForward;
    if (up != nullptr)
        *up = s.listenerUp;
    return kOK;
}

Result System::getMasterChannelGroup(ChannelGroup* group)
{
    AK_LOCK_SYSTEM();
    if (group == nullptr)
        return kErrInvalidParam;
    *group = ChannelGroup();
    // The master group exists from init() to close(), so there is nothing to give a handle to
    // outside that time.
    if (!s.initialized)
        return kErrUninitialized;
    HandleID id;
    id.system = s.handleID;
    id.object = s.master->id;
    *group = ChannelGroup::FromHandleID(id);
    return kOK;
}

namespace
{
// A new group under the master, or beside it with the side groups.
Result CreateGroup(SystemImpl& s, const char* name, bool besideMaster, ChannelGroup* group)
{
    // The caller must already hold the system's lock. The handle is emptied before the other
    // checks, so a failed call does not leave an old one in place.
    if (group == nullptr)
        return kErrInvalidParam;
    *group = ChannelGroup();
    if (!s.initialized)
        return kErrUninitialized;
    std::unique_ptr<GroupData> data(new GroupData());
    data->name = name != nullptr ? name : "";
    data->buffer.assign(size_t(s.bufferLength) * size_t(s.outputChannels), 0.0f);
    // A null parent is what marks a side group; DetachGroup relies on it to find the right list.
    data->parent = besideMaster ? nullptr : s.master;
    GroupData* raw = data.get();
    const Result result = InsertObject(s, s.groups, data, group);
    // Listed only after the table has accepted the group, so a failed insertion leaves no dangling
    // pointer behind.
    if (result == kOK)
        (besideMaster ? s.sideGroups : s.master->children).push_back(raw);
    return result;
}
} // namespace

Result System::createChannelGroup(const char* name, ChannelGroup* group)
{
    AK_LOCK_SYSTEM();
    return CreateGroup(s, name, false, group);
}

Result System::createSideChannelGroup(const char* name, ChannelGroup* group)
{
    AK_LOCK_SYSTEM();
    return CreateGroup(s, name, true, group);
}

Result System::createSound(const char* nameOrData, Mode mode, CreateSoundExInfo* exinfo, Sound* sound)
{
    // Takes no lock here, because the decoding inside must run without it.
    return Impl(this).CreateSoundData(nameOrData, mode, exinfo, sound);
}

// Starts a sound on a channel under the master group: resolve the handle, free the stream's old
// channel, allocate, reset, then copy the sound's defaults.
Result System::playSound(int channelIndex, Sound sound, bool paused, Channel* channel)
{
    AK_LOCK_SYSTEM();
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    if (!s.initialized)
        return kErrUninitialized;
    // The handle must belong to this very system, as object IDs mean nothing in another system's
    // table.
    SoundData* data = FindSystem(sound.GetHandleID().system) == &s ? s.sounds.Find(sound.GetHandleID().object) : nullptr;
    if (data == nullptr)
        return kErrInvalidHandle;
    if (data->locked)
        return kErrAlreadyLocked;
    // A stream plays on one channel at a time.
    if (data->isStream && data->streamChannel >= 0)
        s.FreeChannel(*s.channels[size_t(data->streamChannel)]);
    ChannelData* c = nullptr;
    const Result allocated = s.AllocateChannel(channelIndex, data->priority, &c);
    if (allocated != kOK)
        return allocated;
    // Must come before the sound's own values are copied, or it would overwrite them.
    s.ResetChannelSettings(*c);
    c->sound = data;
    c->paused = paused;
    c->loop = (data->mode & kModeLoopNormal) != 0;
    c->is3D = (data->mode & kMode3D) != 0;
    c->volume = data->volume;
    c->frequency = data->frequency;
    c->pan = data->pan;
    c->priority = data->priority;
    if (data->isStream)
        data->streamChannel = c->index;
    s.LinkChannel(*c, s.master);
    s.ResetChannelPlayback(*c);
    // The reset left attenuation at 1, so it is computed now; otherwise the sound could be mixed
    // at full volume until the next update().
    if (c->is3D)
        s.Compute3D(*c);
    *channel = s.MakeChannelHandle(*c);
    return kOK;
}

Result System::createDSP(const DSPDescription* description, DSP* dsp)
{
    AK_LOCK_SYSTEM();
    if (description == nullptr || dsp == nullptr)
        return kErrInvalidParam;
    *dsp = DSP();
    if (!s.initialized)
        return kErrUninitialized;
    std::unique_ptr<DSPData> data(new DSPData());
    data->read = description->read;
    data->userData = description->userdata;
    // The name is a fixed array that may be filled to the end without a terminator, so the copy
    // stops at its size.
    data->name.assign(description->name, strnlen(description->name, sizeof(description->name)));
    return InsertObject(s, s.dsps, data, dsp);
}

Result System::createDSPByType(DSPType type, DSP* dsp)
{
    AK_LOCK_SYSTEM();
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = DSP();
    if (!s.initialized)
        return kErrUninitialized;
    if (type != kDSPTypeSFXReverb)
        return kErrPluginMissing;
    std::unique_ptr<DSPData> data(new DSPData());
    data->type = type;
    data->name = "SFX Reverb";
    data->reverb.reset(new SFXReverb(s.sampleRate));
    // Starts the DSP's own copy of the parameters from the reverb's defaults, so both agree from
    // the beginning.
    for (int i = 0; i < kSFXReverbParameterCount; ++i)
        data->parameters[i] = data->reverb->GetParameter(i);
    return InsertObject(s, s.dsps, data, dsp);
}

Result System::playDSP(int channelIndex, DSP dsp, bool paused, Channel* channel)
{
    AK_LOCK_SYSTEM();
    if (channel == nullptr)
        return kErrInvalidParam;
    *channel = Channel();
    if (!s.initialized)
        return kErrUninitialized;
    DSPData* data = FindSystem(dsp.GetHandleID().system) == &s ? s.dsps.Find(dsp.GetHandleID().object) : nullptr;
    if (data == nullptr)
        return kErrInvalidHandle;
    ChannelData* c = nullptr;
    // A DSP has no priority of its own, so it competes as 128: it can displace channels whose
    // number is 128 or more.
    const Result allocated = s.AllocateChannel(channelIndex, 128, &c);
    if (allocated != kOK)
        return allocated;
    // Comes after the allocation, so a failed call leaves the DSP where it was. If the allocated
    // channel was the one already playing this DSP, the link is gone by now and nothing is left to
    // undo there.
    s.DetachDSP(*data);
    s.ResetChannelSettings(*c);
    c->dsp = data;
    c->paused = paused;
    // A DSP produces frames at the output's own rate.
    c->frequency = float(s.sampleRate);
    data->playingChannel = c->index;
    s.LinkChannel(*c, s.master);
    s.ResetChannelPlayback(*c);
    *channel = s.MakeChannelHandle(*c);
    return kOK;
}

Result System::createReverb(Reverb* reverb)
{
    AK_LOCK_SYSTEM();
    if (reverb == nullptr)
        return kErrInvalidParam;
    *reverb = Reverb();
    if (!s.initialized)
        return kErrUninitialized;
    std::unique_ptr<ReverbData> data(new ReverbData());
    // A new reverb starts with the first preset.
    data->properties = kReverbPresets[0];
    return InsertObject(s, s.reverbs, data, reverb);
}

// Holds the mixer lock across several calls so that their changes take effect together. The same
// thread may go on calling the system, and must call unlockDSP() once for each lockDSP().
Result System::lockDSP()
{
    Impl(this).mutex.lock();
    return kOK;
}

Result System::unlockDSP()
{
    Impl(this).mutex.unlock();
    return kOK;
}

Result System::getDSPClock(unsigned* high, unsigned* low)
{
    AK_LOCK_SYSTEM();
    // The 64-bit frame count is handed out in two halves: 0x100000005 gives high 1 and low 5.
    if (high != nullptr)
        *high = unsigned(s.dspClock >> 32);
    if (low != nullptr)
        *low = unsigned(s.dspClock & 0xFFFFFFFFu);
    return kOK;
}

Result System::getOutputDSPClock(unsigned* high, unsigned* low)
{
    AK_LOCK_SYSTEM();
    const uint64_t clock = !s.output->IsRealTime() && s.mixClock != nullptr ? s.DueFrames() : s.dspClock;
    if (high != nullptr)
        *high = unsigned(clock >> 32);
    if (low != nullptr)
        *low = unsigned(clock & 0xFFFFFFFFu);
    return kOK;
}

Result System::getChannelsPlaying(int* count)
{
    AK_LOCK_SYSTEM();
    if (count == nullptr)
        return kErrInvalidParam;
    *count = 0;
    // Includes paused channels, and those that have ended but await collection in update().
    for (const std::unique_ptr<ChannelData>& channel : s.channels)
        if (channel->inUse)
            ++*count;
    return kOK;
}

Result System::getSoundRAM(int* currentAllocated, int* maxAllocated, int* total)
{
    AK_LOCK_SYSTEM();
    // The totals are 64-bit, so they are capped at INT32_MAX rather than wrapping to a negative
    // number.
    if (currentAllocated != nullptr)
        *currentAllocated = int(std::min<int64_t>(s.soundMemory.load(), INT32_MAX));
    if (maxAllocated != nullptr)
        *maxAllocated = int(std::min<int64_t>(s.soundMemoryMax, INT32_MAX));
    if (total != nullptr)
        *total = 0;
    return kOK;
}

Result System::setUserData(void* userData)
{
    AK_LOCK_SYSTEM();
    s.userData = userData;
    return kOK;
}

Result System::getUserData(void** userData)
{
    AK_LOCK_SYSTEM();
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = s.userData;
    return kOK;
}
} // namespace AudioKit
