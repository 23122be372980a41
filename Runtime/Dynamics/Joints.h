#pragma once

// Joints: a joint (class 57, abstract) connects the rigid body of its game
// object to another rigid body or, without one, to a fixed point in the
// world. The hinge joint (class 59) is the one kind: a kit revolute joint
// with an optional spring, motor and limits (angles in degrees here, radians
// in the kit). A joint pushed past its break force or torque sends
// "OnJointBreak" and is destroyed.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Math/Vector3.h"

enum
{
    CLASS_Joint = 57,
    CLASS_HingeJoint = 59
};

struct JointLimits
{
    float min = 0.0f;
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;

    static const char* GetTypeString() { return "JointLimits"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static const char* GetTypeString() { return "JointSpring"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct JointMotor
{
    float targetVelocity = 0.0f;
    float force = 0.0f;
    int freeSpin = 0;

    static const char* GetTypeString() { return "JointMotor"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

class Joint : public Ordel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Joint, Component)
    DECLARE_OBJECT_SERIALIZE(Joint)

    Joint(MemLabelId label, ObjectCreationMode mode);
    ~Joint() override;

    void PostLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;

    virtual void SetAxis(const Vector3f& axis) = 0;
    virtual void SetAnchor(const Vector3f& anchor) = 0;
    // Creates the kit joint or brings it up to date.
    virtual void ApplySettings() = 0;

    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetAxis() const { return m_Axis; }
    Rigidbody* GetConnectedBody() const { return m_ConnectedBody.Resolve(); }
    void SetConnectedBody(Rigidbody* body);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force);
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque);

    // World anchor, axis and the normal perpendicular to it.
    void GetWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    physicskit::Joint* GetKitJoint() const { return m_KitJoint; }
    void ReleaseKitJoint();
    // The kit broke and released the joint.
    void ForgetKitJoint() { m_KitJoint = nullptr; }

protected:
    enum { kAxesAndNormals = 1, kAnchors = 2 };
    void ComputeAxes(physicskit::RevoluteJointDesc& desc, int parts) const;
    void SetupDesc(physicskit::RevoluteJointDesc& desc);
    template<class TransferFunction>
    void TransferLeading(TransferFunction& transfer);
    template<class TransferFunction>
    void TransferTrailing(TransferFunction& transfer);

    physicskit::Joint* m_KitJoint;
    Vector3f m_Anchor;
    Vector3f m_Axis;
    bool m_AnchorsComputed;
    float m_BreakForce;
    float m_BreakTorque;
    PPtr<Rigidbody> m_ConnectedBody;
};

class HingeJoint : public Joint
{
    REGISTER_DERIVED_CLASS(HingeJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(HingeJoint)

    HingeJoint(MemLabelId label, ObjectCreationMode mode);

    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    void ApplySettings() override;

    const JointLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits);
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring);
    const JointMotor& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseSpring(bool use);

    // The kit joint's angle (degrees) and angular speed (degrees per second).
    float GetAngle() const;
    float GetVelocity() const;

private:
    void UpdateFrame(int parts);

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits;
    bool m_UseMotor;
    bool m_UseSpring;
};
