// Sub-emitter events: recorded by a parent's job in its own buffer, executed
// on the main thread after all jobs by emitting into the target system and
// catching its new particles up by the time that followed the event.

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include "Runtime/Graphics/ParticleSystem/ParticleSystemEvents.h"
#include "Runtime/Math/Matrix3x3.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Deeper chains of sub-emitters are not followed.
const int kMaxSubEmitterDepth = 16;
// No system records more events than this in one frame.
const long long kMaxEstimate = 1024;

bool OnPath(const ParticleSystem* const* path, int depth, const ParticleSystem* system)
{
    for (int i = 0; i < depth; ++i)
        if (path[i] == system)
            return true;
    return false;
}

// Adds up start lifetimes depth first along each chain of targets. With base 5, a child of 2 and a
// grandchild of 1 the result is 8. A system without targets gives 0 and not base, so the caller
// must take the larger of the two itself.
float LongestLifetime(const ParticleSystem& system, float base, const ParticleSystem** path, int depth)
{
    if (depth >= kMaxSubEmitterDepth)
        return 0.0f;
    // Siblings reuse this slot, so path holds just the chain down to here, and a target shared by
    // two branches is followed in both.
    path[depth] = &system;
    ParticleSystem* targets[3];
    system.GetSubEmitterTargets(targets);
    float result = 0.0f;
    for (ParticleSystem* target : targets)
    {
        // A system that feeds itself, directly or round a cycle, adds nothing.
        if (target == nullptr || OnPath(path, depth + 1, target))
            continue;
        const float x = base + target->GetInitialModule().startLifetime.scalar;
        result = std::max(result, std::max(x, LongestLifetime(*target, x, path, depth + 1)));
    }
    return result;
}

Matrix4x4f EmitterFrame(const SubEmitterEvent& event)
{
    const Vector3f d = NormalizeSafe(event.velocity);
    const float a = std::fabs(d.z);
    // Up is the y axis for a velocity along z and the z axis for one without a z part; in between
    // it is a mix.
    const Vector3f up = Vector3f(0.0f, 1.0f, 0.0f) * a + Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - a);
    Matrix3x3f rotation = Matrix3x3f::identity;
    LookRotationToMatrix(d, up, &rotation);
    Matrix4x4f frame(rotation);
    frame.SetPosition(event.position);
    return frame;
}
} // namespace

// Removes a particle by copying the last one over it, so the slot then holds a different particle
// that the caller still has to visit. count must be the current particle count and is lowered for
// the caller's loop. The death event comes first because it reads the slot that is about to be
// overwritten.
void KillParticle(const ParticleSystemSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                  size_t index, size_t& count)
{
    if (CanRecordSubEmitterEvent(state, kSubEmitterDeath))
    {
        EmissionState emission;
        RecordSubEmitterEvent(emission, settings, state, particles, kSubEmitterDeath, index, 0.0f, 0.0001f, 1.0f);
    }
    particles.CopyParticle(index, count - 1);
    --count;
    particles.Resize(count);
}

void RecordSubEmitterEvent(EmissionState& emission, const ParticleSystemSettings& settings, ParticleSystemState& state,
                           const ParticleBuffer& particles, int slot, size_t index, float t0, float dt, float cycleLength)
{
    Vector3f position = particles.position[index];
    Vector3f velocity = particles.velocity[index] + particles.lifetimeVelocity[index];
    // Particles that move with the transform are simulated in its local space, while events are
    // kept in world space for the target.
    if (settings.moveWithTransform)
    {
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
    const EmissionCount counted =
        EmitCount(state.subEmission[slot], emission, velocity, t0, t0 + dt, dt, cycleLength);
    // The buffer is a fixed slice of a block shared with other systems and cannot grow inside a
    // job, so an event past the capacity is dropped.
    if (counted.count <= 0 || state.eventCount >= state.eventCapacity)
        return;
    SubEmitterEvent& event = state.events[state.eventCount++];
    event.invAmount = emission.invAmount;
    event.carry = emission.carry;
    event.position = position;
    event.velocity = velocity;
    event.slot = slot;
    event.count = counted.count;
    event.rateCount = counted.rateCount;
    event.dt = dt;
    event.time = t0;
    // AdvanceTime adds the later steps of the frame to this age; the step that records the event
    // is not counted.
    event.age = 0.0f;
}

// Changes parent counts just for the differences from the last call, so repeating the same targets
// has no effect, and null unlinks them all. Instance IDs are kept instead of pointers, so a target
// that has since been destroyed is looked up, not found and skipped.
void ParticleSystem::LinkSubEmitterTargets(ParticleSystem* const targets[3])
{
    int linked[3] = {0, 0, 0};
    if (targets != nullptr)
        for (int i = 0; i < 3; ++i)
        {
            // A target named in two slots counts as one parent: {A, A, B} becomes {A, 0, B}.
            const int id = targets[i] != nullptr ? targets[i]->GetInstanceID() : 0;
            if (id != 0 && std::find(linked, linked + 3, id) == linked + 3)
                linked[i] = id;
        }
    // Targets no longer fed by this system may be played on their own again
    // once no other system feeds them.
    for (int id : m_LinkedTargets)
        if (id != 0 && std::find(linked, linked + 3, id) == linked + 3)
            if (ParticleSystem* target = dynamic_pptr_cast<ParticleSystem>(Object::FindLoadedObject(id)))
            {
                target->m_SubEmitterParents = std::max(target->m_SubEmitterParents - 1, 0);
                target->m_State->isSubEmitter = target->m_SubEmitterParents > 0;
            }
    for (int id : linked)
        if (id != 0 && std::find(m_LinkedTargets, m_LinkedTargets + 3, id) == m_LinkedTargets + 3)
            if (ParticleSystem* target = dynamic_pptr_cast<ParticleSystem>(Object::FindLoadedObject(id)))
                ++target->m_SubEmitterParents;
    // Must come last, because both loops above compare with the old list.
    std::copy(linked, linked + 3, m_LinkedTargets);
}

// Besides sizing the event buffer, this prepares what the job will read about the targets, and
// marks them as stopped so that their own rate does not emit. It therefore has to run on the main
// thread before the jobs.
int ParticleSystem::EstimateSubEmitterEvents(float dt, bool fixedStep)
{
    ParticleSystemState& state = *m_State;
    ParticleSystem* targets[3];
    GetSubEmitterTargets(targets);
    if (!m_Sub->enabled)
    {
        LinkSubEmitterTargets(nullptr);
        return 0;
    }
    LinkSubEmitterTargets(targets);
    int used = 0;
    for (int slot = 0; slot < kSubEmitterSlotCount; ++slot)
    {
        ParticleSystem* target = targets[slot];
        if (target == nullptr)
            continue;
        state.subSlotUsed[slot] = true;
        state.subEmission[slot] = target->m_Emission.GetEmissionData();
        target->m_State->stopped = true;
        target->m_State->isSubEmitter = true;
        ++used;
    }
    if (ParticleSystem* birth = targets[kSubEmitterBirth])
    {
        state.birthStartDelay = birth->m_Settings->startDelay;
        state.birthDuration = birth->m_Settings->looping ? FLT_MAX : birth->m_Settings->lengthInSec;
        state.birthStartLifetime = birth->m_Initial.startLifetime.scalar;
    }
    if (used == 0)
        return 0;

    // This frame's own emission, counted window by window with a fresh carry.
    const float step = StepSize(dt, fixedStep);
    const float length = m_Settings->lengthInSec;
    EmissionState emission;
    long long n = static_cast<long long>(m_Particles.Count());
    long long sum = 0;
    float t = state.time;
    // The living particles are added once per window, since a particle may record an event in each
    // step. Ten particles, two windows, no emission and one target give 1 * (20 + 10 + 5) = 35.
    for (float remaining = dt; step > 0.0f && remaining >= step && sum < kMaxEstimate; remaining -= step)
    {
        float t1 = t + step;
        t1 = m_Settings->looping ? std::fmod(t1, length) : std::min(t1, length);
        if (m_Emission.enabled)
            n += EmitCount(m_Emission.GetEmissionData(), emission, state.emitterVelocity, t, t1, step, length).count;
        sum += n;
        t = t1;
    }
    const long long estimate = used * (sum + n + 5);
    return int(std::min<long long>(estimate, kMaxEstimate));
}

// Drops the pointer without freeing it, as the block belongs to UpdateAll's group. With a capacity
// of 0, later events are refused until the next estimate.
void ParticleSystem::ClearEvents()
{
    ParticleSystemState& state = *m_State;
    state.events = nullptr;
    state.eventCount = 0;
    state.eventCapacity = 0;
    state.birthStartDelay = state.birthDuration = state.birthStartLifetime = 0.0f;
    for (bool& used : state.subSlotUsed)
        used = false;
}

// Puts an idle target back on the update list so that its new particles are simulated. It stays
// stopped, so EndUpdate takes it off again once it is empty.
void ParticleSystem::StartIfIdle()
{
    ParticleSystemState& state = *m_State;
    if (state.playing || !state.restartOnPlay)
        return;
    state.playing = true;
    state.stopped = true;
    PushToUpdateList();
}

float ParticleSystem::GetLongestSubEmitterLifetime(float base) const
{
    const ParticleSystem* path[kMaxSubEmitterDepth];
    return LongestLifetime(*this, base, path, 0);
}

void ParticleSystem::ProcessSubEmitterEvents(bool fixedStep)
{
    ParticleSystemState& state = *m_State;
    ParticleSystem* targets[3];
    GetSubEmitterTargets(targets);
    // Read once: events that a system feeding itself adds during the loop are not executed.
    const int count = state.eventCount;
    for (int e = 0; e < count; ++e)
    {
        SubEmitterEvent& event = state.events[e];
        ParticleSystem* target = event.slot >= 0 && event.slot < 3 ? targets[event.slot] : nullptr;
        if (target == nullptr || event.count <= 0)
            continue;
        const Matrix4x4f frame = EmitterFrame(event);
        Matrix4x4f spawn = frame;
        Vector3f velocity = event.velocity;
        // StartParticles expects the frame and velocity in the target's simulation space, which is
        // local for a target that moves with its transform.
        if (target->m_Settings->moveWithTransform)
        {
            Matrix4x4f worldToTarget;
            if (!Matrix4x4f::InvertGeneral3D(target->m_State->localToWorld, worldToTarget))
                worldToTarget = Matrix4x4f::identity;
            MultiplyMatrices3x4(worldToTarget, frame, spawn);
            velocity = worldToTarget.MultiplyVector3(velocity);
        }
        const float step = StepSize(event.age, fixedStep);
        if (target->m_Settings->looping)
            event.time = std::fmod(event.time, target->m_Settings->lengthInSec);
        const size_t first = target->AddNewParticles(size_t(event.count));
        EmissionState emission;
        emission.invAmount = event.invAmount;
        emission.carry = event.carry;
        target->StartParticles(emission, velocity, spawn, first, event.dt, event.time, event.rateCount);
        if (first == 0)
            target->StartIfIdle();
        // Simulates just the new particles, from first on, for the time since the event: an age of
        // 0.05 without fixed steps takes two steps of 0.025. Kills inside refill slots from first
        // upwards, so first stays valid.
        if (step > 0.0001f)
            while (event.age >= step)
            {
                event.age -= step;
                target->UpdateParticles(first, step);
            }
    }
}
