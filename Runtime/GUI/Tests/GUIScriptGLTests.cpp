// The managed GUI driven by synthetic events, on an off-screen device of both
// OpenGL ES APIs: script behaviours with OnGUI (the GUI test game) get the
// router's layout, input and repaint passes, draw with the built-in skin and
// the player's built-in resources, and log what their controls returned.

#include "Runtime/GUI/Tests/GUIScriptTest.h"

#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"
#include "Tests/World/PlayerWorld.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Tests/World/ManagedAllocationCounter.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
const std::string kDataFolder = GUI_SCRIPT_TEST_DATA;

void StartGUIScriptWorld()
{
    InstallManagedAllocationHook();
    RegisterExportInternalCalls();
    // The keyboard stand-in and the copy buffer are the host's.
    InstallHostPlatformServices();
    // Fonts, GUI elements and the rest of the player's classes.
    InstallPlayerClassRegistrars();
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          PlayerLoopManagerClasses(),
                                                          &StartGUIScriptWorld,
                                                          {"OrdelEngine.dll", "Unused.dll", "GUITestGame.dll"},
                                                          nullptr,
                                                          &RemoveHostPlatformServices});

void SetStaticObject(const char* className, const char* field, Object* value)
{
    MonoClassField* found = mono_class_get_field_from_name(TestGameClass(className), field);
    ASSERT_NE(nullptr, found) << field;
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), TestGameClass(className));
    mono_field_static_set_value(vtable, found, value != nullptr ? ObjectToScriptingObject(value) : nullptr);
}

class GUIScriptGL : public GUIScriptTest
{
protected:
    void TearDown() override
    {
        SetStaticObject("ScrollScript", "white", nullptr);
        SetStaticObject("DrawTextureScript", "image", nullptr);
        GUIScriptTest::TearDown();
    }

    // GUI coordinates count rows from the top.
    bool White(int x, int guiY) { return ReadPixel(x, kHeight - 1 - guiY).r > 200; }

    // A texture of w x h pixels, white where lit(x, y) (y from the top), else black.
    template<class Lit>
    Texture2D* MakeTexture(int w, int h, Lit lit)
    {
        Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
        texture->Reset();
        texture->PostLoad(kPostLoadCreated);
        texture->AllocateImage(w, h, kTexFormatRGBA32, 0, 1);
        UInt8* pixels = texture->GetRawImageData(0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Image rows are stored bottom first.
                UInt8* p = pixels + 4 * ((h - 1 - y) * w + x);
                const UInt8 v = lit(x, y) ? 255 : 0;
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        texture->SetFilterMode(kTexFilterNearest);
        texture->ReuploadToDevice();
        return texture;
    }

    GUIResourceFolder m_Resources;
};

INSTANTIATE_TEST_SUITE_P(Devices, GUIScriptGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

TEST_P(GUIScriptGL, ButtonIsTrueOnlyOnReleaseInsideAndGivesThePointerBack)
{
    AddScript("ButtonScript");
    Repaint();
    Send(Mouse(kGUIMouseDown, 20, 15));
    Send(Mouse(kGUIMouseUp, 22, 16));
    EXPECT_EQ("MouseDown hot=set|MouseUp click hot=0", DrainTestGameLog());

    // Released outside: no click, and the pointer is free again.
    Send(Mouse(kGUIMouseDown, 20, 15));
    Send(Mouse(kGUIMouseUp, 60, 50));
    EXPECT_EQ("MouseDown hot=set|MouseUp hot=0", DrainTestGameLog());

    // A press outside leaves the button alone.
    Send(Mouse(kGUIMouseDown, 60, 50));
    EXPECT_EQ("MouseDown hot=0", DrainTestGameLog());
}

TEST_P(GUIScriptGL, TabMovesKeyboardFocusInOrderAndWraps)
{
    AddScript("TabScript");
    Repaint();
    const char* expected[] = {"first", "second", "third", "first"};
    std::string log = DrainTestGameLog();
    EXPECT_EQ("", log);
    for (const char* name : expected)
    {
        Send(Key('\t', 9));
        Repaint();
        EXPECT_EQ(name, DrainTestGameLog());
    }
    // Shift-Tab goes back, wrapping the other way.
    Send(Key('\t', 9, kGUIModifierShift));
    Repaint();
    EXPECT_EQ("third", DrainTestGameLog());
}

TEST_P(GUIScriptGL, TextFieldReturnsWhatTheKeyboardStandInTyped)
{
    AddScript("TextFieldScript");
    Repaint();
    EXPECT_EQ("start", DrainTestGameLog());
    // A press on the field opens the keyboard with the field's text.
    Send(Mouse(kGUIMouseDown, 10, 10));
    Send(Mouse(kGUIMouseUp, 10, 10));
    // The field takes the pointer on the press and gives it back on release.
    EXPECT_EQ("MouseDown hot=set|MouseUp hot=0", DrainTestGameLog());
    EXPECT_TRUE(IsKeyboardActive());
    KeyboardControlSetText("typed");
    Repaint();
    EXPECT_EQ("typed", DrainTestGameLog());
    // Done commits the text and marks the GUI changed.
    KeyboardControlDone();
    Repaint();
    EXPECT_EQ("typed changed", DrainTestGameLog());
    Repaint();
    EXPECT_EQ("typed", DrainTestGameLog());
}

TEST_P(GUIScriptGL, PasswordFieldHoldsOnlyTheMaskAndCopiesNothing)
{
    AddScript("PasswordScript");
    Repaint();
    EXPECT_EQ("secret held=****** copied=untouched", DrainTestGameLog());
}

TEST_P(GUIScriptGL, ScrollViewClipsToItsAreaAndScrollsTwentyPixelsPerWheelStep)
{
    SetStaticObject("ScrollScript", "white", MakeTexture(4, 4, [](int, int) { return true; }));
    AddScript("ScrollScript");
    LogCapture log;
    Repaint();
    // The built-in skin has every sub-style the scrollbars look up by name.
    EXPECT_EQ(0u, log.Size());
    EXPECT_EQ("scroll=0 origin=10,10", DrainTestGameLog());
    // The view is taller and (with the vertical bar of 15) wider than the
    // area: both bars show, the clip is 85 x 85 at (10, 10).
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
        {
            const bool inside = x >= 10 && x < 95 && y >= 10 && y < 95;
            ASSERT_EQ(inside, White(x, y)) << x << ", " << y;
        }
    // A wheel step down scrolls by 20 from the next pass.
    Send(Mouse(kGUIScrollWheel, 40, 40, Vector2f(0, 1)));
    Repaint();
    EXPECT_EQ("scroll=20 origin=10,-10", DrainTestGameLog());
    // Outside the area the wheel does nothing.
    Send(Mouse(kGUIScrollWheel, 5, 5, Vector2f(0, 1)));
    Repaint();
    EXPECT_EQ("scroll=20 origin=10,-10", DrainTestGameLog());
}

TEST_P(GUIScriptGL, DrawTexturePlacesTheImageByScaleMode)
{
    // 8 x 4, white in its first quarter (columns 0 and 1), into 40 x 40.
    SetStaticObject("DrawTextureScript", "image", MakeTexture(8, 4, [](int x, int) { return x < 2; }));
    MonoBehaviour* script = AddScript("DrawTextureScript");
    auto draw = [&](int mode) {
        int value = mode;
        mono_field_set_value(script->GetInstance(), mono_class_get_field_from_name(TestGameClass("DrawTextureScript"), "scaleMode"), &value);
        ClearTo(0, 0, 0, 1);
        Repaint();
    };
    // Stretched: the white quarter is x 0..9 over the full height.
    draw(0);
    EXPECT_TRUE(White(4, 2) && White(4, 37)) << ReadPixel(4, kHeight - 3);
    EXPECT_FALSE(White(14, 20));
    // Scaled and cropped: the middle half of the image fills the square, so
    // the white quarter is cut away.
    draw(1);
    EXPECT_FALSE(White(2, 20) || White(12, 20));
    // Scaled to fit: 40 x 20 centred, rows 10..29; the white quarter x 0..9.
    draw(2);
    EXPECT_TRUE(White(4, 12) && White(4, 27));
    EXPECT_FALSE(White(4, 7) || White(4, 32));
    EXPECT_FALSE(White(14, 20));
}

TEST_P(GUIScriptGL, WindowFollowsItsDragHandle)
{
    AddScript("WindowScript");
    Repaint();
    EXPECT_EQ("window=10,10", DrainTestGameLog());
    Send(Mouse(kGUIMouseDown, 15, 12));
    Send(Mouse(kGUIMouseDrag, 20, 19, Vector2f(5, 7)));
    Send(Mouse(kGUIMouseUp, 20, 19));
    Repaint();
    EXPECT_EQ("window=15,17", DrainTestGameLog());
}

TEST_P(GUIScriptGL, ScriptsReadEveryFieldOfTheEvent)
{
    AddScript("EventFieldsScript");
    InputEventRecord event = Key('x', 120, 3);
    event.mousePosition = Vector2f(12.5f, 7);
    event.delta = Vector2f(-1, 2);
    event.button = 2;
    event.pressure = 0.5f;
    event.clickCount = 4;
    Send(event);
    EXPECT_EQ("key 120 120 3 12.5,7 -1,2 2 0.5 4", DrainTestGameLog());
}

TEST_P(GUIScriptGL, UnbalancedGroupIsReportedAtTheEndOfThePass)
{
    AddScript("UnbalancedScript");
    LogCapture log;
    Repaint();
    EXPECT_LE(1u, log.Count(kError));
    bool found = false;
    for (const auto& entry : log.Entries())
        found = found || entry.message.find("GUI Error: You are pushing more GUIClips than you are popping") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_P(GUIScriptGL, AutomaticLayoutStacksRectanglesWithTheirMargins)
{
    AddScript("LayoutScript");
    Repaint();
    // The script's root group has no style: the children's outer margins
    // move out to it, and between the two the margins collapse to one.
    EXPECT_EQ("first=0,0,20 second=0,24,20", DrainTestGameLog());
}

TEST_P(GUIScriptGL, ToolbarsOfDifferentLengthsInOnePassEachSelectTheirOwnButton)
{
    AddScript("ToolbarScript");
    struct Click
    {
        float x, y;
        const char* expected;
    };
    // The lower toolbar's buttons are 50 wide; the upper one's about 30.
    const Click clicks[] = {
        {75, 40, "three=0 two=1"},
        {70, 10, "three=2 two=1"},
        {20, 40, "three=2 two=0"},
        {40, 10, "three=1 two=0"},
    };
    for (const Click& click : clicks)
    {
        Send(Mouse(kGUIMouseDown, click.x, click.y));
        Send(Mouse(kGUIMouseUp, click.x, click.y));
        Repaint();
        EXPECT_EQ(click.expected, DrainTestGameLog()) << click.x << "," << click.y;
    }
}

TEST_P(GUIScriptGL, FramesOfEveryControlMakeNoManagedObjects)
{
    AddScript("EveryControlScript");
    // Still frames and frames with input: a click on the button, a drag of
    // the slider, a click into the named text field (it takes the keyboard
    // focus), Tab keys that move the focus on, a click on the window.
    const std::vector<std::vector<InputEventRecord>> frames = {
        {},
        {Mouse(kGUIMouseDown, 20, 50), Mouse(kGUIMouseUp, 20, 50)},
        {Mouse(kGUIMouseDown, 30, 110), Mouse(kGUIMouseDrag, 40, 110, Vector2f(10, 0)), Mouse(kGUIMouseUp, 40, 110)},
        {Mouse(kGUIMouseDown, 20, 150), Mouse(kGUIMouseUp, 20, 150)},
        {Key('\t', 9), Key('\t', 9)},
        {Mouse(kGUIMouseDown, 170, 20), Mouse(kGUIMouseUp, 170, 20)},
    };
    auto play = [&frames] {
        for (const std::vector<InputEventRecord>& events : frames)
        {
            for (const InputEventRecord& event : events)
                Send(event);
            Repaint();
        }
    };
    // The first rounds make the controls' states, IDs, layout items and names.
    for (int i = 0; i < 3; ++i)
        play();
    ManagedAllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        play();
    EXPECT_EQ(0u, counter.Objects());
    EXPECT_EQ(0u, counter.Bytes());
    EXPECT_EQ("", DrainTestGameLog());
}

TEST_P(GUIScriptGL, EachLayoutEventRefillsTheItemsOfTheLastWithoutLeftovers)
{
    AddScript("ChangingLayoutScript");
    std::string frames[3];
    for (std::string& frame : frames)
    {
        Repaint();
        frame = DrainTestGameLog();
    }
    // Two of height 20 (their width the text's), one under the other.
    EXPECT_EQ(0u, frames[0].find("0,0,")) << frames[0];
    EXPECT_NE(std::string::npos, frames[0].find(",20 0,24,")) << frames[0];
    // One fixed-size item alone: nothing of the two before it stays.
    EXPECT_EQ("0,0,50,30", frames[1]);
    // The first set again is laid out as the first time.
    EXPECT_EQ(frames[0], frames[2]);
}

TEST(GUIScriptCases, StateObjectsOfTwoTypesShareAControlID)
{
    MonoObject* result = RunTestCase(TestGameClass("GUICases"), "StateObjectsByType", nullptr);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ("7 True", ScriptingStringToString(reinterpret_cast<MonoString*>(result)));
}

TEST(GUIScriptCases, KeyDescriptionsParse)
{
    MonoObject* parsed = RunTestCase(TestGameClass("GUICases"), "KeyDescriptions", nullptr);
    ASSERT_NE(nullptr, parsed);
    // character:keyCode:modifiers (shift 1, control 2, alt 4, command 8, function key 64).
    EXPECT_EQ("97:97:0 0:97:1 0:9:2 43:270:12 10:13:0 0:286:64 0:276:65 32:32:0 45:45:0 0:280:64 0:0:0",
              ScriptingStringToString(reinterpret_cast<MonoString*>(parsed)));
}
} // namespace
