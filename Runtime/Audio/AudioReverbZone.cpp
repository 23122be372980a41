/*
 * Places a kit reverb at the game object's position and feeds it the zone's distances and
 * properties. AddToManager registers the zone and has Init create the reverb or wake the existing
 * one; RemoveFromManager only deactivates it, and Cleanup releases it. Changed fields reach the
 * kit through UpdateReverb, which sends either a preset row or the user values.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include "Runtime/Audio/AudioKitErrors.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"

#include <algorithm>

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_ZoneNode(this)
{
    Reset();
}

AudioReverbZone::~AudioReverbZone()
{
    Cleanup();
    // The node is a member of this object, so it must leave its list before the memory goes.
    m_ZoneNode.RemoveFromList();
}

template<class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
    transfer.Transfer(m_User.Room, "m_Room");
    transfer.Transfer(m_User.RoomHF, "m_RoomHF");
    transfer.Transfer(m_User.RoomLF, "m_RoomLF");
    transfer.Transfer(m_User.DecayTime, "m_DecayTime");
    transfer.Transfer(m_User.DecayHFRatio, "m_DecayHFRatio");
    transfer.Transfer(m_User.Reflections, "m_Reflections");
    transfer.Transfer(m_User.ReflectionsDelay, "m_ReflectionsDelay");
    transfer.Transfer(m_User.Reverb, "m_Reverb");
    transfer.Transfer(m_User.ReverbDelay, "m_ReverbDelay");
    transfer.Transfer(m_User.HFReference, "m_HFReference");
    transfer.Transfer(m_User.LFReference, "m_LFReference");
    transfer.Transfer(m_User.Diffusion, "m_Diffusion");
    transfer.Transfer(m_User.Density, "m_Density");
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    m_User = AudioKit::kReverbPresets[1];
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    // The minimum is settled first because the maximum is measured against it: -5 and -8 become 0
    // and 0, while 20 and 15 become 20 and 20.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
}

AudioKit::ReverbProperties AudioReverbZone::GetReverbProperties() const
{
    if (m_ReverbPreset >= 0 && m_ReverbPreset < AudioKit::kReverbPresetCount)
        return AudioKit::kReverbPresets[m_ReverbPreset];
    // A preset number outside the table selects the user values. Starting from row 0 gives any
    // field not copied below a value from the kit's table.
    AudioKit::ReverbProperties properties = AudioKit::kReverbPresets[0];
    properties.Room = m_User.Room;
    properties.RoomHF = m_User.RoomHF;
    properties.RoomLF = m_User.RoomLF;
    properties.DecayTime = m_User.DecayTime;
    properties.DecayHFRatio = m_User.DecayHFRatio;
    properties.Reflections = m_User.Reflections;
    properties.ReflectionsDelay = m_User.ReflectionsDelay;
    properties.Reverb = m_User.Reverb;
    properties.ReverbDelay = m_User.ReverbDelay;
    properties.HFReference = m_User.HFReference;
    properties.LFReference = m_User.LFReference;
    properties.Diffusion = m_User.Diffusion;
    properties.Density = m_User.Density;
    return properties;
}

void AudioReverbZone::UpdateReverb()
{
    if (!m_Reverb)
        return;
    Transform* transform = QueryComponent<Transform>();
    // Without a transform the zone sits at the world origin.
    const AudioKit::Vector position = ToKitVector(transform != nullptr ? transform->GetPosition() : Vector3f::zero);
    m_Reverb.set3DAttributes(&position, m_MinDistance, m_MaxDistance);
    const AudioKit::ReverbProperties properties = GetReverbProperties();
    m_Reverb.setProperties(&properties);
}

void AudioReverbZone::Init()
{
    // An existing reverb is reused, so adding the zone again does not create a second one. Without
    // a manager or kit system nothing is created, and a later call can try again.
    if (!m_Reverb)
    {
        AudioManager* manager = GetAudioManagerPtr();
        if (manager == nullptr || manager->GetSystem() == nullptr)
            return;
        AUDIO_CHECK(manager->GetSystem()->createReverb(&m_Reverb));
    }
    m_Reverb.setActive(true);
    UpdateReverb();
}

void AudioReverbZone::Cleanup()
{
    if (m_Reverb)
        m_Reverb.release();
    // Clearing the handle makes a second Cleanup do nothing and lets Init create a new reverb.
    m_Reverb = AudioKit::Reverb();
}

void AudioReverbZone::AddToManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
    {
        manager->AddReverbZone(*this);
        Init();
    }
}

void AudioReverbZone::RemoveFromManager()
{
    // The reverb is kept but inactive, ready for Init to switch on again. This step does not need
    // the manager, so it also runs when there is none.
    if (m_Reverb)
        m_Reverb.setActive(false);
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
}

IMPLEMENT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)
