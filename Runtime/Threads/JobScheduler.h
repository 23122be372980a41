#pragma once

#include <condition_variable>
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
class JobScheduler
{
public:
    typedef void* (*JobFunction)(void* userData);

    enum { kMaxJobGroups = 64 };

    // workerCount < 0 takes the number of cores minus 1.
    explicit JobScheduler(int workerCount = -1);
    ~JobScheduler();

    int GetWorkerCount() const { return (int)m_Workers.size(); }

    // A group for up to jobCount jobs (more are accepted), or kInvalidJobGroup
    // with the error "JobScheduler: too many job groups" when none is free.
    JobGroupID BeginGroup(int jobCount);

    // Queues func(userData); its result is stored in *resultSlot when given.
    // Runs the job at once when there are no worker threads or the group is
    // not an open group.
    void SubmitJob(JobGroupID group, JobFunction func, void* userData, void** resultSlot);

    // Queues `count` jobs at once, func(first + i * stride) for i in
    // [0, count), and wakes as many workers as there are jobs in one go: one
    // lock for the batch instead of one per job. Results are not kept.
    void SubmitJobs(JobGroupID group, JobFunction func, void* first, size_t stride, int count);

    // The caller runs the group's remaining jobs, then waits until all have
    // finished. Nothing for kInvalidJobGroup.
    void WaitForGroup(JobGroupID group);

    static int DefaultWorkerCount();

    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

private:
    struct Job
    {
        JobFunction func;
        void* userData;
        void** resultSlot;
    };
    struct Group
    {
        std::vector<Job> jobs;
        size_t nextJob = 0;     // first job no thread has taken yet
        int unfinished = 0;     // submitted jobs that have not finished
        bool inUse = false;
    };

    static void* WorkerEntry(void* self);
    void WorkerLoop();
    // Takes the next job of the group; lock held.
    bool ClaimJob(Group& group, Job& outJob);
    static void RunJob(const Job& job);

    std::mutex m_Lock;
    std::condition_variable m_WorkAvailable;
    std::condition_variable m_JobFinished;
    Group m_Groups[kMaxJobGroups];
    // A first-in first-out ring of group numbers that grows only when full,
    // so a steady load of jobs takes no memory.
    class GroupQueue
    {
    public:
        bool Empty() const { return m_Count == 0; }
        void Push(int groupID);
        int Pop();

    private:
        std::vector<int> m_Ring;
        size_t m_Head = 0;
        size_t m_Count = 0;
    };

    // One entry per queued job, naming its group. An entry whose group has no
    // job left (the waiting thread took it) is skipped.
    GroupQueue m_Queue;
    bool m_Quit = false;
    std::vector<Thread*> m_Workers;
};

// The engine's job scheduler; created with the default worker count on first
// use when CreateJobScheduler was not called. Any thread may ask first: the
// threads that ask at once all get the same scheduler.
JobScheduler& GetJobScheduler();
// workerCount < 0 takes the number of cores minus 1; 0 runs every job inline.
// Creating and destroying are for start-up and shutdown, while no job runs.
void CreateJobScheduler(int workerCount = -1);
void DestroyJobScheduler();
