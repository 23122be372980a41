// The shader image effects on a camera: on the ES 2.0 device each one
// changes the frame as its shader says; on the ES 1.1 device (no programs)
// each turns itself off after one report and the frame is the unfiltered one.

#include "EffectTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Tests managed shader effects from the outside, through the frames they produce, the materials
// they leave alive and the script fields they write back. A global environment holds the scripting
// runtime for the whole run, and the fixture provides a scene per test on either device API. Most
// tests add an effect to the camera, write its shaders and settings into script fields, render,
// and then look up its hidden materials by shader name. Disabling an effect destroys its
// materials, so material pointers must be fetched again after that. Frames taken without the
// effect serve as the reference for comparisons.
class ShaderEffectsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartEffectsRuntime(SHADER_EFFECTS_TEST_DATA, "OrdelShaderEffectsUnderTest.dll"); }
    void TearDown() override { StopScriptingTestRuntime(); }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShaderEffectsEnvironment);

const char* const kNamespace = kShaderEffectsNamespace;

// Stands for a managed two-component vector when an argument is passed by address, so it must stay
// exactly two consecutive floats.
struct Vector2Field
{
    float x, y;
};

// Adds to the scene fixture a short way to attach an effect that has a single shader field;
// effects with several shaders set their fields in the test itself.
class ShaderEffectsGL : public EffectSceneGL
{
protected:
    // The effect with its shader (and ramp) set as scene data would.
    MonoBehaviour* AddWithShader(const char* className, Shader* shader)
    {
        MonoBehaviour* effect = AddEffect(kNamespace, className);
        // Null is returned both when the behaviour could not be added and when it has no managed
        // instance, so a single check by the caller covers the two cases.
        if (effect == nullptr || effect->GetInstance() == nullptr)
            return nullptr;
        // The behaviour is already on the camera here, which works because the material is made
        // only when a frame is first rendered.
        SetScriptObjectField(effect->GetInstance(), "shader", shader);
        return effect;
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, ShaderEffectsGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);



TEST_P(ShaderEffectsGL, EachEffectChangesTheFrameOnTheProgramDeviceAndPassesItThroughOnTheOther)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeScene();
    const Frame plain = RenderAndRead();
    // The textures are made once and shared by the cases; a case names the fields that receive
    // them.
    Texture2D* ramp = MakeFallingRamp();
    // Black grain darkens every pixel by the grain intensity (at least 0.1).
    Texture2D* black = MakeFallingRamp(0);
    for (const EffectCase& c : ShaderEffectCases())
    {
        SCOPED_TRACE(c.className);
        // Loading a shader reports an unsupported one; the effect's report follows.
        const CaseShaders shaders = LoadCaseShaders(c);
        LogCapture log;
        MonoBehaviour* effect = AddEffectCase(c, shaders, ramp, black);
        ASSERT_NE(nullptr, effect);
        // Two frames are needed: the first is compared with the plain one, the second shows
        // whether the effect repeats itself or, when turned off, stays silent.
        const Frame first = RenderAndRead();
        const Frame second = RenderAndRead();
        EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "temporary targets go back to the pool";
        if (IsES2())
        {
            EXPECT_TRUE(effect->GetEnabled());
            EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
            // An effect that leaves a still scene as it is must stay within 2 of the plain frame,
            // so doing too much fails here just as doing too little fails in the other branch.
            if (c.changesStill)
            {
                EXPECT_GT(first.MaxDifference(plain), 10) << KeepPicture(plain, "plain") << " " << KeepPicture(first, c.className);
            }
            else
            {
                EXPECT_LE(first.MaxDifference(plain), 2) << KeepPicture(first, c.className);
            }
            // An effect that draws something new in each frame is left out, since its two frames
            // may differ by design.
            if (c.repeats)
            {
                EXPECT_EQ(0, second.MaxDifference(first)) << "the same frame again";
            }
            // A case whose x is -1 names no pixel and is judged by the frame differences alone.
            if (c.x >= 0)
                ExpectPixelNear(first, c.x, c.y, c.r, c.g, c.b, 24);
        }
        else
        {
            ExpectTurnedOffOnce(*this, effect, c.className, log, plain, first, second);
        }
        // The following case has to start from an unfiltered camera, or its comparison with the
        // plain frame would mean nothing.
        Destroy(effect);
    }
}

TEST_P(ShaderEffectsGL, AnEffectWithoutAShaderTurnsItselfOffAndTheImagePassesThrough)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeScene();
    const Frame plain = RenderAndRead();
    // Opened before the effect is added, so a report made while it is being added would be counted
    // too.
    LogCapture log;
    MonoBehaviour* effect = AddEffect(kNamespace, "EdgeOutlineEffect");
    ASSERT_NE(nullptr, effect);
    const Frame frame = RenderAndRead();
    // A second frame would bring a second report if the effect did not stay off.
    RenderAndRead();
    EXPECT_FALSE(effect->GetEnabled());
    // The whole log can be counted here, because no shader is loaded after the capture starts that
    // could report something itself.
    EXPECT_EQ(1u, log.Count());
    EXPECT_TRUE(log.Contains("The image effect EdgeOutlineEffect on camera is turned off: it has no shader."));
    EXPECT_EQ(0, frame.MaxDifference(plain)) << KeepPicture(frame, "no-shader");
}

TEST_P(ShaderEffectsGL, DisablingDestroysTheMaterialAndTheNextFrameMakesAFreshOne)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    Shader* shader = LoadShader("EdgeOutline.shader");
    MonoBehaviour* effect = AddWithShader("EdgeOutlineEffect", shader);
    ASSERT_NE(nullptr, effect);
    // Adding the effect and setting its shader must not create a material yet; the render that
    // follows does.
    EXPECT_TRUE(HiddenMaterials(shader->GetName()).empty()) << "made on first use";
    RenderAndRead();
    std::vector<Ordel::Material*> materials = HiddenMaterials(shader->GetName());
    ASSERT_EQ(1u, materials.size());
    // The test sets no threshold, so this checks the field's default: 0.2 * 0.2 = 0.04.
    EXPECT_NEAR(0.04f, MaterialFloat(materials[0], "_Threshold"), 1e-6f) << "threshold squared";
    // The ID is stored because the material is about to be destroyed. Comparing IDs later also
    // avoids being misled by a new material placed at the same address.
    const int firstID = materials[0]->GetInstanceID();

    effect->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterials(shader->GetName()).empty()) << "destroyed at once";
    effect->SetEnabled(true);
    RenderAndRead();
    // The old list holds a pointer to the destroyed material and has to be replaced before it is
    // used again.
    materials = HiddenMaterials(shader->GetName());
    ASSERT_EQ(1u, materials.size());
    EXPECT_NE(firstID, materials[0]->GetInstanceID());
}

// The distortion's centre and angle as the shader gets them, from a source
// stored upside down and from one stored upright.
TEST_P(ShaderEffectsGL, AnUpsideDownSourceFlipsTheDistortionCentreAndAngle)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    Shader* shader = LoadShader("RotationDistortion.shader");
    Ordel::Material* material = Ordel::Material::CreateFromShader(shader, 0);
    assets.push_back(material);
    RenderTexture* source = CreateObjectFromCode<RenderTexture>();
    assets.push_back(source);
    source->SetWidth(16);
    source->SetHeight(16);
    ASSERT_TRUE(source->Create());
    RenderTexture* destination = CreateObjectFromCode<RenderTexture>();
    assets.push_back(destination);
    destination->SetWidth(16);
    destination->SetHeight(16);
    ASSERT_TRUE(destination->Create());

    MonoClass* util = MonoManagerInstance()->FindClass(kNamespace, "ImageEffectUtil");
    ASSERT_NE(nullptr, util);
    // The helper is static and is called directly with its six arguments, so neither a camera nor
    // an effect on it takes part.
    MonoMethod* render = mono_class_get_method_from_name(util, "RenderDistortion", 6);
    ASSERT_NE(nullptr, render);
    // Both directions use the same material. The call sets the centre and angle anew each time, so
    // the second round must not show values from the first.
    for (bool flipped : {true, false})
    {
        // OpenGL targets are stored upright; a device that stores them upside
        // down gives a negative texel height.
        source->SetTexelSize(1.0f / 16, flipped ? -1.0f / 16 : 1.0f / 16);
        float angle = 50.0f;
        Vector2Field centre = {0.5f, 0.2f}, radius = {0.3f, 0.3f};
        // Object arguments go in as managed references, while the float and the two vectors go in
        // by address, as mono_runtime_invoke expects for value types.
        void* args[] = {ObjectToScriptingObject(material), ObjectToScriptingObject(source),
                        ObjectToScriptingObject(destination), &angle, &centre, &radius};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(render, nullptr, args, &exception);
        ASSERT_EQ(nullptr, exception);
        const Vector4f centreRadius = MaterialVector(material, "_CenterRadius");
        // An upside-down source mirrors the centre's height: 1 - 0.2 = 0.8. The x coordinate and
        // the radius are the same either way.
        EXPECT_NEAR(flipped ? 0.8f : 0.2f, centreRadius.y, 1e-6f);
        EXPECT_NEAR(0.5f, centreRadius.x, 1e-6f);
        EXPECT_NEAR(0.3f, centreRadius.z, 1e-6f);
        // Mirroring also reverses the direction of rotation, so 50 degrees become -50; in radians
        // that is about -0.8727 instead of 0.8727.
        EXPECT_NEAR((flipped ? -50.0f : 50.0f) * 0.0174532924f, MaterialFloat(material, "_Angle"), 1e-6f);
    }
    // The managed call may leave the destination active, and later drawing must not go to a target
    // that belongs to this test.
    RenderTexture::SetActive(nullptr);
}
} // namespace

namespace
{
const char* const kConeBlurShader = "Hidden/ShaderEffects/ConeBlur";

// The width of the last source texture the material was given, which shows the size of the image
// its latest pass read. Without a texture it gives -1, which matches no expected width.
int MainTextureWidth(Ordel::Material* material)
{
    Texture* texture = material->GetTexture(FastPropertyName::InternName("_MainTex"));
    return texture != nullptr ? texture->GetDataWidth() : -1;
}

TEST_P(ShaderEffectsGL, TheGlowClampsItsSettingsAndBlursAtAQuarterOfTheSize)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    MonoBehaviour* glow = AddEffect(kNamespace, "BloomGlowEffect");
    ASSERT_NE(nullptr, glow);
    MonoObject* instance = glow->GetInstance();
    SetScriptObjectField(instance, "compositeShader", LoadShader("BloomGlowComposite.shader"));
    SetScriptObjectField(instance, "blurShader", LoadShader("BloomGlowBlur.shader"));
    SetScriptObjectField(instance, "downsampleShader", LoadShader("BloomGlowDownsample.shader"));
    // The three values lie outside their ranges: 20 is cut to 10, 0.2 is raised to 0.5 and 50
    // iterations are cut to 30. The effect does this while rendering and writes the results back
    // to the fields.
    float intensity = 20.0f, spread = 0.2f;
    int iterations = 50;
    SetScriptField(instance, "glowIntensity", &intensity);
    SetScriptField(instance, "blurSpread", &spread);
    SetScriptField(instance, "blurIterations", &iterations);
    RenderAndRead();
    EXPECT_FLOAT_EQ(10.0f, GetFloatField(instance, "glowIntensity"));
    EXPECT_FLOAT_EQ(0.5f, GetFloatField(instance, "blurSpread"));
    EXPECT_EQ(30, GetIntField(instance, "blurIterations"));
    const int color = FastPropertyName::InternName("_Color");
    std::vector<Ordel::Material*> composite = HiddenMaterials("Hidden/ShaderEffects/BloomGlowComposite");
    std::vector<Ordel::Material*> blur = HiddenMaterials("Hidden/ShaderEffects/BloomGlowBlur");
    ASSERT_EQ(1u, composite.size());
    ASSERT_EQ(1u, blur.size());
    EXPECT_FLOAT_EQ(1.0f, composite[0]->GetColor(color).a);
    // The expected alpha is above 1, so the material has to keep the colour as it was set, without
    // cutting it to 1.
    EXPECT_FLOAT_EQ(1.25f, blur[0]->GetColor(color).a);
    // On the 64-pixel surface a quarter is 16, for the image the blur reads as well as for the one
    // the composite adds.
    EXPECT_EQ(kWidth / 4, MainTextureWidth(blur[0])) << "blurred at a quarter of the size";
    EXPECT_EQ(kWidth / 4, MainTextureWidth(composite[0]));

    // Disabled, it leaves no material behind.
    glow->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/BloomGlowComposite").empty());
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/BloomGlowBlur").empty());
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/BloomGlowDownsample").empty());
}

TEST_P(ShaderEffectsGL, ConeBlursShareOneMaterialThatTheNextFrameRemakes)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    MonoBehaviour* first = AddEffect(kNamespace, "ConeBlurEffect");
    MonoBehaviour* second = AddEffect(kNamespace, "ConeBlurEffect");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    int none = 0;
    // Only the first effect gets zero iterations; the second keeps its default, so that the frame
    // rendered after the first is disabled shows a real blur.
    SetScriptField(first->GetInstance(), "iterations", &none);
    RenderAndRead();
    std::vector<Ordel::Material*> shared = HiddenMaterials(kConeBlurShader);
    ASSERT_EQ(1u, shared.size()) << "one material for both";
    EXPECT_EQ(kWidth / 4, MainTextureWidth(shared[0]));
    // The effect makes this shader from source text, so no file owns it; the flags keep it hidden
    // and out of saved data.
    EXPECT_EQ(kHideAndDontSave, shared[0]->GetShader()->GetHideFlags()) << "the shader made from the text too";

    first->SetEnabled(false);
    // The shared material goes even though the second effect is still enabled, so that effect must
    // be able to make it again. The pointers in the list above are invalid from here on.
    EXPECT_TRUE(HiddenMaterials(kConeBlurShader).empty()) << "destroyed with its shader";
    // Only the second effect is left in this frame, with its default iterations; it is the
    // reference for the zero-iteration frame below.
    const Frame once = RenderAndRead();
    EXPECT_EQ(1u, HiddenMaterials(kConeBlurShader).size()) << "remade by the other";
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());

    // Zero iterations show the quarter-size downsample alone, unlike three.
    SetScriptField(second->GetInstance(), "iterations", &none);
    const Frame downsampled = RenderAndRead();
    EXPECT_GT(downsampled.MaxDifference(once), 8) << KeepPicture(downsampled, "downsampled");
}

TEST_P(ShaderEffectsGL, ASourceUnderFourPixelsBlursIntoOnePixel)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    // The viewport is given as fractions of the surface, so 3 / kWidth makes the source 3 pixels
    // wide.
    camera->SetNormalizedViewportRect(Rectf(0, 0, 3.0f / kWidth, 3.0f / kHeight));
    ASSERT_NE(nullptr, AddEffect(kNamespace, "ConeBlurEffect"));
    LogCapture log;
    RenderAndRead();
    EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
    std::vector<Ordel::Material*> shared = HiddenMaterials(kConeBlurShader);
    ASSERT_EQ(1u, shared.size());
    // In whole numbers 3 / 4 is 0, which is no valid texture size, so the effect has to raise it
    // to 1.
    EXPECT_EQ(1, MainTextureWidth(shared[0]));
}
} // namespace

namespace
{
TEST_P(ShaderEffectsGL, TheAccumulationSmearsMotionKeepsAtLeastEightPercentAndRestartsOnANewSize)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    Ordel::GameObject& quadObject = *quad->GetGameObjectPtr();
    // Plain frames of both quad positions are taken before the effect is added, because afterwards
    // each render also feeds the accumulation.
    const Frame still = RenderAndRead();
    quadObject.GetTransformPtr()->SetPosition(Vector3f(-0.3f, -0.2f, 0));
    const Frame moved = RenderAndRead();
    // Puts the quad back, so the first frame with the effect can be compared with the still one.
    quadObject.GetTransformPtr()->SetPosition(Vector3f(0.3f, 0.2f, 0));

    MonoBehaviour* effect = AddEffect(kNamespace, "AccumulationBlurEffect");
    ASSERT_NE(nullptr, effect);
    SetScriptObjectField(effect->GetInstance(), "shader", LoadShader("AccumulationBlur.shader"));
    // Full blur would keep the first image for ever; the effect cuts the amount to 0.92, so at
    // least 0.08 of the new image enters in each frame.
    float amount = 1.0f;
    SetScriptField(effect->GetInstance(), "blurAmount", &amount);
    EXPECT_LE(RenderAndRead().MaxDifference(still), 2) << "the first frame starts the accumulation";
    EXPECT_FLOAT_EQ(0.92f, GetFloatField(effect->GetInstance(), "blurAmount"));
    std::vector<Ordel::Material*> materials = HiddenMaterials("Hidden/ShaderEffects/AccumulationBlur");
    ASSERT_EQ(1u, materials.size());
    // The weight of the new image is what the blur amount leaves over: 1 - 0.92 = 0.08.
    EXPECT_NEAR(0.08f, MaterialFloat(materials[0], "_AccumOrig"), 1e-6f);

    // Moving the quad between two rendered frames is what makes the accumulated image differ from
    // the current one.
    quadObject.GetTransformPtr()->SetPosition(Vector3f(-0.3f, -0.2f, 0));
    const Frame smeared = RenderAndRead();
    EXPECT_GT(smeared.MaxDifference(moved), 100) << KeepPicture(smeared, "smeared") << " " << KeepPicture(moved, "moved");
    // The old place of the quad fades by 8 % a frame: red keeps its red, white
    // where the quad came loses green and blue by 92 %.
    const unsigned char* oldPlace = &smeared.rgba[(40 * kWidth + 45) * 4];
    EXPECT_NEAR(255, oldPlace[0], 3);
    // Green was 0 under the quad and is 255 in the new image: 0.92 * 0 + 0.08 * 255 = 20.4. Red is
    // 255 in both images and so does not change.
    EXPECT_NEAR(20, oldPlace[1], 4);

    // A new size starts again from the current frame.
    camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 0.5f));
    // If the old accumulation were still mixed in, at 92 %, the smear would show up in the
    // comparison with the plain frame of the same size.
    const Frame resized = RenderAndRead();
    effect->SetEnabled(false);
    // The reference is rendered with the effect off but with the same viewport, as the earlier
    // plain frames have another layout.
    const Frame plainResized = RenderAndRead();
    EXPECT_LE(resized.MaxDifference(plainResized), 2) << KeepPicture(resized, "resized");
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/AccumulationBlur").empty());
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
}

TEST_P(ShaderEffectsGL, TheAdaptationReducesToOnePixelAndFollowsItAtTheClampedRate)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    MonoBehaviour* effect = AddEffect(kNamespace, "LuminanceAdaptationEffect");
    ASSERT_NE(nullptr, effect);
    MonoObject* instance = effect->GetInstance();
    SetScriptObjectField(instance, "luminanceShader", LoadShader("Luminance.shader"));
    SetScriptObjectField(instance, "reduceShader", LoadShader("LuminanceReduce.shader"));
    SetScriptObjectField(instance, "adaptShader", LoadShader("LuminanceAdapt.shader"));
    SetScriptObjectField(instance, "applyShader", LoadShader("LuminanceApply.shader"));
    float speed = 0.0f;
    SetScriptField(instance, "adaptationSpeed", &speed);

    // The first frame creates the materials and fresh adaptation targets; with no earlier value to
    // blend from, its rate must be 1 whatever the speed is.
    RenderAndRead();
    std::vector<Ordel::Material*> reduce = HiddenMaterials("Hidden/ShaderEffects/LuminanceReduce");
    std::vector<Ordel::Material*> adapt = HiddenMaterials("Hidden/ShaderEffects/LuminanceAdapt");
    std::vector<Ordel::Material*> apply = HiddenMaterials("Hidden/ShaderEffects/LuminanceApply");
    ASSERT_TRUE(reduce.size() == 1 && adapt.size() == 1 && apply.size() == 1);
    // The material keeps the source of its last pass. The chain runs 64, 32, 16, 8, 4, 2, 1, so
    // the last pass reads the 2-pixel image and writes the single pixel.
    EXPECT_EQ(2, MainTextureWidth(reduce[0])) << "64 halves down to 2, then 1";
    EXPECT_FLOAT_EQ(1.0f, MaterialVector(adapt[0], "_AdaptParams").x) << "fresh targets take the measure as it is";
    // Kept to compare with the target of the next frame.
    Texture* adapted = apply[0]->GetTexture(FastPropertyName::InternName("_AdaptTex"));
    ASSERT_NE(nullptr, adapted);
    EXPECT_EQ(1, adapted->GetDataWidth());
    EXPECT_EQ(1, adapt[0]->GetTexture(FastPropertyName::InternName("_CurTex"))->GetDataWidth());

    // From the second frame on there is an earlier value, so the speed counts: 0 is raised to a
    // rate of 0.01, without which the adaptation would stand still.
    RenderAndRead();
    const Vector4f params = MaterialVector(adapt[0], "_AdaptParams");
    EXPECT_FLOAT_EQ(0.01f, params.x) << "speed 0 still moves 1 %";
    EXPECT_FLOAT_EQ(0.2f, params.y);
    EXPECT_FLOAT_EQ(0.6f, params.z);
    // The new value is computed from the previous one, which cannot be read from the texture being
    // written, so the pair swaps roles after each frame.
    EXPECT_NE(adapted, apply[0]->GetTexture(FastPropertyName::InternName("_AdaptTex"))) << "the two targets alternate";
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());

    // A one-pixel source adapts on its full-size luminance target.
    effect->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/LuminanceReduce").empty());
    camera->SetNormalizedViewportRect(Rectf(0, 0, 1.0f / kWidth, 1.0f / kHeight));
    // The effect is switched on only after the viewport has changed, so its materials are made
    // anew for the small source. A reduction material found afterwards would mean that a reduction
    // pass ran.
    effect->SetEnabled(true);
    RenderAndRead();
    EXPECT_TRUE(HiddenMaterials("Hidden/ShaderEffects/LuminanceReduce").empty()) << "no reduction";
    adapt = HiddenMaterials("Hidden/ShaderEffects/LuminanceAdapt");
    ASSERT_EQ(1u, adapt.size());
    // With a source of 1 x 1 the luminance image is already a single pixel and is used as the
    // current measure directly.
    EXPECT_EQ(1, adapt[0]->GetTexture(FastPropertyName::InternName("_CurTex"))->GetDataWidth());
}
} // namespace

namespace
{
TEST_P(ShaderEffectsGL, FilmNoiseKeepsItsRangesAndUsesThePrimaryShaderWhenTheOtherCannotRun)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    MonoBehaviour* noise = AddEffect(kNamespace, "FilmNoiseEffect");
    ASSERT_NE(nullptr, noise);
    MonoObject* instance = noise->GetInstance();
    SetScriptObjectField(instance, "primaryShader", LoadShader("FilmNoise.shader"));
    // The only program in this shader is for Direct3D 9 and its fallback is off, so it loads but
    // has nothing an OpenGL ES device could run.
    SetScriptObjectField(instance, "alternativeShader",
                         ShaderFromText("Shader \"Test/Elsewhere\" { SubShader { Pass { Program \"vp\" { SubProgram \"d3d9 \" "
                                        "{ \"vs_2_0\" } } } } Fallback Off }"));
    bool no = false;
    // Asks for the alternative shader, so using the primary one must be the effect's own decision.
    SetScriptField(instance, "usePrimary", &no);
    // Each row holds a field, the value the scene gives it and the value expected after a frame.
    // Both ends are covered: a grain size of 100 is cut to 50, while a scratch rate of 0 is raised
    // to 1.
    const struct
    {
        const char* field;
        float scene, kept;
    } ranges[] = {
        {"scratchFPS", 0.0f, 1.0f},
        {"grainSize", 100.0f, 50.0f},
        {"grainIntensityMax", 9.0f, 5.0f},
        {"scratchIntensityMin", -1.0f, 0.0f},
        {"scratchJitter", 2.0f, 1.0f},
    };
    for (const auto& r : ranges)
    {
        float value = r.scene;
        SetScriptField(instance, r.field, &value);
    }
    // Opened after the shaders are loaded, since the unsupported one may report itself; from here
    // on the effect must switch shaders without a message.
    LogCapture log;
    RenderAndRead();
    EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
    EXPECT_TRUE(noise->GetEnabled());
    for (const auto& r : ranges)
        EXPECT_FLOAT_EQ(r.kept, GetFloatField(instance, r.field)) << r.field;
    EXPECT_EQ(1u, HiddenMaterials("Hidden/ShaderEffects/FilmNoise").size()) << "the primary draws";
    EXPECT_TRUE(HiddenMaterials("Test/Elsewhere").empty()) << "no material for the shader that cannot run";
    EXPECT_GT(GetFloatField(instance, "scratchTimeLeft"), -1.0f);
}
} // namespace

namespace
{
TEST_P(ShaderEffectsGL, OcclusionAsksForDepthAndNormalsAndRunsAtItsClampedSizes)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    // A near far plane spreads the stored depth over the short distance that the scene really
    // uses.
    camera->SetFar(5.0f);
    Ordel::GameObject& back = MakeObject("back", Vector3f(0, 0, 0.5f));
    // The scaled quad stands half a unit behind the first one, so there is a surface close enough
    // for occlusion.
    back.GetTransformPtr()->SetLocalScale(Vector3f(4, 4, 1));
    TestQuadRenderer& backQuad = AddQuad(back);
    backQuad.SetMaterialCount(1);
    backQuad.SetMaterialAt(0, quad->GetMaterial(0));
    MonoBehaviour* effect = AddEffect(kNamespace, "AmbientOcclusionEffect");
    ASSERT_NE(nullptr, effect);
    MonoObject* instance = effect->GetInstance();
    // Checked before a shader is set or a frame is rendered, because the request has to be in
    // place when the camera draws its next frame.
    EXPECT_NE(0, camera->GetDepthTextureMode() & 2) << "depth and normals requested when enabled";
    SetScriptObjectField(instance, "shader", LoadShader("AmbientOcclusion.shader"));
    // Downsampling 9 is cut to 6 and radius 0 is raised to 0.05. Blur 0 is allowed and skips the
    // blur, so the low-resolution image reaches the final pass directly.
    int downsampling = 9, blur = 0;
    float radius = 0.0f;
    SetScriptField(instance, "downsampling", &downsampling);
    SetScriptField(instance, "blur", &blur);
    SetScriptField(instance, "radius", &radius);
    RenderAndRead();
    // The effect turns itself off when the device lacks the depth targets, and then the materials
    // looked up below need not exist.
    if (!effect->GetEnabled())
        GTEST_SKIP() << "no depth render textures on this device";
    EXPECT_EQ(6, GetIntField(instance, "downsampling"));
    EXPECT_FLOAT_EQ(0.05f, GetFloatField(instance, "radius"));
    std::vector<Ordel::Material*> materials = HiddenMaterials("Hidden/ShaderEffects/AmbientOcclusion");
    ASSERT_EQ(1u, materials.size());
    const int occlusionID = FastPropertyName::InternName("_OcclusionTexture");
    // In whole numbers 64 / 6 is 10, the width of the occlusion image itself.
    EXPECT_EQ(kWidth / 6, materials[0]->GetTexture(occlusionID)->GetDataWidth()) << "no full-size target without blur";

    radius = 0.4f;
    // Downsampling 1 and radius 0.4 are ordinary values here; the blur of 7 is the one expected
    // back changed, as 4.
    downsampling = 1;
    blur = 7;
    SetScriptField(instance, "downsampling", &downsampling);
    SetScriptField(instance, "blur", &blur);
    SetScriptField(instance, "radius", &radius);
    RenderAndRead();
    EXPECT_EQ(4, GetIntField(instance, "blur"));
    // Reads the material found before this frame, which relies on the effect keeping it while it
    // stays enabled, even when its settings change.
    EXPECT_EQ(kWidth, materials[0]->GetTexture(occlusionID)->GetDataWidth()) << "blurred at full size";
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
}
} // namespace

namespace
{
// A red quad half a unit before a grey wall that fills the view: the wall
// darkens along the quad's outline, away from it the wall keeps its grey.
TEST_P(ShaderEffectsGL, OcclusionDarkensTheWallAroundAQuadBeforeIt)
{
    if (!IsES2() || !EffectsAvailable())
        GTEST_SKIP() << "programs and render textures";
    MakeScene();
    camera->SetFar(5.0f);
    Ordel::Material* grey = GreyMaterial();
    // Nine unit quads centred at -1, 0 and 1 in both directions form a wall from -1.5 to 1.5
    // without gaps.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
        {
            TestQuadRenderer& tile = AddQuad(MakeObject("wall", Vector3f(float(x), float(y), 0.5f)));
            tile.SetMaterialCount(1);
            tile.SetMaterialAt(0, grey);
        }
    const Frame plain = RenderAndRead();
    MonoBehaviour* effect = AddEffect(kNamespace, "AmbientOcclusionEffect");
    ASSERT_NE(nullptr, effect);
    SetScriptObjectField(effect->GetInstance(), "shader", LoadShader("AmbientOcclusion.shader"));
    // The radius of 1 is larger than the gap of half a unit between quad and wall, so samples
    // taken at the wall near the outline can reach the quad.
    float radius = 1.0f;
    SetScriptField(effect->GetInstance(), "radius", &radius);
    LogCapture log;
    const Frame frame = RenderAndRead();
    EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
    ASSERT_TRUE(effect->GetEnabled());
    // Wall just below the quad, wall far from it, the quad itself.
    const unsigned char* crease = &frame.rgba[(20 * kWidth + 40) * 4];
    // Green is used because the quad has none while the grey wall does; an upper bound is enough,
    // as only the darkening matters here.
    EXPECT_LE(crease[1], 100) << KeepPicture(frame, "crease") << " " << KeepPicture(plain, "crease-plain");
    // Pixel (4, 4) lies in the corner, far from the outline, and has to match the plain frame
    // within 2; otherwise the effect would be darkening the whole wall.
    EXPECT_NEAR(plain.rgba[(4 * kWidth + 4) * 4 + 1], frame.rgba[(4 * kWidth + 4) * 4 + 1], 2);
    // Compares red, the quad's own colour, at a pixel inside it: nothing stands in front of the
    // quad, so it must not darken.
    EXPECT_NEAR(plain.rgba[(40 * kWidth + 40) * 4], frame.rgba[(40 * kWidth + 40) * 4], 2);
}
} // namespace
