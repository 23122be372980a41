#pragma once

// What the modules of a running update job call to remove a particle and to
// record a sub-emitter event in their own system's event buffer.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef>

class ParticleBuffer;

// Kills particle index: logs it for the death sub-emitter if there is one
// and space is left, then fills the hole with the last particle and shrinks
// count, so the caller must look at index once more.
void KillParticle(const ParticleSystemSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                  size_t index, size_t& count);

// Counts the target's particles for the window (t0, t0 + dt) with the
// slot's copied emission data and appends an event when there are any.
// Callers check subSlotUsed[slot] and the buffer's room first.
void RecordSubEmitterEvent(EmissionState& emission, const ParticleSystemSettings& settings, ParticleSystemState& state,
                           const ParticleBuffer& particles, int slot, size_t index, float t0, float dt, float cycleLength);

inline bool CanRecordSubEmitterEvent(const ParticleSystemState& state, int slot)
{
    return state.subSlotUsed[slot] && state.eventCount < state.eventCapacity;
}
