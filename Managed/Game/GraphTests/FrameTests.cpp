// The graphs' frame in the player: the order of the host's steps (held
// graphs' node events first, owners in creation order), the lookups by name
// while empty, the hooks (relays added, game components never) that follow
// their object, the lazy start signal and the master pair, relay tables run
// depth first with their sockets, delay polls, target arrays, component
// calls that skip with one message, held graphs' events, updates and
// mirrored flags, the teardown, the stamp check, the trace, wiring errors,
// and the traced variant (guard, breakpoints, publication), on test graphs
// (FrameRoom, StaleRoom, TracedRoom).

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

// The counter the steady-frame tests read counts what the frame's threads
// make, not what the runtime's finalizer thread makes for garbage collected
// while counting (which lands in a run of frames whenever a full collection
// does).
TEST(ManagedAllocationCounterTest, CountsTheCallingThreadButNotTheFinalizerThread)
{
    // Every case runs once first, so the counted window compiles nothing.
    Call("AllocationCounterCases", "Allocate");
    Call("AllocationCounterCases", "MakeGarbage", {64});
    Call("AllocationCounterCases", "Collect");
    const int finalizedBefore = Int(Call("AllocationCounterCases", "Finalized"));
    Call("AllocationCounterCases", "MakeGarbage", {64});
    {
        ManagedAllocationCounter counter(0);
        Call("AllocationCounterCases", "Collect");
        EXPECT_EQ(0u, counter.Objects());
        EXPECT_EQ(0u, counter.Bytes());
        Call("AllocationCounterCases", "Allocate");
        EXPECT_EQ(1u, counter.Objects());
        EXPECT_GT(counter.Bytes(), 0u);
    }
    // The finalizers did run, and allocate, inside the window.
    EXPECT_GT(Int(Call("AllocationCounterCases", "Finalized")), finalizedBefore);
}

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

// The held graph that registers its node events does so first (the other
// never does), then the graph's own node by node, when the host is made;
// at its wake the owner, node by node in creation order, a held graph's
// nodes through it at its place.
TEST_F(FrameTest, AHostRegistersHeldGraphsFirstThenOwnNodesAndHandsTheOwnerOnInCreationOrder)
{
    const std::string registered = "add Out I1|add Out T1|add Out T3|";
    const std::string owners = "owner T1 Frame Host|owner I1 Frame Host|owner T3 Frame Host|owner J1 Frame Host";
    ASSERT_GE(awake.size(), owners.size());
    EXPECT_EQ(owners, awake.substr(awake.size() - owners.size()));
    const size_t made = awake.find(registered);
    ASSERT_NE(std::string::npos, made);
    EXPECT_LE(made + registered.size(), awake.size() - owners.size());
}

// Shared labels come from the level's table; a label of the graph's own
// section wins over the shared one (P3 is B for others, A for this graph).
TEST_F(FrameTest, StartLooksUpByNameAddsRelaysAndNeverAddsGameComponents)
{
    EXPECT_EQ("Holder Lever/Lever Panel Bare null null null A null null", Text(Call("FrameCases", "Slots")));
    // The lever's relay was added; the bare object got no switch; the panel
    // has the graph's one handler.
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
}

TEST_F(FrameTest, ASecondSyncAndAnObjectMadeAfterTheStartChangeNothing)
{
    Call("FrameCases", "MakeLate");
    Call("FrameCases", "SyncAgain");
    Frames(2);
    EXPECT_EQ("Holder Lever/Lever Panel Bare null Late null A null null", Text(Call("FrameCases", "Slots")));
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
}

TEST_F(FrameTest, AnObjectMadeAfterTheStartIsNeverLookedUpByTheFrames)
{
    Call("FrameCases", "MakeLate");
    Frames(5);
    EXPECT_EQ("Holder Lever/Lever Panel Bare null null null A null null", Text(Call("FrameCases", "Slots")));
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
        {"A", "True False 1 1 0", "ping picked flipped", ""},
        {"B", "True False 1 0 1", "", "ping picked flipped"},
        {"", "True False 1 0 0", "", ""},
        {"A", "True False 1 1 0", "ping picked flipped", ""},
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

// The lever's event names pick their flow through ordinal compares (a name
// in other letter case picks none); rows run depth first: each row's
// continuations to their end before the next.
TEST_F(FrameTest, RelayTablesRunTheirRowsDepthFirstOnTheSocketsThatHold)
{
    const struct
    {
        const char* event;
        const char* log;
    } cases[] = {
        {"run", "T3 3 Panel,null,Bare"},
        {"Run", ""},
        {"order", "ping a|ping b|ping c|ping d"},
        {"pings", "ping holder"},
        {"nothing", ""},
    };
    for (const auto& c : cases)
    {
        Call("FrameCases", "Send", {c.event});
        EXPECT_EQ(c.log, ScriptLog()) << c.event;
    }
}

// The registry comes some frames after the start: its start signal is hooked
// on the first frame it exists and fires once; a host that starts after the
// signal went out never hears it; the master pair, taken in the hook pass
// only, stays empty.
TEST_F(FrameTest, TheLazyStartSignalIsHookedWhenTheMasterAppears)
{
    Frames(3);
    EXPECT_FALSE(Bool(Call("FrameCases", "HostStarted", {"Frame Host"})));
    Call("FrameCases", "MakeRegistry");
    Frames(3);
    EXPECT_EQ("ping started", ScriptLog());
    EXPECT_TRUE(Bool(Call("FrameCases", "HostStarted", {"Frame Host"})));
    EXPECT_EQ("null", Text(Call("FrameCases", "MasterPairOf", {"Frame Host"})));
    Call("FrameCases", "AddLateHost");
    ScriptLog();
    Frames(3);
    EXPECT_EQ("", ScriptLog());
    EXPECT_FALSE(Bool(Call("FrameCases", "HostStarted", {"Late Host"})));
}

// A 1 s delay on quarter-second frames: Done in the frame its time runs
// out, the waiting flag cleared by the poll after; started again while
// waiting it counts from the start and continues once; zero seconds never
// report Done.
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
    Frames(4, 0.25);
    EXPECT_EQ("False 2", Text(Call("FrameCases", "Delay")));

    Call("FrameCases", "StartDelay", {0.0f});
    Frames(1, 0.25);
    EXPECT_EQ("False 2", Text(Call("FrameCases", "Delay")));
    Frames(8, 0.25);
    EXPECT_EQ("False 2", Text(Call("FrameCases", "Delay")));
}

TEST_F(FrameTest, ARelayRunTwiceFillsItsTargetArrayAgainWithoutGrowingIt)
{
    EXPECT_EQ(0, Int(Call("FrameCases", "TargetLength")));
    Call("FrameCases", "Send", {"run"});
    Call("FrameCases", "Send", {"run"});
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

// The held graph's node event reaches its flow, which raises the held
// graph's event into its holder's flow; the graph whose node events were
// never registered hears nothing.
TEST_F(FrameTest, AHeldGraphsNodeEventsAndGraphEventReachTheFlows)
{
    Call("FrameCases", "FireInner", {"I"});
    EXPECT_EQ("ping I1 out|ping inner raised", ScriptLog());
    Call("FrameCases", "FireInner", {"J"});
    EXPECT_EQ("", ScriptLog());
    // Two raises: two handler calls, the graph the sender, a new arguments
    // object each time.
    EXPECT_EQ("2 True True True", Text(Call("FrameCases", "RaiseInnerTwice")));
}

// Node updates and held graphs in the update list at their creation places.
TEST_F(FrameTest, HeldGraphsUpdateAtTheirPlaceAmongTheNodeUpdates)
{
    Call("FrameCases", "Ticking", {true});
    Frames(1);
    Call("FrameCases", "Ticking", {false});
    EXPECT_EQ("tick T1|tick I1|tick T3|tick J1", ScriptLog());
}

// Entering the held graph sets its holder's copy of the held graph's flag;
// the copy follows the held graph's flag down in the frame it drops.
TEST_F(FrameTest, AMirrorIsSetByEnteringTheHeldGraphAndFallsWithItsFlag)
{
    EXPECT_EQ("False False", Text(Call("FrameCases", "Mirror")));
    Call("FrameCases", "Send", {"begin"});
    EXPECT_EQ("True True", Text(Call("FrameCases", "Mirror")));
    Frames(4, 0.25);
    EXPECT_EQ("True True", Text(Call("FrameCases", "Mirror")));
    Frames(1, 0.25);
    EXPECT_EQ("False False", Text(Call("FrameCases", "Mirror")));
}

TEST_F(FrameTest, BoolStepsWriteTheirVariableAndBranchesTestIt)
{
    EXPECT_EQ("True True True True False", Text(Call("FrameCases", "Bools", {true})));
    EXPECT_EQ("False False False False True", Text(Call("FrameCases", "Bools", {false})));
}

// One record a relay: the entry, then each row's step in the order run
// (a skipped call as a skip).
TEST_F(FrameTest, TheTraceRecordsEachRelayInTheOrderRun)
{
    const int mark = Int(Call("FrameCases", "Mark"));
    const int relays = Int(Call("FrameCases", "RelayCount"));
    Call("FrameCases", "Send", {"run"});
    Call("FrameCases", "FireT1");
    Call("FrameCases", "Send", {"pings"});
    EXPECT_EQ("flow CustomEvent of L1|node T8 Execute|node T9 Execute|node T3 Execute|node T10 Execute|node T11 Execute|"
              "node T12 Execute|flow Out of T1|call ping T1 out|flow CustomEvent of L1|node T8 Execute|node T9 Execute|"
              "node T10 Execute|skip ping missing M1 is not in the scene|call ping holder|node T11 Execute|node T12 Execute",
              Text(Call("FrameCases", "Trace", {mark})));
    EXPECT_EQ(relays + 14, Int(Call("FrameCases", "RelayCount")));
    EXPECT_EQ("T3 3 Panel,null,Bare|ping T1 out|ping holder", ScriptLog());
}

// Every kind of record has its word, which reads back as the kind in any
// case; a word of no kind reads as none.
TEST_F(FrameTest, EachTraceKindHasTheWordOfItsNameAndReadsBackFromIt)
{
    EXPECT_EQ("+++++++++ False False", Text(Call("FrameCases", "TraceWords")));
}

// Scene hooks first, then the node events in the order they were made, then
// the held graphs' (also the one that never registered its own).
TEST_F(FrameTest, DestroyingTheHostRemovesEveryHookThenTheNodeEventsThenTheHeldGraphs)
{
    Call("FrameCases", "Pick", {"A"});
    Call("FrameCases", "DestroyHost");
    EXPECT_EQ("remove Out T1|remove Out T3|remove Out I1|remove Out J1", ScriptLog());
    // The held graph's event has no subscriber left, so it is raised for nobody.
    EXPECT_FALSE(Bool(Call("FrameCases", "InnerSubscribed")));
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

// A label the level's names lack and continuations to a flow or a row that
// is not there: one error line each, naming the row, when the graph is first
// used.
TEST_F(FrameTest, TablesThatDoNotHoldTogetherLogOneErrorEach)
{
    LogCapture log;
    EXPECT_EQ(3, Int(Call("FrameCases", "WireMisnamed")));
    EXPECT_TRUE(Logged(log, "MisnamedGraph: the name table FrameRoom has no name for Q9"));
    EXPECT_TRUE(Logged(log, "MisnamedGraph: one.1 continues with a flow none that is not there"));
    EXPECT_TRUE(Logged(log, "MisnamedGraph: two.2 continues with a row 3 that is not there"));
    EXPECT_EQ(3, ErrorLines(log));
}

// A host's graph is wired when the host is made (on the loading thread for a
// level's host); what the wiring found is said when the host wakes, once.
TEST_F(FrameTest, AHostsWiringErrorsWaitForItsWakeAndAreSaidOnce)
{
    LogCapture log;
    Call("FrameCases", "MakeSleepingMisnamedHost");
    Frames(1);
    EXPECT_EQ(0, ErrorLines(log));
    Call("FrameCases", "WakeMisnamedHost");
    EXPECT_TRUE(Logged(log, "MisnamedGraph: the name table FrameRoom has no name for Q9"));
    EXPECT_TRUE(Logged(log, "MisnamedGraph: one.1 continues with a flow none that is not there"));
    EXPECT_TRUE(Logged(log, "MisnamedGraph: two.2 continues with a row 3 that is not there"));
    EXPECT_EQ(3, ErrorLines(log));
    Frames(2);
    EXPECT_EQ(3, Int(Call("FrameCases", "MisnamedHostNodes")));
    EXPECT_EQ(3, ErrorLines(log));
}

// A host's graph subscribes to its nodes' events when the host is made (a
// level's host on the loading thread); the wake only hands the owner on, so
// a node's event reaches its flow once.
TEST_F(FrameTest, AHostSubscribesItsNodeEventsWhenMadeAndItsWakeSubscribesNoneAgain)
{
    Call("FrameCases", "MakeSleepingFrameHost");
    EXPECT_EQ("add Out I1|add Out T1|add Out T3", ScriptLog());
    Call("FrameCases", "WakeSleepingFrameHost");
    EXPECT_EQ("owner T1 Sleeping Host|owner I1 Sleeping Host|owner T3 Sleeping Host|owner J1 Sleeping Host", ScriptLog());
    Frames(1);
    ScriptLog();
    Call("FrameCases", "FireSleepingHostsT1");
    EXPECT_EQ("ping T1 out", ScriptLog());
}

// With the registry there at the start, the master pair takes it in the hook pass.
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
    EXPECT_EQ("Registry", Text(Call("FrameCases", "MasterPairOf", {"Frame Host"})));
    // Only the live host's graph hooked the panel.
    EXPECT_EQ("True False 1 0 0", Text(Call("FrameCases", "Components")));
    Frames(3);
    EXPECT_EQ(2, ErrorLines(log));
}

// Every game graph's host is made from the graph's exposed table; none is
// written by hand beside its graph.
TEST(GraphHostsTest, EveryGameGraphsHostIsMadeFromItsExposedTable)
{
    EXPECT_EQ("", Text(Call("FrameCases", "HandWrittenHosts")));
}

class TracedFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("TracedRoom");
        Frames(1);
        ScriptLog();
    }
};

// Two flows that continue into each other: the 1001st relay since the
// handler's reset logs its class's loop message and ends its chain, and so
// does every relay after it, since neither handlers nor updates reset a
// tripped count. One message a relay: a chain of three (each step continuing
// into the next) logs one, as its first step ends it; three rows of one
// output (the lever's three compares, the input's three probes) log three.
TEST_F(TracedFrameTest, AfterTheGuardTripsEachRelayLogsOneLoopMessageAndEndsItsChain)
{
    LogCapture log;
    const struct
    {
        const char* action;
        const char* what;
        int frames;
        int compareMessages;
        int probeMessages;
        const char* state;
    } cases[] = {
        {"send", "once", 1, 0, 0, "0 False False"},
        {"send", "loop", 0, 3, 0, "1003 False False"},
        {"send", "loop", 2, 6, 0, "1006 False False"},
        {"run", "chain", 0, 6, 1, "1007 False False"},
        {"run", "rows", 1, 6, 4, "1010 False False"},
        {"send", "once", 0, 9, 4, "1013 False False"},
    };
    for (const auto& c : cases)
    {
        if (std::string(c.action) == "send")
            Call("FrameCases", "Send", {c.what});
        else
            Call("TracedCases", "Run", {c.what});
        Frames(c.frames);
        EXPECT_EQ(c.compareMessages, ErrorLines(log, "TracedGraph: the compares loop")) << c.what;
        EXPECT_EQ(c.probeMessages, ErrorLines(log, "TracedGraph: the probes loop")) << c.what;
        EXPECT_EQ(c.state, Text(Call("TracedCases", "State"))) << c.what;
    }
    EXPECT_EQ(13, ErrorLines(log));
    EXPECT_EQ("K3 1 Panel", ScriptLog());
}

// A breakpoint stops its relay; the next update runs that relay again with
// its successors (the rest of its chain) and nothing else. While paused
// every other relay ends at once and is lost: the rows of the same output
// after the stopped one, and a run started meanwhile.
TEST_F(TracedFrameTest, AResumedBreakpointRunsItsRelayAndItsSuccessors)
{
    LogCapture log;
    const struct
    {
        const char* input;
        const char* stop;
        const char* before;
        const char* resumed;
    } cases[] = {
        {"chain", "K4", "", "K4 0 |K5 0 |K6 0 "},
        {"chain", "K5", "K4 0 ", "K5 0 |K6 0 "},
        {"chain", "K6", "K4 0 |K5 0 ", "K6 0 "},
        {"rows", "K4", "", "K4 0 "},
        {"rows", "K5", "K4 0 ", "K5 0 "},
        {"rows", "K6", "K4 0 |K5 0 ", "K6 0 "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.input) + " stopped at " + c.stop);
        const std::string key = std::string("k") + (c.stop + 1) + "-key-of-the-traced-graph-of-tests-";
        Call("TracedCases", "Break", {key});
        Call("TracedCases", "Run", {c.input});
        EXPECT_EQ(c.before, ScriptLog());
        EXPECT_EQ("True True", Text(Call("TracedCases", "Pause")));
        Call("TracedCases", "Run", {c.input});
        Call("FrameCases", "Send", {"once"});
        EXPECT_EQ("", ScriptLog());
        Frames(1);
        EXPECT_EQ(c.resumed, ScriptLog());
        EXPECT_EQ("False False", Text(Call("TracedCases", "Pause")));
        Call("TracedCases", "Unbreak", {key});
    }
    EXPECT_EQ(6, LinesWith(log, "Breakpoint reached Probe at "));
    EXPECT_EQ(0, ErrorLines(log));
}

// The run through two probes stopped at the second: the update that resumes
// it runs it and its successors with no publication and no node updates;
// the update after it publishes again and updates the nodes.
TEST_F(TracedFrameTest, TheUpdateThatResumesABreakpointDoesNothingElse)
{
    LogCapture log;
    Call("TracedCases", "Break", {"k2-key-of-the-traced-graph-of-tests-"});
    Call("FrameCases", "Send", {"run"});
    EXPECT_EQ("K1 0 ", ScriptLog());
    EXPECT_TRUE(Logged(log, "Breakpoint reached Probe at "));
    EXPECT_EQ("5 True True", Text(Call("TracedCases", "State")));
    Call("TracedCases", "SetFlag", {false});
    Call("FrameCases", "Ticking", {true});
    Frames(1);
    EXPECT_EQ("K2 0 |ping after", ScriptLog());
    EXPECT_EQ("True", Text(Call("TracedCases", "Published", {"flag-first"})));
    Frames(1);
    Call("FrameCases", "Ticking", {false});
    EXPECT_EQ("tick K1|tick K2|tick K3|tick K4|tick K5|tick K6", ScriptLog());
    EXPECT_EQ("False", Text(Call("TracedCases", "Published", {"flag-first"})));
    EXPECT_EQ(0, ErrorLines(log));
}

// A scene hands a host its clips under the property names it gives.
TEST_F(TracedFrameTest, ASceneGivesAClipToAPropertyOfTheHostsOwnName)
{
    EXPECT_EQ("Click", Text(Call("TracedCases", "DrumClip")));
}

// A host with a table of its clips takes those through the table, and a clip
// property the table lacks as any host would.
TEST_F(TracedFrameTest, ATableHostTakesItsTablesClipsAndItsOtherClipProperties)
{
    EXPECT_EQ("Click Click", Text(Call("TracedCases", "TableClips")));
}

// Every frame each publication row under both its keys, a flag in one of two
// boxes kept for good.
TEST_F(TracedFrameTest, EachUpdatePublishesTheVariablesUnderBothKeys)
{
    const struct
    {
        const char* key;
        const char* value;
    } cases[] = {
        {"lever-first", "Lever"}, {"lever-second", "Lever"}, {"panel-first", "Panel"},
        {"panel-second", "Panel"}, {"flag-first", "True"},   {"flag-second", "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, Text(Call("TracedCases", "Published", {c.key}))) << c.key;
    Call("TracedCases", "SameBox");
    Frames(2);
    EXPECT_TRUE(Bool(Call("TracedCases", "SameBox")));
    ManagedAllocationCounter counter;
    Frames(60);
    EXPECT_EQ(0u, counter.Objects());
}
} // namespace
