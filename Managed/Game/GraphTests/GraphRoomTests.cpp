// The graphs in their rooms, driven through the rooms' own components (a
// drop as the receiver raises it, a trigger as the item raises it, a dial
// turned, an item examined): the edge cases of their tables, each read back
// from the graph's trace. And four hosts built for another runtime: one
// error each, and graphs that do nothing.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
std::string TraceOf(const char* host, int mark, const char* kinds = "flow node")
{
    return Text(Call("GraphRoomCases", "Trace", {host, mark, kinds}));
}

int MarkOf(const char* host)
{
    return Int(Call("GraphRoomCases", "Mark", {host}));
}

class RoomETest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("RoomE");
        Frames(2);
    }
};

// Only the expected object (with the expected name, where there is one)
// matches; a partial match runs its delayed call alone; a drop while the
// receiver is out of play only records the object.
TEST_F(RoomETest, DropsMatchTheExpectedItemAndName)
{
    const struct
    {
        const char* receiver;
        int state;
        const char* item;
        const char* key;
        const char* trace;
    } cases[] = {
        {"Keyhole", 2, "Lens", "", "flow ItemDropped of O12|node E12 Execute"},
        {"Keyhole", 1, "Key", "", "flow ItemDroppedAlt of O12"},
        {"Left Socket", 2, "Lens", "blurred", "flow ItemDropped of O14|node E23 Execute|node E107 Execute"},
        {"Left Socket", 2, "Lens", "near",
         "flow ItemDropped of O14|node E23 Execute|node E24 Execute|node E25 Execute|node E169 Show|flow Shown of E169|"
         "node E190 Execute"},
        {"Keyhole", 2, "Key", "",
         "flow ItemDropped of O12|node E12 Execute|node E14 Execute|node E15 Execute|node E168 Show|flow Shown of E168|"
         "node E126 Execute|node E13 Execute|node E127 Execute|node E142 False|node E162 Execute"},
    };
    for (const auto& c : cases)
    {
        Call("GraphRoomCases", "SetState", {c.receiver, c.state});
        Call("GraphRoomCases", "SetKey", {c.item, c.key});
        const int mark = MarkOf("Graph E");
        Call("GraphRoomCases", "Drop", {c.item, c.receiver});
        EXPECT_EQ(c.trace, TraceOf("Graph E", mark)) << c.item << " on " << c.receiver << " in state " << c.state;
    }
    EXPECT_EQ(2, Int(Call("GraphRoomCases", "State", {"Panel"})));
    EXPECT_EQ(2, Int(Call("GraphRoomCases", "State", {"Left Lever"})));
}

// The clasp's delay starts its follower and the lid's animation at once;
// its end starts nothing.
TEST_F(RoomETest, TheClaspPlaysTheLidsAnimationAtOnceAndItsDelayRunsNothing)
{
    const int mark = MarkOf("Graph E");
    Call("GraphRoomCases", "Trigger", {"Clasp"});
    EXPECT_EQ("flow Triggered of O27|node E175 Show|flow Shown of E175|node E41 Execute|node E179 Execute", TraceOf("Graph E", mark));
    EXPECT_NE(std::string::npos, TraceOf("Graph E", mark, "view call").find("view go to view, none|call follower O29"));
    const int after = MarkOf("Graph E");
    Frames(40, 1.0 / 30.0);
    EXPECT_EQ(std::string::npos, TraceOf("Graph E", after).find("E41"));
}

// Before the first hint is armed, entering the table's view runs only its
// branch; the three goggles subscriptions run in slot order.
TEST_F(RoomETest, AnEarlyEntryDoesNothingAndTheGogglesSubscriptionsRunInOrder)
{
    int mark = MarkOf("Graph E");
    Call("GraphRoomCases", "Enter", {"Table View"});
    EXPECT_EQ("flow Entered of O32|node E42 In", TraceOf("Graph E", mark));
    mark = MarkOf("Graph E");
    Call("GraphRoomCases", "SwitchGoggles", {true});
    EXPECT_EQ("flow SwitchedOn of O5|node E61 In|node E62 False|node E76 Execute|node E203 Execute|node E132 Execute|"
              "flow SwitchedOn of O5|flow SwitchedOn of O5|node E138 Execute|node E70 In|node E198 In|node E199 In",
              TraceOf("Graph E", mark));
    EXPECT_FALSE(Bool(Call("GraphRoomCases", "Variable", {"Graph E", "GogglesFirstOn"})));
}

TEST(RoomFTest, ReceivedAndDropsOfOneReceiverReachHandlersOfTheirOwn)
{
    LoadLevel("RoomF");
    Frames(2);
    int mark = MarkOf("Graph F");
    Call("GraphRoomCases", "Receive", {"Left Socket"});
    EXPECT_EQ("flow Received of O14|node F119 Execute", TraceOf("Graph F", mark));
    Call("GraphRoomCases", "SetState", {"Left Socket", 2});
    mark = MarkOf("Graph F");
    Call("GraphRoomCases", "Drop", {"Lens", "Left Socket"});
    // The lens carries no name yet: a partial match, its delayed call alone.
    EXPECT_EQ("flow ItemDropped of O14|node F15 Execute|node F50 Execute", TraceOf("Graph F", mark));
}

// An entry shown before the music box's end sets nothing in play; the
// goggles' switches only keep their text.
TEST(RoomFTest, AnEntryShownBeforeTheMusicBoxEndsChangesNoPuzzleState)
{
    LoadLevel("RoomF");
    Frames(2);
    Call("GraphRoomCases", "SelectEntry", {0});
    const int mark = MarkOf("Graph F");
    Call("GraphRoomCases", "SwitchGoggles", {true});
    EXPECT_EQ("flow SwitchedOn of O5|flow EntryShown of O5|node F67 Execute|node F60 In|node F62 True", TraceOf("Graph F", mark));
    EXPECT_EQ(0, Int(Call("GraphRoomCases", "State", {"Tumbler 1"})));
}

class DialRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("DialRoom");
        Frames(2);
    }

    void Turn(float angle)
    {
        Call("GraphRoomCases", "TurnDial", {angle});
        Frames(2);
    }
};

// The first target twice: the name both times, the hint's delayed call
// and the indicator's change once (the dial turned a step at a time, each
// step raising one event).
TEST_F(DialRoomTest, TheFirstTargetTwiceNamesTheLensTwiceAndHintsOnce)
{
    Turn(45.0f);
    EXPECT_EQ("blurred", Text(Call("GraphRoomCases", "Key", {"Lens"})));
    const int mark = MarkOf("Graph G");
    for (const char* key : {"far", "blurred", "far"})
    {
        Turn(std::string(key) == "far" ? 90.0f : 45.0f);
        EXPECT_EQ(key, Text(Call("GraphRoomCases", "Key", {"Lens"})));
    }
    EXPECT_EQ("node G1 Execute|node G10 In|node G4 Execute|node G11 True|call SetShown false|node G5 Execute|"
              "node G1 Execute|node G10 In",
              TraceOf("Graph G", mark, "node call"));
    EXPECT_TRUE(Bool(Call("GraphRoomCases", "Variable", {"Graph G", "DialHintDone"})));
}

TEST_F(DialRoomTest, TheSecondTargetFirstNamesTheLensNearAndHints)
{
    Turn(45.0f);
    const int mark = MarkOf("Graph G");
    Turn(0.0f);
    EXPECT_EQ("near", Text(Call("GraphRoomCases", "Key", {"Lens"})));
    EXPECT_EQ("node G3 Execute|node G10 In|node G4 Execute|node G11 True", TraceOf("Graph G", mark, "node"));
}

// Another item's examination only copies it; ending any examination ends
// the hint, so the lens examined later shows none.
TEST_F(DialRoomTest, OnlyTheLensShowsTheExaminationHintAndOnlyUntilAnExaminationEnds)
{
    int mark = MarkOf("Graph G");
    Call("GraphRoomCases", "Examine", {"Cog"});
    EXPECT_EQ("flow ItemExamined of O2|node G7 Execute", TraceOf("Graph G", mark));
    EXPECT_FALSE(Bool(Call("GraphRoomCases", "IndicatorShown", {"Dial Hint"})));
    Call("GraphRoomCases", "EndExamination");
    EXPECT_FALSE(Bool(Call("GraphRoomCases", "Variable", {"Graph G", "ExamineHintPending"})));
    mark = MarkOf("Graph G");
    Call("GraphRoomCases", "Examine", {"Lens"});
    EXPECT_EQ("flow ItemExamined of O2|node G7 Execute|node G6 In", TraceOf("Graph G", mark));
    EXPECT_TRUE(Bool(Call("GraphRoomCases", "HudControlShown")));
    Call("GraphRoomCases", "EndExamination");
}

TEST_F(DialRoomTest, TheLensExaminedFirstShowsTheHint)
{
    Call("GraphRoomCases", "Examine", {"Lens"});
    Frames(2);
    EXPECT_EQ("Turn the dial on the lens", Text(Call("GraphRoomCases", "Caption")));
    EXPECT_TRUE(Bool(Call("GraphRoomCases", "IndicatorShown", {"Dial Hint"})));
    EXPECT_FALSE(Bool(Call("GraphRoomCases", "HudControlShown")));
    Call("GraphRoomCases", "EndExamination");
}

// Both graphs name the lens on the same event, UnnamedGraphG's host (which
// subscribed first) first.
TEST_F(DialRoomTest, BothGraphsNameTheLensOnOneEventInTheOrderTheySubscribed)
{
    LogCapture log;
    Turn(90.0f);
    size_t g = std::string::npos, h = std::string::npos;
    const std::vector<std::string> lines = log.Messages();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        if (g == std::string::npos && line.find("UnnamedGraphG: node G1 Execute") != std::string::npos)
            g = i;
        if (h == std::string::npos && line.find("UnnamedGraphH: node H1 Execute") != std::string::npos)
            h = i;
    }
    ASSERT_NE(std::string::npos, g);
    ASSERT_NE(std::string::npos, h);
    EXPECT_LT(g, h);
}

// After the start every named slot of every graph of a level holds its
// object, and each name is the name of exactly one object of the level.
TEST(GraphLevelTest, EveryNamedSlotHoldsTheOneObjectOfItsName)
{
    for (const char* level : {"RoomE", "RoomF"})
    {
        LoadLevel(level);
        Frames(2);
        EXPECT_EQ("", Text(Call("GraphRoomCases", "UnmatchedSlots"))) << level;
    }
}

// Each property of a host writes and reads its graph's variable.
TEST(GraphLevelTest, EveryHostPropertyWritesAndReadsItsGraphsVariable)
{
    const struct
    {
        const char* level;
        const char* host;
    } cases[] = {{"RoomE", "Graph E"}, {"RoomE", "Graph G"}, {"RoomF", "Graph F"}};
    for (const auto& c : cases)
    {
        LoadLevel(c.level);
        Frames(1);
        EXPECT_EQ("", Text(Call("GraphRoomCases", "RoundTrip", {c.host}))) << c.host;
    }
}

TEST(StaleGraphsTest, EachHostBuiltForAnotherRuntimeLogsOneErrorAndItsGraphDoesNothing)
{
    LogCapture log;
    LoadLevel("StaleGraphsRoom");
    Frames(3);
    EXPECT_EQ(4, ErrorLines(log, "This graph was built for another runtime"));
    EXPECT_EQ(4, ErrorLines(log));
    for (const char* host : {"Stale E", "Stale F", "Stale G", "Stale H"})
        EXPECT_FALSE(Bool(Call("GraphRoomCases", "HasGraph", {host}))) << host;
    // No graph hooked the switch, and its trigger reaches nothing.
    EXPECT_FALSE(Bool(Call("GraphRoomCases", "HasRelay", {"Switch"})));
    Call("GraphRoomCases", "Trigger", {"Switch"});
    Frames(3);
    EXPECT_EQ(4, ErrorLines(log));
}
} // namespace
