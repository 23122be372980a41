#pragma once

// Bullet driven directly with the physics kit's settings, for the benches
// that compare the kit (or the engine over it) with Bullet on the same
// scene: the kit's solver iterations, sleep velocities and sleep time, the
// engine's default friction (0.6: Bullet multiplies the two bodies'
// frictions) and the kit's default angular damping.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

struct BulletScene
{
    // keepAwake: bodies never sleep (every step solves every contact).
    explicit BulletScene(bool keepAwake = false)
        : keepAwake(keepAwake), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
    }
    ~BulletScene()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // The scene keeps the shape; a mass of 0 makes a static body.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& position)
    {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = std::sqrt(0.6f);
        info.m_angularDamping = 0.05f;
        bodies.emplace_back(new btRigidBody(info));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void AddStatic(btCollisionShape* shape, const btVector3& position) { Add(shape, 0.0f, position); }

    // A moving body of mass 1.
    void Body(btCollisionShape* shape, const btVector3& position)
    {
        btRigidBody* body = Add(shape, 1.0f, position);
        if (keepAwake)
            body->setSleepingThresholds(0.0f, 0.0f);
        else
            body->setSleepingThresholds(0.15f, 0.14f);
        dynamic.push_back(body);
    }

    void Step(float step)
    {
        // The kit's time before a still body sleeps (a global of Bullet's).
        gDeactivationTime = 0.4f;
        world.stepSimulation(step, 0, step);
    }

    int Sleeping() const
    {
        int count = 0;
        for (const btRigidBody* body : dynamic)
            count += body->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
        return count;
    }

    bool keepAwake;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> dynamic;
};

// Box i of a settling pile of n unit boxes: columns of four 0.05 apart on a
// grid of spacing 2, the lowest 0.05 above the ground (whose top is y 0).
inline btVector3 PilePoint(int i, int n)
{
    const int kColumn = 4;
    const int columns = (n + kColumn - 1) / kColumn;
    const int side = int(std::ceil(std::sqrt(float(columns))));
    const int column = i / kColumn;
    return btVector3(float(column % side) * 2.0f, 0.55f + float(i % kColumn) * 1.05f, float(column / side) * 2.0f);
}
