// A frame of the bench room (twenty puzzle items: knobs and notched dials
// turned by a handle, notched and spring sliders) in which twenty fingers
// drag one item each, against a frame of the same room at rest, played by
// the player in-process headless at 320 x 480 with touches through the
// shell. Prints the milliseconds of each, their ratio, and the managed
// bytes allocated per frame at rest (the goal is 0) and per dragged frame.

#include "Managed/Game/Tests/GameTestWorld.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "bench/BenchRatio.h"
#include "bench/ManagedBytes.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const kItems[] = {"Knob 1",   "Knob 2",   "Knob 3",   "Knob 4",   "Knob 5",   "Slider 1", "Slider 2",
                              "Slider 3", "Slider 4", "Slider 5", "Dial 1",   "Dial 2",   "Dial 3",   "Dial 4",
                              "Dial 5",   "Spring 1", "Spring 2", "Spring 3", "Spring 4", "Spring 5"};
const int kFingers = int(sizeof(kItems) / sizeof(kItems[0]));

std::vector<GameWorld::Point> g_Starts;
int g_Step = 0;

void Press()
{
    for (int finger = 0; finger < kFingers; ++finger)
        GameWorld::Down(finger, g_Starts[finger]);
    GameWorld::Frames(1);
}

void Lift()
{
    for (int finger = 0; finger < kFingers; ++finger)
        GameWorld::Up(finger, g_Starts[finger]);
    GameWorld::Frames(1);
}

// Every finger a few points to and fro about where it came down.
void DragFrame()
{
    g_Step = (g_Step + 1) % 4;
    const int dx = g_Step < 2 ? 6 : -6;
    const int dy = g_Step % 2 == 0 ? 4 : -4;
    for (int finger = 0; finger < kFingers; ++finger)
        GameWorld::Move(finger, g_Starts[finger].x + dx, g_Starts[finger].y + dy);
    GameWorld::Frames(1);
}

void RestFrame()
{
    GameWorld::Frames(1);
}

void BM_RoomAtRest(benchmark::State& state)
{
    for (auto _ : state)
        RestFrame();
}

void BM_TwentyItemsDragged(benchmark::State& state)
{
    Press();
    for (auto _ : state)
        DragFrame();
    Lift();
}
} // namespace

BENCHMARK(BM_RoomAtRest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyItemsDragged)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    TempFolder user;
    setenv("ORDEL_USER_FOLDER", user.Path().c_str(), 1);
    if (!WidgetWorld::Start(GAME_TEST_DATA))
    {
        std::fprintf(stderr, "The player could not start on the game tests' data.\n");
        return 1;
    }
    GameWorld::LoadLevel("BenchRoom");
    for (const char* item : kItems)
        g_Starts.push_back(GameWorld::PointOf(item));
    // Warm up: every item woken, turned and let go once, then left to sleep.
    Press();
    for (int i = 0; i < 30; ++i)
        DragFrame();
    Lift();
    // The fingers held the items: say how far they moved them.
    const std::string slider = GameWorld::Text(GameWorld::Call("ItemCasesCommon", "LocalPosition", {"Slider 1"}));
    std::printf("After the warm-up Slider 1 stands at %s (it came down at -2.4 1 0)\n", slider.c_str());
    WidgetWorld::Frames(120);
    const double restBytes = ManagedBytesPerFrame(RestFrame);
    Press();
    const double dragBytes = ManagedBytesPerFrame(DragFrame);
    Lift();
    WidgetWorld::Frames(120);

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintYardstick("frame of twenty puzzle items dragged / the same room at rest", "BM_TwentyItemsDragged",
                            "BM_RoomAtRest");
    std::printf("figure managed bytes allocated per frame of the room at rest: %.0f (goal 0)\n", restBytes);
    std::printf("Managed bytes allocated per frame of twenty items dragged: %.0f\n", dragBytes);
    benchmark::Shutdown();
    return 0;
}
