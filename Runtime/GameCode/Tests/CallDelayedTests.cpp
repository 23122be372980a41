/*
 * Checks the delayed call manager by registering calls whose user data is a string literal and
 * comparing the text they leave in the shared trace. The fixture supplies one live probe, a clock
 * moved by hand and Pass, which runs the due calls for a mask and returns what they traced. Time
 * stands still unless a test calls Frame, so due times are exact and several passes can share a
 * frame. The tests cover order, repetition, cancelling, cleanup and calls that change the manager
 * while it is running them.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Word.h"

namespace
{
void TraceCall(Object*, void* userData)
{
    Trace().push_back(static_cast<const char*>(userData));
}

void OtherCall(Object*, void* userData)
{
    Trace().push_back(std::string("other ") + static_cast<const char*>(userData));
}

void TraceCleanup(void* userData)
{
    Trace().push_back(std::string("cleanup ") + static_cast<const char*>(userData));
}

// Compares the text and not the pointers, since equal string literals need not share an address.
bool MatchText(void* userData, void* matchData)
{
    return std::string(static_cast<const char*>(userData)) == static_cast<const char*>(matchData);
}

class CallDelayedTest : public GameCodeTest
{
protected:
    void SetUp() override
    {
        GameCodeTest::SetUp();
        object = &MakeProbe("o");
        id = object->GetInstanceID();
        // Updates the frame time with the clock at zero, so the due times in the tests count from
        // 0.
        Frame(0.0);
    }

    // Both steps are needed: the first moves the fake clock, the second makes the time manager
    // take over the new time as a new frame.
    void Frame(double seconds)
    {
        AdvanceClock(seconds);
        GetTimeManager().UpdateFrameTime();
    }

    std::vector<std::string> Pass(int mask)
    {
        // Clearing first limits the result to this pass, but its entries stay in the trace
        // afterwards. A test that then looks at the output of a cancel has to clear it again.
        Trace().clear();
        GetDelayedCallManager().RunDue(mask);
        return Trace();
    }

    ProbeBehaviour* object = nullptr;
    int id = 0;
};

typedef std::vector<std::string> Strings;

TEST_F(CallDelayedTest, WakeUpAtMinus1000RunsBeforeStartAtMinus10InTheFirstMatchingPass)
{
    DelayedCallManager& calls = GetDelayedCallManager();
    // Registered in the reverse of the expected order, so the result shows sorting by due time:
    // -1000 comes before -10. Mask 7 contains the bits 1, 2 and 4, so Pass(4) runs both calls, and
    // the later passes with 1 and 2 find them gone.
    calls.CallDelayed(&TraceCall, id, -10.0f, (void*)"Start", 0.0f, &TraceCleanup, 7);
    calls.CallDelayed(&TraceCall, id, -1000.0f, (void*)"Awake", 0.0f, &TraceCleanup, 7);
    // Also due at once, but 32 shares no bit with 4, 1 or 2, so the call waits for Pass(32).
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"Late", 0.0f, nullptr, 32);
    EXPECT_EQ((Strings{"Awake", "cleanup Awake", "Start", "cleanup Start"}), Pass(4));
    EXPECT_EQ(Strings{}, Pass(1));
    EXPECT_EQ(Strings{}, Pass(2));
    EXPECT_EQ(Strings{"Late"}, Pass(32));
    EXPECT_EQ(0, calls.GetPendingCount());
}

TEST_F(CallDelayedTest, DueTimesRepeatingCallsAndTheNextFrameBit)
{
    DelayedCallManager& calls = GetDelayedCallManager();
    calls.CallDelayed(&TraceCall, id, 0.5f, (void*)"half", 0.0f, nullptr, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"repeat", 0.3f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"next", 0.0f, nullptr, 2 | 8);
    EXPECT_EQ(Strings{"repeat"}, Pass(2)); // "next" waits for the next frame
    // "repeat" has moved on to 0.3 and the clock has not advanced, so a second pass in the same
    // frame runs nothing.
    EXPECT_EQ(Strings{}, Pass(2));
    Frame(0.3);
    EXPECT_EQ((Strings{"next", "repeat"}), Pass(2)); // due order: "next" was due at 0
    Frame(0.3); // 0.6
    // At 0.6 "half", due at 0.5, comes before "repeat", whose third run is due at 0.6.
    EXPECT_EQ((Strings{"half", "repeat"}), Pass(2));
    // The count is 1 because the one-shot calls left the manager when they ran and just "repeat"
    // is pending.
    EXPECT_EQ(1, calls.CancelCallDelayed(id, &TraceCall));
    EXPECT_EQ(Strings{}, Pass(2));

    // A negative repeat rate runs once every frame until cancelled.
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"each", -1.0f, &TraceCleanup, 2);
    EXPECT_EQ(Strings{"each"}, Pass(2));
    EXPECT_EQ(Strings{}, Pass(2));
    // A new frame is enough for a negative rate; no time has to pass.
    Frame(0.0);
    EXPECT_EQ(Strings{"each"}, Pass(2));
    Trace().clear();
    EXPECT_EQ(1, calls.CancelAllCallDelayed(id));
    // The cleanup appears at the cancel and not after each run, because a repeating call still
    // needs its user data.
    EXPECT_EQ(Strings{"cleanup each"}, Trace());
}

TEST_F(CallDelayedTest, CallsForAMissingObjectAreDroppedWithTheirCleanup)
{
    DelayedCallManager& calls = GetDelayedCallManager();
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"gone", 1.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, 12345, 0.0f, (void*)"never", 0.0f, &TraceCleanup, 2);
    // "gone" is a repeating call, yet it is dropped for good once its object is destroyed. Neither
    // call traces its own text, just its cleanup.
    DestroyObjectHighLevel(object->GetGameObjectPtr());
    EXPECT_EQ((Strings{"cleanup gone", "cleanup never"}), Pass(2));
    EXPECT_EQ(0, calls.GetPendingCount());
}

TEST_F(CallDelayedTest, TheThreeCancelFormsRunTheCleanups)
{
    DelayedCallManager& calls = GetDelayedCallManager();
    ProbeBehaviour& other = MakeProbe("other");
    calls.CallDelayed(&TraceCall, id, 1.0f, (void*)"a", 0.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, id, 1.0f, (void*)"b", 0.0f, &TraceCleanup, 2);
    calls.CallDelayed(&OtherCall, id, 1.0f, (void*)"c", 0.0f, &TraceCleanup, 2);
    // The same function on another object, to show that cancelling by id leaves it pending until
    // its own cancel.
    calls.CallDelayed(&TraceCall, other.GetInstanceID(), 1.0f, (void*)"d", 0.0f, &TraceCleanup, 2);

    Trace().clear();
    // "a" has the same object and function as "b", so the match function alone decides which of
    // them goes.
    EXPECT_EQ(1, calls.CancelCallDelayed(id, &TraceCall, &MatchText, (void*)"b"));
    EXPECT_EQ(Strings{"cleanup b"}, Trace());
    EXPECT_TRUE(calls.HasDelayedCall(id, &TraceCall));
    Trace().clear();
    EXPECT_EQ(2, calls.CancelCallDelayedEither(id, &TraceCall, &OtherCall));
    EXPECT_EQ((Strings{"cleanup a", "cleanup c"}), Trace());
    Trace().clear();
    EXPECT_EQ(0, calls.CancelAllCallDelayed(id));
    EXPECT_EQ(1, calls.CancelAllCallDelayed(other.GetInstanceID()));
    EXPECT_EQ(Strings{"cleanup d"}, Trace());
}

TEST_F(CallDelayedTest, CancelsSeeOnlyTheCallsStillPendingAfterAPass)
{
    // Calls that ran, were rescheduled or were dropped in a pass leave the
    // cancels exactly the pending ones.
    DelayedCallManager& calls = GetDelayedCallManager();
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"once", 0.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"repeat", 1.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, id, 5.0f, (void*)"later", 0.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, 12345, 0.0f, (void*)"missing", 0.0f, &TraceCleanup, 2);
    // "repeat" has no cleanup here because it was rescheduled to 1.0, while "missing" has a
    // cleanup without a run. "later" is not due and leaves no entry.
    EXPECT_EQ((Strings{"once", "cleanup once", "repeat", "cleanup missing"}), Pass(2));
    EXPECT_EQ(0, calls.CancelAllCallDelayed(12345));
    EXPECT_TRUE(calls.HasDelayedCall(id, &TraceCall));
    EXPECT_FALSE(calls.HasDelayedCall(id, &OtherCall));
    Trace().clear();
    EXPECT_EQ(2, calls.CancelCallDelayed(id, &TraceCall));
    EXPECT_EQ((Strings{"cleanup repeat", "cleanup later"}), Trace());
    EXPECT_FALSE(calls.HasDelayedCall(id, &TraceCall));
    EXPECT_EQ(0, calls.GetPendingCount());
}

TEST_F(CallDelayedTest, ACallMayCancelItselfAndOthersAndRegisterNewOnes)
{
    DelayedCallManager& calls = GetDelayedCallManager();
    // Static so that the lambda can use it without a capture; a capturing lambda would not convert
    // to the plain function pointer that CallDelayed takes.
    static int target;
    target = id;
    calls.CallDelayed(
        [](Object*, void*) {
            Trace().push_back("first");
            GetDelayedCallManager().CancelAllCallDelayed(target);
            GetDelayedCallManager().CallDelayed(&TraceCall, target, 0.0f, (void*)"new", 0.0f, nullptr, 2);
        },
        id, 0.0f, nullptr, 1.0f, nullptr, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"second", 0.0f, &TraceCleanup, 2);
    // "second" was already due in this pass, but the cancel removes it before its turn, so just
    // its cleanup shows. "new" is due immediately too, yet waits for the next pass.
    EXPECT_EQ((Strings{"first", "cleanup second"}), Pass(2));
    EXPECT_EQ(Strings{"new"}, Pass(2));
}

TEST_F(CallDelayedTest, ACallThatClearsEverythingEndsThePassAndLaterCallsStillRun)
{
    // The pass's remaining due calls went with the clear: they neither run
    // nor come back when new calls take their places.
    DelayedCallManager& calls = GetDelayedCallManager();
    static int target;
    target = id;
    calls.CallDelayed(
        [](Object*, void*) {
            Trace().push_back("clear");
            GetDelayedCallManager().ClearAll();
            GetDelayedCallManager().CallDelayed(&TraceCall, target, 0.0f, (void*)"new", 0.0f, nullptr, 2);
        },
        id, 0.0f, nullptr, 0.0f, nullptr, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"second", 0.0f, &TraceCleanup, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"third", 0.0f, &TraceCleanup, 2);
    EXPECT_EQ((Strings{"clear", "cleanup second", "cleanup third"}), Pass(2));
    // The one pending call is "new", registered after the clear.
    EXPECT_EQ(1, calls.GetPendingCount());
    EXPECT_EQ(Strings{"new"}, Pass(2));
    EXPECT_EQ(0, calls.GetPendingCount());
}

TEST_F(CallDelayedTest, APassRunByACallLeavesTheOuterPassItsDueCalls)
{
    // A call may finish a level load, which runs a pass of its own (two
    // deep here); the outer pass still runs the rest of its calls, in order.
    DelayedCallManager& calls = GetDelayedCallManager();
    auto nest = [](Object*, void* userData) {
        Trace().push_back(static_cast<const char*>(userData));
        GetDelayedCallManager().RunDue(16);
    };
    auto nestAgain = [](Object*, void* userData) {
        Trace().push_back(static_cast<const char*>(userData));
        GetDelayedCallManager().RunDue(32);
    };
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"a", 0.0f, nullptr, 2);
    calls.CallDelayed(nest, id, 0.0f, (void*)"nest", 0.0f, nullptr, 2);
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"b", 0.0f, nullptr, 2);
    calls.CallDelayed(nestAgain, id, 0.0f, (void*)"inner", 0.0f, nullptr, 16);
    calls.CallDelayed(&TraceCall, id, 0.2f, (void*)"inner later", 0.0f, nullptr, 16);
    // Its mask matches all three nested passes. The innermost one, run by "inner" with 32, reaches
    // it first, so "c" appears before "b" and the outer passes do not run it again.
    calls.CallDelayed(&TraceCall, id, 0.0f, (void*)"c", 0.0f, nullptr, 2 | 16 | 32);
    EXPECT_EQ((Strings{"a", "nest", "inner", "c", "b"}), Pass(2));
    // "inner later" matches the nested mask 16 but is due at 0.2, so it outlives the whole nest.
    EXPECT_EQ(1, calls.GetPendingCount());
    Frame(0.3);
    EXPECT_EQ(Strings{"inner later"}, Pass(16));
}

TEST_F(CallDelayedTest, DestroyObjectDelayedDestroysAfterTheDelay)
{
    // Both ids are read while the object exists, since the pointer must not be used after the
    // destruction.
    int gameObjectID = object->GetGameObjectInstanceID();
    DestroyObjectDelayed(object->GetGameObjectPtr(), 0.5f);
    Pass(2);
    EXPECT_NE(nullptr, Object::FindLoadedObject(gameObjectID));
    Frame(0.3);
    Pass(1);
    EXPECT_NE(nullptr, Object::FindLoadedObject(gameObjectID));
    // The clock reaches 0.6, past the delay of 0.5; at 0.3 the object was still expected to be
    // there.
    Frame(0.3);
    Pass(1);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(gameObjectID));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(id));
}
} // namespace
