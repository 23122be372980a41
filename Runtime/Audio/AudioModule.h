#pragma once

// What the audio module gives the player's start-up: its classes, the
// script-filter hooks, its two player-loop steps and the pause hook, and the
// audio manager when the data holds none. Also the hook through which the
// physics module answers a rigidbody's velocity.

class Vector3f;
struct PlayerHooks;
namespace Ordel { class Component; }

// Registers the audio classes the class list in use does not name (the
// filter components and the reverb zone); call once the registry exists.
void RegisterAudioClasses();
// Script filters, the player loop's audio steps and the player's pause.
void ConnectAudioModule(PlayerHooks& hooks);
// Makes the audio manager (and so starts the kit) when the data has none.
void CreateAudioManagerIfMissing();
// Stops the kit (its output's file is complete afterwards) and drops the
// managed arrays: before the scripting runtime goes.
void ShutdownAudio();

// The physics module's answer for a rigidbody component's velocity; false
// (and the source measures its own) while none is installed.
typedef bool AudioRigidbodyVelocityFunction(Ordel::Component& rigidbody, Vector3f& velocity);
void SetAudioRigidbodyVelocityHook(AudioRigidbodyVelocityFunction* function);
bool GetAudioRigidbodyVelocity(Ordel::Component& rigidbody, Vector3f& velocity);

// The player loop's steps: the manager's fixed update (the loop runs it in
// play mode only) and its frame update.
void AudioFixedUpdateStep();
void AudioUpdateStep();
