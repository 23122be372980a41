/*
 * Free functions that tie the audio manager to the player's start-up, loop and shutdown. The loop
 * steps, the pause and the shutdown look the manager up on each call and do nothing when there is
 * none, so the hooks can be connected before it exists. The one piece of state kept here is the
 * function pointer for rigidbody velocities.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"

namespace
{
AudioRigidbodyVelocityFunction* gRigidbodyVelocity = nullptr;

void SetAudioPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}
} // namespace

void RegisterAudioClasses()
{
    // A class is registered only when its ID has no entry yet, so one the class list already
    // registered is left alone.
    if (Object::ClassIDToRTTI(ClassID(AudioFilter)) == nullptr)
        AudioFilter::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(AudioReverbFilter)) == nullptr)
        AudioReverbFilter::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(AudioReverbZone)) == nullptr)
        AudioReverbZone::ClassRegistrar();
}

void ConnectAudioModule(PlayerHooks& hooks)
{
    InstallScriptAudioFilterHooks();
    SetPlayerLoopHook(kHookAudioFixedUpdate, &AudioFixedUpdateStep);
    SetPlayerLoopHook(kHookAudioUpdate, &AudioUpdateStep);
    hooks.setAudioPause = &SetAudioPause;
}

void CreateAudioManagerIfMissing()
{
    if (GetGlobalManagerPtr(ManagerContext::kAudioManager) != nullptr)
        return;
    Object* object = Object::Produce(ClassID(AudioManager));
    if (object == nullptr)
        return;
    object->Reset();
    // The slot is filled before PostLoad, which starts the kit, so a slot lookup made during the
    // start already finds this manager.
    SetGlobalManager(ManagerContext::kAudioManager, static_cast<GameManager*>(object));
    object->PostLoad(kPostLoadCreated);
}

void ShutdownAudio()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->ShutdownAudioSystem();
}

void SetAudioRigidbodyVelocityHook(AudioRigidbodyVelocityFunction* function)
{
    gRigidbodyVelocity = function;
}

bool GetAudioRigidbodyVelocity(Ordel::Component& rigidbody, Vector3f& velocity)
{
    // With no hook installed the short circuit returns false and leaves velocity untouched.
    return gRigidbodyVelocity != nullptr && gRigidbodyVelocity(rigidbody, velocity);
}

void AudioFixedUpdateStep()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioUpdateStep()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FrameUpdate();
}
