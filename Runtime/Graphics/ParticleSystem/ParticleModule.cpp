/*
 * Connects the particle updates to the player by storing plain function pointers, through which
 * the loop steps and level loading then reach them.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleModule.h"

#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

namespace
{
void ParticleSystemUpdate()
{
    ParticleSystem::BeginUpdateAll();
}

void LegacyParticlesUpdate()
{
    ParticleEmitter::UpdateAllEmitters();
}
} // namespace

void UpdateParticlesAfterLoading()
{
    ParticleSystem::BeginUpdateAll();
    // Advances by the current frame time, and does nothing when that is below 0.0001 s.
    ParticleEmitter::UpdateAllEmitters();
}

void ConnectParticleModule(PlayerHooks& hooks)
{
    SetPlayerLoopHook(kHookParticleSystemUpdate, &ParticleSystemUpdate);
    SetPlayerLoopHook(kHookLegacyParticlesUpdate, &LegacyParticlesUpdate);
    hooks.levelObjectsIntegrated = &UpdateParticlesAfterLoading;
}
