#pragma once

// The serialised settings of a particle system, its run-time state and the
// sub-emitter event record that its update job writes and the main thread
// executes.

#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

struct ParticleSystemSettings
{
    float lengthInSec = 5.0f;     // one cycle; never below 0.1 after a transfer
    float startDelay = 0.0f;      // never negative
    float speed = 1.0f;           // factor on the frame time; never negative
    UInt32 randomSeed = 0;        // 0: a fresh seed at each load
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true; // simulate in the transform's space (no scale), else in world space
};

// Sub-emitter slots.
enum SubEmitterSlot
{
    kSubEmitterBirth = 0,
    kSubEmitterDeath = 1,
    kSubEmitterCollision = 2,
    kSubEmitterSlotCount = 3
};

// Written by a parent's job, executed on the main thread after the jobs.
struct SubEmitterEvent
{
    float invAmount;      // the event's EmissionState
    float carry;
    Vector3f position;    // world space
    Vector3f velocity;    // velocity + lifetimeVelocity, world space
    int slot;
    int count;            // particles to emit in the target
    int rateCount;        // how much of count came from the target's rate, not bursts
    float dt;             // window length
    float time;           // window start in the target's cycle
    float age;            // simulated after the event was recorded
};
static_assert(sizeof(SubEmitterEvent) == 56, "the event record is 56 bytes");

struct ParticleSystemState
{
    ParticleSystemState();

    float accumulatedTime;      // scaled frame time not yet simulated in whole steps
    float delayRemaining;
    bool playing;
    bool restartOnPlay;
    bool stopped;
    bool isSubEmitter;          // another system emits into this one; Play is ignored
    bool emitByDistance;        // copied each frame
    int pendingEmitCount;
    Matrix4x4f localToWorld;    // the transform's world position and rotation, each frame
    Vector3f emitterVelocity;   // world velocity over the last frame (zero in local simulation)
    Vector3f emitterScale;      // (1, 1, 1) every frame
    Vector3f boundsMin;
    Vector3f boundsMax;
    float time;                 // position in the cycle
    Vector3f previousPosition;
    int stepsRemaining;         // steps of this frame after the current one
    float maxSize;              // pads the bounds
    int sheetTilesX;
    int sheetTilesY;
    int sortMode;               // the renderer's, copied each frame
    SubEmitterEvent* events;    // this frame's event buffer (a part of one temporary block)
    int eventCount;
    int eventCapacity;
    EmissionData subEmission[kSubEmitterSlotCount];
    float birthStartDelay;
    float birthDuration;
    float birthStartLifetime;
    bool subSlotUsed[kSubEmitterSlotCount];
    EmissionState emitState;
    // The physics gravity, read on the main thread before the jobs.
    Vector3f gravity;
};

template<class TransferFunction>
void TransferParticleSystemSettings(ParticleSystemSettings& settings, TransferFunction& transfer)
{
    transfer.Transfer(settings.lengthInSec, "lengthInSec");
    transfer.Transfer(settings.startDelay, "startDelay");
    transfer.Transfer(settings.speed, "speed");
    transfer.Transfer(settings.randomSeed, "randomSeed");
    transfer.Transfer(settings.looping, "looping");
    transfer.Transfer(settings.prewarm, "prewarm");
    transfer.Transfer(settings.playOnAwake, "playOnAwake");
    transfer.Transfer(settings.moveWithTransform, "moveWithTransform");
}
