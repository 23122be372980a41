// The shader image effects on a camera: on the ES 2.0 device each one
// changes the frame as its shader says; on the ES 1.1 device (no programs)
// each turns itself off after one report and the frame is the unfiltered one.

#include "EffectTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/Tests/ScriptingRuntimeTestSupport.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyNames.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class ShaderEffectsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartEffectsRuntime(SHADER_EFFECTS_TEST_DATA, "OrdelShaderEffectsUnderTest.dll"); }
    void TearDown() override { StopScriptingTestRuntime(); }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new ShaderEffectsEnvironment);

const char* const kNamespace = "ShaderEffects";

struct Vector2Field
{
    float x, y;
};

class ShaderEffectsGL : public EffectSceneGL
{
protected:
    // The effect with its shader (and ramp) set as scene data would.
    MonoBehaviour* AddWithShader(const char* className, Shader* shader)
    {
        MonoBehaviour* effect = AddEffect(kNamespace, className);
        if (effect == nullptr || effect->GetInstance() == nullptr)
            return nullptr;
        SetScriptObjectField(effect->GetInstance(), "shader", shader);
        return effect;
    }
};

INSTANTIATE_TEST_SUITE_P(Devices, ShaderEffectsGL, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);

struct ShaderField
{
    const char* field;
    const char* file;
};

struct EffectCase
{
    const char* className;
    ShaderField shaders[3];
    bool usesRamp;
    // A pixel the effect must change and what it becomes (within 24), or -1.
    int x, y;
    int r, g, b;
};

// The red quad covers about (34..56, 30..52) of the frame; the rest is white.
const EffectCase kEffects[] = {
    {"RampColorEffect", {{"shader", "RampColor.shader"}}, true, 4, 4, 0, 0, 0},
    {"EdgeOutlineEffect", {{"shader", "EdgeOutline.shader"}}, false, -1, -1, 0, 0, 0},
    {"RampGrayscaleEffect", {{"shader", "RampGrayscale.shader"}}, true, 45, 40, 200, 200, 200},
    {"ShaderOnlyEffect", {{"shader", "SepiaTone.shader"}}, false, 45, 40, 97, 76, 48},
    {"RotationDistortion", {{"shader", "RotationDistortion.shader"}}, false, -1, -1, 0, 0, 0},
    {"RotationDistortionWide", {{"shader", "RotationDistortion.shader"}}, false, -1, -1, 0, 0, 0},
    {"ConeBlurEffect", {}, false, -1, -1, 0, 0, 0},
    // The glow adds the red quad onto the white around it: white stays white.
    {"BloomGlowEffect",
     {{"compositeShader", "BloomGlowComposite.shader"}, {"blurShader", "BloomGlowBlur.shader"},
      {"downsampleShader", "BloomGlowDownsample.shader"}},
     false, 4, 4, 255, 255, 255},
};

TEST_P(ShaderEffectsGL, EachEffectChangesTheFrameOnTheProgramDeviceAndPassesItThroughOnTheOther)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeScene();
    const Frame plain = RenderAndRead();
    Texture2D* ramp = MakeFallingRamp();
    for (const EffectCase& c : kEffects)
    {
        SCOPED_TRACE(c.className);
        // Loading a shader reports an unsupported one; the effect's report follows.
        Shader* shaders[3] = {};
        for (int i = 0; i < 3 && c.shaders[i].file != nullptr; ++i)
            shaders[i] = LoadShader(c.shaders[i].file);
        LogCapture log;
        MonoBehaviour* effect = AddEffect(kNamespace, c.className);
        ASSERT_TRUE(effect != nullptr && effect->GetInstance() != nullptr);
        for (int i = 0; i < 3 && c.shaders[i].file != nullptr; ++i)
            SetScriptObjectField(effect->GetInstance(), c.shaders[i].field, shaders[i]);
        if (c.usesRamp)
            SetScriptObjectField(effect->GetInstance(), "textureRamp", ramp);
        const Frame first = RenderAndRead();
        const Frame second = RenderAndRead();
        EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount()) << "temporary targets go back to the pool";
        if (IsES2())
        {
            EXPECT_TRUE(effect->GetEnabled());
            EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
            EXPECT_GT(first.MaxDifference(plain), 60) << KeepPicture(plain, "plain") << " " << KeepPicture(first, c.className);
            EXPECT_EQ(0, second.MaxDifference(first)) << "the same frame again";
            if (c.x >= 0)
            {
                const unsigned char* p = &first.rgba[(c.y * kWidth + c.x) * 4];
                EXPECT_NEAR(c.r, p[0], 24);
                EXPECT_NEAR(c.g, p[1], 24);
                EXPECT_NEAR(c.b, p[2], 24);
            }
        }
        else
        {
            EXPECT_FALSE(effect->GetEnabled()) << "turned off on a device without programs";
            EXPECT_EQ(1u, TurnOffReports(log)) << "one report";
            EXPECT_TRUE(log.Contains(std::string("The image effect ") + c.className + " on camera is turned off: its shader is "
                                     "not supported."));
            EXPECT_EQ(0, first.MaxDifference(plain)) << KeepPicture(first, c.className);
            EXPECT_EQ(0, second.MaxDifference(plain)) << KeepPicture(second, c.className);
        }
        Destroy(effect);
    }
}

TEST_P(ShaderEffectsGL, AnEffectWithoutAShaderTurnsItselfOffAndTheImagePassesThrough)
{
    if (!EffectsAvailable())
        GTEST_SKIP() << "no render textures";
    MakeScene();
    const Frame plain = RenderAndRead();
    LogCapture log;
    MonoBehaviour* effect = AddEffect(kNamespace, "EdgeOutlineEffect");
    ASSERT_NE(nullptr, effect);
    const Frame frame = RenderAndRead();
    RenderAndRead();
    EXPECT_FALSE(effect->GetEnabled());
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
    EXPECT_TRUE(HiddenMaterials(shader->GetName()).empty()) << "made on first use";
    RenderAndRead();
    std::vector<Ordel::Material*> materials = HiddenMaterials(shader->GetName());
    ASSERT_EQ(1u, materials.size());
    EXPECT_NEAR(0.04f, MaterialFloat(materials[0], "_Threshold"), 1e-6f) << "threshold squared";
    const int firstID = materials[0]->GetInstanceID();

    effect->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterials(shader->GetName()).empty()) << "destroyed at once";
    effect->SetEnabled(true);
    RenderAndRead();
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
    MonoMethod* render = mono_class_get_method_from_name(util, "RenderDistortion", 6);
    ASSERT_NE(nullptr, render);
    for (bool flipped : {true, false})
    {
        // OpenGL targets are stored upright; a device that stores them upside
        // down gives a negative texel height.
        source->SetTexelSize(1.0f / 16, flipped ? -1.0f / 16 : 1.0f / 16);
        float angle = 50.0f;
        Vector2Field centre = {0.5f, 0.2f}, radius = {0.3f, 0.3f};
        void* args[] = {ObjectToScriptingObject(material), ObjectToScriptingObject(source),
                        ObjectToScriptingObject(destination), &angle, &centre, &radius};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(render, nullptr, args, &exception);
        ASSERT_EQ(nullptr, exception);
        const Vector4f centreRadius = MaterialVector(material, "_CenterRadius");
        EXPECT_NEAR(flipped ? 0.8f : 0.2f, centreRadius.y, 1e-6f);
        EXPECT_NEAR(0.5f, centreRadius.x, 1e-6f);
        EXPECT_NEAR(0.3f, centreRadius.z, 1e-6f);
        EXPECT_NEAR((flipped ? -50.0f : 50.0f) * 0.0174532924f, MaterialFloat(material, "_Angle"), 1e-6f);
    }
    RenderTexture::SetActive(nullptr);
}
} // namespace

namespace
{
const char* const kConeBlurShader = "Hidden/ShaderEffects/ConeBlur";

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
    EXPECT_FLOAT_EQ(1.25f, blur[0]->GetColor(color).a);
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
    SetScriptField(first->GetInstance(), "iterations", &none);
    RenderAndRead();
    std::vector<Ordel::Material*> shared = HiddenMaterials(kConeBlurShader);
    ASSERT_EQ(1u, shared.size()) << "one material for both";
    EXPECT_EQ(kWidth / 4, MainTextureWidth(shared[0]));
    EXPECT_EQ(kHideAndDontSave, shared[0]->GetShader()->GetHideFlags()) << "the shader made from the text too";

    first->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterials(kConeBlurShader).empty()) << "destroyed with its shader";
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
    camera->SetNormalizedViewportRect(Rectf(0, 0, 3.0f / kWidth, 3.0f / kHeight));
    ASSERT_NE(nullptr, AddEffect(kNamespace, "ConeBlurEffect"));
    LogCapture log;
    RenderAndRead();
    EXPECT_EQ(0u, log.Count()) << (log.Size() ? log.Entries()[0].message : "");
    std::vector<Ordel::Material*> shared = HiddenMaterials(kConeBlurShader);
    ASSERT_EQ(1u, shared.size());
    EXPECT_EQ(1, MainTextureWidth(shared[0]));
}
} // namespace
