#pragma once

// The kit's SFX reverb: a room filter (room level with high and low shelves),
// early reflections after the reflections delay, and a late tail from a
// four-line feedback delay network after the reverb delay, whose decay time,
// high-frequency decay ratio, diffusion and density follow the parameters.
// Parameters are those of the SFX reverb DSP (SFXReverbParameter).

#include "External/audiokit/AudioKit.h"

#include <vector>

namespace AudioKit
{
namespace Internal
{
class SFXReverb
{
public:
    explicit SFXReverb(int sampleRate);

    // Clamped into the parameter's range.
    void SetParameter(int index, float value);
    float GetParameter(int index) const { return m_Parameters[index]; }
    // The members of a reverb-properties record (the dry level stays).
    void SetProperties(const ReverbProperties& properties);
    // Processes `frames` frames of `channels` interleaved floats. With the dry
    // path out = dry level x in + wet; without it out = wet only.
    void Process(const float* in, float* out, int frames, int channels, bool withDry);
    void Reset();

private:
    void UpdateCoefficients();

    struct OnePole
    {
        float state = 0.0f;
        float a = 0.0f; // y += (1 - a) * (x - y)
        float Run(float x) { state += (1.0f - a) * (x - state); return state; }
    };
    struct Allpass
    {
        std::vector<float> line;
        int position = 0;
        float Run(float x, float g);
    };

    int m_SampleRate;
    float m_Parameters[kSFXReverbParameterCount];
    bool m_Dirty = true;

    // Coefficients.
    float m_DryGain = 1.0f, m_RoomGain = 0.0f, m_HFGain = 1.0f, m_LFGain = 1.0f;
    float m_ReflectionsGain = 0.0f, m_ReverbGain = 0.0f, m_AllpassGain = 0.5f;
    int m_ReflectionsDelay = 0, m_LateDelay = 0;
    float m_LineGain[4] = {}, m_LinePole[4] = {};
    int m_LineLength[4] = {};

    // State.
    OnePole m_HFShelf, m_LFShelf;
    std::vector<float> m_Predelay;
    int m_PredelayPosition = 0;
    Allpass m_Diffusers[2];
    std::vector<float> m_Lines[4];
    int m_LinePosition[4] = {};
    float m_LineDamping[4] = {};
};

// Millibels to a linear gain (-10000 and below: silence).
float MillibelsToGain(float millibels);
} // namespace Internal
} // namespace AudioKit
