// The touch road: touch receivers and the messages they send, then the
// router that turns the shell's touches into records for the receiver
// under the finger.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class TouchReceiverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "TouchRoom")
            LoadLevel("TouchRoom");
        Call("TouchCases", "Reset");
        ScriptLog();
    }
};

TEST_F(TouchReceiverTest, AttachBeginsAtTheNewReceiverAndSaysNothingAtTheOld)
{
    Call("TouchCases", "Begin", {"A", 0});
    Call("TouchCases", "Update", {0});
    Call("TouchCases", "Attach", {0, "B"});
    Call("TouchCases", "Update", {0});
    Call("TouchCases", "End", {0});
    EXPECT_EQ("A began 0|A moved 0|B began 0|B moved 0|B ended 0", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, ALiftedTouchPassedOnBeginsAndEndsAtOnce)
{
    Call("TouchCases", "Begin", {"A", 3});
    Call("TouchCases", "Lift", {3});
    Call("TouchCases", "Attach", {3, "B"});
    EXPECT_EQ("A began 3|B began 3|B ended 3", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})) + Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, AReleasedTouchIsSilentFromThenOn)
{
    Call("TouchCases", "Begin", {"A", 1});
    Call("TouchCases", "Release", {"A", 1});
    Call("TouchCases", "Update", {1});
    Call("TouchCases", "End", {1});
    EXPECT_EQ("A began 1", ScriptLog());
    EXPECT_TRUE(Bool(Call("TouchCases", "Detached", {1})));
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    // Letting go of nothing changes nothing.
    Call("TouchCases", "ClearAll", {"B"});
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"B"})));
}

TEST_F(TouchReceiverTest, KeptReleasedTouchesStayCountedAndAttachAllKeepsTheirOrder)
{
    Call("TouchCases", "Begin", {"A", 4});
    Call("TouchCases", "Begin", {"A", 2});
    Call("TouchCases", "ReleaseAllKeep", {"A"});
    EXPECT_EQ(2, Int(Call("TouchCases", "Count", {"A"})));
    Call("TouchCases", "Update", {4});
    Call("TouchCases", "AttachAll", {"A", "B"});
    EXPECT_EQ("A began 4|A began 2|B began 4|B began 2", ScriptLog());
    EXPECT_EQ(0, Int(Call("TouchCases", "Count", {"A"})));
    EXPECT_EQ(2, Int(Call("TouchCases", "Count", {"B"})));
    EXPECT_EQ("B", Text(Call("TouchCases", "Owner", {2})));
    EXPECT_TRUE(Bool(Call("TouchCases", "OutOfRangeIsNull", {"B"})));
}
} // namespace
