#pragma once

// Counts the C library's heap calls (malloc, calloc, realloc: under the
// engine's allocator and its global new) of the whole process. A program
// using it links with "LINKER:--wrap=malloc" "LINKER:--wrap=calloc"
// "LINKER:--wrap=realloc" (ordel_count_heap_calls in cmake/Ordel.cmake), so
// that every call made by the program's own code goes through the counter.

#include <cstddef>

// Heap calls since the process started.
size_t HeapCallCount();

// The next `count` heap calls each print the stack they came from (0: none).
void TraceHeapCalls(int count);
