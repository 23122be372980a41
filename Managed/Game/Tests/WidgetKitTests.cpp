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
