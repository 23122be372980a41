/*
 * Wraps one POSIX thread at a time in a reusable object. Run builds a fresh shared state, hands
 * the new thread its own reference and records which function table created it; WaitForExit or the
 * destructor then ends the thread through that same table. The thread reports back only through
 * the shared state: a result, and an atomic flag that it clears last. Run, WaitForExit and
 * SetPriority change plain members without a lock, so calls on one object must not overlap.
 */
#include "Runtime/Threads/Thread.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MainThreadID.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <sched.h>

// State the new thread shares with its Thread object. It is kept alive by
// both sides, so a thread that outlives its object (see ~Thread) never
// touches freed memory.
struct Thread::SharedState
{
    EntryFunction entry = nullptr;
    void* userData = nullptr;
    // Not atomic: the thread writes it and the owner reads it only after the join, which orders
    // the two.
    void* returnValue = nullptr;
    std::atomic<bool> running{false};
    char name[16] = {0};
};

void* Thread::ThreadStart(void* argument)
{
    std::shared_ptr<Thread::SharedState>* statePtr = static_cast<std::shared_ptr<Thread::SharedState>*>(argument);
    // Takes this thread's own reference before freeing the heap copy, so the state survives even
    // if the Thread object is destroyed at once.
    std::shared_ptr<Thread::SharedState> state = *statePtr;
    delete statePtr;

    if (state->name[0] != '\0')
        pthread_setname_np(pthread_self(), state->name);

    state->returnValue = state->entry(state->userData);
    // Cleared after the result is stored, so a false flag means that the entry function has
    // returned.
    state->running = false;
    return nullptr;
}

namespace
{
void ReportSchedulerError(const char* call, int error)
{
    ErrorString(Format("%s failed: %s", call, strerror(error)));
}

const ManagedThreadFunctions kSystemThreadFunctions = {&pthread_create, &pthread_join, &pthread_detach};
std::atomic<const ManagedThreadFunctions*> gManagedThreadFunctions{&kSystemThreadFunctions};
}

void SetManagedThreadFunctions(const ManagedThreadFunctions* functions)
{
    // Null is replaced here, so Run can use the loaded pointer unchecked. Threads already started
    // keep their own table.
    gManagedThreadFunctions.store(functions != nullptr ? functions : &kSystemThreadFunctions);
}

Thread::Thread()
    : m_State(std::make_shared<SharedState>())
    , m_Thread()
    , m_StartedWith(&kSystemThreadFunctions)
    , m_HasThread(false)
    , m_RunsManagedCode(false)
    , m_Priority(kDefaultPriority)
    , m_NormalSchedPriority(0)
    , m_ReturnValue(nullptr)
{
    m_Name[0] = '\0';
}

Thread::~Thread()
{
    if (IsRunning())
    {
        ErrorString("***Thread was not cleaned up!***");
        // The thread keeps its own reference to the shared state; let it
        // finish on its own.
        m_StartedWith->detach(m_Thread);
    }
    else if (m_HasThread)
    {
        // Finished but never joined: the join returns promptly and frees what the system still
        // holds for the thread.
        m_StartedWith->join(m_Thread, nullptr);
    }
}

bool Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int priority)
{
    if (m_HasThread)
    {
        ErrorString("Thread::Run called while the previous thread was not waited for");
        return false;
    }

    m_State = std::make_shared<SharedState>();
    m_State->entry = entry;
    m_State->userData = userData;
    memcpy(m_State->name, m_Name, sizeof(m_Name));
    // Set before the thread exists. Set afterwards, it could overwrite the false of a short
    // function that had already ended, and the object would look running for good.
    m_State->running = true;
    m_ReturnValue = nullptr;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
    {
        int error = pthread_attr_setstacksize(&attributes, stackSize);
        // The failure is reported but not fatal: the thread is still created, with the default
        // stack size.
        if (error != 0)
            ReportSchedulerError("pthread_attr_setstacksize", error);
    }

    // Create passes only a raw pointer, so the reference travels in a heap object. ThreadStart
    // deletes it on success; the failure branch below does so when no thread took it.
    std::shared_ptr<SharedState>* argument = new std::shared_ptr<SharedState>(m_State);
    m_StartedWith = m_RunsManagedCode ? gManagedThreadFunctions.load() : &kSystemThreadFunctions;
    int error = m_StartedWith->create(&m_Thread, &attributes, ThreadStart, argument);
    pthread_attr_destroy(&attributes);
    if (error != 0)
    {
        delete argument;
        m_State->running = false;
        ReportSchedulerError("pthread_create", error);
        return false;
    }
    m_HasThread = true;

    // The new thread starts at the normal priority.
    int policy;
    sched_param parameters;
    if (pthread_getschedparam(m_Thread, &policy, &parameters) == 0)
        m_NormalSchedPriority = parameters.sched_priority;
    // Records what the thread really has, so SetPriority compares against it: asking for 2 makes
    // no scheduler call, while asking for 4 does.
    m_Priority = kDefaultPriority;
    SetPriority(priority);
    return true;
}

bool Thread::IsRunning() const
{
    return m_State->running;
}

void Thread::WaitForExit()
{
    if (!m_HasThread)
        return;
    m_StartedWith->join(m_Thread, nullptr);
    // Makes a second call return at once and lets Run start again; the result stays readable until
    // then.
    m_HasThread = false;
    m_ReturnValue = m_State->returnValue;
}

void Thread::SetPriority(int priority)
{
    // A thread that has ended or was never started just gets the number stored.
    if (m_HasThread && IsRunning() && priority != m_Priority)
        ApplyPriority(priority);
    m_Priority = priority;
}

void Thread::ApplyPriority(int priority)
{
    int policy;
    sched_param parameters;
    int error = pthread_getschedparam(m_Thread, &policy, &parameters);
    if (error != 0)
    {
        ReportSchedulerError("pthread_getschedparam", error);
        return;
    }

    int lowest = sched_get_priority_min(policy);
    int highest = sched_get_priority_max(policy);
    int normal = m_NormalSchedPriority;
    switch (priority)
    {
    // For example, with a range of 1 to 99 and a normal of 51, this gives 1 + 50 / 2 = 26. Where
    // the range is a single value, all levels coincide.
    case 1: parameters.sched_priority = lowest + (normal - lowest) / 2; break;
    case 2: parameters.sched_priority = normal; break;
    case 4: parameters.sched_priority = highest; break;
    default: parameters.sched_priority = lowest; break;
    }

    error = pthread_setschedparam(m_Thread, policy, &parameters);
    if (error != 0)
        ReportSchedulerError("pthread_setschedparam", error);
}

void Thread::SetName(const char* name)
{
    // The OS keeps at most 15 characters of a thread name.
    strncpy(m_Name, name ? name : "", sizeof(m_Name) - 1);
    m_Name[sizeof(m_Name) - 1] = '\0';
}

void Thread::Sleep(double seconds)
{
    // Written as a negation so that not-a-number returns too; "seconds <= 0.0" would let it
    // through.
    if (!(seconds > 0.0))
        return;
    timespec duration;
    duration.tv_sec = (time_t)seconds;
    // For example, 2.25 gives 2 seconds and 250000000 nanoseconds.
    duration.tv_nsec = (long)((seconds - (double)duration.tv_sec) * 1e9);
    // A signal can cut the sleep short; nanosleep then writes the time left into duration, so the
    // loop sleeps only the remainder.
    while (nanosleep(&duration, &duration) != 0 && errno == EINTR)
    {
    }
}

ThreadID Thread::GetCurrentThreadID()
{
    return pthread_self();
}

bool Thread::EqualsCurrentThreadID(ThreadID thread)
{
    // Thread IDs are an opaque type in POSIX, so they are compared with pthread_equal, which
    // returns nonzero for a match.
    return pthread_equal(thread, pthread_self()) != 0;
}

bool Thread::CurrentThreadIsMainThread()
{
    return EqualsCurrentThreadID(GetMainThreadID());
}
