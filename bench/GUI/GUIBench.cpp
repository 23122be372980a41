// One OnGUI frame (the layout pass and the repaint, as the GUI event router
// runs them after the cameras) of a script with 200 controls placed by the
// automatic layout (100 labels, 100 buttons), drawn with the built-in skin
// and the default font on an off-screen OpenGL ES 2.0 device, against 200
// native style draws of the same texts at fixed rectangles. Prints the
// ratio OnGUI frame / native draws and the managed bytes allocated per frame.

#include "External/GLContext/GLContext.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIEventRouter.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/InputEvent.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Utilities/File.h"

#include <GLES2/gl2.h>
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kWidth = 320, kHeight = 480;

bool StartEngine()
{
    GLContext::SurfaceDesc desc;
    desc.width = kWidth;
    desc.height = kHeight;
    GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES2, desc);
    if (context == nullptr || !GLContext::MakeCurrent(context))
        return false;
    SetGfxDevice(CreateGLES20GfxDevice());
    ShaderLang::Initialize();
    GetGfxDevice().SetViewport(0, 0, kWidth, kHeight);

    const std::string dataFolder = GUI_BENCH_DATA;
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({dataFolder + "/Managed"}, dataFolder + "/Managed"))
        return false;
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    RegisterScriptingClasses();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    SetBaseFolder(dataFolder);
    SetIsPlaying(true);
    InitializeScreenManager();
    GetScreenManager().SetWidthHeight(kWidth, kHeight);

    // The player's built-in resources (GUI shaders, default font) in the data folder.
    std::error_code error;
    std::filesystem::copy_file(ORDEL_DEFAULT_RESOURCES_FOLDER "/ordel default resources",
                               dataFolder + "/" + kDefaultResourcesFileName,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return false;
    InitPersistentManager(dataFolder);
    CreateBuiltinTextures();

    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(ClassID(MonoManager)));
    manager->SetAssemblyNames({"OrdelEngine.dll", "Unused.dll", "GUIBenchGame.dll"});
    manager->PostLoad(kPostLoadFromFile);
    MonoClass* layout = manager->FindClass("OrdelBench", "Layout200");
    if (layout == nullptr)
        return false;
    Ordel::GameObject& gameObject = CreateGameObject("Layout200", true);
    return AddComponent(gameObject, ClassID(MonoBehaviour), CreateMonoScriptForClass(layout)) != nullptr;
}

void RunOnGUIFrame()
{
    GUIEventRouterInstance().DispatchFrameDrawEvent();
    glFinish();
}

void BM_NativeStyleDraws(benchmark::State& state)
{
    GUIStyle style;
    style.normal.textColor = ColorRGBAf(1, 1, 1, 1);
    std::vector<UTF16String> texts;
    for (int i = 0; i < 100; ++i)
    {
        texts.push_back(UTF16String::FromUTF8(("Label " + std::to_string(i)).c_str()));
        texts.push_back(UTF16String::FromUTF8("Button"));
    }
    InputEventRecord repaint;
    repaint.type = kGUIRepaint;
    for (auto _ : state)
    {
        GUIClipState& clip = GetGUIClipState();
        clip.Begin(repaint, kGUIRepaint);
        for (size_t i = 0; i < texts.size(); ++i)
            style.Draw(Rectf(0, float(i) * 24.0f, 200, 22), texts[i], nullptr, false, false, false, false);
        clip.End(kGUIRepaint);
        glFinish();
    }
}

void BM_OnGUIFrame(benchmark::State& state)
{
    for (auto _ : state)
        RunOnGUIFrame();
}

} // namespace

BENCHMARK(BM_NativeStyleDraws)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OnGUIFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!StartEngine())
    {
        std::fprintf(stderr, "The device, the scripting runtime or the bench script could not be set up.\n");
        return 1;
    }
    // Warm up (the first frames make the skin, text meshes and layout caches),
    // then count the managed bytes of a steady frame.
    for (int i = 0; i < 5; ++i)
        RunOnGUIFrame();
    const int kCountedFrames = 50;
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < kCountedFrames; ++i)
        RunOnGUIFrame();
    const double bytesPerFrame = double(GC_get_total_bytes() - before) / kCountedFrames;

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.RealTime("BM_OnGUIFrame");
    if (frame > 0.0)
        std::printf("OnGUI frame of 200 laid-out controls: %.2f ms\n", frame);
    // The draws end in the rasterizer's threads: wall-clock times.
    reporter.PrintRealTimeYardstick("OnGUI frame of 200 laid-out controls / 200 native style draws", "BM_OnGUIFrame",
                                    "BM_NativeStyleDraws");
    std::printf("Managed bytes allocated per OnGUI frame: %.0f\n", bytesPerFrame);
    benchmark::Shutdown();
    return 0;
}
