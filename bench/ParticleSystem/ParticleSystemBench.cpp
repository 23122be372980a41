// The particle update of 10 systems x 1,000 live particles, one frame at a
// time, with the job scheduler on 1 and on 8 worker threads: wall-clock ms
// per frame for each and their ratio (the scaling). Then the heap
// allocations of 100 steady frames, counted at the C allocation functions
// the memory manager takes its blocks from (the temporary stack's blocks
// are not allocations): a steady frame should make none.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Threads/JobScheduler.h"
#include "bench/BenchRatio.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Every heap block the process takes from C, counted (linked with --wrap).
namespace
{
std::atomic<long> gHeapAllocations{0};
}

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* ptr, size_t size);
int __real_posix_memalign(void** out, size_t align, size_t size);
void* __real_aligned_alloc(size_t align, size_t size);

void* __wrap_malloc(size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* ptr, size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_realloc(ptr, size);
}
int __wrap_posix_memalign(void** out, size_t align, size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_posix_memalign(out, align, size);
}
void* __wrap_aligned_alloc(size_t align, size_t size)
{
    gHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __real_aligned_alloc(align, size);
}
}

namespace
{
const int kSystems = 10;
const int kParticles = 1000;
const float kFrame = 1.0f / 60.0f;

std::vector<ParticleSystem*> gSystems;

int LiveParticles()
{
    int live = 0;
    for (ParticleSystem* system : gSystems)
        live += system->GetParticleCount();
    return live;
}

// Ten systems that fill to their cap within the warm-up and stay there:
// emission outruns the lifetime, the default cone shape and speed.
void MakeSystems()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.push_back({ClassID(ParticleSystem), &ParticleSystem::ClassRegistrar});
    RegisterEngineClasses(classes);
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    SetIsPlaying(true);
    MakePlayerLoopManagers();
    for (int i = 0; i < kSystems; ++i)
    {
        Ordel::GameObject& gameObject = CreateGameObject("bench");
        gameObject.GetTransformPtr()->SetPosition(Vector3f(float(i) * 10.0f, 0.0f, 0.0f));
        ParticleSystem& system = *static_cast<ParticleSystem*>(AddComponent(gameObject, ClassID(ParticleSystem)));
        system.GetSettings().randomSeed = 100 + i;
        InitialModule& initial = system.GetInitialModule();
        initial.startLifetime.scalar = 3.0f;
        initial.maxNumParticles = kParticles;
        initial.Validate();
        system.GetEmissionModule().GetEmissionData().rate.scalar = 2.0f * kParticles;
        system.GetEmissionModule().Validate();
        system.PostLoad(kPostLoadCreated);
        system.Play();
        gSystems.push_back(&system);
    }
    for (int frame = 0; frame < 120; ++frame)
        ParticleSystem::UpdateAll(kFrame);
}

void UseWorkers(int workers)
{
    DestroyJobScheduler();
    CreateJobScheduler(workers);
    ParticleSystem::UpdateAll(kFrame);
}

void BM_ParticleFrame(benchmark::State& state)
{
    UseWorkers(int(state.range(0)));
    for (auto _ : state)
        ParticleSystem::UpdateAll(kFrame);
}
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);

// Wall-clock medians per worker count.
class ScalingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_Medians[run.run_name.args] = run.GetAdjustedRealTime();
    }

    void Print() const
    {
        const auto one = m_Medians.find("1");
        const auto eight = m_Medians.find("8");
        if (one == m_Medians.end() || eight == m_Medians.end())
            return;
        std::printf("%d systems x %d particles: %.3f ms per frame on 1 worker, %.3f ms on 8\n", kSystems, kParticles,
                    one->second, eight->second);
        std::printf("ratio frame on 1 worker / on 8 workers: %.2fx\n", one->second / eight->second);
    }

private:
    std::map<std::string, double> m_Medians;
};
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    MakeSystems();
    ScalingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print();

    // New workers take their temporary stacks on their first jobs: warm up.
    UseWorkers(8);
    for (int frame = 0; frame < 100; ++frame)
        ParticleSystem::UpdateAll(kFrame);
    const long before = gHeapAllocations.load();
    for (int frame = 0; frame < 100; ++frame)
        ParticleSystem::UpdateAll(kFrame);
    const long allocations = gHeapAllocations.load() - before;
    std::printf("heap allocations per steady frame: %.2f (%ld in 100 frames, %d live particles)\n",
                double(allocations) / 100.0, allocations, LiveParticles());
    benchmark::Shutdown();
    return 0;
}
