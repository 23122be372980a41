#pragma once

// The reverb zone (class 167): a behaviour that drives one kit 3D reverb at
// its game object's position, heard fully within its minimum distance and
// fading out to its maximum. While enabled on an active game object it is in
// the audio manager's zone list, which updates it every frame and creates
// its kit reverb again when the kit restarts.

#include "External/audiokit/AudioKit.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Utilities/LinkedList.h"

enum { CLASS_AudioReverbZone = 167 };

class AudioReverbZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioReverbZone)

    AudioReverbZone(MemLabelId label, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    void Reset() override;
    void CheckConsistency() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Follows the game object: position and properties to the kit reverb.
    void Update() override { UpdateReverb(); }

    // A preset row unchanged (0..26), else row 0 with the zone's own values.
    AudioKit::ReverbProperties GetReverbProperties() const;
    void UpdateReverb();
    // Creates the kit reverb when missing, activates and updates it.
    void Init();
    void Cleanup();

    AudioKit::Reverb GetReverb() const { return m_Reverb; }
    ListNode<AudioReverbZone>& GetZoneNode() { return m_ZoneNode; }
    void SetPreset(int preset) { m_ReverbPreset = preset; }
    void SetDistances(float minimum, float maximum)
    {
        m_MinDistance = minimum;
        m_MaxDistance = maximum;
    }
    // The user-defined members (used when the preset is above 26).
    AudioKit::ReverbProperties& GetUserProperties() { return m_User; }

private:
    float m_MinDistance;
    float m_MaxDistance;
    int m_ReverbPreset;
    AudioKit::ReverbProperties m_User;
    AudioKit::Reverb m_Reverb;
    ListNode<AudioReverbZone> m_ZoneNode;
};
