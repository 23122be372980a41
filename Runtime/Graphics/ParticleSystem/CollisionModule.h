#pragma once

// Particles bounce off up to six infinite planes, each through a scene
// transform's position with its local +y axis as normal. The planes are
// read from the transforms once per frame on the main thread; the response
// runs in every simulation step, reflecting, damping, taking lifetime,
// killing slow particles and reporting collisions to the sub-emitters.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Vector3.h"

#include <cstddef>

class Transform;

class CollisionModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_WITH_PPTR(CollisionModule)

    enum { kMaxPlanes = 6, kTypePlanes = 0 };

    struct Plane
    {
        Vector3f normal;
        float distance; // dot(normal, p) + distance = 0 on the plane
    };

    CollisionModule();

    // dampen and bounce within [0, 2], energy loss within [0, 1].
    void Validate() override;
    // The frame's planes from the transforms (main thread). A transform
    // whose normal has no length (zero scale under a local simulation) gives
    // no plane.
    void UpdatePlanes(const ParticleSystemSettings& settings, const ParticleSystemState& state);
    // The response for particles [first, end) of a step; end drops as
    // particles die.
    void Update(const ParticleSystemSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t& end, float dt) const;

    int GetPlaneCount() const { return m_PlaneCount; }
    const Plane& GetPlane(int i) const { return m_Planes[i]; }

    int type;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen;
    float bounce;
    float energyLossOnCollision;
    float minKillSpeed;

private:
    Plane m_Planes[kMaxPlanes];
    int m_PlaneCount;
};

template<class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(dampen, "dampen");
    transfer.Transfer(bounce, "bounce");
    transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
}
