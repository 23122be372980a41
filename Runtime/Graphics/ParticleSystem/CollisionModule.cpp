/*
 * Turns scene transforms into plane equations and bounces particles off them. UpdatePlanes must
 * run before Update, which reads only the cached planes and never touches a transform. Planes are
 * handled one after another, and each sees the positions and velocities left by the one before, so
 * their order can matter in corners. Killed particles leave the buffer's size unchanged until the
 * final Resize.
 */
#include "Runtime/Graphics/ParticleSystem/CollisionModule.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemEvents.h"
#include "Runtime/Math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace
{
Vector3f Reflect(const Vector3f& a, const Vector3f& m)
{
    // Flips the part of a along m and keeps the rest; this holds only for an m of unit length.
    return a - m * (2.0f * Dot(a, m));
}

float SignOf(float x)
{
    return x < 0.0f ? -1.0f : 1.0f;
}
} // namespace

// A plane count of 0 makes Update a no-op until UpdatePlanes has run.
CollisionModule::CollisionModule()
    : ParticleSystemModule(false), type(kTypePlanes), dampen(0.0f), bounce(1.0f), energyLossOnCollision(0.0f),
      minKillSpeed(0.0f), m_PlaneCount(0)
{
}

void CollisionModule::Validate()
{
    dampen = std::min(std::max(dampen, 0.0f), 2.0f);
    bounce = std::min(std::max(bounce, 0.0f), 2.0f);
    energyLossOnCollision = std::min(std::max(energyLossOnCollision, 0.0f), 1.0f);
}

void CollisionModule::UpdatePlanes(const ParticleSystemSettings& settings, const ParticleSystemState& state)
{
    Matrix4x4f inverse;
    if (!Matrix4x4f::InvertGeneral3D(state.localToWorld, inverse))
        inverse = Matrix4x4f::identity;
    m_PlaneCount = 0;
    for (Plane& plane : m_Planes)
        plane = Plane{Vector3f::zero, 0.0f};
    for (int i = 0; i < kMaxPlanes; ++i)
    {
        Transform* transform = planes[i].Resolve();
        if (transform == nullptr)
            continue;
        Vector3f p = transform->GetPosition();
        Vector3f n = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        // Particles of a local simulation have local positions, so the plane must be brought into
        // the same space before distances are compared.
        if (settings.moveWithTransform)
        {
            p = inverse.MultiplyPoint3(p);
            n = inverse.MultiplyVector3(n);
        }
        const float length = Magnitude(n);
        // A plane without a direction would divide by zero below.
        if (!(length > 1e-6f) || !std::isfinite(length) || !IsFinite(p))
            continue;
        // Accepted planes are packed at the front, so index p here need not match planes[p]. An
        // unrotated transform at (0, 2, 0) in world simulation gives normal (0, 1, 0) and distance
        // -2.
        m_Planes[m_PlaneCount].normal = n / length;
        m_Planes[m_PlaneCount].distance = -Dot(n, p) / length;
        ++m_PlaneCount;
    }
}

void CollisionModule::Update(const ParticleSystemSettings& settings, ParticleSystemState& state,
                             ParticleBuffer& particles, size_t first, size_t& end, float dt) const
{
    if (type != kTypePlanes)
        return;
    const float keep = 1.0f - dampen;
    const float loose = 1.0f - bounce;
    const float minSpeedSquared = minKillSpeed * minKillSpeed;
    size_t count = particles.Count();
    for (int p = 0; p < m_PlaneCount; ++p)
    {
        const Vector3f& n = m_Planes[p].normal;
        const float d = m_Planes[p].distance;
        for (size_t i = first; i < end; ++i)
        {
            const Vector3f v = particles.velocity[i] + particles.lifetimeVelocity[i];
            const Vector3f current = particles.position[i];
            // The start of the step is rebuilt from the velocity, since no earlier position is
            // stored.
            const Vector3f previous = current - v * dt;
            const float dc = Dot(n, current) + d;
            const float dp = Dot(n, previous) + d;
            // Equal signs mean no crossing. Zero counts as positive, so two zero distances also
            // end here and the division below cannot be 0 / 0.
            if (SignOf(dc) == SignOf(dp))
                continue;
            // From 3 above to 1 below the plane, t is 1 / 4, and the hit height is 3 * 0.25 - 1 *
            // 0.75 = 0.
            const float t = std::fabs(dc) / (std::fabs(dc) + std::fabs(dp));
            const Vector3f hit = previous * t + current * (1.0f - t);
            const Vector3f m = dc >= 0.0f ? n : -n;
            const Vector3f r = Reflect(current - hit, m) * keep;
            // Removing the loose share scales the normal part by bounce, while dampen has already
            // scaled both parts. With both at 0.5, the normal part keeps 0.25 and the tangential
            // part 0.5.
            particles.position[i] = hit + r - m * (loose * Dot(r, m));
            Vector3f w = Reflect(v, m) * keep;
            w = w - m * (loose * Dot(w, m));
            // Only the own velocity is stored, so that adding lifetimeVelocity again yields w.
            particles.velocity[i] = w - particles.lifetimeVelocity[i];
            if (CanRecordSubEmitterEvent(state, kSubEmitterCollision))
            {
                // Recorded before the lifetime loss, so a particle that dies from this hit still
                // reports it.
                EmissionState emission;
                RecordSubEmitterEvent(emission, settings, state, particles, kSubEmitterCollision, i, 0.0f, 0.0001f, 1.0f);
            }
            particles.remainingLifetime[i] -= energyLossOnCollision * particles.startLifetime[i];
            if (particles.remainingLifetime[i] < 0.0f || SqrMagnitude(w) < minSpeedSquared)
            {
                KillParticle(settings, state, particles, i, count);
                end = std::min(end, count);
            }
        }
    }
    particles.Resize(count);
}
