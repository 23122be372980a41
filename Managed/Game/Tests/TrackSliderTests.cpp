// The track sliders: the notched slider's rounding, glide and
// StoppedOnNotch, its target on the notch or on release, the ends, its
// travel and saved position; the track slider's slide back on the device,
// its prerequisites, its forced return and its saved record.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class TrackSliderTest : public RoomTest
{
protected:
    TrackSliderTest() : RoomTest("SliderRoom") {}
};

TEST_F(TrackSliderTest, TheNearestNotchRoundsAtHalfASpacing)
{
    struct Case
    {
        float along;
        int notch;
    };
    // Ten notches over nine units: one unit apart.
    const Case cases[] = {{3.49f, 3}, {3.5f, 4}, {0.0f, 0}, {-0.4f, 0}, {8.6f, 9}};
    for (const Case& c : cases)
    {
        Call("SliderCases", "PlaceAlong", {"Notched", c.along});
        EXPECT_EQ(c.notch, Int(Call("SliderCases", "Nearest", {"Notched"}))) << c.along;
    }
}

TEST_F(TrackSliderTest, LetGoBetweenNotchesItGlidesOntoTheNearestAndSaysSoOnce)
{
    Subscribe("Notched", "PuzzleItemNotchedSlider", "StoppedOnNotch");
    DragAlongX("Notched", 3.3f);
    EXPECT_NEAR(3.3f, Float(Call("SliderCases", "Along", {"Notched"})), 0.01f);
    EXPECT_EQ("sound Notch", ScriptLog());
    Call("TouchDriver", "Up", {0});
    EXPECT_EQ("Notched StoppedOnNotch 3", ScriptLog());
    Frames(1);
    // A tenth of the way per frame at 60 frames a second: a sixth.
    EXPECT_NEAR(3.3f - 0.3f / 6.0f, Float(Call("SliderCases", "Along", {"Notched"})), 1e-3f);
    Frames(60);
    EXPECT_NEAR(3.0f, Float(Call("SliderCases", "Along", {"Notched"})), 1e-3f);
    EXPECT_EQ("", ScriptLog());
}

TEST_F(TrackSliderTest, OnTheTargetNotchItIsSolvedAndTakesNoInputUntilANewTarget)
{
    Subscribe("Notched", "PuzzleItemNotchedSlider");
    DragAlongX("Notched", 7.0f);
    // The watcher logs the notch sound after the frame's updates.
    EXPECT_EQ("Notched triggered|sound Notch", ScriptLog());
    EXPECT_EQ(0, Int(Call("ItemCasesCommon", "State", {"Notched"})));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Notched", "PuzzleItemNotchedSlider"})));
    Call("TouchDriver", "Up", {0});
    Call("TouchDriver", "Down", {"Notched", 1, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {1})));
    Call("SliderCases", "SetTargetNotch", {"Notched", 2});
    EXPECT_EQ("Notched untriggered", ScriptLog());
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Notched", "PuzzleItemNotchedSlider"})));
}

// With triggerOnRelease, crossing the target while held only untriggers.
TEST_F(TrackSliderTest, TriggeredOnReleaseOnlyWhenTheFingerLiftsOnTheTarget)
{
    Subscribe("Release Slider", "PuzzleItemNotchedSlider");
    DragAlongX("Release Slider", 2.0f);
    EXPECT_EQ("", ScriptLog());
    Call("TouchDriver", "Up", {0});
    EXPECT_EQ("Release Slider triggered", ScriptLog());
    DragAlongX("Release Slider", 1.0f);
    EXPECT_EQ("Release Slider untriggered", ScriptLog());
    MoveAlongX(-1.0f);
    EXPECT_EQ(2, Int(Call("SliderCases", "Nearest", {"Release Slider"})));
    EXPECT_EQ("", ScriptLog());
    Call("TouchDriver", "Up", {0});
    EXPECT_EQ("Release Slider triggered", ScriptLog());
}

TEST_F(TrackSliderTest, PastEitherEndItStopsOnTheEndOnlyWhileMovingOutward)
{
    DragAlongX("Release Slider", 12.0f);
    EXPECT_NEAR(9.0f, Float(Call("SliderCases", "Along", {"Release Slider"})), 1e-3f);
    MoveAlongX(-0.5f);
    EXPECT_NEAR(8.5f, Float(Call("SliderCases", "Along", {"Release Slider"})), 0.01f);
    MoveAlongX(-12.0f);
    EXPECT_NEAR(0.0f, Float(Call("SliderCases", "Along", {"Release Slider"})), 1e-3f);
}

// The travel is along the track in the parent's frame, whatever its turn.
TEST_F(TrackSliderTest, TheTravelIsTheDistanceFromWhereTheSceneStoodIt)
{
    // Five notches over four units, started on notch 2.
    EXPECT_NEAR(2.0f, Float(Call("SliderCases", "Travel", {"Turned Slider"})), 1e-4f);
    Call("SliderCases", "PlaceAlong", {"Turned Slider", 0.5f});
    EXPECT_NEAR(0.5f, Float(Call("SliderCases", "Travel", {"Turned Slider"})), 1e-4f);
}

TEST_F(TrackSliderTest, TheSavedPositionComesBack)
{
    Call("SliderCases", "PlaceAlong", {"Notched", 5.0f});
    Call("ToggleCases", "Save", {"Notched", "PuzzleItemNotchedSlider"});
    Call("SliderCases", "PlaceAlong", {"Notched", 1.0f});
    Call("ToggleCases", "Restore", {"Notched", "PuzzleItemNotchedSlider"});
    EXPECT_NEAR(5.0f, Float(Call("SliderCases", "Along", {"Notched"})), 1e-4f);
}

// On the device (the player's platform) an unsolved track slider let go
// half way gathers 2 units a second each second, up to 1, and sleeps on its start.
TEST_F(TrackSliderTest, LetGoUnsolvedTheTrackSliderSlidesBackToItsStart)
{
    DragAlongX("Track", 2.0f);
    Call("TouchDriver", "Up", {0});
    Frames(15);
    EXPECT_NEAR(-0.5f, Float(Call("SliderCases", "TrackSpeed", {"Track"})), 0.01f);
    Frames(30);
    EXPECT_NEAR(-1.0f, Float(Call("SliderCases", "TrackSpeed", {"Track"})), 0.04f);
    Frames(120);
    EXPECT_EQ(0.0f, Float(Call("SliderCases", "Fraction", {"Track"})));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Track", "PuzzleItemTrackSlider"})));
}

// At the target it triggers, but with an item unlatched it is not solved
// and still slides back; once the item is latched it stays.
TEST_F(TrackSliderTest, AtTheTargetItIsSolvedOnlyWithEveryPrerequisiteLatched)
{
    Subscribe("Gated Track", "PuzzleItemTrackSlider");
    DragAlongX("Gated Track", 4.0f);
    EXPECT_EQ("Gated Track triggered", ScriptLog());
    Call("TouchDriver", "Up", {0});
    Frames(10);
    EXPECT_EQ("Gated Track untriggered", ScriptLog());
    EXPECT_LT(Float(Call("SliderCases", "Fraction", {"Gated Track"})), 1.0f);
    Call("ItemCases", "Trigger", {"Key"});
    DragAlongX("Gated Track", 4.0f);
    Call("TouchDriver", "Up", {0});
    Frames(30);
    EXPECT_EQ("Gated Track triggered", ScriptLog());
    EXPECT_FLOAT_EQ(1.0f, Float(Call("SliderCases", "Fraction", {"Gated Track"})));
    EXPECT_EQ("True", Get("Gated Track", "PuzzleItemTrackSlider", "solved"));
}

TEST_F(TrackSliderTest, SentBackItLetsGoOfTheFingerAndRefusesTheNextUntilHome)
{
    DragAlongX("Track", 2.0f);
    Call("SliderCases", "SlideBack", {"Track"});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    Frames(10);
    Call("TouchDriver", "Down", {"Track", 1, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {1})));
    Frames(200);
    EXPECT_EQ(0.0f, Float(Call("SliderCases", "Fraction", {"Track"})));
    EXPECT_EQ("False", Get("Track", "PuzzleItemTrackSlider", "slidingBack"));
}

TEST_F(TrackSliderTest, LeavingTheActiveStateStopsTheTrackSliderAndUnsolvesIt)
{
    Call("ItemCases", "Trigger", {"Key"});
    DragAlongX("Gated Track", 4.0f);
    EXPECT_EQ("True", Get("Gated Track", "PuzzleItemTrackSlider", "solved"));
    Call("ItemCasesCommon", "SetState", {"Gated Track", 1});
    EXPECT_EQ("False", Get("Gated Track", "PuzzleItemTrackSlider", "solved"));
    EXPECT_FALSE(Bool(Call("ItemCasesCommon", "Enabled", {"Gated Track", "PuzzleItemTrackSlider"})));
    Call("ItemCasesCommon", "SetState", {"Gated Track", 2});
    EXPECT_TRUE(Bool(Call("ItemCasesCommon", "Enabled", {"Gated Track", "PuzzleItemTrackSlider"})));
}

TEST_F(TrackSliderTest, TheTrackSlidersRecordKeepsItsTargetSolvedAndPosition)
{
    Call("ItemCases", "Trigger", {"Key"});
    DragAlongX("Gated Track", 4.0f);
    SetFloat("Gated Track", "PuzzleItemTrackSlider", "targetFraction", 1.0f);
    Call("ToggleCases", "Save", {"Gated Track", "PuzzleItemTrackSlider"});
    Call("TouchDriver", "Up", {0});
    SetFloat("Gated Track", "PuzzleItemTrackSlider", "targetFraction", 0.5f);
    SetBool("Gated Track", "PuzzleItemTrackSlider", "solved", false);
    Call("SliderCases", "SlideBack", {"Gated Track"});
    Frames(30);
    Call("ToggleCases", "Restore", {"Gated Track", "PuzzleItemTrackSlider"});
    EXPECT_EQ("1", Get("Gated Track", "PuzzleItemTrackSlider", "targetFraction"));
    EXPECT_EQ("True", Get("Gated Track", "PuzzleItemTrackSlider", "solved"));
    EXPECT_EQ("False", Get("Gated Track", "PuzzleItemTrackSlider", "slidingBack"));
    EXPECT_FLOAT_EQ(1.0f, Float(Call("SliderCases", "Fraction", {"Gated Track"})));
    EXPECT_EQ("0 0 0", Get("Gated Track", "PuzzleItemTrackSlider", "velocity"));
}
} // namespace
