#pragma once

// Counts the C library's heap calls (the engine's operator new goes through
// malloc) in a test program linked with
//   "LINKER:--wrap=malloc" "LINKER:--wrap=calloc" "LINKER:--wrap=realloc".
// It defines the wrappers: include it in exactly one source file of the program.

#include <atomic>
#include <cstddef>

extern "C" void* __real_malloc(size_t size);
extern "C" void* __real_calloc(size_t count, size_t size);
extern "C" void* __real_realloc(void* pointer, size_t size);

// Heap calls of every thread so far.
inline std::atomic<size_t> gHeapCalls{0};

extern "C" void* __wrap_malloc(size_t size)
{
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}

extern "C" void* __wrap_calloc(size_t count, size_t size)
{
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __real_calloc(count, size);
}

extern "C" void* __wrap_realloc(void* pointer, size_t size)
{
    gHeapCalls.fetch_add(1, std::memory_order_relaxed);
    return __real_realloc(pointer, size);
}
