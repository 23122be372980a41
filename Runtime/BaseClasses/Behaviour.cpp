#include "Runtime/BaseClasses/Behaviour.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"

Behaviour::Behaviour(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Enabled(1), m_IsAdded(0)
{
}

Behaviour::~Behaviour()
{
    // Leaving the managers calls into the derived class, which is gone by
    // now; destruction deactivates behaviours first.
    Assert(!m_IsAdded);
}

template<class TransferFunction>
void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | kTreatIntegerValueAsBoolean);
    transfer.Align();
}

void Behaviour::Reset()
{
    Super::Reset();
    m_Enabled = 1;
}

void Behaviour::SetEnabled(bool enabled)
{
    if ((m_Enabled != 0) == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::PostLoad(int mode)
{
    Super::PostLoad(mode);
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(int mode)
{
    Super::Deactivate(mode);
    UpdateEnabledState(false);
}

void Behaviour::UpdateEnabledState(bool active)
{
    bool shouldBeAdded = active && m_Enabled != 0;
    if (shouldBeAdded == (m_IsAdded != 0))
        return;
    // The flag changes first: the calls below may enable or disable again.
    m_IsAdded = shouldBeAdded ? 1 : 0;
    if (shouldBeAdded)
        AddToManager();
    else
        RemoveFromManager();
}

IMPLEMENT_CLASS(Behaviour)
IMPLEMENT_OBJECT_SERIALIZE(Behaviour)
