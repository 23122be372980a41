/*
 * Builds the world the physics tests run in. The needed classes are registered once for the test
 * program; each test then gets new managers in SetUp and loses them, with all scene objects, in
 * TearDown. The message handlers turn each physics message into an event on the recorder that
 * received it, told from the receiver's side, and tests read those events after Step has run the
 * manager's fixed-step sequence.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Joints.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

#include <algorithm>

using namespace Ordel;

// Only the base class's data is transferred; the recorded events and the collider to disable exist
// at run time only.
template<class TransferFunction>
void PhysicsMessageRecorder::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

namespace
{
// Both receivers are served from one kind of record, and the flipped flag tells which side is
// listening: set, the other party is A, else it is B. The stored velocity is A's minus B's, so it
// is negated when A listens. If ball A falls at 5 onto floor B, the record holds (0, -5, 0); the
// ball's event gets (0, 5, 0), the floor's (0, -5, 0).
void RecordCollision(Object* receiver, int messageID, MessageData& data)
{
    const Collision& collision = *data.GetData<const Collision*>();
    PhysicsMessageRecorder::Event event;
    event.message = GetMessageHandler().MessageIDToMessageIdentifier(messageID).messageName;
    const bool second = collision.flipped != 0;
    event.collider = second ? collision.colliderA : collision.colliderB;
    event.rigidbody = second ? collision.rigidbodyA : collision.rigidbodyB;
    event.relativeVelocity = second ? collision.relativeVelocity : -collision.relativeVelocity;
    // Without contact points there is no first contact to read, and the event's normal is not set.
    if (!collision.points.empty())
        event.normal = second ? -collision.points[0].normal : collision.points[0].normal;
    static_cast<PhysicsMessageRecorder*>(receiver)->events.push_back(event);
}

// The message carries the other collider as an Object pointer, so it is taken out as that type and
// cast afterwards. Body, velocity and normal stay unset for triggers.
void RecordTrigger(Object* receiver, int messageID, MessageData& data)
{
    PhysicsMessageRecorder::Event event;
    event.message = GetMessageHandler().MessageIDToMessageIdentifier(messageID).messageName;
    event.collider = static_cast<Collider*>(data.GetData<Object*>());
    static_cast<PhysicsMessageRecorder*>(receiver)->events.push_back(event);
}

void RecordJointBreak(Object* receiver, int, MessageData& data)
{
    PhysicsMessageRecorder::Event event;
    event.message = "OnJointBreak";
    event.value = data.GetData<float>();
    static_cast<PhysicsMessageRecorder*>(receiver)->events.push_back(event);
}

void RecordControllerHit(Object* receiver, int, MessageData& data)
{
    PhysicsMessageRecorder& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    const ControllerHitRecord& hit = *data.GetData<const ControllerHitRecord*>();
    PhysicsMessageRecorder::Event event;
    event.message = "OnControllerColliderHit";
    event.collider = hit.collider;
    event.normal = hit.normal;
    // Recorded before the collider is disabled, so the event is in place whatever disabling sets
    // off.
    recorder.events.push_back(event);
    if (recorder.disableOnControllerHit != nullptr)
        recorder.disableOnControllerHit->SetEnabled(false);
}

// Runs during static initialization, to fill the world environment below. A test that uses a
// further component class needs it in this list, base classes such as Collider and Joint included.
std::vector<ClassRegistration> PhysicsTestClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    const std::vector<ClassRegistration> physics =
        ClassesOf<Mesh, MeshFilter, PhysicsManager, Rigidbody, Collider, BoxCollider, SphereCollider, CapsuleCollider,
                  MeshCollider, CharacterController, PhysicMaterial, ConstantForce, Joint, HingeJoint, NavMeshLayers,
                  NavMeshSettings, PhysicsMessageRecorder>();
    classes.insert(classes.end(), physics.begin(), physics.end());
    return classes;
}

::testing::Environment* const gWorld = AddClassWorld(PhysicsTestClasses(), true);
} // namespace

// The type given with each handler has to match what that handler takes out of the message data.
// Handlers shared by three messages look up the name by message ID; the other two write a fixed
// name.
void PhysicsMessageRecorder::InitializeClass()
{
    const int id = ClassID(PhysicsMessageRecorder);
    for (const MessageIdentifier* message : {&kCollisionEnter, &kCollisionExit, &kCollisionStay})
        RegisterMessageHandler(id, *message, &RecordCollision, CLASS_Collision);
    for (const MessageIdentifier* message : {&kTriggerEnter, &kTriggerExit, &kTriggerStay})
        RegisterMessageHandler(id, *message, &RecordTrigger, ClassID(Collider));
    RegisterMessageHandler(id, kJointBreak, &RecordJointBreak, CLASS_float);
    RegisterMessageHandler(id, kControllerColliderHit, &RecordControllerHit, CLASS_ControllerColliderHit);
}

// Compares whole names by content: "OnCollision" does not count an "OnCollisionEnter".
int PhysicsMessageRecorder::Count(const char* message) const
{
    return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.message == message; }));
}

IMPLEMENT_CLASS_INIT_ONLY(PhysicsMessageRecorder)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsMessageRecorder)

void PhysicsTest::SetUp()
{
    MakePlayerLoopManagers();
    manager = MakeGlobalManager<PhysicsManager>(ManagerContext::kPhysicsManager);
    // No file loads this manager, so the call that would follow loading is made by hand.
    manager->PostLoad(kPostLoadCreated);
}

void PhysicsTest::TearDown()
{
    // Game objects go first, while the managers their components may still call are alive. A test
    // may also call TearDown and SetUp itself to start over.
    DestroyAllGameObjects();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* gameManager = GetGlobalManagerPtr(slot))
        {
            // The slot is emptied before the manager is destroyed, so no lookup can return a
            // manager that is being torn down.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(gameManager);
        }
    // Materials and meshes belong to no game object. They are collected first and destroyed
    // afterwards, so the search does not run over a set that is changing.
    std::vector<Object*> leftovers;
    Object::FindAllDerivedObjects(ClassID(PhysicMaterial), &leftovers);
    Object::FindAllDerivedObjects(ClassID(Mesh), &leftovers);
    for (Object* object : leftovers)
        DestroySingleObject(object);
}

GameObject& PhysicsTest::Make(const char* name, const Vector3f& position, Transform* parent)
{
    GameObject& gameObject = CreateGameObject(name);
    Transform& transform = *gameObject.GetTransformPtr();
    if (parent != nullptr)
        transform.Reparent(parent, 0);
    // Set after the parent, so the position is the final one in world space, wherever the parent
    // stands.
    transform.SetPosition(position);
    return gameObject;
}

BoxCollider& PhysicsTest::Floor(float halfSize)
{
    // The box is 1 high and centred at -0.5, which puts its top at 0. With a half size of 20 it
    // covers -20 to 20 in x and z.
    GameObject& floor = Make("Floor", Vector3f(0, -0.5f, 0));
    BoxCollider& box = Add<BoxCollider>(floor);
    box.SetSize(Vector3f(2.0f * halfSize, 1.0f, 2.0f * halfSize));
    return box;
}

Rigidbody& PhysicsTest::Ball(const Vector3f& position, float radius)
{
    GameObject& ball = Make("Ball", position);
    Add<SphereCollider>(ball).SetRadius(radius);
    return Add<Rigidbody>(ball);
}

float PhysicsTest::FixedDelta() const
{
    return GetTimeManager().GetFixedDeltaTime();
}

void PhysicsTest::Step(int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        // Each step is a full begin and end of its own. Fixed behaviours run before the
        // simulation, so forces they add count in the same step.
        manager->BeginFixedSteps();
        GetFixedBehaviourManager().Update();
        manager->FixedStep();
        manager->EndFixedSteps();
    }
}
