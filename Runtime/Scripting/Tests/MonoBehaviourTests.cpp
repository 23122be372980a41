/*
 * Checks the life of script behaviours and scriptable objects: the order of their messages, how
 * calls convert arguments, how scripts bind to classes and what is left after destruction. Test
 * scripts write entries to a shared log, and draining it returns those since the last drain,
 * joined by bars. Awake, OnEnable and OnDisable are sent within the call that causes them, while
 * Start and Update usually arrive with the next frame. Tests that destroy both a game object and
 * its script take the game object first.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

using Ordel::GameObject;

typedef ScriptingTest MonoBehaviourTest;

TEST_F(MonoBehaviourTest, AwakeOnEnableStartUpdateInOrder)
{
    GameObject& gameObject = MakeGameObject("Hero");
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    ASSERT_NE(nullptr, behaviour->GetInstance());
    // Bound, it calls its messages through thunks.
    EXPECT_TRUE(behaviour->GetScript()->GetMethodTable()[kScriptUpdate].HasThunk());
    // The constructor ran before the field is set, so the label shows "".
    EXPECT_EQ(":Awake|:OnEnable", DrainScriptLog());
    SetStringField(*behaviour, "label", "a");
    RunFrames(2);
    EXPECT_EQ("a:Start|a:Update|a:Update", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, AddedToAnInactiveGameObjectWakesOnActivation)
{
    GameObject& gameObject = MakeGameObject("Sleeper", false);
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    RunFrames(1);
    EXPECT_EQ("", DrainScriptLog());
    EXPECT_FALSE(behaviour->IsAwakeCalled());
    gameObject.Activate();
    EXPECT_EQ(":Awake|:OnEnable", DrainScriptLog());
    RunFrames(1);
    EXPECT_EQ(":Start|:Update", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, DisablingCallsOnDisableAndStopsUpdates)
{
    GameObject& gameObject = MakeGameObject("Hero");
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    RunFrames(1);
    DrainScriptLog();
    behaviour->SetEnabled(false);
    EXPECT_EQ(":OnDisable", DrainScriptLog());
    RunFrames(2);
    EXPECT_EQ("", DrainScriptLog());
    behaviour->SetEnabled(true);
    RunFrames(1);
    // Awake and Start run once per instance.
    EXPECT_EQ(":OnEnable|:Update", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, StartRunsOnceAcrossDeactivationsAndAStartedOneRegistersNoCallWhenActivated)
{
    GameObject& gameObject = MakeGameObject("Blinker");
    AddScript(gameObject, "Lifecycle");
    DrainScriptLog();
    // Deactivated before its first frame: it starts after the next activation.
    gameObject.Deactivate();
    gameObject.Activate();
    RunFrames(1);
    // The first pair comes from deactivating and activating, the rest from the frame. The single
    // Start shows that the start pending since the script was added and the one due after the new
    // activation do not both run.
    EXPECT_EQ(":OnDisable|:OnEnable|:Start|:Update", DrainScriptLog());
    // Started: a blink leaves the delayed calls as they were.
    const int pending = GetDelayedCallManager().GetPendingCount();
    gameObject.Deactivate();
    gameObject.Activate();
    // A behaviour that has not started needs a delayed call for its Start; one that has started
    // needs none, so the count must not grow with repeated activation.
    EXPECT_EQ(pending, GetDelayedCallManager().GetPendingCount());
    RunFrames(1);
    EXPECT_EQ(":OnDisable|:OnEnable|:Update", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, DisablingBeforeAwakeCallsNoOnDisable)
{
    GameObject& gameObject = MakeGameObject("Sleeper", false);
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    // The behaviour has not woken yet, so this changes its enabled state and sends nothing. The
    // log is not drained before Activate, so Awake standing alone below also shows that no
    // OnDisable came from here.
    behaviour->SetEnabled(false);
    gameObject.Activate();
    // Awake runs on activation even for a disabled behaviour; OnEnable and
    // OnDisable do not.
    EXPECT_EQ(":Awake", DrainScriptLog());
    RunFrames(1);
    EXPECT_EQ("", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, DestroyGivesExactlyOneOnDestroy)
{
    GameObject& gameObject = MakeGameObject("Doomed");
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    // Fetched while the behaviour is alive: behaviour must not be used once the frames below have
    // destroyed it, but the managed twin can still be asked about its native object.
    MonoObject* twin = behaviour->GetInstance();
    RunFrames(1);
    DrainScriptLog();
    // Even with a delay of 0 the destruction is not complete on return: OnDisable is sent inside
    // this call, OnDestroy during the frames that follow. Running two frames shows that it does
    // not come twice.
    DestroyObjectFromScripting(gameObject.GetInstanceID(), 0.0f);
    EXPECT_EQ(":OnDisable", DrainScriptLog());
    RunFrames(2);
    EXPECT_EQ(":OnDestroy", DrainScriptLog());
    // The twin is unlinked: its native object is gone.
    EXPECT_EQ(nullptr, ScriptingObjectToObject(twin));
    EXPECT_TRUE(CompareScriptingObjects(twin, nullptr));
}

TEST_F(MonoBehaviourTest, SecondWillDestroyIsRefused)
{
    GameObject& gameObject = MakeGameObject("Doomed");
    MonoBehaviour* behaviour = AddScript(gameObject, "Lifecycle");
    DrainScriptLog();
    LogCapture log;
    behaviour->WillDestroy();
    behaviour->WillDestroy();
    // Two calls give one message: the second ends in the error instead of telling the script
    // again. WillDestroy by itself sends no OnDisable.
    EXPECT_EQ(":OnDestroy", DrainScriptLog());
    EXPECT_TRUE(log.Contains("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour"));
}

TEST_F(MonoBehaviourTest, ExceptionInUpdateIsLoggedAndTheNextBehaviourUpdates)
{
    GameObject& first = MakeGameObject("First");
    MonoBehaviour* thrower = AddScript(first, "Thrower");
    GameObject& second = MakeGameObject("Second");
    MonoBehaviour* next = AddScript(second, "Lifecycle");
    SetStringField(*next, "label", "next");
    DrainScriptLog();
    ScriptExceptionLog exceptions;
    RunFrames(2);
    // Pending starts run ahead of the frame's updates, so next:Start comes first although Thrower
    // was added earlier. Frame 1 gives the first three entries and frame 2 the last two.
    EXPECT_EQ("next:Start|Thrower:Update|next:Update|Thrower:Update|next:Update", DrainScriptLog());
    // One exception for each of the two frames: a behaviour that throws is not disabled and is
    // called again in the next frame.
    ASSERT_EQ(2u, exceptions.messages.size());
    EXPECT_EQ("InvalidOperationException: update failed", exceptions.messages[0]);
    (void)thrower;
}

TEST_F(MonoBehaviourTest, UpdateCoroutineIsReportedAndNeverRuns)
{
    LogCapture log;
    MonoScript* script = CreateMonoScriptForClass(TestClass("UpdateCoroutine"));
    // The report is made while the script binds to its class, before a behaviour uses it.
    EXPECT_TRUE(log.Contains("Script error: Update() can not be a coroutine."));
    GameObject& gameObject = MakeGameObject("Bad");
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), script));
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ(nullptr, behaviour->GetMethod(kScriptUpdate));
    RunFrames(1);
    // The game object goes first, since destroying a script strips the behaviours that still use
    // it of their instance and methods.
    DestroyObjectHighLevel(&gameObject, true);
    DestroySingleObject(script);
}

TEST_F(MonoBehaviourTest, MissingOrUnusableScriptsWarnAndLeaveNoInstance)
{
    struct Case
    {
        const char* className;
        const char* warning;
    };
    const Case cases[] = {
        {nullptr, "The referenced script on this Behaviour is missing!"},
        {"NoSuchClass", "The class defined in script file named 'NoSuchClass' does not match the file name!"},
        {"NotAScript", "The class defined in the script file named 'NotAScript' is not derived from MonoBehaviour or ScriptableObject!"},
        {"AbstractScript", "The class in script file named 'AbstractScript' is abstract. Change script to be not abstract!"},
    };
    for (const Case& c : cases)
    {
        MonoScript* script = nullptr;
        if (c.className != nullptr)
        {
            script = AllocateRuntimeInstanceID(NewObject<MonoScript>());
            script->Reset();
            script->SetName(c.className);
            // The class, namespace and assembly names are stored first; RebuildFromNames then
            // looks the class up by them, and for NoSuchClass that finds nothing.
            script->Init(c.className, "OrdelTests", "ScriptingTestGame.dll");
            script->RebuildFromNames();
        }
        GameObject& gameObject = MakeGameObject("Host");
        LogCapture log;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), script));
        // The component is added even with an unusable script; what it lacks is the managed
        // instance, and so ObjectToScriptingObject has no twin to return.
        ASSERT_NE(nullptr, behaviour);
        // Adding a component without a script does not assign one.
        if (script == nullptr)
            behaviour->SetScript(PPtr<MonoScript>());
        EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        EXPECT_EQ(nullptr, behaviour->GetInstance());
        EXPECT_EQ(nullptr, ObjectToScriptingObject(behaviour));
        DestroyObjectHighLevel(&gameObject, true);
        if (script != nullptr)
            DestroySingleObject(script);
    }
}

TEST_F(MonoBehaviourTest, CallMethodConvertsTheArgument)
{
    GameObject& gameObject = MakeGameObject("Receiver");
    MonoBehaviour* behaviour = AddScript(gameObject, "Receiver");
    MonoDomain* domain = mono_domain_get();
    float floatValue = 7.9f;
    int intValue = 3;
    double doubleValue = -2.5;
    MonoObject* boxedFloat = mono_value_box(domain, mono_get_single_class(), &floatValue);
    MonoObject* boxedInt = mono_value_box(domain, mono_get_int32_class(), &intValue);
    MonoObject* boxedDouble = mono_value_box(domain, mono_get_double_class(), &doubleValue);
    MonoObject* text = reinterpret_cast<MonoObject*>(CreateScriptingString("hi"));

    struct Case
    {
        const char* method;
        MonoObject* argument;
        const char* logged;
    };
    // Floating values are cut toward zero for an int parameter: 7.9 becomes 7, and -2.5 becomes
    // -2, where rounding down would give -3. For a float parameter the int 3 is widened.
    const Case cases[] = {
        {"TakeInt", boxedFloat, "TakeInt 7"},
        {"TakeInt", boxedDouble, "TakeInt -2"},
        {"TakeInt", boxedInt, "TakeInt 3"},
        {"TakeFloat", boxedInt, "TakeFloat 3"},
        {"TakeString", text, "TakeString hi"},
        {"Ping", text, "Ping"}, // the argument is ignored
    };
    for (const Case& c : cases)
    {
        MonoObject* exception = nullptr;
        behaviour->CallMethod(behaviour->FindMethod(c.method), c.argument, &exception);
        EXPECT_EQ(nullptr, exception) << c.method;
        EXPECT_EQ(c.logged, DrainScriptLog()) << c.method;
    }

    // A string for an int goes to reflection, which refuses it.
    MonoObject* exception = nullptr;
    // The number of parameters fits here, so the failure is one of type, and it comes back through
    // the exception argument.
    behaviour->CallMethod(behaviour->FindMethod("TakeInt"), text, &exception);
    EXPECT_NE(nullptr, exception);

    LogCapture log;
    // A wrong number of parameters gives a null result and a logged message that names the class,
    // the method and both counts.
    EXPECT_EQ(nullptr, behaviour->CallMethod(behaviour->FindMethod("TakeTwo"), boxedInt, &exception));
    EXPECT_TRUE(log.Contains("Failed to call function TakeTwo of class OrdelTests.Receiver\n"
                             "Calling function TakeTwo with 1 parameter but the function requires 2."));
    // A null argument counts as no argument, so the message speaks of no parameters where TakeInt
    // needs one.
    EXPECT_EQ(nullptr, behaviour->CallMethod(behaviour->FindMethod("TakeInt"), nullptr, &exception));
    EXPECT_TRUE(log.Contains("Failed to call function TakeInt of class OrdelTests.Receiver\n"
                             "Calling function TakeInt with no parameters but the function requires 1."));
}

TEST_F(MonoBehaviourTest, EngineMessagesReachScriptsWithTheirArgument)
{
    GameObject& gameObject = MakeGameObject("Receiver");
    AddScript(gameObject, "Receiver");
    DrainScriptLog();
    // The class ID names the type of the value before it, so the two must agree: bool with
    // CLASS_bool, int with CLASS_int.
    gameObject.SendMessage(kApplicationPause, true, CLASS_bool);
    gameObject.SendMessage(kLevelWasLoaded, 4, CLASS_int);
    EXPECT_EQ("Pause True|Level 4", DrainScriptLog());
    // A script without the method does not take the message.
    GameObject& other = MakeGameObject("Other");
    MonoBehaviour* lifecycle = AddScript(other, "Lifecycle");
    EXPECT_FALSE(MonoBehaviour::CanHandleMessage(lifecycle, kApplicationPauseID));
}

TEST_F(MonoBehaviourTest, ScriptableObjectGetsOnEnableThenAwakeWithoutAGameObject)
{
    MonoBehaviour* behaviour = AllocateRuntimeInstanceID(NewObject<MonoBehaviour>());
    // The script has to be set before creation is finished, because its class decides the script
    // type and which messages there are to call.
    behaviour->SetScript(PPtr<MonoScript>(ScriptFor("Settings")));
    FinishNativeObjectCreation(*behaviour);
    EXPECT_EQ(kScriptTypeScriptableObjectDerived, behaviour->GetScriptType());
    // The order is the reverse of a behaviour on a game object, which gets Awake before OnEnable.
    // No frame runs here, so neither message waits for one.
    EXPECT_EQ("Settings:OnEnable|Settings:Awake", DrainScriptLog());
    DestroyObjectHighLevel(behaviour, true);
    EXPECT_EQ("Settings:OnDisable|Settings:OnDestroy", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, ScriptableObjectCreatedWithNewWarnsAndIsBound)
{
    // Called for its effect, as the result is not used: the class has its script before a managed
    // object of it is bound.
    ScriptFor("Settings");
    MonoObject* managed = mono_object_new(mono_domain_get(), TestClass("Settings"));
    LogCapture log;
    EXPECT_EQ(managed, CreateScriptableObjectFromScripting(managed));
    EXPECT_TRUE(log.Contains("OrdelTests.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of new Settings."));
    MonoBehaviour* behaviour = ScriptingObjectToObject<MonoBehaviour>(managed);
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ(managed, behaviour->GetInstance());
    EXPECT_EQ("Settings:OnEnable|Settings:Awake", DrainScriptLog());
}

TEST_F(MonoBehaviourTest, BehaviourClassesWithNoScriptArePreparedOffTheMainThread)
{
    // As the loading thread does, before any script of the class exists.
    std::vector<MonoClass*> prepared;
    std::thread loading([&prepared] {
        // A thread has to be attached before it uses the Mono runtime, and it is detached again
        // before it ends.
        AttachScriptingThread(mono_get_root_domain());
        prepared = PrepareScriptBehaviourClasses();
        DetachScriptingThread();
    });
    // The thread writes prepared through a reference; joining before the vector is read makes a
    // lock unnecessary.
    loading.join();
    std::set<std::string> names;
    for (MonoClass* klass : prepared)
        names.insert(mono_class_get_name(klass));
    for (const char* name : {"AddedAtRun", "Lifecycle", "DerivedUpdater", "BaseUpdater"})
        EXPECT_EQ(1u, names.count(name)) << name;
    // Neither abstract, nor generic, nor anything but a behaviour.
    for (const char* name : {"AbstractScript", "GenericBehaviour`1", "NotAScript", "Settings", "MonoBehaviour"})
        EXPECT_EQ(0u, names.count(name)) << name;

    // A script adds the class: its script is made now, on this thread, and
    // its table calls through the thunk.
    MonoScript* script = CreateMonoScriptForClass(TestClass("AddedAtRun"));
    GameObject& gameObject = MakeGameObject("Added");
    AddComponent(gameObject, ClassID(MonoBehaviour), script);
    EXPECT_TRUE(script->GetMethodTable()[kScriptUpdate].HasThunk());
    DrainScriptLog();
    RunFrames(1);
    EXPECT_EQ("Added:Update", DrainScriptLog());
    DestroyObjectHighLevel(&gameObject, true);
    DestroySingleObject(script);
}

TEST_F(MonoBehaviourTest, ExecutionOrderOrdersUpdates)
{
    MonoScript* late = CreateMonoScriptForClass(TestClass("DerivedUpdater"));
    // With equal orders the behaviour added first would update first, as Thrower does in the
    // exception test. The order of 10 puts this one behind Lifecycle although it is added earlier,
    // so b:Update comes before Derived:Update.
    late->SetExecutionOrder(10);
    GameObject& a = MakeGameObject("A");
    AddComponent(a, ClassID(MonoBehaviour), late);
    GameObject& b = MakeGameObject("B");
    MonoBehaviour* lifecycle = AddScript(b, "Lifecycle");
    SetStringField(*lifecycle, "label", "b");
    DrainScriptLog();
    RunFrames(1);
    EXPECT_EQ("b:Start|b:Update|Derived:Update", DrainScriptLog());
    DestroyObjectHighLevel(&a, true);
    DestroySingleObject(late);
}

TEST_F(MonoBehaviourTest, DestroyingTheScriptReleasesItsBehaviours)
{
    MonoScript* script = CreateMonoScriptForClass(TestClass("Lifecycle"));
    GameObject& gameObject = MakeGameObject("Host");
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), script));
    ASSERT_NE(nullptr, behaviour->GetInstance());
    // Here the script goes first. The behaviour itself survives, so its pointer may still be used,
    // but it loses its managed instance and its methods.
    DestroySingleObject(script);
    EXPECT_EQ(nullptr, behaviour->GetInstance());
    EXPECT_EQ(nullptr, behaviour->GetMethod(kScriptUpdate));
    RunFrames(1);
}

TEST_F(MonoBehaviourTest, RenderObjectRunsStartFirstAndStopsWhenDisabled)
{
    // The class may already be registered when this test starts, so it is registered just when its
    // ID has no runtime type yet.
    if (Object::ClassIDToRTTI(RenderManager::GetClassIDStatic()) == nullptr)
    {
        RenderManager::ClassRegistrar();
        CallClassRegistrationCallbacks();
    }
    RenderManager* renderManager = static_cast<RenderManager*>(Object::Produce(RenderManager::GetClassIDStatic()));
    ASSERT_NE(nullptr, renderManager);
    SetGlobalManager(ManagerContext::kRenderManager, renderManager);

    GameObject& gameObject = MakeGameObject("Drawn");
    MonoBehaviour* behaviour = AddScript(gameObject, "RenderObjectScript");
    renderManager->InvokeOnRenderObjectCallbacks();
    // No frame has run, so the pending Start is brought forward by the render callback: the script
    // gets Start before its first OnRenderObject.
    EXPECT_EQ("Start|OnRenderObject", DrainScriptLog());
    behaviour->SetEnabled(false);
    renderManager->InvokeOnRenderObjectCallbacks();
    EXPECT_EQ("", DrainScriptLog());

    // The behaviour is gone before the manager leaves its global slot, and the slot is empty
    // before the manager is destroyed, so neither is left pointing at a dead manager.
    DestroyObjectHighLevel(&gameObject, true);
    SetGlobalManager(ManagerContext::kRenderManager, nullptr);
    DestroySingleObject(renderManager);
}

// A script read before the assemblies were loaded has no class; once they are,
// the script binds again and its behaviours get their instance and run.
TEST_F(MonoBehaviourTest, ScriptReadBeforeTheAssembliesBindsAgainWithItsBehaviours)
{
    MonoScript* script = AllocateRuntimeInstanceID(NewObject<MonoScript>());
    script->Reset();
    script->SetName("Lifecycle");
    script->Init("Lifecycle", "OrdelTests", "ScriptingTestGame.dll");
    // A null class gives the state of a script read too early: it keeps the names to bind by but
    // has no class.
    script->Rebuild(nullptr);
    GameObject& gameObject = MakeGameObject("Host");
    MonoBehaviour* behaviour;
    {
        LogCapture log;
        behaviour = static_cast<MonoBehaviour*>(AddComponent(gameObject, ClassID(MonoBehaviour), script));
    }
    ASSERT_NE(nullptr, behaviour);
    ASSERT_EQ(nullptr, behaviour->GetInstance());
    DrainScriptLog();

    // Binding again covers more than the script: the behaviour waiting on it gets its instance,
    // and Awake and OnEnable are sent inside this call, as the log shows before a frame runs.
    RebindLoadedScripts();
    EXPECT_EQ(TestClass("Lifecycle"), script->GetClass());
    EXPECT_EQ(kScriptTypeMonoBehaviourDerived, script->GetScriptType());
    EXPECT_NE(nullptr, script->GetMethod(kScriptUpdate));
    ASSERT_NE(nullptr, behaviour->GetInstance());
    EXPECT_EQ(":Awake|:OnEnable", DrainScriptLog());
    RunFrames(1);
    EXPECT_EQ(":Start|:Update", DrainScriptLog());
    DestroyObjectHighLevel(&gameObject, true);
    DestroySingleObject(script);
}
