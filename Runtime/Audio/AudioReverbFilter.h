#pragma once

// The reverb filter (class 164): a filter component whose unit is the kit's
// SFX reverb. Its parameters are serialized fields; a preset from 0 to 26
// takes most of them from the kit's reverb presets each time they are
// applied. They reach the unit at post-load and whenever it is enabled.

#include "Runtime/Audio/AudioFilter.h"

enum { CLASS_AudioReverbFilter = 164 };

class AudioReverbFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioReverbFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioReverbFilter)

    AudioReverbFilter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    // The preset, then the fourteen parameters to the unit.
    void Update() override;
    // Copies a preset row into the fields (presets above 26: nothing).
    void ApplyPreset();

    float GetParameterField(int index) const;
    void SetReverbPreset(int preset) { m_ReverbPreset = preset; }
    int GetReverbPreset() const { return m_ReverbPreset; }
    void SetDecayTime(float value) { m_DecayTime = value; }
    void SetHFReference(float value) { m_HFReference = value; }
    void SetReverbLevel(float value) { m_ReverbLevel = value; }
    void SetRoomRolloff(float value) { m_RoomRolloff = value; }
    float GetDecayTime() const { return m_DecayTime; }
    float GetHFReference() const { return m_HFReference; }
    float GetReverbLevel() const { return m_ReverbLevel; }
    float GetRoomRolloff() const { return m_RoomRolloff; }
    float GetDryLevel() const { return m_DryLevel; }
    float GetReflectionsDelay() const { return m_ReflectionsDelay; }

private:
    float m_DryLevel;
    float m_Room;
    float m_RoomHF;
    float m_RoomRolloff;
    float m_DecayTime;
    float m_DecayHFRatio;
    float m_ReflectionsLevel;
    float m_ReverbLevel;
    float m_ReverbDelay;
    float m_Diffusion;
    float m_Density;
    float m_HFReference;
    float m_RoomLF;
    float m_LFReference;
    float m_ReflectionsDelay;
    int m_ReverbPreset;
};
