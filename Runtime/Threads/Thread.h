#pragma once

#include <pthread.h>
#include <cstddef>
#include <memory>

typedef pthread_t ThreadID;

// How threads that run managed code are started, joined and let go. The
// managed runtime's collector must know such a thread from its first
// instruction: a thread it meets only when the thread attaches may carry the
// ID of a script thread that ended (the system hands a finished thread's
// stack, and so its ID, to the next thread it starts), which the collector
// still lists and takes for this one. The scripting runtime installs its
// collector's functions when it starts; until then these threads start as
// every other does.
struct ManagedThreadFunctions
{
    int (*create)(pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument);
    int (*join)(pthread_t thread, void** result);
    int (*detach)(pthread_t thread);
};
// Null goes back to the system's functions. The table must outlive its use.
void SetManagedThreadFunctions(const ManagedThreadFunctions* functions);

// A thread object: constructed idle (no thread, not running, priority 2);
// Run starts a function on a new thread, WaitForExit joins it.
//
// Priorities: 2 is normal, 4 the top, 1 midway from the bottom to normal;
// anything else is the bottom.
class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    enum { kDefaultPriority = 2 };

    Thread();
    // Destroying a running thread reports "***Thread was not cleaned up!***".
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

    // Keeps the priority, and applies a changed value to a running thread at
    // once. Scheduler errors are reported
    // and do not stop the call.
    void SetPriority(int priority);
    int GetPriority() const { return m_Priority; }

    // Name given to the thread when it starts (at most 15 characters reach the OS).
    void SetName(const char* name);

    // The thread will run managed code: Run starts it through the installed
    // managed-thread functions (see ManagedThreadFunctions).
    void SetRunsManagedCode(bool runsManagedCode) { m_RunsManagedCode = runsManagedCode; }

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
    // The functions the running thread was started with, and is joined or let go with.
    const ManagedThreadFunctions* m_StartedWith;
    bool m_HasThread;
    bool m_RunsManagedCode;
    int m_Priority;
    int m_NormalSchedPriority; // scheduler priority the thread started with
    void* m_ReturnValue;
    char m_Name[16];
};
