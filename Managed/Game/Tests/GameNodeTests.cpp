// The game's nodes over NodeRoom: scene animations (recorded, backwards from
// the end, the input lock held until the last target's clip ends), the
// puzzle-item and view-point nodes, the visibility node, saves, checkpoints,
// the level's end and the view, the fade plane, a node whose singleton is
// missing (one warning, no exception), and the table of the graphs' names.
// On a clock of quarter seconds, against the lids' half-second clip.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace GameWorld;

namespace
{
// A quarter of a second has an exact binary value, so clip times add up without rounding and the
// tests can compare them as text.
const double kStep = 0.25;

// The tests reach the managed side by class and method name through Call and compare what comes
// back, mostly as text. Target lists are one string split at "|"; the entries "-" and "dead" count
// as absent targets.
class GameNodeTest : public ::testing::Test
{
protected:
    // Several tests call this again inside their case loops, so that each row starts from a
    // freshly loaded level and not from what the row before left behind.
    void SetUp() override
    {
        LoadLevel("NodeRoom");
        Call("GameNodeCases", "Reset");
        // Reading the script log also empties it; the result is dropped here so that whatever the
        // loading logged is not taken for a test's own events.
        ScriptLog();
    }
    // Brings back singletons hidden through NodeCaseSupport, also when a test ends before its own
    // RestoreHidden.
    void TearDown() override { Call("NodeCaseSupport", "RestoreHidden"); }

    // Frames of a quarter second, each followed by the graph's update of
    // the play node; the log of each frame, joined by " / ".
    static std::string PlayFrames(int count)
    {
        // A frame that logs nothing still adds its separator, so the position of a word tells its
        // frame: " /  / finished" is two quiet frames and the event in the third.
        std::string seen;
        for (int i = 0; i < count; ++i)
        {
            // The frame comes first: it moves the clip on, and the node's update then sees where
            // the clip stands. The other way round each event would show up one entry later.
            Frames(1, kStep);
            Call("GameNodeCases", "UpdatePlay");
            seen += (i > 0 ? " / " : "") + ScriptLog();
        }
        return seen;
    }
    // "P", the clip's time and its speed, as in "P 0.5 x-1"; "-" when nothing plays on the object.
    static std::string Clip(const char* name) { return Text(Call("GameNodeCases", "Clip", {name})); }
    // The recorded plays in the order they were made, joined by "|", each as clip, direction and
    // the fourth argument given to Play; empty when there are none.
    static std::string Records(const char* name) { return Text(Call("GameNodeCases", "Records", {name})); }
    static int Locks() { return Int(Call("GameNodeCases", "Locks")); }
};

TEST_F(GameNodeTest, APlayedClipIsRecordedAndFinishedComesOnceInTheFirstUpdateAfterItStopped)
{
    // The clip lasts 0.5 s. At speed 1 or -1 that is two frames of 0.25 s, so "finished" comes in
    // the third update; at speed 2 it is one frame, so it comes in the second.
    struct Case
    {
        float speed;
        const char* clip;
        const char* record;
    };
    const Case cases[] = {
        {0.0f, "P 0 x1", "Lift fwd 1"},   // speed 0 plays at 1, forwards
        {-1.0f, "P 0.5 x-1", "Lift back 1"}, // backwards from the clip's end
        {2.0f, "P 0 x2", "Lift fwd 1"},
    };
    for (const Case& c : cases)
    {
        // Without the reload the records would pile up over the rows, and the second would read
        // "Lift fwd 1|Lift back 1".
        SetUp();
        // The arguments are the targets, the clip, the speed, the play mode (1 once, 2 looping),
        // whether to stop all clips first, and whether to hold the input lock.
        Call("GameNodeCases", "Play", {"Lid", "Lift", c.speed, 1, false, false});
        EXPECT_EQ(c.clip, Clip("Lid")) << c.speed;
        EXPECT_EQ(c.record, Records("Lid")) << c.speed;
        EXPECT_EQ("", ScriptLog()) << "never inside Execute";
        const std::string frames = PlayFrames(4);
        EXPECT_EQ(c.speed == 2.0f ? " / finished /  / " : " /  / finished / ", frames) << c.speed;
    }
}

TEST_F(GameNodeTest, TwoTargetsPlayTheSecondIsWatchedAndOneLockIsHeldUntilItStops)
{
    // The absent entries stand between the two lids, so the node has to get past them to reach the
    // target it watches.
    Call("GameNodeCases", "Play", {"Lid|-|dead|Lid 2", "Lift", 1.0f, 1, false, true});
    EXPECT_EQ("P 0 x1", Clip("Lid"));
    EXPECT_EQ("P 0 x1", Clip("Lid 2"));
    EXPECT_EQ(1, Locks());
    // Two clips stop in the same frame, yet the event comes once, because a single target is
    // watched.
    EXPECT_EQ(" /  / finished", PlayFrames(3));
    EXPECT_EQ(0, Locks());
}

TEST_F(GameNodeTest, AbsentTargetsAreWarnedAboutByClipAndATargetWithoutTheClipIsSkippedQuietly)
{
    LogCapture log;
    Call("GameNodeCases", "Play", {"-|Still|dead|Lid", "Lift", 1.0f, 1, false, false});
    // One warning each for "-" and "dead". "Still" is present but lacks the clip, and adds none.
    EXPECT_EQ(2u, log.Count(kScriptingWarning));
    EXPECT_TRUE(Logged(log, "\"Lift\""));
    EXPECT_EQ("P 0 x1", Clip("Lid"));
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(GameNodeTest, NoTargetWithTheClipPlaysNothingTakesNoLockAndNeverFinishes)
{
    // Both objects exist but neither has the clip, so there is nothing to watch. A lock taken here
    // would have no stopping clip to release it.
    Call("GameNodeCases", "Play", {"Still|Lamp", "Lift", 1.0f, 1, false, true});
    EXPECT_EQ(0, Locks());
    EXPECT_EQ(" /  /  / ", PlayFrames(4));
}

TEST_F(GameNodeTest, ALoopingClipWithTheLockAskedForWarnsOncePlaysAndHoldsNoLock)
{
    LogCapture log;
    // A looping clip does not stop by itself, so a lock waiting for its end would keep the input
    // blocked; the node warns and plays without it.
    Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 2, false, true});
    EXPECT_EQ(1u, log.Count(kScriptingWarning));
    EXPECT_TRUE(Logged(log, "Lift"));
    EXPECT_EQ(0, Locks());
    EXPECT_EQ("Lift fwd 2", Records("Lid"));
    // Four frames make a full second, twice the clip's length, so a clip played once would be over
    // and read "-".
    PlayFrames(4);
    EXPECT_NE("-", Clip("Lid")) << "still looping";
}

TEST_F(GameNodeTest, RunTwiceWithTheLockTheNodeHoldsOneAndAHeldLockALaterRunDoesNotAskForGoesBack)
{
    Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 1, false, true});
    PlayFrames(1);
    // The node already holds a lock from the first run and now watches the other lid. The count
    // must stay at 1: a second lock would outlast the single release.
    Call("GameNodeCases", "Play", {"Lid 2", "Lift", 1.0f, 1, false, true});
    EXPECT_EQ(1, Locks());
    Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 1, false, false});
    EXPECT_EQ(0, Locks()) << "no Update would ever release it";
    // Takes the lock again, so that the next run, which finds no clip to watch, has one to give
    // back.
    Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 1, false, true});
    Call("GameNodeCases", "Play", {"Still", "Lift", 1.0f, 1, false, true});
    EXPECT_EQ(0, Locks()) << "nothing watched: the lock goes back";
}

TEST_F(GameNodeTest, StopAllStartsFromTheDefaultClipAndAForgottenClipLeavesTheRecordAndStops)
{
    Call("GameNodeCases", "Play", {"Lid|Lid 2", "Lift", 1.0f, 1, true, false});
    // The second play does not stop the others, and its record is added behind the first instead
    // of replacing it.
    Call("GameNodeCases", "Play", {"Lid", "Lift", -1.0f, 1, false, false});
    EXPECT_EQ("Lift fwd 1|Lift back 1", Records("Lid"));
    LogCapture log;
    // Lid has two records of the clip and loses one of them, whatever its direction, but the clip
    // stops on the object all the same. "Still" has no such clip and is passed over without a
    // warning.
    Call("GameNodeCases", "Forget", {"Lid|-|Lid 2|Still", "Lift"});
    EXPECT_EQ("Lift back 1", Records("Lid")) << "the first record of the clip goes";
    EXPECT_EQ("", Records("Lid 2"));
    EXPECT_EQ("-", Clip("Lid"));
    EXPECT_EQ("-", Clip("Lid 2"));
    EXPECT_EQ(1u, log.Count(kScriptingWarning)) << "the missing entry";
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(GameNodeTest, PuzzleItemAndViewPointNodesActOnEveryPresentTargetAndSkipTheRestQuietly)
{
    // The action is a function and not a method name because a row may need several calls, such as
    // a lock followed by the unlock under test.
    struct Case
    {
        std::function<void()> act;
        const char* object;
        const char* expected;
    };
    const Case cases[] = {
        {[] { Call("GameNodeCases", "SetState", {"Lever|-|dead|Bare|Both", 1}); }, "Lever",
         "state 1 registered True latched False"},
        {[] { Call("GameNodeCases", "SetState", {"Lever", 0}); }, "Lever", "state 0 registered True latched False"},
        // A target with both: only its puzzle item.
        {[] { Call("GameNodeCases", "SetRegistered", {"Both|-|Bare", false}); }, "Both",
         "state 2 registered False latched False, view locked False registered True"},
        {[] { Call("GameNodeCases", "SetRegistered", {"Desk View", false}); }, "Desk View",
         "view locked False registered False"},
        {[] { Call("GameNodeCases", "Lock", {"Desk View|Bare|-"}); }, "Desk View", "view locked True registered True"},
        {[] {
             Call("GameNodeCases", "Lock", {"Desk View"});
             Call("GameNodeCases", "Unlock", {"Desk View|dead|Lever"});
         },
         "Desk View", "view locked False registered True"},
    };
    for (const Case& c : cases)
    {
        SetUp();
        // Set up after the level has loaded, so that messages from loading do not count against
        // the empty log expected below.
        LogCapture log;
        c.act();
        EXPECT_EQ(c.expected, Text(Call("GameNodeCases", "Item", {c.object})));
        EXPECT_EQ(0u, log.Size()) << "a missing component is asserted, which says nothing on the device";
    }
}

// A target is held to the range 0 to 1: 3 becomes 1 and -1 becomes 0. Driving leaves the target at
// 1 and sets a separate driven value, 1 for a drive of 1 and 0 for a drive of -2.
TEST_F(GameNodeTest, SlidersTakeTheirTargetAndDriveWithinTheirTrack)
{
    struct Case
    {
        const char* method;
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {"SetSlideTarget", 0.5f, "target 0.5 driven False 0"},
        {"SetSlideTarget", 3.0f, "target 1 driven False 0"},
        {"SetSlideTarget", -1.0f, "target 0 driven False 0"},
        {"DriveSlide", 1.0f, "target 1 driven True 1"},
        {"DriveSlide", -2.0f, "target 1 driven True 0"}, // toward the start
    };
    for (const Case& c : cases)
    {
        SetUp();
        LogCapture log;
        Call("GameNodeCases", c.method, {"Slide|-|dead|Lever", c.value});
        EXPECT_EQ(c.expected, Text(Call("GameNodeCases", "Slide", {"Slide"}))) << c.method << " " << c.value;
        EXPECT_EQ(0u, log.Size());
    }
    // A new target lets go of the latch, saying so.
    Call("RelayCases", "WatchUntriggered", {"Slide"});
    // The slider must be latched first, or the new target would have no latch to let go of and the
    // log would stay empty.
    Call("RelayCases", "Trigger", {"Slide"});
    Call("GameNodeCases", "SetSlideTarget", {"Slide", 0.25f});
    EXPECT_EQ("untriggered", ScriptLog());
    EXPECT_FALSE(Bool(Call("RelayCases", "Latched", {"Slide"})));
}

TEST_F(GameNodeTest, AClearedLatchLetsTheItemTriggerAgainWithoutAnUntrigger)
{
    // Both directions are logged, so an untrigger raised by clearing the latch would appear
    // between the two triggers.
    Call("RelayCases", "HookTriggered", {"Lever", "triggered"});
    Call("RelayCases", "WatchUntriggered", {"Lever"});
    Call("RelayCases", "Trigger", {"Lever"});
    Call("GameNodeCases", "ClearLatch", {"Lever|-|Bare"});
    EXPECT_FALSE(Bool(Call("RelayCases", "Latched", {"Lever"})));
    // The second trigger gets through because the latch is off, which gives the second entry in
    // the log.
    Call("RelayCases", "Trigger", {"Lever"});
    EXPECT_EQ("triggered from Lever|triggered from Lever", ScriptLog());
}

TEST_F(GameNodeTest, VisibilityEventsComeOncePerCallAfterEveryTargetAndAToggleLessTargetIsWarnedAbout)
{
    // An empty target list still raises its event. In the Hide row Bare stays on and costs the one
    // warning, the absent entries cost none, and Lamp, last in the list, is still hidden.
    struct Case
    {
        const char* hiddenFirst; // hidden before the call, or null
        const char* method;
        const char* targets;
        const char* shown; // Lamp Bulb Bare
        const char* log;
        unsigned warnings;
    };
    const Case cases[] = {
        {nullptr, "Show", "", "on off on", "event1", 0},
        {nullptr, "Hide", "Bare|-|dead|Lamp", "off off on", "out", 1},
        // Each the other way from its own renderer.
        {nullptr, "Toggle", "Lamp|Bulb", "off on on", "toggled", 0},
        {"Lamp", "Show", "Bulb|Lamp", "on on on", "event1", 0},
    };
    for (const Case& c : cases)
    {
        SetUp();
        if (c.hiddenFirst != nullptr)
            Call("GameNodeCases", "Hide", {c.hiddenFirst});
        // Drops the event raised by the preparing Hide, which would otherwise stand in front of
        // the one under test.
        ScriptLog();
        LogCapture log;
        Call("GameNodeCases", c.method, {c.targets});
        EXPECT_EQ(c.shown, Text(Call("GameNodeCases", "Shown", {"Lamp|Bulb|Bare"}))) << c.method << " " << c.targets;
        EXPECT_EQ(c.log, ScriptLog()) << c.method << " " << c.targets;
        EXPECT_EQ(c.warnings, log.Count(kScriptingWarning)) << c.method << " " << c.targets;
        EXPECT_EQ(c.warnings > 0, Logged(log, "Bare")) << c.method << " " << c.targets;
    }
}

TEST_F(GameNodeTest, SavesAreAskedForAndCheckpointsReportedOnlyWhenNamed)
{
    // A null name means the method is called without arguments; an empty one is passed on, and
    // asks for a save without reporting a checkpoint.
    struct Case
    {
        const char* method;
        const char* name;
        bool saves;
        const char* reported;
    };
    const Case cases[] = {
        {"RequestSave", nullptr, true, nullptr},
        {"Checkpoint", "", true, nullptr},
        {"Checkpoint", "stage 2", true, "Checkpoint reached: stage 2"},
        {"ReportCheckpoint", "stage 3", false, "Checkpoint reached: stage 3"},
    };
    for (const Case& c : cases)
    {
        // The rows share one loaded level, so a request left by the row before would make
        // ReportCheckpoint look as if it saved.
        Call("GameNodeCases", "ClearSaveRequest");
        LogCapture log;
        if (c.name == nullptr)
            Call("GameNodeCases", c.method);
        else
            Call("GameNodeCases", c.method, {c.name});
        EXPECT_EQ(c.saves, Bool(Call("GameNodeCases", "SaveRequested"))) << c.method;
        EXPECT_EQ(c.reported != nullptr, Logged(log, "Checkpoint reached")) << c.method;
        if (c.reported != nullptr)
        {
            EXPECT_TRUE(Logged(log, c.reported));
        }
    }
    // One frame is enough for the request to be consumed; it must not stay up and save again.
    Frames(1);
    EXPECT_FALSE(Bool(Call("GameNodeCases", "SaveRequested"))) << "the view manager's save pass took the request";
}

TEST_F(GameNodeTest, CameraGesturesFollowTheNode)
{
    // Off and then on, so a node that ignored its argument would fail one of the two checks
    // whatever the level starts with.
    Call("GameNodeCases", "SetGestures", {false});
    EXPECT_FALSE(Bool(Call("GameNodeCases", "Gestures")));
    Call("GameNodeCases", "SetGestures", {true});
    EXPECT_TRUE(Bool(Call("GameNodeCases", "Gestures")));
}

// Each node whose singleton the level lacks: one warning for the node,
// however often it runs, never an exception, and nothing else changes.
TEST_F(GameNodeTest, ANodeWhoseSingletonIsMissingWarnsOnceAndDoesNothing)
{
    // The method name serves only the failure messages; the call itself is in the function.
    struct Case
    {
        const char* hidden;
        const char* method;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"saves", "RequestSave", [] { Call("GameNodeCases", "RequestSave"); }},
        {"saves", "Checkpoint", [] { Call("GameNodeCases", "Checkpoint", {""}); }},
        {"views", "CompleteLevel", [] { Call("GameNodeCases", "CompleteLevel"); }},
        {"views", "ResetView", [] { Call("GameNodeCases", "ResetView"); }},
        {"views", "RestartViews", [] { Call("GameNodeCases", "RestartViews"); }},
        // The same node twice: still one warning.
        {"views", "Play", [] {
             Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 1, false, true});
             Call("GameNodeCases", "Play", {"Lid", "Lift", 1.0f, 1, false, true});
         }},
    };
    for (const Case& c : cases)
    {
        Call("GameNodeCases", "Reset");
        // Hidden before the capture starts, so that only what the node itself logs is counted.
        Call("NodeCaseSupport", "Hide", {c.hidden});
        LogCapture log;
        c.act();
        EXPECT_EQ(1u, log.Count(kScriptingWarning)) << c.method;
        EXPECT_EQ(0, ErrorLines(log)) << c.method;
        // The level is not loaded again between rows, so the singleton has to be back before the
        // next row hides its own and before the locks are counted at the end.
        Call("NodeCaseSupport", "RestoreHidden");
    }
    // No frame has run since the last row, so the clip still stands at time 0.
    EXPECT_EQ("P 0 x1", Clip("Lid")) << "the clip plays without the lock";
    EXPECT_EQ(0, Locks());
}

TEST_F(GameNodeTest, AFadePlaneFadesInHoldsThenGoesAndFinishedAnswersForOneUpdate)
{
    Call("GameNodeCases", "SetVeilColour", {1.0f, 1.0f, 1.0f, 1.0f});
    // The arguments are the target, the mode, whether a material is given, the fade's seconds, the
    // seconds to hold, and whether to tint. Mode 0 fades in, holds and removes the plane; 1 fades
    // out; 2 fades in and leaves the plane up.
    Call("GameNodeCases", "FadePlane", {"Screen", 0, true, 1.0f, 2.0f, false});
    EXPECT_EQ("Fade Plane at 0 0 0.5 turned 270 0 0", Text(Call("GameNodeCases", "PlanePlace")));
    std::string seen;
    // One second of fading and two of holding are 12 updates of 0.25 s: alpha climbs by 0.25 to 1
    // in the fourth, and the twelfth carries the "f" of finished. The last two updates show that
    // the answer is gone again.
    for (int i = 0; i < 14; ++i)
    {
        Frames(1, kStep);
        seen += (i > 0 ? " | " : "") + Text(Call("GameNodeCases", "UpdateFadePlane"));
    }
    // The plane goes at the end of the frame it was destroyed in.
    EXPECT_EQ("T 0.25 | T 0.5 | T 0.75 | T 1 | T 1 | T 1 | T 1 | T 1 | T 1 | T 1 | T 1 | Tf 1 | F no plane | F no plane", seen);
}

TEST_F(GameNodeTest, AFadeOutAfterAFadeInFadesOutAndATintIsGivenBack)
{
    Call("GameNodeCases", "SetVeilColour", {0.0f, 1.0f, 0.0f, 1.0f});
    Call("GameNodeCases", "FadePlane", {"Screen", 2, true, 0.5f, 0.0f, false});
    std::string seen;
    // Half a second of fading takes two updates, 0.5 and then 1; the third is the one that reports
    // finished.
    for (int i = 0; i < 3; ++i)
    {
        Frames(1, kStep);
        seen += Text(Call("GameNodeCases", "UpdateFadePlane")) + " | ";
    }
    // Starts on the same node after the fade in has finished, so it must run down from 1 instead
    // of taking over the finished state.
    Call("GameNodeCases", "FadePlane", {"Screen", 1, true, 0.5f, 0.0f, true});
    EXPECT_EQ("1 0 0 0.5", Text(Call("GameNodeCases", "VeilColour"))) << "tinted";
    for (int i = 0; i < 3; ++i)
    {
        Frames(1, kStep);
        seen += Text(Call("GameNodeCases", "UpdateFadePlane")) + " | ";
    }
    EXPECT_EQ("T 0.5 | T 1 | Tf 1 | T 0.5 | T 0 | Tf 0 | ", seen);
    // The colour the tint found: the fade in had taken its alpha to 0 (the
    // plane fades a copy of the material).
    EXPECT_EQ("0 1 0 0", Text(Call("GameNodeCases", "VeilColour"))) << "the material's own colour back";
}

TEST_F(GameNodeTest, AFadePlaneWithoutItsInputsWarnsOnceAndAnUnstartedOneDoesNothing)
{
    // Asked before any fade has begun, the node has to cope with having no plane.
    EXPECT_EQ("F no plane", Text(Call("GameNodeCases", "UpdateFadePlane")));
    struct Case
    {
        const char* target;
        bool material;
        float duration;
    };
    // One input is wrong in each row: no target, no material, then a duration of zero and a
    // negative one, which is no time to fade over.
    const Case cases[] = {{"-", true, 1.0f}, {"Screen", false, 1.0f}, {"Screen", true, 0.0f}, {"Screen", true, -1.0f}};
    for (const Case& c : cases)
    {
        // A capture for each row, so every refused call has to give its own warning.
        LogCapture log;
        Call("GameNodeCases", "FadePlane", {c.target, 0, c.material, c.duration, 1.0f, false});
        EXPECT_EQ(1u, log.Count(kScriptingWarning)) << c.target << " " << c.duration;
        EXPECT_EQ(0, Int(Call("GameNodeCases", "Planes")));
    }
}

TEST_F(GameNodeTest, ANewFadeRemovesAPlaneStillUp)
{
    Call("GameNodeCases", "FadePlane", {"Screen", 0, true, 1.0f, 5.0f, false});
    // The first plane would stay up for six seconds in all, so it is certainly still there when
    // the second fade begins.
    Call("GameNodeCases", "FadePlane", {"Screen", 0, true, 1.0f, 5.0f, false});
    // A destroyed plane stays until its frame ends; counted before this frame, the old one could
    // still be found beside the new.
    Frames(1);
    EXPECT_EQ(1, Int(Call("GameNodeCases", "Planes")));
}

TEST_F(GameNodeTest, EveryNameTheGraphsUseFindsTheLibrarysClassAndMember)
{
    // The pairings that fail to resolve come back as text, so an empty answer means that they all
    // hold and a failure prints the broken ones.
    EXPECT_EQ("", Text(Call("GameNodeCases", "BrokenPairings")));
    struct Case
    {
        const char* graphClass;
        const char* graphMember;
        const char* expected;
    };
    // A graph's name may differ from the library's in class, member or both: CounterNode.Increment
    // is CountIntNode.Execute, while Reset keeps its name. An unknown class gives "none" and
    // leaves the member as it was.
    const Case cases[] = {
        {"CounterNode", "Increment", "CountIntNode.Execute"},
        {"CounterNode", "Reset", "CountIntNode.Reset"},
        {"BoolBranchNode", "In", "BranchOnBoolNode.Execute"},
        {"SetVisibilityNode", "Shown", "SetVisibilityNode.Event1"},
        {"PlaySceneAnimationNode", "Execute", "PlaySceneAnimationNode.Execute"},
        {"kSplice_OneShotEvent", "Fired", "kSplice_OneShotEvent.Fired"},
        {"NoSuchNode", "Execute", "none.Execute"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Text(Call("GameNodeCases", "Resolve", {c.graphClass, c.graphMember})));
}
} // namespace
