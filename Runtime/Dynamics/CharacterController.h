#pragma once

// The character controller (class 143): moves its game object as an upright
// capsule that slides along what it meets, climbs steps up to its step
// offset and keeps off slopes steeper than its slope limit, without a rigid
// body. Scripts move it; every shape touched during a move is reported to
// the game object as "OnControllerColliderHit". Once a frame the manager
// publishes the controllers' positions into their transforms.

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class CharacterController;

// One shape touched during a move: the parameter of "OnControllerColliderHit"
// (the scripting bridge turns it into the script's record).
struct ControllerHitRecord
{
    CharacterController* controller;
    Collider* collider;
    Vector3f point;
    Vector3f normal;
    Vector3f moveDirection;
    float moveLength;
};

class CharacterController : public Collider
{
    REGISTER_DERIVED_CLASS(CharacterController, Collider)
    DECLARE_OBJECT_SERIALIZE(CharacterController)

    CharacterController(MemLabelId label, ObjectCreationMode mode);
    ~CharacterController() override;

    void PostLoad(int mode) override;
    void Reset() override;
    void ResetForContext() override;

    // Moves by the displacement; answers the collision flags (1 sides, 2
    // above, 4 below), 0 without a kit controller.
    int Move(const Vector3f& displacement);
    // The velocity of the last move (its displacement over the frame time).
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_LastFlags; }
    bool IsGrounded() const { return (m_LastFlags & 4) != 0; }

    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetSkinWidth() const { return m_SkinWidth; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    physicskit::Controller* GetKitController() const { return m_Controller; }

    AABB GetBounds() override;
    void Create(Rigidbody* ignore) override;
    void Cleanup() override;
    void ScaleChanged() override;
    void TransformChanged(int mask) override;

    // For the physics manager.
    static void InitializeControllerManager();
    static void CleanupControllerManager();
    static void UpdateControllers();

private:
    void GetScaledSize(float& radius, float& height) const;
    Vector3f GetWorldCenter() const;

    physicskit::Controller* m_Controller;
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    bool m_CollisionsEnabled;
    Vector3f m_Velocity;
    int m_LastFlags;
    ListNode<CharacterController> m_ControllerNode;
};
