// Blend-shape meshes and the wind-up cranks: the sparse offsets and their
// weights, the watched first weight, a set-up that fails; the cranks'
// ratchet, target and stop, their scrubbed animation (also while asleep
// after a restore), the morph crank's weight and lamp.

#include "Managed/Game/Tests/ItemTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

using namespace GameWorld;
using namespace ItemWorld;

namespace
{
class WindUpTest : public RoomTest
{
protected:
    WindUpTest() : RoomTest("WindRoom") {}

    static void Wind(const char* crank, float velocity, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Call("KnobCases", "Spin", {crank, velocity});
            Frames(1);
        }
    }
    static float Total(const char* crank) { return Float(Call("KnobCases", "Total", {crank})); }
    static std::string Vertex(int index) { return Text(Call("WindCases", "Vertex", {"Morph", index})); }
};

// Targets: the top right corner raised (one vertex differs), the base itself
// (none), the bottom left corner pulled out (one). The files' x is mirrored.
TEST_F(WindUpTest, ABlendShapeMeshAddsTheWeightedOffsetsOfTheVerticesItsTargetsMove)
{
    EXPECT_EQ(1, Int(Call("WindCases", "Deltas", {"Morph", 0})));
    EXPECT_EQ(0, Int(Call("WindCases", "Deltas", {"Morph", 1})));
    EXPECT_EQ(1, Int(Call("WindCases", "Deltas", {"Morph", 2})));
    Call("WindCases", "SetWeights", {"Morph", 1.0f, 1.0f, 0.0f});
    EXPECT_EQ("-0.5 0.5 -1", Vertex(2));
    Call("WindCases", "SetWeights", {"Morph", 0.5f, 0.0f, 0.0f});
    EXPECT_EQ("-0.5 0.5 -0.5", Vertex(2));
    Call("WindCases", "SetWeights", {"Morph", 0.5f, 0.0f, 1.0f});
    EXPECT_EQ("-0.5 0.5 -0.5", Vertex(2));
    EXPECT_EQ("1.5 -0.5 0", Vertex(0));
}

// The mirror of weight 0 is applied once when it changes; the same value again changes nothing.
TEST_F(WindUpTest, TheWatchedFirstWeightRebuildsTheMeshOnlyWhenItChanges)
{
    Call("WindCases", "SetFirstWeight", {"Morph", 1.0f});
    Frames(1);
    EXPECT_EQ("-0.5 0.5 -1", Vertex(2));
    Call("WindCases", "Disturb", {"Morph", 2});
    Call("WindCases", "SetFirstWeight", {"Morph", 1.0f});
    Frames(1);
    EXPECT_EQ("9 9 9", Vertex(2));
}

TEST_F(WindUpTest, AMissingTargetOrOneOfAnotherLayoutLeavesTheMeshUndeformed)
{
    LogCapture log;
    Call("SaveCases", "LoadLevel", {"WindRoom"});
    Frames(2);
    EXPECT_TRUE(Logged(log, "BlendShapeMesh: blend target 0 of Missing Morph is missing"));
    EXPECT_TRUE(Logged(log, "BlendShapeMesh: blend target 0 of Broken Morph has another vertex count"));
    EXPECT_EQ(-1, Int(Call("WindCases", "Deltas", {"Broken Morph", 0})));
    EXPECT_EQ(0, GameWorld::ErrorLines(log));
}

// Wound to 360 of 720 the lift clip stands half way (its scale 1.5); at
// 718.5 the crank is solved once and the stop holds it at 720.
TEST_F(WindUpTest, TheCrankScrubsItsAnimationAndIsSolvedAtItsTarget)
{
    Subscribe("Anim Crank", "PuzzleItemAnimationCrank");
    Call("TouchDriver", "Down", {"Anim Crank", 0, 0.5f, 0.0f, -0.1f});
    Call("TouchDriver", "Up", {0});
    Wind("Anim Crank", 360.0f, 60);
    EXPECT_NEAR(360.0f, Total("Anim Crank"), 0.1f);
    EXPECT_NEAR(1.5f, Float(Call("WindCases", "LiftedScale", {"Wound"})), 0.01f);
    Wind("Anim Crank", 360.0f, 70);
    EXPECT_NEAR(720.0f, Total("Anim Crank"), 1e-3f);
    const std::string log = ScriptLog();
    EXPECT_EQ(1, Count(log, "Anim Crank triggered")) << log;
    EXPECT_EQ(1, Count(log, "sound Stop")) << log;
    EXPECT_NEAR(2.0f, Float(Call("WindCases", "LiftedScale", {"Wound"})), 0.01f);
}

// Backward a ratchet does not move (and makes no stop sound); without one
// the crank goes back down to 0.
TEST_F(WindUpTest, ARatchetNeverTurnsBack)
{
    Wind("Anim Crank", 360.0f, 30);
    const float wound = Total("Anim Crank");
    Wind("Anim Crank", -360.0f, 30);
    EXPECT_EQ(wound, Total("Anim Crank"));
    EXPECT_EQ(0, Count(ScriptLog(), "sound Stop"));
    Wind("Free Crank", 360.0f, 30);
    Wind("Free Crank", -360.0f, 60);
    EXPECT_NEAR(0.0f, Total("Free Crank"), 1e-3f);
}

// Restored at 540, the crank shows its animation three quarters through while asleep.
TEST_F(WindUpTest, ARestoredCrankShowsItsProgressWhileAsleepUntilItIsDetached)
{
    Call("KnobCases", "Place", {"Free Crank", 180.0f, 1});
    Call("ToggleCases", "Save", {"Free Crank", "PuzzleItemValueAnimation"});
    Call("KnobCases", "Place", {"Free Crank", 0.0f, 0});
    Call("ToggleCases", "Restore", {"Free Crank", "PuzzleItemValueAnimation"});
    EXPECT_NEAR(1.75f, Float(Call("WindCases", "LiftedScale", {"Wound"})), 0.01f);
    EXPECT_FALSE(Bool(Call("KnobCases", "Awake", {"Free Crank"})));
    Call("WindCases", "Detach", {"Free Crank"});
    EXPECT_TRUE(Bool(Call("WindCases", "Detached", {"Free Crank"})));
    Call("ToggleCases", "Save", {"Free Crank", "PuzzleItemValueAnimation"});
    Call("KnobCases", "Place", {"Free Crank", 90.0f, 0});
    Call("ToggleCases", "Restore", {"Free Crank", "PuzzleItemValueAnimation"});
    EXPECT_NEAR(1.75f, Float(Call("WindCases", "LiftedScale", {"Wound"})), 0.01f);
}

// Woken by a touch, the crank plays its entries' states to scrub them.
TEST_F(WindUpTest, TheMultiCrankScrubsEveryEntry)
{
    Call("TouchDriver", "Down", {"Multi Crank", 0, 0.5f, 0.0f, -0.1f});
    Call("TouchDriver", "Up", {0});
    Wind("Multi Crank", 360.0f, 30);
    const float progress = Total("Multi Crank") / 720.0f;
    EXPECT_NEAR(1.0f + progress, Float(Call("WindCases", "LiftedScale", {"Wound A"})), 0.01f);
    EXPECT_NEAR(1.0f + progress, Float(Call("WindCases", "LiftedScale", {"Wound B"})), 0.01f);
}

// At 360 of 720: weight 0.5 and the lamp at 4.
TEST_F(WindUpTest, TheMorphCrankBlendsItsWeightAndDimsItsLamp)
{
    Wind("Morph Crank", 360.0f, 60);
    const float total = Total("Morph Crank");
    EXPECT_NEAR(360.0f, total, 0.1f);
    EXPECT_NEAR(8.0f * (1.0f - total / 720.0f), Float(Call("WindCases", "Intensity", {"Lamp"})), 1e-3f);
    EXPECT_EQ("-0.5 0.5 -0.5", Vertex(2));
    Call("ToggleCases", "Save", {"Morph Crank", "PuzzleItemMorphCrank"});
    Call("KnobCases", "Place", {"Morph Crank", 0.0f, 0});
    Call("WindCases", "SetWeights", {"Morph", 0.0f, 0.0f, 0.0f});
    Call("ToggleCases", "Restore", {"Morph Crank", "PuzzleItemMorphCrank"});
    EXPECT_EQ("-0.5 0.5 -0.5", Vertex(2));
}
} // namespace
