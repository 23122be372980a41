/*
 * Holds the reverb settings as plain fields and pushes them to the DSP unit by index. Transfer and
 * the setters change only the fields; the unit gets new values when Update runs, which first lets
 * a preset overwrite fields and then sends the parameters in the order GetParameterField defines.
 */
#include "Runtime/Audio/AudioReverbFilter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"

#include <algorithm>

namespace
{
float Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }
}

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode)
{
    m_DSPType = AudioKit::kDSPTypeSFXReverb;
    // Inside a constructor this virtual call resolves to this class's version, so a further
    // derived class has to set its own defaults.
    Reset();
}

template<class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel");
    transfer.Transfer(m_Room, "m_Room");
    transfer.Transfer(m_RoomHF, "m_RoomHF");
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff");
    transfer.Transfer(m_DecayTime, "m_DecayTime");
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel");
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel");
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_Diffusion, "m_Diffusion");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_HFReference, "m_HFReference");
    transfer.Transfer(m_RoomLF, "m_RoomLF");
    transfer.Transfer(m_LFReference, "m_LFReference");
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    // 27 lies past the last preset row, so a new filter counts as user-defined and ApplyPreset
    // keeps the values set above.
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = Clamp(m_DryLevel, -10000.0f, 0.0f);
    m_Room = Clamp(m_Room, -10000.0f, 0.0f);
    m_RoomHF = Clamp(m_RoomHF, -10000.0f, 0.0f);
    m_RoomRolloff = Clamp(m_RoomRolloff, -10000.0f, 0.0f);
    // A value out of range moves to the nearer end: a decay time of 25 becomes 20, and 0 becomes
    // 0.1.
    m_DecayTime = Clamp(m_DecayTime, 0.1f, 20.0f);
    m_DecayHFRatio = Clamp(m_DecayHFRatio, 0.1f, 2.0f);
    m_ReflectionsLevel = Clamp(m_ReflectionsLevel, -10000.0f, 1000.0f);
    m_ReverbLevel = Clamp(m_ReverbLevel, -10000.0f, 2000.0f);
    m_ReverbDelay = Clamp(m_ReverbDelay, 0.0f, 0.1f);
    m_Diffusion = Clamp(m_Diffusion, 0.0f, 100.0f);
    m_Density = Clamp(m_Density, 0.0f, 100.0f);
    m_HFReference = Clamp(m_HFReference, 20.0f, 20000.0f);
    m_RoomLF = Clamp(m_RoomLF, -10000.0f, 0.0f);
    m_LFReference = Clamp(m_LFReference, 20.0f, 10000.0f);
}

void AudioReverbFilter::ApplyPreset()
{
    // Presets 0 to 26; negative ones count as user-defined like those above 26.
    if (m_ReverbPreset < 0 || m_ReverbPreset >= AudioKit::kReverbPresetCount)
        return;
    // The row replaces values set by hand: with preset 5, SetDecayTime(3) lasts only until the
    // next Update. Dry level, room rolloff and reflections delay are not copied and keep their
    // values.
    const AudioKit::ReverbProperties& row = AudioKit::kReverbPresets[m_ReverbPreset];
    m_Room = float(row.Room);
    m_RoomHF = float(row.RoomHF);
    m_RoomLF = float(row.RoomLF);
    m_ReflectionsLevel = float(row.Reflections);
    m_ReverbLevel = float(row.Reverb);
    m_DecayTime = row.DecayTime;
    m_DecayHFRatio = row.DecayHFRatio;
    m_ReverbDelay = row.ReverbDelay;
    m_HFReference = row.HFReference;
    m_LFReference = row.LFReference;
    m_Diffusion = row.Diffusion;
    m_Density = row.Density;
}

float AudioReverbFilter::GetParameterField(int index) const
{
    // The position in this array is the kit's parameter index, so it must follow the kit's order
    // and not that of Transfer: index 3 is the decay time here, while Transfer has the room
    // rolloff in fourth place.
    const float values[AudioKit::kSFXReverbParameterCount] = {
        m_DryLevel, m_Room, m_RoomHF, m_DecayTime, m_DecayHFRatio, m_ReflectionsLevel, m_ReflectionsDelay,
        m_ReverbLevel, m_ReverbDelay, m_Diffusion, m_Density, m_HFReference, m_RoomLF, m_LFReference};
    return index >= 0 && index < AudioKit::kSFXReverbParameterCount ? values[index] : 0.0f;
}

void AudioReverbFilter::Update()
{
    // The preset goes first so that its values are the ones sent below; it changes the fields even
    // when there is no unit.
    ApplyPreset();
    if (!m_DSP)
        return;
    for (int i = 0; i < AudioKit::kSFXReverbParameterCount; ++i)
        m_DSP.setParameter(i, GetParameterField(i));
}

IMPLEMENT_CLASS(AudioReverbFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)
