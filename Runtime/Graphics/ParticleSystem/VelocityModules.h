#pragma once

// The per-step modules that act on velocity: a velocity over lifetime (added
// to the step's lifetime velocity, not accumulated), a force (accelerates
// the particle's own velocity) and a speed limit with a dampening factor.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Utilities/RandomGenerator.h"

#include <cstddef>

class VelocityModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(VelocityModule)

    VelocityModule() : ParticleSystemModule(false), inWorldSpace(false) {}
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t from, size_t to) const;

    MinMaxCurve x, y, z;
    bool inWorldSpace;
};

class ForceModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(ForceModule)

    ForceModule() : ParticleSystemModule(false), inWorldSpace(false), randomizePerFrame(false), m_Random(0) {}
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t from, size_t to, float dt);

    MinMaxCurve x, y, z;
    bool inWorldSpace;
    bool randomizePerFrame;

private:
    // Never reseeded: every force module starts from the sequence of seed 0.
    RandomGenerator m_Random;
};

class ClampVelocityModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(ClampVelocityModule)

    ClampVelocityModule() : ParticleSystemModule(false), separateAxis(false), dampen(1.0f) {}
    // dampen within [0, 1]; the four limits' scalars not negative.
    void Validate() override;
    void Update(ParticleBuffer& particles, size_t from, size_t to) const;

    MinMaxCurve x, y, z;
    MinMaxCurve magnitude;
    bool separateAxis;
    float dampen;
};

template<class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
}

template<class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

template<class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}
