// The particle update, one frame at a time, with the job scheduler on no
// worker (every system updated on the calling thread) and on 8 workers, for
// two scenes: 100 small systems of 50 particles (a level's sparks and puffs)
// and 10 systems of 10,000 particles. The speed-up is measured CPU-time-fair,
// so that a loaded machine judges the work's division and not the scheduler
// of the machine: with the workers the update jobs' CPU time in all threads
// is counted (JobScheduler::SetJobTimesMeasured), with the jobs that took the
// systems; the frame's critical path is the part outside the jobs plus the
// share of the jobs' time that the job with the most systems does (see
// bench/JobTimes.h), and the speed-up is the frame on one thread over that. Beside it, the jobs' CPU
// time in all threads over the frame on one thread says the split does the
// same work. The wall-clock frame on 8 workers over one thread is printed
// too: it follows the critical path where the machine has free cores.
// Then the heap allocations of 100 steady frames of the large scene on 8
// workers, counted at the C allocation functions the memory manager takes its
// blocks from (the temporary stack's blocks are not allocations): a steady
// frame should make none.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Threads/JobScheduler.h"
#include "bench/BenchRatio.h"
#include "bench/JobTimes.h"

#include <algorithm>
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
const float kFrame = 1.0f / 60.0f;

struct Scene
{
    int systems;
    int particles;
};
const Scene kScenes[] = {{100, 50}, {10, 10000}};

std::vector<ParticleSystem*> gSystems;
int gScene = -1;
int gWorkers = -1;

int LiveParticles()
{
    int live = 0;
    for (ParticleSystem* system : gSystems)
        live += system->GetParticleCount();
    return live;
}

void SetUpClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.push_back({ClassID(ParticleSystem), &ParticleSystem::ClassRegistrar});
    RegisterEngineClasses(classes);
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    SetIsPlaying(true);
    MakePlayerLoopManagers();
}

// Systems that fill to their cap within the warm-up and stay there:
// emission outruns the lifetime, the default cone shape and speed.
void UseScene(int index)
{
    if (gScene == index)
        return;
    for (ParticleSystem* system : gSystems)
        DestroyObjectHighLevel(system->GetGameObjectPtr());
    gSystems.clear();
    gScene = index;
    const Scene& scene = kScenes[index];
    for (int i = 0; i < scene.systems; ++i)
    {
        Ordel::GameObject& gameObject = CreateGameObject("bench");
        gameObject.GetTransformPtr()->SetPosition(Vector3f(float(i) * 10.0f, 0.0f, 0.0f));
        ParticleSystem& system = *static_cast<ParticleSystem*>(AddComponent(gameObject, ClassID(ParticleSystem)));
        system.GetSettings().randomSeed = 100 + i;
        InitialModule& initial = system.GetInitialModule();
        initial.startLifetime.scalar = 3.0f;
        initial.maxNumParticles = scene.particles;
        initial.Validate();
        system.GetEmissionModule().GetEmissionData().rate.scalar = 2.0f * float(scene.particles);
        system.GetEmissionModule().Validate();
        system.PostLoad(kPostLoadCreated);
        system.Play();
        gSystems.push_back(&system);
    }
    for (int frame = 0; frame < 40; ++frame)
        ParticleSystem::UpdateAll(kFrame);
}

void UseWorkers(int workers)
{
    if (gWorkers == workers)
        return;
    gWorkers = workers;
    DestroyJobScheduler();
    CreateJobScheduler(workers);
    ParticleSystem::UpdateAll(kFrame);
}

// The measured frames on the workers: the jobs' CPU time in all thread slots,
// and the critical path of the frame's systems over the jobs that took them.
struct MeasuredFrames
{
    std::vector<double> jobsMs;
    std::vector<double> criticalMs;
};
MeasuredFrames gMeasured[2];

void BM_ParticleFrame(benchmark::State& state)
{
    const int scene = int(state.range(0));
    UseScene(scene);
    UseWorkers(int(state.range(1)));
    JobScheduler& scheduler = GetJobScheduler();
    const bool measure = scheduler.GetThreadSlotCount() > 1;
    JobTimes times(scheduler);
    scheduler.SetJobTimesMeasured(measure);
    for (auto _ : state)
    {
        if (!measure)
        {
            ParticleSystem::UpdateAll(kFrame);
            continue;
        }
        times.Start();
        ParticleSystem::UpdateAll(kFrame);
        state.PauseTiming();
        std::int64_t spent = 0;
        int helpers = 0;
        times.Since(spent, helpers);
        MeasuredFrames& measured = gMeasured[scene];
        measured.jobsMs.push_back(double(spent) * 1e-6);
        measured.criticalMs.push_back(CriticalPath(double(spent), kScenes[scene].systems, helpers) * 1e-6);
        state.ResumeTiming();
    }
    scheduler.SetJobTimesMeasured(false);
    state.counters["particles"] = LiveParticles();
}
BENCHMARK(BM_ParticleFrame)
    ->ArgNames({"scene", "workers"})
    ->Args({0, 0})
    ->Args({0, 8})
    ->Args({1, 0})
    ->Args({1, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::string Case(int scene, int workers)
{
    return "BM_ParticleFrame/scene:" + std::to_string(scene) + "/workers:" + std::to_string(workers);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The scene's rows: the work on 8 workers against the frame on one thread
// (its CPU time), and the wall-clock frames.
void PrintScene(const BenchRatioReporter& reporter, int scene, double speedUpGoal)
{
    const double one = reporter.Time(Case(scene, 0).c_str());
    const MeasuredFrames& measured = gMeasured[scene];
    if (one <= 0.0 || measured.jobsMs.empty())
        return;
    const std::string name = std::to_string(kScenes[scene].systems) + " systems x " +
                             std::to_string(kScenes[scene].particles) + " particles";
    const double jobs = Median(measured.jobsMs);
    // The part outside the jobs: the one-thread frame less the jobs' work,
    // not the calling thread's time outside them, which holds its wait for
    // the other threads.
    const double outside = std::max(0.0, one - jobs);
    const double critical = outside + Median(measured.criticalMs);
    std::printf("%s: %.3f ms per frame on one thread; on 8 workers %.3f ms in jobs, %.3f ms on their critical "
                "path, %.3f ms wall clock\n",
                name.c_str(), one, jobs, Median(measured.criticalMs), reporter.RealTime(Case(scene, 8).c_str()));
    if (jobs > 0.0)
        std::printf("ratio %s on 8 workers: the jobs' CPU time in all threads / the frame on one thread (same work): "
                    "%.2fx (goal <= 1.35x)\n",
                    name.c_str(), jobs / one);
    // Modelled, not timed: the critical path is computed from the jobs' CPU
    // times as if each job had a core of its own (bench/JobTimes.h).
    std::printf("ratio %s on 8 workers: modelled speed-up on the critical path, not timed (the frame on one thread / "
                "the part outside the jobs and the systems' critical path modelled from the jobs' CPU times): %.2fx "
                "(goal >= %.2fx)\n",
                name.c_str(), one / std::max(critical, 1e-9), speedUpGoal);
    reporter.PrintRealTimeSpeedUp((name + " on 8 workers: wall-clock speed-up (one thread / 8 workers)").c_str(),
                          Case(scene, 8).c_str(), Case(scene, 0).c_str(), speedUpGoal * 0.5);
}
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    SetUpClasses();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The small systems make four jobs' worth of work; the large ones are ten
    // jobs over nine threads, five times the work of the busiest.
    PrintScene(reporter, 0, 1.5);
    PrintScene(reporter, 1, 3.5);

    // New workers take their temporary stacks on their first jobs: warm up.
    UseScene(1);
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
