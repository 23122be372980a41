#include "Tests/World/ManagedAllocationCounter.h"

#include "Runtime/Mono/MonoIncludes.h"

#include <mono/metadata/profiler.h>

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstring>

// The runtime's profiler handle names this type; it carries nothing.
struct _MonoProfiler
{
    int unused;
};

namespace
{
std::atomic<int> gCounters{0};
std::atomic<size_t> gObjects{0};
std::atomic<size_t> gBytes{0};
std::atomic<int> gTracesLeft{0};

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

// The runtime runs finalizers on a thread of its own, named so by the
// runtime before it runs any. What they make is not a frame's: after a full
// collection the array pool's trim callback allocates there, whenever the
// collection happens to land.
bool OnFinalizerThread()
{
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof(name)) == 0 && std::strcmp(name, "Finalizer") == 0;
}

void OnAllocation(MonoProfiler*, MonoObject* object)
{
    if (gCounters.load(std::memory_order_relaxed) == 0 || OnFinalizerThread())
        return;
    const unsigned size = mono_object_get_size(object);
    gObjects.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    if (gTracesLeft.load(std::memory_order_relaxed) <= 0)
        return;
    --gTracesLeft;
    MonoClass* klass = mono_object_get_class(object);
    std::fprintf(stderr, "-- a managed %s.%s (%u bytes) made while counting:\n", mono_class_get_namespace(klass),
                 mono_class_get_name(klass), size);
    mono_stack_walk_no_il(&PrintFrame, nullptr);
}
} // namespace

bool InstallManagedAllocationHook()
{
    static _MonoProfiler profiler;
    static const bool installed = [] {
        MonoProfilerHandle handle = mono_profiler_create(&profiler);
        if (!mono_profiler_enable_allocations())
            return false;
        mono_profiler_set_gc_allocation_callback(handle, &OnAllocation);
        return true;
    }();
    return installed;
}

ManagedAllocationCounter::ManagedAllocationCounter(int tracesToPrint)
    : m_StartObjects(gObjects.load()), m_StartBytes(gBytes.load())
{
    gTracesLeft = tracesToPrint;
    ++gCounters;
}

ManagedAllocationCounter::~ManagedAllocationCounter()
{
    --gCounters;
    gTracesLeft = 0;
}

size_t ManagedAllocationCounter::Objects() const
{
    return gObjects.load() - m_StartObjects;
}

size_t ManagedAllocationCounter::Bytes() const
{
    return gBytes.load() - m_StartBytes;
}
