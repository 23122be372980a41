#include "Runtime/Utilities/Clock.h"

#include <atomic>
#include <ctime>

namespace
{
std::atomic<bool> gOverrideSet{false};
std::atomic<double> gOverrideSeconds{0.0};

double ReadClock()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}
}

double MonotonicSeconds()
{
    if (gOverrideSet.load(std::memory_order_acquire))
        return gOverrideSeconds.load(std::memory_order_relaxed);
    // The origin is taken once, on the first reading, from whichever thread
    // gets there first.
    static const double origin = ReadClock();
    return ReadClock() - origin;
}

void SetMonotonicSecondsOverride(double seconds)
{
    gOverrideSeconds.store(seconds, std::memory_order_relaxed);
    gOverrideSet.store(true, std::memory_order_release);
}

void ClearMonotonicSecondsOverride()
{
    gOverrideSet.store(false, std::memory_order_release);
}
