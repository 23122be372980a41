// What can go wrong once jobs move between threads: a job run twice or never
// when several threads take from one group, waits inside jobs that could
// block each other, a group's wait returning while a stolen job still runs,
// and jobs still queued when the scheduler shuts down.

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
struct Slot
{
    std::atomic<int> runs{0};
    int work = 0; // uneven job lengths make workers finish at different times and take from each other
};

void* RunSlot(void* data)
{
    Slot* slot = static_cast<Slot*>(data);
    volatile int sink = 0;
    for (int i = 0; i < slot->work; ++i)
        sink = sink + i;
    slot->runs.fetch_add(1);
    return data;
}

class JobSchedulerStealing : public ::testing::TestWithParam<int> {};

// Several threads submit at once, single jobs (with results) and batches of
// sizes around the storage's block size; every job runs exactly once and
// its result lands in its own slot.
TEST_P(JobSchedulerStealing, EveryJobRunsExactlyOnceWithManyProducers)
{
    JobScheduler scheduler(GetParam());
    const int kProducers = 4;
    const int kSizes[] = {1, 7, 64, 257, 600};
    std::atomic<int> wrongRuns{0}, wrongResults{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            std::mt19937 rng(unsigned(p + 1));
            std::vector<Slot> slots(600);
            std::vector<void*> results(slots.size());
            for (int round = 0; round < 20; ++round)
            {
                const int count = kSizes[(round + p) % 5];
                for (int i = 0; i < count; ++i)
                {
                    slots[i].runs.store(0);
                    slots[i].work = int(rng() % 3000);
                    results[i] = nullptr;
                }
                // Announced smaller than it becomes: the storage grows while jobs run.
                const JobGroupID group = scheduler.BeginGroup(count / 4);
                const int singles = count / 2;
                for (int i = 0; i < singles; ++i)
                    scheduler.SubmitJob(group, RunSlot, &slots[i], &results[i]);
                scheduler.SubmitJobs(group, RunSlot, &slots[singles], sizeof(Slot), count - singles);
                scheduler.WaitForGroup(group);
                for (int i = 0; i < count; ++i)
                {
                    wrongRuns += slots[i].runs.load() != 1;
                    wrongResults += i < singles && results[i] != &slots[i];
                }
            }
        });
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(0, wrongRuns.load());
    EXPECT_EQ(0, wrongResults.load());
}

// Each job opens a group of its own, submits four jobs and waits, three
// levels deep: more waits at once than there are threads, so a wait that
// only slept (and did not run its own group's jobs) would block for good.
struct NestedJob
{
    JobScheduler* scheduler;
    int depth;
    std::atomic<int>* leaves;
};

void* RunNestedJob(void* data)
{
    const NestedJob* job = static_cast<NestedJob*>(data);
    if (job->depth == 0)
    {
        job->leaves->fetch_add(1);
        return nullptr;
    }
    NestedJob children[4];
    for (NestedJob& child : children)
        child = {job->scheduler, job->depth - 1, job->leaves};
    const JobGroupID group = job->scheduler->BeginGroup(4);
    job->scheduler->SubmitJobs(group, RunNestedJob, children, sizeof(NestedJob), 4);
    job->scheduler->WaitForGroup(group);
    return nullptr;
}

TEST_P(JobSchedulerStealing, GroupsWaitedInsideJobsFinish)
{
    JobScheduler scheduler(GetParam());
    for (int round = 0; round < 10; ++round)
    {
        std::atomic<int> leaves{0};
        NestedJob root = {&scheduler, 3, &leaves};
        RunNestedJob(&root);
        ASSERT_EQ(4 * 4 * 4, leaves.load()) << "round " << round;
    }
}

// A group holds a fixed number of jobs at once; the ones past it run on the
// submitting thread, none is lost or run twice.
TEST_P(JobSchedulerStealing, JobsPastAGroupsRoomRunOnce)
{
    JobScheduler scheduler(GetParam());
    std::vector<Slot> slots(JobScheduler::kMaxJobsPerGroup + 5);
    const JobGroupID group = scheduler.BeginGroup(16);
    scheduler.SubmitJobs(group, RunSlot, slots.data(), sizeof(Slot), int(slots.size()));
    scheduler.WaitForGroup(group);
    int wrong = 0;
    for (const Slot& slot : slots)
        wrong += slot.runs.load() != 1;
    EXPECT_EQ(0, wrong);
}

// A batch of one job per thread (the workers and the waiting caller) whose
// jobs each hold their thread until all have started: it finishes only when
// the one batch woke every worker.
struct Rendezvous
{
    std::atomic<int>* started;
    int threads;
    bool allMet;
};

void* MeetTheOthers(void* data)
{
    Rendezvous* job = static_cast<Rendezvous*>(data);
    job->started->fetch_add(1);
    // A safety net, so a scheduler that leaves workers asleep fails instead of hanging.
    for (int wait = 0; wait < 20000 && job->started->load() < job->threads; ++wait)
        Thread::Sleep(0.001);
    job->allMet = job->started->load() >= job->threads;
    return nullptr;
}

TEST_P(JobSchedulerStealing, ABatchReachesEveryWorker)
{
    JobScheduler scheduler(GetParam());
    const int threads = GetParam() + 1;
    for (int round = 0; round < 3; ++round)
    {
        std::atomic<int> started{0};
        std::vector<Rendezvous> jobs(size_t(threads), Rendezvous{&started, threads, false});
        const JobGroupID group = scheduler.BeginGroup(threads);
        scheduler.SubmitJobs(group, MeetTheOthers, jobs.data(), sizeof(Rendezvous), threads);
        scheduler.WaitForGroup(group);
        for (const Rendezvous& job : jobs)
            ASSERT_TRUE(job.allMet) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkerCounts, JobSchedulerStealing, ::testing::Values(1, 3, 7));

// A job on one worker submits twelve jobs (their queue entries go to its own
// queue) and waits for them. The first job taken holds its thread until
// another job of the group has run on another thread, so the other worker
// must take the entries from the busy worker's queue.
struct StolenGroup
{
    struct Item
    {
        StolenGroup* owner;
        int index;
        std::atomic<int> runs{0};
        std::atomic<bool> done{false};
        std::thread::id thread;
    };
    JobScheduler* scheduler = nullptr;
    Item items[12];
    void* results[12] = {};
    std::atomic<bool> submitterStarted{false};
    std::thread::id submitter;
    bool firstSawAnotherThread = false;
};

void* RunStolenItem(void* data)
{
    StolenGroup::Item* item = static_cast<StolenGroup::Item*>(data);
    item->thread = std::this_thread::get_id();
    StolenGroup* owner = item->owner;
    if (item->index == 0)
    {
        bool seen = false;
        // A safety net, so a scheduler that never steals fails instead of hanging.
        for (int wait = 0; wait < 20000 && !seen; ++wait)
        {
            for (int i = 1; i < 12 && !seen; ++i)
                seen = owner->items[i].done.load(std::memory_order_acquire) && owner->items[i].thread != item->thread;
            if (!seen)
                Thread::Sleep(0.001);
        }
        owner->firstSawAnotherThread = seen;
    }
    item->runs.fetch_add(1);
    item->done.store(true, std::memory_order_release);
    return item;
}

void* SubmitAndWait(void* data)
{
    StolenGroup* scenario = static_cast<StolenGroup*>(data);
    scenario->submitter = std::this_thread::get_id();
    scenario->submitterStarted.store(true);
    const JobGroupID group = scenario->scheduler->BeginGroup(12);
    for (int i = 0; i < 12; ++i)
        scenario->scheduler->SubmitJob(group, RunStolenItem, &scenario->items[i], &scenario->results[i]);
    scenario->scheduler->WaitForGroup(group);
    return nullptr;
}

TEST(JobScheduler, AGroupIsWaitedWhileAnotherWorkerStealsItsJobs)
{
    JobScheduler scheduler(2);
    for (int round = 0; round < 5; ++round)
    {
        StolenGroup scenario;
        scenario.scheduler = &scheduler;
        for (int i = 0; i < 12; ++i)
        {
            scenario.items[i].owner = &scenario;
            scenario.items[i].index = i;
        }
        const JobGroupID outer = scheduler.BeginGroup(1);
        scheduler.SubmitJob(outer, SubmitAndWait, &scenario, nullptr);
        // Leave the outer job to a worker rather than taking it in the wait.
        while (!scenario.submitterStarted.load())
            Thread::Sleep(0.0005);
        scheduler.WaitForGroup(outer);

        ASSERT_NE(std::this_thread::get_id(), scenario.submitter);
        EXPECT_TRUE(scenario.firstSawAnotherThread) << "round " << round;
        bool ranOnTheOtherWorker = false;
        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ(1, scenario.items[i].runs.load()) << "job " << i;
            EXPECT_EQ(&scenario.items[i], scenario.results[i]) << "job " << i;
            ranOnTheOtherWorker = ranOnTheOtherWorker || (scenario.items[i].thread != scenario.submitter &&
                                                          scenario.items[i].thread != std::this_thread::get_id());
        }
        EXPECT_TRUE(ranOnTheOtherWorker);
    }
}

// Both workers are busy when a hundred more jobs are queued and the
// scheduler is destroyed: the workers run every queued job before they exit.
TEST(JobScheduler, ShutdownRunsTheJobsStillQueued)
{
    struct Blocker
    {
        std::atomic<int>* started;
        std::atomic<bool>* release;
        static void* Run(void* data)
        {
            Blocker* self = static_cast<Blocker*>(data);
            self->started->fetch_add(1);
            for (int i = 0; i < 20000 && !self->release->load(); ++i)
                Thread::Sleep(0.001);
            return nullptr;
        }
    };
    std::atomic<int> started{0};
    std::atomic<bool> release{false};
    Blocker blockers[2] = {{&started, &release}, {&started, &release}};
    std::vector<Slot> queued(100);

    std::unique_ptr<JobScheduler> scheduler(new JobScheduler(2));
    const JobGroupID busy = scheduler->BeginGroup(2);
    scheduler->SubmitJobs(busy, Blocker::Run, blockers, sizeof(Blocker), 2);
    while (started.load() < 2)
        Thread::Sleep(0.0005);
    const JobGroupID pending = scheduler->BeginGroup(100);
    scheduler->SubmitJobs(pending, RunSlot, queued.data(), sizeof(Slot), 100);
    EXPECT_EQ(0, queued[0].runs.load() + queued[99].runs.load());

    std::thread releaser([&release] {
        Thread::Sleep(0.05);
        release.store(true);
    });
    scheduler.reset(); // neither group was waited
    releaser.join();
    int wrong = 0;
    for (const Slot& slot : queued)
        wrong += slot.runs.load() != 1;
    EXPECT_EQ(0, wrong);
}
} // namespace
