#pragma once

// The component type of the older particle system (class 88). It is
// registered abstract with a factory that makes nothing, and no concrete
// emitter kind exists: loading or creating one yields nothing, and so does
// looking one up. What remains is the list of emitters with its per-frame
// entry, the script operations and the base behaviour (timed emission into a
// particle array) that a concrete kind would drive through SetupParticles.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

enum { CLASS_ParticleEmitter = 88 };

class ParticleEmitter : public Ordel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(ParticleEmitter, Component)

    enum { kMaxParticles = 16250 };

    // The legacy particle record.
    struct Particle
    {
        Vector3f position;
        Vector3f velocity;
        float size;
        float rotation;
        float angularVelocity;
        float energy;      // remaining life, seconds
        float startEnergy; // life at birth
        ColorRGBA32 color;
    };

    // The summary shared with the companion steps.
    struct ParticleInfo
    {
        Vector3f boundsMin, boundsMax;
        float maxParticleSize, maxEmitterParticleSize;
        float maxEnergy;
        bool useWorldSpace;
        bool hadEverEmitted;
        bool isEmitting;
    };

    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    // The player loop's entry: every listed emitter with the frame time
    // (nothing below 1e-4 s).
    static void UpdateAllEmitters();
    static void UpdateAllEmitters(float dt);
    static size_t GetEmitterListSize();
    // The generator of every emitter's rate draws, seeded 5.
    static void ResetRandomGenerator();

    void Update(float dt);

    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEnabled() const { return m_Enabled; }
    // A change joins or leaves the list by the game object's active state;
    // switching emission on re-reads the emitter position.
    void SetEmit(bool emit);
    bool IsEmitting() const { return m_Emit; }
    void ClearParticles();

    const dynamic_array<Particle>& GetParticles() const { return m_Particles; }
    const ParticleInfo& GetParticleInfo() const { return m_ParticleInfo; }

    // The base settings a concrete kind owns the editing of.
    void SetEmissionRates(float minRate, float maxRate) { m_MinEmission = minRate; m_MaxEmission = maxRate; }
    void SetMaxEnergy(float energy) { m_MaxEnergy = energy; }
    void SetOneShot(bool oneShot) { m_OneShot = oneShot; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    void SetStartVelocities(const Vector3f& world, const Vector3f& local, float emitterFactor)
    {
        m_WorldVelocity = world;
        m_LocalVelocity = local;
        m_EmitterVelocityScale = emitterFactor;
    }

protected:
    // Sets up the new particles [firstIndex, size) of the array.
    virtual void SetupParticles(dynamic_array<Particle>& particles, const Vector3f& velocity,
                                const Matrix3x3f& rotation, int firstIndex) = 0;

private:
    void UpdateListMembership();
    void ResetEmitterPosition();
    void TimedEmit(float dt);
    void Emit(unsigned count, float invDeltaTime);

    Vector3f m_EmitterPosition;
    Vector3f m_PreviousEmitterPosition;
    dynamic_array<Particle> m_Particles;
    ParticleInfo m_ParticleInfo;
    float m_EmissionCarry;
    float m_MaxParticleSize;
    float m_MaxEnergy;
    float m_MinEmission;
    float m_MaxEmission;
    float m_EmitterVelocityScale;
    Vector3f m_WorldVelocity;
    Vector3f m_LocalVelocity;
    bool m_UseWorldSpace;
    bool m_Enabled;
    bool m_Emit;
    bool m_OneShot;
    bool m_ResetPositionPending;
    ListNode<ParticleEmitter> m_ListNode;
};
