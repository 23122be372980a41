// Cameras, lights, render settings and immediate drawing as scripts use
// them: the script cases run inside the runtime against a scene built in
// code, the drawing cases on an off-screen device of both OpenGL ES APIs.


#include "Runtime/Export/ExportRegistry.h"
#include "Tests/World/SceneGLTest.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Graphics/ImmediateMeshDrawing.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Objects of one file are constructed in the order they are defined, so this string has to stay
// above gWorld, whose initializer reads it.
const std::string kDataFolder = CAMERA_EXPORT_TEST_DATA;

// Adds the script manager's registrar to the classes of the scene fixture, so one world can hold
// both the cameras and the managed runtime.
std::vector<ClassRegistration> CameraExportClasses()
{
    std::vector<ClassRegistration> classes = CameraSceneClasses();
    classes.push_back({ClassID(MonoManager), &MonoManager::ClassRegistrar});
    return classes;
}

::testing::Environment* const gWorld =
    AddScriptingWorld({{kDataFolder, false, false},
                       CameraExportClasses(),
                       &RegisterExportInternalCalls,
                       {"OrdelEngine.dll", "Unused.dll", "CameraTestScripts.dll"}});

// Runs OrdelTests.CameraCases.<name>; a thrown exception fails the test.
MonoObject* RunCase(const char* name, std::initializer_list<void*> arguments = {})
{
    // The invocation takes a plain array of non-const pointers, which an initializer list does not
    // give. The vector lives until the call has returned.
    std::vector<void*> list(arguments);
    return RunTestCase(TestGameClass("CameraCases"), name, list.data());
}

// The named case must return a string: its result is reinterpreted as one without a check.
std::string RunText(const char* name, std::initializer_list<void*> arguments = {})
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(name, arguments)));
}

// The cases report an exception as type name, bar, message. Nothing follows the bar here, so
// comparing with this text also proves that the exception carries no message.
const std::string kNull = "System.NullReferenceException|";

// The scene is built before each test and torn down after it, so the cameras, lights and settings
// a test makes do not reach the next one.
class ScriptCameras : public ::testing::Test, public CameraSceneFixture
{
protected:
    void SetUp() override { SetUpScene(); }
    void TearDown() override { TearDownScene(); }

    // A perspective camera at the origin looking along +z over the 64x64 window.
    Camera& MakeCamera(const char* name = "camera")
    {
        return AddCamera(MakeObject(name));
    }
};
} // namespace

// The steps build on each other: the defaults must be read before CameraRoundTrips changes the
// camera, and ProjectionOf needs the orthographic size and viewport that case leaves behind.
TEST_F(ScriptCameras, FieldsReadBackWhatScriptsSet)
{
    Camera& camera = MakeCamera();
    MonoObject* twin = ObjectToScriptingObject(&camera);
    ASSERT_NE(nullptr, twin);
    // The untouched viewport 0 0 1 1 covers the 64x64 window, hence the pixel rectangle 0 0 64 64
    // and the aspect 64 / 64 = 1.
    EXPECT_EQ("60 0.3 1000 false -1 | 0 0 1 1 | 0 0 64 64 | 1", RunText("CameraDefaults", {twin}));
    // The viewport's right half: the aspect follows the pixel rectangle.
    EXPECT_EQ("30 3.5 true -2 | 0.5 0 0.5 1 | 32 0 32 64 32 64 0.5 | 3 0.3 1000", RunText("CameraRoundTrips", {twin}));
    // Reading the native getters as well catches a managed setter and getter that agree only with
    // each other.
    EXPECT_EQ(-2.0f, camera.GetDepth());
    EXPECT_EQ(3, camera.GetDepthTextureMode());
    // Orthographic of half-height 3.5 at aspect 0.5: x scale 1 / (3.5 * 0.5).
    EXPECT_EQ("0.57 0.29 0.00 1.00", RunText("ProjectionOf", {twin}));
}

TEST_F(ScriptCameras, ScreenAndViewportConversionsRoundTrip)
{
    Camera& camera = MakeCamera();
    // On the 64 pixel wide window this viewport starts at x = 16 and is 48 wide, so a conversion
    // that forgot the viewport's origin or its size would give other numbers.
    camera.SetNormalizedViewportRect(Rectf(0.25f, 0.0f, 0.75f, 1.0f));
    EXPECT_EQ("1.00 2.00 10.00 | true true | 1.00 2.00 10.00 | 10.00 | 0.00 0.00 4.00 | 1.00 1.00 4.00",
              RunText("ScreenConversions", {ObjectToScriptingObject(&camera)}));
}

TEST_F(ScriptCameras, MainIsTheFirstEnabledTaggedCamera)
{
    EXPECT_EQ(nullptr, RunCase("MainCamera"));
    Camera& untagged = MakeCamera("untagged");
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    (void)untagged;
    // Three enabled cameras exist by now, but none carries the tag, so there is still no main
    // camera.
    EXPECT_EQ(nullptr, RunCase("MainCamera"));
    first.GetGameObjectPtr()->SetTag(kMainCameraTag);
    second.GetGameObjectPtr()->SetTag(kMainCameraTag);
    // Compares managed references: the lookup has to return the camera's existing twin, not a
    // second wrapper around it.
    EXPECT_EQ(ObjectToScriptingObject(&first), RunCase("MainCamera"));
    // A disabled camera is passed over although it keeps its tag, so the answer moves on to the
    // next tagged one.
    first.SetEnabled(false);
    EXPECT_EQ(ObjectToScriptingObject(&second), RunCase("MainCamera"));
    second.SetEnabled(false);
    EXPECT_EQ(nullptr, RunCase("MainCamera"));
}

TEST_F(ScriptCameras, DestroyedCameraAndLightRaiseNullReferenceWithoutMessage)
{
    Camera& camera = MakeCamera();
    Light& light = AddLight(MakeObject("light"));
    // The twins are fetched while the native objects live; after Destroy they are all that is left
    // to call through.
    MonoObject* cameraTwin = ObjectToScriptingObject(&camera);
    MonoObject* lightTwin = ObjectToScriptingObject(&light);
    // The first run shows that all five calls work on a living camera, so the exceptions of the
    // second run can only come from its destruction.
    EXPECT_EQ("none none none none none", RunText("DestroyedCamera", {cameraTwin}));
    Destroy(&camera);
    Destroy(&light);
    EXPECT_EQ(kNull + " " + kNull + " " + kNull + " " + kNull + " " + kNull, RunText("DestroyedCamera", {cameraTwin}));
    EXPECT_EQ(kNull + " " + kNull, RunText("DestroyedLight", {lightTwin}));
}

TEST_F(ScriptCameras, LightColorAndClampedIntensity)
{
    Light& light = AddLight(MakeObject("light"));
    // The last intensity read back is 0, and the native getter below must agree with it.
    EXPECT_EQ("0.25 0.5 0.75 1 | 0.5 8 0", RunText("LightRoundTrips", {ObjectToScriptingObject(&light)}));
    EXPECT_EQ(0.0f, light.GetIntensity());
}

TEST_F(ScriptCameras, RenderSettingsFogAmbientAndStrengths)
{
    LogCapture log;
    // The last group shows that switching the fog off keeps Exponential as the stored mode, so
    // only what the shaders receive changes.
    EXPECT_EQ("true Exponential | 0.5 0.25 0 1 | 0.125 5 50 | 0.1 0.2 0.3 1 | 0.75 0.25 true | false Exponential",
              RunText("RenderSettingsRoundTrips"));
    EXPECT_EQ(0, GetSceneFogMode()); // fog off reaches the shaders as mode 0
    EXPECT_EQ(0.75f, settings->GetHaloStrength());
    EXPECT_EQ(nullptr, settings->GetSkyboxMaterial());
}

TEST_F(ScriptCameras, GizmoIconsDrawNothing)
{
    LogCapture log;
    RunCase("DrawIcon");
    // RunCase already fails on an exception; the empty log adds that the call is silent too.
    EXPECT_EQ(0u, log.Size());
}

// Every extern of these classes has its native function.
TEST(ScriptCameraBindings, EveryExternIsBound)
{
    // Only names under these six prefixes count, so an unbound extern of another class does not
    // fail this test. The closing "::" keeps "OrdelEngine.Light::" from matching a class whose
    // name merely begins with Light.
    std::vector<std::string> mine;
    for (const std::string& name : FindUnboundInternalCalls(MonoManagerInstance()->GetImage(0)))
        for (const char* prefix : {"OrdelEngine.Camera::", "OrdelEngine.Light::", "OrdelEngine.RenderSettings::",
                                   "OrdelEngine.GL::", "OrdelEngine.Graphics::", "OrdelEngine.Gizmos::"})
            if (name.compare(0, std::strlen(prefix), prefix) == 0)
                mine.push_back(name);
    // Comparing with an empty vector, instead of asking for the size, makes a failure print the
    // missing names.
    EXPECT_EQ(std::vector<std::string>(), mine);
    // An extern that is absent from the assembly would not show up in the search above. This asks
    // the native registry directly for at least one name of each class.
    for (const char* name : {"OrdelEngine.Camera::get_main", "OrdelEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
                             "OrdelEngine.Light::set_intensity", "OrdelEngine.RenderSettings::set_skybox",
                             "OrdelEngine.GL::InvalidateState", "OrdelEngine.Graphics::Internal_BlitMaterial",
                             "OrdelEngine.Gizmos::INTERNAL_CALL_DrawIcon"})
        EXPECT_TRUE(IsExportInternalCallName(name)) << name;
}

// ---------------------------------------------------------------------------
// Immediate drawing on the device.

namespace
{
// Each test runs with a fresh device scene and empty matrix stacks. The push and pop test depends
// on that, because it counts the exact number of pushes that fit.
class ScriptGL : public SceneGLTest
{
protected:
    void SetUp() override
    {
        SceneGLTest::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so it has to be asked
        // for here before anything else touches the device.
        if (HasFatalFailure())
            return;
        ResetGLMatrixStacks();
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, ScriptGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

// ZTest Always and Cull Off make the result independent of the depth buffer and the winding, so a
// wrong pixel points to the drawing or its matrices.
const char* const kRedShader = "Shader \"Test/Red\" { SubShader { Pass { Color (1,0,0,1) ZTest Always Cull Off } } }";
// Two passes: red, then green added on top.
const char* const kTwoPassShader =
    "Shader \"Test/TwoPass\" { Properties { _BlurOffsets (\"Offsets\", Color) = (0,0,0,0) } SubShader { "
    "Pass { ZTest Always Cull Off SetTexture [_Dummy] { constantColor (1,0,0,1) combine constant } } "
    "Pass { ZTest Always Cull Off Blend One One SetTexture [_Dummy] { constantColor (0,1,0,1) combine constant } } } }";

// Sets three matrices that differ from each other and from identity, and hands them back for
// comparison. A restore that mixed up two stacks or fell back to identity would therefore be
// noticed.
void SetDistinctMatrices(GfxDevice& device, Matrix4x4f& view, Matrix4x4f& world, Matrix4x4f& projection)
{
    view.SetTranslate(Vector3f(1, 2, 3));
    world.SetScale(Vector3f(2, 2, 2));
    projection.SetOrtho(-1, 1, -1, 1, 0.5f, 20.0f);
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
    device.SetProjectionMatrix(projection);
}

// Compares without a tolerance, because the matrices are expected to be stored and restored as
// copies, never recomputed.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}
} // namespace

TEST_P(ScriptGL, TriangleIsDrawnBetweenBeginAndEndAndMatricesComeBack)
{
    Ordel::Material* red = MakeMaterial(kRedShader);
    Matrix4x4f view, world, projection;
    SetDistinctMatrices(Device(), view, world, projection);
    ClearTo(0, 0, 1, 1);
    // DrawTriangle receives no material, so the pass it draws with has to be set up here first.
    red->SetPass(0);
    RunCase("DrawTriangle");
    // Lower left half red, upper right half still the clear colour.
    EXPECT_TRUE(Near(ReadPixel(8, 8), 255, 0, 0, 255)) << ReadPixel(8, 8);
    EXPECT_TRUE(Near(ReadPixel(56, 56), 0, 0, 255, 255)) << ReadPixel(56, 56);
    EXPECT_TRUE(SameMatrix(view, Device().GetViewMatrix()));
    EXPECT_TRUE(SameMatrix(world, Device().GetWorldMatrix()));
    EXPECT_TRUE(SameMatrix(projection, Device().GetProjectionMatrix()));
}

TEST_P(ScriptGL, BeginWithAnUnknownModeRaisesAndBeginsNothing)
{
    // The case catches the exception itself and returns it as text; one that escaped would fail
    // inside RunCase.
    EXPECT_EQ("OrdelEngine.OrdelException|Invalid mode for GL.Begin", RunText("BadBeginMode"));
}

TEST_P(ScriptGL, SixteenthPushLogsAndPopsRestoreTheFirstFifteen)
{
    Matrix4x4f view, world, projection;
    SetDistinctMatrices(Device(), view, world, projection);
    LogCapture log;
    int fifteen = 15;
    RunCase("PushMatrices", {&fifteen});
    EXPECT_EQ(0u, log.Size());
    Matrix4x4f other;
    other.SetTranslate(Vector3f(9, 9, 9));
    // Changes the view after the fifteenth push, so pops that left the device alone could not pass
    // the comparisons below.
    Device().SetViewMatrix(other.GetPtr());
    int one = 1;
    RunCase("PushMatrices", {&one});
    // Each of the three stacks (view, world, projection) reports itself.
    EXPECT_EQ(std::vector<std::string>(3, "Matrix stack full depth reached"), log.Messages());
    // Fifteen pops match the fifteen accepted pushes. Had the refused sixteenth taken a slot, the
    // extra pop at the end would not find the stacks empty.
    RunCase("PopMatrices", {&fifteen});
    EXPECT_TRUE(SameMatrix(view, Device().GetViewMatrix()));
    EXPECT_TRUE(SameMatrix(world, Device().GetWorldMatrix()));
    EXPECT_TRUE(SameMatrix(projection, Device().GetProjectionMatrix()));
    // Drops the three "full" messages so that the next comparison sees only those of the extra
    // pop.
    log.Clear();
    RunCase("PopMatrices", {&one});
    EXPECT_EQ(std::vector<std::string>(3, "Matrix stack empty"), log.Messages());
}

TEST_P(ScriptGL, InvalidateStateKeepsTheMatrices)
{
    Matrix4x4f view, world, projection;
    SetDistinctMatrices(Device(), view, world, projection);
    RunCase("InvalidateState");
    EXPECT_TRUE(SameMatrix(view, Device().GetViewMatrix()));
    EXPECT_TRUE(SameMatrix(world, Device().GetWorldMatrix()));
    EXPECT_TRUE(SameMatrix(projection, Device().GetProjectionMatrix()));
}

TEST_P(ScriptGL, ProjectionAndIdentityReachTheDevice)
{
    Matrix4x4f projection;
    projection.SetOrtho(-2, 2, -2, 2, 1, 10);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    // A view other than identity beforehand proves that the identity found afterwards was set by
    // the case.
    Device().SetViewMatrix(view.GetPtr());
    RunCase("LoadProjection", {&projection});
    EXPECT_TRUE(SameMatrix(projection, Device().GetProjectionMatrix()));
    EXPECT_TRUE(SameMatrix(Matrix4x4f::identity, Device().GetViewMatrix()));
}

TEST_P(ScriptGL, ClearTouchesOnlyTheAskedBuffers)
{
    ClearTo(0, 0, 1, 1);
    ColorRGBAf green(0, 1, 0, 1);
    MonoBoolean yes = 1, no = 0;
    // The second flag asks for the colour: with it off the blue stays, with it on green replaces
    // it.
    RunCase("ClearColorAndDepth", {&yes, &no, &green});
    EXPECT_TRUE(Near(ReadPixel(10, 10), 0, 0, 255, 255)) << ReadPixel(10, 10);
    RunCase("ClearColorAndDepth", {&no, &yes, &green});
    EXPECT_TRUE(Near(ReadPixel(10, 10), 0, 255, 0, 255)) << ReadPixel(10, 10);
}

TEST_P(ScriptGL, MaterialBlitChecksMaterialAndPass)
{
    LogCapture log;
    int pass = 0;
    RunCase("BlitWith", {nullptr, &pass});
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("Graphics.Blit: material is null", log.Entries()[0].message);

    Ordel::Material* twoPass = MakeMaterial(kTwoPassShader);
    ClearTo(0, 0, 1, 1);
    MonoObject* twin = ObjectToScriptingObject(twoPass);
    // The shader has passes 0 and 1, so 2 is the first number out of range.
    int invalid = 2;
    RunCase("BlitWith", {twin, &invalid});
    ASSERT_EQ(2u, log.Size());
    EXPECT_EQ("Invalid pass number for Graphics.Blit", log.Entries()[1].message);
    // The refusal comes before any drawing, so the clear colour is untouched.
    EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32);

    // Every pass into the back buffer.
    int all = -1;
    RunCase("BlitWith", {twin, &all});
    EXPECT_EQ(2u, log.Size());
    // Pass 0 writes red and pass 1 adds green, giving 255, 255, 0. Either pass alone would leave
    // red or a green without the red.
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 0, 255)) << ReadPixel(32, 32);
    EXPECT_TRUE(Near(ReadPixel(1, 62), 255, 255, 0, 255)) << ReadPixel(1, 62);

    // One pass only.
    ClearTo(0, 0, 1, 1);
    RunCase("BlitWith", {twin, &pass});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
}

// A plain texture is a blit source too: bound as "_MainTex" of the given
// material, or copied as it is without one.
TEST_P(ScriptGL, APlainTextureIsABlitSource)
{
    Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(kMemTexture));
    texture->Reset();
    m_Assets.push_back(texture);
    ASSERT_TRUE(texture->AllocateImage(4, 4, kTexFormatRGBA32, 0, 1));
    const std::uint8_t yellow[4] = {255, 255, 0, 255};
    // 4 x 4 texels of 4 bytes each, written one texel at a time.
    for (int t = 0; t < 16; ++t)
        std::memcpy(texture->GetRawImageData(0) + t * 4, yellow, 4);
    texture->PostLoad(kPostLoadCreated);
    MonoObject* source = ObjectToScriptingObject(texture);
    Ordel::Material* tint = MakeMaterial(
        "Shader \"Test/Tint\" { Properties { _MainTex (\"\", 2D) = \"black\" {} } SubShader { Pass { "
        "ZTest Always Cull Off ZWrite Off SetTexture [_MainTex] { constantColor (0.5,1,1,1) combine texture * constant } } } }");

    ClearTo(0, 0, 1, 1);
    RunCase("BlitTexture", {source, ObjectToScriptingObject(tint)});
    // The tint halves the red channel: 255 * 0.5 = 127.5, expected as 128 with a tolerance of 4
    // for the rounding of the device.
    EXPECT_TRUE(Near(ReadPixel(32, 32), 128, 255, 0, 255, 4)) << ReadPixel(32, 32);
    // The blit sets the source on the material itself, and it is still there after the call.
    EXPECT_EQ(texture, tint->GetTexture(FastPropertyName::InternName("_MainTex")));

    ClearTo(0, 0, 1, 1);
    RunCase("BlitTexture", {source, nullptr});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 0, 255)) << ReadPixel(32, 32);
}

TEST_P(ScriptGL, MultiTapBlitDrawsEveryPassAndPassesTheFirstOffset)
{
    LogCapture log;
    RunCase("MultiTapWith", {nullptr});
    EXPECT_EQ(std::vector<std::string>{"Graphics.BlitMultiTap: material is null"}, log.Messages());

    Ordel::Material* twoPass = MakeMaterial(kTwoPassShader);
    MonoObject* twin = ObjectToScriptingObject(twoPass);
    ClearTo(0, 0, 1, 1);
    RunCase("MultiTapWith", {twin});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 0, 255)) << ReadPixel(32, 32);
    const int blurOffsets = FastPropertyName::InternName("_BlurOffsets");
    // The first offset (2, 3) arrives in the first two components. The shader declares the
    // property as a colour, so it is read back as one.
    EXPECT_EQ(ColorRGBAf(2, 3, 0, 0), twoPass->GetColor(blurOffsets));

    // No offsets: one zero offset.
    ClearTo(0, 0, 1, 1);
    RunCase("MultiTapWithoutOffsets", {twin});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 255, 0, 255)) << ReadPixel(32, 32);
    // The material still held (2, 3) from the call before, so the zero has to be written, not
    // merely left out.
    EXPECT_EQ(ColorRGBAf(0, 0, 0, 0), twoPass->GetColor(blurOffsets));
    EXPECT_EQ(1u, log.Size());
}

TEST_P(ScriptGL, DrawMeshNowNeedsASetPassAndDrawsWithIt)
{
    Ordel::Material* red = MakeMaterial(kRedShader);
    MonoObject* twin = ObjectToScriptingObject(red);
    ClearTo(0, 0, 1, 1);
    // No pass set up through a script yet (or only with a shader that is
    // gone): logged, and a missing mesh is not even looked at.
    LogCapture log;
    MonoBoolean no = 0, yes = 1;
    // "none" means no exception: the missing pass is found before the mesh is looked at. The same
    // call raises further down, once a pass is set.
    EXPECT_EQ("none", RunText("DrawNullMeshNow"));
    m_Assets.push_back(ScriptingObjectToObject(RunCase("DrawQuadNow", {twin, &no})));
    EXPECT_EQ(std::vector<std::string>(2, "DrawMesh requires material.SetPass before!"), log.Messages());
    EXPECT_TRUE(Near(ReadPixel(16, 16), 0, 0, 255, 255)) << ReadPixel(16, 16);

    m_Assets.push_back(ScriptingObjectToObject(RunCase("DrawQuadNow", {twin, &yes})));
    EXPECT_TRUE(Near(ReadPixel(16, 16), 255, 0, 0, 255)) << ReadPixel(16, 16);
    // This pixel lies outside the quad and keeps the clear colour, so the mesh was drawn at its
    // own size and not over the whole target.
    EXPECT_TRUE(Near(ReadPixel(48, 48), 0, 0, 255, 255)) << ReadPixel(48, 48);
    EXPECT_EQ(kNull, RunText("DrawNullMeshNow"));
    EXPECT_EQ(2u, log.Size());
}

TEST_P(ScriptGL, ClearWithSkyboxDrawsTheScenesSkyboxForACamera)
{
    Camera& camera = AddCamera(MakeObject("camera"));
    ClearTo(0, 0, 1, 1);
    // No camera, or no skybox: nothing happens.
    RunCase("ClearWithSkybox", {nullptr});
    RunCase("ClearWithSkybox", {ObjectToScriptingObject(&camera)});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 0, 0, 255, 255)) << ReadPixel(32, 32);

    // Any material will do as a skybox here; plain red over the blue clear shows that it was
    // drawn.
    settings->SetSkyboxMaterial(MakeMaterial(kRedShader));
    RunCase("ClearWithSkybox", {ObjectToScriptingObject(&camera)});
    EXPECT_TRUE(Near(ReadPixel(32, 32), 255, 0, 0, 255)) << ReadPixel(32, 32);
}
