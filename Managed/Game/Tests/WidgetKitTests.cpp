// The widget kit in the player: widgets made by the test game's scripts in a
// builder-made level are batched, clipped and drawn, and touches delivered
// through the shell reach them through the input camera.

#include "Managed/Game/Tests/WidgetTestWorld.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/Tests/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class WidgetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(WidgetWorld::Start(WIDGET_TEST_DATA)); }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

std::string Text(MonoObject* result)
{
    return result != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(result)) : std::string();
}

bool Bool(MonoObject* result)
{
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

MonoObject* Case(const char* name)
{
    return RunTestCase(TestGameClass("WidgetCases"), name, nullptr);
}

MonoObject* Case(const char* name, bool flag)
{
    MonoBoolean value = flag;
    void* arguments[] = {&value};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

MonoObject* Case(const char* name, int number)
{
    void* arguments[] = {&number};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

MonoObject* Case(const char* name, const char* text)
{
    void* arguments[] = {mono_string_new(mono_domain_get(), text)};
    return RunTestCase(TestGameClass("WidgetCases"), name, arguments);
}

bool Near(const WidgetWorld::Pixel& p, int r, int g, int b, int tolerance = 8)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string Describe(const WidgetWorld::Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

class WidgetKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Case("Reset");
        // No click of an earlier test is recent enough to pair with a new one.
        WidgetWorld::Wait(1.0);
        WidgetWorld::Frames(1);
        DrainTestGameLog();
    }
    void TearDown() override
    {
        Case("Reset");
        WidgetWorld::Frames(1);
        DrainTestGameLog();
    }
};

TEST_F(WidgetKit, SpriteAndLabelOfOneMaterialDrawInOneCallSpriteFirst)
{
    Case("SpriteAndLabel", true);
    WidgetWorld::Frames(2);
    // The sprite's quad and the label's two glyphs, the depth-2 sprite first.
    EXPECT_EQ("1|12", Text(Case("DescribeDrawCalls")));
    EXPECT_TRUE(Bool(Case("FirstQuadIs", "Button")));
    // The sprite shows the middle of the button image where it was placed.
    const WidgetWorld::Pixel middle = WidgetWorld::PixelAt(92, 206);
    EXPECT_TRUE(Near(middle, 190, 196, 226)) << Describe(middle);

    // The label drawn with a material of its own batches apart.
    Case("SpriteAndLabel", false);
    WidgetWorld::Frames(2);
    const std::string calls = Text(Case("DescribeDrawCalls"));
    EXPECT_EQ("2", calls.substr(0, 1)) << calls;
}
} // namespace

namespace
{
// A clipped panel leaves out the widget wholly outside its rectangle and cuts
// the one across its edge where the rectangle ends, for each clipping shader.
TEST_F(WidgetKit, ClippedPanelCutsItsWidgetsToItsRectangle)
{
    for (int mode : {1, 2, 3})
    {
        Case("ClippedPanel", mode);
        WidgetWorld::Frames(2);
        EXPECT_EQ("1|4", Text(Case("ClippedVertexCount"))) << "mode " << mode;
        // The straddling sprite spans x 0..100 of a rectangle reaching to 50
        // (screen x 160..260, the rectangle to 210), y 20..-20 (screen 220..260).
        const WidgetWorld::Pixel inside = WidgetWorld::PixelAt(180, 240);
        const WidgetWorld::Pixel cut = WidgetWorld::PixelAt(240, 240);
        EXPECT_TRUE(Near(inside, 255, 255, 255)) << "mode " << mode << " " << Describe(inside);
        EXPECT_TRUE(Near(cut, 0, 0, 0)) << "mode " << mode << " " << Describe(cut);
    }
}

// Touches through the shell's view reach the widget under them: press,
// release, select and click; the other button hears nothing.
TEST_F(WidgetKit, TouchPressesReleasesAndClicksTheWidgetUnderIt)
{
    Case("Buttons", false);
    WidgetWorld::Frames(2);
    DrainTestGameLog();
    WidgetWorld::Input("down 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Left:press True", DrainTestGameLog());
    WidgetWorld::Input("up 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Left:press False|Left:select True|Left:click", DrainTestGameLog());
    EXPECT_EQ("Left", Text(Case("Selection")));

    // Pressing the other button takes the selection away first.
    WidgetWorld::Input("down 0 260 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Right:press True|Left:select False", DrainTestGameLog());
    // Released over the first: a drop there, no click.
    WidgetWorld::Input("move 0 100 240\nup 0 100 240");
    WidgetWorld::Frames(1);
    EXPECT_EQ("Right:drag -160,0|Right:press False|Left:drop Right", DrainTestGameLog());
}

// A second tap less than 0.25 s after a click is a double-click; one after
// that window is a click alone.
TEST_F(WidgetKit, SecondTapWithinTheWindowIsADoubleClick)
{
    Case("Buttons", false);
    WidgetWorld::Frames(2);
    auto tap = [] {
        WidgetWorld::Input("down 0 100 240");
        WidgetWorld::Frames(1, 0.02);
        WidgetWorld::Input("up 0 100 240");
        WidgetWorld::Frames(1, 0.02);
    };
    tap();
    DrainTestGameLog();
    WidgetWorld::Wait(0.15);
    tap();
    EXPECT_EQ("Left:press True|Left:press False|Left:click|Left:double-click", DrainTestGameLog());
    WidgetWorld::Wait(0.3);
    tap();
    EXPECT_EQ("Left:press True|Left:press False|Left:click", DrainTestGameLog());
}

// With a press that lets clicks stand only until the pointer moves, a touch
// moved within the slop (the larger of 40 pixels and a tenth of the screen's
// height: 48) still clicks; moved beyond it, it drags and does not click.
TEST_F(WidgetKit, TouchMovedWithinTheSlopStillClicks)
{
    Case("Buttons", true);
    WidgetWorld::Frames(2);
    const struct
    {
        int moveTo;
        const char* log;
    } cases[] = {
        {100, "Left:press True|Left:drag 30,0|Left:press False|Left:select True|Left:click"},
        {130, "Left:press True|Left:drag 60,0|Left:press False"},
    };
    for (const auto& c : cases)
    {
        WidgetWorld::Input("down 0 70 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("move 0 " + std::to_string(c.moveTo) + " 240");
        WidgetWorld::Frames(1);
        WidgetWorld::Input("up 0 " + std::to_string(c.moveTo) + " 240");
        WidgetWorld::Frames(1);
        EXPECT_EQ(c.log, DrainTestGameLog()) << c.moveTo;
        WidgetWorld::Wait(1.0);
    }
}
} // namespace
