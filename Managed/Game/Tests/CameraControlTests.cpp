// The touch camera control: the orbit and its inertia, two-finger gestures,
// the pinch out of a view, the dolly, taps and double taps, slides to views,
// the swing round the box, and animated transitions.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace GameWorld;

namespace
{
class CameraControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "CameraRoom")
        {
            LoadLevel("CameraRoom");
            Call("CameraCases", "Activate");
        }
        Call("CameraCases", "Reset");
        Frames(1);
        ScriptLog();
    }
    void TearDown() override
    {
        for (int finger = 0; finger < 2; ++finger)
            Up(finger, 0, 0);
        Frames(1);
    }
};

// A level's field of view is an upright phone's: held sideways, on a tablet
// or a desktop the picture's shorter side spans what the phone's width spans,
// so parts stay a finger's size; an upright 2:3 screen keeps it as it is.
TEST_F(CameraControlTest, TheShorterSideOfAnyScreenSeesWhatAnUprightPhoneSeesAcross)
{
    const struct
    {
        float aspect, expected;
    } cases[] = {
        {2.0f / 3.0f, 55.0f}, {1.5f, 38.278f}, {16.0f / 9.0f, 38.278f}, {1.0f, 38.278f}, {0.75f, 49.662f}, {0.0f, 55.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, Float(Call("CameraCases", "ScreenFieldOfView", {55.0f, c.aspect})), 0.01f) << c.aspect;
}

TEST_F(CameraControlTest, ADragTurnsTheCameraRoundTheBoxAndItSlowsByTheDamping)
{
    Down(0, 160, 240);
    Frames(1);
    Move(0, 170, 240);
    Frames(1);
    const float yaw = Float(Call("CameraCases", "Yaw"));
    EXPECT_GT(yaw, 0.0f);
    Up(0, 170, 240);
    Frames(1);
    const float lifted = Float(Call("CameraCases", "Yaw"));
    Frames(60);
    // With damping 0.99 a hundredth of the speed is left after a second.
    EXPECT_NEAR(lifted * 0.01f, Float(Call("CameraCases", "Yaw")), std::fabs(lifted) * 0.002f);
    // The camera went round: still ten out, still facing the box.
    float distance = 0.0f, off = 0.0f;
    std::sscanf(Text(Call("CameraCases", "Aim")).c_str(), "%f %f", &distance, &off);
    EXPECT_NEAR(10.0f, distance, 0.2f);
    EXPECT_LT(off, 2.0f);
    EXPECT_NE("0 0 -10", Text(Call("CameraCases", "Position")));
}

TEST_F(CameraControlTest, TwoFingersNeverTurnTheCameraAndReportTheirSpread)
{
    Down(0, 100, 240);
    Down(1, 200, 240);
    Frames(1);
    Move(0, 50, 240);
    Move(1, 250, 240);
    Frames(1);
    EXPECT_EQ(0.0f, Float(Call("CameraCases", "Yaw")));
    const std::string log = ScriptLog();
    EXPECT_NE(std::string::npos, log.find("gesture 2")) << log;
    // Spreading moves the dolly toward the fingers, never beyond half the orbit.
    for (int i = 0; i < 10; ++i)
    {
        Move(0, 50 - 4 * i, 240);
        Move(1, 250 + 4 * i, 240);
        Frames(1);
    }
    const float pan = Float(Call("CameraCases", "PanLength"));
    EXPECT_GT(pan, 0.0f);
    EXPECT_LE(pan, 0.5f * Float(Call("CameraCases", "OrbitDistance")) + 1e-4f);
    Up(0, 10, 240);
    Up(1, 290, 240);
    Frames(60);
    EXPECT_LT(Float(Call("CameraCases", "PanLength")), pan * 0.01f) << "the offset decays once the fingers lift";
}

TEST_F(CameraControlTest, APinchBelowSevenTenthsLeavesTheView)
{
    struct Case
    {
        int closedTo; // the fingers end this far apart, from 100
        bool leaves;
    };
    // Whole points from 100 apart: 70 is exactly 0.7, 69 is below it.
    const Case cases[] = {{70, false}, {69, true}};
    for (const Case& c : cases)
    {
        Call("CameraCases", "Reset");
        Call("CameraCases", "MoveToView", {"Front View", true, false});
        Frames(1);
        ASSERT_EQ("Front View", Text(Call("CameraCases", "Target")));
        Down(0, 110, 240);
        Down(1, 210, 240);
        Frames(1);
        Move(0, 160 - c.closedTo / 2, 240);
        Move(1, 160 + (c.closedTo + 1) / 2, 240);
        Frames(1);
        EXPECT_EQ(c.leaves ? "none" : "Front View", Text(Call("CameraCases", "Target"))) << c.closedTo;
        Up(0, 0, 0);
        Up(1, 0, 0);
        Frames(1);
    }
}

TEST_F(CameraControlTest, TwoShortTapsWithinFourTenthsOfASecondAreADoubleTap)
{
    struct Tap
    {
        int holdFrames, pauseFrames;
    };
    auto tap = [](const Tap& t) {
        Down(0, 160, 240);
        Frames(t.holdFrames);
        Up(0, 160, 240);
        Frames(1 + t.pauseFrames);
    };
    // Held 0.1 s, 0.2 s apart: a double tap on the second.
    tap({6, 6});
    tap({6, 30});
    EXPECT_EQ("double tap 0", ScriptLog());
    // A touch held 0.2 s or more is no tap at all.
    tap({12, 0});
    tap({13, 30});
    EXPECT_EQ("", ScriptLog());
    // Taps 0.4 s apart or more are two single taps.
    tap({3, 30});
    tap({3, 30});
    EXPECT_EQ("", ScriptLog());
}

TEST_F(CameraControlTest, ASlideEndsOnTheViewAndOnlyThenTheFocusComesOn)
{
    EXPECT_FALSE(Bool(Call("CameraCases", "FocusOn"))) << "activation leaves the focus off";
    Call("CameraCases", "MoveToView", {"Front View", false, false});
    Frames(1);
    EXPECT_EQ(1, Int(Call("CameraCases", "State")));
    EXPECT_FALSE(Bool(Call("CameraCases", "FocusOn")));
    for (int i = 0; i < 1200 && Int(Call("CameraCases", "State")) == 1; ++i)
        Frames(1);
    EXPECT_EQ(0, Int(Call("CameraCases", "State")));
    EXPECT_LT(Float(Call("CameraCases", "DistanceTo", {"Front View"})), 0.1f);
    EXPECT_TRUE(Bool(Call("CameraCases", "FocusOn")));
    EXPECT_FLOAT_EQ(0.25f, Float(Call("CameraCases", "FocusValue")));
    Call("CameraCases", "ClearTarget");
    EXPECT_FALSE(Bool(Call("CameraCases", "FocusOn")));
}

// Out of a view the camera slides back to the place it left home from,
// whichever views it went through, and is free (state 0) only once there.
TEST_F(CameraControlTest, BackingOutOfAViewSlidesTheCameraBackToWhereItLeftHome)
{
    const struct
    {
        bool instant;
        const char* then; // a second view before backing out, or none
    } cases[] = {{false, nullptr}, {true, nullptr}, {false, "Back View"}};
    for (const auto& c : cases)
    {
        Call("CameraCases", "Reset");
        // Turned a little round the box first: home is where the orbit stopped.
        Call("CameraCases", "SetVelocities", {40.0f, 10.0f});
        Frames(120);
        const std::string home = Text(Call("CameraCases", "Place"));
        ASSERT_NE("0 0 -10 looking 0 0 1", home);
        Call("CameraCases", "MoveToView", {"Front View", c.instant, false});
        for (int i = 0; i < 1200 && Int(Call("CameraCases", "State")) != 0; ++i)
            Frames(1);
        if (c.then != nullptr)
        {
            Call("CameraCases", "MoveToView", {c.then, false, false});
            for (int i = 0; i < 1200 && Int(Call("CameraCases", "State")) != 0; ++i)
                Frames(1);
        }
        Call("CameraCases", "ClearTarget");
        EXPECT_EQ("none", Text(Call("CameraCases", "Target")));
        EXPECT_EQ(1, Int(Call("CameraCases", "State"))) << "on its way home";
        int frames = 0;
        for (; frames < 1200 && Int(Call("CameraCases", "State")) != 0; ++frames)
            Frames(1);
        EXPECT_LT(frames, 1200);
        EXPECT_EQ(home, Text(Call("CameraCases", "Place"))) << c.instant << " " << (c.then ? c.then : "");
        // Backing out again at home changes nothing.
        Call("CameraCases", "ClearTarget");
        EXPECT_EQ(0, Int(Call("CameraCases", "State")));
    }
}

TEST_F(CameraControlTest, TheSwingRoundTheBoxAimsForAPointOnItsSphere)
{
    // Behind the box the segment from its pivot backward misses the sphere's
    // surface: the goal is still on the sphere.
    Call("CameraCases", "MoveToView", {"Back View", false, true});
    EXPECT_NEAR(10.0f, Float(Call("CameraCases", "GoalRadius")), 0.01f);
    Call("CameraCases", "Reset");
    Call("CameraCases", "MoveToView", {"Front View", false, true});
    EXPECT_NEAR(10.0f, Float(Call("CameraCases", "GoalRadius")), 0.01f);
}

TEST_F(CameraControlTest, ATransitionFollowsTheRigAndEndsOnTheTarget)
{
    Call("CameraCases", "PlayTransition", {"Rig", "Back View", false});
    Frames(1);
    EXPECT_EQ(2, Int(Call("CameraCases", "State")));
    for (int i = 0; i < 600 && Int(Call("CameraCases", "State")) == 2; ++i)
        Frames(1);
    EXPECT_EQ(0, Int(Call("CameraCases", "State")));
    EXPECT_EQ("transition done", ScriptLog());
    EXPECT_EQ("Back View", Text(Call("CameraCases", "Target")));
    EXPECT_LT(Float(Call("CameraCases", "DistanceTo", {"Back View"})), 0.05f);
    EXPECT_NEAR(8.0f, Float(Call("CameraCases", "OrbitDistance")), 0.01f);
    EXPECT_TRUE(Bool(Call("CameraCases", "FocusOn")));
}

// The rig's animation moves it after the behaviours' update: the camera
// stands where the rig stood at the end of the frame before.
TEST_F(CameraControlTest, FollowingTheRigCopiesItExactly)
{
    Call("CameraCases", "PlayTransition", {"Rig", "Back View", true});
    Frames(10);
    const std::string rigBefore = Text(Call("CameraCases", "PositionOf", {"Rig"}));
    Frames(1);
    EXPECT_EQ(rigBefore, Text(Call("CameraCases", "Position")));
}
} // namespace
