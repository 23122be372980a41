// The spring slider (and its other names): sliding on toward an end when
// let go, drives to either end, gravity along the track, the ends, the
// target with its lock, and the saved record.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
const float kFrame = 1.0f / 60.0f;

class SpringSliderTest : public RoomTest
{
protected:
    SpringSliderTest() : RoomTest("SliderRoom") {}

    static float Speed(const char* slider) { return Float(Call("SliderCases", "SpringSpeed", {slider})); }
    static float Fraction(const char* slider) { return Float(Call("SliderCases", "SpringFraction", {slider})); }
};

// Let go moving toward the start at 0.2: it gathers 2 units a second each
// second (1 in half a second) up to 1, and stops on the start.
TEST_F(SpringSliderTest, LetGoItSlidesOnTowardTheEndItWasHeadingFor)
{
    Call("SliderCases", "PlaceSpring", {"Spring", 0.9f, -0.2f});
    Frames(15);
    EXPECT_NEAR(-0.2f - 15.0f * 2.0f * kFrame, Speed("Spring"), 1e-3f);
    Frames(30);
    EXPECT_NEAR(-1.0f, Speed("Spring"), 0.04f);
    Frames(200);
    EXPECT_EQ(0.0f, Fraction("Spring"));
    EXPECT_EQ(0.0f, Speed("Spring"));
    // At rest half way it heads for the far end.
    Call("SliderCases", "PlaceSpring", {"Spring", 0.5f, 0.0f});
    Frames(1);
    EXPECT_GT(Speed("Spring"), 0.0f);
    Frames(200);
    EXPECT_EQ(1.0f, Fraction("Spring"));
}

// A drive of 0 goes to the start, 0.5 to the end, whatever the slider was
// doing; reaching the target there ends the drive.
TEST_F(SpringSliderTest, ADriveSendsTheSliderToAnEndAndRefusesTheFingerMeanwhile)
{
    Call("TouchDriver", "Down", {"Spring", 0, 0.0f, 0.0f, 0.0f});
    Call("SliderCases", "PlaceSpring", {"Spring", 0.5f, 0.5f});
    Call("SliderCases", "SetTarget", {"Spring", 0.0f});
    Call("SliderCases", "Drive", {"Spring", 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    Call("TouchDriver", "Down", {"Spring", 1, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {1})));
    Frames(20);
    EXPECT_LT(Speed("Spring"), 0.0f);
    EXPECT_EQ("True", Get("Spring", "PuzzleItemSlide", "driven"));
    Frames(200);
    EXPECT_EQ(0.0f, Fraction("Spring"));
    EXPECT_EQ("False", Get("Spring", "PuzzleItemSlide", "driven"));
    Call("SliderCases", "PlaceSpring", {"Spring", 0.5f, -0.5f});
    Call("SliderCases", "SetTarget", {"Spring", 1.0f});
    Call("SliderCases", "Drive", {"Spring", 0.5f});
    Frames(200);
    EXPECT_EQ(1.0f, Fraction("Spring"));
    EXPECT_EQ("False", Get("Spring", "PuzzleItemSlide", "driven"));
}

// At rest on an end it stays there, but a drive toward the other end takes
// it off the end it rests on (the slider solved at its far end and sent
// back to its start).
TEST_F(SpringSliderTest, ADriveTakesTheSliderOffTheEndItRestsOn)
{
    for (float end : {1.0f, 0.0f})
    {
        Call("SliderCases", "PlaceSpring", {"Spring", end, 0.0f});
        Frames(30);
        ASSERT_EQ(end, Fraction("Spring")) << "undriven, it rests on its end";
        Call("SliderCases", "SetTarget", {"Spring", 1.0f - end});
        Call("SliderCases", "Drive", {"Spring", 1.0f - end});
        Frames(300);
        EXPECT_EQ(1.0f - end, Fraction("Spring")) << "driven from " << end;
        EXPECT_EQ("False", Get("Spring", "PuzzleItemSlide", "driven")) << "driven from " << end;
    }
}

// The track straight down, gravity 1, no damping: 9.81 units a second more
// every second, until the lower end.
TEST_F(SpringSliderTest, GravityAlongTheTrackPullsAReleasedSliderDown)
{
    const float before = Speed("Drop");
    Frames(30);
    EXPECT_NEAR(before + 9.81f * 0.5f, Speed("Drop"), 0.01f);
    Frames(120);
    EXPECT_EQ(1.0f, Fraction("Drop"));
}

TEST_F(SpringSliderTest, PastEitherEndItStopsThereOnlyWhileMovingOutward)
{
    Call("TouchDriver", "Down", {"Lock Slider", 0, 0.0f, 0.0f, 0.0f});
    Call("TouchDriver", "MoveBy", {0, -1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(0.0f, Fraction("Lock Slider"));
    Call("TouchDriver", "MoveBy", {0, 1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(0.5f, Fraction("Lock Slider"), 1e-3f);
}

// Solved at its end (the default target) it locks: state 0, and every
// touch refused until a new target.
TEST_F(SpringSliderTest, SolvedWithLockAtTargetItRefusesTouchesUntilANewTarget)
{
    Subscribe("Lock Slider", "PuzzleItemSpringSlider");
    Call("SliderCases", "PlaceSpring", {"Lock Slider", 1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ("Lock Slider triggered", ScriptLog());
    EXPECT_EQ(0, Int(Call("ItemCasesCommon", "State", {"Lock Slider"})));
    Call("TouchDriver", "Down", {"Lock Slider", 0, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    Call("SliderCases", "SetTarget", {"Lock Slider", 0.5f});
    EXPECT_EQ("Lock Slider untriggered", ScriptLog());
    Call("TouchDriver", "Down", {"Lock Slider", 1, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Bool(Call("TouchDriver", "Released", {1})));
}

TEST_F(SpringSliderTest, TheRecordKeepsTheTargetTheDriveAndThePosition)
{
    Call("SliderCases", "PlaceSpring", {"Spring", 0.6f, 0.0f});
    Call("SliderCases", "Drive", {"Spring", 0.7f});
    Call("SliderCases", "SetTarget", {"Spring", 0.9f});
    Call("ToggleCases", "Save", {"Spring", "PuzzleItemSlide"});
    Call("SliderCases", "PlaceSpring", {"Spring", 0.1f, 1.0f});
    Call("SliderCases", "SetTarget", {"Spring", 0.2f});
    Call("ToggleCases", "Restore", {"Spring", "PuzzleItemSlide"});
    EXPECT_NEAR(0.6f, Fraction("Spring"), 1e-5f);
    EXPECT_EQ("0.9", Get("Spring", "PuzzleItemSlide", "targetFraction"));
    EXPECT_EQ("0.7", Get("Spring", "PuzzleItemSlide", "driveValue"));
    EXPECT_EQ("True", Get("Spring", "PuzzleItemSlide", "driven"));
    EXPECT_EQ(0.0f, Speed("Spring"));
}
} // namespace
