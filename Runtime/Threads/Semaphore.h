#pragma once

#include <semaphore.h>

// A counting semaphore: Signal raises the count, WaitForSignal blocks until
// the count is above 0 and lowers it.
class Semaphore
{
public:
    Semaphore();
    ~Semaphore();

    void Signal();
    void WaitForSignal();
    // Lowers the count when it is above 0 without blocking; true when it did.
    bool TryWaitForSignal();

    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

private:
    sem_t m_Semaphore;
};
