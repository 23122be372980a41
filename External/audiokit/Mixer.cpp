// The mixer: one block at a time, each channel resampled, panned and summed
// into its group, each group's DSP chain run over the group's mix, the 3D
// reverb zones heard through one shared reverb. The caller holds the lock.
// Nothing here allocates: every buffer is made at init or with its object.

#include "External/audiokit/Internal.h"
#include "External/audiokit/Outputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace Internal
{
namespace
{
// Turns the state of channels and groups into finished output blocks and hands them on as the
// clock asks for them. PlayDueFrames works out how many frames are owed and calls MixBlock
// whenever the last block is used up. MixBlock walks the group tree depth first: RenderChannel
// resamples a source through a small window of frames, turns its position or pan into a gain
// matrix and adds it to the group's buffer, and RunChain and the group volume follow. Two scratch
// buffers in the system are shared by these steps, so the order in which they run matters. Gains
// and volumes are remembered from block to block and ramped, so a change does not click.
const float kPi = 3.14159265358979f;

// Speaker azimuths in radians (0 ahead, positive to the right); NaN marks the
// low-frequency channel, which no panning feeds.
const float kNoSpeaker = NAN;
// The order is front left, front right, back left, back right, at 45 and 135 degrees to either
// side. An index here is the output channel's index, so reordering an entry moves sound to another
// speaker.
const float kQuad[4] = {-0.785398f, 0.785398f, -2.356194f, 2.356194f};
const float kSurround[6] = {-0.523599f, 0.523599f, 0.0f, kNoSpeaker, -1.919862f, 1.919862f};
const float kSevenOne[8] = {-0.523599f, 0.523599f, 0.0f, kNoSpeaker, -2.617994f, 2.617994f, -1.570796f, 1.570796f};

// Null means that there is no table, and PanDirection then treats the first two outputs as a
// stereo pair. Five channels read the first five entries of the six-channel table.
const float* SpeakerAngles(int outputChannels)
{
    switch (outputChannels)
    {
        case 4: return kQuad;
        case 5:
        case 6: return kSurround;
        case 8: return kSevenOne;
        default: return nullptr;
    }
}

// Constant-power gains of one direction over the output speakers.
void PanDirection(float angle, int outputChannels, float* gains)
{
    std::fill(gains, gains + outputChannels, 0.0f);
    if (outputChannels == 1)
    {
        gains[0] = 1.0f;
        return;
    }
    const float* angles = SpeakerAngles(outputChannels);
    if (angles == nullptr)
    {
        // Stereo can not tell front from back, and the sine folds the two together. Straight ahead
        // and straight behind both give pan 0 and gains of 0.707, while 90 degrees to the right
        // gives pan 1 and gains of 0 and 1.
        const float pan = std::sin(angle);
        gains[0] = std::cos((pan + 1.0f) * kPi * 0.25f);
        gains[1] = std::sin((pan + 1.0f) * kPi * 0.25f);
        return;
    }
    // The two speakers around the angle, going round the circle.
    int left = -1, right = -1;
    float leftGap = 10.0f, rightGap = 10.0f;
    for (int i = 0; i < outputChannels; ++i)
    {
        // NaN is unequal to itself, so this skips the low-frequency channel. Its gain stays at the
        // zero filled in above.
        if (angles[i] != angles[i])
            continue;
        // The gap is brought into the half-open range from -pi to pi, so neighbours are found
        // across the rear seam. With four speakers and a source at 180 degrees, back right lies 45
        // degrees to one side and back left 45 degrees to the other, and both get 0.707.
        float gap = angles[i] - angle;
        while (gap <= -kPi)
            gap += 2.0f * kPi;
        while (gap > kPi)
            gap -= 2.0f * kPi;
        // A gap of exactly zero passes both tests, so a source right on a speaker makes that
        // speaker its left and its right neighbour. The branch after the loop then gives it the
        // full gain and avoids a division by zero.
        if (gap <= 0.0f && -gap < leftGap)
            leftGap = -gap, left = i;
        if (gap >= 0.0f && gap < rightGap)
            rightGap = gap, right = i;
    }
    if (left < 0 || right < 0 || left == right || leftGap + rightGap <= 0.0f)
    {
        gains[left >= 0 ? left : right] = 1.0f;
        return;
    }
    // The squares of the two gains add up to 1. With six channels and a source at 10 degrees, the
    // centre is 10 away and front right 20, so t is 1/3 and the gains are 0.866 and 0.5.
    const float t = leftGap / (leftGap + rightGap);
    gains[left] = std::cos(t * kPi * 0.5f);
    gains[right] = std::sin(t * kPi * 0.5f);
}

// gains[o * sourceChannels + s]: source channel s into output channel o.
void PanGains2D(float pan, int sourceChannels, int outputChannels, float* gains)
{
    // With one output the sources are averaged, so their sum can not exceed the loudest of them.
    // The pan has no effect here.
    if (outputChannels == 1)
    {
        for (int s = 0; s < sourceChannels; ++s)
            gains[s] = 1.0f / float(sourceChannels);
        return;
    }
    // Only the front pair is written. The other entries must already be zero, which ComputeGains
    // sees to before the call.
    if (sourceChannels == 1)
    {
        gains[0] = std::cos((pan + 1.0f) * kPi * 0.25f);
        gains[1] = std::sin((pan + 1.0f) * kPi * 0.25f);
        return;
    }
    // Several source channels: each to its own speaker (the rest to the front
    // pair), the pan as a balance of the front pair.
    for (int s = 0; s < sourceChannels; ++s)
    {
        // Six source channels into stereo put 0 and 1 at full gain on left and right, then 2 and 4
        // on the left and 3 and 5 on the right at 0.7071.
        const int o = s < outputChannels ? s : s & 1;
        gains[o * sourceChannels + s] = s < outputChannels ? 1.0f : 0.7071f;
    }
    for (int s = 0; s < sourceChannels; ++s)
    {
        // The balance lowers the side the pan moves away from and never raises the other. A pan of
        // 0.5 halves the whole left row and leaves the right row alone.
        gains[0 * sourceChannels + s] *= pan > 0.0f ? 1.0f - pan : 1.0f;
        gains[1 * sourceChannels + s] *= pan < 0.0f ? 1.0f + pan : 1.0f;
    }
}

void PanGains3D(const ChannelData& c, int sourceChannels, int outputChannels, float* gains)
{
    // The direction is taken in the horizontal plane, x to the right and z ahead, and the height
    // is ignored. A source straight above, below or at the listener has no direction there and is
    // placed ahead.
    const Vector& d = c.listenerSpace;
    const bool centred = d.x * d.x + d.z * d.z < 1e-12f;
    const float angle = centred ? 0.0f : std::atan2(d.x, d.z);
    const float spread = std::min(std::max(c.spread, 0.0f), 360.0f) * kPi / 180.0f;
    float speaker[kMaxOutputChannels];
    for (int s = 0; s < sourceChannels; ++s)
    {
        if (sourceChannels == 1 && spread > 0.0f)
        {
            // A spread mono source: the power of eight directions across the arc.
            float power[kMaxOutputChannels] = {};
            // The directions run from one edge of the arc to the other, both edges included, so a
            // spread of 70 degrees gives steps of 10. Powers are averaged rather than gains, and
            // the square root afterwards brings the total power back to that of a single
            // direction.
            for (int k = 0; k < 8; ++k)
            {
                PanDirection(angle - spread * 0.5f + spread * float(k) / 7.0f, outputChannels, speaker);
                for (int o = 0; o < outputChannels; ++o)
                    power[o] += speaker[o] * speaker[o] / 8.0f;
            }
            for (int o = 0; o < outputChannels; ++o)
                gains[o] = std::sqrt(power[o]);
            return;
        }
        // Several source channels are fanned evenly over the arc. A stereo source with a spread of
        // 60 degrees has its channels 30 degrees to either side, and with a spread of 0 both come
        // from the same direction.
        const float offset = sourceChannels == 1 ? 0.0f : (float(s) / float(sourceChannels - 1) - 0.5f) * spread;
        PanDirection(angle + offset, outputChannels, speaker);
        // More channels get a smaller share so that a wide source is not louder for its width: 1
        // for two channels, 0.707 for four, 0.577 for six.
        const float share = sourceChannels == 1 ? 1.0f : 1.0f / std::sqrt(float(sourceChannels) * 0.5f);
        for (int o = 0; o < outputChannels; ++o)
            gains[o * sourceChannels + s] = speaker[o] * share;
    }
}

// Fills the matrix with the 2D pan, blends it towards the 3D one by the pan level, and scales the
// result by the volume. Distance attenuation belongs to the volume, so it applies in full to a 3D
// channel even when the pan level is 0.
void ComputeGains(const ChannelData& c, int sourceChannels, int outputChannels, float* gains)
{
    const int count = sourceChannels * outputChannels;
    std::fill(gains, gains + count, 0.0f);
    PanGains2D(std::min(std::max(c.pan, -1.0f), 1.0f), sourceChannels, outputChannels, gains);
    if (c.is3D)
    {
        float spatial[kMaxOutputChannels * kMaxSoundChannels] = {};
        PanGains3D(c, sourceChannels, outputChannels, spatial);
        const float level = std::min(std::max(c.panLevel3D, 0.0f), 1.0f);
        for (int i = 0; i < count; ++i)
            gains[i] = gains[i] * (1.0f - level) + spatial[i] * level;
    }
    float volume = c.mute ? 0.0f : c.volume * (c.is3D ? c.attenuation : 1.0f);
    // Written as a negation so that NaN is caught along with negative values. Otherwise one bad
    // number would spread through the group's whole mix.
    if (!(volume >= 0.0f))
        volume = 0.0f;
    for (int i = 0; i < count; ++i)
        gains[i] *= volume;
}

// Adds `frames` frames of the source block to the target with gains moving
// from `from` to `to` across the block.
void Accumulate(const float* source, int sourceChannels, float* target, int outputChannels, int frames,
                const float* from, const float* to)
{
    const int count = sourceChannels * outputChannels;
    // Comparing the bytes is enough to choose between a fixed gain and a ramp. Values that are
    // equal but differ in their bits, such as 0 and -0, merely take the ramp and sound the same.
    const bool steady = memcmp(from, to, sizeof(float) * size_t(count)) == 0;
    for (int f = 0; f < frames; ++f)
    {
        const float* in = source + size_t(f) * size_t(sourceChannels);
        float* out = target + size_t(f) * size_t(outputChannels);
        // The weight ends at exactly 1, so the last frame has the new gains and the next block
        // goes on from there. Over 4 frames it is 0.25, 0.5, 0.75 and 1.
        const float w = steady ? 1.0f : float(f + 1) / float(frames);
        for (int o = 0; o < outputChannels; ++o)
        {
            float sum = 0.0f;
            for (int s = 0; s < sourceChannels; ++s)
            {
                const float g = steady ? to[o * sourceChannels + s]
                                       : from[o * sourceChannels + s] + (to[o * sourceChannels + s] - from[o * sourceChannels + s]) * w;
                sum += in[s] * g;
            }
            out[o] += sum;
        }
    }
}

// A channel that plays a DSP has no sound to give a layout, so it is rendered with as many
// channels as the output has.
int SoundChannels(const ChannelData& c, int outputChannels) { return c.sound != nullptr ? c.sound->channels : outputChannels; }
} // namespace

void SystemImpl::AllocateMixBuffers()
{
    const size_t block = size_t(bufferLength);
    // The scratch buffers hold source frames before panning as well as output frames after it, so
    // they take the wider of the two. A stereo output still needs room for a sound with the most
    // channels allowed.
    const size_t widest = size_t(std::max<int>(outputChannels, kMaxSoundChannels));
    mixBuffer.assign(block * size_t(outputChannels), 0.0f);
    reverbSend.assign(block * size_t(outputChannels), 0.0f);
    dspScratch.assign(block * widest, 0.0f);
    sourceScratch.assign(block * widest, 0.0f);
}

void SystemImpl::ResetChannelPlayback(ChannelData& c)
{
    c.cursor = 0;
    c.reverse = false;
    c.fifoCount = 0;
    c.fifoStartFrame = 0;
    c.phase = 0;
    c.exhausted = false;
    // Without valid gains the first block starts at its own gains instead of fading in from those
    // of whatever the channel played before.
    c.gainsValid = false;
    if (c.sound == nullptr)
        return;
    if (c.sound->isCompressed)
    {
        // Compressed sounds get a decoder per channel, so several channels can play one sound at
        // different places. A stream has a single decoder that belongs to the sound, and it is
        // wound back here. A channel left without a decoder reads no frames and comes to its end.
        SharedBytes bytes = c.sound->encoded;
        Result result;
        c.ownDecoder = OpenDecoder([bytes](Result* r) { *r = kOK; return OpenMemorySource(bytes); }, kSoundTypeMPEG,
                                   false, &result);
    }
    else if (c.sound->streamDecoder)
        c.sound->streamDecoder->Seek(0);
}

// The next frames of the channel's source in playing order, once round
// (no looping here); 0 at the end.
static long ReadSourceOnce(ChannelData& c, float* out, long frames)
{
    SoundData& sound = *c.sound;
    if (sound.isCompressed)
        return c.ownDecoder ? c.ownDecoder->Read(out, frames) : 0;
    if (sound.isStream)
        return sound.streamDecoder ? sound.streamDecoder->Read(out, frames) : 0;
    const int channels = sound.channels;
    const size_t frameBytes = size_t(BytesPerSample(sound.format) * channels);
    if (!c.reverse)
    {
        // The cursor is held to the length before the subtraction, as unsigned values would wrap
        // if it lay beyond the end. With 1000 frames and the cursor at 990, a request for 64 gives
        // 10.
        const long count = long(std::min<uint64_t>(uint64_t(frames), sound.frames - std::min(c.cursor, sound.frames)));
        if (count > 0)
            PCMToFloat(sound.format, sound.samples.data() + c.cursor * frameBytes, out, size_t(count) * size_t(channels));
        c.cursor += uint64_t(count);
        return count;
    }
    long count = 0;
    // Playing backwards, the cursor stands one past the next frame to read, so 3 yields frames 2,
    // 1 and 0. Frames are converted singly because their order is reversed while the samples
    // within a frame keep theirs.
    while (count < frames && c.cursor > 0)
    {
        --c.cursor;
        PCMToFloat(sound.format, sound.samples.data() + c.cursor * frameBytes, out + count * channels, size_t(channels));
        ++count;
    }
    return count;
}

// Fills the channel's window up with source frames, looping when the
// channel loops. False when no frame could be added.
static bool RefillWindow(ChannelData& c)
{
    const int channels = c.sound->channels;
    // The phase is a fixed-point position in the window, with whole frames in the upper 32 bits
    // and the fraction in the lower 32.
    const uint32_t consumed = uint32_t(c.phase >> 32);
    if (consumed > 0 && c.fifoCount > 0)
    {
        const int keep = std::max(c.fifoCount - int(consumed), 0);
        // No more frames can be dropped than the window holds, and the rest stays in the phase.
        // With 10 frames held and a phase of 12.5, 10 are dropped and 2.5 remains, so the next two
        // frames read are skipped.
        const int drop = c.fifoCount - keep;
        memmove(c.fifo.data(), c.fifo.data() + size_t(drop) * size_t(channels), sizeof(float) * size_t(keep) * size_t(channels));
        c.fifoCount = keep;
        c.phase -= uint64_t(drop) << 32;
        // Keeps the source frame number of the window's first frame, which getPosition reads. It
        // counts down when playing backwards and stops at 0, since the value is unsigned.
        c.fifoStartFrame = c.reverse ? c.fifoStartFrame - std::min<uint64_t>(uint64_t(drop), c.fifoStartFrame)
                                     : c.fifoStartFrame + uint64_t(drop);
        // A looping window moves past the end of the source, so the number is wrapped: 1005 in a
        // source of 1000 frames becomes 5. A length of 0 gives nothing to wrap by.
        if (c.sound->frames != 0 && c.fifoStartFrame >= c.sound->frames)
            c.fifoStartFrame %= c.sound->frames;
    }
    // The window must have storage for kFifoFrames + 2 frames, since it is filled to that count.
    int room = kFifoFrames + 2 - c.fifoCount;
    bool added = false;
    bool rewound = false;
    while (room > 0 && !c.exhausted)
    {
        const long got = ReadSourceOnce(c, c.fifo.data() + size_t(c.fifoCount) * size_t(channels), room);
        if (got > 0)
        {
            c.fifoCount += int(got);
            room -= int(got);
            added = true;
            rewound = false;
            continue;
        }
        // The end: loop back to the start (or the end, playing backwards),
        // but only once the window has played up to it, so turning the loop
        // off ends the channel at the end of the pass it is in.
        if (added)
            break;
        // A second empty read straight after rewinding means that the source has nothing to give.
        // Giving up then keeps an empty looping sound from spinning here for ever.
        if (!c.loop || rewound)
        {
            c.exhausted = true;
            break;
        }
        rewound = true;
        if (c.sound->isCompressed || c.sound->isStream)
        {
            Decoder* decoder = c.sound->isCompressed ? c.ownDecoder.get() : c.sound->streamDecoder.get();
            if (decoder == nullptr || !decoder->Seek(0))
                c.exhausted = true;
        }
        else
            c.cursor = c.reverse ? c.sound->frames : 0;
    }
    return added;
}

// Resamples `frames` frames of the channel into `out`; answers the frames
// made before the source ended.
static int Resample(ChannelData& c, float* out, int frames, int outputRate)
{
    const int channels = c.sound->channels;
    // Only samples held in memory can be read backwards. Streams and compressed sounds with a
    // negative frequency play forwards at the same speed.
    const bool reverse = c.frequency < 0.0f && !c.sound->isStream && !c.sound->isCompressed;
    if (reverse != c.reverse)
    {
        // Turning round: read on from the frame being played.
        const uint64_t position = c.fifoStartFrame + (reverse ? (c.phase >> 32) : 0);
        c.reverse = reverse;
        // The window is emptied because its frames lie in the old direction. Turning backwards
        // with the window at 500 and 12 frames played sets the cursor to 512, and frame 511 is
        // read next.
        c.cursor = std::min<uint64_t>(position, c.sound->frames);
        c.fifoCount = 0;
        c.phase = 0;
        c.fifoStartFrame = c.cursor;
        c.exhausted = false;
    }
    const double ratio = std::fabs(double(c.frequency) * double(c.doppler)) / double(outputRate);
    // The step is the number of source frames per output frame in the same 32.32 form as the
    // phase. At half speed it is 2147483648, so each source frame spans two output frames. The
    // limit of 64 also keeps the conversion within range.
    const uint64_t step = uint64_t(std::min(ratio, 64.0) * 4294967296.0);
    for (int f = 0; f < frames; ++f)
    {
        uint32_t index = uint32_t(c.phase >> 32);
        // Interpolation needs the frame after the current one as well. At a loop the last frame
        // stays in the window while the first ones are added behind it, so the seam is
        // interpolated like any other place. A large step can jump past the window, hence the
        // loop.
        while (int(index) + 1 >= c.fifoCount && !c.exhausted)
        {
            RefillWindow(c);
            index = uint32_t(c.phase >> 32);
        }
        float* target = out + size_t(f) * size_t(channels);
        if (int(index) >= c.fifoCount)
            return f;
        const float* a = c.fifo.data() + size_t(index) * size_t(channels);
        const bool hasNext = int(index) + 1 < c.fifoCount;
        const float t = float(double(c.phase & 0xFFFFFFFFu) * (1.0 / 4294967296.0));
        for (int k = 0; k < channels; ++k)
        {
            // After the very last frame there is no next one, and the sound slopes down to silence
            // instead of stopping on a level.
            const float next = hasNext ? a[channels + k] : 0.0f;
            target[k] = a[k] + (next - a[k]) * t;
        }
        c.phase += step;
    }
    return frames;
}

// The 3D reverb zones as the listener hears them: their properties weighted
// by distance. False when no zone reaches the listener.
static bool BlendZoneReverbs(SystemImpl& s, float* wetScale)
{
    double weights = 0.0;
    double sums[13] = {};
    s.reverbs.ForEach([&](const ReverbData& reverb) {
        if (!reverb.active)
            return;
        const float dx = s.listenerPosition.x - reverb.position.x, dy = s.listenerPosition.y - reverb.position.y,
                    dz = s.listenerPosition.z - reverb.position.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The weight is 1 up to the minimum distance and falls in a straight line to 0 at the
        // maximum. With 10 and 30, a listener at 25 gets 0.25. When both distances are equal the
        // second test can not hold, so there is no division by zero.
        float w = distance <= reverb.minDistance ? 1.0f : 0.0f;
        if (distance > reverb.minDistance && distance < reverb.maxDistance)
            w = (reverb.maxDistance - distance) / (reverb.maxDistance - reverb.minDistance);
        if (w <= 0.0f)
            return;
        const ReverbProperties& p = reverb.properties;
        // The order of these values is the order in which sums is read back below, and the two
        // must be changed together.
        const double values[13] = {double(p.Room), double(p.RoomHF), double(p.RoomLF), p.DecayTime, p.DecayHFRatio,
                                   double(p.Reflections), p.ReflectionsDelay, double(p.Reverb), p.ReverbDelay,
                                   p.HFReference, p.LFReference, p.Diffusion, p.Density};
        for (int i = 0; i < 13; ++i)
            sums[i] += values[i] * w;
        weights += w;
    });
    if (weights <= 0.0)
        return false;
    // The preset supplies the fields that are not blended. The others are weighted means: decay
    // times of 2 and 5 with weights 1 and 0.5 give 3. The weights, capped at 1, become the wet
    // level, so a distant zone is faint and overlapping zones are no louder than one at full
    // weight.
    ReverbProperties p = kReverbPresets[0];
    p.Room = int(sums[0] / weights);
    p.RoomHF = int(sums[1] / weights);
    p.RoomLF = int(sums[2] / weights);
    p.DecayTime = float(sums[3] / weights);
    p.DecayHFRatio = float(sums[4] / weights);
    p.Reflections = int(sums[5] / weights);
    p.ReflectionsDelay = float(sums[6] / weights);
    p.Reverb = int(sums[7] / weights);
    p.ReverbDelay = float(sums[8] / weights);
    p.HFReference = float(sums[9] / weights);
    p.LFReference = float(sums[10] / weights);
    p.Diffusion = float(sums[11] / weights);
    p.Density = float(sums[12] / weights);
    s.zoneReverb->SetProperties(p);
    *wetScale = float(std::min(weights, 1.0));
    return true;
}

namespace
{
// What stays the same through one walk of the group tree. MixBlock makes one for the master and
// another, with the send off, for the groups beside it.
struct MixContext
{
    SystemImpl& system;
    int frames;
    int outputChannels;
    bool reverbSend;
};

// What a DSP's read callback is handed.
DSPState StateOf(const SystemImpl& s, const DSPData& dsp)
{
    // The state carries an ordinary handle, built from the ids of the system and the DSP, so a
    // callback can tell which DSP it is run for.
    HandleID id;
    id.system = s.handleID;
    id.object = dsp.id;
    DSPState state;
    state.instance = DSP::FromHandleID(id);
    return state;
}

// Adds one channel's part of the block to its group. A start or end clock inside the block is met
// to the frame. Ending only sets a flag, so the group's list is not changed while MixGroup walks
// it.
void RenderChannel(MixContext& m, ChannelData& c, float* target)
{
    SystemImpl& s = m.system;
    if (c.paused || c.ended)
        return;
    const uint64_t blockStart = s.dspClock, blockEnd = s.dspClock + uint64_t(m.frames);
    int offset = 0;
    if (c.hasStart)
    {
        if (c.startClock >= blockEnd)
            return;
        if (c.startClock > blockStart)
            offset = int(c.startClock - blockStart);
    }
    int count = m.frames - offset;
    bool endsHere = false;
    if (c.hasEnd && c.endClock < blockEnd)
    {
        // The end lies at or before the first frame that would sound. Otherwise the block is cut
        // short: at clock 1024 with 512 frames, a start of 1100 gives offset 76 and an end of 1300
        // leaves 200 frames.
        if (c.endClock <= blockStart + uint64_t(offset))
        {
            c.ended = true;
            return;
        }
        count = int(c.endClock - blockStart) - offset;
        endsHere = true;
    }
    const int sourceChannels = SoundChannels(c, m.outputChannels);
    float* source = s.sourceScratch.data();
    int produced = count;
    // A frequency of 0 holds the channel in place: it gives silence, counts as a full block and so
    // does not end. Otherwise fewer frames than asked for mean that the source is finished.
    if (c.sound != nullptr)
        produced = c.frequency == 0.0f ? (std::fill(source, source + size_t(count) * size_t(sourceChannels), 0.0f), count)
                                       : Resample(c, source, count, s.sampleRate);
    else
    {
        // A DSP played as the channel's sound: it writes into silence.
        std::fill(source, source + size_t(count) * size_t(sourceChannels), 0.0f);
        if (c.dsp != nullptr && !c.dsp->bypass && c.dsp->read != nullptr)
        {
            // The DSP chains also use this buffer, but a group's chain runs after its channels, so
            // it is free here.
            float* silence = s.dspScratch.data();
            std::fill(silence, silence + size_t(count) * size_t(sourceChannels), 0.0f);
            DSPState state = StateOf(s, *c.dsp);
            c.dsp->read(&state, silence, source, unsigned(count), sourceChannels, sourceChannels);
        }
    }
    float gains[kMaxOutputChannels * kMaxSoundChannels];
    ComputeGains(c, sourceChannels, m.outputChannels, gains);
    if (!c.gainsValid)
        memcpy(c.gains, gains, sizeof(gains));
    float* out = target + size_t(offset) * size_t(m.outputChannels);
    Accumulate(source, sourceChannels, out, m.outputChannels, produced, c.gains, gains);
    // The send takes the channel with its own gains, before the chains and volumes of its groups.
    if (m.reverbSend)
        Accumulate(source, sourceChannels, s.reverbSend.data() + size_t(offset) * size_t(m.outputChannels),
                   m.outputChannels, produced, c.gains, gains);
    memcpy(c.gains, gains, sizeof(gains));
    c.gainsValid = true;
    if (produced < count || endsHere)
        c.ended = true;
}

void RunChain(MixContext& m, GroupData& group)
{
    SystemImpl& s = m.system;
    const size_t count = size_t(m.frames) * size_t(m.outputChannels);
    // Tail first: the head of the chain runs last.
    for (size_t i = group.chain.size(); i-- > 0;)
    {
        // The size is tested at every step, so a chain that became shorter during a callback is
        // not read past its end.
        if (i >= group.chain.size())
            continue;
        DSPData& dsp = *group.chain[i];
        if (dsp.bypass)
            continue;
        float* out = s.dspScratch.data();
        // The output starts as a copy of the input, so a DSP with neither a reverb nor a callback
        // passes the sound through unchanged.
        memcpy(out, group.buffer.data(), count * sizeof(float));
        if (dsp.reverb)
            dsp.reverb->Process(group.buffer.data(), out, m.frames, m.outputChannels, true);
        else if (dsp.read != nullptr)
        {
            DSPState state = StateOf(s, dsp);
            dsp.read(&state, group.buffer.data(), out, unsigned(m.frames), m.outputChannels, m.outputChannels);
        }
        memcpy(group.buffer.data(), out, count * sizeof(float));
    }
}

// Mixes the group into its buffer; false when it made nothing.
bool MixGroup(MixContext& m, GroupData& group)
{
    const size_t count = size_t(m.frames) * size_t(m.outputChannels);
    bool written = false;
    // The buffer is cleared at the first contribution. A group with nothing to mix costs no work,
    // and its stale buffer is not added, because the caller is told false.
    auto begin = [&] {
        if (!written)
            std::fill(group.buffer.begin(), group.buffer.begin() + ptrdiff_t(count), 0.0f);
        written = true;
    };
    // Children are mixed even when this group is paused, as the pause holds only the group's own
    // channels. The recursion ends because addGroup refuses cycles.
    for (size_t i = 0; i < group.children.size(); ++i)
    {
        GroupData& child = *group.children[i];
        if (!MixGroup(m, child))
            continue;
        begin();
        for (size_t k = 0; k < count; ++k)
            group.buffer[k] += child.buffer[k];
    }
    if (!group.paused)
    {
        for (ChannelData* c = group.firstChannel; c != nullptr;)
        {
            ChannelData* next = c->groupNext;
            begin();
            RenderChannel(m, *c, group.buffer.data());
            c = next;
        }
    }
    // An active DSP makes the group run without any channel, so that a reverb can ring out after
    // the last sound has ended.
    for (const DSPData* dsp : group.chain)
        if (!dsp->bypass)
            begin();
    if (!written)
        return false;
    RunChain(m, group);
    const float target = group.mute ? 0.0f : group.volume;
    // The ramp is skipped only when both the old and the new volume are 1. Going from 1 to 0 over
    // 512 frames starts at 511/512 and reaches 0 on the last frame.
    if (target != 1.0f || group.appliedVolume != 1.0f)
    {
        const int channels = m.outputChannels;
        for (int f = 0; f < m.frames; ++f)
        {
            const float v = group.appliedVolume + (target - group.appliedVolume) * float(f + 1) / float(m.frames);
            for (int o = 0; o < channels; ++o)
                group.buffer[size_t(f) * size_t(channels) + size_t(o)] *= v;
        }
    }
    group.appliedVolume = target;
    return true;
}
} // namespace

void SystemImpl::MixBlock()
{
    const size_t count = size_t(bufferLength) * size_t(outputChannels);
    // Before init there is silence, and the DSP clock stands still.
    if (!initialized || master == nullptr)
    {
        std::fill(mixBuffer.begin(), mixBuffer.end(), 0.0f);
        return;
    }
    float wetScale = 0.0f;
    const bool zones = BlendZoneReverbs(*this, &wetScale);
    // Channels add to the send, so it must start the block at zero.
    if (zones)
        std::fill(reverbSend.begin(), reverbSend.begin() + ptrdiff_t(count), 0.0f);
    MixContext m{*this, int(bufferLength), outputChannels, zones};
    if (MixGroup(m, *master))
        memcpy(mixBuffer.data(), master->buffer.data(), count * sizeof(float));
    else
        std::fill(mixBuffer.begin(), mixBuffer.begin() + ptrdiff_t(count), 0.0f);
    // Groups beside the master are heard dry, as they are.
    MixContext dry{*this, int(bufferLength), outputChannels, false};
    for (GroupData* side : sideGroups)
        if (MixGroup(dry, *side))
            for (size_t i = 0; i < count; ++i)
                mixBuffer[i] += side->buffer[i];
    if (zones)
    {
        // All chains are done by now, so their scratch buffer can take the reverb's output.
        float* wet = dspScratch.data();
        zoneReverb->Process(reverbSend.data(), wet, int(bufferLength), outputChannels, false);
        for (size_t i = 0; i < count; ++i)
            mixBuffer[i] += wet[i] * wetScale;
    }
    // The clock moves on only after the whole block, as the channels compare their start and end
    // clocks with the block's first frame.
    dspClock += bufferLength;
}
uint64_t SystemImpl::DueFrames() const
{
    const double seconds = mixClock() - mixClockStart;
    // To the nearest frame: a 60 Hz tick's reading is a sum of floating-point
    // sixtieths, and a tick is 735 frames at 44.1 kHz, not 734.
    return seconds > 0.0 ? uint64_t(seconds * double(sampleRate) + 0.5) : 0;
}

void SystemImpl::PlayDueFrames()
{
    // The count runs from the start of the clock, not from the last call, so rounding does not
    // build up and a late call catches up by mixing more blocks.
    const uint64_t due = DueFrames();
    while (framesPlayed < due)
    {
        if (pendingFrames == 0)
        {
            MixBlock();
            pendingFrames = bufferLength;
        }
        const unsigned offset = bufferLength - pendingFrames;
        // What is left of a block is kept for the next call. With blocks of 1024 and 735 frames
        // due, 289 remain. The next 735 take those 289 and 446 of a new block.
        const unsigned frames = unsigned(std::min<uint64_t>(pendingFrames, due - framesPlayed));
        output->TakeBlock(mixBuffer.data() + size_t(offset) * size_t(outputChannels), int(frames), outputChannels);
        pendingFrames -= frames;
        framesPlayed += frames;
    }
}
} // namespace Internal
} // namespace AudioKit
