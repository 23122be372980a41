#include "Runtime/Utilities/Clock.h"

#include <atomic>
#include <ctime>

namespace
{
std::atomic<bool> gOverrideSet{false};
std::atomic<double> gOverrideSeconds{0.0};
std::atomic<bool> gVirtual{false};
std::atomic<double> gVirtualSeconds{0.0};
// Added to the machine's reading once a virtual clock stopped ahead of it.
std::atomic<double> gMachineOffset{0.0};

double ReadClock()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}
}

double MachineMonotonicSeconds()
{
    // The origin is taken once, on the first reading, from whichever thread
    // gets there first.
    static const double origin = ReadClock();
    return ReadClock() - origin;
}

double MonotonicSeconds()
{
    if (gOverrideSet.load(std::memory_order_acquire))
        return gOverrideSeconds.load(std::memory_order_relaxed);
    if (gVirtual.load(std::memory_order_acquire))
        return gVirtualSeconds.load(std::memory_order_relaxed);
    return MachineMonotonicSeconds() + gMachineOffset.load(std::memory_order_relaxed);
}

void StartVirtualMonotonicClock()
{
    if (gVirtual.load())
        return;
    gVirtualSeconds.store(MachineMonotonicSeconds() + gMachineOffset.load());
    gVirtual.store(true, std::memory_order_release);
}

void StopVirtualMonotonicClock()
{
    if (!gVirtual.load())
        return;
    const double ahead = gVirtualSeconds.load() - MachineMonotonicSeconds();
    if (ahead > gMachineOffset.load())
        gMachineOffset.store(ahead);
    gVirtual.store(false, std::memory_order_release);
}

bool IsMonotonicClockVirtual()
{
    return gVirtual.load(std::memory_order_acquire);
}

void AdvanceVirtualMonotonicClock(double seconds)
{
    // Only the run loop's thread moves the clock; readers see either reading.
    if (seconds > gVirtualSeconds.load(std::memory_order_relaxed))
        gVirtualSeconds.store(seconds, std::memory_order_relaxed);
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
