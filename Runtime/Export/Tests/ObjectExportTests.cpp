// Scripts find, create, clone, reparent and destroy engine objects through the
// object, component, game-object, behaviour and transform calls; the tests
// run the script cases inside the runtime and compare the engine state.

#include "Runtime/Export/ExportRegistry.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/tokentype.h>

#include <string>
#include <vector>

namespace
{
const std::string kDataFolder = OBJECT_EXPORT_TEST_DATA;

// Starts from the player loop's class list and appends what these tests need on top of it. A class
// has to be listed here before a test can ask for it by ClassID, as the shortcut test does with
// Light.
std::vector<ClassRegistration> ObjectExportClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.insert(classes.end(), {{ClassID(MonoManager), &MonoManager::ClassRegistrar},
                                   {ClassID(ResourceManager), &ResourceManager::ClassRegistrar},
                                   {ClassID(Light), &Light::ClassRegistrar},
                                   {ClassID(Texture2D), &Texture2D::ClassRegistrar}});
    return classes;
}

// Builds the shared state once for the whole run, so what is made here is still there from one
// test to the next. The manager passed in is used to look the script classes up in the loaded
// assemblies.
void MakeObjectExportWorld(MonoManager& manager)
{
    MakePlayerLoopManagers();
    MakeGlobalManager<ResourceManager>(ManagerContext::kResourceManager);
    // The script found by class name must exist before AddComponent asks for it.
    CreateMonoScriptForClass(manager.FindClass("OrdelTests", "NamedReceiver"));
    // The ScriptObjects case uses this class, and its log line names it as OrdelTests.Settings.
    CreateMonoScriptForClass(manager.FindClass("OrdelTests", "Settings"));
}

// The bridge's own calls (StopAllCoroutines, ReleaseCoroutine) first: where
// both name a call, the engine API's binding is registered last.
::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          ObjectExportClasses(),
                                                          &RegisterExportInternalCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "ObjectTestScripts.dll"},
                                                          &MakeObjectExportWorld});

// Runs one method of OrdelTests.ObjectCases by name. The array holds one pointer per script
// parameter: an object parameter takes the MonoObject pointer itself. A case without parameters
// passes null. The result comes back as a MonoObject, so a value such as a bool is boxed and must
// be unboxed by the caller.
MonoObject* RunCase(const char* name, void** arguments = nullptr)
{
    return RunTestCase(MonoManagerInstance()->FindClass("OrdelTests", "ObjectCases"), name, arguments);
}

// For cases that return a script string. The cast is not checked, so a case that returns a boxed
// value must go through RunCase instead.
std::string RunText(const char* name, void** arguments = nullptr)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(name, arguments)));
}

// The runtime and its managers outlive each test, so game objects left behind would be found by
// name or by type in later tests. Tests that make objects belong in this fixture, whose TearDown
// removes them.
class ObjectApi : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Must exist before the objects are destroyed, so that whatever their destruction logs is
        // captured rather than mixed into the test output.
        LogCapture quiet;
        DestroyAllGameObjects();
    }
};

// Gives null when no transform has the path, which lets a test use it both to fetch an object and
// to check that one is gone.
Ordel::GameObject* FindRoot(const char* path)
{
    Transform* transform = FindTransformWithPath(path);
    return transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
}
} // namespace

TEST_F(ObjectApi, TwoWrappersOfOneObjectAreEqualAndAScriptMadeObjectIsNull)
{
    Ordel::GameObject& gameObject = CreateGameObject("Twin");
    MonoObject* twin = ObjectToScriptingObject(&gameObject);
    // A second wrapper that only knows the instance ID resolves through it.
    MonoObject* second = NewScriptingObjectForClassID(ClassID(GameObject));
    // The null pointer leaves the wrapper without a cached native object, so the comparison with
    // the first wrapper can succeed only through the shared instance ID.
    SetScriptingObjectHeader(second, gameObject.GetInstanceID(), nullptr);
    void* arguments[] = {twin, second};
    EXPECT_EQ("true true true false true", RunText("Equality", arguments));
}

TEST_F(ObjectApi, DestroyedObjectsEqualNullAndRaiseWithAnEmptyMessage)
{
    // Each failed call is printed as the exception type, a bar and the message. Nothing between
    // that bar and the next separator therefore means an empty message, and a message appearing
    // there would fail the test.
    EXPECT_EQ("true false true true null | System.NullReferenceException| | System.NullReferenceException| | "
              "System.NullReferenceException| | System.NullReferenceException| | System.NullReferenceException| | none",
              RunText("DestroyedObject"));
    // The script's null comparison alone could hold for a broken wrapper, so the engine is asked
    // as well.
    EXPECT_EQ(nullptr, FindRoot("Doomed"));
}

// The script cases in this test share one hierarchy and depend on their order: the first builds
// Root and Child, the next looks them up, Clone copies Root, and the last takes the pair apart.
// Moving or removing one changes what the later ones print.
TEST_F(ObjectApi, ScriptsCreateFindCloneReparentAndDestroy)
{
    EXPECT_EQ("New Game Object | Root -9.00 2.00 3.00 1.00 2.00 3.00 1 Root Child (OrdelEngine.GameObject)",
              RunText("CreateAndReparent"));
    // The engine sees the hierarchy the script built, world pose kept.
    Ordel::GameObject* root = FindRoot("Root");
    ASSERT_NE(nullptr, root);
    Transform* child = FindTransformWithPath("Root/Child");
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(root->GetTransformPtr(), child->GetParent());
    // Reparenting rewrites the local position to hold the world position still. The text above
    // shows world x at 1 and local x at -9, so 10 of the parent's offset was taken out.
    EXPECT_FLOAT_EQ(-9.0F, child->GetLocalPosition().x);
    EXPECT_NE(nullptr, FindRoot("New Game Object"));

    EXPECT_EQ("Child Child null null null Child Child Root null", RunText("FindPaths"));

    EXPECT_EQ("Root(Clone) 1 Child true | Root(Clone) 0.00 5.00 0.00 0.00 90.00 0.00 | "
              "System.ArgumentException|The thing you want to instantiate is null. | System.ArgumentException",
              RunText("Clone"));
    // Both clones carry the same name, and a lookup by path gives just one transform, so the
    // clones are counted by walking all game objects. The two clones are the plain one and the one
    // given its own position and rotation.
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &gameObjects);
    int clones = 0;
    for (Object* object : gameObjects)
        clones += std::string(object->GetName()) == "Root(Clone)" ? 1 : 0;
    EXPECT_EQ(2, clones);

    LogCapture log;
    EXPECT_EQ("1.00 2.00 3.00 -8.00 4.00 6.00 | -8.00 4.00 6.00 2.00 2.00 2.00 | refused 0 null | true null",
              RunText("DetachAndDestroy"));
    // Root is gone, yet its clones remain in the scene under the name Root(Clone), which this path
    // does not match.
    EXPECT_EQ(nullptr, FindTransformWithPath("/Root"));
    // The child was at Root/Child before. Found at the top level now, it was detached first and so
    // outlived its former parent.
    EXPECT_NE(nullptr, FindTransformWithPath("/Child"));
}

TEST_F(ObjectApi, DestroyDisablesBehavioursOfTheObjectAndItsChildrenAtOnce)
{
    // The case returns while the object still exists. Its behaviours are already off, but the
    // object itself waits in the delayed call queue, which is why the next line still finds it.
    EXPECT_EQ("false false false true", RunText("DelayedDestroy"));
    EXPECT_NE(nullptr, FindRoot("Delayed"));
    // No frame runs between these lines, so the test works through the queue by hand. The
    // destruction happens inside this call.
    GetDelayedCallManager().RunDue(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(nullptr, FindRoot("Delayed"));
    // Destroying the object takes its whole hierarchy with it, down to the grandchild.
    EXPECT_EQ(nullptr, FindTransformWithPath("DelayedGrandchild"));
}

TEST_F(ObjectApi, TransformValuesRoundTripInDegrees)
{
    // The direction vectors follow from the angles. A turn of 90 degrees about Y takes forward
    // from (0, 0, 1) to (1, 0, 0) and right from (1, 0, 0) to (0, 0, -1). A turn of 30 degrees
    // about X takes up to (0, cos 30, sin 30), printed as 0.00 0.87 0.50.
    EXPECT_EQ("1.50 -2.00 3.00 | 2.00 3.00 4.00 | 0.00 90.00 0.00 | 0.00 90.00 0.00 | 1.00 0.00 0.00 | 0.00 0.00 -1.00 || "
              "30.00 0.00 0.00 | 0.00 0.87 0.50 || "
              "0.00 180.00 0.00 | 2.00 3.00 4.00 | -0.50 -2.00 3.00 | 1.00 2.00 3.00 | 1.50 -2.00 3.00 0.00 0.00 0.00",
              RunText("TransformRoundTrips"));
    // Reads the transform from the engine side too: 1.5 is the x of the first printed position and
    // 4 the z of the printed scale, so the setters reached the native object and not just the
    // wrapper.
    Transform* spin = FindTransformWithPath("Spin");
    ASSERT_NE(nullptr, spin);
    EXPECT_FLOAT_EQ(1.5F, spin->GetPosition().x);
    EXPECT_FLOAT_EQ(4.0F, spin->GetLocalScale().z);
}

TEST_F(ObjectApi, TranslateRotateAndLookAt)
{
    // A world-space turn about X leaves a forward along X alone; a turn about
    // the object's own X would have tipped it down. A turn about an axis through
    // the object's own origin (radians) leaves its position.
    EXPECT_EQ("1.00 0.00 0.00 | 1.00 0.00 1.00 | 2.00 0.00 1.00 | 1.00 0.00 0.00 | 1.00 0.00 0.00 | 1.00 0.00 0.00 | "
              "1.00 0.00 0.00 | 0.00 0.00 -1.00 1.00 0.00 0.00 0.00 0.00 -1.00 1.00 0.00 0.00 | 0.00 0.00 1.00 | 0.00 1.00 0.00 | 1.00 0.00 0.00 | "
              "0.00 0.00 -1.00 | 0.00 0.00 -1.00",
              RunText("MovesAndTurns"));
}

TEST_F(ObjectApi, ChildEnumerationAndBounds)
{
    // A bad index raises an exception with this message instead of giving null. The bound follows
    // the current children: after C1 has left, the enumeration gives C0 C2 and a further bad index
    // still raises.
    EXPECT_EQ("C0 C1 C2 | OrdelEngine.OrdelException|Transform child out of bounds | "
              "OrdelEngine.OrdelException|Transform child out of bounds | C2 3 | C0 C2 | "
              "OrdelEngine.OrdelException|Transform child out of bounds 0 true true false System.NullReferenceException|",
              RunText("Children"));
}

TEST_F(ObjectApi, LayerOutsideTheRangeLogsAndKeepsTheLayer)
{
    LogCapture log;
    // The printed 8 is the layer after the refused assignments, so a bad value must neither be
    // stored nor clamped into the range.
    EXPECT_EQ("8", RunText("Layers"));
    // Asserted rather than expected, because the next line indexes the entries and needs at least
    // one.
    ASSERT_EQ(2u, log.Count(kError));
    EXPECT_EQ("A game object can only be in one layer. The layer needs to be in the range [0...31]", log.Entries()[0].message);
}

TEST_F(ObjectApi, TagsCompareFindAndRaise)
{
    // An undefined tag raises the same message from four separate calls, so the check for the name
    // is needed in each of them. The last three results are null reference exceptions with an
    // empty message.
    EXPECT_EQ("Untagged 0 | Player Player true false Tagged 1 null | "
              "OrdelEngine.OrdelException|Tag: Nope is not defined! | OrdelEngine.OrdelException|Tag: Nope is not defined! | "
              "OrdelEngine.OrdelException|Tag: Nope is not defined! | "
              "OrdelEngine.OrdelException|Tag: Nope is not defined! | System.NullReferenceException| | "
              "System.NullReferenceException| | System.NullReferenceException|",
              RunText("Tags"));
}

TEST_F(ObjectApi, MessagesReachScriptMethods)
{
    // The order of the names is part of the check. An upward message reaches Middle before its
    // parent Top, and a broadcast reaches Top, then Middle, then Bottom. The empty brackets at the
    // end show a section in which no method was called.
    EXPECT_EQ("Middle.Ping(5) | Middle.Pong Top.Pong | Top.Ping(x) Middle.Ping(x) Bottom.Ping(x) | "
              "Middle.Ping(1.5) Middle.Pong Bottom.Pong | []",
              RunText("Messages"));
}

// Adding NamedReceiver by its name works because MakeObjectExportWorld has already made a script
// for that class.
TEST_F(ObjectApi, AddComponentByTypeAndNameAndQueries)
{
    LogCapture log;
    EXPECT_EQ("NamedReceiver null true true true Receiver | "
              "NamedReceiver NamedReceiver Transform true Receiver 2 1 2 2 0 1 Transform Transform true 1 | "
              "2 1 2 Transform false true | true true false false",
              RunText("AddAndQuery"));
    // Only a lower bound: other lines may be logged as well, so the two expected ones are searched
    // for below instead of being read at fixed positions.
    ASSERT_LE(2u, log.Size());
    bool missing = false, notComponent = false;
    for (const LogEntry& entry : log.Entries())
    {
        // Text and mode must both match. The same sentence logged as an error would not count,
        // since these refusals are plain log lines.
        missing |= entry.message == "Can't add component because class 'NoSuchThing' doesn't exist!" && entry.mode == kLog;
        notComponent |= entry.message == "Can't add component because 'GameObject' is not derived from Component." && entry.mode == kLog;
    }
    EXPECT_TRUE(missing);
    EXPECT_TRUE(notComponent);
}

TEST_F(ObjectApi, AddingATypeThatIsNoScriptBehaviourFailsWithALogLine)
{
    LogCapture log;
    // The case returns a boxed bool, and unboxing gives a pointer to the value inside the box.
    EXPECT_TRUE(*static_cast<bool*>(mono_object_unbox(RunCase("AddNonScriptType"))));
    EXPECT_TRUE(log.Contains("Can't add component because 'StringBuilder' is not a script behaviour class."));
}

TEST_F(ObjectApi, BehavioursCoroutinesAndNativeReferences)
{
    LogCapture log;
    // Two kinds of null reference exception are told apart here: (null) after the bar stands for a
    // missing message, and nothing after it for an empty one. A binding that raises one in place
    // of the other changes the text.
    EXPECT_EQ("true false | true System.NullReferenceException|(null) | true | System.NullReferenceException| | "
              "System.NullReferenceException|(null) | System.NullReferenceException| | true true false true false true true false",
              RunText("Behaviours"));
    EXPECT_EQ(1u, log.Count(kError));
}

TEST_F(ObjectApi, SearchesByTypeSkipInactiveObjectsInTheSceneMode)
{
    LogCapture log;
    EXPECT_EQ("1 2 some true System.NullReferenceException", RunText("Searches"));
    EXPECT_EQ(2u, log.Count(kError));
}

TEST_F(ObjectApi, ResourcesLoadByPathTypeAndComponent)
{
    Ordel::GameObject& box = CreateGameObject("Box");
    ResourceManager* resources = GetResourceManagerPtr();
    ASSERT_NE(nullptr, resources);
    // Registers the live object under a path, so the script's load resolves to this game object
    // without reading a file. The same path also answers a request for Transform, a component of
    // the registered object.
    resources->AddResource("Things/Box", PPtr<Object>(&box));
    EXPECT_EQ("GameObject Transform null null System.NullReferenceException|(null)", RunText("LoadResources"));
}

TEST_F(ObjectApi, NamesHideFlagsAndUnsupportedAnimationCalls)
{
    Ordel::GameObject& gameObject = CreateGameObject("Named");
    void* arguments[] = {ObjectToScriptingObject(&gameObject)};
    EXPECT_EQ("Named Renamed Renamed (OrdelEngine.GameObject)", RunText("Names", arguments));
    // The rename and the hide flags were set from the script, so they are read back from the
    // native object.
    EXPECT_EQ(std::string("Renamed"), gameObject.GetName());
    EXPECT_EQ(int(kDontSave), gameObject.GetHideFlags());

    // The capture starts after the first case, so that entry 0 below can only come from
    // StopAnimation.
    LogCapture log;
    // The unsupported call logs an error and returns normally; an exception would have kept the
    // script from answering done.
    EXPECT_EQ("done", RunText("StopAnimation", arguments));
    ASSERT_EQ(1u, log.Count(kError));
    EXPECT_EQ("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();", log.Entries()[0].message);
}

// A shortcut for a class the object lacks gives null rather than raising. Transform is the
// exception in the list, since a game object has one from the start.
TEST_F(ObjectApi, ShortcutPropertiesGiveTheFirstComponentOfTheirClass)
{
    Ordel::GameObject& lit = CreateGameObject("Lit");
    ASSERT_NE(nullptr, AddComponent(lit, ClassID(Light)));
    Ordel::GameObject& plain = CreateGameObject("Plain");
    // The order matters: the script takes the object with the light first and the plain one
    // second.
    void* arguments[] = {ObjectToScriptingObject(&lit), ObjectToScriptingObject(&plain)};
    EXPECT_EQ("Light Light true null null null null null Transform", RunText("Shortcuts", arguments));
}

TEST_F(ObjectApi, ScriptableObjectsMadeWithNewAreLinkedAndUnloadDeletesThem)
{
    LogCapture log;
    EXPECT_EQ("true 3 true | true System.NullReferenceException| | System.NullReferenceException|", RunText("ScriptObjects"));
    // The exact size makes any further log line from the case a failure, beyond checking the one
    // quoted below.
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("OrdelTests.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of new Settings.",
              log.Entries()[0].message);
}

// Runs without the ObjectApi fixture, so nothing would clean up game objects created by this case.
TEST(ObjectApiAttributes, RequiredComponentsAndEditModeScripts)
{
    // The trailing space belongs to the expected text.
    EXPECT_EQ("3,Light,null,null 3,Camera,Light,Light null false true true ", RunText("Requirements"));
}

TEST(ObjectApiRegistry, EveryExternOfTheEngineAssemblyIsBound)
{
    LogCapture log;
    // Image 0 is the engine assembly because OrdelEngine.dll comes first in the list given to
    // AddScriptingWorld; reordering that list would check another assembly. On failure the first
    // captured line is shown, and the size test keeps an empty log from being indexed.
    EXPECT_TRUE(CheckInternalCallsBound(MonoManagerInstance()->GetImage(0))) << (log.Size() ? log.Entries()[0].message : "");
}
