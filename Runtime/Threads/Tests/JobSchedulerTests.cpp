#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct CountJob
{
    std::atomic<int>* counter;
    int index;
};

void* CountAndReturnIndex(void* data)
{
    CountJob* job = static_cast<CountJob*>(data);
    job->counter->fetch_add(1);
    return reinterpret_cast<void*>(static_cast<intptr_t>(job->index + 1));
}

class JobSchedulerWorkers : public ::testing::TestWithParam<int> {};

TEST_P(JobSchedulerWorkers, EveryJobHasFinishedWhenTheWaitReturns)
{
    JobScheduler scheduler(GetParam());
    EXPECT_EQ(GetParam(), scheduler.GetWorkerCount());

    for (int round = 0; round < 20; ++round)
    {
        const int jobCount = 50;
        std::atomic<int> counter{0};
        std::vector<CountJob> jobs(jobCount);
        std::vector<void*> results(jobCount, nullptr);

        JobGroupID group = scheduler.BeginGroup(jobCount);
        ASSERT_NE(kInvalidJobGroup, group);
        for (int i = 0; i < jobCount; ++i)
        {
            jobs[i] = {&counter, i};
            scheduler.SubmitJob(group, CountAndReturnIndex, &jobs[i], &results[i]);
        }
        scheduler.WaitForGroup(group);

        ASSERT_EQ(jobCount, counter.load());
        for (int i = 0; i < jobCount; ++i)
            ASSERT_EQ(reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)), results[i]);
    }
}

TEST_P(JobSchedulerWorkers, MoreJobsThanReservedAreAccepted)
{
    JobScheduler scheduler(GetParam());
    std::atomic<int> counter{0};
    std::vector<CountJob> jobs(20, CountJob{&counter, 0});
    JobGroupID group = scheduler.BeginGroup(8);
    for (CountJob& job : jobs)
        scheduler.SubmitJob(group, CountAndReturnIndex, &job, nullptr);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(20, counter.load());
}

// A batch submitted at once, beside single jobs of the same group: each job
// of the batch gets its own element and runs exactly once.
TEST_P(JobSchedulerWorkers, ABatchRunsEachOfItsJobsOnce)
{
    JobScheduler scheduler(GetParam());
    for (int round = 0; round < 20; ++round)
    {
        std::atomic<int> counter{0};
        std::vector<std::atomic<int>> runs(37);
        std::vector<CountJob> jobs(runs.size());
        for (size_t i = 0; i < jobs.size(); ++i)
            jobs[i] = {&runs[i], int(i)};
        CountJob single{&counter, 0};
        JobGroupID group = scheduler.BeginGroup(int(jobs.size()) + 1);
        scheduler.SubmitJob(group, CountAndReturnIndex, &single, nullptr);
        scheduler.SubmitJobs(group, CountAndReturnIndex, jobs.data(), sizeof(CountJob), int(jobs.size()));
        scheduler.WaitForGroup(group);
        EXPECT_EQ(1, counter.load());
        for (size_t i = 0; i < runs.size(); ++i)
            ASSERT_EQ(1, runs[i].load()) << "job " << i << " in round " << round;
    }
    // Outside an open group the batch runs at once on the caller.
    std::atomic<int> counter{0};
    std::vector<CountJob> jobs(5, CountJob{&counter, 0});
    scheduler.SubmitJobs(kInvalidJobGroup, CountAndReturnIndex, jobs.data(), sizeof(CountJob), 5);
    EXPECT_EQ(5, counter.load());
}

// Rounds of uneven sizes, some past one block of job storage and the queues'
// first room (rings that grow while wrapped): every job still runs exactly
// once.
TEST_P(JobSchedulerWorkers, QueueGrowingWhileWrappedLosesNoJob)
{
    JobScheduler scheduler(GetParam());
    for (int jobCount : {37, 37, 45, 300, 700, 3})
    {
        std::atomic<int> counter{0};
        std::vector<CountJob> jobs(size_t(jobCount), CountJob{&counter, 0});
        JobGroupID group = scheduler.BeginGroup(jobCount);
        for (CountJob& job : jobs)
            scheduler.SubmitJob(group, CountAndReturnIndex, &job, nullptr);
        scheduler.WaitForGroup(group);
        ASSERT_EQ(jobCount, counter.load());
    }
}

TEST_P(JobSchedulerWorkers, TooManyGroupsIsReportedAndJobsStillRun)
{
    JobScheduler scheduler(GetParam());
    std::vector<JobGroupID> groups;
    for (int i = 0; i < JobScheduler::kMaxJobGroups; ++i)
    {
        groups.push_back(scheduler.BeginGroup(1));
        ASSERT_NE(kInvalidJobGroup, groups.back());
    }

    LogCapture log;
    JobGroupID extra = scheduler.BeginGroup(1);
    EXPECT_EQ(kInvalidJobGroup, extra);
    EXPECT_EQ(std::vector<std::string>{"JobScheduler: too many job groups"}, log.Messages());
    EXPECT_EQ(kError, log.Entries()[0].mode);

    // A job for the invalid group runs at once instead of being lost.
    std::atomic<int> counter{0};
    CountJob job{&counter, 0};
    void* result = nullptr;
    scheduler.SubmitJob(extra, CountAndReturnIndex, &job, &result);
    EXPECT_EQ(1, counter.load());
    EXPECT_EQ(reinterpret_cast<void*>(1), result);
    scheduler.WaitForGroup(extra);

    // Waiting frees the groups for reuse.
    for (JobGroupID group : groups)
        scheduler.WaitForGroup(group);
    JobGroupID again = scheduler.BeginGroup(1);
    EXPECT_NE(kInvalidJobGroup, again);
    scheduler.WaitForGroup(again);
    EXPECT_EQ(1u, log.Size());
}

TEST_P(JobSchedulerWorkers, GroupsFromSeveralThreadsAtOnce)
{
    JobScheduler scheduler(GetParam());
    struct Submitter
    {
        JobScheduler* scheduler;
        std::atomic<int> counter{0};
        static void* Run(void* data)
        {
            Submitter* self = static_cast<Submitter*>(data);
            std::vector<CountJob> jobs(16, CountJob{&self->counter, 0});
            for (int round = 0; round < 50; ++round)
            {
                JobGroupID group = self->scheduler->BeginGroup((int)jobs.size());
                for (CountJob& job : jobs)
                    self->scheduler->SubmitJob(group, CountAndReturnIndex, &job, nullptr);
                self->scheduler->WaitForGroup(group);
            }
            return nullptr;
        }
    };
    Submitter submitters[4];
    Thread threads[4];
    for (int i = 0; i < 4; ++i)
    {
        submitters[i].scheduler = &scheduler;
        ASSERT_TRUE(threads[i].Run(Submitter::Run, &submitters[i]));
    }
    for (int i = 0; i < 4; ++i)
    {
        threads[i].WaitForExit();
        EXPECT_EQ(50 * 16, submitters[i].counter.load());
    }
}

INSTANTIATE_TEST_SUITE_P(WorkerCounts, JobSchedulerWorkers, ::testing::Values(0, 1, 3));

struct ThreadRecord
{
    std::atomic<bool> ran{false};
    bool onMainThread = false;
    char name[16] = {0};
};

void* RecordThread(void* data)
{
    ThreadRecord* record = static_cast<ThreadRecord*>(data);
    record->onMainThread = Thread::CurrentThreadIsMainThread();
    pthread_getname_np(pthread_self(), record->name, sizeof(record->name));
    record->ran = true;
    return nullptr;
}

TEST(JobScheduler, WithoutWorkersSubmitRunsAtOnceOnTheCaller)
{
    JobScheduler scheduler(0);
    ThreadRecord record;
    JobGroupID group = scheduler.BeginGroup(1);
    scheduler.SubmitJob(group, RecordThread, &record, nullptr);
    EXPECT_TRUE(record.ran);
    EXPECT_TRUE(record.onMainThread);
    scheduler.WaitForGroup(group);
}

TEST(JobScheduler, WorkersAreNamedOrdelWorker)
{
    JobScheduler scheduler(2);
    ThreadRecord record;
    JobGroupID group = scheduler.BeginGroup(1);
    scheduler.SubmitJob(group, RecordThread, &record, nullptr);
    // Leave the job to a worker rather than taking it in the wait.
    while (!record.ran)
        Thread::Sleep(0.0005);
    scheduler.WaitForGroup(group);
    EXPECT_FALSE(record.onMainThread);
    EXPECT_STREQ("OrdelWorker", record.name);
}

struct HelpScenario
{
    Semaphore firstStarted;
    std::atomic<bool> secondRan{false};
    bool secondOnMainThread = false;
    bool firstSawSecond = false;
};

// Occupies the only worker until the second job has run.
void* FirstJob(void* data)
{
    HelpScenario* scenario = static_cast<HelpScenario*>(data);
    scenario->firstStarted.Signal();
    // A safety net so a scheduler that does not help fails instead of hanging.
    for (int i = 0; i < 20000 && !scenario->secondRan; ++i)
        Thread::Sleep(0.001);
    scenario->firstSawSecond = scenario->secondRan;
    return nullptr;
}

void* SecondJob(void* data)
{
    HelpScenario* scenario = static_cast<HelpScenario*>(data);
    scenario->secondOnMainThread = Thread::CurrentThreadIsMainThread();
    scenario->secondRan = true;
    return nullptr;
}

TEST(JobScheduler, WaitingCallerRunsJobsNoWorkerTook)
{
    JobScheduler scheduler(1);
    HelpScenario scenario;
    JobGroupID group = scheduler.BeginGroup(2);
    scheduler.SubmitJob(group, FirstJob, &scenario, nullptr);
    scenario.firstStarted.WaitForSignal(); // the worker is now busy
    scheduler.SubmitJob(group, SecondJob, &scenario, nullptr);
    scheduler.WaitForGroup(group);

    EXPECT_TRUE(scenario.firstSawSecond);
    EXPECT_TRUE(scenario.secondOnMainThread);
}

TEST(JobScheduler, GlobalSchedulerCreationAndShutdown)
{
    CreateJobScheduler(0);
    EXPECT_EQ(0, GetJobScheduler().GetWorkerCount());
    CreateJobScheduler(2);
    EXPECT_EQ(2, GetJobScheduler().GetWorkerCount());
    DestroyJobScheduler();
    // Created again on demand with cores - 1 workers.
    EXPECT_EQ(JobScheduler::DefaultWorkerCount(), GetJobScheduler().GetWorkerCount());
    DestroyJobScheduler();
}

TEST(JobScheduler, FirstUseFromSeveralThreadsAtOnceMakesOneScheduler)
{
    DestroyJobScheduler();
    const int kThreads = 8;
    std::atomic<int> ready(0);
    std::vector<JobScheduler*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kThreads)
            {
            }
            JobScheduler& scheduler = GetJobScheduler();
            // Each one can use what it got.
            JobGroupID group = scheduler.BeginGroup(1);
            scheduler.SubmitJob(group, [](void*) -> void* { return nullptr; }, nullptr, nullptr);
            scheduler.WaitForGroup(group);
            seen[i] = &scheduler;
        });
    for (std::thread& thread : threads)
        thread.join();
    for (JobScheduler* scheduler : seen)
        EXPECT_EQ(&GetJobScheduler(), scheduler);
    DestroyJobScheduler();
}
}

// Idle workers look for work a while longer when a thread waits for a group,
// but a long wait does not keep them from sleeping, and once every wait has
// ended they all sleep.
TEST(JobScheduler, IdleWorkersSleepDuringALongWaitAndAfterIt)
{
    JobScheduler scheduler(3);
    std::atomic<bool> release{false};
    const JobGroupID group = scheduler.BeginGroup(1);
    scheduler.SubmitJob(group, [](void* data) -> void* {
        std::atomic<bool>& r = *static_cast<std::atomic<bool>*>(data);
        while (!r.load())
            Thread::Sleep(0.0005);
        return nullptr;
    }, &release, nullptr);
    std::thread waiter([&] { scheduler.WaitForGroup(group); });

    // One worker runs the long job (or the waiter does); every other sleeps
    // well before it ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scheduler.GetSleepingWorkerCount() < 2 && std::chrono::steady_clock::now() < deadline)
        Thread::Sleep(0.001);
    EXPECT_GE(scheduler.GetSleepingWorkerCount(), 2);

    release.store(true);
    waiter.join();
    while (scheduler.GetSleepingWorkerCount() < 3 && std::chrono::steady_clock::now() < deadline)
        Thread::Sleep(0.001);
    EXPECT_EQ(scheduler.GetSleepingWorkerCount(), 3);
}

// Beside a software rasterizer's threads the workers leave it up to half of
// the cores, and there is always one worker where there are two cores.
TEST(JobScheduler, WorkersBesideOtherThreadsLeaveThemUpToHalfTheCores)
{
    const int cores = int(std::thread::hardware_concurrency());
    EXPECT_EQ(JobScheduler::DefaultWorkerCount(), JobScheduler::WorkerCountBeside(0));
    int previous = JobScheduler::WorkerCountBeside(0);
    for (int others : {1, 2, cores / 2, cores, 4 * cores})
    {
        const int workers = JobScheduler::WorkerCountBeside(others);
        EXPECT_LE(workers, previous) << others;
        EXPECT_GE(workers, cores - 1 - cores / 2) << others;
        EXPECT_GE(workers, cores > 1 ? 1 : 0) << others;
        previous = workers;
    }
    EXPECT_EQ(JobScheduler::WorkerCountBeside(cores / 2), JobScheduler::WorkerCountBeside(4 * cores));
}

namespace
{
// Spins until the calling thread has used a millisecond of CPU time.
void* SpinOneMillisecond(void*)
{
    timespec start, now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    do
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    while ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) < 1000000L);
    return nullptr;
}

std::int64_t AllJobNanoseconds(const JobScheduler& scheduler)
{
    std::int64_t total = 0;
    for (int slot = 0; slot < scheduler.GetThreadSlotCount(); ++slot)
        total += scheduler.GetJobCpuNanoseconds(slot);
    return total;
}
} // namespace

TEST(JobScheduler, JobTimesAreCountedOnlyWhileMeasured)
{
    JobScheduler scheduler(3);
    const int jobs = 8;
    auto runGroup = [&scheduler] {
        const JobGroupID group = scheduler.BeginGroup(jobs);
        scheduler.SubmitJobs(group, &SpinOneMillisecond, nullptr, 0, jobs);
        scheduler.WaitForGroup(group);
    };
    runGroup();
    EXPECT_EQ(0, AllJobNanoseconds(scheduler));

    scheduler.SetJobTimesMeasured(true);
    runGroup();
    scheduler.SetJobTimesMeasured(false);
    // Each job spun for a millisecond of its thread's CPU time, whichever
    // slot ran it; the waits around the jobs are not counted.
    const std::int64_t measured = AllJobNanoseconds(scheduler);
    EXPECT_GE(measured, jobs * 1000000L);
    std::int64_t counted = 0;
    for (int slot = 0; slot < scheduler.GetThreadSlotCount(); ++slot)
        counted += scheduler.GetJobCount(slot);
    EXPECT_EQ(jobs, counted);

    EXPECT_EQ(0, scheduler.GetJobCpuNanoseconds(-1));
    EXPECT_EQ(0, scheduler.GetJobCpuNanoseconds(scheduler.GetThreadSlotCount()));

    runGroup();
    EXPECT_EQ(measured, AllJobNanoseconds(scheduler));
}
