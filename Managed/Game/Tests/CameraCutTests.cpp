// Camera cuts on the stage: the rig's playing state freezes, the screen
// fades to black, the cut is named while it is black (before the camera
// control takes the rig's pose), the rig moves on a tenth of a second and
// the screen fades back; cuts without a fade, without a name, with no state
// heavy enough, begun twice, or on an object without an animation.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace GameWorld;

namespace
{
// The world of every presentation test; the allocation hook goes in before
// the runtime starts (MovieTests counts a steady overlay's allocations).
struct Registration
{
    Registration()
    {
        InstallManagedAllocationHook();
        AddEnvironment(PRESENTATION_TEST_DATA);
    }
} gRegistration;

class CameraCutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "Stage")
            LoadLevel("Stage");
        Call("CutCases", "Reset");
        Frames(2, 0.25);
        ScriptLog();
    }

    // The swoop from 1.2 s of its clip (past the clip's own cut), a quarter
    // second on: at 1.45 s, the rig (y = 2 t) at 2.9.
    static void SwoopTo145()
    {
        Call("CutCases", "StartSwoop", {1.2f});
        Frames(1, 0.25);
    }

    static std::string State() { return Text(Call("CutCases", "State")); }
    static float CameraY() { return Float(Call("CutCases", "CameraY")); }
};

TEST_F(CameraCutTest, ANamedCutIsRaisedOnABlackScreenBeforeTheCameraTakesTheRigsPose)
{
    SwoopTo145();
    Call("CutCases", "NamedCut", {"Cut Rig", "door"});
    EXPECT_EQ("speed 0 time 1.45 | saved 1 back 0.3 | fader 0 0 | rig y 2.9", State());
    Frames(1, 0.25);
    EXPECT_EQ("", ScriptLog()) << "0.05 s of the fade left";
    EXPECT_EQ("speed 0 time 1.45 | saved 1 back 0.3 | fader 0 0.83 | rig y 2.9", State());
    Frames(1, 0.25);
    // The handler saw the frozen clip and the camera where it was; then the
    // clip moved on 0.1 s (and a frame's 0.25 s), the camera took the rig's
    // pose at 1.55 s, and the fade back began.
    EXPECT_EQ("cut door on Cut Rig at 1, clip 1.45, camera on the rig False", ScriptLog());
    EXPECT_EQ("speed 1 time 1.8 | saved 1 back 0.3 | fader 2 1 | rig y 3.6", State());
    EXPECT_NEAR(3.1f, CameraY(), 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ("fader 3 0", State().substr(State().find("fader"), 9));
    EXPECT_EQ("", ScriptLog());
}

TEST_F(CameraCutTest, ANamedCutWithoutANameFadesOutAndBackAndRaisesNothing)
{
    SwoopTo145();
    Call("CutCases", "NamedCut", {"Cut Rig", ""});
    Frames(2, 0.25);
    EXPECT_EQ("speed 1 time 1.8 | saved 1 back 0.3 | fader 2 1 | rig y 3.6", State());
    Frames(2, 0.25);
    EXPECT_EQ("", ScriptLog());
}

TEST_F(CameraCutTest, ACutWithoutAFadeTimeSnapsAtOnceAndLeavesTheRigFrozen)
{
    const float times[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float time : times)
    {
        SCOPED_TRACE(time);
        Call("CutCases", "Reset");
        Frames(2, 0.25);
        SwoopTo145();
        Call("CutCases", "BeginCut", {"Cut Rig", time});
        EXPECT_EQ("speed 0 time 1.55 | saved 1 back 0 | fader 3 0 | rig y 3.1", State());
        EXPECT_NEAR(3.1f, CameraY(), 1e-4f);
        Frames(3, 0.25);
        EXPECT_EQ("speed 0 time 1.55 | saved 1 back 0 | fader 3 0 | rig y 3.1", State());
        EXPECT_EQ("", ScriptLog());
    }
}

// Half a second in quarter-second frames: the fade's time reaches 0 on the
// second and drops below it on the third, where the cut happens.
TEST_F(CameraCutTest, AnUnnamedCutFadesOutResumesATenthOnAndFadesBackOverItsOwnTime)
{
    SwoopTo145();
    Call("CutCases", "BeginCut", {"Cut Rig", 0.5f});
    Frames(2, 0.25);
    EXPECT_EQ("speed 0 time 1.45 | saved 1 back 0.5 | fader 0 1 | rig y 2.9", State());
    Frames(1, 0.25);
    EXPECT_EQ("speed 1 time 1.8 | saved 1 back 0.5 | fader 2 1 | rig y 3.6", State());
    EXPECT_NEAR(3.1f, CameraY(), 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ("fader 2 0", State().substr(State().find("fader"), 9)) << "half a second back: not done yet";
    Frames(1, 0.25);
    EXPECT_EQ("fader 3 0", State().substr(State().find("fader"), 9));
    EXPECT_EQ("", ScriptLog());
}

TEST_F(CameraCutTest, OnlyAStateWeighingMoreThanAHalfIsCut)
{
    const struct
    {
        float weight;
        const char* state;
    } cases[] = {{0.5f, "speed 1 time 1.45"}, {0.51f, "speed 0 time 1.55"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.weight);
        Call("CutCases", "Reset");
        Frames(2, 0.25);
        SwoopTo145();
        Call("CutCases", "SetWeight", {c.weight});
        LogCapture log;
        Call("CutCases", "BeginCut", {"Cut Rig", 0.0f});
        EXPECT_EQ(c.state, State().substr(0, 17));
        EXPECT_EQ(0, ErrorLines(log));
    }
}

TEST_F(CameraCutTest, ASecondCutDuringTheFadeFindsTheFrozenStateAndLeavesItFrozen)
{
    SwoopTo145();
    Call("CutCases", "BeginCut", {"Cut Rig", 0.5f});
    Frames(1, 0.25);
    Call("CutCases", "NamedCut", {"Cut Rig", "again"});
    EXPECT_EQ("speed 0 time 1.45 | saved 0 back 0.3 | fader 0 0.5 | rig y 2.9", State());
    Frames(2, 0.25);
    EXPECT_EQ("cut again on Cut Rig at 1, clip 1.45, camera on the rig False", ScriptLog());
    EXPECT_EQ("speed 0 time 1.55 | saved 0 back 0.3 | fader 2 1 | rig y 3.1", State());
    EXPECT_NEAR(3.1f, CameraY(), 1e-4f);
    Frames(2, 0.25);
    EXPECT_EQ("speed 0 time 1.55 | saved 0 back 0.3 | fader 3 0 | rig y 3.1", State());
}

TEST_F(CameraCutTest, ATriggerWithoutAnAnimationSaysSoOnceAndStillCuts)
{
    LogCapture log;
    Call("CutCases", "NamedCut", {"Bare Cut", "bare"});
    Frames(2, 0.25);
    EXPECT_EQ("cut bare on Bare Cut at 1, clip -, camera on the rig False", ScriptLog());
    Frames(2, 0.25);
    EXPECT_EQ(1, LinesWith(log, "CameraCutTrigger: Bare Cut has no animation to cut"));
    EXPECT_EQ(0, ErrorLines(log));
}
} // namespace
