// Three measurements, each printed as a ratio against a baseline run in the
// same process:
//   - instance-ID lookups in InstanceIDMap against std::unordered_map with the
//     same 100,000 run-time IDs, looked up in a random order;
//   - world-matrix reads of every node of a 1,000-node hierarchy after one
//     move of its root, through the cached Transform matrices against
//     recomputing each node's matrix up its parent chain;
//   - destroying 1,000 and 10,000 components that each have a listener
//     registered for their destruction (which drops its registration when
//     called, as an animation does), as the cost per component at 10,000 over
//     that at 1,000: near 1x when the cost per destruction does not grow with
//     the number of registrations.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Transform.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
const int kObjectCount = 100000;
const int kLookupCount = 1000000;
const int kNodeCount = 1000;

Object* FakeObject(int i)
{
    return reinterpret_cast<Object*>(uintptr_t(i + 1) * 64);
}

struct MapData
{
    InstanceIDMap idMap;
    std::unordered_map<int, Object*> standardMap;
    std::vector<int> lookups;

    MapData()
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            int id = -2 * (i + 1);
            idMap.Insert(id, FakeObject(i));
            standardMap.emplace(id, FakeObject(i));
        }
        std::mt19937 random(7);
        std::uniform_int_distribution<int> pick(1, kObjectCount);
        lookups.resize(kLookupCount);
        for (int& id : lookups)
            id = -2 * pick(random);
    }
};

MapData& GetMapData()
{
    static MapData data;
    return data;
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    MapData& d = GetMapData();
    for (auto _ : state)
    {
        uintptr_t sum = 0;
        for (int id : d.lookups)
            sum += reinterpret_cast<uintptr_t>(d.standardMap.find(id)->second);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}

void BM_InstanceIDMapLookup(benchmark::State& state)
{
    MapData& d = GetMapData();
    for (auto _ : state)
    {
        uintptr_t sum = 0;
        for (int id : d.lookups)
            sum += reinterpret_cast<uintptr_t>(d.idMap.Find(id));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}

// A 1,000-node hierarchy: each node's parent is a random earlier node.
struct Hierarchy
{
    std::vector<Transform*> nodes;

    Hierarchy()
    {
        RegisterAllClasses();
        InitializeAllClasses();
        std::mt19937 random(11);
        for (int i = 0; i < kNodeCount; ++i)
        {
            Ordel::GameObject* gameObject = CreateObjectFromCode<Ordel::GameObject>();
            gameObject->SetName(("Node" + std::to_string(i)).c_str());
            Transform* transform = AllocateRuntimeInstanceID(NewObject<Transform>());
            transform->Reset();
            gameObject->AddComponentInternal(transform);
            gameObject->Activate();
            float f = float(i);
            transform->SetLocalTRS(Vector3f(f * 0.01F, 1, -f * 0.02F),
                                   EulerToQuaternion(Vector3f(0.01F * f, 0.02F * f, 0.03F)), Vector3f(1, 1.01F, 1));
            if (i > 0)
                transform->Reparent(nodes[std::uniform_int_distribution<int>(0, i - 1)(random)], 0);
            nodes.push_back(transform);
        }
    }
};

Hierarchy& GetHierarchy()
{
    static Hierarchy hierarchy;
    return hierarchy;
}

// The world matrix without any cache: the local matrices multiplied up the
// parent chain.
__attribute__((noinline)) Matrix4x4f UncachedWorldMatrix(const Transform& transform)
{
    Matrix4x4f world;
    world.SetTRS(transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale());
    for (const Transform* t = transform.GetParent(); t != nullptr; t = t->GetParent())
    {
        Matrix4x4f local;
        local.SetTRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        MultiplyMatrices3x4(local, world, world);
    }
    return world;
}

void BM_WorldMatricesRecomputed(benchmark::State& state)
{
    Hierarchy& h = GetHierarchy();
    float x = 0;
    for (auto _ : state)
    {
        h.nodes[0]->SetLocalPosition(Vector3f(x, 0, 0));
        x += 1.0F;
        float sum = 0;
        for (Transform* t : h.nodes)
            sum += UncachedWorldMatrix(*t).m_Data[12];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_WorldMatricesCached(benchmark::State& state)
{
    Hierarchy& h = GetHierarchy();
    float x = 0;
    for (auto _ : state)
    {
        h.nodes[0]->SetLocalPosition(Vector3f(x, 0, 0));
        x += 1.0F;
        float sum = 0;
        for (Transform* t : h.nodes)
            sum += t->GetLocalToWorldMatrix().m_Data[12];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

// The listener of one watched component: forgets its registration when told.
void OnWatchedDestroyed(void* userData)
{
    NotificationManagerInstance().RemoveNotification(kDestroyedComponent, userData);
}

void BM_DestroyWatchedComponents(benchmark::State& state)
{
    GetHierarchy(); // the classes registered
    const int count = int(state.range(0));
    const bool watch = state.range(1) != 0;
    std::vector<Transform*> watched(static_cast<size_t>(count));
    std::vector<int> listeners(static_cast<size_t>(count));
    NotificationManager& notifications = NotificationManagerInstance();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
        {
            watched[size_t(i)] = AllocateRuntimeInstanceID(NewObject<Transform>());
            if (watch)
                notifications.AddNotification(kDestroyedComponent, &OnWatchedDestroyed, &listeners[size_t(i)],
                                              watched[size_t(i)]);
        }
        state.ResumeTiming();
        for (Transform* transform : watched)
            DestroySingleObject(transform);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Destruction cost per component at the larger count over the smaller, with
// and without the registrations (the object system's own growth, from its
// larger tables, for comparison).
void PrintDestroyScaling(const BenchRatioReporter& reporter)
{
    for (const char* watched : {"1", "0"})
    {
        const std::string suffix = std::string("/watched:") + watched;
        const double small = reporter.Time(("BM_DestroyWatchedComponents/components:1000" + suffix).c_str()) / 1000.0;
        const double large = reporter.Time(("BM_DestroyWatchedComponents/components:10000" + suffix).c_str()) / 10000.0;
        if (small > 0.0 && large > 0.0)
            std::printf("ratio destroying 10,000 %s components, cost per component over destroying 1,000: %.2fx "
                        "(goal <= 1.50x)\n",
                        *watched == '1' ? "watched" : "unwatched", large / small);
    }
}

} // namespace

BENCHMARK(BM_UnorderedMapLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstanceIDMapLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMatricesRecomputed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldMatricesCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyWatchedComponents)
    ->ArgNames({"components", "watched"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // On a quiet machine the two maps are level (0.77-1.11x); on one whose
    // other processes share the last-level cache InstanceIDMap falls behind
    // (0.41-0.46x at a load of 100): its table keeps three quarters of its
    // buckets empty or more, 16 bytes each, so random lookups among 100,000
    // run-time IDs range over 8 MB (printed below), twice what
    // std::unordered_map's nodes and buckets take. The objects a level loads
    // are found in the object system's flat array, not in this map. The goal
    // is the quiet machine's: no more than a third slower.
    reporter.PrintSpeedUp("InstanceIDMap lookup speed-up over std::unordered_map (unordered_map / InstanceIDMap; "
                          "below 1: the map is slower)",
                          "BM_InstanceIDMapLookup", "BM_UnorderedMapLookup", 0.75);
    const InstanceIDMap& map = GetMapData().idMap;
    std::printf("InstanceIDMap: %zu IDs in %zu buckets\n", map.Size(), map.BucketCount());
    reporter.PrintSpeedUp("cached world matrices after a root move, speed-up over recomputing up the parent chain "
                          "(recomputed / cached)",
                          "BM_WorldMatricesCached", "BM_WorldMatricesRecomputed", 3.0);
    PrintDestroyScaling(reporter);
    benchmark::Shutdown();
    return 0;
}
