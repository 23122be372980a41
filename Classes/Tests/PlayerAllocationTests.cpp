// The player's steady frames allocate nothing: the default level (a scripted,
// lit, textured cube with a GUI label and button and a looping sound) runs
// in-process, headless, and this program routes the C library's heap calls
// (under the engine's allocator and its global new) through a counter, and
// counts the managed objects the frames make through the runtime's
// allocation hook (and the collector's byte count). Counted, not timed.

#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/Clock.h"

#include <mono/metadata/profiler.h>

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
// The runtime's allocation hook: counts managed objects made while counting,
// and prints the class and managed stack of the first few.
std::atomic<bool> gCountManaged{false};
std::atomic<size_t> gManagedObjects{0};
std::atomic<int> gManagedTracesLeft{0};

mono_bool PrintFrame(MonoMethod* method, int32_t, int32_t, mono_bool managed, void*)
{
    if (method != nullptr && managed)
    {
        char* name = mono_method_full_name(method, 1);
        std::fprintf(stderr, "    at %s\n", name);
        mono_free(name);
    }
    return 0;
}

void OnManagedAllocation(MonoProfiler*, MonoObject* object)
{
    if (!gCountManaged.load(std::memory_order_relaxed))
        return;
    gManagedObjects.fetch_add(1, std::memory_order_relaxed);
    if (gManagedTracesLeft.load(std::memory_order_relaxed) <= 0)
        return;
    --gManagedTracesLeft;
    MonoClass* klass = mono_object_get_class(object);
    std::fprintf(stderr, "-- a managed %s.%s (%u bytes) in a steady frame:\n", mono_class_get_namespace(klass),
                 mono_class_get_name(klass), mono_object_get_size(object));
    mono_stack_walk_no_il(&PrintFrame, nullptr);
}
} // namespace

// The runtime's profiler handle names this type; it carries nothing.
struct _MonoProfiler
{
    int unused;
};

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

    // Before the runtime starts: allocation events are chosen at start-up.
    static _MonoProfiler profiler;
    MonoProfilerHandle handle = mono_profiler_create(&profiler);
    ASSERT_TRUE(mono_profiler_enable_allocations());
    mono_profiler_set_gc_allocation_callback(handle, &OnManagedAllocation);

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
    gManagedTracesLeft = 8;
    gCountManaged = true;
    frames(2000);
    gCountManaged = false;
    gTracesLeft = 0;
    gManagedTracesLeft = 0;
    const size_t calls = gHeapCalls.load() - steady;
    EXPECT_EQ(calls, 0u) << calls / 2000.0 << " heap calls per frame";
    const size_t managedBytes = GC_get_total_bytes() - managedBefore;
    std::printf("managed bytes per steady frame: %.0f\n", managedBytes / 2000.0);
    EXPECT_EQ(gManagedObjects.load(), 0u) << gManagedObjects.load() / 2000.0 << " managed objects per frame";
    EXPECT_EQ(managedBytes, 0u);
    // And they were frames: each was presented.
    EXPECT_EQ(app.GetView().layer.presentCount - presentedBefore, 2000);
}
} // namespace
