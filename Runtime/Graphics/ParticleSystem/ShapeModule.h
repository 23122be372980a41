#pragma once

// Where a new particle starts and which way it flies: on a sphere, a
// hemisphere (volume or surface), a cone, a box or a mesh (its vertices,
// edges or triangles). The module owns its random stream, so the placements
// of a system with a fixed seed repeat from load to load.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/RandomGenerator.h"
#include "Runtime/Utilities/dynamic_array.h"

class Mesh;
class Object;

enum ParticleShapeType
{
    kShapeSphere = 0,
    kShapeSphereShell = 1,
    kShapeHemiSphere = 2,
    kShapeHemiSphereShell = 3,
    kShapeCone = 4,
    kShapeBox = 5,
    kShapeMesh = 6
};

enum ParticleMeshPlacement
{
    kPlacementVertex = 0,
    kPlacementEdge = 1,
    kPlacementTriangle = 2
};

// The triangles of the emitting mesh's first sub-mesh, largest first, and
// the link through which the mesh tells the owning system of changes.
class MeshShapeCache
{
public:
    struct WeightedTriangle
    {
        float area;
        UInt16 indices[3];
    };

    MeshShapeCache() : m_Mesh(nullptr), m_TotalArea(0.0f), m_Triangles(kMemParticles) {}
    ~MeshShapeCache() { m_UserLink.RemoveFromList(); }
    MeshShapeCache(const MeshShapeCache&) = delete;
    MeshShapeCache& operator=(const MeshShapeCache&) = delete;

    // Resolves the mesh reference, joins its user list and rebuilds.
    void SetMesh(Object& owner);
    // The mesh is being deleted: no mesh until the next SetMesh.
    void ClearMesh();
    // The mesh changed: the triangle table again.
    void Rebuild();

    Mesh* GetMesh() const { return m_Mesh; }
    const dynamic_array<WeightedTriangle>& GetTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

    int placementMode = kPlacementVertex;
    PPtr<Mesh> meshReference;

private:
    Mesh* m_Mesh;
    float m_TotalArea;
    dynamic_array<WeightedTriangle> m_Triangles;
    ListNode<Object> m_UserLink;
};

class ShapeModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_WITH_PPTR(ShapeModule)

    ShapeModule();

    // Clamps the type and the parameters of the current type only.
    void Validate() override;
    // Binds the mesh (owner: the system) and seeds the generator from the
    // system's seed or this class's own counter. Main thread.
    void AwakeFromLoad(Object& owner, const ParticleSystemSettings& settings);
    // Places and aims particles [first, Count) with the spawn matrix. A mesh
    // shape that has no triangles to place on in edge or triangle mode
    // removes the new particles instead (they would all start at one point).
    void Start(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn, size_t first);

    MeshShapeCache& GetMeshCache() { return m_Mesh; }

    int type;
    float radius;
    float angle;
    float boxX, boxY, boxZ;
    bool randomDirection;

    static int& SeedCounter();

private:
    void ApplyToParticle(const Matrix4x4f& spawn, const ParticleSystemState& state, ParticleBuffer& particles, size_t i,
                         const Vector3f& position, Vector3f direction);
    void StartPrimitive(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn, size_t first);
    void StartMesh(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn, size_t first);

    MeshShapeCache m_Mesh;
    RandomGenerator m_Random;
};

template<class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(m_Mesh.placementMode, "placementMode");
    transfer.Transfer(m_Mesh.meshReference, "m_Mesh");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
}

// The uniform draws of the shape module, in the order they are made.
namespace ShapeRandom
{
Vector3f UnitVector(RandomGenerator& random);
Vector3f PointInBall(RandomGenerator& random);
void PointInDisc(RandomGenerator& random, float& x, float& y);
void Barycentric(RandomGenerator& random, float w[3]);
void BarycentricOnEdge(RandomGenerator& random, float w[3]);
} // namespace ShapeRandom
