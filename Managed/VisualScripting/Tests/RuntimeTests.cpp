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
