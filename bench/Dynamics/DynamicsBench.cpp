// The physics kit against Bullet used directly, on the same scenes with the
// same settings in the same run:
//  - a settling pile: N boxes in columns of four, dropped a little onto a
//    ground box, stepped 100 fixed steps (2 s), by which time Bullet has put
//    every column to sleep; the time per step over the whole run, and how
//    many bodies sleep at its end in each (they should be the same);
//  - one fixed step of N spheres resting on the ground and kept awake (every
//    step solves every contact): the kit's cost per solved body;
//  - the closest-hit ray cast against 1000 static boxes.
// Bodies are made as the engine makes them: one collider each, mass and
// inertia from the shape, the engine's default material (friction 0.6).

#include "External/physicskit/PhysicsKit.h"
#include "bench/BenchRatio.h"
#include "bench/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
const float kStep = 0.02f;
const float kRadius = 0.5f;
const float kHalf = 0.5f;
const float kFriction = 0.6f; // the engine's default material
const int kSettleSteps = 100;
const int kRayColliders = 1000;

// Point i of n on a square grid.
btVector3 GridPoint(int i, int n, float spacing, float height)
{
    const int side = int(std::ceil(std::sqrt(float(n))));
    return btVector3(float(i % side) * spacing, height, float(i / side) * spacing);
}

float GroundHalf(int n, float spacing)
{
    return std::ceil(std::sqrt(float(n))) * spacing + 10.0f;
}

physicskit::Vec3 ToKit(const btVector3& v)
{
    return physicskit::Vec3(v.x(), v.y(), v.z());
}

// The kit, as the engine uses it.
struct KitWorld
{
    static constexpr const char* kName = "kit";
    explicit KitWorld(bool keepAwake)
    {
        // One SDK for the process, as in the engine; the sleep velocities
        // are read when a body is made.
        static physicskit::SDK* shared = physicskit::CreateSDK(nullptr, nullptr, physicskit::SDKDesc());
        sdk = shared;
        sdk->setParameter(physicskit::kParamSleepLinearVelocitySquared, keepAwake ? 0.0f : 0.15f * 0.15f);
        sdk->setParameter(physicskit::kParamSleepAngularVelocitySquared, keepAwake ? 0.0f : 0.14f * 0.14f);
        physicskit::SceneDesc desc;
        desc.gravity = physicskit::Vec3(0, -9.81f, 0);
        scene = sdk->createScene(desc);
        physicskit::MaterialDesc material;
        material.dynamicFriction = material.staticFriction = kFriction;
        scene->getMaterialFromIndex(0)->loadFromDesc(material);
    }
    ~KitWorld() { sdk->releaseScene(*scene); }

    void Ground(int n, float spacing)
    {
        physicskit::ShapeDesc ground;
        ground.type = physicskit::kShapeBox;
        const float half = GroundHalf(n, spacing);
        ground.dimensions = physicskit::Vec3(half, 0.5f, half);
        Static(ground, physicskit::Vec3(0, -0.5f, 0));
    }

    void Static(const physicskit::ShapeDesc& shape, const physicskit::Vec3& position)
    {
        const physicskit::ShapeDesc* shapes[] = {&shape};
        physicskit::ActorDesc actor;
        actor.shapes = shapes;
        actor.shapeCount = 1;
        actor.globalPose.p = position;
        scene->createActor(actor);
    }

    // A body with mass 1 whose inertia comes from its shape, made as the
    // engine's rigid body makes it.
    void Body(const physicskit::ShapeDesc& shape, const btVector3& position)
    {
        const physicskit::ShapeDesc* shapes[] = {&shape};
        physicskit::BodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = physicskit::Vec3(1, 1, 1);
        physicskit::ActorDesc actor;
        actor.body = &body;
        actor.shapes = shapes;
        actor.shapeCount = 1;
        actor.globalPose.p = ToKit(position);
        physicskit::Actor* made = scene->createActor(actor);
        made->updateMassFromShapes(0.0f, 1.0f);
        actors.push_back(made);
    }

    void Step()
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(true);
    }

    int Sleeping() const
    {
        int count = 0;
        for (const physicskit::Actor* actor : actors)
            count += actor->isSleeping() ? 1 : 0;
        return count;
    }

    static std::unique_ptr<KitWorld> Pile(int n)
    {
        std::unique_ptr<KitWorld> world(new KitWorld(false));
        world->Ground(n, 2.0f);
        physicskit::ShapeDesc box;
        box.type = physicskit::kShapeBox;
        box.dimensions = physicskit::Vec3(kHalf, kHalf, kHalf);
        for (int i = 0; i < n; ++i)
            world->Body(box, PilePoint(i, n));
        return world;
    }

    static std::unique_ptr<KitWorld> AwakeSpheres(int n)
    {
        std::unique_ptr<KitWorld> world(new KitWorld(true));
        world->Ground(n, 2.0f);
        physicskit::ShapeDesc sphere;
        sphere.type = physicskit::kShapeSphere;
        sphere.radius = kRadius;
        for (int i = 0; i < n; ++i)
            world->Body(sphere, GridPoint(i, n, 2.0f, kRadius));
        return world;
    }

    physicskit::SDK* sdk = nullptr;
    physicskit::Scene* scene = nullptr;
    std::vector<physicskit::Actor*> actors;
};

// Bullet with the same bodies, shapes, materials and solver settings
// (bench/BulletScene.h).
struct BulletWorld : BulletScene
{
    static constexpr const char* kName = "Bullet";
    explicit BulletWorld(bool keepAwake) : BulletScene(keepAwake) {}

    void Ground(int n, float spacing)
    {
        const float half = GroundHalf(n, spacing);
        AddStatic(new btBoxShape(btVector3(half, 0.5f, half)), btVector3(0, -0.5f, 0));
    }

    void Step() { BulletScene::Step(kStep); }

    static std::unique_ptr<BulletWorld> Pile(int n)
    {
        std::unique_ptr<BulletWorld> world(new BulletWorld(false));
        world->Ground(n, 2.0f);
        for (int i = 0; i < n; ++i)
        {
            btBoxShape* box = new btBoxShape(btVector3(kHalf, kHalf, kHalf));
            box->setMargin(0.04f);
            world->Body(box, PilePoint(i, n));
        }
        return world;
    }

    static std::unique_ptr<BulletWorld> AwakeSpheres(int n)
    {
        std::unique_ptr<BulletWorld> world(new BulletWorld(true));
        world->Ground(n, 2.0f);
        for (int i = 0; i < n; ++i)
            world->Body(new btSphereShape(kRadius), GridPoint(i, n, 2.0f, kRadius));
        return world;
    }
};

// Bodies asleep at the end of the last settling run, by benchmark name.
std::map<std::string, int> gSleeping;

// One run is a whole pile settling; the time is per step.
template<class World>
void BM_SettlingPile(benchmark::State& state)
{
    const int n = int(state.range(0));
    int sleeping = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<World> world = World::Pile(n);
        state.ResumeTiming();
        for (int i = 0; i < kSettleSteps; ++i)
            world->Step();
        state.PauseTiming();
        sleeping = world->Sleeping();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSettleSteps);
    state.counters["sleeping"] = sleeping;
    gSleeping[std::string(World::kName) + "/" + std::to_string(n)] = sleeping;
}

template<class World>
void BM_AwakeStep(benchmark::State& state)
{
    // Kept from repetition to repetition: the scene stays the same awake one.
    static std::map<int, std::unique_ptr<World>> worlds;
    const int n = int(state.range(0));
    std::unique_ptr<World>& world = worlds[n];
    if (!world)
    {
        world = World::AwakeSpheres(n);
        for (int i = 0; i < 20; ++i) // settle onto the ground
            world->Step();
    }
    for (auto _ : state)
        world->Step();
    state.SetItemsProcessed(state.iterations() * n);
}

// The ray targets: 1000 boxes on a grid, rays straight down on them.
std::vector<btVector3> RayOrigins()
{
    std::vector<btVector3> origins;
    for (int i = 0; i < 256; ++i)
        origins.push_back(GridPoint((i * 97) % kRayColliders, kRayColliders, 3.0f, 50.0f));
    return origins;
}

void BM_KitRaycast(benchmark::State& state)
{
    static std::unique_ptr<KitWorld> world;
    if (!world)
    {
        world.reset(new KitWorld(false));
        for (int i = 0; i < kRayColliders; ++i)
        {
            physicskit::ShapeDesc box;
            box.type = physicskit::kShapeBox;
            box.dimensions = physicskit::Vec3(1, 1, 1);
            world->Static(box, ToKit(GridPoint(i, kRayColliders, 3.0f, 1.0f)));
        }
    }
    const std::vector<btVector3> origins = RayOrigins();
    size_t next = 0;
    for (auto _ : state)
    {
        physicskit::Ray ray;
        ray.orig = ToKit(origins[next++ % origins.size()]);
        ray.dir = physicskit::Vec3(0, -1, 0);
        physicskit::RaycastHit hit;
        benchmark::DoNotOptimize(world->scene->raycastClosestShape(ray, physicskit::kAllShapes, hit));
    }
}

void BM_BulletRaycast(benchmark::State& state)
{
    static std::unique_ptr<BulletWorld> world;
    if (!world)
    {
        world.reset(new BulletWorld(false));
        for (int i = 0; i < kRayColliders; ++i)
            world->AddStatic(new btBoxShape(btVector3(1, 1, 1)), GridPoint(i, kRayColliders, 3.0f, 1.0f));
        world->world.updateAabbs();
    }
    const std::vector<btVector3> origins = RayOrigins();
    size_t next = 0;
    for (auto _ : state)
    {
        const btVector3& o = origins[next++ % origins.size()];
        const btVector3 to = o - btVector3(0, 1000.0f, 0);
        btCollisionWorld::ClosestRayResultCallback callback(o, to);
        world->world.rayTest(o, to, callback);
        benchmark::DoNotOptimize(callback.m_collisionObject);
    }
}
} // namespace

// A settling run of 10,000 bodies takes seconds: three of them are enough.
BENCHMARK_TEMPLATE(BM_SettlingPile, KitWorld)->Arg(1000)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SettlingPile, BulletWorld)->Arg(1000)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AwakeStep, KitWorld)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AwakeStep, BulletWorld)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycast)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"1000", "10000"})
    {
        const std::string kit = std::string("BM_SettlingPile<KitWorld>/") + count;
        const std::string bullet = std::string("BM_SettlingPile<BulletWorld>/") + count;
        reporter.PrintRatio((std::string("settling pile of ") + count + " bodies, per step: kit / Bullet directly").c_str(),
                            kit.c_str(), bullet.c_str(), 1.3);
        const auto kitSleeping = gSleeping.find(std::string("kit/") + count);
        const auto bulletSleeping = gSleeping.find(std::string("Bullet/") + count);
        if (kitSleeping != gSleeping.end() && bulletSleeping != gSleeping.end())
            std::printf("settling pile of %s bodies: %d asleep with the kit, %d with Bullet directly after %d steps\n",
                        count, kitSleeping->second, bulletSleeping->second, kSettleSteps);
        reporter.PrintRatio((std::string("step of ") + count + " awake bodies: kit / Bullet directly").c_str(),
                            (std::string("BM_AwakeStep<KitWorld>/") + count).c_str(),
                            (std::string("BM_AwakeStep<BulletWorld>/") + count).c_str(), 1.3);
    }
    reporter.PrintRatio("closest ray cast against 1000 colliders: kit / Bullet directly", "BM_KitRaycast",
                        "BM_BulletRaycast", 1.3);
    benchmark::Shutdown();
    return 0;
}
