// The graphs' frame in the player: the order of the host's steps, the lookups
// by name while empty, the hooks (relays added, game components never), hooks
// that follow their object, the lazy start signal, delay polls, target arrays,
// component calls that skip with one message, the teardown, the stamp check
// and the trace, on a test graph (FrameRoom, StaleRoom).

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
struct Registration
{
    Registration()
    {
        InstallManagedAllocationHook();
        AddEnvironment(GAME_TEST_DATA);
    }
} gRegistration;

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptLog();
        LoadLevel("FrameRoom");
        awake = ScriptLog();
    }

    std::string awake;
};

// Node events first (each node's in creation order, whatever order the graph
// entered them in, then the held graph's), then the owner, node by node in
// creation order (the held graph's nodes through it).
TEST_F(FrameTest, AwakeSubscribesNodeEventsInNodeOrderThenHandsTheOwnerOn)
{
    // (The room's host from before goes first.)
    const std::string expected = "add Out T1|add Out T3|add Out I1|owner T1 Frame Host|owner T3 Frame Host|owner I1 Frame Host";
    ASSERT_GE(awake.size(), expected.size());
    EXPECT_EQ(expected, awake.substr(awake.size() - expected.size()));
}

TEST_F(FrameTest, StartLooksUpByNameAddsRelaysAndNeverAddsGameComponents)
{
    EXPECT_EQ("Holder Lever/Lever Panel Bare null null null null", Text(Call("FrameCases", "Slots")));
    // The lever's relay was added; the bare object got no switch; the panel
    // has the graph's one handler.
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
    Call("FrameCases", "Send", {"run"});
    EXPECT_EQ("T3 3 Panel,null,Bare", ScriptLog());
}

TEST_F(FrameTest, ASecondSyncAndAnObjectMadeAfterTheStartChangeNothing)
{
    Call("FrameCases", "MakeLate");
    Call("FrameCases", "SyncAgain");
    Frames(2);
    EXPECT_EQ("Holder Lever/Lever Panel Bare null Late null null", Text(Call("FrameCases", "Slots")));
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
}

TEST_F(FrameTest, AnObjectMadeAfterTheStartIsNeverLookedUpByTheFrames)
{
    Call("FrameCases", "MakeLate");
    Frames(5);
    EXPECT_EQ("Holder Lever/Lever Panel Bare null null null null", Text(Call("FrameCases", "Slots")));
}

TEST_F(FrameTest, HooksFollowTheObjectTheirSlotHolds)
{
    const struct
    {
        const char* picked;
        const char* subscribers;
        const char* flipA;
        const char* flipB;
    } cases[] = {
        {"A", "True False 1 1 0", "picked flipped", ""},
        {"B", "True False 1 0 1", "", "picked flipped"},
        {"", "True False 1 0 0", "", ""},
        {"A", "True False 1 1 0", "picked flipped", ""},
    };
    for (const auto& c : cases)
    {
        Call("FrameCases", "Pick", {c.picked});
        EXPECT_EQ(c.subscribers, Text(Call("FrameCases", "Components"))) << c.picked;
        Call("FrameCases", "Flip", {"A"});
        EXPECT_EQ(c.flipA, ScriptLog()) << c.picked;
        Call("FrameCases", "Flip", {"B"});
        EXPECT_EQ(c.flipB, ScriptLog()) << c.picked;
    }
}

// The registry comes some frames after the start: its start signal is hooked
// on the first frame it exists and fires once; a host that starts after the
// signal went out never hears it.
TEST_F(FrameTest, TheLazyStartSignalIsHookedWhenTheMasterAppears)
{
    Frames(3);
    EXPECT_FALSE(Bool(Call("FrameCases", "HostStarted", {"Frame Host"})));
    Call("FrameCases", "MakeRegistry");
    Frames(3);
    EXPECT_EQ("started", ScriptLog());
    EXPECT_TRUE(Bool(Call("FrameCases", "HostStarted", {"Frame Host"})));
    Call("FrameCases", "AddLateHost");
    ScriptLog();
    Frames(3);
    EXPECT_EQ("", ScriptLog());
    EXPECT_FALSE(Bool(Call("FrameCases", "HostStarted", {"Late Host"})));
}

// A 1 s delay on quarter-second frames: Done in the frame its time runs
// out, the waiting flag cleared by the poll after; started again while
// waiting it counts from the start; zero seconds never report Done.
TEST_F(FrameTest, DelaysArePolledUntilDoneAndClearTheirFlagOnTheFrameAfter)
{
    Call("FrameCases", "StartDelay", {1.0f});
    EXPECT_EQ("True 0", Text(Call("FrameCases", "Delay")));
    Frames(3, 0.25);
    EXPECT_EQ("True 0", Text(Call("FrameCases", "Delay")));
    Frames(1, 0.25);
    EXPECT_EQ("True 1", Text(Call("FrameCases", "Delay")));
    EXPECT_EQ("ping holder", ScriptLog());
    Frames(1, 0.25);
    EXPECT_EQ("False 1", Text(Call("FrameCases", "Delay")));

    Call("FrameCases", "StartDelay", {1.0f});
    Frames(2, 0.25);
    Call("FrameCases", "StartDelay", {1.0f});
    Frames(3, 0.25);
    EXPECT_EQ("True 1", Text(Call("FrameCases", "Delay")));
    Frames(1, 0.25);
    EXPECT_EQ("True 2", Text(Call("FrameCases", "Delay")));

    Call("FrameCases", "StartDelay", {0.0f});
    Frames(1, 0.25);
    EXPECT_EQ("False 2", Text(Call("FrameCases", "Delay")));
    Frames(8, 0.25);
    EXPECT_EQ("False 2", Text(Call("FrameCases", "Delay")));
}

TEST_F(FrameTest, TargetArraysGrowOnFirstUseAndKeepTheirLength)
{
    EXPECT_EQ(0, Int(Call("FrameCases", "TargetLength")));
    Call("FrameCases", "RunProbe");
    Call("FrameCases", "RunProbe");
    EXPECT_EQ(3, Int(Call("FrameCases", "TargetLength")));
    EXPECT_EQ("T3 3 Panel,null,Bare|T3 3 Panel,null,Bare", ScriptLog());
}

TEST_F(FrameTest, ACallOnAMissingObjectOrComponentIsSkippedWithOneMessage)
{
    LogCapture log;
    Call("FrameCases", "Send", {"pings"});
    EXPECT_EQ("ping holder", ScriptLog());
    EXPECT_TRUE(Logged(log, "FrameGraph: ping missing skipped: M1 is not in the scene"));
    Call("FrameCases", "Pick", {"Holder"});
    Call("FrameCases", "FlipPicked");
    EXPECT_TRUE(Logged(log, "FrameGraph: flip picked skipped: A1 has no TestSwitch"));
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(FrameTest, AHeldGraphsNodeEventsReachItsFlows)
{
    Call("FrameCases", "FireInner");
    EXPECT_EQ("I1 out", ScriptLog());
}

TEST_F(FrameTest, BoolStepsWriteTheirVariableAndBranchesTestIt)
{
    EXPECT_EQ("True True True True False", Text(Call("FrameCases", "Bools", {true})));
    EXPECT_EQ("False False False False True", Text(Call("FrameCases", "Bools", {false})));
}

TEST_F(FrameTest, TheTraceRecordsFlowsNodeCallsAndCallsInOrder)
{
    const int mark = Int(Call("FrameCases", "Mark"));
    Call("FrameCases", "Send", {"run"});
    Call("FrameCases", "FireT1");
    Call("FrameCases", "Send", {"pings"});
    EXPECT_EQ("flow CustomEvent of L1|node T3 Execute|flow Out of T1|flow CustomEvent of L1|skip ping missing M1 is not in "
              "the scene|call ping holder",
              Text(Call("FrameCases", "Trace", {mark})));
    EXPECT_EQ("T3 3 Panel,null,Bare|T1 out|ping holder", ScriptLog());
}

// Scene hooks first, then the node events in the order they were made.
TEST_F(FrameTest, DestroyingTheHostRemovesEveryHookAndThenTheNodeEvents)
{
    Call("FrameCases", "Pick", {"A"});
    Call("FrameCases", "DestroyHost");
    EXPECT_EQ("remove Out T1|remove Out T3|remove Out I1", ScriptLog());
    EXPECT_EQ("True False 0 0 0", Text(Call("FrameCases", "Components")));
    Call("FrameCases", "Send", {"run"});
    Call("FrameCases", "Flip", {"Panel"});
    EXPECT_EQ("", ScriptLog());
}

TEST_F(FrameTest, AGraphAtRestAndAWaitingDelayAllocateNothingPerFrame)
{
    Call("FrameCases", "MakeRegistry");
    Frames(5);
    Call("FrameCases", "StartDelay", {100.0f});
    Frames(2);
    ManagedAllocationCounter counter;
    Frames(120);
    EXPECT_EQ(0u, counter.Objects());
}

TEST(StaleHostTest, AHostBuiltForAnotherRuntimeLogsOneErrorAndStaysInert)
{
    LogCapture log;
    LoadLevel("StaleRoom");
    Frames(3);
    EXPECT_EQ(2, ErrorLines(log, "This graph was built for another runtime"));
    EXPECT_EQ(2, ErrorLines(log));
    EXPECT_FALSE(Bool(Call("FrameCases", "HostHasGraph", {"Stale Host"})));
    EXPECT_FALSE(Bool(Call("FrameCases", "HostStarted", {"Stale Host"})));
    EXPECT_TRUE(Bool(Call("FrameCases", "HostStarted", {"Frame Host"})));
    // Only the live host's graph hooked the panel.
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
    Frames(3);
    EXPECT_EQ(2, ErrorLines(log));
}
} // namespace
