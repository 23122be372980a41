// The track network: touches routed to the shuttle, the companion or the
// camera, the shuttle's speed limit, its junction choices (a track of its
// own node or of a coincident one), the goal, sleep, and the saved edge.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstdio>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class TrackNetworkTest : public RoomTest
{
protected:
    TrackNetworkTest() : RoomTest("TrackRoom") {}

    static std::string Edge() { return Text(Call("TrackCases", "Edge")); }
    // The finger on the shuttle, then moved to each point in turn, a frame each.
    static void DragThrough(std::initializer_list<std::pair<float, float>> points)
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        std::sscanf(Text(Call("TrackCases", "Where")).c_str(), "%f %f %f", &x, &y, &z);
        Call("TrackCases", "Down", {0, x, y});
        for (const auto& p : points)
        {
            Call("TouchDriver", "MoveTo", {0, p.first, p.second, 0.0f});
            Frames(1);
        }
    }
};

TEST_F(TrackNetworkTest, TouchesGoToTheShuttleTheCompanionOrTheCamera)
{
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Network", "PuzzleItemTrackNetwork"})));
    Call("TrackCases", "Down", {0, -1.5f, 0.0f});
    EXPECT_EQ("Shuttle", Text(Call("TouchDriver", "Owner", {0})));
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Shuttle", "TrackShuttle"})));
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Network", "PuzzleItemTrackNetwork"})));
    Call("TrackCases", "Down", {1, 3.0f, -3.0f});
    EXPECT_EQ("Companion", Text(Call("TouchDriver", "Owner", {1})));
    Call("TrackCases", "Down", {2, 1.0f, -1.0f});
    EXPECT_EQ("Camera Touches", Text(Call("TouchDriver", "Owner", {2})));
    // Let go with the companion asleep, the network sleeps.
    Call("TouchDriver", "Reset");
    Call("ItemCasesCommon", "SetEnabled", {"Companion", "ProbeKnob", false});
    Frames(2);
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Network", "PuzzleItemTrackNetwork"})));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Shuttle", "TrackShuttle"})));
}

// A finger far ahead moves the shuttle a sixtieth of a unit a frame (the
// edge is two long); a finger close by, to the finger.
TEST_F(TrackNetworkTest, TheShuttleFollowsTheFingerAtMostAtItsSpeed)
{
    DragThrough({{-0.5f, 0.0f}});
    EXPECT_EQ("N0 N1 0.258", Edge());
    Call("TouchDriver", "Reset");
    DragThrough({{-1.47f, 0.0f}});
    EXPECT_EQ("N0 N1 0.265", Edge());
}

// At the junction N1: toward N3 takes that track; straight back keeps the edge.
TEST_F(TrackNetworkTest, AtAJunctionTheShuttleTakesTheTrackTheFingerPointsAlong)
{
    Call("TrackCases", "Put", {"Network/N0", "Network/N1", 0.995f});
    DragThrough({{0.1f, 0.5f}});
    EXPECT_EQ("N3 N1", Edge().substr(0, 5));
    Call("TouchDriver", "Reset");
    Call("TrackCases", "Put", {"Network/N0", "Network/N1", 0.995f});
    DragThrough({{-1.0f, 0.0f}});
    EXPECT_EQ("N0 N1", Edge().substr(0, 5));
    EXPECT_LT(Float(Call("ItemCasesCommon", "GetFloat", {"Shuttle", "TrackShuttle", "position"})), 0.995f);
}

// N5 stands at N3's spot: from N3 the shuttle passes onto N5's track to N6,
// the goal, which solves the network and lets go of the finger.
TEST_F(TrackNetworkTest, ACoincidentNodeJoinsItsTrackAndTheGoalSolvesTheNetwork)
{
    Subscribe("Network", "PuzzleItemTrackNetwork");
    Call("TrackCases", "Put", {"Network/N1", "Network/N3", 0.995f});
    Frames(1);
    DragThrough({{1.0f, 2.1f}});
    EXPECT_EQ("N5 N6", Edge().substr(0, 5));
    Call("TouchDriver", "Reset");
    Call("TrackCases", "Put", {"Network/N5", "Network/N6", 0.98f});
    DragThrough({{2.5f, 2.0f}, {2.5f, 2.0f}});
    const std::string log = ScriptLog();
    EXPECT_EQ(1, Count(log, "Network triggered")) << log;
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
}

TEST_F(TrackNetworkTest, TheShuttleSaysWhenItArrivesAtANode)
{
    Call("TrackCases", "Put", {"Network/N0", "Network/N1", 0.985f});
    DragThrough({{0.2f, 0.0f}});
    EXPECT_EQ(1, Count(ScriptLog(), "sound Arrive"));
    DragThrough({{0.4f, 0.0f}});
    EXPECT_EQ(0, Count(ScriptLog(), "sound Arrive"));
}

TEST_F(TrackNetworkTest, TheSavedEdgeComesBackAndNodesTheNetworkLacksAreRefused)
{
    Call("TrackCases", "Put", {"Network/N1", "Network/N4", 0.5f});
    Call("ToggleCases", "Save", {"Network", "PuzzleItemTrackNetwork"});
    Call("TrackCases", "Put", {"Network/N0", "Network/N1", 0.25f});
    Call("ToggleCases", "Restore", {"Network", "PuzzleItemTrackNetwork"});
    EXPECT_EQ("N1 N4 0.5", Edge());
    EXPECT_EQ("0 -1 0", Text(Call("TrackCases", "Where")));
    LogCapture log;
    Call("TrackCases", "RestoreGone");
    EXPECT_EQ("N1 N4 0.5", Edge());
    EXPECT_EQ(1, WarningLines(log, "fromNodeName \"Gone\" is not in the level"));
}
} // namespace
