#pragma once

// What the modules of a running update job call to remove a particle and to
// record a sub-emitter event in their own system's event buffer.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef>

class ParticleBuffer;

// Records a death event when the death slot is used and the buffer has
// room, then moves the last particle (count - 1) into index and lowers
// count. The caller examines index again.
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
