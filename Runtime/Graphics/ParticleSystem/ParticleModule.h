#pragma once

// What the particle subsystem gives the player's start-up: its two
// player-loop steps (the particle systems, and later the legacy emitters)
// and the update that follows the integration of a loaded level.

struct PlayerHooks;

void ConnectParticleModule(PlayerHooks& hooks);

// The loading clean-up's particle update: every system, then every emitter,
// once.
void UpdateParticlesAfterLoading();
