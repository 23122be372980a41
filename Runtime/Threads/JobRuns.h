#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// Items [0, count) of one piece of work shared out among the threads that run
// a job group: dealt into one unbroken run per thread slot (the waiting thread
// and each worker, JobScheduler::CurrentThreadSlot), by weight. Each thread
// works through its own run first, then through what is left of the others'.
// The same items dealt to the same number of runs give every run the same
// items, so work repeated each frame over the same data (skinning the same
// meshes) finds most of its data in the cache of the core that did it last
// frame; handing items out to whoever asks first scatters them over every
// core's cache instead.
//
// Which workers take a group's jobs varies from frame to frame (one loses
// the race for the last job, another takes it), so a thread remembers the
// run it opened last (took the first item of) and starts there next time:
// the runs settle on the threads that take them.
//
// Deal before the jobs that take items are submitted, and not again until
// the group has been waited for. The run table is kept from deal to deal, so
// steady dealing allocates nothing.
class JobRuns
{
public:
    JobRuns();

    // weight(i) >= 0 is item i's share of the work; run r ends nearest to
    // where the running total reaches r + 1 equal shares. At most one run
    // per item, and at least one run.
    template<typename Weight>
    void Deal(int itemCount, int runCount, Weight&& weight);

    int GetRunCount() const { return m_RunCount; }
    // Run r's items as dealt: [GetRunBegin(r), GetRunEnd(r)).
    int GetRunBegin(int r) const { return r == 0 ? 0 : m_Runs[r - 1].end; }
    int GetRunEnd(int r) const { return m_Runs[r].end; }

    // Calls work(item) for each item the calling thread takes, its own run
    // first (the run the slot opened last time, else slot modulo the run
    // count), until no item is left anywhere. Every item is taken by
    // exactly one caller.
    template<typename Work>
    void Take(int slot, Work&& work);

private:
    struct alignas(64) Run
    {
        std::atomic<int> next{0};
        int end = 0;
    };

    void Reserve(int runCount);
    int OwnRun(int slot, int runCount) const;

    // The run each slot opened last (-1: none yet); a slot past the table
    // starts at slot modulo the run count. Written by its own slot only, and
    // only when it changes, so settled runs write nothing here.
    enum { kRememberedSlots = 64 };
    std::atomic<int> m_OpenedBy[kRememberedSlots];
    std::unique_ptr<Run[]> m_Runs;
    int m_Capacity = 0;
    int m_RunCount = 0;
};

inline JobRuns::JobRuns()
{
    for (std::atomic<int>& run : m_OpenedBy)
        run.store(-1, std::memory_order_relaxed);
}

inline int JobRuns::OwnRun(int slot, int runCount) const
{
    slot = slot < 0 ? 0 : slot;
    const int opened = slot < kRememberedSlots ? m_OpenedBy[slot].load(std::memory_order_relaxed) : -1;
    return opened >= 0 && opened < runCount ? opened : slot % runCount;
}

inline void JobRuns::Reserve(int runCount)
{
    if (runCount <= m_Capacity)
        return;
    m_Runs.reset(new Run[runCount]);
    m_Capacity = runCount;
}

template<typename Weight>
void JobRuns::Deal(int itemCount, int runCount, Weight&& weight)
{
    itemCount = itemCount > 0 ? itemCount : 0;
    runCount = runCount > 1 ? runCount : 1;
    if (runCount > itemCount)
        runCount = itemCount > 0 ? itemCount : 1;
    Reserve(runCount);
    m_RunCount = runCount;
    double total = 0.0;
    for (int i = 0; i < itemCount; ++i)
        total += double(weight(i));
    const bool byCount = !(total > 0.0);
    int item = 0;
    double sum = 0.0;
    for (int r = 0; r < runCount; ++r)
    {
        Run& run = m_Runs[r];
        const int begin = item;
        run.next.store(begin, std::memory_order_relaxed);
        const bool last = r + 1 == runCount;
        const double share = (byCount ? double(itemCount) : total) * double(r + 1) / double(runCount);
        // An item joins the run while at least half of it lies within the
        // run's share; at least one item each, leaving one for every later run.
        const int limit = itemCount - (runCount - 1 - r);
        while (!last && item < limit)
        {
            const double w = byCount ? 1.0 : double(weight(item));
            if (item > begin && sum + w * 0.5 >= share)
                break;
            sum += w;
            ++item;
        }
        run.end = last ? itemCount : item;
    }
    // The jobs that take items are submitted after this; the scheduler hands
    // a job over with a release and an acquire step, so its taker sees these.
}

template<typename Work>
void JobRuns::Take(int slot, Work&& work)
{
    const int runCount = m_RunCount;
    if (runCount <= 0)
        return;
    const int own = OwnRun(slot, runCount);
    bool opened = false;
    for (int k = 0; k < runCount; ++k)
    {
        const int r = (own + k) % runCount;
        Run& run = m_Runs[r];
        const int begin = GetRunBegin(r);
        // A run already used up costs one load, not a write to its line.
        while (run.next.load(std::memory_order_relaxed) < run.end)
        {
            const int item = run.next.fetch_add(1, std::memory_order_relaxed);
            if (item >= run.end)
                break;
            if (item == begin && !opened)
            {
                opened = true;
                if (slot >= 0 && slot < kRememberedSlots && m_OpenedBy[slot].load(std::memory_order_relaxed) != r)
                    m_OpenedBy[slot].store(r, std::memory_order_relaxed);
            }
            work(item);
        }
    }
}
