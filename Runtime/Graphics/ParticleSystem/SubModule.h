#pragma once

// Up to three other particle systems fed by this one's particles: while a
// particle lives (birth), when it dies (death) and when it hits a collision
// plane (collision). The module keeps the references and raises the birth
// events; the walks over the tree of systems below a system (renderer,
// prewarm) cut any cycle the references form.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"

#include <cstddef>

class SubModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_WITH_PPTR(SubModule)

    SubModule() : ParticleSystemModule(false) {}

    // Whether the slot's reference resolves to a loaded or loadable object.
    bool HasSubEmitter(int slot) const;
    // Entry k: the resolved system of slot k, or null; duplicates kept.
    void GetSubEmitters(ParticleSystem* out[3]) const;
    // Birth events for particles [first, end) of a step of length dt.
    void Update(const ParticleSystemSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;

    PPtr<ParticleSystem> subEmitterBirth;
    PPtr<ParticleSystem> subEmitterDeath;
    PPtr<ParticleSystem> subEmitterCollision;
};

// A system named in several slots stays only in its last one.
void RemoveDuplicateSubEmitters(ParticleSystem* systems[3]);

template<class TransferFunction>
void SubModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(subEmitterBirth, "subEmitterBirth");
    transfer.Transfer(subEmitterDeath, "subEmitterDeath");
    transfer.Transfer(subEmitterCollision, "subEmitterCollision");
}
