#pragma once

// The base of the fifteen particle modules. On disk a module sits under its
// class name: first an "enabled" bool (padded to 4 bytes), then its fields.
// After each transfer it clamps its settings once (Validate); the simulation
// relies on those ranges and never checks them again.

#include "Runtime/Serialize/SerializeUtility.h"

class ParticleBuffer;
class ParticleSystem;
struct ParticleSystemSettings;
struct ParticleSystemState;

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool isEnabled) : enabled(isEnabled) {}
    virtual ~ParticleSystemModule() {}

    // Clamps the settings to their legal ranges and rebuilds the curves it
    // changed; after every transfer of the module.
    virtual void Validate() {}
    // The type name, which is also the module's key in the system's data.
    virtual const char* GetName() const = 0;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    bool enabled;

protected:
    template<class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// Declares a module's type name (its GetName and its type-tree name) and its
// Transfer template.
#define DECLARE_PARTICLE_MODULE(TYPE)                                    \
public:                                                                  \
    static const char* GetTypeString() { return #TYPE; }                 \
    static bool AllowTransferOptimization() { return false; }            \
    const char* GetName() const override { return #TYPE; }               \
    template<class TransferFunction>                                     \
    void Transfer(TransferFunction& transfer);

#define DECLARE_PARTICLE_MODULE_NO_PPTR(TYPE)                            \
    DECLARE_PARTICLE_MODULE(TYPE)                                        \
    static bool MightContainPPtr() { return false; }

#define DECLARE_PARTICLE_MODULE_WITH_PPTR(TYPE)                          \
    DECLARE_PARTICLE_MODULE(TYPE)                                        \
    static bool MightContainPPtr() { return true; }
