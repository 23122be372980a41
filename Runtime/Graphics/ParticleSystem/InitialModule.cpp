/*
 * Gives new particles their start values and opens each simulation step by applying gravity and
 * clearing the per-step accumulators. Start fills particles that already exist in the buffer, so
 * the buffer must have grown before the call. Update has to run ahead of the modules that add to
 * lifetimeVelocity or angularVelocity, or their contributions would be wiped.
 */
#include "Runtime/Graphics/ParticleSystem/InitialModule.h"

#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

InitialModule::InitialModule()
    : ParticleSystemModule(true), gravityModifier(0.0f), inheritVelocity(0.0f), maxNumParticles(1000), m_Random(0)
{
}

int& InitialModule::SeedCounter()
{
    // Returned by reference, so that a caller can also set it. Each unseeded system advances it,
    // which makes its seed depend on the order in which such systems awake.
    static int counter = 4919;
    return counter;
}

void InitialModule::Validate()
{
    if (!(startLifetime.scalar > 0.05f))
        startLifetime.scalar = 0.05f;
    // The polynomials are rebuilt after the scalar is corrected, so that they do not describe the
    // old value.
    startLifetime.RebuildPolynomials();
    if (!(startSize.scalar > 0.0f))
        startSize.scalar = 0.0f;
    startSize.RebuildPolynomials();
    if (maxNumParticles < 0)
        maxNumParticles = 0;
    else if (maxNumParticles > kMaxParticleLimit)
        maxNumParticles = kMaxParticleLimit;
}

void InitialModule::AwakeFromLoad(const ParticleSystemSettings& settings)
{
    UInt32 seed = settings.randomSeed;
    if (seed == 0)
        seed = UInt32(++SeedCounter());
    m_Random.SetSeed(seed);
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
                          size_t first, float time)
{
    // Cycle position shared by the whole batch: time 2.5 of a 5 second cycle gives 0.5.
    const float u = time / settings.lengthInSec;
    const Vector3f position = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        // The single draw feeds colour, size, lifetime and rotation, so these vary together. It is
        // stored as randomValue, which later modules use to pick the same particle's place between
        // their curves.
        const float r = RandomUnit(m_Random);
        const ColorRGBA32 color = startColor.Evaluate(u, r).ToColor32();
        float size = startSize.Evaluate(u, r);
        if (!(size > 0.0f))
            size = 0.0f;
        float lifetime = startLifetime.Evaluate(u, r);
        // Validate limits only the scalar; an evaluated curve can still come out at zero or below.
        if (!(lifetime > 0.0f))
            lifetime = 0.0f;
        particles.position[i] = position;
        // This is the emitter's +z direction; startSpeed is not applied here.
        particles.velocity[i] = direction;
        particles.lifetimeVelocity[i] = Vector3f::zero;
        particles.remainingLifetime[i] = lifetime;
        particles.startLifetime[i] = lifetime;
        particles.size[i] = size;
        particles.rotation[i] = startRotation.Evaluate(u, r);
        particles.angularVelocity[i] = 0.0f;
        particles.color[i] = color;
        particles.randomValue[i] = r;
        if (particles.HasRotationAxis())
            particles.rotationAxis[i] = Vector3f(0.0f, 0.0f, 1.0f);
        if (particles.HasBirthEmitCarry())
            particles.birthEmitCarry[i] = 0.0f;
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& particles, size_t from, size_t to, float dt)
{
    Vector3f g = state.gravity * gravityModifier;
    // Velocities of a local simulation are in local space, so world gravity is converted once
    // before the loop.
    if (settings.moveWithTransform)
    {
        Matrix4x4f worldToLocal;
        Matrix4x4f::InvertGeneral3D(state.localToWorld, worldToLocal);
        g = worldToLocal.MultiplyVector3(g);
    }
    const Vector3f dv = g * dt;
    for (size_t i = from; i < to; ++i)
    {
        particles.lifetimeVelocity[i] = Vector3f::zero;
        // Gravity goes into the lasting velocity and builds up over steps, unlike the two values
        // cleared around it. Gravity -9.81 with modifier 0.5 and dt 0.02 adds -0.0981.
        particles.velocity[i] += dv;
        particles.angularVelocity[i] = 0.0f;
    }
}
