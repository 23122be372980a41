// The graph variable saver: a graph's boolean, float, integer and text
// variables and its nodes', saved by name through the game's serializer and
// written back, Out raised after; other fields are neither saved nor touched.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class GraphSaverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("GraphRoom");
        Call("GraphCases", "Subscribe");
        ScriptLog();
    }
};

TEST_F(GraphSaverTest, TheVariablesChangedAfterStartComeBackAndOutIsRaisedOnce)
{
    Call("GraphCases", "Set", {true, 0.75f, 3, true, 7, 2, "saved"});
    Call("ToggleCases", "Save", {"Master", "SavableComponentLink"});
    Call("GraphCases", "Set", {false, 0.0f, 0, false, 0, 0, "after"});
    Call("ToggleCases", "Restore", {"Master", "SavableComponentLink"});
    EXPECT_EQ("True 0.75 3 True 7 2 saved", Text(Call("GraphCases", "Values")));
    EXPECT_EQ("out", ScriptLog());
}

// The graph's 4 (its place, a vector, is not kept), each of its two nodes'
// 3 and the door's inner node's 3; the node that refers back to the door is
// walked once.
TEST_F(GraphSaverTest, EveryNodeIsWalkedOnce)
{
    EXPECT_EQ(13, Int(Call("GraphCases", "SavedEntries")));
}

TEST_F(GraphSaverTest, AnEntryForAMissingOrRetypedFieldIsPassedOver)
{
    Call("GraphCases", "Set", {true, 0.5f, 4, true, 1, 6, "saved"});
    Call("GraphCases", "AddStrayEntries");
    EXPECT_EQ("True 0.5 4 True 1 6 saved", Text(Call("GraphCases", "Values")));
    EXPECT_EQ("out", ScriptLog());
}
} // namespace
