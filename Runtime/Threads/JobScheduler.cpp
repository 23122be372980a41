#include "Runtime/Threads/JobScheduler.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>
#include <atomic>
#include <mutex>
#include <thread>

JobScheduler::JobScheduler(int workerCount)
{
    if (workerCount < 0)
        workerCount = DefaultWorkerCount();
    m_Workers.reserve(workerCount);
    for (int i = 0; i < workerCount; ++i)
    {
        Thread* worker = new Thread();
        worker->SetName("OrdelWorker");
        if (!worker->Run(WorkerEntry, this))
        {
            // Fewer workers only means less parallelism; with none the jobs
            // run inline.
            delete worker;
            break;
        }
        m_Workers.push_back(worker);
    }
}

JobScheduler::~JobScheduler()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Quit = true;
    }
    m_WorkAvailable.notify_all();
    for (Thread* worker : m_Workers)
    {
        worker->WaitForExit();
        delete worker;
    }
}

int JobScheduler::DefaultWorkerCount()
{
    int cores = (int)std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
}

JobGroupID JobScheduler::BeginGroup(int jobCount)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (int i = 0; i < kMaxJobGroups; ++i)
    {
        Group& group = m_Groups[i];
        if (group.inUse)
            continue;
        group.inUse = true;
        group.jobs.clear();
        group.jobs.reserve(jobCount > 0 ? jobCount : 0);
        group.nextJob = 0;
        group.unfinished = 0;
        return i;
    }
    ErrorString("JobScheduler: too many job groups");
    return kInvalidJobGroup;
}

void JobScheduler::RunJob(const Job& job)
{
    void* result = job.func(job.userData);
    if (job.resultSlot != nullptr)
        *job.resultSlot = result;
}

void JobScheduler::SubmitJob(JobGroupID groupID, JobFunction func, void* userData, void** resultSlot)
{
    Job job = {func, userData, resultSlot};
    if (m_Workers.empty() || groupID < 0 || groupID >= kMaxJobGroups)
    {
        // No worker to hand it to, or no group to wait on: run it now so it
        // is never lost.
        RunJob(job);
        return;
    }

    std::unique_lock<std::mutex> lock(m_Lock);
    Group& group = m_Groups[groupID];
    if (!group.inUse)
    {
        lock.unlock();
        RunJob(job);
        return;
    }
    group.jobs.push_back(job);
    group.unfinished++;
    m_Queue.Push(groupID);
    lock.unlock();
    m_WorkAvailable.notify_one();
}

void JobScheduler::SubmitJobs(JobGroupID groupID, JobFunction func, void* first, size_t stride, int count)
{
    std::uint8_t* userData = static_cast<std::uint8_t*>(first);
    std::unique_lock<std::mutex> lock(m_Lock);
    const bool queued = !m_Workers.empty() && groupID >= 0 && groupID < kMaxJobGroups && m_Groups[groupID].inUse;
    if (!queued)
    {
        // As SubmitJob: nowhere to queue them, so they run now.
        lock.unlock();
        for (int i = 0; i < count; ++i)
            RunJob({func, userData + i * stride, nullptr});
        return;
    }
    Group& group = m_Groups[groupID];
    for (int i = 0; i < count; ++i)
    {
        group.jobs.push_back({func, userData + i * stride, nullptr});
        m_Queue.Push(groupID);
    }
    group.unfinished += count;
    lock.unlock();
    if (count >= (int)m_Workers.size())
        m_WorkAvailable.notify_all();
    else
        for (int i = 0; i < count; ++i)
            m_WorkAvailable.notify_one();
}

void JobScheduler::GroupQueue::Push(int groupID)
{
    if (m_Count == m_Ring.size())
    {
        // Full: unroll into a ring twice the size, oldest entry first.
        std::vector<int> grown(std::max<size_t>(64, m_Ring.size() * 2));
        for (size_t i = 0; i < m_Count; ++i)
            grown[i] = m_Ring[(m_Head + i) % m_Ring.size()];
        m_Ring.swap(grown);
        m_Head = 0;
    }
    m_Ring[(m_Head + m_Count) % m_Ring.size()] = groupID;
    ++m_Count;
}

int JobScheduler::GroupQueue::Pop()
{
    const int groupID = m_Ring[m_Head];
    m_Head = (m_Head + 1) % m_Ring.size();
    --m_Count;
    return groupID;
}

bool JobScheduler::ClaimJob(Group& group, Job& outJob)
{
    if (group.nextJob >= group.jobs.size())
        return false;
    outJob = group.jobs[group.nextJob++];
    return true;
}

void JobScheduler::WaitForGroup(JobGroupID groupID)
{
    if (groupID < 0 || groupID >= kMaxJobGroups)
        return;

    std::unique_lock<std::mutex> lock(m_Lock);
    Group& group = m_Groups[groupID];
    if (!group.inUse)
        return;

    // Help: run every job no worker has taken yet.
    Job job;
    while (ClaimJob(group, job))
    {
        lock.unlock();
        RunJob(job);
        lock.lock();
        --group.unfinished;
    }

    // Then wait for the jobs the workers are still running.
    m_JobFinished.wait(lock, [&group] { return group.unfinished == 0; });

    group.inUse = false;
    group.jobs.clear();
    group.nextJob = 0;
}

void* JobScheduler::WorkerEntry(void* self)
{
    static_cast<JobScheduler*>(self)->WorkerLoop();
    return nullptr;
}

void JobScheduler::WorkerLoop()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;)
    {
        m_WorkAvailable.wait(lock, [this] { return m_Quit || !m_Queue.Empty(); });
        if (m_Quit)
            return;

        const int groupID = m_Queue.Pop();
        Job job;
        if (!ClaimJob(m_Groups[groupID], job))
            continue;

        lock.unlock();
        RunJob(job);
        lock.lock();
        if (--m_Groups[groupID].unfinished == 0)
            m_JobFinished.notify_all();
    }
}

namespace
{
// Read without the lock by every caller; created, replaced and destroyed
// under it, so the first callers of GetJobScheduler on several threads at
// once share one scheduler.
std::atomic<JobScheduler*> gJobScheduler(nullptr);
std::mutex gJobSchedulerLock;
}

JobScheduler& GetJobScheduler()
{
    JobScheduler* scheduler = gJobScheduler.load(std::memory_order_acquire);
    if (scheduler != nullptr)
        return *scheduler;
    std::lock_guard<std::mutex> lock(gJobSchedulerLock);
    scheduler = gJobScheduler.load(std::memory_order_relaxed);
    if (scheduler == nullptr)
    {
        scheduler = new JobScheduler(-1);
        gJobScheduler.store(scheduler, std::memory_order_release);
    }
    return *scheduler;
}

void CreateJobScheduler(int workerCount)
{
    std::lock_guard<std::mutex> lock(gJobSchedulerLock);
    delete gJobScheduler.exchange(nullptr);
    gJobScheduler.store(new JobScheduler(workerCount), std::memory_order_release);
}

void DestroyJobScheduler()
{
    std::lock_guard<std::mutex> lock(gJobSchedulerLock);
    delete gJobScheduler.exchange(nullptr);
}
