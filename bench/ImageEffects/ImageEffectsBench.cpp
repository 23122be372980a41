// The image effects at 480x320 on the ES 2.0 device: a camera frame with each
// effect against the same frame without one, printed as a yardstick (the
// frame without the effect does less work). The GPU is waited for in every
// iteration, so its time counts. Built twice: the shader effects
// (ImageEffectsBench) and, with SCREEN_EFFECTS_BENCH, the screen effects
// (ScreenEffectsBench).

#include "Managed/Game/ImageEffects/Tests/EffectTestSupport.h"
#include "bench/BenchRatio.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int kWidth = 480, kHeight = 320;

struct BenchScene
{
    EffectWorld world;
    std::vector<MonoBehaviour*> effects;
};

BenchScene* s_Scene = nullptr;

// The family of effects measured: its assembly, its cases and how one is added.
#ifdef SCREEN_EFFECTS_BENCH
const char* const kData = SCREEN_EFFECTS_TEST_DATA;
const char* const kAssembly = "OrdelScreenEffectsUnderTest.dll";
size_t CaseCount() { return ScreenEffectCases().size(); }
const char* CaseName(size_t i) { return ScreenEffectCases()[i].className; }
bool AddEffects()
{
    s_Scene->world.MakeWallScene();
    for (const ScreenCase& c : ScreenEffectCases())
    {
        MonoBehaviour* effect = s_Scene->world.AddScreenCase(c);
        if (effect == nullptr)
            return false;
        effect->SetEnabled(false);
        s_Scene->effects.push_back(effect);
    }
    return true;
}
#else
const char* const kData = SHADER_EFFECTS_TEST_DATA;
const char* const kAssembly = "OrdelShaderEffectsUnderTest.dll";
size_t CaseCount() { return ShaderEffectCases().size(); }
const char* CaseName(size_t i) { return ShaderEffectCases()[i].className; }
bool AddEffects()
{
    s_Scene->world.MakeScene();
    Texture2D* ramp = s_Scene->world.MakeFallingRamp();
    Texture2D* black = s_Scene->world.MakeFallingRamp(0);
    for (const EffectCase& c : ShaderEffectCases())
    {
        MonoBehaviour* effect =
            s_Scene->world.AddEffectCase(c, s_Scene->world.LoadCaseShaders(c), ramp, black);
        if (effect == nullptr)
            return false;
        effect->SetEnabled(false);
        s_Scene->effects.push_back(effect);
    }
    return true;
}
#endif

bool OpenScene()
{
    GLContext::SurfaceDesc desc;
    desc.width = kWidth;
    desc.height = kHeight;
    GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES2, desc);
    if (!context || !GLContext::MakeCurrent(context))
        return false;
    GfxDevice* device = CreateGLES20GfxDevice();
    if (!device)
        return false;
    SetGfxDevice(device);
    ShaderLang::Initialize();
    StartEffectsRuntime(kData, kAssembly);
    s_Scene = new BenchScene();
    s_Scene->world.Open(kWidth, kHeight);
    if (!EffectWorld::EffectsAvailable() || !AddEffects())
        return false;
    return true;
}

void BM_PlainFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        s_Scene->world.RenderAndRead(false);
        glFinish();
    }
}

void BM_EffectFrame(benchmark::State& state)
{
    MonoBehaviour* effect = s_Scene->effects[state.range(0)];
    effect->SetEnabled(true);
    for (auto _ : state)
    {
        s_Scene->world.RenderAndRead(false);
        glFinish();
    }
    effect->SetEnabled(false);
    state.SetLabel(CaseName(state.range(0)));
}

} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!OpenScene())
    {
        std::fprintf(stderr, "no ES 2.0 device with render textures\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_PlainFrame", BM_PlainFrame)->UseRealTime();
    for (size_t i = 0; i < CaseCount(); ++i)
        benchmark::RegisterBenchmark((std::string("BM_Effect/") + CaseName(i)).c_str(), BM_EffectFrame)
            ->Arg(int(i))
            ->UseRealTime();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The effects draw in the rasterizer's threads: wall-clock times (the
    // calling thread's CPU time leaves their work out).
    const double plain = reporter.RealTime("BM_PlainFrame");
    for (size_t i = 0; i < CaseCount(); ++i)
    {
        const std::string name = std::string("BM_Effect/") + CaseName(i);
        const double frame = reporter.RealTime(name.c_str());
        // A ratio of two medians, never their difference: on a shared
        // machine the noise made a cheap effect's difference negative.
        if (frame > 0.0 && plain > 0.0)
            std::printf("yardstick %s frame / the same frame without it: %.2fx\n", CaseName(i), frame / plain);
    }
    benchmark::Shutdown();
    return 0;
}
