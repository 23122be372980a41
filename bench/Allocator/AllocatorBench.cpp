// Labelled allocation against plain malloc/free, measured in the same run.
// Each case takes a batch of blocks of mixed sizes and frees them again; the
// program ends by printing each labelled case's time as a ratio of malloc's.

#include "Runtime/Allocator/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{
const int kBatch = 512;

size_t SizeFor(int i) { return 16 + size_t(i * 37) % 240; }

void BM_Malloc(benchmark::State& state)
{
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = std::malloc(SizeFor(i));
        benchmark::DoNotOptimize(blocks.data());
        for (int i = 0; i < kBatch; ++i)
            std::free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void LabelledBatch(benchmark::State& state, MemLabelId label)
{
    std::vector<void*> blocks(kBatch);
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = AllocateWithLabel(SizeFor(i), 16, label, kAllocateOptionNone, __FILE__, __LINE__);
        benchmark::DoNotOptimize(blocks.data());
        // Temporary memory is normally given back newest first.
        for (int i = kBatch; i-- > 0;)
            FreeWithLabel(blocks[i], label);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_LabelledHeap(benchmark::State& state) { LabelledBatch(state, kMemAudio); }
void BM_LabelledTemp(benchmark::State& state) { LabelledBatch(state, kMemAudioTemp); }

BENCHMARK(BM_Malloc);
BENCHMARK(BM_LabelledHeap);
BENCHMARK(BM_LabelledTemp);
BENCHMARK(BM_LabelledHeap)->Threads(4);
BENCHMARK(BM_Malloc)->Threads(4);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_Times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Both sides take and free the same blocks: a same-work ratio, with its goal.
    void PrintRatio(const char* name, const char* baseline, double goal) const
    {
        auto it = m_Times.find(name);
        auto base = m_Times.find(baseline);
        if (it == m_Times.end() || base == m_Times.end() || base->second <= 0)
            return;
        std::printf("ratio %s / %s: %.2fx (goal <= %.2fx)\n", name, baseline, it->second / base->second, goal);
    }

private:
    std::map<std::string, double> m_Times;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("BM_LabelledHeap", "BM_Malloc", 2.0);
    reporter.PrintRatio("BM_LabelledTemp", "BM_Malloc", 1.0);
    reporter.PrintRatio("BM_LabelledHeap/threads:4", "BM_Malloc/threads:4", 2.5);
    benchmark::Shutdown();
    return 0;
}
