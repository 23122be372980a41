/*
 * Runs script coroutines through whole frames and checks when they resume, who may wait for them
 * and what ends them. Scripts write to a shared log; a test runs frames and drains that log, so an
 * expected string covers what was logged since the previous drain. Many tests compare the number
 * of live coroutines with a baseline, which shows that records are given back. The web tests add a
 * loopback server whose answer is held on another thread until the test releases it.
 */
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <atomic>
#include <chrono>
#include <thread>

using Ordel::GameObject;

typedef ScriptingTest CoroutineTest;

namespace
{
// Writes a static field of the managed class, so the value outlasts the test that set it; a test
// that depends on the length of the wait sets it first.
void SetWaitSeconds(float seconds)
{
    MonoClassField* field = mono_class_get_field_from_name(TestClass("Waits"), "seconds");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), TestClass("Waits"));
    // The static initialiser must not run later and overwrite the value.
    mono_runtime_class_init(vtable);
    // For a value type such as float, Mono takes the address of the value and copies it, so a
    // local will do.
    mono_field_static_set_value(vtable, field, &seconds);
}

// A completion the tests trigger by hand.
class ManualOperation : public AsyncOperation
{
public:
    bool done = false;
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
};
} // namespace

TEST_F(CoroutineTest, YieldNullResumesNextFrameAndWaitForSecondsOnTime)
{
    SetWaitSeconds(1.0f);
    const int baseline = GetLiveCoroutineCount();
    GameObject& gameObject = MakeGameObject("Waiter");
    AddScript(gameObject, "Waits");
    EXPECT_EQ("", DrainScriptLog());
    RunFrames(1, 0.1);
    // The first step runs within the delayed start; yield null never resumes
    // in the frame it yielded.
    EXPECT_EQ("null0", DrainScriptLog());
    RunFrames(1, 0.1);
    EXPECT_EQ("null1", DrainScriptLog());
    // Yielded at 0.2 s: due at 1.2 s.
    RunFrames(9, 0.1);
    // Nine frames of 0.1 s take the clock from 0.2 s to 1.1 s, short of the due time. The next
    // frame of 0.15 s reaches 1.25 s and passes it; a step of 0.1 s would land on about 1.2 s,
    // where rounding decides.
    EXPECT_EQ("", DrainScriptLog());
    RunFrames(1, 0.15);
    EXPECT_EQ("seconds", DrainScriptLog());
    // The next fixed step, then the end of that frame.
    RunFrames(1, 0.1);
    EXPECT_EQ("fixed|end", DrainScriptLog());
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
}

TEST_F(CoroutineTest, WaitForZeroSecondsResumesNextFrame)
{
    SetWaitSeconds(0.0f);
    GameObject& gameObject = MakeGameObject("Waiter");
    AddScript(gameObject, "Waits");
    // The first frame logs null0, the second logs null1 and begins the zero wait. Both are
    // drained, so what the third frame logs is the resume alone.
    RunFrames(2);
    DrainScriptLog();
    RunFrames(1);
    EXPECT_EQ("seconds", DrainScriptLog());
    // The static field is shared with the other tests that use this script, so it goes back to one
    // second.
    SetWaitSeconds(1.0f);
}

TEST_F(CoroutineTest, NestedCoroutineResumesTheOuterWhenItFinishes)
{
    GameObject& gameObject = MakeGameObject("Nest");
    AddScript(gameObject, "Nested");
    RunFrames(1);
    EXPECT_EQ("outer0|inner0", DrainScriptLog());
    RunFrames(1);
    // The inner coroutine finishes in this frame and the outer goes on at once, with no frame
    // between them.
    EXPECT_EQ("inner1|outer1", DrainScriptLog());
}

TEST_F(CoroutineTest, CoroutineFinishingInItsFirstStepReturnsNull)
{
    GameObject& gameObject = MakeGameObject("Quick");
    AddScript(gameObject, "Immediate");
    RunFrames(1);
    // The routine ends within the starting call, so there is no running coroutine to hand back and
    // the script logs null.
    EXPECT_EQ("ran|null", DrainScriptLog());
}

TEST_F(CoroutineTest, ExceptionEndsTheCoroutine)
{
    GameObject& gameObject = MakeGameObject("Thrower");
    const int baseline = GetLiveCoroutineCount();
    AddScript(gameObject, "ThrowingCoroutine");
    ScriptExceptionLog exceptions;
    RunFrames(3);
    EXPECT_EQ("step0", DrainScriptLog());
    // Three frames ran but there is one message: after the throw the coroutine is not stepped
    // again. The size is asserted first because the next check reads messages[0].
    ASSERT_EQ(1u, exceptions.messages.size());
    EXPECT_EQ("InvalidOperationException: coroutine failed", exceptions.messages[0]);
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
}

TEST_F(CoroutineTest, DeactivationStopsCoroutinesForGood)
{
    const int baseline = GetLiveCoroutineCount();
    GameObject& gameObject = MakeGameObject("Waiter");
    AddScript(gameObject, "Waits");
    RunFrames(1);
    EXPECT_EQ("null0", DrainScriptLog());
    gameObject.Deactivate();
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
    gameObject.Activate();
    RunFrames(5);
    // The coroutine begins in the delayed start, which does not run again on activation, so five
    // more frames log nothing.
    EXPECT_EQ("", DrainScriptLog());
}

TEST_F(CoroutineTest, DestroyingTheOwnerDropsPendingContinuations)
{
    const int baseline = GetLiveCoroutineCount();
    GameObject& gameObject = MakeGameObject("Waiter");
    AddScript(gameObject, "Waits");
    RunFrames(1);
    DestroyObjectHighLevel(&gameObject, true);
    RunFrames(3);
    // The log is drained after the destruction and three more frames, so null0 without null1 shows
    // that the continuation due in the next frame was dropped.
    EXPECT_EQ("null0", DrainScriptLog());
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
}

TEST_F(CoroutineTest, StartingFromAnInactiveGameObjectIsRefused)
{
    GameObject& gameObject = MakeGameObject("Sleeper", false);
    MonoBehaviour* behaviour = AddScript(gameObject, "Receiver");
    // Calling an iterator method just creates its enumerator; the body runs when it is stepped.
    // The refusal therefore comes from StartCoroutineManaged, not from this call.
    MonoObject* enumerator = mono_runtime_invoke(behaviour->FindMethod("Routine"), behaviour->GetInstance(), nullptr, nullptr);
    LogCapture log;
    EXPECT_EQ(nullptr, behaviour->StartCoroutineManaged(enumerator));
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the the game object 'Sleeper' is inactive!"));
}

TEST_F(CoroutineTest, ManagedCoroutineKeepsTheRecordUntilReleased)
{
    GameObject& gameObject = MakeGameObject("Receiver");
    MonoBehaviour* behaviour = AddScript(gameObject, "Receiver");
    MonoObject* enumerator = mono_runtime_invoke(behaviour->FindMethod("Routine"), behaviour->GetInstance(), nullptr, nullptr);
    const int baseline = GetLiveCoroutineCount();
    MonoObject* managed = behaviour->StartCoroutineManaged(enumerator);
    ASSERT_NE(nullptr, managed);
    EXPECT_EQ("Routine0", DrainScriptLog());
    const int offset = GetFirstInstanceFieldOffset(mono_object_get_class(managed));
    // The managed coroutine holds its native record as a raw pointer in its first instance field,
    // and the test reads it from there.
    Coroutine* record = *reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(managed) + offset);
    RunFrames(2);
    EXPECT_EQ("Routine1", DrainScriptLog());
    // Finished, but the managed object still refers to it.
    EXPECT_TRUE(record->finished);
    EXPECT_EQ(baseline + 1, GetLiveCoroutineCount());
    // Gives up the managed object's hold, which lets the finished record go; record must not be
    // read after this. The pointer inside the managed object is cleared next, so that it does not
    // keep the address of a released record.
    Coroutine::ReleaseManagedCoroutine(record);
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
    *reinterpret_cast<Coroutine**>(reinterpret_cast<char*>(managed) + offset) = nullptr;
}

TEST_F(CoroutineTest, AsyncOperationResumesItsCoroutineAndRefusesASecondWaiter)
{
    GameObject& gameObject = MakeGameObject("Async");
    MonoBehaviour* behaviour = AddScript(gameObject, "AsyncWaiter");
    const int baseline = GetLiveCoroutineCount();
    ManualOperation* operation = new ManualOperation();
    MonoClass* operationClass = MonoManagerInstance()->GetCommonClasses().asyncOperation;
    ASSERT_NE(nullptr, operationClass);
    // mono_object_new allocates without running a constructor, so the test fills in the native
    // pointer by hand.
    MonoObject* managedOperation = mono_object_new(mono_domain_get(), operationClass);
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managedOperation) + GetFirstInstanceFieldOffset(operationClass)) = operation;
    MonoObject* instance = behaviour->GetInstance();
    // For a field of reference type Mono takes the object itself, not the address of a variable
    // holding it.
    mono_field_set_value(instance, mono_class_get_field_from_name(TestClass("AsyncWaiter"), "op"), managedOperation);

    MonoMethod* wait = behaviour->FindMethod("Wait");
    LogCapture log;
    behaviour->InvokeMethodOrCoroutine(wait, nullptr);
    // The first wait takes the operation's single place for a waiter, so this second one is
    // refused with an error.
    behaviour->InvokeMethodOrCoroutine(wait, nullptr);
    EXPECT_EQ("wait|wait", DrainScriptLog());
    EXPECT_TRUE(log.Contains("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can only be yielded once."));
    RunFrames(1);
    // The second waiter continues the next frame as for null.
    EXPECT_EQ("done", DrainScriptLog());
    RunFrames(2);
    EXPECT_EQ("", DrainScriptLog());
    operation->done = true;
    operation->InvokeCoroutine();
    EXPECT_EQ("done", DrainScriptLog());
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managedOperation) + GetFirstInstanceFieldOffset(operationClass)) = nullptr;
    operation->Release();
}

TEST_F(CoroutineTest, OnlyOneCoroutineWaitsForAnotherAndAFinishedOneResumesAtOnce)
{
    GameObject& gameObject = MakeGameObject("Shared");
    MonoBehaviour* behaviour = AddScript(gameObject, "SharedWait");
    LogCapture log;
    MonoObject* exception = nullptr;
    behaviour->CallMethod(behaviour->FindMethod("Begin"), nullptr, &exception);
    ASSERT_EQ(nullptr, exception);
    EXPECT_TRUE(log.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!"));
    RunFrames(4);
    EXPECT_EQ("long done|A resumed", DrainScriptLog());
    // The finished coroutine is still held by its managed object: yielding
    // it resumes the waiter within the same step.
    behaviour->CallMethod(behaviour->FindMethod("WaitAgain"), nullptr, &exception);
    // No frame runs between the call and this check, so the resume happened inside WaitAgain.
    EXPECT_EQ("C resumed", DrainScriptLog());
}

TEST_F(CoroutineTest, StoppingAWaitOnAnAsyncOperationLeavesTheOperationNothingToCall)
{
    GameObject& gameObject = MakeGameObject("Async");
    MonoBehaviour* behaviour = AddScript(gameObject, "AsyncWaiter");
    const int baseline = GetLiveCoroutineCount();
    ManualOperation* operation = new ManualOperation();
    MonoClass* operationClass = MonoManagerInstance()->GetCommonClasses().asyncOperation;
    ASSERT_NE(nullptr, operationClass);
    MonoObject* managedOperation = mono_object_new(mono_domain_get(), operationClass);
    AsyncOperation** slot = reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managedOperation)
                                                               + GetFirstInstanceFieldOffset(operationClass));
    *slot = operation;
    mono_field_set_value(behaviour->GetInstance(), mono_class_get_field_from_name(TestClass("AsyncWaiter"), "op"),
                         managedOperation);
    behaviour->InvokeMethodOrCoroutine(behaviour->FindMethod("Wait"), nullptr);
    EXPECT_EQ("wait", DrainScriptLog());
    EXPECT_TRUE(operation->HasCoroutineCallback());

    gameObject.Deactivate();
    // Stopping the coroutine takes its callback off the operation at once; otherwise the operation
    // would later call into a coroutine that is gone.
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
    // Opened after the deactivation, so a size of zero speaks for InvokeCoroutine: with no
    // callback it does nothing and reports nothing.
    LogCapture log;
    operation->done = true;
    operation->InvokeCoroutine();
    EXPECT_EQ("", DrainScriptLog());
    EXPECT_EQ(0u, log.Size());
    *slot = nullptr;
    operation->Release();
}

namespace
{
// A server whose answer waits until the test lets it go.
struct HeldServer
{
    // Atomic because the test thread sets it while the handler polls it on another thread.
    // Declared before the server, so it is constructed before and destroyed after the handler that
    // reads it.
    std::atomic<bool> release{false};
    LoopbackHTTPServer server{[this](const LoopbackRequest&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        LoopbackResponse response;
        response.body = "hello";
        return response;
    }};
    // The body runs before the members are destroyed, so a handler still looping is let go before
    // the server's own destructor starts.
    ~HeldServer() { release = true; }
};
} // namespace

// A script's coroutine fetching from a server that holds its answer; the
// player loop's streams step pumps the request.
class WebCoroutineTest : public CoroutineTest
{
protected:
    void SetUp() override
    {
        CoroutineTest::SetUp();
        ConnectWebRequests();
        baseline = GetLiveCoroutineCount();
    }
    void TearDown() override
    {
        held.release = true;
        DisconnectWebRequests();
        CoroutineTest::TearDown();
    }
    GameObject& StartFetch()
    {
        GameObject& gameObject = MakeGameObject("Web");
        MonoBehaviour* behaviour = AddScript(gameObject, "WebWaiter");
        // Set before Fetch is invoked, because the first step runs inside that call.
        SetStringField(*behaviour, "url", held.server.URL("/hello").c_str());
        behaviour->InvokeMethodOrCoroutine(behaviour->FindMethod("Fetch"), nullptr);
        EXPECT_EQ("sent", DrainScriptLog());
        return gameObject;
    }
    // Frames until the scripts log something, at most 10 s (or `frames` frames).
    std::string RunFramesUntilLogged(int frames = -1)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string logged;
        // The count rises from 0, so the default of -1 is never met and the deadline is the limit;
        // with 1, a single frame runs. On a timeout the result is empty, so a caller expecting
        // text fails instead of hanging.
        for (int i = 0; logged.empty() && i != frames && std::chrono::steady_clock::now() < deadline; ++i)
        {
            RunFrames(1);
            logged = DrainScriptLog();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return logged;
    }

    HeldServer held;
    int baseline = 0;
};

TEST_F(WebCoroutineTest, WebRequestResumesItsCoroutineWhenDone)
{
    StartFetch();
    RunFrames(5);
    EXPECT_EQ("", DrainScriptLog());
    held.release = true;
    EXPECT_EQ("done hello", RunFramesUntilLogged());
    // A request that is already done resumes its waiter on the next frame.
    EXPECT_EQ("again hello", RunFramesUntilLogged(1));
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
}

TEST_F(WebCoroutineTest, DeactivationDropsTheWaitOnAWebRequest)
{
    StartFetch().Deactivate();
    EXPECT_EQ(baseline, GetLiveCoroutineCount());
    held.release = true;
    EXPECT_EQ("", RunFramesUntilLogged(20));
}
