/*
 * Applies velocity over lifetime, force and a speed limit to the particles in [from, to). The
 * first adds to lifetimeVelocity and the force to velocity; the limit reads both but writes
 * velocity alone, so it only sees what the other two did if it runs after them. Curves are sampled
 * at a particle's normalized age.
 */
#include "Runtime/Graphics/ParticleSystem/VelocityModules.h"

#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <algorithm>

// Returns whether a conversion is needed and writes out in either case. A matrix that cannot be
// inverted, such as one with zero scale, gives identity with a true result, so values pass through
// unchanged.
bool SpaceConversion(bool simulationInWorld, bool valueInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& out)
{
    if (simulationInWorld == valueInWorld)
    {
        out = Matrix4x4f::identity;
        return false;
    }
    if (simulationInWorld)
        out = localToWorld;
    else if (!Matrix4x4f::InvertGeneral3D(localToWorld, out))
        out = Matrix4x4f::identity;
    return true;
}

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& particles, size_t from, size_t to) const
{
    Matrix4x4f conversion;
    const bool convert = SpaceConversion(!settings.moveWithTransform, inWorldSpace, state.localToWorld, conversion);
    for (size_t i = from; i < to; ++i)
    {
        float r[3];
        // The three factors come from the particle's stored random value, so it keeps the same
        // ones from step to step.
        RandomTriple(particles.randomValue[i], r);
        const float t = NormalizedAge(particles, i);
        Vector3f v(x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2]));
        if (convert)
            v = conversion.MultiplyVector3(v);
        particles.lifetimeVelocity[i] += v;
    }
}

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& particles, size_t from, size_t to, float dt)
{
    Matrix4x4f conversion;
    const bool convert = SpaceConversion(!settings.moveWithTransform, inWorldSpace, state.localToWorld, conversion);
    for (size_t i = from; i < to; ++i)
    {
        float r[3];
        if (randomizePerFrame)
        {
            // Each particle takes three draws in x, y, z order, so the values depend on how many
            // particles were handled before. Advancing m_Random is why this method is not const.
            r[0] = RandomUnit(m_Random);
            r[1] = RandomUnit(m_Random);
            r[2] = RandomUnit(m_Random);
        }
        else
            RandomTriple(particles.randomValue[i], r);
        const float t = NormalizedAge(particles, i);
        Vector3f f(x.Evaluate(t, r[0]), y.Evaluate(t, r[1]), z.Evaluate(t, r[2]));
        if (convert)
            f = conversion.MultiplyVector3(f);
        particles.velocity[i] += f * dt;
    }
}

void ClampVelocityModule::Validate()
{
    dampen = std::min(std::max(dampen, 0.0f), 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
    {
        // Written as a negated comparison so that NaN also becomes 0; a test for less than 0 would
        // let it through.
        if (!(curve->scalar > 0.0f))
            curve->scalar = 0.0f;
        curve->RebuildPolynomials();
    }
}

void ClampVelocityModule::Update(ParticleBuffer& particles, size_t from, size_t to) const
{
    if (separateAxis)
    {
        for (size_t i = from; i < to; ++i)
        {
            const Vector3f v = particles.velocity[i] + particles.lifetimeVelocity[i];
            float r[3];
            RandomTriple(particles.randomValue[i], r);
            const float t = NormalizedAge(particles, i);
            const Vector3f& added = particles.lifetimeVelocity[i];
            // Only the particle's own part is stored. If a total of 10, of which 4 is lifetime
            // velocity, is limited to 5, velocity becomes 1 and the sum is 5.
            particles.velocity[i] = Vector3f(Dampen(v.x, x.Evaluate(t, r[0]), dampen) - added.x,
                                             Dampen(v.y, y.Evaluate(t, r[1]), dampen) - added.y,
                                             Dampen(v.z, z.Evaluate(t, r[2]), dampen) - added.z);
        }
        return;
    }
    const bool polynomial = magnitude.polynomialReady;
    for (size_t i = from; i < to; ++i)
    {
        const Vector3f v = particles.velocity[i] + particles.lifetimeVelocity[i];
        const float speed = Magnitude(v);
        const float limited = Dampen(speed, EvaluateAtAge(magnitude, polynomial, particles, i), dampen);
        particles.velocity[i] = NormalizeVector3Safe(v) * limited - particles.lifetimeVelocity[i];
    }
}
