#pragma once

// CPU-time-fair measures of work the job scheduler spreads over threads: on a
// machine whose other work takes cores away, the threads' own times show the
// machine's load, not how the work was split. A bench measures a call's jobs
// with JobScheduler::SetJobTimesMeasured on, and judges the split by the
// jobs' CPU time in all threads and by the critical path below.

#include "Runtime/Threads/JobScheduler.h"

#include <cstdint>
#include <vector>

// The jobs' CPU time in all thread slots, and the jobs run, from a snapshot
// taken before the call to now.
class JobTimes
{
public:
    explicit JobTimes(const JobScheduler& scheduler)
        : m_Scheduler(scheduler), m_Time(size_t(scheduler.GetThreadSlotCount())),
          m_Jobs(size_t(scheduler.GetThreadSlotCount()))
    {
    }

    void Start()
    {
        for (size_t slot = 0; slot < m_Time.size(); ++slot)
        {
            m_Time[slot] = m_Scheduler.GetJobCpuNanoseconds(int(slot));
            m_Jobs[slot] = m_Scheduler.GetJobCount(int(slot));
        }
    }

    // Since Start: the nanoseconds, and the jobs.
    void Since(std::int64_t& nanoseconds, int& jobs) const
    {
        nanoseconds = 0;
        std::int64_t count = 0;
        for (size_t slot = 0; slot < m_Time.size(); ++slot)
        {
            nanoseconds += m_Scheduler.GetJobCpuNanoseconds(int(slot)) - m_Time[slot];
            count += m_Scheduler.GetJobCount(int(slot)) - m_Jobs[slot];
        }
        jobs = int(count);
    }

private:
    const JobScheduler& m_Scheduler;
    std::vector<std::int64_t> m_Time, m_Jobs;
};

// The critical path of `items` alike pieces of work, `work` in all, taken one
// at a time by `helpers` jobs, each on a core of its own: the helper with the
// most does ceil(items / helpers) of them.
inline double CriticalPath(double work, int items, int helpers)
{
    if (items <= 0 || helpers <= 0)
        return work;
    return work * double((items + helpers - 1) / helpers) / double(items);
}
