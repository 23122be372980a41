// Frames of the widget menu (fifty widgets: buttons, labels, a slider, a
// scroll list and a drop-down list) played by the player in-process on its
// builder-made data, headless at 320 x 480. A steady frame (nothing moves:
// the panels only check their widgets) against a frame in which a finger
// drags the volume slider (the slider's fill, thumb and the value label
// change, their panel rebuilds its geometry). Prints the milliseconds of
// each, their ratio, and the managed bytes allocated per steady frame and
// per dragged frame (the goal for a steady frame is 0).

#include "Managed/Game/Tests/WidgetTestWorld.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The slider runs from x 40 to 280 at y 248 (points from the top left).
int g_DragX = 100;

void DragFrame()
{
    g_DragX = g_DragX == 100 ? 220 : 100;
    WidgetWorld::Input("move 0 " + std::to_string(g_DragX) + " 248");
    WidgetWorld::Frames(1);
}

void BM_SteadyFrame(benchmark::State& state)
{
    for (auto _ : state)
        WidgetWorld::Frames(1);
}

void BM_SliderDragFrame(benchmark::State& state)
{
    WidgetWorld::Input("down 0 160 248");
    WidgetWorld::Frames(1);
    for (auto _ : state)
        DragFrame();
    WidgetWorld::Input("up 0 160 248");
    WidgetWorld::Frames(1);
}

// The ratio reporter, also keeping the median real time of a steady frame.
class MenuReporter : public BenchRatioReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        BenchRatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_name.function_name == "BM_SteadyFrame" &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                steadyMilliseconds = run.GetAdjustedRealTime();
    }
    double steadyMilliseconds = 0.0;
};
} // namespace

BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderDragFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    if (!WidgetWorld::Start(WIDGET_MENU_DATA))
    {
        std::fprintf(stderr, "The player could not start on the widget menu's data.\n");
        return 1;
    }
    // Warm up: the first frames build the panels' geometry and draw calls.
    WidgetWorld::Frames(30);
    const double steadyBytes = ManagedBytesPerFrame([] { WidgetWorld::Frames(1); });
    WidgetWorld::Input("down 0 160 248");
    WidgetWorld::Frames(1);
    const double dragBytes = ManagedBytesPerFrame(DragFrame);
    WidgetWorld::Input("up 0 160 248");
    WidgetWorld::Frames(10);

    MenuReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintYardstick("slider-dragged menu frame / steady menu frame", "BM_SliderDragFrame", "BM_SteadyFrame");
    std::printf("Steady menu frame: %.2f ms (real time, median)\n", reporter.steadyMilliseconds);
    std::printf("figure managed bytes allocated per steady menu frame: %.0f (goal 0)\n", steadyBytes);
    std::printf("Managed bytes allocated per slider-dragged menu frame: %.0f\n", dragBytes);
    benchmark::Shutdown();
    return 0;
}
