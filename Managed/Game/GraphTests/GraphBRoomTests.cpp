// UnnamedGraphB in its level, the observatory, driven through the level's
// own components (a trigger as the item raises it, a drop as the receiver
// raises it, a custom event sent to every object, a keypad's pattern, the
// crystal's picked-up event, the saver's Out, a view entered, the camera
// rig's sweep): one trace check a flow, against the tables of Flows.table,
// and what the flows leave in the level. And the level test: every named
// slot holds an object, every name matches one object.

#include "Managed/Game/GraphTests/DesignTables.h"
#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace GameWorld;
using namespace ShapeCheck;

namespace
{
const char* const kHost = "Graph Registry";
const char* const kKinds = "flow node call view copy tick skip";

// The relays of the moment of play the table of Data/RoomB/Flows.table
// is named for, as the trace writes them ("flow Triggered of sceneObject12").
std::vector<std::string> Flow(const std::string& moment)
{
    return DesignTables::Load("RoomB/Flows.table", moment).Lines({"kind", "relay"});
}

class GraphBRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("GraphRoomB");
        // Past the opening's custom event and the clips it starts.
        Frames(60);
    }

    int Mark() { return Int(Call("GraphRoomCases", "Mark", {kHost})); }

    std::vector<std::string> Since(int mark) { return Split(Text(Call("GraphRoomCases", "Trace", {kHost, mark, kKinds}))); }

    // The flow's relays for what `act` does, over `seconds` of play.
    void ExpectFlow(const std::string& header, const std::function<void()>& act, double seconds = 0.1)
    {
        const int mark = Mark();
        act();
        Frames(int(seconds * 60.0 + 0.5));
        ExpectSame(Flow(header), Since(mark), header);
    }

    static void Trigger(const char* item) { Call("GraphRoomCases", "Trigger", {item}); }
    static void Drop(const char* item, const char* receiver) { Call("GraphRoomCases", "Drop", {item, receiver}); }
    static void SetState(const char* item, int state) { Call("GraphRoomCases", "SetState", {item, state}); }
    static int State(const char* item) { return Int(Call("GraphRoomCases", "State", {item})); }
    static void Send(const char* name) { Call("GraphBCases", "SendCustomEvent", {name}); }
    static int StageValue() { return Int(Call("GraphBCases", "StageValue", {kHost})); }
    static void SetStageValue(int value) { Call("GraphBCases", "SetStageValue", {kHost, value}); }
    static bool Visible(const char* name) { return Bool(Call("GraphBCases", "Visible", {name})); }
};

// One of the hook pass's promises: after the start every slot that names an
// object holds it, and every name of the level's table is one object's.
TEST_F(GraphBRoomTest, EverySlotHoldsTheOneObjectOfItsName)
{
    EXPECT_EQ("", Text(Call("GraphRoomCases", "UnmatchedSlots")));
}

TEST_F(GraphBRoomTest, TheFirstReceiversFlows)
{
    ExpectFlow("E01, and N002 when node 2's clip ends", [] { Trigger("Star Button"); }, 1.0);
    EXPECT_EQ(2, State("Star Lens"));
    EXPECT_EQ(2, State("Lens Cover"));
    // Out of play (state 1), the socket raises ItemDroppedAlt: the object is
    // kept and nothing else happens.
    ExpectFlow("E03: the lens on its socket out of play", [] { Drop("Star Lens", "Lens Socket"); });
    ExpectFlow("E24", [] { Trigger("Star Lens"); });
    ExpectFlow("E23, its clip's bell (E05 plays node 10), N001", [] { Trigger("Bell Rope"); }, 1.5);
    EXPECT_EQ(2, State("Lens Socket"));
    ExpectFlow("E02: the lens matched", [] { Drop("Star Lens", "Lens Socket"); });
    EXPECT_EQ(0, State("Lens Socket"));
    EXPECT_EQ(2, State("Socket Lever"));
    EXPECT_TRUE(Visible("Socket Lever"));
    SetState("Lens Socket", 2);
    ExpectFlow("E02: another object", [] { Drop("Mirror", "Lens Socket"); });
    ExpectFlow("E04", [] { Trigger("Socket Lever"); });
}

// Every custom event reaches all six hookups; only an exact name passes a
// compare (a name differing by case does not, nor an empty one).
TEST_F(GraphBRoomTest, TheFirstCustomEventsFlowAndNamesThatMatchNone)
{
    ExpectFlow("E05: the clock wound, then N007", [] { Send("clock wound"); }, 1.0);
    EXPECT_EQ(2, State("Telescope Crank"));
    EXPECT_TRUE(Visible("Chart Lamp"));
    EXPECT_TRUE(Visible("Clock Light 1"));
    for (const char* name : {"Clock Wound", "", "somebody knocks"})
        ExpectFlow("A custom event no flow's text matches", [name] { Send(name); });
}

TEST_F(GraphBRoomTest, TheSecondReceiversFlowsAndTheirDelays)
{
    ExpectFlow("E06", [] { Trigger("Valve Wheel"); });
    EXPECT_EQ(2, State("Silver Key"));
    EXPECT_EQ(0, State("Valve Wheel"));
    ExpectFlow("E07", [] { Trigger("Silver Key"); });
    ExpectFlow("E08: another object", [] { Drop("Mirror", "Key Plate"); });
    // The shutter's clip starts 1.0 s after the drop, the save 2.0 s after
    // the clip has ended.
    ExpectFlow("E08: the silver key, its two delays, the key turned (E11) and N017", [] { Drop("Silver Key", "Key Plate"); },
               4.0);
    EXPECT_FALSE(Visible("Shutter"));
    EXPECT_TRUE(Visible("Telescope"));
    ExpectFlow("E09", [] { Drop("Silver Key", "Key Plate"); });
}

// The crank's four sequences by StageValue, each raising StageValue to 2
// only when its scene clip has ended, and the shared tail clearing the
// crank's latch so that it can be triggered again.
TEST_F(GraphBRoomTest, TheStageFlowByStageValueAndWhatFollowsEachStage)
{
    const int mark = Mark();
    Trigger("Telescope Crank");
    Frames(6);
    EXPECT_EQ(0, StageValue()) << "StageValue changes only when node 77's clip has ended";
    Frames(60);
    ExpectSame(Flow("E10 at stage 0, then N065"), Since(mark), "E10 at stage 0");
    EXPECT_EQ(2, StageValue());
    EXPECT_FALSE(Bool(Call("GraphBCases", "Latched", {"Telescope Crank"})));
    EXPECT_EQ(2, State("Valve Wheel"));
    ExpectFlow("E10 at stage 2, then the tail alone (N035)", [] { Trigger("Telescope Crank"); }, 1.0);
    ExpectFlow("E10 at stage 1, then N066", [] { SetStageValue(1); Trigger("Telescope Crank"); }, 1.0);
    EXPECT_TRUE(Bool(Call("GraphBCases", "KeyEnabled", {1})));
    ExpectFlow("E10 at stage 3, then N067", [] { SetStageValue(3); Trigger("Telescope Crank"); }, 1.0);
    EXPECT_EQ(2, State("Dome Wheel"));
    EXPECT_TRUE(Visible("Brass Lever"));
    // Any other value the host may write makes the trigger do nothing.
    ExpectFlow("E10 at another stage", [] { SetStageValue(5); Trigger("Telescope Crank"); }, 1.0);
    EXPECT_EQ(5, StageValue());
}

TEST_F(GraphBRoomTest, TheKeypadsThreePatterns)
{
    ExpectFlow("E12, E13, E18 for key value 0, and E12's delay", [] { Call("GraphBCases", "ReportPattern", {0}); }, 1.6);
    EXPECT_EQ(1, StageValue());
    EXPECT_FALSE(Bool(Call("GraphBCases", "KeyEnabled", {0})));
    ExpectFlow("E12, E13, E18 for key value 1", [] { Call("GraphBCases", "ReportPattern", {1}); });
    EXPECT_EQ(2, State("Mirror Catch"));
    ExpectFlow("E12, E13, E18 for key value 2, and E18's clips", [] { Call("GraphBCases", "ReportPattern", {2}); }, 1.4);
    EXPECT_EQ(2, State("Crystal"));
    ExpectFlow("E12, E13, E18 for another key value", [] { Call("GraphBCases", "ReportPattern", {3}); });
}

TEST_F(GraphBRoomTest, TheMirrorsFlows)
{
    ExpectFlow("E14", [] { Trigger("Mirror Catch"); });
    EXPECT_EQ(2, State("Mirror"));
    ExpectFlow("E15", [] { Trigger("Mirror"); });
    ExpectFlow("E16: another object", [] { Drop("Star Lens", "Mirror Mount"); });
    ExpectFlow("E16: the mirror", [] { Drop("Mirror", "Mirror Mount"); });
    EXPECT_TRUE(Bool(Call("GraphBCases", "KeyEnabled", {2})));
    // In state 0 the mount raises its alternative event: even the mirror only
    // updates the variable.
    ExpectFlow("E17", [] { Drop("Mirror", "Mirror Mount"); });
}

// The fade to white 1.5 s after the trigger, the switch while it is white,
// the fade back over 1.0 s; then the saver's Out makes the switch again
// while SwitchValue holds.
TEST_F(GraphBRoomTest, TheControlSwitchSequenceAndTheSwitchMadeAgainOnRestore)
{
    ExpectFlow("E20, its delay and its two fades", [] { Trigger("Dome Wheel"); }, 3.0);
    EXPECT_EQ("Tower Camera", Text(Call("GraphBCases", "ActiveController")));
    EXPECT_TRUE(Bool(Call("GraphRoomCases", "Variable", {kHost, "SwitchValue"})));
    EXPECT_EQ(2, State("Brass Lever"));
    ExpectFlow("E22 with SwitchValue true", [] { Call("GraphBCases", "RestoreLink", {kHost}); });
    Call("GraphRoomCases", "SetVariable", {kHost, "SwitchValue", false});
    ExpectFlow("E22 with SwitchValue false", [] { Call("GraphBCases", "RestoreLink", {kHost}); });
}

TEST_F(GraphBRoomTest, TheCrystalTheHatchAndTheCrystalsMount)
{
    ExpectFlow("C2", [] { Call("GraphBCases", "RaiseExtraEvent", {"Crystal"}); });
    EXPECT_EQ(3, StageValue());
    ExpectFlow("E25, the hatch opened (E49), its delay", [] { Trigger("Brass Lever"); }, 1.7);
    EXPECT_EQ(2, State("Crystal Mount"));
    EXPECT_TRUE(Visible("Hatch Light"));
    ExpectFlow("E26: another object", [] { Drop("Star Lens", "Crystal Mount"); });
    ExpectFlow("E26: the crystal, its delay, N101", [] { Drop("Crystal", "Crystal Mount"); }, 1.7);
    EXPECT_EQ(0, State("Crystal Mount"));
    ExpectFlow("E27", [] { Drop("Crystal", "Crystal Mount"); });
}

// The custom events of the master object, each its own flow, and the end:
// the beacon's clip, a tenth of a second's white fade, the level finished
// and the two seconds' fade back.
TEST_F(GraphBRoomTest, TheCustomEventFlowsAndTheLevelsEnd)
{
    ExpectFlow("E11: the key turned, and its clips' ends", [] { Send("key turned"); }, 1.0);
    ExpectFlow("E19: the mirror set, then N058", [] { Send("MirrorSet"); }, 1.0);
    EXPECT_TRUE(Visible("Shutter"));
    EXPECT_EQ(2, State("Chart Drawer"));
    ExpectFlow("E21: night falls, and its clips' ends", [] { Send("night falls"); }, 1.0);
    ExpectFlow("E48: dawn breaks, N115, N117 and the fade back", [] { Send("dawn breaks"); }, 3.0);
}

// The camera rig's sweep to the dome is cut: its text reaches C1 alone.
TEST_F(GraphBRoomTest, TheCameraCutOfTheSweepToTheDome)
{
    ExpectFlow("C1: the cut of the sweep to the dome",
               [] { Call("GraphBCases", "Sweep", {"Dome View", "ToDome"}); }, 2.0);
}

TEST_F(GraphBRoomTest, AViewPointsBannerAndTheSingleAnimationTriggers)
{
    ExpectFlow("E28: a view point entered, its banner closed (N105): the reset leaves the view", [] {
        Call("GraphRoomCases", "Enter", {"Nook View 1"});
        // The banner comes up after 0.5 s and may close a second later.
        Frames(120);
        Call("GraphBCases", "CloseBanner");
    });
    ExpectFlow("E28 and E29: a view point entered and left before its banner", [] {
        Call("GraphRoomCases", "Enter", {"Nook View 1"});
        Call("GraphRoomCases", "Enter", {"Lens View"});
    });
    ExpectFlow("E46 and E47", [] { Trigger("Left Chime"); Trigger("Right Chime"); });
}

// The host's properties are the graph's variables: what the stage flow's
// compares see is what was written, and a SwitchValue written true is what
// the save-link flow makes the switch again for.
TEST_F(GraphBRoomTest, TheHostsPropertiesAreTheGraphsVariables)
{
    EXPECT_EQ(0, StageValue());
    SetStageValue(2);
    EXPECT_EQ(2, StageValue());
    const int mark = Mark();
    Trigger("Telescope Crank");
    Frames(3);
    const std::vector<std::string> trace = Since(mark);
    EXPECT_NE(trace.end(), std::find(trace.begin(), trace.end(), "node node 37 Execute")) << "StageValue 2 plays L11 alone";
    Call("GraphRoomCases", "SetVariable", {kHost, "SwitchValue", true});
    EXPECT_TRUE(Bool(Call("GraphRoomCases", "Variable", {kHost, "SwitchValue"})));
    Call("GraphBCases", "RestoreLink", {kHost});
    EXPECT_EQ("Tower Camera", Text(Call("GraphBCases", "ActiveController")));
}
} // namespace
