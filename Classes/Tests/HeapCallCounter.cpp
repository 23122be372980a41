#include "Classes/Tests/HeapCallCounter.h"

#include <atomic>
#include <execinfo.h>
#include <unistd.h>

extern "C" void* __real_malloc(size_t size);
extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __real_realloc(void* pointer, size_t size);

namespace
{
std::atomic<size_t> gHeapCalls{0};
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

size_t HeapCallCount()
{
    return gHeapCalls.load();
}

void TraceHeapCalls(int count)
{
    gTracesLeft = count;
}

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
