#pragma once

// The audio behaviour base (class 180) and the listener (class 81). The
// listener places the ear of the mix: while enabled on an active game object
// it is registered with the audio manager, sends the kit its position,
// velocity and orientation in either the frame or the fixed step, and puts
// the filters of its own game object on the master channel group.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class AudioBehaviour : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioBehaviour)

    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

enum AudioVelocityUpdateMode
{
    kVelocityUpdateUndecided = 0,
    kVelocityUpdateFixed = 1,
    kVelocityUpdateDynamic = 2
};

class AudioListener : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioListener, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioListener)

    AudioListener(MemLabelId label, ObjectCreationMode mode);
    ~AudioListener() override;

    // Binds "OnDidAddComponent" to ApplyFilters.
    static void InitializeClass();
    static void CleanupClass() {}

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Position, velocity and orientation to the kit's listener 0.
    void UpdateAttributes();
    // The game object's filter units to the head of the master group's chain.
    void ApplyFilters();
    // Releases the units of the game object's filter components.
    void ReleaseFilters();

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    ListNode<AudioListener>& GetListenerNode() { return m_ListenerNode; }

private:
    void DecideUpdateMode();

    Vector3f m_LastPosition;
    int m_VelocityUpdateMode;
    ListNode<AudioListener> m_ListenerNode;
};
