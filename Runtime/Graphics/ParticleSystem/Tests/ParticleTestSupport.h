#pragma once

// A particle world for tests: the engine classes with the particle ones, the
// player loop's managers per test, particle systems on game objects made in
// code, and frames of the particle update with a fixed frame time.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include <gtest/gtest.h>

#include <vector>

// A concrete legacy emitter kind for tests: new particles live 2 s.
enum { CLASS_TestEmitter = 215 };

class TestEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(TestEmitter, ParticleEmitter)

    TestEmitter(MemLabelId label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

    Vector3f lastVelocity;

protected:
    void SetupParticles(dynamic_array<Particle>& particles, const Vector3f& velocity, const Matrix3x3f&, int first) override
    {
        lastVelocity = velocity;
        for (size_t i = size_t(first); i < particles.size(); ++i)
            particles[i].energy = particles[i].startEnergy = 2.0f;
    }
};

// Registers the classes once per process (in play mode, so systems play on awake).
void RegisterParticleTestClasses();

class ParticleTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ordel::GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f::zero);
    // A system on a new game object. `configure` sets it up before it is
    // awoken again (reseeded, played when it plays on awake).
    template<class Configure>
    ParticleSystem& MakeSystem(const char* name, Configure configure, const Vector3f& position = Vector3f::zero)
    {
        ParticleSystem& system = AddSystem(MakeObject(name, position));
        configure(system);
        system.PostLoad(kPostLoadCreated);
        return system;
    }
    ParticleSystem& AddSystem(Ordel::GameObject& gameObject);
    ParticleSystemRenderer& AddRenderer(ParticleSystem& system);

    // n frames of the particle update with frame time dt.
    static void Frames(int n, float dt);
};

// A plain system for counting: fixed seed, no shape, no speed, lifetime as given.
void MakeCountingSystem(ParticleSystem& system, float rate, float lifetime, int maxParticles = 1000);

// The bytes of every array of a buffer, in array order.
std::vector<unsigned char> BufferBytes(const ParticleBuffer& particles);
