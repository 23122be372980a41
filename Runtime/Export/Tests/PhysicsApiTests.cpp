// Scripts cast rays and sweeps, filter collisions, drive rigid bodies and
// colliders, and receive collision and controller-hit records; the tests run
// the script cases inside the runtime against a physics scene made in code.

#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/PhysicsScripting.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Ordel;

namespace
{
const std::string kDataFolder = PHYSICS_API_TEST_DATA;

// AddScriptingWorld takes a single registration callback, so the engine calls and the physics
// converters are installed together here.
void RegisterPhysicsApiCalls()
{
    RegisterExportInternalCalls();
    InstallPhysicsScriptConverters();
}

std::vector<ClassRegistration> PhysicsApiClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.insert(classes.end(), {{ClassID(MonoManager), &MonoManager::ClassRegistrar},
                                   {ClassID(ResourceManager), &ResourceManager::ClassRegistrar},
                                   {ClassID(PhysicsManager), &PhysicsManager::ClassRegistrar},
                                   {ClassID(Rigidbody), &Rigidbody::ClassRegistrar},
                                   {ClassID(Collider), &Collider::ClassRegistrar},
                                   {ClassID(BoxCollider), &BoxCollider::ClassRegistrar},
                                   {ClassID(SphereCollider), &SphereCollider::ClassRegistrar},
                                   {ClassID(CharacterController), &CharacterController::ClassRegistrar}});
    return classes;
}

// The parameter is there for the callback's signature and stays unused: this world makes no
// scripts up front, since AddScript creates them when a test needs one.
void MakePhysicsApiManagers(MonoManager&)
{
    MakePlayerLoopManagers();
    MakeGlobalManager<ResourceManager>(ManagerContext::kResourceManager);
    // The manager is made in code and not loaded, so its post-load step has to be called by hand.
    MakeGlobalManager<PhysicsManager>(ManagerContext::kPhysicsManager)->PostLoad(kPostLoadCreated);
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          PhysicsApiClasses(),
                                                          &RegisterPhysicsApiCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "PhysicsTestScripts.dll"},
                                                          &MakePhysicsApiManagers});

MonoClass* TestClass(const char* name)
{
    return MonoManagerInstance()->FindClass("OrdelTests", name);
}

std::string RunText(const char* name, void** arguments = nullptr)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunTestCase(TestClass("PhysicsCases"), name, arguments)));
}

// The probe scripts run inside engine callbacks and cannot return text to a test. They write to
// PhysicsLog, and the test collects the lines here after the step or move.
std::string TakeLog()
{
    return ScriptingStringToString(
        reinterpret_cast<MonoString*>(RunTestCase(TestClass("PhysicsLog"), "Take", nullptr)));
}

// Each test starts from the same scene. The floor is 1 high and centred at -0.5, so its top lies
// at y = 0 and heights above it can be read straight from y. The ball waits at x = 5, clear of a
// ray that falls along x = 0.
class PhysicsApi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& floor = CreateGameObject("Floor");
        floor.GetTransformPtr()->SetPosition(Vector3f(0, -0.5f, 0));
        // The cast relies on the class asked for in the same expression.
        static_cast<BoxCollider*>(AddComponent(floor, ClassID(BoxCollider)))->SetSize(Vector3f(40, 1, 40));
        GameObject& ball = CreateGameObject("Ball");
        ball.GetTransformPtr()->SetPosition(Vector3f(5, 3, 0));
        AddComponent(ball, ClassID(SphereCollider));
        AddComponent(ball, ClassID(Rigidbody));
    }
    void TearDown() override
    {
        LogCapture quiet;
        DestroyAllGameObjects();
    }

    // A script component is a MonoBehaviour plus the script asset naming its class, so the asset
    // is made first and handed over with the component.
    void AddScript(GameObject& gameObject, const char* className)
    {
        AddComponent(gameObject, ClassID(MonoBehaviour), CreateMonoScriptForClass(TestClass(className)));
    }

    // Physics advances only through these calls, so a test decides exactly how many fixed steps
    // pass.
    void Step(int steps)
    {
        for (int i = 0; i < steps; ++i)
            GetPhysicsManager().FixedStep();
    }
};

// Straight down from 10 above the floor.
Ray DownRay()
{
    Ray ray;
    ray.m_Origin = Vector3f(0, 10, 0);
    ray.m_Direction = Vector3f(0, -1, 0);
    return ray;
}

TEST_F(PhysicsApi, RaysMissOnAZeroDirectionAndMeasureAlongTheUnitDirection)
{
    Ray down = DownRay();
    // A value type is passed as a pointer to its bytes, so the native Ray must have the same
    // layout as the script's struct.
    void* arguments[] = {&down};
    // The zero direction gives False with no collider. From y = 10 to the floor's top at 0 the
    // distance is 10, and the list of all hits holds Floor alone.
    EXPECT_EQ("False null 0 | 10.00 10.00 Floor none True | 1 Floor False", RunText("Raycasts", arguments));
    EXPECT_EQ("True Floor 10.00", RunText("Sweeps"));
}

TEST_F(PhysicsApi, LayerFilteringRefusesOutOfRangeLayersAndGravityRoundTrips)
{
    LogCapture log;
    EXPECT_EQ("True False -1", RunText("Layers"));
    EXPECT_EQ(2u, log.Count(kError));
    EXPECT_TRUE(log.Contains("layer numbers must be between 0 and 32"));
    // The manager is shared by all tests, so the case has to leave gravity at this value; a
    // leftover change would alter the later simulations.
    EXPECT_EQ(Vector3f(0, -9.81f, 0), GetPhysicsManager().GetGravity());
}

TEST_F(PhysicsApi, ComponentsForwardToTheirBodiesAndShapes)
{
    Ray down = DownRay();
    void* arguments[] = {&down};
    EXPECT_EQ("2 3 True | 1 2 3 True True True False True | 0.0", RunText("Components", arguments));
    EXPECT_EQ("NullReferenceException||", RunText("Destroyed"));
}

TEST_F(PhysicsApi, CollisionMessagesGiveEachSideTheOtherBody)
{
    // Both lookups are dereferenced unchecked, which relies on SetUp having made the two objects.
    GameObject& ball = *FindTransformWithPath("Ball")->GetGameObjectPtr();
    GameObject& floor = *FindTransformWithPath("Floor")->GetGameObjectPtr();
    AddScript(ball, "CollisionProbe");
    AddScript(floor, "CollisionProbe");
    // Placed just above the floor and thrown down, so that the contact falls within the few steps
    // below.
    ball.GetTransformPtr()->SetPosition(Vector3f(0, 0.6f, 0));
    ball.QueryComponent<Rigidbody>()->SetVelocity(Vector3f(0, -5, 0));
    Step(5);
    const std::string log = TakeLog();
    // The velocity is the other side's minus one's own: the ball sees 0 - (-5) = 5, the floor -5 -
    // 0 = -5, and the normal flips in the same way. The floor has no rigid body, hence none.
    // Searching for each line leaves their order, and further contacts, open.
    EXPECT_NE(std::string::npos, log.find("Ball hit Floor body none v 5 n 1 contacts yes this Ball")) << log;
    EXPECT_NE(std::string::npos, log.find("Floor hit Ball body Ball v -5 n -1 contacts yes this Floor")) << log;
}

TEST_F(PhysicsApi, ControllerHitsReachTheScriptAndMoveAnswersItsFlags)
{
    GameObject& player = CreateGameObject("Player");
    player.GetTransformPtr()->SetPosition(Vector3f(-5, 1.5f, 0));
    AddComponent(player, ClassID(CharacterController));
    AddScript(player, "HitProbe");
    // Moving 2 down from 1.5 would put the centre at -0.5, below the floor's top at 0, so the
    // floor must stop the controller.
    Vector3f motion(0, -2, 0);
    // The player goes in as a script object reference, the motion as a pointer to its value.
    void* arguments[] = {ObjectToScriptingObject(&player), &motion};
    MonoObject* flags = RunTestCase(TestClass("PhysicsCases"), "Move", arguments);
    // Stops here on a null result, which the unboxing below could not take.
    ASSERT_NE(nullptr, flags);
    EXPECT_EQ(4, *static_cast<int*>(mono_object_unbox(flags)));
    EXPECT_EQ("hit Floor n 1 by Player", TakeLog());
}
} // namespace
