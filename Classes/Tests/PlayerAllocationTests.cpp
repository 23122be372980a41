// The player's steady frames allocate nothing: the default level (a scripted,
// lit, textured cube with a GUI label and button and a looping sound) runs
// in-process, headless, and this program routes the C library's heap calls
// (under the engine's allocator and its global new) through a counter, and
// counts the managed objects the frames make through the runtime's
// allocation hook (and the collector's byte count). Counted, not timed.

#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <memory>
#include <unistd.h>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);
extern "C" void* __real_malloc(size_t size);
extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __real_realloc(void* pointer, size_t size);

namespace
{
std::atomic<size_t> gHeapCalls{0};
// While set, each counted call prints where it came from (the first few).
std::atomic<int> gTracesLeft{0};
thread_local bool tTracing = false;

void Count()
{
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    if (gTracesLeft.load(std::memory_order_relaxed) > 0 && !tTracing)
    {
        tTracing = true;
        --gTracesLeft;
        void* frames[24];
        const int depth = backtrace(frames, 24);
        const char header[] = "-- a heap call in a steady frame:\n";
        (void)!write(2, header, sizeof(header) - 1);
        backtrace_symbols_fd(frames, depth, 2);
        tTracing = false;
    }
}
} // namespace

extern "C" void* __wrap_malloc(size_t size)
{
    Count();
    return __real_malloc(size);
}

extern "C" void* __wrap_calloc(size_t count, size_t size)
{
    Count();
    return __real_calloc(count, size);
}

extern "C" void* __wrap_realloc(void* pointer, size_t size)
{
    Count();
    return __real_realloc(pointer, size);
}

namespace
{
// Kept to the end of the process, as main keeps it.
std::unique_ptr<AppController> gApp;

TEST(PlayerAllocationTest, TwoThousandSteadyFramesOfTheDefaultLevelAllocateNothing)
{
    // The counter sees the engine's allocations.
    const size_t probeBefore = gHeapCalls.load();
    std::unique_ptr<int> probe(new int(1));
    ASSERT_GT(gHeapCalls.load(), probeBefore);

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
    const size_t steady = gHeapCalls.load();
    const size_t managedBefore = GC_get_total_bytes();
    gTracesLeft = 8;
    size_t managedObjects = 0;
    {
        ManagedAllocationCounter counter;
        frames(2000);
        managedObjects = counter.Objects();
    }
    gTracesLeft = 0;
    const size_t calls = gHeapCalls.load() - steady;
    EXPECT_EQ(calls, 0u) << calls / 2000.0 << " heap calls per frame";
    const size_t managedBytes = GC_get_total_bytes() - managedBefore;
    std::printf("managed bytes per steady frame: %.0f\n", managedBytes / 2000.0);
    EXPECT_EQ(managedObjects, 0u) << managedObjects / 2000.0 << " managed objects per frame";
    EXPECT_EQ(managedBytes, 0u);
    // And they were frames: each was presented.
    EXPECT_EQ(app.GetView().layer.presentCount - presentedBefore, 2000);
}
} // namespace
