// The runtime's base services: handler lists, the graph log, graph hosts
// and their hooks, driven through whole player frames.

#include "Managed/VisualScripting/Tests/GraphTestSupport.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
class GraphRuntime : public GraphTest
{
};

struct HandlerCase
{
    int scenario;
    const char* calls; // the raises, separated by '/', and the final handler count
};

class HandlerLists : public GraphTest, public ::testing::WithParamInterface<HandlerCase>
{
};

TEST_P(HandlerLists, StayConsistentWhenHandlersChangeThemDuringARaise)
{
    int scenario = GetParam().scenario;
    void* arguments[] = {&scenario};
    EXPECT_EQ(GetParam().calls, Text("RuntimeCases", "HandlerList", arguments));
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, HandlerLists,
    ::testing::Values(HandlerCase{0, "AA/A/A 1"},  // twice in, one out, an absent one changes nothing
                      HandlerCase{1, "AB/B 1"},    // a handler that leaves still finished its call
                      HandlerCase{2, "A/A 1"},     // one taken out by an earlier one is not called
                      HandlerCase{3, "AB/ABC 3"},  // one added during a raise waits for the next
                      HandlerCase{4, "BA/A 1"}));  // one taken out after its call is gone next time

TEST_F(GraphRuntime, GraphLogGoesOutAtItsLevelBehindThePrefix)
{
    LogCapture log;
    Run("RuntimeCases", "LogLevels");
    std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(6u, entries.size());
    const char* texts[] = {"level 0", "level 1", "level 2", "level 7", "level -1", "no level"};
    const int modes[] = {kScriptingLog, kScriptingWarning, kScriptingError, kScriptingLog, kScriptingLog, kScriptingLog};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(std::string("[Graphs] ") + texts[i], entries[i].message);
        EXPECT_NE(0, entries[i].mode & modes[i]) << texts[i];
    }
}
} // namespace

namespace
{
void LeverScene(bool stale, bool registry)
{
    void* arguments[] = {&stale, &registry};
    GraphTest::Run("RuntimeCases", "LeverScene", arguments);
}

std::string LeverState()
{
    return GraphTest::Text("RuntimeCases", "LeverState");
}

// A pull, a delay of half a second, then the door hides and its chime plays:
// the delay ends on the first update after it ran its half second, and the
// chime (two mixed blocks long) has stopped two frames later.
TEST_F(GraphRuntime, ATriggerDelaysThenHidesTheDoorAndPlaysItsChimeOnTheirFrames)
{
    LeverScene(false, true);
    Frame(0.0);
    EXPECT_EQ("Lever started at 0", TakeLog());
    EXPECT_EQ("graph started True pulls 0 door True chime False nodes 1", LeverState());

    Frame(0.25);
    Run("RuntimeCases", "Pull", nullptr);
    EXPECT_EQ("Lever pulled at 0.25", TakeLog());
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ("graph started True pulls 1 door True chime False nodes 1", LeverState());
    Frame(0.25);
    EXPECT_EQ("door hidden at 1", TakeLog());
    EXPECT_EQ("graph started True pulls 1 door False chime True nodes 1", LeverState());
    Frames(3, 0.25);
    EXPECT_EQ("graph started True pulls 1 door False chime False nodes 1", LeverState());
    EXPECT_EQ("", TakeLog());
}

TEST_F(GraphRuntime, AHostBuiltForAnotherRuntimeLogsOnceAndNeverDrivesItsGraph)
{
    LogCapture log;
    LeverScene(true, true);
    Frames(2, 0.25);
    Run("RuntimeCases", "Pull", nullptr);
    Frames(4, 0.25);
    ASSERT_EQ(1u, log.Count(kScriptingError));
    EXPECT_EQ("[Graphs] This graph was built for another runtime, version 1.4.0", log.Entries()[0].message);
    EXPECT_EQ("no graph started False pulls 0 door True chime False nodes 0", LeverState());
    EXPECT_EQ("", TakeLog());
}

// Without a master object the graph tries again every frame; once a registry
// wakes, the graph hooks the start event on it, which fires at the
// registry's first update.
TEST_F(GraphRuntime, TheMasterHookIsRetriedUntilARegistryWakes)
{
    LeverScene(false, false);
    Frames(3, 0.25); // game time 0 (the first frame), 0.25, 0.5
    EXPECT_EQ("", TakeLog());
    Run("RuntimeCases", "AddRegistry", nullptr);
    Frame(0.25);
    EXPECT_EQ("Lever started at 0.75", TakeLog());
    Frames(2, 0.25);
    EXPECT_EQ("", TakeLog());
}

TEST_F(GraphRuntime, ADestroyedHostTakesItsHandlersOffTheEventNodes)
{
    LeverScene(false, true);
    Frame(0.0);
    TakeLog();
    Run("RuntimeCases", "DestroyLever", nullptr);
    Frame(0.25);
    Run("RuntimeCases", "Pull", nullptr);
    EXPECT_EQ("", TakeLog());
    EXPECT_EQ("0 0", Text("RuntimeCases", "LeverHandlerCounts"));
}
} // namespace
