#pragma once

// A physics world for tests: the engine classes with the physics ones, the
// player loop's managers and a fresh physics manager per test, scene objects
// made in code, and a component that records the physics messages its game
// object receives.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CollisionReports.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class Rigidbody;
class BoxCollider;
class SphereCollider;
class CharacterController;
struct ControllerHitRecord;

// Records "OnCollision...", "OnTrigger...", "OnJointBreak" and
// "OnControllerColliderHit" as they reach its game object.
enum { CLASS_PhysicsMessageRecorder = 219 };

class PhysicsMessageRecorder : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(PhysicsMessageRecorder, Component)
    DECLARE_OBJECT_SERIALIZE(PhysicsMessageRecorder)

    struct Event
    {
        std::string message;
        Collider* collider = nullptr;       // the other collider (triggers, collisions)
        Rigidbody* rigidbody = nullptr;     // the other body (collisions)
        Vector3f relativeVelocity;          // the other's velocity minus the receiver's
        Vector3f normal;                    // first contact's normal, seen from the receiver
        float value = 0.0f;                 // joint-break impulse
    };

    PhysicsMessageRecorder(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}
    static void InitializeClass();
    static void CleanupClass() {}

    int Count(const char* message) const;
    std::vector<Event> events;
    // Set: the handler of the first controller hit disables this collider.
    Collider* disableOnControllerHit = nullptr;
};

class PhysicsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ordel::GameObject& Make(const char* name, const Vector3f& position, Transform* parent = nullptr);
    template<class T>
    T& Add(Ordel::GameObject& gameObject)
    {
        return *static_cast<T*>(AddComponent(gameObject, T::GetClassIDStatic()));
    }
    // A static box whose top lies at height 0.
    BoxCollider& Floor(float halfSize = 20.0f);
    // A sphere collider with a rigid body.
    Rigidbody& Ball(const Vector3f& position, float radius = 0.5f);
    // Fixed steps of the manager's slots, as the player loop runs them.
    void Step(int steps = 1);
    float FixedDelta() const;

    PhysicsManager* manager = nullptr;
};
