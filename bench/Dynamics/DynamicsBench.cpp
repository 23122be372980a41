// The physics kit's overhead over Bullet used directly, on the same work in
// the same run: one fixed step of N spheres resting on a ground box (kept
// awake, so every step solves every contact), for N = 1000, 4000 and 16000,
// and the closest-hit ray cast against 1000 static boxes. Prints, for each,
// the kit's time over Bullet's.

#include "External/physicskit/PhysicsKit.h"

#include <benchmark/benchmark.h>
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
const int kRayColliders = 1000;

// Sphere i of n on a square grid, resting on the ground (top at y = 0).
btVector3 GridPoint(int i, int n, float spacing, float height)
{
    const int side = int(std::ceil(std::sqrt(float(n))));
    return btVector3(float(i % side) * spacing, height, float(i / side) * spacing);
}

float GroundHalf(int n, float spacing)
{
    return std::ceil(std::sqrt(float(n))) * spacing + 10.0f;
}

// The kit, as the engine uses it.
struct KitWorld
{
    explicit KitWorld(int spheres)
    {
        sdk = physicskit::CreateSDK(nullptr, nullptr, physicskit::SDKDesc());
        sdk->setParameter(physicskit::kParamSleepLinearVelocitySquared, 0.0f);
        sdk->setParameter(physicskit::kParamSleepAngularVelocitySquared, 0.0f);
        physicskit::SceneDesc desc;
        desc.gravity = physicskit::Vec3(0, -9.81f, 0);
        scene = sdk->createScene(desc);
        physicskit::ShapeDesc ground;
        ground.type = physicskit::kShapeBox;
        const float half = GroundHalf(spheres, 2.0f);
        ground.dimensions = physicskit::Vec3(half, 0.5f, half);
        Static(ground, physicskit::Vec3(0, -0.5f, 0));
        for (int i = 0; i < spheres; ++i)
        {
            physicskit::ShapeDesc shape;
            shape.type = physicskit::kShapeSphere;
            shape.radius = kRadius;
            const physicskit::ShapeDesc* shapes[] = {&shape};
            physicskit::BodyDesc body;
            body.mass = 1.0f;
            body.massSpaceInertia = physicskit::Vec3(0.1f, 0.1f, 0.1f);
            physicskit::ActorDesc actor;
            actor.body = &body;
            actor.shapes = shapes;
            actor.shapeCount = 1;
            const btVector3 p = GridPoint(i, spheres, 2.0f, kRadius);
            actor.globalPose.p = physicskit::Vec3(p.x(), p.y(), p.z());
            scene->createActor(actor);
        }
    }
    ~KitWorld() { physicskit::ReleaseSDK(sdk); }

    void Static(const physicskit::ShapeDesc& shape, const physicskit::Vec3& position)
    {
        const physicskit::ShapeDesc* shapes[] = {&shape};
        physicskit::ActorDesc actor;
        actor.shapes = shapes;
        actor.shapeCount = 1;
        actor.globalPose.p = position;
        scene->createActor(actor);
    }

    void Step()
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(true);
    }

    physicskit::SDK* sdk = nullptr;
    physicskit::Scene* scene = nullptr;
};

// Bullet with the same bodies, shapes and solver settings.
struct BulletWorld
{
    explicit BulletWorld(int spheres)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        const float half = GroundHalf(spheres, 2.0f);
        AddStatic(new btBoxShape(btVector3(half, 0.5f, half)), btVector3(0, -0.5f, 0));
        for (int i = 0; i < spheres; ++i)
        {
            shapes.emplace_back(new btSphereShape(kRadius));
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(),
                                                          btVector3(0.1f, 0.1f, 0.1f));
            bodies.emplace_back(new btRigidBody(info));
            bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), GridPoint(i, spheres, 2.0f, kRadius)));
            bodies.back()->setSleepingThresholds(0.0f, 0.0f);
            world.addRigidBody(bodies.back().get());
        }
    }
    ~BulletWorld()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    void AddStatic(btCollisionShape* shape, const btVector3& position)
    {
        shapes.emplace_back(shape);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        bodies.emplace_back(new btRigidBody(info));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world.addRigidBody(bodies.back().get());
    }

    void Step() { world.stepSimulation(kStep, 0, kStep); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

template<class World>
void BM_FixedStep(benchmark::State& state)
{
    World world(int(state.range(0)));
    for (int i = 0; i < 20; ++i)  // settle onto the ground
        world.Step();
    for (auto _ : state)
        world.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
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
    KitWorld world(0);
    for (int i = 0; i < kRayColliders; ++i)
    {
        physicskit::ShapeDesc box;
        box.type = physicskit::kShapeBox;
        box.dimensions = physicskit::Vec3(1, 1, 1);
        const btVector3 p = GridPoint(i, kRayColliders, 3.0f, 1.0f);
        world.Static(box, physicskit::Vec3(p.x(), p.y(), p.z()));
    }
    const std::vector<btVector3> origins = RayOrigins();
    size_t next = 0;
    for (auto _ : state)
    {
        physicskit::Ray ray;
        const btVector3& o = origins[next++ % origins.size()];
        ray.orig = physicskit::Vec3(o.x(), o.y(), o.z());
        ray.dir = physicskit::Vec3(0, -1, 0);
        physicskit::RaycastHit hit;
        benchmark::DoNotOptimize(world.scene->raycastClosestShape(ray, physicskit::kAllShapes, hit));
    }
}

void BM_BulletRaycast(benchmark::State& state)
{
    BulletWorld world(0);
    for (int i = 0; i < kRayColliders; ++i)
        world.AddStatic(new btBoxShape(btVector3(1, 1, 1)), GridPoint(i, kRayColliders, 3.0f, 1.0f));
    world.world.updateAabbs();
    const std::vector<btVector3> origins = RayOrigins();
    size_t next = 0;
    for (auto _ : state)
    {
        const btVector3& o = origins[next++ % origins.size()];
        const btVector3 to = o - btVector3(0, 1000.0f, 0);
        btCollisionWorld::ClosestRayResultCallback callback(o, to);
        world.world.rayTest(o, to, callback);
        benchmark::DoNotOptimize(callback.m_collisionObject);
    }
}

std::map<std::string, double> gTimes;

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            gTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

void PrintRatio(const char* what, const std::string& kit, const std::string& bullet)
{
    if (gTimes.count(kit) != 0 && gTimes.count(bullet) != 0 && gTimes[bullet] > 0.0)
        std::printf("%s: kit / Bullet directly = %.2f\n", what, gTimes[kit] / gTimes[bullet]);
}
} // namespace

BENCHMARK_TEMPLATE(BM_FixedStep, KitWorld)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FixedStep, BulletWorld)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitRaycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycast)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"1000", "4000", "16000"})
        PrintRatio((std::string("Fixed step of ") + count + " bodies").c_str(),
                   std::string("BM_FixedStep<KitWorld>/") + count, std::string("BM_FixedStep<BulletWorld>/") + count);
    PrintRatio("Closest ray cast against 1000 colliders", "BM_KitRaycast", "BM_BulletRaycast");
    benchmark::Shutdown();
    return 0;
}
