// The sequence dial: its steps done in order, a later step out of order
// undoing them, earlier steps and steps before the first changing nothing,
// and the saved count with its animations' end poses.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class SequenceDialTest : public RoomTest
{
protected:
    SequenceDialTest() : RoomTest("KnobRoom") {}
    void SetUp() override
    {
        RoomTest::SetUp();
        Subscribe("Sequence Dial", "PuzzleItemSequenceDial");
        Call("TouchDriver", "Down", {"Sequence Dial", 0, 0.5f, 0.0f, -0.1f});
    }

    // Turned by the finger at the speed for the frames (a degree a frame at 60).
    static void Turn(float velocity, int frames)
    {
        Call("KnobCases", "Spin", {"Sequence Dial", velocity});
        Frames(frames);
    }
    static std::string StepsDone() { return Get("Sequence Dial", "PuzzleItemSequenceDial", "stepsDone"); }
    static float Lifted(const char* step) { return Float(Call("WindCases", "LiftedScale", {step})); }
};

// Steps at 30, 120 and 240, tolerance 10.
TEST_F(SequenceDialTest, StepsTurnedToInOrderSolveTheDialAndLetGoOfTheFinger)
{
    Turn(60.0f, 21);
    EXPECT_EQ("1", StepsDone());
    Turn(60.0f, 90);
    EXPECT_EQ("2", StepsDone());
    Turn(60.0f, 120);
    EXPECT_EQ("3", StepsDone());
    const std::string log = ScriptLog();
    EXPECT_EQ(3, Count(log, "sound Loop")) << log;
    EXPECT_EQ(1, Count(log, "Sequence Dial triggered")) << log;
    EXPECT_TRUE(Bool(Call("TouchDriver", "Released", {0})));
    Frames(30);
    EXPECT_NEAR(2.0f, Lifted("Step 2"), 0.01f);
    // Let go it stopped dead.
    EXPECT_EQ(0.0f, Float(Call("KnobCases", "Velocity", {"Sequence Dial"})));
}

// After 30, back through 0 to 240 (a later step while one is done): step 0
// runs backward with the failure sound and the count is 0 again.
TEST_F(SequenceDialTest, ALaterStepOutOfOrderUndoesEveryStepDone)
{
    Turn(60.0f, 25);
    EXPECT_EQ("1", StepsDone());
    Turn(0.0f, 30);
    EXPECT_NEAR(2.0f, Lifted("Step 0"), 0.01f);
    ScriptLog();
    Turn(-60.0f, 140);
    EXPECT_EQ("0", StepsDone());
    EXPECT_EQ(1, Count(ScriptLog(), "sound Stop"));
    Frames(30);
    EXPECT_NEAR(1.0f, Lifted("Step 0"), 0.01f);
}

TEST_F(SequenceDialTest, LaterStepsBeforeTheFirstAndEarlierOnesAfterTwoChangeNothing)
{
    Call("KnobCases", "Place", {"Sequence Dial", 100.0f, 0});
    Turn(60.0f, 160);
    EXPECT_EQ("0", StepsDone());
    Call("KnobCases", "Place", {"Sequence Dial", 20.0f, 0});
    Turn(60.0f, 100);
    EXPECT_EQ("2", StepsDone());
    Turn(-60.0f, 100);
    EXPECT_EQ("2", StepsDone());
    EXPECT_EQ(0, Count(ScriptLog(), "sound Stop"));
}

// Two steps done: both animations end in their done poses, the dial at its rest.
TEST_F(SequenceDialTest, ASavedCountRestoresTheStepsPosesAndTheDialToItsRest)
{
    Call("KnobCases", "Place", {"Sequence Dial", 20.0f, 0});
    Turn(60.0f, 100);
    Call("ToggleCases", "Save", {"Sequence Dial", "PuzzleItemSequenceDial"});
    Call("TouchDriver", "Up", {0});
    Call("KnobCases", "Place", {"Sequence Dial", 0.0f, 0});
    SetFloat("Sequence Dial", "PuzzleItemSequenceDial", "stepsDone", 0.0f);
    Call("ToggleCases", "Restore", {"Sequence Dial", "PuzzleItemSequenceDial"});
    EXPECT_EQ("2", StepsDone());
    Frames(40);
    EXPECT_NEAR(2.0f, Lifted("Step 0"), 0.01f);
    EXPECT_NEAR(2.0f, Lifted("Step 1"), 0.01f);
    EXPECT_NEAR(1.0f, Lifted("Step 2"), 0.01f);
    EXPECT_NEAR(0.0f, Float(Call("KnobCases", "Turned", {"Sequence Dial"})), 0.01f);
}
} // namespace
