/*
 * Exercises threads, mutexes and semaphores with real system threads, so the tests control timing
 * instead of assuming it. Small entry functions take their input through a void pointer and leave
 * results in the caller's struct, which the test reads after joining. Where a thread must be
 * caught mid-run, a pair of semaphores holds it between a started and a release signal. Threads
 * that outlive their object cannot be joined, so those tests poll an atomic flag instead.
 */
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/MainThreadID.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Offsets the pointer without reading what it points to, so a caller can recognise its own
// argument in the return value.
void* ReturnArgumentPlusOne(void* data)
{
    return static_cast<char*>(data) + 1;
}

TEST(Thread, ConstructedIdleAtNormalPriority)
{
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(2, thread.GetPriority());
    thread.WaitForExit(); // nothing to join
}

TEST(Thread, RunsTheFunctionAndJoins)
{
    // Only the addresses matter here; data + 2 is one past the end, which may be formed and
    // compared but not read.
    char data[2];
    Thread thread;
    ASSERT_TRUE(thread.Run(ReturnArgumentPlusOne, data));
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(data + 1, thread.GetReturnValue());

    // The object can run again once joined.
    ASSERT_TRUE(thread.Run(ReturnArgumentPlusOne, data + 1, 512 * 1024));
    thread.WaitForExit();
    EXPECT_EQ(data + 2, thread.GetReturnValue());
}

// Handshake that holds a thread at a known point: the thread signals started, then waits on
// release. The job must live until finished is true or the thread is joined.
struct BlockingJob
{
    Semaphore started;
    Semaphore release;
    std::atomic<bool> finished{false};
};

void* BlockUntilReleased(void* data)
{
    BlockingJob* job = static_cast<BlockingJob*>(data);
    job->started.Signal();
    job->release.WaitForSignal();
    // The last access to the job, so a test that sees true knows that the thread no longer uses
    // it.
    job->finished = true;
    return nullptr;
}

TEST(Thread, RunningFlagStaysSetWhileTheFunctionRuns)
{
    BlockingJob job;
    Thread thread;
    ASSERT_TRUE(thread.Run(BlockUntilReleased, &job));
    // From here the thread is certainly inside the function, so the flag checked next is not
    // merely the value Run set before creating it.
    job.started.WaitForSignal();
    EXPECT_TRUE(thread.IsRunning());
    job.release.Signal();
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, RunWhileAThreadIsNotJoinedFails)
{
    BlockingJob job;
    Thread thread;
    ASSERT_TRUE(thread.Run(BlockUntilReleased, &job));
    {
        LogCapture log;
        // The refusal comes before Run replaces any state, so the first thread stays joinable
        // below and the job is not entered twice.
        EXPECT_FALSE(thread.Run(BlockUntilReleased, &job));
        EXPECT_EQ(1u, log.Count(kError));
    }
    // No wait for started is needed: the semaphore counts, so a signal sent before the thread
    // waits is kept.
    job.release.Signal();
    thread.WaitForExit();
}

TEST(Thread, DestroyedWhileRunningReportsNotCleanedUp)
{
    // Lives past the thread object; the thread still uses it after the
    // object is gone.
    static BlockingJob job;
    LogCapture log;
    {
        Thread thread;
        ASSERT_TRUE(thread.Run(BlockUntilReleased, &job));
        job.started.WaitForSignal();
    }
    EXPECT_EQ(std::vector<std::string>{"***Thread was not cleaned up!***"}, log.Messages());
    EXPECT_EQ(kError, log.Entries()[0].mode);

    job.release.Signal();
    // The detached thread cannot be joined, so its end is observed through the job.
    while (!job.finished)
        Thread::Sleep(0.001);
}

TEST(Thread, DestroyedAfterFinishingReportsNothing)
{
    LogCapture log;
    char data;
    {
        Thread thread;
        ASSERT_TRUE(thread.Run(ReturnArgumentPlusOne, &data));
        // Polling leaves the thread finished but not joined, which sends the destructor down its
        // silent join branch.
        while (thread.IsRunning())
            Thread::Sleep(0.001);
    }
    EXPECT_EQ(0u, log.Size());
}

// Managed-code threads start, join and are let go through the installed
// functions (counted here), each thread through the functions it started with.
std::atomic<int> gCreated{0}, gJoined{0}, gDetached{0};
// Each entry counts the call and forwards it to pthreads. The table has static storage because
// only its address is installed.
const ManagedThreadFunctions kCountingFunctions = {
    [](pthread_t* thread, const pthread_attr_t* attributes, void* (*entry)(void*), void* argument) {
        ++gCreated;
        return pthread_create(thread, attributes, entry, argument);
    },
    [](pthread_t thread, void** result) {
        ++gJoined;
        return pthread_join(thread, result);
    },
    [](pthread_t thread) {
        ++gDetached;
        return pthread_detach(thread);
    }};

TEST(Thread, ManagedCodeThreadsStartAndEndThroughTheInstalledFunctions)
{
    gCreated = gJoined = gDetached = 0;
    SetManagedThreadFunctions(&kCountingFunctions);
    char data[2];
    Thread plain, managed;
    // Only this object is flagged, so of the two threads started below just one reaches the
    // counters.
    managed.SetRunsManagedCode(true);
    ASSERT_TRUE(plain.Run(ReturnArgumentPlusOne, data));
    ASSERT_TRUE(managed.Run(ReturnArgumentPlusOne, data));
    plain.WaitForExit();
    managed.WaitForExit();
    EXPECT_EQ(data + 1, managed.GetReturnValue());
    EXPECT_EQ(1, gCreated.load());
    EXPECT_EQ(1, gJoined.load());

    // One that started with them is joined with them after they were taken away.
    ASSERT_TRUE(managed.Run(ReturnArgumentPlusOne, data));
    // The thread keeps the table chosen when it was started, so this join still raises gJoined
    // from 1 to 2.
    SetManagedThreadFunctions(nullptr);
    managed.WaitForExit();
    EXPECT_EQ(2, gJoined.load());
    {
        // A thread still running when its object goes is let go with them.
        static BlockingJob job;
        LogCapture log;
        SetManagedThreadFunctions(&kCountingFunctions);
        {
            Thread running;
            running.SetRunsManagedCode(true);
            ASSERT_TRUE(running.Run(BlockUntilReleased, &job));
            job.started.WaitForSignal();
        }
        // The destructor found the thread running and detached it, so gJoined is untouched while
        // gCreated is now 3.
        EXPECT_EQ(1, gDetached.load());
        job.release.Signal();
        while (!job.finished)
            Thread::Sleep(0.001);
    }
    SetManagedThreadFunctions(nullptr);
    // The flag is still set on this object, but the installed table is now the system's, so the
    // count stays at 3.
    ASSERT_TRUE(managed.Run(ReturnArgumentPlusOne, data));
    managed.WaitForExit();
    EXPECT_EQ(3, gCreated.load()) << "the system's functions again";
}

void* RecordName(void* data)
{
    // The size 16 is the longest name of 15 characters plus its terminator; the buffer passed in
    // must be that large.
    pthread_getname_np(pthread_self(), static_cast<char*>(data), 16);
    return nullptr;
}

TEST(Thread, NameReachesTheSystemThread)
{
    char name[16] = {0};
    Thread thread;
    thread.SetName("OrdelPreload");
    ASSERT_TRUE(thread.Run(RecordName, name));
    thread.WaitForExit();
    EXPECT_STREQ("OrdelPreload", name);
}

TEST(Thread, SetPriorityStoresAndAppliesWithoutErrors)
{
    LogCapture log;
    Thread thread;
    // With no thread yet, the value is only stored.
    thread.SetPriority(1);
    EXPECT_EQ(1, thread.GetPriority());

    BlockingJob job;
    // Run's own priority argument replaces the 1 stored above.
    ASSERT_TRUE(thread.Run(BlockUntilReleased, &job, 0, 4));
    job.started.WaitForSignal();
    EXPECT_EQ(4, thread.GetPriority());
    // Each value differs from the one before, so every step reaches the scheduler; 0 and 3 both
    // select the bottom.
    for (int priority : {1, 2, 4, 0, 3, 2})
    {
        thread.SetPriority(priority);
        EXPECT_EQ(priority, thread.GetPriority());
    }
    job.release.Signal();
    thread.WaitForExit();
    thread.SetPriority(1);
    EXPECT_EQ(1, thread.GetPriority());
    EXPECT_EQ(0u, log.Size()) << (log.Size() ? log.Messages()[0] : "");
}

// The fields start as the opposite of what is expected, so a function that never ran cannot pass.
struct IdentityCheck
{
    bool isMain = true;
    bool equalsMain = true;
    bool equalsOwn = false;
};

void* CheckIdentity(void* data)
{
    IdentityCheck* check = static_cast<IdentityCheck*>(data);
    check->isMain = Thread::CurrentThreadIsMainThread();
    check->equalsMain = Thread::EqualsCurrentThreadID(GetMainThreadID());
    check->equalsOwn = Thread::EqualsCurrentThreadID(Thread::GetCurrentThreadID());
    return nullptr;
}

TEST(Thread, MainThreadIdentity)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    EXPECT_TRUE(Thread::EqualsCurrentThreadID(GetMainThreadID()));

    IdentityCheck check;
    Thread thread;
    ASSERT_TRUE(thread.Run(CheckIdentity, &check));
    thread.WaitForExit();
    EXPECT_FALSE(check.isMain);
    EXPECT_FALSE(check.equalsMain);
    EXPECT_TRUE(check.equalsOwn);
}

TEST(Thread, SleepAcceptsFractionsAndNonPositiveValues)
{
    // A fraction of a second is slept, not cut to whole seconds.
    const double start = MonotonicSeconds();
    Thread::Sleep(0.004);
    const double fraction = MonotonicSeconds() - start;
    EXPECT_GE(fraction, 0.004);
    // Zero, negative and not-a-number values return without sleeping: a
    // thousand of them take less than the one fraction did.
    const double quick = MonotonicSeconds();
    for (int i = 0; i < 1000; ++i)
    {
        Thread::Sleep(0.0);
        Thread::Sleep(-1.0);
        // Every comparison with not-a-number is false, so this value needs a test written as "not
        // greater than zero".
        Thread::Sleep(std::nan(""));
    }
    EXPECT_LT(MonotonicSeconds() - quick, fraction);
}

struct MutexCheck
{
    Mutex* mutex;
    // Starts true, so the first check passes only if the other thread really tried and failed.
    bool acquired = true;
};

void* TryLockFromOtherThread(void* data)
{
    MutexCheck* check = static_cast<MutexCheck*>(data);
    check->acquired = check->mutex->TryLock();
    // A lock taken here must be given back by this same thread before it ends.
    if (check->acquired)
        check->mutex->Unlock();
    return nullptr;
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads)
{
    Mutex mutex;
    MutexCheck check{&mutex};
    {
        Mutex::AutoLock outer(mutex);
        Mutex::AutoLock inner(mutex); // same thread: no deadlock
        Thread thread;
        ASSERT_TRUE(thread.Run(TryLockFromOtherThread, &check));
        // Joined inside the scope, so the attempt is made while both locks are still held.
        thread.WaitForExit();
        EXPECT_FALSE(check.acquired);
    }
    // Both nested locks have been released by now, so the same attempt must turn acquired from
    // false to true.
    Thread thread;
    ASSERT_TRUE(thread.Run(TryLockFromOtherThread, &check));
    thread.WaitForExit();
    EXPECT_TRUE(check.acquired);
}

struct Counter
{
    Mutex mutex;
    int value = 0;
};

void* IncrementManyTimes(void* data)
{
    Counter* counter = static_cast<Counter*>(data);
    for (int i = 0; i < 10000; ++i)
    {
        counter->mutex.Lock();
        // A plain int: without the lock, two threads could read the same value and lose an
        // increment.
        counter->value++;
        counter->mutex.Unlock();
    }
    return nullptr;
}

TEST(Mutex, SerialisesIncrements)
{
    Counter counter;
    Thread threads[4];
    for (Thread& thread : threads)
        ASSERT_TRUE(thread.Run(IncrementManyTimes, &counter));
    for (Thread& thread : threads)
        thread.WaitForExit();
    // Four threads times 10000 increments; all are joined first, so the total is final.
    EXPECT_EQ(40000, counter.value);
}

TEST(Semaphore, CountsSignals)
{
    Semaphore semaphore;
    // The count goes from 0 to 2 with the two signals, then to 1 and 0 with the two waits, so the
    // last try fails again.
    EXPECT_FALSE(semaphore.TryWaitForSignal());
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWaitForSignal());
    semaphore.WaitForSignal();
    EXPECT_FALSE(semaphore.TryWaitForSignal());
}

void* SignalOnce(void* data)
{
    static_cast<Semaphore*>(data)->Signal();
    return nullptr;
}

TEST(Semaphore, WakesAWaitingThread)
{
    Semaphore semaphore;
    Thread thread;
    ASSERT_TRUE(thread.Run(SignalOnce, &semaphore));
    // Passes whether the signal comes before or after this wait begins.
    semaphore.WaitForSignal();
    thread.WaitForExit();
}
}
