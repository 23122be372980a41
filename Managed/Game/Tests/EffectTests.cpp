// The game's camera effects: the depth focus the camera control asks for
// and the goggles suppress, effects without a shader passing the image on,
// and the lens camera that copies the main camera's pose through a frame.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace GameWorld;

namespace
{
class EffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "EffectRoom")
            LoadLevel("EffectRoom");
        Call("EffectCases", "Reset");
        Frames(1);
    }
};

TEST_F(EffectTest, TheFocusRunsExactlyWhenRequestedAndNotSuppressed)
{
    struct Step
    {
        const char* call;
        bool value;
        bool on;
    };
    const Step steps[] = {
        {"Request", true, true},   {"Suppress", true, false}, {"Request", true, false}, {"Suppress", false, true},
        {"Suppress", true, false}, {"Request", false, false}, {"Suppress", false, false},
    };
    for (const Step& step : steps)
    {
        Call("EffectCases", step.call, {step.value});
        EXPECT_EQ(step.on, Bool(Call("EffectCases", "FocusOn"))) << step.call << " " << step.value;
    }
}

TEST_F(EffectTest, EverySwitchOnFadesInAfresh)
{
    Call("EffectCases", "Request", {true});
    EXPECT_EQ(1, Int(Call("EffectCases", "DepthMode"))) << "the camera renders depth for it";
    Frames(15);
    const float half = Float(Call("EffectCases", "FadeIn"));
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    Frames(30);
    EXPECT_EQ(1.0f, Float(Call("EffectCases", "FadeIn")));
    Call("EffectCases", "Request", {false});
    EXPECT_EQ(0, Int(Call("EffectCases", "DepthMode")));
    EXPECT_EQ(0.0f, Float(Call("EffectCases", "FadeIn")));
    Call("EffectCases", "Request", {true});
    Frames(1);
    EXPECT_LT(Float(Call("EffectCases", "FadeIn")), half);
}

TEST_F(EffectTest, EffectsWithoutAShaderPassTheImageOn)
{
    const WidgetWorld::Pixel plain = WidgetWorld::PixelAt(160, 240);
    EXPECT_NEAR(51, plain.r, 2);
    EXPECT_NEAR(102, plain.g, 2);
    EXPECT_NEAR(153, plain.b, 2);
    Call("EffectCases", "Request", {true});
    Call("EffectCases", "SimpleEffect", {true});
    Frames(2);
    const WidgetWorld::Pixel through = WidgetWorld::PixelAt(160, 240);
    EXPECT_EQ(plain.r, through.r);
    EXPECT_EQ(plain.g, through.g);
    EXPECT_EQ(plain.b, through.b);
}

// The overlay draws through its material with Graphics.DrawTexture after the
// GUI: its white image lightens the whole screen.
TEST_F(EffectTest, TheScreenOverlayDrawsItsImageThroughItsMaterial)
{
    Frames(1);
    const WidgetWorld::Pixel plain = WidgetWorld::PixelAt(40, 400);
    Call("EffectCases", "Overlay", {true});
    Frames(2);
    const WidgetWorld::Pixel covered = WidgetWorld::PixelAt(40, 400);
    EXPECT_GT(covered.r, plain.r + 10);
    EXPECT_GT(covered.g, plain.g + 5);
    Call("EffectCases", "Overlay", {false});
    Frames(2);
    EXPECT_EQ(plain.r, WidgetWorld::PixelAt(40, 400).r);
}

// The main camera at (1, 2, -10) looking down +z, the frame at (0, 0, 5)
// turned a quarter about up: seen from the frame it stands at (15, 2, 1)
// looking down -x.
TEST_F(EffectTest, TheLensCameraCopiesThePoseThroughTheFrameAndShowsWithItsObject)
{
    Call("EffectCases", "ShowLens", {false});
    Frames(1);
    EXPECT_EQ("15 2 1 | -1 0 0 | 50 False", Text(Call("EffectCases", "LensPose")));
    Call("EffectCases", "ShowLens", {true});
    EXPECT_EQ("15 2 1 | -1 0 0 | 50 True", Text(Call("EffectCases", "LensPose")));
}
} // namespace
