/*
 * Pushes the Rigidbody of the same game object in each fixed update with four stored vectors: a
 * force and a torque, each in a plain and a relative form. AddToManager links m_FixedNode into the
 * fixed behaviour manager and RemoveFromManager unlinks it, which starts and stops the updates.
 */
#include "Runtime/Dynamics/ConstantForce.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/BehaviourManager.h"

ConstantForce::ConstantForce(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Force(Vector3f::zero), m_RelativeForce(Vector3f::zero), m_Torque(Vector3f::zero),
      m_RelativeTorque(Vector3f::zero), m_FixedNode(this)
{
}

template<class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f::zero;
}

// The body is looked up on every call, so a Rigidbody added or removed later is noticed at the
// next update.
void ConstantForce::FixedUpdate()
{
    // Without a rigid body there is nothing to push.
    Rigidbody* body = QueryComponent<Rigidbody>();
    if (body == nullptr)
        return;
    body->AddForce(m_Force, 0);
    body->AddRelativeForce(m_RelativeForce, 0);
    body->AddTorque(m_Torque, 0);
    body->AddRelativeTorque(m_RelativeTorque, 0);
}

void ConstantForce::AddToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, -1);
}

void ConstantForce::RemoveFromManager()
{
    m_FixedNode.RemoveFromList();
}

IMPLEMENT_CLASS(ConstantForce)
IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)
