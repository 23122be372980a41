#pragma once

#include <pthread.h>
#include <cstddef>
#include <memory>

typedef pthread_t ThreadID;

// A thread object: constructed idle (no thread, not running, priority 2);
// Run starts a function on a new thread, WaitForExit joins it.
//
// Priorities: 1 halfway between the lowest and the normal priority, 2 the
// normal priority, 4 the highest, any other value the lowest.
class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    enum { kDefaultPriority = 2 };

    Thread();
    // Reports "***Thread was not cleaned up!***" when the thread still runs.
    ~Thread();

    // Starts entry(userData) on a new thread. stackSize 0 takes the default.
    // Returns false (with an error reported) when the thread could not be
    // created or this object already has a thread that was not joined.
    bool Run(EntryFunction entry, void* userData, size_t stackSize = 0, int priority = kDefaultPriority);

    // True from Run until the entry function returns.
    bool IsRunning() const;

    // Joins the thread; nothing when none was started.
    void WaitForExit();

    // The entry function's result, valid after WaitForExit.
    void* GetReturnValue() const { return m_ReturnValue; }

    // Stores the priority; when the thread runs and the value differs from the
    // stored one, changes the scheduler priority. Scheduler errors are reported
    // and do not stop the call.
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }

    // Name given to the thread when it starts (at most 15 characters reach the OS).
    void SetName(const char* name);

    static void Sleep(double seconds);

    static ThreadID GetCurrentThreadID();
    static bool EqualsCurrentThreadID(ThreadID thread);
    // The main thread: the one that initialised the engine's statics (GetMainThreadID).
    static bool CurrentThreadIsMainThread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

private:
    struct SharedState;
    static void* ThreadStart(void* argument);
    void ApplyPriority(int priority);

    std::shared_ptr<SharedState> m_State;
    pthread_t m_Thread;
    bool m_HasThread;
    int m_Priority;
    int m_NormalSchedPriority; // scheduler priority the thread started with
    void* m_ReturnValue;
    char m_Name[16];
};
