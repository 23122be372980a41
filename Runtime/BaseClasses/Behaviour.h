#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Serialize/SerializeTypes.h"

// A component that can be enabled and disabled (class 8). It belongs in the
// player loop's update managers while it is enabled and its game object is
// active: entering that state calls AddToManager, leaving it
// RemoveFromManager. Serializes "m_Enabled" (one byte) after the component's
// fields, then aligns.
class Behaviour : public Ordel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Behaviour, Component)
    DECLARE_OBJECT_SERIALIZE(Behaviour)

    Behaviour(MemLabelId label, ObjectCreationMode mode);
    ~Behaviour() override;

    // The update calls of the behaviour managers.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Stores the flag and enters or leaves the managers when the effective
    // state changes.
    virtual void SetEnabled(bool enabled);
    // Enter / leave the update managers.
    virtual void AddToManager() {}
    virtual void RemoveFromManager() {}

    bool GetEnabled() const { return m_Enabled != 0; }
    // The effective state: enabled with an active game object.
    bool IsActiveAndEnabled() const { return m_Enabled != 0 && IsGameObjectActive(); }
    // Whether AddToManager ran last (not RemoveFromManager).
    bool IsAddedToManager() const { return m_IsAdded != 0; }

    // The component post-load, then the managers follow the effective state.
    void PostLoad(int mode) override;
    // Leaves the managers (RemoveFromManager when it was in them).
    void Deactivate(int mode) override;
    void Reset() override;

protected:
    // Enters or leaves the managers for the state "active && m_Enabled".
    void UpdateEnabledState(bool active);

    UInt8 m_Enabled;
    UInt8 m_IsAdded;
};
