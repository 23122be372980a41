#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class Thread;

typedef int JobGroupID;
enum { kInvalidJobGroup = -1 };

// Runs jobs on worker threads named "OrdelWorker". Jobs are collected in
// groups: BeginGroup opens one, SubmitJob adds jobs, WaitForGroup runs what no
// worker has taken on the calling thread, waits until every job of the group
// has finished and frees the group. With no worker threads SubmitJob runs the
// job at once.
//
// Each worker has its own queue of "this group has jobs" entries and takes
// entries from the others' queues when its own is empty. A job is taken from
// its group by one atomic step, so each runs exactly once whoever takes it:
// a worker holding the group's entry, a worker that took the entry from
// another's queue, or the thread waiting for the group. Jobs submitted by a
// job go to the queue of the worker running it; jobs from other threads are
// spread over the workers (a batch from the first worker on, so the same
// pass meets the same workers frame after frame). A group keeps its job
// storage from use to use, so steady submitting allocates nothing.
class JobScheduler
{
public:
    typedef void* (*JobFunction)(void* userData);

    enum { kMaxJobGroups = 64 };
    // Jobs one group holds at once; a job past it runs at once on the
    // submitting thread.
    enum { kJobsPerBlock = 256, kMaxBlocksPerGroup = 256, kMaxJobsPerGroup = kJobsPerBlock * kMaxBlocksPerGroup };

    // workerCount < 0 takes the number of cores minus 1.
    explicit JobScheduler(int workerCount = -1);
    // Every job queued by then still runs (on the workers) before they exit.
    ~JobScheduler();

    int GetWorkerCount() const { return (int)m_Workers.size(); }
    // Workers asleep for want of work (not looking for it).
    int GetSleepingWorkerCount() const { return m_Sleepers.load(); }

    // The threads that run a group's jobs each have a slot: 0 for any thread
    // that is not one of this scheduler's workers (the one waiting for the
    // group), 1 + its index for a worker. A worker keeps its slot for the
    // scheduler's life, so work dealt by slot (JobRuns) reaches the same core
    // from frame to frame.
    int GetThreadSlotCount() const { return GetWorkerCount() + 1; }
    int CurrentThreadSlot() const;

    // Measuring, for benches that judge how evenly work spreads: while on,
    // each thread slot adds up the CPU time it spends running this
    // scheduler's queued jobs (not jobs run at once for want of workers).
    // The slot with the most is the work's critical path wherever every
    // thread has a core of its own. Off, a job costs one load more.
    void SetJobTimesMeasured(bool measured);
    // The slot's CPU nanoseconds in jobs, and the jobs it ran, since the
    // scheduler was made.
    std::int64_t GetJobCpuNanoseconds(int slot) const;
    std::int64_t GetJobCount(int slot) const;

    // A group for up to jobCount jobs (more are accepted), or kInvalidJobGroup
    // with the error "JobScheduler: too many job groups" when none is free.
    JobGroupID BeginGroup(int jobCount);

    // Queues func(userData); its result is stored in *resultSlot when given.
    // Runs the job at once when there are no worker threads or the group is
    // not an open group.
    void SubmitJob(JobGroupID group, JobFunction func, void* userData, void** resultSlot);

    // Queues `count` jobs at once, func(first + i * stride) for i in
    // [0, count), and wakes as many sleeping workers as there are jobs in one
    // go. Results are not kept.
    void SubmitJobs(JobGroupID group, JobFunction func, void* first, size_t stride, int count);

    // The caller runs the group's jobs no thread has taken yet, then waits
    // until all have finished. Nothing for kInvalidJobGroup.
    void WaitForGroup(JobGroupID group);

    // Cores minus the calling thread's.
    static int DefaultWorkerCount();
    // The workers to run beside `otherThreads` busy threads of another kind
    // (a software rasterizer's): at least one where there are two cores.
    static int WorkerCountBeside(int otherThreads);

    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

private:
    struct Job
    {
        JobFunction func;
        void* userData;
        void** resultSlot;
    };
    struct JobBlock
    {
        Job jobs[kJobsPerBlock];
    };
    struct Group
    {
        // Jobs published in the high 32 bits, jobs taken in the low 32: one
        // word, so taking a job sees both at once (and a taker still holding
        // the word of the group's previous use cannot succeed).
        std::atomic<std::uint64_t> counts{0};
        std::atomic<int> unfinished{0}; // published jobs that have not finished
        std::atomic<bool> inUse{false};
        std::atomic<bool> waiting{false}; // a thread sleeps until unfinished is 0
        // Entries naming the group in the queues (of any of its uses): at most
        // one per worker, so the queues never hold more than they were made for.
        std::atomic<int> queuedEntries{0};
        std::mutex submitLock;            // one submitter at a time writes jobs
        JobBlock* blocks[kMaxBlocksPerGroup] = {};
        int blockCount = 0; // blocks made; kept for the group's next use
    };
    class WorkerQueue;

    static void* WorkerEntry(void* self);
    void WorkerLoop(int index);
    bool CanQueue(JobGroupID group) const;
    // Writes and publishes up to `count` jobs; returns how many fit.
    int PublishJobs(Group& group, JobFunction func, std::uint8_t* first, size_t stride, int count, void** resultSlot);
    void EnsureBlocks(Group& group, int jobCount);
    // Queue entries telling `jobCount` jobs of the group are waiting (fewer
    // when entries not yet taken already name it), and the sleeping workers
    // woken for them. A batch (SubmitJobs) from another thread goes to the
    // first queues, single jobs to the next queues in turn.
    void AnnounceJobs(JobGroupID group, int jobCount, bool batch);
    bool TakeEntry(int worker, JobGroupID& group);
    void SleepUntilWork();
    // Takes the group's next job if one is left.
    static bool ClaimJob(Group& group, Job& outJob);
    // Runs jobs of the group until none is left to take.
    void RunGroupJobs(Group& group);
    void FinishJob(Group& group);
    static void RunJob(const Job& job);
    void RunMeasuredJob(const Job& job);

    struct alignas(64) SlotTime
    {
        std::atomic<std::int64_t> nanoseconds{0};
        std::atomic<std::int64_t> jobs{0};
    };

    std::unique_ptr<Group[]> m_Groups;
    std::mutex m_GroupLock; // opening and freeing groups
    std::vector<std::unique_ptr<WorkerQueue>> m_Queues;
    std::atomic<unsigned> m_NextQueue{0};

    // Workers sleep on m_WorkAvailable while no entry is queued anywhere.
    std::mutex m_SleepLock;
    std::condition_variable m_WorkAvailable;
    std::atomic<int> m_QueuedEntries{0};
    std::atomic<int> m_Sleepers{0};
    std::atomic<int> m_Waiters{0}; // threads inside WaitForGroup
    std::atomic<bool> m_Quit{false};

    // Threads waiting for a group's last job sleep on m_JobFinished.
    std::mutex m_FinishLock;
    std::condition_variable m_JobFinished;

    std::vector<Thread*> m_Workers;

    std::atomic<bool> m_MeasureJobTimes{false};
    std::unique_ptr<SlotTime[]> m_JobTimes; // one per thread slot
    int m_JobTimeSlots = 0;

};

// The engine's job scheduler; created with the default worker count on first
// use when CreateJobScheduler was not called. Any thread may ask first: the
// threads that ask at once all get the same scheduler.
JobScheduler& GetJobScheduler();
// workerCount < 0 takes the number of cores minus 1; 0 runs every job inline.
// Creating and destroying are for start-up and shutdown, while no job runs.
void CreateJobScheduler(int workerCount = -1);
void DestroyJobScheduler();
