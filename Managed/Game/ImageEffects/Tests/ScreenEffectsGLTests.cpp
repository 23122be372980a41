// The screen effects on a camera: on the ES 2.0 device each changes the
// frame the way its shaders say; on the ES 1.1 device (no programs) each
// turns itself off after one report and the frame is the unfiltered one.

#include "EffectTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>


namespace
{
// Drives managed camera effects from native tests: a global environment starts the scripting
// runtime before the first test and stops it after the last, while the parameterised fixture sets
// up a scene for each test and device API. A typical test renders a plain frame as reference, adds
// an effect with its shaders and settings, renders again, then checks pixels, material values,
// script fields or the log. Tests that look at what the shaders receive skip the ES 1.1 device,
// where the effects switch themselves off. Settings have to be written before the render that is
// to use them. Two tests call managed helpers directly, without a camera.
class ScreenEffectsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartEffectsRuntime(SCREEN_EFFECTS_TEST_DATA, "OrdelScreenEffectsUnderTest.dll"); }
    void TearDown() override { StopScriptingTestRuntime(); }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ScreenEffectsEnvironment);

const char* const kNamespace = kScreenEffectsNamespace;
// Materials of the screen effects are not saved (and not hidden).
const int kNotSaved = 4;

// Adds nothing to the base; it exists to give these tests a suite name of their own, which the
// instantiation below binds to the two devices.
class ScreenEffectsGL : public EffectSceneGL
{
};

// Runs each test of the suite twice, once per API, so a test that needs programs has to skip the
// ES 1.1 run itself.
INSTANTIATE_TEST_SUITE_P(Devices, ScreenEffectsGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

TEST_P(ScreenEffectsGL, EachEffectChangesTheFrameOnTheProgramDeviceAndPassesItThroughOnTheOther)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeWallScene();
    // The reference has to be taken while the camera has no effect; the frames in the loop are
    // judged against it.
    const Frame plain = RenderAndRead();
    for (const ScreenCase& c : ScreenEffectCases())
    {
        SCOPED_TRACE(c.className);
        MonoBehaviour* effect = AddScreenCase(c);
        ASSERT_NE(nullptr, effect);
        // Opened after AddScreenCase because loading a shader the device cannot run logs a report
        // of its own, which would be counted with the effect's. A new capture per case also keeps
        // one case's entries out of the next.
        LogCapture log;
        const Frame first = RenderAndRead();
        // The second frame shows that the result is stable on ES 2.0, and on ES 1.1 that the
        // effect stays off without a second report.
        const Frame second = RenderAndRead();
        // A temporary that was taken but not released would still be counted here, after the
        // frames are finished.
        EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "temporary targets go back to the pool";
        if (IsES2())
        {
            EXPECT_TRUE(effect->GetEnabled());
            EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
            // The margin of 10 keeps small rounding differences from passing as an effect.
            EXPECT_GT(first.MaxDifference(plain), 10) << KeepPicture(plain, "plain") << " " << KeepPicture(first, c.className);
            EXPECT_LE(second.MaxDifference(first), 2) << "the same frame again";
            // A negative x marks a case without a known pixel; for it the frame difference above
            // is the only check of the picture.
            if (c.x >= 0)
                ExpectPixelNear(first, c.x, c.y, c.r, c.g, c.b, 30);
        }
        else
        {
            ExpectTurnedOffOnce(*this, effect, c.className, log, plain, first, second);
        }
        // Removes the effect before the next case, which would otherwise filter an already
        // filtered image and no longer compare with the plain frame.
        Destroy(effect);
    }
}

TEST_P(ScreenEffectsGL, AnEffectMissingAShaderTurnsItselfOffOnceAndTheImagePassesThrough)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeWallScene();
    const Frame plain = RenderAndRead();
    LogCapture log;
    MonoBehaviour* glow = AddEffect(kNamespace, "GlowEffect");
    ASSERT_NE(nullptr, glow);
    // Only the blur shader is given, so the effect's other shader fields stay unset and it has to
    // find that out when it renders.
    SetScriptObjectField(glow->GetInstance(), "blurShader", LoadScreenShader("SeparableBlur.shader"));
    const Frame frame = RenderAndRead();
    // Rendered only for its side effects: an effect that reported again in a later frame would
    // raise the count below to 2.
    RenderAndRead();
    EXPECT_FALSE(glow->GetEnabled());
    // Counts turn-off reports rather than log entries, because on the ES 1.1 device loading the
    // blur shader can add an entry of its own to this capture.
    EXPECT_EQ(1u, TurnOffReports(log));
    EXPECT_TRUE(log.Contains("The image effect GlowEffect on camera is turned off: a shader is missing.")) << log.Size();
    EXPECT_EQ(0, frame.MaxDifference(plain)) << KeepPicture(frame, "missing-shader");
}
} // namespace


namespace
{
// Finds the live materials by full shader name and by the flag value 4, as the default flags of
// HiddenMaterials would not match them. Callers use at(0), which throws when no material exists,
// so a missing one fails the test instead of reading past the end.
std::vector<Ordel::Material*> EffectMaterials(const char* shader)
{
    return HiddenMaterials((std::string("Hidden/ScreenEffects/") + shader).c_str(), kNotSaved);
}

// Gives -1 when the material holds no texture under that name; no expected width is negative, so
// the comparison fails without a null access.
int TextureWidth(Ordel::Material* material, const char* name)
{
    Texture* texture = material->GetTexture(FastPropertyName::InternName(name));
    return texture != nullptr ? texture->GetDataWidth() : -1;
}

// A setting out of its range reads back clamped after one frame.
TEST_P(ScreenEffectsGL, SettingsOutOfRangeAreClampedAndWrittenBack)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    // Each row is an effect, the value written to one of its fields and the value expected after a
    // frame. For example, a downsample of 7 comes back as 4 and one of 0 comes back as 1, which
    // covers both ends of that range.
    const struct
    {
        const char* className;
        Setting setting;
        float kept;
    } cases[] = {
        {"BloomFlareEffect", {"blurIterations", 'i', -3}, 1},
        {"TiltShiftEffect", {"downsample", 'i', 7}, 4},
        {"TiltShiftEffect", {"downsample", 'i', 0}, 1},
        {"TiltShiftEffect", {"blurIterations", 'i', -2}, 0},
        {"SunShaftsEffect", {"radialBlurIterations", 'i', 9}, 4},
        {"SunShaftsEffect", {"radialBlurIterations", 'i', 0}, 1},
        {"DepthOfFieldEffect", {"smoothness", 'f', -1}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.className) + " " + c.setting.field);
        MonoBehaviour* effect = AddScreenCase(ScreenCaseOf(c.className));
        ASSERT_NE(nullptr, effect);
        // Applied after AddScreenCase so that it replaces whatever value the case itself gave this
        // field.
        ApplySetting(effect->GetInstance(), c.setting);
        // The frame has to be rendered because the effect corrects its fields while it runs; the
        // pixels are not needed, so the read-back is left out.
        RenderAndRead(false);
        // The kind selects the getter, since an int field must not be read as a float. The int is
        // then converted, so a kept 4 compares as 4.0, which a float holds exactly.
        const float read = c.setting.kind == 'i' ? float(GetIntField(effect->GetInstance(), c.setting.field))
                                                 : GetFloatField(effect->GetInstance(), c.setting.field);
        EXPECT_EQ(c.kept, read);
        EXPECT_TRUE(effect->GetEnabled());
        Destroy(effect);
    }
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
}

// At 64 x 64: the sizes of the temporaries each effect hands its shaders and
// the steps it sets.
TEST_P(ScreenEffectsGL, TemporariesAndStepsFollowTheSourceSize)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    // The six effects stay on the one camera together, so a single render fills their materials
    // and all of them can be inspected afterwards. Their order does not affect the widths, as each
    // passes on an image of the source size.
    for (const char* name : {"GlowEffect", "VignetteEffect", "CreaseEffect", "TiltShiftEffect", "DepthOfFieldEffect", "FisheyeEffect"})
        ASSERT_NE(nullptr, AddScreenCase(ScreenCaseOf(name))) << name;
    RenderAndRead(false);
    // By now the temporaries are back in the pool, but the materials still refer to them; the
    // width checks below read them through those references before another frame can reuse them.
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());

    Ordel::Material* glow = EffectMaterials("GlowComposite").at(0);
    EXPECT_EQ(16, TextureWidth(glow, "_GlowTex")) << "a quarter of the size";
    std::vector<Ordel::Material*> blurs = EffectMaterials("SeparableBlur");
    // Asserted before the other checks because a shared or left-over blur material would change
    // the count.
    ASSERT_EQ(3u, blurs.size()) << "glow, vignette and crease each have their own";
    EXPECT_EQ(16, TextureWidth(EffectMaterials("Vignette").at(0), "_BlurredTex"));
    Ordel::Material* crease = EffectMaterials("Crease").at(0);
    // The sharp depth keeps the full 64 texels while its blurred copy has 32, so mixing up the two
    // bindings would show.
    EXPECT_EQ(64, TextureWidth(crease, "_SharpDepth"));
    EXPECT_EQ(32, TextureWidth(crease, "_BlurredDepth")) << "blurred at half size";
    EXPECT_EQ(32, TextureWidth(EffectMaterials("TiltShift").at(0), "_BlurredTex")) << "downsample 2";
    Ordel::Material* focus = EffectMaterials("DepthOfFieldFocus").at(0);
    EXPECT_EQ(32, TextureWidth(focus, "_MediumTex")) << "resolution 4: medium at half";
    EXPECT_EQ(16, TextureWidth(EffectMaterials("DepthOfFieldBlur").at(0), "_LowTex")) << "low at a quarter";
    // The focal point 2 units ahead, near 0.3, far 5: (2 - 0.3) / (5 - 0.3).
    EXPECT_NEAR(1.7f / 4.7f, MaterialVector(focus, "_CurveParams").w, 1e-4f);
    // Both fish-eye strengths 2 at aspect 1: 2 x 0.15625.
    const Vector4f fisheye = MaterialVector(EffectMaterials("Fisheye").at(0), "_Intensity");
    EXPECT_FLOAT_EQ(0.3125f, fisheye.x);
    EXPECT_FLOAT_EQ(0.3125f, fisheye.y);
}

TEST_P(ScreenEffectsGL, SunShaftsStepOutwardsAndASunBehindTheCameraCastsNone)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    const Frame plain = RenderAndRead();
    MonoBehaviour* shafts = AddScreenCase(ScreenCaseOf("SunShaftsEffect"));
    ASSERT_NE(nullptr, shafts);
    int once = 1;
    // Overrides the iteration count of the case, so that the blur radius expected below is the
    // result of exactly one iteration.
    SetScriptField(shafts->GetInstance(), "radialBlurIterations", &once);
    RenderAndRead();
    // The pointer is used again after the next frame, which relies on the effect keeping its
    // material from frame to frame.
    Ordel::Material* material = EffectMaterials("SunShafts").at(0);
    // One iteration with radius 2.5: 15/768 between the blits, 30/768 after.
    EXPECT_FLOAT_EQ(30.0f / 768.0f, MaterialVector(material, "_BlurRadius").x);
    EXPECT_EQ(32, TextureWidth(material, "_SecondTex")) << "half size";
    EXPECT_FLOAT_EQ(3.0f, MaterialVector(material, "_SunColor").x) << "white times the intensity";

    // The camera stands at z = -2 and looks along +z, so an object at z = -5 lies 3 units behind
    // it.
    Ordel::GameObject& sun = MakeObject("sun", Vector3f(0, 0, -5));
    SetScriptObjectField(shafts->GetInstance(), "sun", sun.GetTransformPtr());
    const Frame behind = RenderAndRead();
    // A black sun colour is how the shafts vanish: the passes may still run, but they add nothing
    // to the image.
    EXPECT_EQ(0.0f, MaterialVector(material, "_SunColor").x);
    EXPECT_LE(behind.MaxDifference(plain), 2) << KeepPicture(behind, "sun-behind");
}

TEST_P(ScreenEffectsGL, AntialiasingModesAboveFiveCopyTheImage)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    const Frame plain = RenderAndRead();
    MonoBehaviour* effect = AddScreenCase(ScreenCaseOf("AntialiasEffect"));
    ASSERT_NE(nullptr, effect);
    // Shows that the mode set by the case does filter. Without this frame, an effect that did
    // nothing at all would also pass the equality check on the copy.
    const Frame filtered = RenderAndRead();
    int mode = 7;
    // The field is written through a pointer to its raw value, so the variable has to be an int
    // like the field.
    SetScriptField(effect->GetInstance(), "mode", &mode);
    LogCapture log;
    const Frame copied = RenderAndRead();
    EXPECT_GT(filtered.MaxDifference(plain), 10);
    EXPECT_EQ(0, copied.MaxDifference(plain)) << KeepPicture(copied, "antialias-7");
    EXPECT_EQ(0u, log.Count());
}

// Calls a static managed method and returns its result, or null when the class or method is not
// found. The lookup goes by name and argument count, not by argument types, so the caller must
// pass matching ones: objects as they are, value types by address. It uses EXPECT because gtest's
// ASSERT macros need a function that returns void.
MonoObject* InvokeStatic(const char* className, const char* method, int argc, void** args)
{
    MonoClass* klass = MonoManagerInstance()->FindClass(kNamespace, className);
    EXPECT_NE(nullptr, klass) << className;
    MonoMethod* m = klass != nullptr ? mono_class_get_method_from_name(klass, method, argc) : nullptr;
    EXPECT_NE(nullptr, m) << method;
    if (m == nullptr)
        return nullptr;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(m, nullptr, args, &exception);
    EXPECT_EQ(nullptr, exception);
    return result;
}

TEST_P(ScreenEffectsGL, TheEdgeFrameCoversExactlyTheOutermostTexels)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    assets.push_back(target);
    target->SetWidth(256);
    target->SetHeight(128);
    ASSERT_TRUE(target->Create());
    RenderTexture::SetActive(target);
    const float white[4] = {1, 1, 1, 1};
    // White fills the target first, so a texel that the frame does not draw reads 255 and one that
    // it draws black reads 0.
    GetGfxDevice().Clear(kGfxClearAll, white, 1.0f, 0);
    Ordel::Material* black = Ordel::Material::CreateFromShader(LoadScreenShader("SunShaftsClear.shader"), 0);
    assets.push_back(black);
    void* args[] = {ObjectToScriptingObject(target), ObjectToScriptingObject(black)};
    InvokeStatic("EffectDrawing", "DrawEdgeFrame", 2, args);
    // ReadPixels takes its data from the active target, and the managed call may have left another
    // one active.
    RenderTexture::SetActive(target);
    std::vector<unsigned char> rgba(256 * 128 * 4);
    ASSERT_TRUE(GetGfxDevice().ReadPixels(0, 0, 256, 128, rgba.data()));
    RenderTexture::SetActive(nullptr);
    // Rows follow one another with 4 bytes per texel: (255, 127) gives (127 * 256 + 255) * 4 =
    // 131068, the last texel of the 131072 bytes.
    auto red = [&](int x, int y) { return int(rgba[(y * 256 + x) * 4]); };
    // The samples pair the outermost texels with their inner neighbours, such as 0 with 1 and 255
    // with 254, so a frame two texels thick fails just as a missing one does.
    for (int y : {0, 1, 64, 126, 127})
        for (int x : {0, 1, 128, 254, 255})
        {
            const bool edge = x == 0 || x == 255 || y == 0 || y == 127;
            EXPECT_EQ(edge ? 0 : 255, red(x, y)) << x << "," << y;
        }
}

TEST_P(ScreenEffectsGL, BokehMeshesSplitTheGridAndAreKeptForItsSize)
{
    if (!IsES2())
        GTEST_SKIP() << "meshes are built once";
    // The sizes are passed by address, so changing these variables later also changes what the
    // same args array hands to the next call.
    int width = 240, height = 160;
    void* args[] = {&width, &height};
    MonoArray* meshes = reinterpret_cast<MonoArray*>(InvokeStatic("BokehQuadMeshes", "ForGrid", 2, args));
    ASSERT_NE(nullptr, meshes);
    ASSERT_EQ(4u, mono_array_length(meshes)) << "38400 quads, 10833 to a mesh";
    Mesh* last = ScriptingObjectToObject<Mesh>(mono_array_get(meshes, MonoObject*, 3));
    ASSERT_NE(nullptr, last);
    // Three full meshes hold 3 * 10833 = 32499 quads, which leaves 38400 - 32499 = 5901 for the
    // fourth, with four vertices to a quad.
    EXPECT_EQ(5901 * 4, last->GetVertexCount());
    EXPECT_EQ(meshes, reinterpret_cast<MonoArray*>(InvokeStatic("BokehQuadMeshes", "ForGrid", 2, args))) << "kept";
    // The ID is noted while the mesh exists; after the grid changes a pointer to it would dangle,
    // but the ID can still be looked up.
    const int firstID = ScriptingObjectToObject<Mesh>(mono_array_get(meshes, MonoObject*, 0))->GetInstanceID();
    width = 10;
    height = 10;
    MonoArray* small = reinterpret_cast<MonoArray*>(InvokeStatic("BokehQuadMeshes", "ForGrid", 2, args));
    ASSERT_EQ(1u, mono_array_length(small));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(firstID)) << "the meshes of the other size are destroyed";
    // The meshes are kept between static calls and belong to no object of the scene, so the test
    // asks for their release itself.
    InvokeStatic("BokehQuadMeshes", "Destroy", 0, nullptr);
}
} // namespace

namespace
{
// The other paths of the effects: each still changes the frame, reports
// nothing and returns every temporary.
TEST_P(ScreenEffectsGL, EveryModeChangesTheFrameWithoutReports)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    const Frame plain = RenderAndRead();
    const struct
    {
        const char* className;
        // Unused entries at the end are zero-initialised and so have a null field name. The first
        // entry must be filled in, because its name is used in the trace and in the picture's file
        // name.
        Setting settings[3];
    } variants[] = {
        {"BloomFlareEffect", {{"flaresOn", 'b', 1}, {"flareMode", 'i', 0}}},
        {"BloomFlareEffect", {{"flaresOn", 'b', 1}, {"flareMode", 'i', 1}, {"compositeMode", 'i', 1}}},
        {"TiltShiftEffect", {{"foregroundBlur", 'b', 0}}},
        {"TiltShiftEffect", {{"visualize", 'b', 1}}},
        {"DepthOfFieldEffect", {{"quality", 'i', 1}, {"resolution", 'i', 2}}},
        {"DepthOfFieldEffect", {{"bokehOn", 'b', 1}, {"bokehDestination", 'i', 3}, {"blurIterations", 'i', 3}}},
        {"DepthOfFieldEffect", {{"visualize", 'b', 1}, {"simpleMode", 'b', 0}, {"focalDistance", 'f', 2}}},
        {"CurvesColorEffect", {{"useDepth", 'b', 1}}},
        {"SunShaftsEffect", {{"useDepth", 'b', 0}, {"blendMode", 'i', 1}, {"intensity", 'f', 3}}},
        {"DistanceFogEffect", {{"fogMode", 'i', 0}, {"startDistance", 'f', 0.001f}, {"density", 'f', 60}}},
        {"DistanceFogEffect", {{"fogMode", 'i', 2}, {"height", 'f', 5}, {"heightScale", 'f', 0.5f}}},
        {"AntialiasEffect", {{"mode", 'i', 1}}},
        {"AntialiasEffect", {{"mode", 'i', 2}}},
        {"AntialiasEffect", {{"mode", 'i', 3}, {"filterCAlternativePass", 'b', 1}}},
        {"AntialiasEffect", {{"mode", 'i', 4}}},
        {"AntialiasEffect", {{"mode", 'i', 5}, {"filterBAlternativePass", 'b', 1}}},
        {"EdgeOutlineEffect", {{"mode", 'i', 2}, {"edgesOnly", 'f', 1}}},
    };
    for (const auto& v : variants)
    {
        SCOPED_TRACE(std::string(v.className) + " " + v.settings[0].field);
        MonoBehaviour* effect = AddScreenCase(ScreenCaseOf(v.className));
        ASSERT_NE(nullptr, effect);
        // Applied on top of the settings of the effect's case, so a variant lists only what
        // differs from it.
        for (const Setting& s : v.settings)
            if (s.field != nullptr)
                ApplySetting(effect->GetInstance(), s);
        LogCapture log;
        const Frame frame = RenderAndRead();
        EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
        EXPECT_TRUE(effect->GetEnabled());
        EXPECT_GT(frame.MaxDifference(plain), 10) << KeepPicture(frame, std::string(v.className) + "-" + v.settings[0].field);
        EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
        Destroy(effect);
    }
}
} // namespace

namespace
{
// Mirrors the managed key's four floats in order. The array macro below works out element
// addresses from the size of this struct, so its layout has to match the managed value type.
struct Key
{
    float time, value, inSlope, outSlope;
};

// A straight curve from (0, from) to (1, to), made as a script makes it.
MonoObject* LineCurve(float from, float to)
{
    MonoClass* keyClass = MonoManagerInstance()->FindClass("OrdelEngine", "Keyframe");
    MonoClass* curveClass = MonoManagerInstance()->FindClass("OrdelEngine", "AnimationCurve");
    EXPECT_TRUE(keyClass != nullptr && curveClass != nullptr);
    if (keyClass == nullptr || curveClass == nullptr)
        return nullptr;
    MonoArray* keys = mono_array_new(mono_domain_get(), keyClass, 2);
    // The parentheses around the value keep the preprocessor from splitting it at its commas. The
    // slope is the rise over a time span of 1: from 0 to 2 gives 2 at both ends, which makes the
    // curve straight.
    mono_array_set(keys, Key, 0, (Key{0.0f, from, to - from, to - from}));
    mono_array_set(keys, Key, 1, (Key{1.0f, to, to - from, to - from}));
    // mono_object_new only allocates the object; its constructor, the one that takes the key
    // array, has to be invoked separately.
    MonoObject* curve = mono_object_new(mono_domain_get(), curveClass);
    MonoMethod* constructor = mono_class_get_method_from_name(curveClass, ".ctor", 1);
    void* args[] = {keys};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(constructor, curve, args, &exception);
    EXPECT_EQ(nullptr, exception);
    return curve;
}

// Red falls, green rises twice as fast (clamped at 1), blue stays: the red
// quad turns black, the white sky cyan, the grey wall (0.5, 1, 0.5).
TEST_P(ScreenEffectsGL, CurvesRemapEachChannelClampedToOne)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeWallScene();
    MonoBehaviour* effect = AddScreenCase(ScreenCaseOf("CurvesColorEffect"));
    ASSERT_NE(nullptr, effect);
    // A managed bool field takes one byte, hence the one-byte variable behind the pointer.
    unsigned char off = 0;
    SetScriptField(effect->GetInstance(), "selective", &off);
    SetScriptField(effect->GetInstance(), "redChannel", LineCurve(1, 0));
    SetScriptField(effect->GetInstance(), "greenChannel", LineCurve(0, 2));
    SetScriptField(effect->GetInstance(), "blueChannel", LineCurve(0, 1));
    const Frame frame = RenderAndRead();
    // For the grey wall at 0.5, red becomes 1 - 0.5 = 0.5 (128), green 2 * 0.5 = 1 (255) and blue
    // stays 0.5 (128). For white, green would be 2 and is cut to 1 (255), while red falls to 0.
    const struct
    {
        int x, y, r, g, b;
    } expected[] = {{45, 40, 0, 0, 0}, {60, 32, 0, 255, 255}, {4, 32, 128, 255, 128}};
    for (const auto& e : expected)
        ExpectPixelNear(frame, e.x, e.y, e.r, e.g, e.b, 3);
}
} // namespace
