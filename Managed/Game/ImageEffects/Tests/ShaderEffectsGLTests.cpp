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

struct EffectCase
{
    const char* className;
    const char* shaderFile;
    bool usesRamp;
    // A pixel the effect must change and what it becomes (within 24).
    int x, y;
    int r, g, b;
};

// The red quad covers about (34..56, 30..52) of the frame; the rest is white.
const EffectCase kEffects[] = {
    {"RampColorEffect", "RampColor.shader", true, 4, 4, 0, 0, 0},
    {"EdgeOutlineEffect", "EdgeOutline.shader", false, -1, -1, 0, 0, 0},
    {"RampGrayscaleEffect", "RampGrayscale.shader", true, 45, 40, 200, 200, 200},
    {"ShaderOnlyEffect", "SepiaTone.shader", false, 45, 40, 97, 76, 48},
    {"RotationDistortion", "RotationDistortion.shader", false, -1, -1, 0, 0, 0},
    {"RotationDistortionWide", "RotationDistortion.shader", false, -1, -1, 0, 0, 0},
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
        // Loading the shader reports an unsupported one; the effect's report follows.
        Shader* shader = LoadShader(c.shaderFile);
        LogCapture log;
        MonoBehaviour* effect = AddWithShader(c.className, shader);
        ASSERT_NE(nullptr, effect);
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
            EXPECT_EQ(1u, log.Count()) << "one report";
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
    EXPECT_TRUE(HiddenMaterialsOf(shader).empty()) << "made on first use";
    RenderAndRead();
    std::vector<Ordel::Material*> materials = HiddenMaterialsOf(shader);
    ASSERT_EQ(1u, materials.size());
    EXPECT_NEAR(0.04f, MaterialFloat(materials[0], "_Threshold"), 1e-6f) << "threshold squared";
    const int firstID = materials[0]->GetInstanceID();

    effect->SetEnabled(false);
    EXPECT_TRUE(HiddenMaterialsOf(shader).empty()) << "destroyed at once";
    effect->SetEnabled(true);
    RenderAndRead();
    materials = HiddenMaterialsOf(shader);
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
