// Script behaviours with "OnRenderImage" on a camera's game object take part
// in the camera's image-filter chain: the scripts run in component order on
// an off-screen device of both OpenGL ES APIs, blit through materials the
// test gives them, and the result reaches the screen. Also the GUI list of
// behaviours with "OnGUI".


#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Tests/World/SceneGLTest.h"

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kDataFolder = SCRIPTING_TEST_DATA;

std::vector<ClassRegistration> ScriptFilterClasses()
{
    std::vector<ClassRegistration> classes = CameraSceneClasses();
    classes.push_back({ClassID(DelayedCallManager), &DelayedCallManager::ClassRegistrar});
    return classes;
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          ScriptFilterClasses(),
                                                          &RegisterExportInternalCalls,
                                                          {"OrdelEngine.dll", "Unused.dll", "ScriptingTestGame.dll"}});

MonoScript* ScriptFor(const char* className)
{
    return TestGameScript(className);
}

std::string DrainScriptLog()
{
    return DrainTestGameLog();
}

void SetField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = FindScriptField(object, name))
        mono_field_set_value(object, field, value);
}

// One filter call as a script logged it: "label:source>destination"
// (instance IDs, 0 for the screen).
struct FilterCall
{
    std::string label;
    int source;
    int destination;
};

std::vector<FilterCall> ParseCalls(const std::string& log)
{
    std::vector<FilterCall> calls;
    std::stringstream entries(log);
    std::string entry;
    while (std::getline(entries, entry, '|'))
    {
        const size_t colon = entry.find(':');
        const size_t arrow = entry.find('>');
        if (colon == std::string::npos || arrow == std::string::npos)
            continue;
        calls.push_back({entry.substr(0, colon), std::atoi(entry.substr(colon + 1, arrow - colon - 1).c_str()),
                         std::atoi(entry.substr(arrow + 1).c_str())});
    }
    return calls;
}

// Script exceptions go to the log's callback, not through the log capture.
std::vector<std::string>* gExceptions = nullptr;
void CollectException(const std::string& condition, const std::string&, int type)
{
    if (gExceptions != nullptr && type == 4)
        gExceptions->push_back(condition);
}

// Blits tint their source with one colour, so the image on the screen shows
// which filters ran and in what order they passed it on.
std::string TintShader(const char* colour)
{
    return std::string("Shader \"Test/Tint\" { Properties { _MainTex (\"\", 2D) = \"black\" {} } SubShader { Pass { "
                       "ZTest Always Cull Off ZWrite Off SetTexture [_MainTex] { constantColor (")
           + colour + ") combine texture * constant } } } }";
}

class ScriptFilterGL : public SceneGLTest
{
protected:
    void SetUp() override
    {
        SceneGLTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Delayed = AllocateRuntimeInstanceID(NewObject<DelayedCallManager>());
        m_Delayed->Reset();
        SetGlobalManager(ManagerContext::kDelayedCallManager, m_Delayed);
        DrainScriptLog();
    }

    // The delayed calls go after the scene: scripts destroyed with it may
    // still cancel theirs.
    void TearDown() override
    {
        SceneGLTest::TearDown();
        SetGlobalManager(ManagerContext::kDelayedCallManager, nullptr);
        DestroySingleObject(m_Delayed);
        m_Delayed = nullptr;
    }

    bool FiltersAvailable() const { return RenderTexture::IsAvailable() && gGraphicsCaps.npotRestriction != 0; }

    // A camera at z = -2 looking along +z over the 64x64 surface, clearing to white.
    Camera& MakeCamera()
    {
        Camera& camera = AddCamera(MakeObject("camera", Vector3f(0, 0, -2)));
        camera.SetOrthographic(true);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(1, 1, 1, 1));
        return camera;
    }

    MonoBehaviour* AddScript(Ordel::GameObject& go, const char* className)
    {
        std::string error;
        Ordel::Component* component = AddComponent(go, ClassID(MonoBehaviour), ScriptFor(className), &error);
        EXPECT_NE(nullptr, component) << error;
        return static_cast<MonoBehaviour*>(component);
    }

    // A filter script that blits through a material tinting with the given colour.
    MonoBehaviour* AddFilter(Ordel::GameObject& go, const char* className, const char* label, const char* colour)
    {
        MonoBehaviour* filter = AddScript(go, className);
        if (filter == nullptr || filter->GetInstance() == nullptr)
            return filter;
        Ordel::Material* material = MakeMaterial(TintShader(colour).c_str());
        SetField(filter->GetInstance(), "label", CreateScriptingString(label));
        SetField(filter->GetInstance(), "material", ObjectToScriptingObject(material));
        return filter;
    }

    DelayedCallManager* m_Delayed = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Devices, ScriptFilterGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

TEST_P(ScriptFilterGL, ScriptFiltersRunInComponentOrderAndTheirResultReachesTheScreen)
{
    if (!FiltersAvailable())
        GTEST_SKIP() << "no render textures";
    Camera& camera = MakeCamera();
    Ordel::GameObject& go = *camera.GetGameObjectPtr();
    // Both enter the chain disabled; the second in component order is
    // enabled first.
    MonoBehaviour* first = AddFilter(go, "BlitFilter", "first", "1,0,1,1");
    MonoBehaviour* second = AddFilter(go, "BlitFilter", "second", "0.5,1,1,1");
    ASSERT_TRUE(first != nullptr && second != nullptr && first->GetInstance() != nullptr);
    first->SetEnabled(false);
    second->SetEnabled(false);
    second->SetEnabled(true);
    first->SetEnabled(true);

    RenderFrame();
    const std::vector<FilterCall> calls = ParseCalls(DrainScriptLog());
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("first", calls[0].label);
    EXPECT_EQ("second", calls[1].label);
    EXPECT_NE(0, calls[0].source) << "the camera drew into a filter texture";
    EXPECT_NE(0, calls[0].destination);
    EXPECT_NE(calls[0].source, calls[0].destination);
    EXPECT_EQ(calls[0].destination, calls[1].source) << "the second reads what the first wrote";
    EXPECT_EQ(0, calls[1].destination) << "the last writes to the screen";
    // White tinted by the first, then by the second, reached the screen.
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 128, 0, 255, p.a, 4)) << p;
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "filter textures go back to the pool";

    // A disabled filter leaves the chain; the other one writes the screen.
    second->SetEnabled(false);
    RenderFrame();
    const std::vector<FilterCall> single = ParseCalls(DrainScriptLog());
    ASSERT_EQ(1u, single.size());
    EXPECT_EQ("first", single[0].label);
    EXPECT_EQ(0, single[0].destination);
    p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 255, 0, 255, p.a, 4)) << p;

    // Without any filter the camera draws straight to the screen.
    first->SetEnabled(false);
    EXPECT_TRUE(camera.GetRenderLoop().imageFilters.IsEmpty());
    RenderFrame();
    EXPECT_EQ("", DrainScriptLog());
    p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 255, 255, 255, p.a, 4)) << p;
}

TEST_P(ScriptFilterGL, AThrowingFilterIsLoggedAndTheChainCompletes)
{
    if (!FiltersAvailable())
        GTEST_SKIP() << "no render textures";
    Camera& camera = MakeCamera();
    Ordel::GameObject& go = *camera.GetGameObjectPtr();
    ASSERT_NE(nullptr, AddFilter(go, "BlitFilter", "a", "1,0,1,1"));
    ASSERT_NE(nullptr, AddFilter(go, "ThrowingFilter", "thrower", "1,1,0,1"));
    ASSERT_NE(nullptr, AddFilter(go, "BlitFilter", "c", "0.5,1,1,1"));

    std::vector<std::string> exceptions;
    gExceptions = &exceptions;
    SetLogCallback(&CollectException, false);
    RenderFrame();
    SetLogCallback(nullptr, false);
    gExceptions = nullptr;

    const std::vector<FilterCall> calls = ParseCalls(DrainScriptLog());
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ("thrower", calls[1].label);
    EXPECT_EQ("c", calls[2].label) << "the filter after the thrower still runs";
    EXPECT_EQ(calls[1].destination, calls[2].source);
    EXPECT_EQ(0, calls[2].destination);
    ASSERT_EQ(1u, exceptions.size());
    EXPECT_NE(std::string::npos, exceptions[0].find("filter failed")) << exceptions[0];
    // The thrower's blit is kept: white through all three tints.
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 128, 0, 0, p.a, 4)) << p;
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
}

TEST_P(ScriptFilterGL, AFilterDestroyedByAnEarlierOneIsNotCalled)
{
    if (!FiltersAvailable())
        GTEST_SKIP() << "no render textures";
    Camera& camera = MakeCamera();
    Ordel::GameObject& go = *camera.GetGameObjectPtr();
    MonoBehaviour* destroyer = AddFilter(go, "DestroyingFilter", "destroyer", "1,0,1,1");
    MonoBehaviour* victim = AddFilter(go, "BlitFilter", "victim", "0,1,0,1");
    ASSERT_NE(nullptr, AddFilter(go, "BlitFilter", "last", "0.5,1,1,1"));
    ASSERT_TRUE(destroyer != nullptr && victim != nullptr && victim->GetInstance() != nullptr);
    MonoObject* victimTwin = victim->GetInstance();
    SetField(destroyer->GetInstance(), "victim", victimTwin);

    RenderFrame();
    const std::vector<FilterCall> calls = ParseCalls(DrainScriptLog());
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("destroyer", calls[0].label);
    EXPECT_EQ("last", calls[1].label);
    EXPECT_EQ(0, calls[1].destination) << "the last entry still writes the screen";
    EXPECT_EQ(calls[0].destination, calls[1].source) << "it reads what the destroyer wrote";
    // The victim's green tint would have cleared red and blue.
    Pixel p = ReadPixel(32, 32);
    EXPECT_TRUE(Near(p, 128, 0, 255, p.a, 4)) << p;
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
}

TEST_P(ScriptFilterGL, AFilterWithAWrongSignatureIsReportedAndNeverJoinsTheChain)
{
    Camera& camera = MakeCamera();
    // A script asset of its own: the method table (and its report) is built
    // once per script.
    LogCapture log;
    MonoScript* script = CreateMonoScriptForClass(MonoManagerInstance()->FindClass("OrdelTests", "WrongFilterSignature"));
    ASSERT_NE(nullptr, script);
    m_Assets.push_back(script);
    std::string error;
    MonoBehaviour* wrong = static_cast<MonoBehaviour*>(
        AddComponent(*camera.GetGameObjectPtr(), ClassID(MonoBehaviour), script, &error));
    ASSERT_NE(nullptr, wrong) << error;
    EXPECT_TRUE(log.Contains("Script error: OnRenderImage.\nThe function parameters have to be of type: RenderTexture "
                             "and RenderTexture.\nThe function will be ignored."))
        << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(nullptr, wrong->GetMethod(kScriptOnRenderImage));
    EXPECT_TRUE(camera.GetRenderLoop().imageFilters.IsEmpty());
    RenderFrame();
    EXPECT_EQ("", DrainScriptLog());
}

TEST_P(ScriptFilterGL, FiltersFollowTheCameraAndTheBehaviourLifetime)
{
    // Without a camera a filter script registers nowhere.
    Ordel::GameObject& plain = MakeObject("plain");
    MonoBehaviour* orphan = AddScript(plain, "BlitFilter");
    ASSERT_NE(nullptr, orphan);
    ASSERT_NE(nullptr, orphan->GetMethod(kScriptOnRenderImage));

    Camera& camera = MakeCamera();
    MonoBehaviour* filter = AddScript(*camera.GetGameObjectPtr(), "BlitFilter");
    ASSERT_NE(nullptr, filter);
    EXPECT_FALSE(camera.GetRenderLoop().imageFilters.IsEmpty());

    // An instance released while listed (an assembly reload) still leaves
    // the camera's chain when the behaviour is destroyed.
    filter->ReleaseMonoInstance();
    Destroy(filter);
    EXPECT_TRUE(camera.GetRenderLoop().imageFilters.IsEmpty());
    RenderFrame(); // would call into the destroyed behaviour
    EXPECT_EQ("", DrainScriptLog());
}

TEST_P(ScriptFilterGL, ABehaviourDisabledByItsOnEnableJoinsNoList)
{
    Camera& camera = MakeCamera();
    MonoBehaviour* filter = AddScript(*camera.GetGameObjectPtr(), "DisablingFilter");
    ASSERT_NE(nullptr, filter);
    EXPECT_FALSE(filter->GetEnabled());
    EXPECT_TRUE(camera.GetRenderLoop().imageFilters.IsEmpty());
    EXPECT_FALSE(filter->IsInGUIList());
    RenderFrame();
    EXPECT_EQ("", DrainScriptLog());
}

TEST_P(ScriptFilterGL, BehavioursWithOnGUIAreListedForTheGUIWhileEnabled)
{
    Ordel::GameObject& go = MakeObject("gui");
    MonoBehaviour* gui = AddScript(go, "GUIScript");
    MonoBehaviour* other = AddScript(go, "BlitFilter");
    ASSERT_TRUE(gui != nullptr && other != nullptr);
    EXPECT_TRUE(gui->IsInGUIList());
    EXPECT_FALSE(other->IsInGUIList());
    gui->SetEnabled(false);
    EXPECT_FALSE(gui->IsInGUIList());
    EXPECT_TRUE(GUIEventRouterInstance().GetBehaviours().empty());
    gui->SetEnabled(true);
    EXPECT_TRUE(gui->IsInGUIList());
    go.Deactivate();
    EXPECT_FALSE(gui->IsInGUIList());
}
} // namespace
