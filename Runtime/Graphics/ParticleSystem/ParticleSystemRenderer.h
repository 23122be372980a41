#pragma once

// The renderer component (class 199) that draws the ParticleSystem on its
// game object: four vertices per particle into the device's per-frame
// dynamic buffer (camera-facing, velocity-stretched, horizontal or upright
// quads), or one transformed copy of a mesh per particle. A sub-emitter with
// no renderer is drawn by its parent system's renderer. Sorting happens by
// camera distance when drawing, or by age left after each simulation update.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Utilities/dynamic_array.h"

class Mesh;
class ParticleBuffer;
class ParticleSystem;
struct ParticleDrawParams;

class ParticleSystemRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleSystemRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(ParticleSystemRenderer)

    enum RenderMode
    {
        kCameraFacing = 0,
        kVelocityStretched = 1,
        kWorldHorizontal = 2,
        kUpright = 3,
        kMeshInstance = 4
    };
    enum SortMode
    {
        kUnsorted = 0,
        kBackToFront = 1,
        kMostLifetimeLeftFirst = 2,
        kLeastLifetimeLeftFirst = 3
    };
    // Particles of one quad chunk, and the chunks written by worker jobs.
    enum { kQuadChunkParticles = 5333, kQuadJobThreshold = 1536, kQuadJobParticles = 1024 };

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    static void InitializeClass();

    void PostLoad(int mode) override;
    // The size limit is never negative.
    void CheckConsistency() override;
    void Reset() override;
    void UpdateSceneRegistration() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    float GetSortOffset() const override { return m_SortingFudge; }

    // The world box of all particles, from the system's update.
    void SetWorldAABB(const AABB& box);
    const AABB& GetWorldAABB() const { return m_WorldAABB; }
    // The world box in the space of the effective transform's position and
    // rotation.
    void GetLocalAABB(AABB& out) const;

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    // The mesh of mesh particles; taken at the next load (or CacheMeshIndices).
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void CacheMeshIndices();

    // Sorts a buffer in place: 1 farthest first under matrix, 2 most
    // remaining lifetime first, 3 least first; other modes leave it.
    static void SortParticles(const Matrix4x4f& matrix, ParticleBuffer& particles, int mode);
    // The rotation-axis array on the system and the sub-emitter systems it
    // draws.
    static void EnsureRotationAxes(ParticleSystem& system, bool isRoot);
    // Particles of the system and of the sub-emitter systems it draws.
    static size_t CountTreeParticles(ParticleSystem& system);

    // The draw of one buffer with the root's parameters (tests call it with
    // their own parameters). Returns the chunks drawn.
    int DrawParticles(ParticleSystem& system, const ParticleDrawParams& params, const ParticleBuffer& particles,
                      const VertexChannelBindings& channels);

protected:
    void UpdateLocalBounds() override;

private:
    void FillDrawParams(ParticleSystem& system, ParticleDrawParams& params) const;
    int DrawQuads(const ParticleDrawParams& params, const ParticleBuffer& particles, const struct ParticleRenderData& data,
                  const VertexChannelBindings& channels);
    int DrawMeshes(const ParticleDrawParams& params, const ParticleBuffer& particles, const struct ParticleRenderData& data,
                   const VertexChannelBindings& channels);
    void OnMeshDelete();

    int m_RenderMode;
    int m_SortMode;
    float m_MaxParticleSize;
    float m_CameraVelocityScale;
    float m_VelocityScale;
    float m_LengthScale;
    float m_SortingFudge;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh;
    Mesh* m_LinkedMesh; // the mesh whose user list holds m_MeshUserLink
    dynamic_array<UInt16> m_CachedIndices;
    ListNode<Object> m_MeshUserLink;
    AABB m_WorldAABB;
};
