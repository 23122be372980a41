// Work dealt into runs by weight and taken by the scheduler's threads: the
// runs' bounds, every item taken exactly once however many threads take,
// and each thread's own run first, the one it opened last time.

#include "Runtime/Threads/JobRuns.h"
#include "Runtime/Threads/JobScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
struct DealCase
{
    const char* what;
    std::vector<int> weights;
    int runCount;
    std::vector<std::pair<int, int>> runs; // [begin, end) of each run
};

TEST(JobRuns, DealsRunsOfEqualWeight)
{
    const DealCase cases[] = {
        {"equal weights", {1, 1, 1, 1, 1, 1, 1, 1}, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
        {"a heavy first item fills the first run alone", {8, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {{0, 1}, {1, 9}}},
        {"a heavy last item still leaves one item to each run", {1, 1, 1, 13}, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"uneven slices of one mesh and a small one", {4096, 4096, 4096, 4097, 100}, 2, {{0, 2}, {2, 5}}},
        {"fewer items than runs: one run an item", {5, 5, 5}, 8, {{0, 1}, {1, 2}, {2, 3}}},
        {"weightless items are dealt by count", {0, 0, 0, 0, 0, 0}, 3, {{0, 2}, {2, 4}, {4, 6}}},
        {"no items: one empty run", {}, 4, {{0, 0}}},
        {"no run asked for: one run", {1, 2}, 0, {{0, 2}}},
    };
    JobRuns runs;
    for (const DealCase& c : cases)
    {
        runs.Deal(int(c.weights.size()), c.runCount, [&c](int i) { return c.weights[size_t(i)]; });
        std::vector<std::pair<int, int>> dealt;
        for (int r = 0; r < runs.GetRunCount(); ++r)
            dealt.push_back({runs.GetRunBegin(r), runs.GetRunEnd(r)});
        EXPECT_EQ(dealt, c.runs) << c.what;
    }
}

// One thread alone takes its own run first, in order, then the others' from
// the next run on; a second deal over the same table starts afresh.
TEST(JobRuns, ATakerStartsWithItsOwnRun)
{
    JobRuns runs;
    for (int round = 0; round < 2; ++round)
    {
        runs.Deal(9, 3, [](int) { return 1; });
        std::vector<int> taken;
        runs.Take(4, [&taken](int item) { taken.push_back(item); }); // slot 4 of 3 runs: run 1
        EXPECT_EQ(taken, (std::vector<int>{3, 4, 5, 6, 7, 8, 0, 1, 2})) << round;
        taken.clear();
        runs.Take(0, [&taken](int item) { taken.push_back(item); });
        EXPECT_TRUE(taken.empty());
    }
}

// A thread that finds its own run begun by another and opens the next one
// starts there at the next deal: the run stays with the thread whose cache
// holds its items, whichever thread lost the race for its default run.
TEST(JobRuns, ATakerStartsNextTimeWithTheRunItOpened)
{
    JobRuns runs;
    runs.Deal(6, 3, [](int) { return 1; });
    std::vector<int> late;
    bool first = true;
    runs.Take(0, [&](int) {
        if (!first)
            return;
        first = false;
        // Slot 3's own run is run 0, which slot 0 has begun: it opens run 1.
        runs.Take(3, [&late](int item) { late.push_back(item); });
    });
    EXPECT_EQ(late, (std::vector<int>{1, 2, 3, 4, 5}));

    runs.Deal(6, 3, [](int) { return 1; });
    std::vector<int> taken;
    runs.Take(3, [&taken](int item) { taken.push_back(item); });
    EXPECT_EQ(taken, (std::vector<int>{2, 3, 4, 5, 0, 1}));
}

class JobRunsOnWorkers : public ::testing::TestWithParam<int> {};

// As the engine uses it: one job per run, each taking items until none is
// left. Items of uneven cost make threads finish their runs at different
// times and take from each other; each item is still taken exactly once.
TEST_P(JobRunsOnWorkers, EveryItemIsTakenExactlyOnce)
{
    JobScheduler scheduler(GetParam());
    const int kItems = 1000;
    std::vector<std::atomic<int>> takes(kItems);
    struct Pass
    {
        JobScheduler* scheduler;
        JobRuns runs;
        std::vector<std::atomic<int>>* takes;
    } pass{&scheduler, {}, &takes};
    for (int round = 0; round < 50; ++round)
    {
        for (std::atomic<int>& t : takes)
            t.store(0);
        const int items = kItems - round * 7;
        pass.runs.Deal(items, scheduler.GetThreadSlotCount(), [round](int i) { return (i * 31 + round) % 17; });
        const int jobs = pass.runs.GetRunCount();
        const JobGroupID group = scheduler.BeginGroup(jobs);
        scheduler.SubmitJobs(group, [](void* data) -> void* {
            Pass& p = *static_cast<Pass*>(data);
            p.runs.Take(p.scheduler->CurrentThreadSlot(), [&p](int item) {
                volatile int sink = 0;
                for (int k = 0; k < (item % 13) * 200; ++k)
                    sink = sink + k;
                (*p.takes)[size_t(item)].fetch_add(1);
            });
            return nullptr;
        }, &pass, 0, jobs);
        scheduler.WaitForGroup(group);
        for (int i = 0; i < kItems; ++i)
            ASSERT_EQ(takes[size_t(i)].load(), i < items ? 1 : 0) << "item " << i << " of " << items << ", round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, JobRunsOnWorkers, ::testing::Values(0, 1, 3, 7));

// A thread's slot: 0 off the workers, 1 + the worker's index on one, the
// same for a worker every time it runs a job.
TEST(JobScheduler, EachWorkerKeepsOneSlot)
{
    JobScheduler scheduler(3);
    EXPECT_EQ(scheduler.GetThreadSlotCount(), 4);
    EXPECT_EQ(scheduler.CurrentThreadSlot(), 0);
    struct Seen
    {
        JobScheduler* scheduler;
        std::mutex lock;
        std::map<std::thread::id, std::vector<int>> slots;
    } seen{&scheduler, {}, {}};
    for (int round = 0; round < 20; ++round)
    {
        const JobGroupID group = scheduler.BeginGroup(64);
        scheduler.SubmitJobs(group, [](void* data) -> void* {
            Seen& s = *static_cast<Seen*>(data);
            const int slot = s.scheduler->CurrentThreadSlot();
            volatile int sink = 0;
            for (int k = 0; k < 2000; ++k)
                sink = sink + k;
            std::lock_guard<std::mutex> lock(s.lock);
            s.slots[std::this_thread::get_id()].push_back(slot);
            return nullptr;
        }, &seen, 0, 64);
        scheduler.WaitForGroup(group);
    }
    std::map<int, std::thread::id> owners;
    for (const auto& thread : seen.slots)
    {
        const int slot = thread.second.front();
        for (int s : thread.second)
            ASSERT_EQ(s, slot);
        if (thread.first == std::this_thread::get_id())
            EXPECT_EQ(slot, 0);
        else
            EXPECT_TRUE(slot >= 1 && slot <= 3) << slot;
        EXPECT_TRUE(owners.emplace(slot, thread.first).second) << "two threads in slot " << slot;
    }
}
} // namespace
