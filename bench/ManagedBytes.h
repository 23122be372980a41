#pragma once

// The managed bytes a kind of frame allocates: the collector's count of
// bytes allocated since the runtime started, read around a run of frames.

#include <cstddef>

extern "C" size_t GC_get_total_bytes(void);

// The mean over `count` calls of `frame`.
template <typename Frame>
double ManagedBytesPerFrame(Frame frame, int count = 60)
{
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < count; ++i)
        frame();
    return double(GC_get_total_bytes() - before) / count;
}
