// The calls of sounds, channels, channel groups, DSPs and reverbs: each
// resolves its handle under the system's lock first.

#include "External/audiokit/Internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
using namespace Internal;

namespace
{
// Carries out the public calls by turning a handle into the object's data for the length of one
// call and reading or changing its fields there. Most setters check their values and store them,
// and the mixer picks them up in its next block, so nothing is heard until then. Changes to the
// links between objects go through the system, which owns the objects and takes them out of lists
// and chains before they are destroyed. Getters mostly accept a null pointer for a value the
// caller does not want, and a handle that no longer resolves gives its error as the result.
bool IsFinite(float value) { return std::isfinite(value); }
}

// --- Sound

Result Sound::release()
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    // Channels point straight at the sound's data, so they are stopped before it is removed. The
    // removed data is held until the call returns, which lets its size be taken off the total, and
    // it is destroyed before the lock is let go.
    s.system->StopChannelsOf(*s.object);
    std::unique_ptr<SoundData> data = s.system->sounds.Remove(m_ID.object);
    s.system->AccountSoundMemory(-int64_t(data->memoryUsed));
    return kOK;
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    if (type != nullptr)
        *type = s->type;
    if (format != nullptr)
        *format = s->format;
    if (channels != nullptr)
        *channels = s->channels;
    if (bits != nullptr)
        *bits = s->bits;
    return kOK;
}

Result Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    if (frequency != nullptr)
        *frequency = s->frequency;
    if (volume != nullptr)
        *volume = s->volume;
    if (pan != nullptr)
        *pan = s->pan;
    if (priority != nullptr)
        *priority = s->priority;
    return kOK;
}

Result Sound::setDefaults(float frequency, float volume, float pan, int priority)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    // Everything is checked before anything is stored, so a refused call changes nothing. The
    // frequency may be zero or negative, as long as it is finite.
    if (!IsFinite(frequency) || !IsFinite(volume) || !IsFinite(pan) || priority < 0 || priority > 256)
        return kErrInvalidParam;
    s->frequency = frequency;
    s->volume = volume;
    s->pan = pan;
    s->priority = priority;
    return kOK;
}

Result Sound::getMode(Mode* mode)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = s->mode;
    return kOK;
}

Result Sound::setMode(Mode mode)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    // Looping and 2D or 3D are two separate choices, and a mode that names neither flag of a pair
    // leaves that pair as it was. With both loop flags given, looping wins. Channels have their
    // own loop and 3D settings, which this does not touch.
    if (mode & (kModeLoopOff | kModeLoopNormal))
        s->mode = (s->mode & ~Mode(kModeLoopOff | kModeLoopNormal)) | (mode & kModeLoopNormal ? kModeLoopNormal : kModeLoopOff);
    if (mode & (kMode2D | kMode3D))
        s->mode = (s->mode & ~Mode(kMode2D | kMode3D)) | (mode & kMode3D ? kMode3D : kMode2D);
    return kOK;
}

Result Sound::getLength(unsigned* length, TimeUnit unit)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    if (length == nullptr)
        return kErrInvalidParam;
    const uint64_t frames = s->frames;
    switch (unit)
    {
        // Time is reckoned at the sound's default frequency, not at that of a playing channel:
        // 88200 frames at 44100 Hz are 2000 ms. A frequency that is not positive gives 0 instead
        // of a division by zero.
        case kTimeUnitMS: *length = unsigned(s->frequency > 0.0f ? double(frames) * 1000.0 / double(s->frequency) : 0.0); break;
        case kTimeUnitPCM: *length = unsigned(frames); break;
        // Samples of fewer than 8 bits, or of no stated size, count as one byte. A thousand frames
        // of 16-bit stereo are 4000 bytes.
        case kTimeUnitPCMBytes: *length = unsigned(frames * uint64_t(s->channels) * uint64_t(std::max(s->bits, 8) / 8)); break;
        // The raw size is that of the bytes as they are held: the encoded data if there is any,
        // otherwise the samples.
        case kTimeUnitRawBytes:
            *length = unsigned(s->encoded ? s->encoded->size() : s->samples.size());
            break;
        default: return kErrInvalidParam;
    }
    return kOK;
}

Result Sound::getMemoryInfo(unsigned memoryBits, unsigned eventMemoryBits, unsigned* memoryUsed, void* details)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    // An empty mask asks for no kind of memory, so the answer is 0.
    if (memoryUsed != nullptr)
        *memoryUsed = memoryBits != 0 ? unsigned(s->memoryUsed) : 0u;
    return kOK;
}

Result Sound::lock(unsigned offset, unsigned length, void** ptr1, void** ptr2, unsigned* len1, unsigned* len2)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    if (ptr1 == nullptr || len1 == nullptr)
        return kErrInvalidParam;
    // A stream is not held as a block of bytes that could be handed out.
    if (s->isStream)
        return kErrBadCommand;
    if (s->locked)
        return kErrAlreadyLocked;
    std::vector<uint8_t>* bytes = &s->samples;
    const size_t size = s->isCompressed ? s->encoded->size() : bytes->size();
    // An offset right at the end is accepted only with a length of 0. A length that runs past the
    // end is cut: 200 bytes from offset 900 of 1000 give 100.
    if (offset > size || (offset == size && length > 0))
        return kErrInvalidPosition;
    // The pointer leads into the stored bytes themselves, not to a copy, so what the caller writes
    // there is written to the sound.
    uint8_t* base = s->isCompressed ? const_cast<uint8_t*>(s->encoded->data()) : bytes->data();
    *ptr1 = base + offset;
    *len1 = unsigned(std::min<size_t>(length, size - offset));
    // The bytes lie in one piece and the range never wraps round, so the second part is always
    // empty.
    if (ptr2 != nullptr)
        *ptr2 = nullptr;
    if (len2 != nullptr)
        *len2 = 0;
    s->locked = true;
    return kOK;
}

Result Sound::unlock(void* ptr1, void* ptr2, unsigned len1, unsigned len2)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    // Unlocking has to follow a lock. The pointers and lengths are not looked at, since the
    // caller's writes are already in place.
    if (!s->locked)
        return kErrBadCommand;
    s->locked = false;
    return kOK;
}

Result Sound::setUserData(void* userData)
{
    LockedObject<SoundData> s(m_ID);
    if (!s)
        return s.result;
    s->userData = userData;
    return kOK;
}

Result Sound::getUserData(void** userData)
{
    // This does not return early on a bad handle: the caller's pointer is set to null as well, so
    // it does not keep an old value when the result is ignored.
    LockedObject<SoundData> s(m_ID);
    if (userData != nullptr)
        *userData = s ? s->userData : nullptr;
    return s.result;
}

// --- Channel

#define AK_CHANNEL() \
    LockedObject<ChannelData> c(m_ID); \
    if (!c) \
        return c.result

Result Channel::stop()
{
    // The macro declares c and leaves the function if the handle does not resolve, so the lines
    // after it can use the object. The dot reaches the lock's own members, such as the system, and
    // the arrow the channel's data.
    AK_CHANNEL();
    c.system->FreeChannel(*c.object);
    return kOK;
}

Result Channel::isPlaying(bool* playing)
{
    LockedObject<ChannelData> c(m_ID);
    // Playing means that the handle still resolves to a channel, so a paused channel answers true.
    // For a stale handle the value is false and the result tells why.
    if (playing != nullptr)
        *playing = bool(c);
    return c.result;
}

Result Channel::setPaused(bool paused)
{
    AK_CHANNEL();
    c->paused = paused;
    return kOK;
}

Result Channel::getPaused(bool* paused)
{
    LockedObject<ChannelData> c(m_ID);
    if (paused != nullptr)
        *paused = c ? c->paused : false;
    return c.result;
}

Result Channel::setVolume(float volume)
{
    AK_CHANNEL();
    if (!IsFinite(volume))
        return kErrInvalidFloat;
    // Values above 1 amplify. The mixer ramps from the old gains to the new ones over its next
    // block.
    c->volume = std::min(std::max(volume, 0.0f), 1000.0f);
    return kOK;
}

Result Channel::getVolume(float* volume)
{
    AK_CHANNEL();
    if (volume != nullptr)
        *volume = c->volume;
    return kOK;
}

Result Channel::setFrequency(float frequency)
{
    AK_CHANNEL();
    if (!IsFinite(frequency))
        return kErrInvalidFloat;
    // The sign and zero have a meaning: a negative frequency plays a sound held in memory
    // backwards, and 0 holds the channel where it is. No range is applied here, but the mixer
    // limits the speed to 64 source frames per output frame.
    c->frequency = frequency;
    return kOK;
}

Result Channel::getFrequency(float* frequency)
{
    AK_CHANNEL();
    if (frequency != nullptr)
        *frequency = c->frequency;
    return kOK;
}

Result Channel::setPan(float pan)
{
    AK_CHANNEL();
    if (!IsFinite(pan))
        return kErrInvalidFloat;
    // -1 is fully left and 1 fully right. For a 3D channel the pan counts only as far as the 3D
    // pan level leaves room for it.
    c->pan = std::min(std::max(pan, -1.0f), 1.0f);
    return kOK;
}

Result Channel::setMute(bool mute)
{
    AK_CHANNEL();
    // A muted channel goes on playing without being heard, so it comes back at a later place.
    // Pausing holds its place instead.
    c->mute = mute;
    return kOK;
}

Result Channel::getMute(bool* mute)
{
    AK_CHANNEL();
    if (mute != nullptr)
        *mute = c->mute;
    return kOK;
}

Result Channel::setPriority(int priority)
{
    AK_CHANNEL();
    // The same range of 0 to 256 as for a sound's default. A value outside it is refused, not
    // clamped.
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    c->priority = priority;
    return kOK;
}

Result Channel::getPriority(int* priority)
{
    AK_CHANNEL();
    if (priority != nullptr)
        *priority = c->priority;
    return kOK;
}

Result Channel::setMode(Mode mode)
{
    AK_CHANNEL();
    // As with a sound's mode, a pair of flags that is not mentioned keeps its setting.
    if (mode & (kModeLoopOff | kModeLoopNormal))
        c->loop = (mode & kModeLoopNormal) != 0;
    if (mode & (kMode2D | kMode3D))
        c->is3D = (mode & kMode3D) != 0;
    // The source may have been read to its end already while its last frames are still in the
    // window. Clearing the mark lets the mixer go back to the start. Left set, it would end the
    // channel in spite of the loop.
    if (c->loop && c->exhausted)
        c->exhausted = false;
    // The mixer uses the 3D values as it finds them and does not work them out, so a channel that
    // has just become 3D needs them before the next block.
    if (c->is3D)
        c.system->Compute3D(*c.object);
    return kOK;
}

Result Channel::getMode(Mode* mode)
{
    AK_CHANNEL();
    if (mode != nullptr)
        *mode = (c->loop ? kModeLoopNormal : kModeLoopOff) | (c->is3D ? kMode3D : kMode2D);
    return kOK;
}

Result Channel::setPosition(unsigned position, TimeUnit unit)
{
    AK_CHANNEL();
    // A channel that plays a DSP has no source to move about in.
    if (c->sound == nullptr)
        return kErrBadCommand;
    SoundData& sound = *c->sound;
    uint64_t frame = position;
    // The sound's own frequency is the measure here, whatever speed the channel plays at: 500 ms
    // of a 44100 Hz sound is frame 22050.
    if (unit == kTimeUnitMS)
        frame = uint64_t(double(position) * double(sound.frequency) / 1000.0);
    else if (unit == kTimeUnitPCMBytes)
        frame = position / uint64_t(std::max(1, sound.channels * std::max(sound.bits, 8) / 8));
    else if (unit != kTimeUnitPCM)
        return kErrInvalidParam;
    // A length of 0 sets no limit. The position right at the end is accepted.
    if (sound.frames != 0 && frame > sound.frames)
        return kErrInvalidPosition;
    // Frames already read belong to the old place and are dropped. The cursor and the window's
    // start get the same frame, so getPosition answers the new place before anything has been
    // mixed.
    c->fifoCount = 0;
    c->phase = 0;
    c->exhausted = false;
    c->cursor = frame;
    c->fifoStartFrame = frame;
    // Sounds held as plain samples have no decoder, and the cursor alone moves them. For a stream
    // it is the sound's one decoder that is moved.
    Decoder* decoder = sound.isCompressed ? c->ownDecoder.get() : sound.streamDecoder.get();
    if (decoder != nullptr && !decoder->Seek(frame))
        return kErrFileCouldNotSeek;
    return kOK;
}

Result Channel::getPosition(unsigned* position, TimeUnit unit)
{
    AK_CHANNEL();
    if (position == nullptr)
        return kErrInvalidParam;
    // The position is that of the frame being played, not of the last one read ahead. With the
    // window at 500 and 12 frames played it is 512 forwards and 488 backwards. The minimum keeps
    // the backward count from wrapping below 0.
    uint64_t frame = c->reverse ? c->fifoStartFrame - std::min(c->fifoStartFrame, c->phase >> 32)
                                : c->fifoStartFrame + (c->phase >> 32);
    const SoundData* sound = c->sound;
    // The window can reach over a loop's seam: with 1000 frames, a start of 995 and 10 frames
    // played, the position is 5.
    if (sound != nullptr && sound->frames != 0)
        frame %= sound->frames;
    if (unit == kTimeUnitMS && sound != nullptr)
        *position = unsigned(double(frame) * 1000.0 / double(sound->frequency));
    else
        *position = unsigned(frame);
    return kOK;
}

Result Channel::setDelay(DelayType type, unsigned high, unsigned low)
{
    AK_CHANNEL();
    // The clock counts output frames and comes in two halves: high 1 and low 5 are 4294967301. It
    // is compared with the system's DSP clock, so it is a point in time and not a length.
    const uint64_t clock = (uint64_t(high) << 32) | uint64_t(low);
    if (type == kDelayTypeDSPClockStart)
    {
        c->startClock = clock;
        // A clock of 0 takes the limit away, so frame 0 itself can not be set as a start or an
        // end.
        c->hasStart = clock != 0;
    }
    else if (type == kDelayTypeDSPClockEnd)
    {
        c->endClock = clock;
        c->hasEnd = clock != 0;
    }
    else
        return kErrInvalidParam;
    return kOK;
}

Result Channel::getDelay(DelayType type, unsigned* high, unsigned* low)
{
    AK_CHANNEL();
    // A type that is neither start nor end gives 0, the same answer as for a delay that is not
    // set.
    const uint64_t clock = type == kDelayTypeDSPClockStart ? c->startClock : type == kDelayTypeDSPClockEnd ? c->endClock : 0;
    if (high != nullptr)
        *high = unsigned(clock >> 32);
    if (low != nullptr)
        *low = unsigned(clock & 0xFFFFFFFFu);
    return kOK;
}

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    AK_CHANNEL();
    // A null position or velocity leaves the old one in place, so either can be moved alone.
    if (position != nullptr)
        c->position = *position;
    if (velocity != nullptr)
        c->velocity = *velocity;
    if (c->is3D)
        c.system->Compute3D(*c.object);
    return kOK;
}

Result Channel::get3DAttributes(Vector* position, Vector* velocity)
{
    AK_CHANNEL();
    if (position != nullptr)
        *position = c->position;
    if (velocity != nullptr)
        *velocity = c->velocity;
    return kOK;
}

Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    AK_CHANNEL();
    // The tests are negated so that NaN fails them. An infinite minimum is refused too, because
    // the maximum must be finite and no smaller. Equal distances are allowed.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance) || !IsFinite(maxDistance))
        return kErrInvalidParam;
    c->minDistance = minDistance;
    c->maxDistance = maxDistance;
    if (c->is3D)
        c.system->Compute3D(*c.object);
    return kOK;
}

Result Channel::get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    AK_CHANNEL();
    if (minDistance != nullptr)
        *minDistance = c->minDistance;
    if (maxDistance != nullptr)
        *maxDistance = c->maxDistance;
    return kOK;
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    AK_CHANNEL();
    // The angles must rise from inside to outside within the full circle, and NaN fails the
    // comparisons. The volume outside is clamped instead of refused.
    if (!(insideAngle >= 0.0f && insideAngle <= outsideAngle && outsideAngle <= 360.0f) || !IsFinite(outsideVolume))
        return kErrInvalidParam;
    c->coneInside = insideAngle;
    c->coneOutside = outsideAngle;
    c->coneOutsideVolume = std::min(std::max(outsideVolume, 0.0f), 1.0f);
    return kOK;
}

Result Channel::set3DConeOrientation(const Vector* orientation)
{
    AK_CHANNEL();
    if (orientation == nullptr)
        return kErrInvalidParam;
    c->coneOrientation = *orientation;
    return kOK;
}

Result Channel::set3DDopplerLevel(float level)
{
    AK_CHANNEL();
    // A level of 0 to 5 is accepted, and NaN fails the test.
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    c->dopplerLevel = level;
    return kOK;
}

Result Channel::get3DDopplerLevel(float* level)
{
    AK_CHANNEL();
    if (level != nullptr)
        *level = c->dopplerLevel;
    return kOK;
}

Result Channel::set3DPanLevel(float level)
{
    AK_CHANNEL();
    if (!(level >= 0.0f && level <= 1.0f))
        return kErrInvalidParam;
    // At 0 the channel is placed by its 2D pan, at 1 by its direction, and in between by a blend
    // of the two gain tables. The loss of volume with distance stays in full at every level.
    c->panLevel3D = level;
    return kOK;
}

Result Channel::get3DPanLevel(float* level)
{
    AK_CHANNEL();
    if (level != nullptr)
        *level = c->panLevel3D;
    return kOK;
}

Result Channel::set3DSpread(float angle)
{
    AK_CHANNEL();
    if (!(angle >= 0.0f && angle <= 360.0f))
        return kErrInvalidParam;
    // In degrees. At 0 a mono source is a single point, and the channels of a wider one all come
    // from the same direction.
    c->spread = angle;
    return kOK;
}

Result Channel::get3DSpread(float* angle)
{
    AK_CHANNEL();
    if (angle != nullptr)
        *angle = c->spread;
    return kOK;
}

Result Channel::setChannelGroup(ChannelGroup group)
{
    AK_CHANNEL();
    // The group must belong to the channel's own system. An id is looked up within one system, so
    // without this test a handle from another system could find an unrelated group.
    GroupData* target = FindSystem(group.GetHandleID().system) == c.system ? c.system->groups.Find(group.GetHandleID().object) : nullptr;
    if (target == nullptr)
        return kErrInvalidHandle;
    c.system->LinkChannel(*c.object, target);
    return kOK;
}

Result Channel::getChannelGroup(ChannelGroup* group)
{
    AK_CHANNEL();
    if (group == nullptr)
        return kErrInvalidParam;
    // The object id stays 0 when the channel is in no group, and the call still succeeds. The
    // caller must look at the handle and not just at the result.
    HandleID id;
    id.system = c.system->handleID;
    id.object = c->group != nullptr ? c->group->id : 0;
    *group = ChannelGroup::FromHandleID(id);
    return kOK;
}

Result Channel::getCurrentSound(Sound* sound)
{
    AK_CHANNEL();
    if (sound == nullptr)
        return kErrInvalidParam;
    HandleID id;
    id.system = c.system->handleID;
    // A channel that plays a DSP has no sound and gets id 0 here.
    id.object = c->sound != nullptr ? c->sound->id : 0;
    *sound = Sound::FromHandleID(id);
    return kOK;
}

Result Channel::setUserData(void* userData)
{
    AK_CHANNEL();
    c->userData = userData;
    return kOK;
}

Result Channel::getUserData(void** userData)
{
    LockedObject<ChannelData> c(m_ID);
    if (userData != nullptr)
        *userData = c ? c->userData : nullptr;
    return c.result;
}

Result Channel::getIndex(int* index)
{
    AK_CHANNEL();
    if (index != nullptr)
        *index = c->index;
    return kOK;
}

Result Channel::getAudibility3D(float* attenuation, float* doppler)
{
    AK_CHANNEL();
    // For a 2D channel both values are answered as 1, whatever was last worked out for it in 3D.
    if (attenuation != nullptr)
        *attenuation = c->is3D ? c->attenuation : 1.0f;
    if (doppler != nullptr)
        *doppler = c->is3D ? c->doppler : 1.0f;
    return kOK;
}

// --- ChannelGroup

#define AK_GROUP() \
    LockedObject<GroupData> g(m_ID); \
    if (!g) \
        return g.result

Result ChannelGroup::release()
{
    AK_GROUP();
    // The master group can not be released, as MixBlock starts its walk from it. The call is
    // accepted and does nothing.
    if (g.object == g.system->master)
        return kOK;
    g.system->ReleaseGroup(*g.object);
    return kOK;
}

Result ChannelGroup::setVolume(float volume)
{
    AK_GROUP();
    if (!IsFinite(volume))
        return kErrInvalidFloat;
    // There is no upper limit, unlike a channel's volume. The group's volume is applied after its
    // DSP chain and is ramped over one block.
    g->volume = std::max(volume, 0.0f);
    return kOK;
}

Result ChannelGroup::getVolume(float* volume)
{
    AK_GROUP();
    if (volume != nullptr)
        *volume = g->volume;
    return kOK;
}

Result ChannelGroup::setMute(bool mute)
{
    AK_GROUP();
    g->mute = mute;
    return kOK;
}

Result ChannelGroup::setPaused(bool paused)
{
    AK_GROUP();
    // This holds the group's own channels. Groups under it play on, and so does its DSP chain, so
    // a reverb can ring out.
    g->paused = paused;
    return kOK;
}

Result ChannelGroup::addGroup(ChannelGroup group)
{
    AK_GROUP();
    // Both groups must be of the same system, since their pointers are linked directly.
    GroupData* child = FindSystem(group.GetHandleID().system) == g.system ? g.system->groups.Find(group.GetHandleID().object) : nullptr;
    if (child == nullptr)
        return kErrInvalidHandle;
    // Refuse cycles: a group can not go under itself or its descendants.
    for (GroupData* up = g.object; up != nullptr; up = up->parent)
        if (up == child)
            return kErrInvalidParam;
    // The master is the root of the mix. Placed under another group it would be mixed once by
    // MixBlock and again by its parent.
    if (child == g.system->master)
        return kErrInvalidParam;
    // The group leaves its old place first, so that it is in one list of children at a time. In
    // two lists it would be mixed and heard twice in a block.
    g.system->DetachGroup(*child);
    child->parent = g.object;
    g->children.push_back(child);
    return kOK;
}

Result ChannelGroup::getParentGroup(ChannelGroup* group)
{
    AK_GROUP();
    if (group == nullptr)
        return kErrInvalidParam;
    HandleID id;
    id.system = g.system->handleID;
    id.object = g->parent != nullptr ? g->parent->id : 0;
    *group = ChannelGroup::FromHandleID(id);
    return kOK;
}

Result ChannelGroup::getNumChannels(int* channels)
{
    AK_GROUP();
    if (channels == nullptr)
        return kErrInvalidParam;
    *channels = 0;
    // Counts the channels linked to this group itself, not those in the groups under it.
    for (const ChannelData* c = g->firstChannel; c != nullptr; c = c->groupNext)
        ++*channels;
    return kOK;
}

Result ChannelGroup::getName(char* name, int nameLength)
{
    AK_GROUP();
    if (name == nullptr || nameLength < 1)
        return kErrInvalidParam;
    // strncpy writes no terminator when the name is too long, so the last byte is set by hand.
    // With room for 4, the name Music becomes Mus.
    strncpy(name, g->name.c_str(), size_t(nameLength) - 1);
    name[nameLength - 1] = '\0';
    return kOK;
}

Result ChannelGroup::addDSP(DSP dsp, void* connection)
{
    AK_GROUP();
    DSPData* data = FindSystem(dsp.GetHandleID().system) == g.system ? g.system->dsps.Find(dsp.GetHandleID().object) : nullptr;
    if (data == nullptr)
        return kErrInvalidHandle;
    // A DSP sits in one chain at a time. Adding it again takes it out of its old place first, even
    // when that is in this same group.
    g.system->DetachDSP(*data);
    // The newest DSP goes to the head, and the mixer runs the chain from the tail. Adding A and
    // then B gives the chain B, A, and the sound passes through A first.
    g->chain.insert(g->chain.begin(), data);
    data->group = g.object;
    return kOK;
}

// --- DSP

#define AK_DSP() \
    LockedObject<DSPData> d(m_ID); \
    if (!d) \
        return d.result

Result DSP::release()
{
    AK_DSP();
    // A channel may be playing this DSP and pointing at it, so it is freed first. A negative index
    // means that there is none. The chain lets go of the DSP next, and only then is it destroyed.
    if (d->playingChannel >= 0)
        d.system->FreeChannel(*d.system->channels[size_t(d->playingChannel)]);
    d.system->DetachDSP(*d.object);
    d.system->dsps.Remove(m_ID.object);
    return kOK;
}

Result DSP::remove()
{
    AK_DSP();
    // The DSP leaves its chain but lives on, so its handle stays good and it can be added to a
    // group again.
    d.system->DetachDSP(*d.object);
    return kOK;
}

Result DSP::setBypass(bool bypass)
{
    AK_DSP();
    // In a chain the sound passes a bypassed DSP unchanged. A DSP played on a channel gives
    // silence while it is bypassed.
    d->bypass = bypass;
    return kOK;
}

Result DSP::getBypass(bool* bypass)
{
    AK_DSP();
    if (bypass != nullptr)
        *bypass = d->bypass;
    return kOK;
}

Result DSP::setParameter(int index, float value)
{
    AK_DSP();
    // Parameters exist only for DSPs with a built-in reverb. One that has a read callback alone
    // refuses them here and reports a count of 0.
    if (!d->reverb || index < 0 || index >= kSFXReverbParameterCount || !IsFinite(value))
        return kErrInvalidParam;
    d->reverb->SetParameter(index, value);
    // The value is read back from the reverb, so getParameter answers what the reverb holds, which
    // need not be the number passed in.
    d->parameters[index] = d->reverb->GetParameter(index);
    return kOK;
}

Result DSP::getParameter(int index, float* value)
{
    AK_DSP();
    if (!d->reverb || index < 0 || index >= kSFXReverbParameterCount || value == nullptr)
        return kErrInvalidParam;
    *value = d->parameters[index];
    return kOK;
}

Result DSP::getNumParameters(int* count)
{
    AK_DSP();
    if (count != nullptr)
        *count = d->reverb ? int(kSFXReverbParameterCount) : 0;
    return kOK;
}

Result DSP::setUserData(void* userData)
{
    AK_DSP();
    d->userData = userData;
    return kOK;
}

Result DSP::getUserData(void** userData)
{
    // A stale handle clears the caller's pointer to null here too.
    LockedObject<DSPData> d(m_ID);
    if (userData != nullptr)
        *userData = d ? d->userData : nullptr;
    return d.result;
}

// --- Reverb

#define AK_REVERB() \
    LockedObject<ReverbData> r(m_ID); \
    if (!r) \
        return r.result

Result Reverb::release()
{
    AK_REVERB();
    // The mixer goes over the zones afresh in every block, so the next one is blended without this
    // zone.
    r.system->reverbs.Remove(m_ID.object);
    return kOK;
}

Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    AK_REVERB();
    // Equal distances make a zone with a hard edge: full strength up to that distance and nothing
    // beyond it. NaN fails both tests.
    if (!(minDistance >= 0.0f) || !(maxDistance >= minDistance))
        return kErrInvalidParam;
    if (position != nullptr)
        r->position = *position;
    r->minDistance = minDistance;
    r->maxDistance = maxDistance;
    return kOK;
}

Result Reverb::get3DAttributes(Vector* position, float* minDistance, float* maxDistance)
{
    AK_REVERB();
    if (position != nullptr)
        *position = r->position;
    if (minDistance != nullptr)
        *minDistance = r->minDistance;
    if (maxDistance != nullptr)
        *maxDistance = r->maxDistance;
    return kOK;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    AK_REVERB();
    if (properties == nullptr)
        return kErrInvalidParam;
    // The whole set is copied, so the caller's structure is not needed afterwards. The values are
    // taken without a range check and go into the weighted mean of the zones in the next block.
    r->properties = *properties;
    return kOK;
}

Result Reverb::getProperties(ReverbProperties* properties)
{
    AK_REVERB();
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = r->properties;
    return kOK;
}

Result Reverb::setActive(bool active)
{
    AK_REVERB();
    // An inactive zone keeps its place and properties but is left out of the blend. With no other
    // zone in reach, the shared reverb is not run at all.
    r->active = active;
    return kOK;
}

Result Reverb::getActive(bool* active)
{
    AK_REVERB();
    if (active != nullptr)
        *active = r->active;
    return kOK;
}
} // namespace AudioKit
