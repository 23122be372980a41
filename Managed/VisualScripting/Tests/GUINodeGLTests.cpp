// The GUI nodes drawn by script behaviours' GUI passes on an off-screen
// device of each OpenGL ES API, driven by synthetic events and repaints.

#include "Runtime/GUI/Tests/GUIScriptTest.h"

#include "Runtime/Camera/ImageFilters.h"
#include "Tests/World/CameraTestSupport.h"
#include "Tests/World/PlayerWorld.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/MonoScript.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
const std::string kDataFolder = VISUAL_SCRIPTING_TEST_DATA;

void StartGUINodeWorld()
{
    RegisterExportInternalCalls();
    // The copy buffer and the keyboard are the host's.
    InstallHostPlatformServices();
    InstallPlayerClassRegistrars();
}

::testing::Environment* const gWorld = AddScriptingWorld(
    {{kDataFolder}, PlayerLoopManagerClasses(), &StartGUINodeWorld,
     {"OrdelEngine.dll", "Unused.dll", "kSpliceRuntime.dll", "VisualScriptingTestScripts.dll"}, nullptr,
     &RemoveHostPlatformServices});

class GUINodesGL : public GUIScriptTest
{
protected:
    static std::string Case(const char* method, void** arguments = nullptr)
    {
        MonoObject* text = RunTestCase(TestGameClass("GUINodeCases"), method, arguments);
        return text != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(text)) : std::string();
    }

    // Game time moves on by `seconds` before the repaint.
    void RepaintAfter(double seconds)
    {
        m_Clock += seconds;
        SetMonotonicSecondsOverride(m_Clock);
        GetTimeManager().UpdateFrameTime();
        Repaint();
    }

    void TearDown() override
    {
        ClearMonotonicSecondsOverride();
        GUIScriptTest::TearDown();
    }

    double m_Clock = 50.0;
};

INSTANTIATE_TEST_SUITE_P(Devices, GUINodesGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// Down on the first repaint of the press, held on each later repaint, up and
// clicked once on the release; the second button keeps its own flag and a
// keyboard pass changes nothing.
TEST_P(GUINodesGL, AButtonReportsPressHoldAndReleasePerIdentifier)
{
    AddScript("ButtonNodeScript");
    Repaint();
    Send(Mouse(kGUIMouseDown, 20, 15));
    EXPECT_EQ("", DrainTestGameLog());
    Repaint();
    Repaint();
    Send(Key('a', 97));
    EXPECT_EQ("down 1|held 1", DrainTestGameLog());
    Send(Mouse(kGUIMouseUp, 20, 15));
    Repaint();
    Repaint();
    EXPECT_EQ("up 1|clicked 1", DrainTestGameLog());
}

TEST_P(GUINodesGL, ValueControlsWriteBackAndReportChanges)
{
    AddScript("ValueNodeScript");
    Repaint();
    EXPECT_EQ("Repaint same 0 False", DrainTestGameLog());
    Send(Mouse(kGUIMouseDown, 45, 30));
    Send(Mouse(kGUIMouseUp, 45, 30));
    Repaint();
    EXPECT_EQ("MouseUp same 1* False|Repaint same 1 False", DrainTestGameLog());
    Send(Mouse(kGUIMouseDown, 8, 52));
    Send(Mouse(kGUIMouseUp, 8, 52));
    EXPECT_EQ("MouseUp same 1 True*", DrainTestGameLog());
}

// Each window node is a window of its own (one shared identifier would let
// the second hide the first).
TEST_P(GUINodesGL, TwoWindowNodesBothDrawTheirContentsWithOneSharedArgument)
{
    AddScript("WindowNodeScript");
    Repaint();
    Repaint();
    // In the GUI's window order (the last one opened in front).
    EXPECT_EQ("second|first|second|first", DrainTestGameLog());
}

// The label's control name goes to the text field after it; focusing a name
// nobody registered changes nothing.
TEST_P(GUINodesGL, AControlNameReachesTheNextFocusableControl)
{
    AddScript("FocusNodeScript");
    Repaint();
    MonoString* nobody = mono_string_new(mono_domain_get(), "nobody");
    void* arguments[] = {nobody};
    Case("Focus", arguments);
    Repaint();
    Repaint();
    MonoString* named = mono_string_new(mono_domain_get(), "named");
    arguments[0] = named;
    Case("Focus", arguments);
    Repaint();
    Repaint();
    EXPECT_EQ("focus []|focus []|focus []|focus [named]|focus [named]", DrainTestGameLog());
}

// A text area stays a multi-line area and a text field a one-line field,
// whichever skin style they are drawn with.
TEST_P(GUINodesGL, TextAreasAndFieldsKeepTheirKindWithANamedStyle)
{
    AddScript("TextControlsScript");
    Repaint();
    EXPECT_EQ("area:True field:False", DrainTestGameLog());
}

TEST_P(GUINodesGL, StateNodesSetAndReadTheGUIsState)
{
    AddScript("StateNodeScript");
    Repaint();
    EXPECT_EQ("RGBA(1.000, 0.000, 0.000, 1.000) 3 False True True []", DrainTestGameLog());
}

// Shown for two seconds of repaints, then gone; with no duration until hidden.
TEST_P(GUINodesGL, TimedTextShowsForItsDurationOrUntilHidden)
{
    SetMonotonicSecondsOverride(m_Clock);
    GetTimeManager().SetMaximumDeltaTime(10.0f);
    GetTimeManager().ResetTime();
    AddScript("TimedTextScript");
    RepaintAfter(0.0);
    float seconds = 2.0f;
    void* arguments[] = {&seconds};
    Case("ShowText", arguments);
    EXPECT_EQ("True 44x44", Case("TextState"));
    RepaintAfter(1.0);
    EXPECT_EQ("True 44x44", Case("TextState"));
    RepaintAfter(1.0);
    EXPECT_EQ("False 44x44", Case("TextState"));
    seconds = 0.0f;
    Case("ShowText", arguments);
    RepaintAfter(5.0);
    EXPECT_EQ("True 44x44", Case("TextState"));
    Case("HideText");
    EXPECT_EQ("False 44x44", Case("TextState"));
}
} // namespace

namespace
{
// A camera whose object carries the post-effect event node, rendering the
// scene cleared to white over the 64x64 surface.
class PostEffectGL : public GUIScriptTest, public CameraSceneFixture
{
protected:
    void SetUp() override
    {
        GUIScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        SetUpScene();
    }

    void TearDown() override
    {
        TearDownScene();
        CleanupBlitMaterials();
        GUIScriptTest::TearDown();
    }

    void RenderFrame()
    {
        Renderer::ProcessPendingSceneUpdates();
        manager->RenderCameras();
        RenderTexture::SetActive(nullptr);
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, PostEffectGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// The render-settings nodes read back what they set in the scene's settings;
// a missing material is warned about, never thrown.
TEST_P(PostEffectGL, RenderSettingsReadBackWhatWasSet)
{
    LogCapture log;
    EXPECT_EQ("False 0.25 ok", ScriptingStringToString(reinterpret_cast<MonoString*>(
                                   RunTestCase(TestGameClass("ActionNodeCases"), "RenderSettingValues", nullptr))));
    EXPECT_EQ(1u, log.Count(kScriptingWarning));
    EXPECT_FALSE(settings->GetFog());
    EXPECT_FLOAT_EQ(0.25f, settings->GetFogDensity());
}

// With nobody listening the node passes the camera's image on unchanged
// (a filter that wrote nothing would leave the picture empty).
TEST_P(PostEffectGL, AnUnheardPostEffectPassesTheImageThrough)
{
    if (!RenderTexture::IsAvailable() || gGraphicsCaps.npotRestriction == 0)
        GTEST_SKIP() << "no render textures";
    Camera& camera = AddCamera(MakeObject("camera", Vector3f(0, 0, -2)));
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(1, 1, 1, 1));
    std::string error;
    ASSERT_NE(nullptr, AddComponent(*camera.GetGameObjectPtr(), ClassID(MonoBehaviour),
                                    CreateMonoScriptForClass(MonoManagerInstance()->FindClass("", "kSplice_PostEffect")),
                                    &error))
        << error;
    ClearTo(0, 0, 0, 1);
    RenderFrame();
    EXPECT_EQ(255, ReadPixel(32, 32).r);
    EXPECT_EQ(255, ReadPixel(32, 32).g);
}
} // namespace

namespace
{
// Rectangles placed on the screen (clamped to it, anchors in integer halves,
// an unknown anchor as the centre) and at the mouse.
TEST_P(GUINodesGL, ScreenRectanglesSitAtTheirAnchors)
{
    // A rectangle as the text the case writes.
    auto rect = [](int x, int y, int width, int height) {
        return "[" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
               std::to_string(height) + "]";
    };
    EXPECT_EQ(std::to_string(kWidth) + " " + std::to_string(kHeight) + " " +
                  rect(kWidth - 20, kHeight - 10, 20, 10) + " " + rect(kWidth - 10, 0, kWidth, 10) + " " +
                  rect(kWidth / 2 - 10, kHeight / 2 - 5, 21, 10) + " [5 6 2 2] True True",
              ScriptingStringToString(
                  reinterpret_cast<MonoString*>(RunTestCase(TestGameClass("TextNodeCases"), "ScreenRectangles", nullptr))));
}

// The screen's size, rectangle and centre, and the mouse with y from the top.
TEST_P(GUINodesGL, ScreenInformationAndTheMouse)
{
    const std::string w = std::to_string(kWidth), h = std::to_string(kHeight);
    EXPECT_EQ(w + " " + h + " [0 0 " + w + " " + h + "] (" + std::to_string(kWidth / 2) + " " +
                  std::to_string(kHeight / 2) + ") True True True",
              ScriptingStringToString(
                  reinterpret_cast<MonoString*>(RunTestCase(TestGameClass("TextNodeCases"), "ScreenInfo", nullptr))));
}
} // namespace
