// Frames of the player's default level, headless, through the whole shell
// (input step, player loop, present into the layer), against a bare read-back
// of a surface of the same size measured in the same run. Also prints the
// frames per second and the share of the frame spent outside GL (GL time is
// the present with a finish in front of it, so queued rendering counts as GL).

#include "Classes/AppController.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Utilities/Clock.h"

#include "bench/BenchRatio.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
AppController* gApp = nullptr;
PlayerLoopFunction* gPresent = nullptr;
// Summed over every repetition: the frames per second and the share
// outside GL come from these, not from per-run counters (which the
// aggregated report does not carry).
double gGLSeconds = 0.0;
double gFrameSeconds = 0.0;
long gFrames = 0;

void TimedPresent()
{
    const double start = MonotonicSeconds();
    glFinish();
    gPresent();
    gGLSeconds += MonotonicSeconds() - start;
}

bool StartPlayer()
{
    ShellOptions options;
    options.dataFolder = ORDEL_DEFAULT_DATA;
    options.bundlePath = ORDEL_DEFAULT_DATA "/..";
    gApp = new AppController(options);
    gApp->DidFinishLaunching();
    gApp->GetRunLoop().WaitUntil(1.0);
    gApp->GetRunLoop().RunDueTimers();
    if (!gApp->IsRunLoopPrepared())
        return false;
    gPresent = GetPlayerLoopHook(kHookDevicePresent);
    SetPlayerLoopHook(kHookDevicePresent, &TimedPresent);
    return gPresent != nullptr;
}

void BM_DefaultLevelFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double start = MonotonicSeconds();
        gApp->Repaint();
        gFrameSeconds += MonotonicSeconds() - start;
        ++gFrames;
    }
}

void BM_SurfaceReadback(benchmark::State& state)
{
    const GlesSurfaceDesc& surface = GetMainSurface();
    const int width = int(surface.width), height = int(surface.height);
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    for (auto _ : state)
    {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}

BENCHMARK(BM_SurfaceReadback)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DefaultLevelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PrintSummary(const BenchRatioReporter& reporter)
{
    const double frame = reporter.RealTime("BM_DefaultLevelFrame");
    if (frame > 0.0 && gFrameSeconds > 0.0)
        std::printf("BM_DefaultLevelFrame: %.1f us per frame, %.0f frames per second, %.0f%% of the frame outside GL\n",
                    frame, gFrames / gFrameSeconds, 100.0 * (1.0 - gGLSeconds / gFrameSeconds));
    reporter.PrintRealTimeYardstick("default level frame / a read-back of its surface", "BM_DefaultLevelFrame",
                                    "BM_SurfaceReadback");
}
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!StartPlayer())
    {
        std::fprintf(stderr, "HostBench: the player could not start on %s\n", ORDEL_DEFAULT_DATA);
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
