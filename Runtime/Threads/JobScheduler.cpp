#include "Runtime/Threads/JobScheduler.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace
{
// Rounds a waiting thread checks for the group's end before it sleeps: jobs
// of one frame come in bursts, and a futex wake costs more than a few
// microseconds of looking.
const int kSpinRounds = 2000;
// How long an idle worker goes on looking before it sleeps, counted from the
// last time it saw a thread waiting for a group (or from its last job): the
// next group of a frame's pass follows within that, and an idle worker is
// asleep that long after the frame's jobs, whatever a pause costs on the CPU.
const std::chrono::microseconds kIdleSpin(100);
// How long idle workers go on looking while a thread waits for a group: a
// long wait (a load's jobs) does not keep them spinning to its end.
const std::chrono::microseconds kWaitedSpin(2000);
// Pauses between two looks at the clock.
const int kPausesPerClockRead = 32;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The worker the calling thread is, if it is one.
struct CurrentWorker
{
    const JobScheduler* scheduler;
    int index;
};
thread_local CurrentWorker t_Worker = {nullptr, -1};
} // namespace

// One worker's entries, first in first out. An entry names a group that has
// (or had) jobs left; the group hands out its jobs, so an entry is only a
// reason to look. The ring grows only when full, so a steady load takes no
// memory.
class JobScheduler::WorkerQueue
{
public:
    WorkerQueue(JobScheduler* owner, int index, size_t room) : m_Owner(owner), m_Index(index), m_Ring(room) {}

    JobScheduler* Owner() const { return m_Owner; }
    int Index() const { return m_Index; }

    void Push(JobGroupID group, int count)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (int i = 0; i < count; ++i)
        {
            if (m_Count == m_Ring.size())
                Grow();
            m_Ring[(m_Head + m_Count) & (m_Ring.size() - 1)] = group;
            ++m_Count;
        }
        m_Size.store(int(m_Count), std::memory_order_release);
    }

    bool Pop(JobGroupID& outGroup)
    {
        // Thieves look at the size first, so an empty queue costs no lock.
        if (m_Size.load(std::memory_order_acquire) == 0)
            return false;
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Count == 0)
            return false;
        outGroup = m_Ring[m_Head];
        m_Head = (m_Head + 1) & (m_Ring.size() - 1);
        --m_Count;
        m_Size.store(int(m_Count), std::memory_order_release);
        return true;
    }

private:
    // Unrolls into a ring twice the size, oldest entry first.
    void Grow()
    {
        std::vector<JobGroupID> grown(m_Ring.size() * 2);
        for (size_t i = 0; i < m_Count; ++i)
            grown[i] = m_Ring[(m_Head + i) & (m_Ring.size() - 1)];
        m_Ring.swap(grown);
        m_Head = 0;
    }

    JobScheduler* m_Owner;
    int m_Index;
    std::mutex m_Lock;
    std::atomic<int> m_Size{0};
    std::vector<JobGroupID> m_Ring; // a power of two long
    size_t m_Head = 0;
    size_t m_Count = 0;
};

JobScheduler::JobScheduler(int workerCount)
    : m_Groups(new Group[kMaxJobGroups])
{
    if (workerCount < 0)
        workerCount = DefaultWorkerCount();
    // Every queue exists before a worker starts: workers read the list. A
    // group has at most one entry per worker queued, so a queue made for all
    // of them at once never grows.
    size_t room = 64;
    while (room < size_t(kMaxJobGroups) * size_t(workerCount + 1))
        room *= 2;
    for (int i = 0; i < workerCount; ++i)
        m_Queues.emplace_back(new WorkerQueue(this, i, room));
    m_JobTimeSlots = workerCount + 1;
    m_JobTimes.reset(new SlotTime[size_t(m_JobTimeSlots)]);
    m_Workers.reserve(workerCount);
    for (int i = 0; i < workerCount; ++i)
    {
        Thread* worker = new Thread();
        worker->SetName("OrdelWorker");
        if (!worker->Run(WorkerEntry, m_Queues[i].get()))
        {
            // Fewer workers only means less parallelism (the others take
            // from the queues left without one); with none the jobs run inline.
            delete worker;
            break;
        }
        m_Workers.push_back(worker);
    }
}

JobScheduler::~JobScheduler()
{
    {
        std::lock_guard<std::mutex> lock(m_SleepLock);
        m_Quit.store(true);
    }
    m_WorkAvailable.notify_all();
    for (Thread* worker : m_Workers)
    {
        worker->WaitForExit();
        delete worker;
    }
    for (int i = 0; i < kMaxJobGroups; ++i)
        for (int b = 0; b < m_Groups[i].blockCount; ++b)
            delete m_Groups[i].blocks[b];
}

int JobScheduler::CurrentThreadSlot() const
{
    return t_Worker.scheduler == this ? t_Worker.index + 1 : 0;
}

int JobScheduler::DefaultWorkerCount()
{
    return WorkerCountBeside(0);
}

int JobScheduler::WorkerCountBeside(int otherThreads)
{
    const int cores = (int)std::thread::hardware_concurrency();
    // Half of the cores at most go to the other threads: the jobs and the
    // drawing come at different times of a frame, and both want cores.
    const int reserved = std::max(0, std::min(otherThreads, cores / 2));
    return std::max(cores > 1 ? 1 : 0, cores - 1 - reserved);
}

void JobScheduler::EnsureBlocks(Group& group, int jobCount)
{
    while (group.blockCount * kJobsPerBlock < jobCount && group.blockCount < kMaxBlocksPerGroup)
        group.blocks[group.blockCount++] = new JobBlock();
}

JobGroupID JobScheduler::BeginGroup(int jobCount)
{
    std::lock_guard<std::mutex> lock(m_GroupLock);
    for (int i = 0; i < kMaxJobGroups; ++i)
    {
        Group& group = m_Groups[i];
        if (group.inUse.load(std::memory_order_relaxed))
            continue;
        group.counts.store(0, std::memory_order_relaxed);
        group.unfinished.store(0, std::memory_order_relaxed);
        group.waiting.store(false, std::memory_order_relaxed);
        EnsureBlocks(group, std::min<int>(jobCount, kMaxJobsPerGroup));
        group.inUse.store(true, std::memory_order_release);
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

namespace
{
std::int64_t ThreadCpuNanoseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

void JobScheduler::RunMeasuredJob(const Job& job)
{
    const std::int64_t start = ThreadCpuNanoseconds();
    RunJob(job);
    const std::int64_t spent = ThreadCpuNanoseconds() - start;
    const int slot = CurrentThreadSlot();
    if (slot < m_JobTimeSlots)
    {
        m_JobTimes[size_t(slot)].nanoseconds.fetch_add(spent, std::memory_order_relaxed);
        m_JobTimes[size_t(slot)].jobs.fetch_add(1, std::memory_order_relaxed);
    }
}

void JobScheduler::SetJobTimesMeasured(bool measured)
{
    m_MeasureJobTimes.store(measured, std::memory_order_relaxed);
}

std::int64_t JobScheduler::GetJobCpuNanoseconds(int slot) const
{
    if (slot < 0 || slot >= m_JobTimeSlots)
        return 0;
    return m_JobTimes[size_t(slot)].nanoseconds.load(std::memory_order_relaxed);
}

std::int64_t JobScheduler::GetJobCount(int slot) const
{
    if (slot < 0 || slot >= m_JobTimeSlots)
        return 0;
    return m_JobTimes[size_t(slot)].jobs.load(std::memory_order_relaxed);
}

bool JobScheduler::CanQueue(JobGroupID groupID) const
{
    return !m_Workers.empty() && groupID >= 0 && groupID < kMaxJobGroups &&
           m_Groups[groupID].inUse.load(std::memory_order_acquire);
}

int JobScheduler::PublishJobs(Group& group, JobFunction func, std::uint8_t* first, size_t stride, int count,
                              void** resultSlot)
{
    std::lock_guard<std::mutex> lock(group.submitLock);
    // Only submitters change the published half, under this lock.
    const int published = int(group.counts.load(std::memory_order_relaxed) >> 32);
    const int fitting = std::min(count, kMaxJobsPerGroup - published);
    if (fitting <= 0)
        return 0;
    EnsureBlocks(group, published + fitting);
    for (int i = 0; i < fitting; ++i)
    {
        const int slot = published + i;
        group.blocks[slot / kJobsPerBlock]->jobs[slot % kJobsPerBlock] = {func, first + i * stride, resultSlot};
    }
    // Counted before they can be taken, so a finished job never brings the
    // count to 0 early.
    group.unfinished.fetch_add(fitting, std::memory_order_relaxed);
    // In one order with the entry count (AnnounceJobs, TakeEntry).
    group.counts.fetch_add(std::uint64_t(fitting) << 32);
    return fitting;
}

void JobScheduler::AnnounceJobs(JobGroupID group, int jobCount, bool batch)
{
    // One entry per worker that can help at most: whoever takes an entry
    // runs the group's jobs until none is left.
    const int queues = int(m_Queues.size());
    Group& target = m_Groups[group];
    // Entries not yet taken will run these jobs too: whoever takes one runs
    // the group's jobs after the count was looked at, so after these were
    // published.
    const int wanted = std::min(jobCount, queues);
    const int before = target.queuedEntries.fetch_add(wanted);
    const int entries = std::max(0, std::min(wanted, queues - before));
    if (entries < wanted)
        target.queuedEntries.fetch_sub(wanted - entries);
    if (entries == 0)
        return;
    if (t_Worker.scheduler == this)
        m_Queues[t_Worker.index]->Push(group, entries); // the other workers take them from here
    else
    {
        // A batch's entries go to the first workers' queues: a pass submitted
        // each frame then meets the same workers, and work dealt by thread
        // slot (JobRuns) the caches that hold its data from the last frame.
        // Single jobs take turns over the queues.
        const unsigned start = batch ? 0u : m_NextQueue.fetch_add(unsigned(entries), std::memory_order_relaxed);
        for (int i = 0; i < entries; ++i)
            m_Queues[(start + unsigned(i)) % unsigned(queues)]->Push(group, 1);
    }
    // Counted after the push and before looking for sleepers; a worker
    // counts itself a sleeper before it looks at the count, so one of the two
    // sees the other.
    m_QueuedEntries.fetch_add(entries);
    const int sleepers = m_Sleepers.load();
    if (sleepers == 0)
        return;
    {
        // A worker between its last look and its sleep holds the lock.
        std::lock_guard<std::mutex> lock(m_SleepLock);
    }
    if (entries >= sleepers)
        m_WorkAvailable.notify_all();
    else
        for (int i = 0; i < entries; ++i)
            m_WorkAvailable.notify_one();
}

void JobScheduler::SubmitJob(JobGroupID groupID, JobFunction func, void* userData, void** resultSlot)
{
    const Job job = {func, userData, resultSlot};
    // No worker to hand it to, no group to wait on, or no room: run it now
    // so it is never lost.
    if (!CanQueue(groupID) || PublishJobs(m_Groups[groupID], func, static_cast<std::uint8_t*>(userData), 0, 1, resultSlot) == 0)
    {
        RunJob(job);
        return;
    }
    AnnounceJobs(groupID, 1, false);
}

void JobScheduler::SubmitJobs(JobGroupID groupID, JobFunction func, void* first, size_t stride, int count)
{
    std::uint8_t* userData = static_cast<std::uint8_t*>(first);
    int queued = 0;
    if (count > 0 && CanQueue(groupID))
    {
        queued = PublishJobs(m_Groups[groupID], func, userData, stride, count, nullptr);
        if (queued > 0)
            AnnounceJobs(groupID, queued, true);
    }
    // As SubmitJob: what could not be queued runs now.
    for (int i = queued; i < count; ++i)
        RunJob({func, userData + i * stride, nullptr});
}

bool JobScheduler::ClaimJob(Group& group, Job& outJob)
{
    std::uint64_t counts = group.counts.load();
    for (;;)
    {
        const std::uint32_t published = std::uint32_t(counts >> 32);
        const std::uint32_t taken = std::uint32_t(counts);
        if (taken >= published)
            return false;
        if (group.counts.compare_exchange_weak(counts, counts + 1, std::memory_order_acq_rel, std::memory_order_acquire))
        {
            outJob = group.blocks[taken / kJobsPerBlock]->jobs[taken % kJobsPerBlock];
            return true;
        }
    }
}

void JobScheduler::FinishJob(Group& group)
{
    // The waiter marks itself before its last look at the count, so one of
    // the two sees the other.
    if (group.unfinished.fetch_sub(1) == 1 && group.waiting.load())
    {
        std::lock_guard<std::mutex> lock(m_FinishLock);
        m_JobFinished.notify_all();
    }
}

void JobScheduler::RunGroupJobs(Group& group)
{
    Job job;
    while (ClaimJob(group, job))
    {
        if (m_MeasureJobTimes.load(std::memory_order_relaxed))
            RunMeasuredJob(job);
        else
            RunJob(job);
        FinishJob(group);
    }
}

void JobScheduler::WaitForGroup(JobGroupID groupID)
{
    if (groupID < 0 || groupID >= kMaxJobGroups)
        return;
    Group& group = m_Groups[groupID];
    if (!group.inUse.load(std::memory_order_acquire))
        return;

    // Help: run every job no thread has taken yet.
    m_Waiters.fetch_add(1, std::memory_order_relaxed);
    RunGroupJobs(group);

    // Then wait for the jobs other threads are still running.
    for (int spin = 0; spin < kSpinRounds && group.unfinished.load(std::memory_order_acquire) != 0; ++spin)
        CpuRelax();
    if (group.unfinished.load(std::memory_order_acquire) != 0)
    {
        group.waiting.store(true);
        std::unique_lock<std::mutex> lock(m_FinishLock);
        m_JobFinished.wait(lock, [&group] { return group.unfinished.load() == 0; });
    }

    m_Waiters.fetch_sub(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(m_GroupLock);
    group.waiting.store(false, std::memory_order_relaxed);
    group.inUse.store(false, std::memory_order_release);
}

bool JobScheduler::TakeEntry(int worker, JobGroupID& group)
{
    // Its own queue first, then the others', the next one first.
    const int queues = int(m_Queues.size());
    for (int i = 0; i < queues; ++i)
    {
        if (m_Queues[(worker + i) % queues]->Pop(group))
        {
            m_QueuedEntries.fetch_sub(1);
            m_Groups[group].queuedEntries.fetch_sub(1);
            return true;
        }
    }
    return false;
}

void JobScheduler::SleepUntilWork()
{
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point start = Clock::now();
    // Looking goes on while a group is waited for (up to kWaitedSpin) and
    // kIdleSpin after the wait, when its successor's jobs come.
    const Clock::time_point waitedSpinEnd = start + kWaitedSpin;
    Clock::time_point idleEnd = start + kIdleSpin;
    for (int spin = 1;; ++spin)
    {
        if (m_QueuedEntries.load(std::memory_order_relaxed) > 0 || m_Quit.load(std::memory_order_relaxed))
            return;
        CpuRelax();
        if (spin % kPausesPerClockRead != 0)
            continue;
        const Clock::time_point now = Clock::now();
        if (m_Waiters.load(std::memory_order_relaxed) > 0 && now < waitedSpinEnd)
            idleEnd = std::max(idleEnd, now + kIdleSpin);
        if (now >= idleEnd)
            break;
    }
    std::unique_lock<std::mutex> lock(m_SleepLock);
    m_Sleepers.fetch_add(1);
    m_WorkAvailable.wait(lock, [this] { return m_QueuedEntries.load() > 0 || m_Quit.load(); });
    m_Sleepers.fetch_sub(1);
}

void* JobScheduler::WorkerEntry(void* queue)
{
    WorkerQueue* own = static_cast<WorkerQueue*>(queue);
    own->Owner()->WorkerLoop(own->Index());
    return nullptr;
}

void JobScheduler::WorkerLoop(int index)
{
    t_Worker = {this, index};
    for (;;)
    {
        JobGroupID group;
        if (TakeEntry(index, group))
        {
            RunGroupJobs(m_Groups[group]);
            continue;
        }
        // At shutdown the queues are emptied first: no queued job is lost.
        if (m_Quit.load(std::memory_order_acquire))
            break;
        SleepUntilWork();
    }
    t_Worker = {nullptr, -1};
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
