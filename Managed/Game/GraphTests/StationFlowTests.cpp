// The station's two graphs driven in the station's level, their triggers,
// taps and drops raised as the items raise them: one trace check a flow
// table (read back from the graphs' traces), the edge cases of the tables,
// the level's names and the mechanism's host.

#include "Managed/Game/GraphTests/NodeTables.h"
#include "Managed/Game/GraphTests/StationTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace GameWorld;
using StationTables::Label;

namespace
{
// The world of the station's tests (one for the program).
struct Registration
{
    Registration() { AddEnvironment(GAME_TEST_DATA); }
} gRegistration;

class StationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadLevel("Station");
        Frames(2);
        Call("HudNodeCases", "ClearPictures");
    }

    static int Mark(const char* host) { return Int(Call("GraphRoomCases", "Mark", {host})); }
    static std::string TraceOf(const char* host, int mark)
    {
        return Text(Call("GraphRoomCases", "Trace", {host, mark, "flow node"}));
    }
    // The trace a trigger, tap or drop makes in the mechanism, frames run
    // after it for what its waits and clips continue with.
    template <typename Act> static std::string Mechanism(Act act, int frames = 0)
    {
        const int mark = Mark("Mechanism Graph");
        act();
        Frames(frames);
        return TraceOf("Mechanism Graph", mark);
    }
    static void Trigger(const char* item) { Call("GraphRoomCases", "Trigger", {item}); }
    static void Tap(const char* item) { Call("StationCases", "Tap", {item}); }
    static void Drop(const char* item, const char* receiver) { Call("GraphRoomCases", "Drop", {item, receiver}); }
    static void SetState(const char* item, int state) { Call("GraphRoomCases", "SetState", {item, state}); }
    static int State(const char* item) { return Int(Call("GraphRoomCases", "State", {item})); }
    static bool On(const char* name, const char* component)
    {
        return Bool(Call("StationCases", "Enabled", {name, component}));
    }
    // The picture a call shows at once, on an overlay that shows nothing.
    static std::string PictureAfter(const std::function<void()>& act)
    {
        Call("HudNodeCases", "ClearPictures");
        act();
        const std::string shown = Text(Call("StationCases", "Picture"));
        return shown.substr(0, shown.find(' '));
    }
};

// The flow table: each counted trigger counts; the one that brings the
// count to 5 removes the barrier, within its frame, as the release item's
// does at once; later triggers run the removal again and find nothing.
TEST_F(StationTest, TheBarrierStaysThroughFourCountedTriggersAndFallsOnTheFifth)
{
    const char* items[] = {"Panel Button 1", "Panel Button 2", "Panel Button 3", "Panel Button 4", "Panel Button 5"};
    for (int i = 0; i < 5; ++i)
    {
        const int mark = Mark("Barrier Graph");
        Trigger(items[i]);
        Frames(1);
        const std::string count = "flow Triggered of counted item " + std::to_string(i + 1) + "|node counter Increment";
        EXPECT_EQ(i < 4 ? count : count + "|node destroyer Execute", TraceOf("Barrier Graph", mark)) << items[i];
        EXPECT_EQ(i < 4, Bool(Call("StationCases", "Exists", {"Barrier"}))) << items[i];
    }
    LogCapture log;
    const int mark = Mark("Barrier Graph");
    Trigger("Release Lever");
    Frames(1);
    EXPECT_EQ("flow Triggered of release item|node destroyer Execute", TraceOf("Barrier Graph", mark));
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(StationTest, TheReleaseItemRemovesTheBarrierAtOnceAndLaterCountsChangeNothing)
{
    const int mark = Mark("Barrier Graph");
    Trigger("Release Lever");
    Frames(1);
    EXPECT_EQ("flow Triggered of release item|node destroyer Execute", TraceOf("Barrier Graph", mark));
    EXPECT_FALSE(Bool(Call("StationCases", "Exists", {"Barrier"})));
    LogCapture log;
    for (const char* item : {"Panel Button 1", "Panel Button 2", "Panel Button 3", "Panel Button 4", "Panel Button 5"})
        Trigger(item);
    Frames(1);
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(StationTest, EveryNamedSlotOfBothGraphsHoldsTheOneObjectOfItsName)
{
    EXPECT_EQ("", Text(Call("GraphRoomCases", "UnmatchedSlots")));
    EXPECT_EQ("Side Arm", Text(Call("StationCases", "NameOf", {"second moving part"})));
    EXPECT_EQ("LayeredClip2", Label("Side Arm")) << "the second layered clip has the second moving part's name";
}

// The clips both graphs play are their objects' (the hint pictures have
// their own test).
TEST_F(StationTest, EveryClipIsOneItsObjectHas)
{
    NodeTables::ExpectClipsAndKeysOfTheGame("Station");
}

TEST_F(StationTest, TheHostsMaterialIsTheLevelsAndItsPropertyReachesTheGraph)
{
    EXPECT_EQ("Lamp Lit none Lamp Lit", Text(Call("StationCases", "MaterialRoundTrip", {"Mechanism Graph"})));
}

// The release sequence: the first wait, cut camera 1, the gate closed; the
// layered clip and the state setter when the wait is done; the second wait
// at the clip's end; the camera off and view point 3 when it is done.
TEST_F(StationTest, TheReleaseSequenceRunsItsWaitsAndClipInOrder)
{
    EXPECT_EQ("flow Triggered of release item|node delay 1 Execute|node camera switch 1 Show|flow Event1 of camera switch 1|"
              "node hint gate Close",
              Mechanism([] { Trigger("Release Lever"); }));
    EXPECT_TRUE(On("Cut Camera 1", "Camera"));
    EXPECT_EQ(0, State("Brass Key"));
    EXPECT_EQ("node layered animation 1 Execute|node state setter 3 Execute", Mechanism([] {}, 31));
    EXPECT_EQ(2, State("Brass Key"));
    EXPECT_EQ(2, State("Stage Button"));
    EXPECT_EQ("flow Finished of layered animation 1|node delay 2 Execute|node camera switch 1 Hide|flow Out of camera switch 1|"
              "node view-point call 3 Execute",
              Mechanism([] {}, 150));
    EXPECT_FALSE(On("Cut Camera 1", "Camera"));
    EXPECT_FALSE(Bool(Call("StationCases", "Locked", {"Front View"})));
}

TEST_F(StationTest, TheStageSequenceBringsTheSliderInAndLoopsItsClip)
{
    EXPECT_EQ("flow Triggered of stage item|node camera switch 2 Show|flow Event1 of camera switch 2|node view-point call 2 Execute|"
              "node state setter 4 Execute|node delay 3 Execute|node clip player 1 Execute|node clip player 4 Execute|"
              "flow Finished of clip player 1|node delay 4 Execute|node camera switch 2 Hide|flow Out of camera switch 2|"
              "node view-point call 2 Execute|node state setter 4 Execute",
              Mechanism([] { Trigger("Stage Button"); }, 150));
    EXPECT_EQ(2, State("Slide Bolt"));
    EXPECT_FALSE(On("Cut Camera 2", "Camera"));
    EXPECT_TRUE(Bool(Call("StationCases", "Playing", {"Slide Bolt"})));
}

TEST_F(StationTest, TheSecondStageAndTheKeyItems)
{
    EXPECT_EQ("flow Triggered of second-stage item|node layered animation 2 Execute|node view-point call 1 Execute|"
              "node state setter 1 Execute|flow Finished of layered animation 2",
              Mechanism([] { Trigger("Cover Catch"); }, 90));
    for (const char* button : {"Panel Button 1", "Panel Button 3", "Panel Button 5"})
        EXPECT_EQ(2, State(button)) << button;
    Trigger("Release Lever");
    Frames(60);
    EXPECT_EQ("flow Triggered of second key item|node pick-up 1 Execute", Mechanism([] { Trigger("Iron Key"); }));
    EXPECT_EQ("flow Triggered of first key item|node pick-up 2 Execute", Mechanism([] { Trigger("Brass Key"); }));
    EXPECT_EQ(2, Int(Call("StationCases", "Held")));
}

// Drops on the first receiver: nothing out of play; the wrong key's
// picture; the first key item drives the slider back to its start, where
// it triggers with flag 1 set: clip 5, flag 2, the switch's lamp, and both
// out of play at the clip's end.
TEST_F(StationTest, TheFirstReceiverTakesTheFirstKeyItemAndDrivesTheSliderHome)
{
    EXPECT_EQ("flow ItemDroppedAlt of first receiver", Mechanism([] { Drop("Brass Key", "Key Plate"); }));
    SetState("Slide Bolt", 2);
    EXPECT_EQ("flow Triggered of slider item|node branch 1 In|node state setter 5 Execute|node inverter 1 Execute|"
              "node slider hints Execute",
              Mechanism([] { Trigger("Slide Bolt"); }));
    EXPECT_EQ(2, State("Key Plate"));
    EXPECT_EQ("Hint20", PictureAfter([] {
        EXPECT_EQ("flow ItemDropped of first receiver|node match 1 Execute|node wrong item at the first receiver Execute",
                  Mechanism([] { Drop("Iron Key", "Key Plate"); }));
    }));
    EXPECT_EQ("flow ItemDropped of first receiver|node match 1 Execute|node clip player 6 Execute|node part switch 2 Show|"
              "flow Event1 of part switch 2|node slider target setter Execute|node slider mover Execute|"
              "flow Triggered of slider item|node branch 1 In|node clip player 5 Execute|node inverter 2 Execute|"
              "node material setter Execute|flow Finished of clip player 5|node state setter 6 Execute",
              Mechanism([] { Drop("Brass Key", "Key Plate"); }, 150));
    EXPECT_TRUE(On("Key Plate", "Light"));
    EXPECT_EQ("Lamp Lit", Text(Call("StationCases", "SecondMaterial", {"Final Switch"})));
    EXPECT_EQ(0, State("Slide Bolt"));
    EXPECT_EQ(0, State("Key Plate"));
}

// The final switch before flag 2: its hints in order, re-armed each time;
// after it: clip 3, then the second receiver in play. Drops on the second
// receiver out of play show the inactive picture; in play, the wrong key
// its picture, the second key item the layered clip and clip 2 under cut
// camera 3.
TEST_F(StationTest, TheFinalSwitchAndTheSecondReceiver)
{
    for (const char* picture : {"Hint1", "Hint2", "Hint3", "Hint4", "Hint5", "Hint6", "Hint7", "Hint1"})
    {
        EXPECT_EQ(picture, PictureAfter([] {
            EXPECT_EQ("flow Triggered of final switch item|node branch 2 In|node latch re-arm Execute|node locked-switch hints Execute",
                      Mechanism([] { Trigger("Final Switch"); }));
        }));
        EXPECT_FALSE(Bool(Call("StationCases", "Latched", {"Final Switch"})));
    }
    EXPECT_EQ("Hint22", PictureAfter([] {
        EXPECT_EQ("flow ItemDroppedAlt of second receiver|node second receiver inactive Execute",
                  Mechanism([] { Drop("Iron Key", "Lock Drum"); }));
    }));
    // Flag 2 set by the slider's second trigger.
    SetState("Slide Bolt", 2);
    Trigger("Slide Bolt");
    Call("GraphRoomCases", "Drop", {"Brass Key", "Key Plate"});
    Frames(150);
    EXPECT_EQ("flow Triggered of final switch item|node branch 2 In|node clip player 3 Execute|flow Finished of clip player 3|"
              "node state setter 2 Execute",
              Mechanism([] { Trigger("Final Switch"); }, 90));
    EXPECT_EQ(2, State("Lock Drum"));
    EXPECT_EQ("Hint21", PictureAfter([] {
        EXPECT_EQ("flow ItemDropped of second receiver|node match 2 Execute|node wrong item at the second receiver Execute",
                  Mechanism([] { Drop("Brass Key", "Lock Drum"); }));
    }));
    EXPECT_EQ("flow ItemDropped of second receiver|node match 2 Execute|node layered animation 3 Execute|node part switch 1 Show|"
              "flow Event1 of part switch 1|flow Finished of layered animation 3|node part switch 1 Hide|flow Out of part switch 1|"
              "node clip player 2 Execute|node camera switch 3 Show|flow Event1 of camera switch 3|flow Finished of clip player 2|"
              "node camera switch 3 Hide|flow Out of camera switch 3",
              Mechanism([] { Drop("Iron Key", "Lock Drum"); }, 240));
    EXPECT_FALSE(On("Cut Camera 3", "Camera"));
    EXPECT_FALSE(On("Lock Core", "Light"));
}

// The taps: the first moving part's hints in order until the release item,
// none after it; the second receiver's in order; the slider's at random,
// the eighth first, never one twice running, each of the other four can
// come next.
TEST_F(StationTest, TheTapsShowTheirHintsInTheirTablesOrder)
{
    const char* firstPart[] = {"Hint16", "Hint17", "Hint18", "Hint2", "Hint4", "Hint1", "Hint19", "Hint16"};
    for (const char* picture : firstPart)
    {
        EXPECT_EQ(picture, PictureAfter([] {
            EXPECT_EQ("flow Tapped of first moving part|node hint gate In|flow Out of hint gate|node first-part hints Execute",
                      Mechanism([] { Tap("Crown Wheel"); }));
        }));
    }
    Trigger("Release Lever");
    EXPECT_EQ("-", PictureAfter([] {
        EXPECT_EQ("flow Tapped of first moving part|node hint gate In", Mechanism([] { Tap("Crown Wheel"); }));
    }));
    for (const char* picture : {"Hint3", "Hint12", "Hint5", "Hint13", "Hint14", "Hint2", "Hint15", "Hint3"})
    {
        EXPECT_EQ(picture, PictureAfter([] {
            EXPECT_EQ("flow Tapped of second receiver|node second-receiver hints Execute", Mechanism([] { Tap("Lock Drum"); }));
        }));
    }
    std::set<std::string> followers;
    std::string last;
    for (int i = 0; i < 80; ++i)
    {
        const std::string shown = PictureAfter([] { Tap("Slide Bolt"); });
        if (i == 0)
        {
            EXPECT_EQ("Hint8", shown);
        }
        EXPECT_NE(last, shown) << "tap " << i;
        if (last == "Hint8")
            followers.insert(shown);
        last = shown;
    }
    EXPECT_EQ((std::set<std::string>{"Hint9", "Hint2", "Hint10", "Hint11"}), followers);
}

// The gate starts open on its first In, also when that comes only after
// the release item closed it.
TEST_F(StationTest, AFirstTapAfterTheReleaseStillOpensTheHintGate)
{
    Trigger("Release Lever");
    EXPECT_EQ("Hint16", PictureAfter([] { Tap("Crown Wheel"); }));
    EXPECT_EQ("Hint17", PictureAfter([] { Tap("Crown Wheel"); }));
}
} // namespace
