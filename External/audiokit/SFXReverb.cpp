/*
 * Adds reverberation to interleaved audio. Each frame is averaged to mono, shaped by two shelves
 * and the room level, and written to a predelay ring. Six taps on that ring give the early
 * reflections, and a later tap feeds two allpass diffusers and then four delay lines that feed
 * back into each other for the tail. Setters only store clamped values and raise m_Dirty; the next
 * Process call turns them into gains, poles and delays before it touches a sample.
 */
#include "External/audiokit/SFXReverb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AudioKit
{
namespace Internal
{
namespace
{
struct ParameterRange
{
    float minimum, maximum, initial;
};
// Indexed by parameter number, so the rows must stay in the order of the parameter constants. The
// initial room level is the minimum, which MillibelsToGain maps to zero, so the reverb adds
// nothing until the room level is raised.
const ParameterRange kRanges[kSFXReverbParameterCount] = {
    {-10000.0f, 0.0f, 0.0f},        // dry level
    {-10000.0f, 0.0f, -10000.0f},   // room
    {-10000.0f, 0.0f, 0.0f},        // room HF
    {0.1f, 20.0f, 1.0f},            // decay time
    {0.1f, 2.0f, 0.5f},             // decay HF ratio
    {-10000.0f, 1000.0f, -10000.0f},// reflections
    {0.0f, 0.3f, 0.02f},            // reflections delay
    {-10000.0f, 2000.0f, 0.0f},     // reverb
    {0.0f, 0.1f, 0.04f},            // reverb delay
    {0.0f, 100.0f, 100.0f},         // diffusion
    {0.0f, 100.0f, 100.0f},         // density
    {20.0f, 20000.0f, 5000.0f},     // HF reference
    {-10000.0f, 0.0f, 0.0f},        // room LF
    {20.0f, 1000.0f, 250.0f},       // LF reference
};

const float kTapMilliseconds[6] = {0.0f, 3.7f, 8.9f, 13.1f, 19.4f, 23.3f};
const float kTapGains[6] = {0.30f, 0.24f, 0.21f, 0.18f, 0.15f, 0.12f};
const int kLineBase[4] = {1116, 1356, 1557, 1813};
const int kAllpassBase[2] = {142, 379};
// Longest reflections delay plus longest reverb delay, with 0.03 s to spare; the last early tap
// needs 0.0233 s beyond the reflections delay.
const float kMaxPredelaySeconds = 0.3f + 0.1f + 0.03f;

// One-pole coefficient for a cutoff, which is held below half the sample rate: 5000 Hz at 44100 Hz
// gives about 0.49, and lower cutoffs come closer to 1.
float PoleForCutoff(float hz, int rate)
{
    return std::exp(-2.0f * 3.14159265f * std::min(hz, rate * 0.49f) / float(rate));
}
}

// 2000 millibels are a factor of ten, so -2000 gives 0.1. The bottom of the range gives exact
// silence instead of 0.00001.
float MillibelsToGain(float millibels)
{
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// Reads the oldest sample and overwrites the same slot, so the delay equals the line's length. The
// line must not be empty; the constructor gives it at least one sample.
float SFXReverb::Allpass::Run(float x, float g)
{
    const float delayed = line[size_t(position)];
    const float y = delayed - g * x;
    line[size_t(position)] = x + g * y;
    position = position + 1 == int(line.size()) ? 0 : position + 1;
    return y;
}

// Allocates each buffer for its longest setting, so later parameter changes only move read
// positions and Process never allocates.
SFXReverb::SFXReverb(int sampleRate) : m_SampleRate(std::max(sampleRate, 8000))
{
    for (int i = 0; i < kSFXReverbParameterCount; ++i)
        m_Parameters[i] = kRanges[i].initial;
    const float scale = float(m_SampleRate) / 44100.0f;
    m_Predelay.assign(size_t(kMaxPredelaySeconds * float(m_SampleRate)) + 2, 0.0f);
    for (int i = 0; i < 2; ++i)
        m_Diffusers[i].line.assign(size_t(std::max(1, int(float(kAllpassBase[i]) * scale))), 0.0f);
    for (int i = 0; i < 4; ++i)
        m_Lines[i].assign(size_t(float(kLineBase[i]) * scale) + 2, 0.0f);
}

void SFXReverb::SetParameter(int index, float value)
{
    // Only NaN differs from itself. It would pass through the min and max below and then stay in
    // the feedback lines.
    if (index < 0 || index >= kSFXReverbParameterCount || value != value)
        return;
    m_Parameters[index] = std::min(std::max(value, kRanges[index].minimum), kRanges[index].maximum);
    m_Dirty = true;
}

// Goes through SetParameter so that each value is clamped. The dry level is not part of the
// properties and keeps its value.
void SFXReverb::SetProperties(const ReverbProperties& p)
{
    SetParameter(kSFXReverbRoom, float(p.Room));
    SetParameter(kSFXReverbRoomHF, float(p.RoomHF));
    SetParameter(kSFXReverbRoomLF, float(p.RoomLF));
    SetParameter(kSFXReverbDecayTime, p.DecayTime);
    SetParameter(kSFXReverbDecayHFRatio, p.DecayHFRatio);
    SetParameter(kSFXReverbReflectionsLevel, float(p.Reflections));
    SetParameter(kSFXReverbReflectionsDelay, p.ReflectionsDelay);
    SetParameter(kSFXReverbReverbLevel, float(p.Reverb));
    SetParameter(kSFXReverbReverbDelay, p.ReverbDelay);
    SetParameter(kSFXReverbHFReference, p.HFReference);
    SetParameter(kSFXReverbLFReference, p.LFReference);
    SetParameter(kSFXReverbDiffusion, p.Diffusion);
    SetParameter(kSFXReverbDensity, p.Density);
}

// Silences the tail but keeps the parameters. The ring positions can stay where they are, since
// every slot now holds zero.
void SFXReverb::Reset()
{
    std::fill(m_Predelay.begin(), m_Predelay.end(), 0.0f);
    for (Allpass& allpass : m_Diffusers)
        std::fill(allpass.line.begin(), allpass.line.end(), 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        std::fill(m_Lines[i].begin(), m_Lines[i].end(), 0.0f);
        m_LineDamping[i] = 0.0f;
    }
    m_HFShelf.state = m_LFShelf.state = 0.0f;
}

void SFXReverb::UpdateCoefficients()
{
    m_Dirty = false;
    const float* p = m_Parameters;
    m_DryGain = MillibelsToGain(p[kSFXReverbDryLevel]);
    m_RoomGain = MillibelsToGain(p[kSFXReverbRoom]);
    m_HFGain = MillibelsToGain(p[kSFXReverbRoomHF]);
    m_LFGain = MillibelsToGain(p[kSFXReverbRoomLF]);
    m_ReflectionsGain = MillibelsToGain(p[kSFXReverbReflectionsLevel]);
    m_ReverbGain = MillibelsToGain(p[kSFXReverbReverbLevel]) * 0.35f;
    // Full diffusion gives 0.7; zero turns the allpasses into plain delays.
    m_AllpassGain = 0.7f * p[kSFXReverbDiffusion] / 100.0f;
    m_HFShelf.a = PoleForCutoff(p[kSFXReverbHFReference], m_SampleRate);
    m_LFShelf.a = PoleForCutoff(p[kSFXReverbLFReference], m_SampleRate);
    m_ReflectionsDelay = int(p[kSFXReverbReflectionsDelay] * float(m_SampleRate));
    // The tail's delay counts from the first reflection: 0.02 s and 0.04 s at 44100 Hz put it
    // about 2646 samples after the input.
    m_LateDelay = m_ReflectionsDelay + int(p[kSFXReverbReverbDelay] * float(m_SampleRate));

    // Density 100 uses the full line lengths and density 0 half of them, so 1116 becomes 558 at
    // 44100 Hz.
    const float scale = float(m_SampleRate) / 44100.0f * (0.5f + 0.5f * p[kSFXReverbDensity] / 100.0f);
    const float decay = p[kSFXReverbDecayTime];
    const float decayHF = decay * p[kSFXReverbDecayHFRatio];
    for (int i = 0; i < 4; ++i)
    {
        m_LineLength[i] = std::max(1, std::min(int(float(kLineBase[i]) * scale), int(m_Lines[i].size()) - 1));
        const float samples = float(m_LineLength[i]);
        // Loss per pass that brings the line down by 60 dB over the decay time. With 1116 samples,
        // 1 s and 44100 Hz the gain is about 0.84, and about 0.70 for the high band at a ratio of
        // 0.5.
        const float gain = std::pow(10.0f, -3.0f * samples / (decay * float(m_SampleRate)));
        const float gainHF = std::pow(10.0f, -3.0f * samples / (decayHF * float(m_SampleRate)));
        m_LineGain[i] = gain;
        // Picks the pole whose gain at the highest frequency is gainHF while low frequencies keep
        // gain: 0.84 and 0.70 give about 0.087. A pole cannot make highs outlast lows this way, so
        // ratios of 1 and above use none.
        m_LinePole[i] = gainHF < gain ? (gain - gainHF) / (gain + gainHF) : 0.0f;
    }
}

// Input and output may be the same buffer: a frame is summed before any of it is overwritten, and
// each dry sample is read before its slot is written.
void SFXReverb::Process(const float* in, float* out, int frames, int channels, bool withDry)
{
    if (m_Dirty)
        UpdateCoefficients();
    const int predelaySize = int(m_Predelay.size());
    const float invChannels = 1.0f / float(std::max(channels, 1));
    int tapOffsets[6];
    // Offsets stay below the ring's size, so adding that size once is enough to wrap a negative
    // index.
    for (int t = 0; t < 6; ++t)
        tapOffsets[t] = std::min(m_ReflectionsDelay + int(kTapMilliseconds[t] * 0.001f * float(m_SampleRate)),
                                 predelaySize - 1);
    const int lateOffset = std::min(m_LateDelay, predelaySize - 1);

    for (int f = 0; f < frames; ++f)
    {
        const float* frame = in + size_t(f) * size_t(channels);
        float x = 0.0f;
        for (int c = 0; c < channels; ++c)
            x += frame[c];
        x *= invChannels;

        // Room level with its high and low shelves.
        const float low = m_HFShelf.Run(x);
        // Only the part above the low band is scaled, so a gain of 1 returns x unchanged.
        const float shelved = low + m_HFGain * (x - low);
        const float bass = m_LFShelf.Run(shelved);
        const float room = (m_LFGain * bass + (shelved - bass)) * m_RoomGain;
        m_Predelay[size_t(m_PredelayPosition)] = room;

        float early[2] = {0.0f, 0.0f};
        for (int t = 0; t < 6; ++t)
        {
            int index = m_PredelayPosition - tapOffsets[t];
            if (index < 0)
                index += predelaySize;
            // Even taps go to the first side and odd taps to the second, which makes the two early
            // patterns differ.
            early[t & 1] += m_Predelay[size_t(index)] * kTapGains[t];
        }
        int lateIndex = m_PredelayPosition - lateOffset;
        if (lateIndex < 0)
            lateIndex += predelaySize;
        float lateIn = m_Predelay[size_t(lateIndex)];
        m_PredelayPosition = m_PredelayPosition + 1 == predelaySize ? 0 : m_PredelayPosition + 1;
        lateIn = m_Diffusers[1].Run(m_Diffusers[0].Run(lateIn, m_AllpassGain), m_AllpassGain);

        float outs[4];
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            const int size = int(m_Lines[i].size());
            int read = m_LinePosition[i] - m_LineLength[i];
            if (read < 0)
                read += size;
            outs[i] = m_Lines[i][size_t(read)];
            m_LineDamping[i] = m_LineGain[i] * (1.0f - m_LinePole[i]) * outs[i] + m_LinePole[i] * m_LineDamping[i];
            sum += m_LineDamping[i];
        }
        // A separate loop, because each line's feedback needs the sum over all four. Subtracting
        // half the sum mixes the lines without changing their total energy: 1, 0, 0, 0 becomes
        // 0.5, -0.5, -0.5, -0.5, whose squares still add up to 1. The decay thus comes from the
        // line gains alone.
        for (int i = 0; i < 4; ++i)
        {
            m_Lines[i][size_t(m_LinePosition[i])] = lateIn + m_LineDamping[i] - 0.5f * sum;
            m_LinePosition[i] = m_LinePosition[i] + 1 == int(m_Lines[i].size()) ? 0 : m_LinePosition[i] + 1;
        }

        const float wet[2] = {early[0] * m_ReflectionsGain + (outs[0] + outs[2]) * m_ReverbGain,
                              early[1] * m_ReflectionsGain + (outs[1] + outs[3]) * m_ReverbGain};
        float* target = out + size_t(f) * size_t(channels);
        for (int c = 0; c < channels; ++c)
        {
            // Mono gets the average of both sides; with more than two channels the sides
            // alternate.
            const float w = channels == 1 ? 0.5f * (wet[0] + wet[1]) : wet[c & 1];
            target[c] = (withDry ? m_DryGain * frame[c] : 0.0f) + w;
        }
    }
}
} // namespace Internal
} // namespace AudioKit
