// The particle update, one frame at a time, with the job scheduler on 1 and
// on 8 worker threads, wall-clock ms per frame, for two scenes: 100 small
// systems of 50 particles (a level's sparks and puffs: the update runs on the
// calling thread, and 8 workers must cost no more than one) and 10 systems of
// 10,000 particles (work enough to share out: the speed-up of 8 workers).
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

void BM_ParticleFrame(benchmark::State& state)
{
    UseScene(int(state.range(0)));
    UseWorkers(int(state.range(1)));
    for (auto _ : state)
        ParticleSystem::UpdateAll(kFrame);
    state.counters["particles"] = LiveParticles();
}
BENCHMARK(BM_ParticleFrame)
    ->ArgNames({"scene", "workers"})
    ->Args({0, 1})
    ->Args({0, 8})
    ->Args({1, 1})
    ->Args({1, 8})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::string Case(int scene, int workers)
{
    return "BM_ParticleFrame/scene:" + std::to_string(scene) + "/workers:" + std::to_string(workers);
}
} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    SetUpClasses();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int scene = 0; scene < 2; ++scene)
    {
        const double one = reporter.RealTime(Case(scene, 1).c_str());
        const double eight = reporter.RealTime(Case(scene, 8).c_str());
        if (one > 0.0 && eight > 0.0)
            std::printf("%d systems x %d particles: %.3f ms per frame on 1 worker, %.3f ms on 8\n",
                        kScenes[scene].systems, kScenes[scene].particles, one, eight);
    }
    reporter.PrintRealTimeRatio("100 systems x 50 particles: frame on 8 workers / on 1", Case(0, 8).c_str(),
                                Case(0, 1).c_str(), 1.05);
    reporter.PrintSpeedUp("10 systems x 10,000 particles: speed-up of 8 workers over 1", Case(1, 8).c_str(),
                          Case(1, 1).c_str(), 0.0);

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
