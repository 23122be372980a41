// The player's steady frames allocate nothing: the default level (a scripted,
// lit, textured cube with a GUI label and button and a looping sound) runs
// in-process, headless, and this program routes the C library's heap calls
// (under the engine's allocator and its global new) through a counter, and
// counts the managed objects the frames make through the runtime's
// allocation hook (and the collector's byte count). Counted, not timed.

#include "Classes/Tests/HeapCallCounter.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
// Kept to the end of the process, as main keeps it.
std::unique_ptr<AppController> gApp;

TEST(PlayerAllocationTest, TwoThousandSteadyFramesOfTheDefaultLevelAllocateNothing)
{
    // The counter sees the engine's allocations.
    const size_t probeBefore = HeapCallCount();
    std::unique_ptr<int> probe(new int(1));
    ASSERT_GT(HeapCallCount(), probeBefore);

    ASSERT_TRUE(InstallManagedAllocationHook());

    double clock = 0.0;
    SetMonotonicSecondsOverride(clock);
    ShellOptions options;
    options.dataFolder = ORDEL_DEFAULT_DATA;
    gApp = StartInProcessPlayer(options);
    ASSERT_NE(gApp, nullptr);
    AppController& app = *gApp;

    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            clock += 1.0 / 60.0;
            SetMonotonicSecondsOverride(clock);
            app.RepaintDisplayLink();
        }
    };
    // The first frames load, start the scripts and fill the caches.
    frames(120);
    const int presentedBefore = app.GetView().layer.presentCount;
    const size_t steady = HeapCallCount();
    TraceHeapCalls(8);
    size_t managedObjects = 0;
    size_t managedBytes = 0;
    {
        ManagedAllocationCounter counter;
        frames(2000);
        managedObjects = counter.Objects();
        managedBytes = counter.Bytes();
    }
    TraceHeapCalls(0);
    const size_t calls = HeapCallCount() - steady;
    EXPECT_EQ(calls, 0u) << calls / 2000.0 << " heap calls per frame";
    std::printf("managed bytes per steady frame: %.0f\n", managedBytes / 2000.0);
    EXPECT_EQ(managedObjects, 0u) << managedObjects / 2000.0 << " managed objects per frame";
    EXPECT_EQ(managedBytes, 0u);
    // And they were frames: each was presented.
    EXPECT_EQ(app.GetView().layer.presentCount - presentedBefore, 2000);
}
} // namespace
