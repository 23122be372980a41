#pragma once

// Counts the managed objects made while a counter is alive, through the
// runtime's allocation hook, and prints the class and managed stack of the
// first few to the error stream (where a steady frame should make none).
// Only the threads that run frames count: the main thread and the engine's
// workers, not the runtime's finalizer thread.
// The hook is installed before the runtime starts: the runtime chooses its
// allocation events at start-up.

#include <cstddef>

// Once per process, before the runtime starts; false when the runtime
// refused (it had started).
bool InstallManagedAllocationHook();

class ManagedAllocationCounter
{
public:
    explicit ManagedAllocationCounter(int tracesToPrint = 8);
    ~ManagedAllocationCounter();
    ManagedAllocationCounter(const ManagedAllocationCounter&) = delete;
    ManagedAllocationCounter& operator=(const ManagedAllocationCounter&) = delete;

    // Objects made since the counter began.
    size_t Objects() const;
    // Their sizes. Read this, not the collector's byte count: that one
    // counts every thread's, the finalizer thread's too.
    size_t Bytes() const;

private:
    size_t m_StartObjects;
    size_t m_StartBytes;
};
