/*
 * Resolves a system's three sub-emitter references and raises birth events for a range of its
 * particles. Update works out each particle's age at the start of the step, keeps those inside the
 * birth window and passes them to RecordSubEmitterEvent. Where the buffer holds a birth carry, it
 * is loaded before that call and stored after it, so a particle's emission continues from one step
 * to the next.
 */
#include "Runtime/Graphics/ParticleSystem/SubModule.h"

#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemEvents.h"

bool SubModule::HasSubEmitter(int slot) const
{
    const PPtr<ParticleSystem>* references[3] = {&subEmitterBirth, &subEmitterDeath, &subEmitterCollision};
    if (slot < 0 || slot >= 3)
        return false;
    return references[slot]->Resolve() != nullptr;
}

void SubModule::GetSubEmitters(ParticleSystem* out[3]) const
{
    out[kSubEmitterBirth] = subEmitterBirth.Resolve();
    out[kSubEmitterDeath] = subEmitterDeath.Resolve();
    out[kSubEmitterCollision] = subEmitterCollision.Resolve();
}

void RemoveDuplicateSubEmitters(ParticleSystem* systems[3])
{
    // The earlier slot is the one cleared, so {A, A, A} becomes {null, null, A}; null entries
    // never count as duplicates.
    for (int i = 0; i < 2; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (systems[i] != nullptr && systems[i] == systems[j])
                systems[i] = nullptr;
}

void SubModule::Update(const ParticleSystemSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                       size_t first, size_t end, float dt) const
{
    if (!state.subSlotUsed[kSubEmitterBirth] || state.birthStartLifetime < state.accumulatedTime)
        return;
    const bool hasCarry = particles.HasBirthEmitCarry();
    for (size_t i = first; i < end; ++i)
    {
        // A lifetime of 5 with 4.7 remaining and dt 0.1 gives 0.2. The negated test turns a NaN
        // into 0 as well as a negative age.
        float age = particles.startLifetime[i] - particles.remainingLifetime[i] - dt;
        if (!(age > 0.0f))
            age = 0.0f;
        const float x = age - state.birthStartDelay;
        // The window is half open, and a full event list leaves the carry untouched.
        if (!(x >= 0.0f && x < state.birthDuration) || state.eventCount >= state.eventCapacity)
            continue;
        EmissionState emission;
        emission.carry = hasCarry ? particles.birthEmitCarry[i] : 0.0f;
        RecordSubEmitterEvent(emission, settings, state, particles, kSubEmitterBirth, i, x, dt, state.birthDuration);
        if (hasCarry)
            particles.birthEmitCarry[i] = emission.carry;
    }
}
