#pragma once

// The module every particle system always runs: the start values of new
// particles (lifetime, speed, colour, size, rotation; one random draw per
// particle), gravity and the per-step clearing of the accumulators the other
// modules add to, the inherited emitter velocity and the particle limit.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/RandomGenerator.h"

class InitialModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(InitialModule)

    // The particle limit a loaded system may ask for.
    enum { kMaxParticleLimit = 1000000 };

    InitialModule();

    // Lifetime scalar at least 0.05, size scalar not negative, the particle
    // limit within 0..kMaxParticleLimit.
    void Validate() override;
    // Seeds the generator from the system's seed, or from this class's own
    // counter (4920, 4921, ...) when that is 0. Main thread.
    void AwakeFromLoad(const ParticleSystemSettings& settings);
    // Start values of particles [first, Count) at cycle time `time`; the
    // emitter matrix is the identity in local simulation.
    void Start(const ParticleSystemSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
               size_t first, float time);
    // Gravity, and the step's lifetime velocity and angular velocity cleared.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t from, size_t to, float dt);

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier;
    float inheritVelocity;
    int maxNumParticles;

    // The counter behind unseeded systems (tests reset it).
    static int& SeedCounter();

private:
    RandomGenerator m_Random;
};

template<class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    // Always stored as enabled; a read takes the stored flag.
    enabled = true;
    TransferEnabled(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
