// Steady submitting allocates nothing: this program routes the C library's
// heap calls (under the engine's operator new too) through a counter.

#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/Tests/HeapCallCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
struct Counted
{
    std::atomic<int>* runs;
};

void* CountRun(void* data)
{
    static_cast<Counted*>(data)->runs->fetch_add(1);
    return data;
}

// A frame's worth of work: single jobs with results, a batch, and a job that
// submits and waits for a group of its own.
void* SubmitNested(void* data);

struct Frame
{
    JobScheduler* scheduler;
    std::atomic<int> runs{0};
    std::vector<Counted> jobs;
    std::vector<void*> results;

    void Run()
    {
        const JobGroupID group = scheduler->BeginGroup(int(jobs.size()));
        for (size_t i = 0; i < jobs.size() / 2; ++i)
            scheduler->SubmitJob(group, CountRun, &jobs[i], &results[i]);
        scheduler->SubmitJobs(group, CountRun, &jobs[jobs.size() / 2], sizeof(Counted), int(jobs.size() - jobs.size() / 2));
        scheduler->SubmitJob(group, SubmitNested, this, nullptr);
        scheduler->WaitForGroup(group);
    }
};

void* SubmitNested(void* data)
{
    Frame* frame = static_cast<Frame*>(data);
    Counted inner[8];
    for (Counted& job : inner)
        job.runs = &frame->runs;
    const JobGroupID group = frame->scheduler->BeginGroup(8);
    frame->scheduler->SubmitJobs(group, CountRun, inner, sizeof(Counted), 8);
    frame->scheduler->WaitForGroup(group);
    return nullptr;
}

TEST(JobScheduler, SteadySubmittingAllocatesNothing)
{
    JobScheduler scheduler(3);
    Frame frame;
    frame.scheduler = &scheduler;
    frame.jobs.resize(300);
    for (Counted& job : frame.jobs)
        job.runs = &frame.runs;
    frame.results.resize(300);

    // Every worker has started (a thread's first steps allocate), each
    // holding a job until all have one.
    std::atomic<int> started{0};
    struct Meet
    {
        std::atomic<int>* started;
        static void* Run(void* data)
        {
            std::atomic<int>* started = static_cast<Meet*>(data)->started;
            started->fetch_add(1);
            while (started->load() < 4)
                std::this_thread::yield();
            return nullptr;
        }
    };
    Meet meet[4] = {{&started}, {&started}, {&started}, {&started}};
    const JobGroupID everyone = scheduler.BeginGroup(4);
    scheduler.SubmitJobs(everyone, Meet::Run, meet, sizeof(Meet), 4);
    scheduler.WaitForGroup(everyone);
    // The first frames make the groups' storage.
    for (int i = 0; i < 20; ++i)
        frame.Run();
    // The counter sees the scheduler's allocations.
    const size_t first = gHeapCalls.load();
    delete new JobScheduler(0);
    ASSERT_GT(gHeapCalls.load(), first);

    const size_t before = gHeapCalls.load();
    for (int i = 0; i < 500; ++i)
        frame.Run();
    EXPECT_EQ(0u, gHeapCalls.load() - before);
    EXPECT_EQ(520 * (300 + 8), frame.runs.load());
}
} // namespace
