/*
 * Turns a mesh reference into a kit shape, either around a kit mesh the mesh shares or around one
 * cooked for this collider alone. Create picks the source and is the path that the setters,
 * PostLoad and scale changes go through; CreateShapeFromKitMesh fills the shape description, and
 * Cleanup undoes the work. m_SharedMesh records who owns the current kit mesh, so it must keep
 * describing the existing shape until Cleanup has run. ReCreate swaps the shape but keeps the kit
 * mesh.
 */
#include "Runtime/Dynamics/MeshCollider.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CollisionMeshData.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace Ordel;

namespace
{
bool HasTriangles(const Mesh& mesh)
{
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
        if (mesh.GetSubMesh(i).indexCount > 0)
            return true;
    return false;
}
} // namespace

MeshCollider::MeshCollider(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_SmoothSphereCollisions(false), m_Convex(false), m_SharedMesh(false), m_UsedMeshID(0),
      m_MeshUserNode(this)
{
}

MeshCollider::~MeshCollider()
{
    MeshCollider::Cleanup();
}

template<class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    // Pads the stream after the two bools, ahead of the mesh reference.
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshCollider::InitializeClass()
{
    // Dropping the shape on this message also releases a private kit mesh and takes the collider
    // off the mesh's user list; m_Mesh itself is left as it is.
    RegisterMessageHandler(ClassID(MeshCollider), kDidModifyMeshDelete,
                           [](Object* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->Cleanup(); },
                           0);
}

void MeshCollider::Reset()
{
    Super::Reset();
    m_SmoothSphereCollisions = false;
    m_Convex = false;
    GameObject* gameObject = GetGameObjectPtr();
    MeshFilter* filter = gameObject != nullptr ? gameObject->QueryComponent<MeshFilter>() : nullptr;
    // A mesh that is already assigned is kept; the filter's mesh only fills an empty reference.
    if (filter != nullptr && m_Mesh.IsNull())
    {
        m_Mesh = PPtr<Mesh>::FromInstanceID(filter->GetMeshReference().GetInstanceID());
        if (!m_Mesh.IsNull() && IsGameObjectActive())
            Create(nullptr);
    }
}

void MeshCollider::PostLoad(int mode)
{
    // The loaded fields are compared with what the live shape was built from, so an unchanged
    // collider isn't rebuilt. m_Shape is tested before each step because a Create in the step
    // before may have ended without a shape.
    if (m_Shape != nullptr && m_Convex != (m_Shape->getType() == physicskit::kShapeConvex))
        SetConvex(m_Convex);
    if (m_Shape != nullptr && m_SmoothSphereCollisions != ((m_Shape->getMeshFlags() & 1u) != 0))
        SetSmoothSphereCollisions(m_SmoothSphereCollisions);
    if (m_Shape != nullptr)
        SetSharedMesh(m_Mesh);
    Super::PostLoad(mode);
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create(nullptr);
}

Mesh* MeshCollider::GetSharedMesh() const
{
    return m_Mesh.Resolve();
}

void MeshCollider::SetSharedMesh(Mesh* mesh)
{
    const int id = mesh != nullptr ? mesh->GetInstanceID() : 0;
    // The id of the mesh the shape was built from is compared, not m_Mesh, which loading may
    // already have changed.
    if (m_Shape != nullptr && id == m_UsedMeshID)
        return;
    m_Mesh = mesh;
    if (IsGameObjectActive())
        Create(nullptr);
}

void MeshCollider::Create(Rigidbody* ignore)
{
    // Cleanup must see the old m_SharedMesh, which is overwritten below; otherwise it could
    // release a shared kit mesh or keep a private one.
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh.Resolve();
    if (mesh == nullptr)
    {
        m_UsedMeshID = 0;
        return;
    }
    m_UsedMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || !HasTriangles(*mesh))
    {
        ErrorStringWithInstanceID(Format("The mesh '%s' of this mesh collider has no triangles; the collider makes "
                                         "no shape",
                                         mesh->GetName()),
                                  GetInstanceID());
        return;
    }
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    Matrix4x4f scale;
    const int kind = gameObject->GetTransformPtr()->GetWorldScaleMatrix(scale);
    void* kitMesh = nullptr;
    if (TransformKindScales(kind) || CollisionMeshData::IsOutOfDate(*mesh))
    {
        m_SharedMesh = false;
        kitMesh = CreateCollisionMesh(*mesh, m_Convex, scale, kind);
    }
    else
    {
        m_SharedMesh = true;
        kitMesh = m_Convex ? static_cast<void*>(CollisionMeshData::GetSharedConvexMesh(*mesh))
                           : static_cast<void*>(CollisionMeshData::GetSharedTriangleMesh(*mesh));
    }
    if (kitMesh == nullptr)
        return;
    mesh->AddObjectUser(m_MeshUserNode);
    CreateShapeFromKitMesh(kitMesh, ignore);
    // A private kit mesh that made no shape is not kept.
    if (m_Shape == nullptr && !m_SharedMesh)
    {
        if (m_Convex)
            GetPhysicsSDK()->releaseConvexMesh(*static_cast<physicskit::ConvexMesh*>(kitMesh));
        else
            GetPhysicsSDK()->releaseTriangleMesh(*static_cast<physicskit::TriangleMesh*>(kitMesh));
    }
}

void MeshCollider::CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore)
{
    physicskit::ShapeDesc desc;
    desc.meshFlags = m_SmoothSphereCollisions ? unsigned(physicskit::kMeshSmoothSphereCollisions) : 0u;
    if (m_Convex)
    {
        desc.type = physicskit::kShapeConvex;
        desc.convexMesh = static_cast<physicskit::ConvexMesh*>(kitMesh);
    }
    else
    {
        desc.type = physicskit::kShapeMesh;
        desc.triangleMesh = static_cast<physicskit::TriangleMesh*>(kitMesh);
    }
    CreateActor(desc, ignore);
}

void* MeshCollider::CurrentKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    if (m_Shape->getType() == physicskit::kShapeConvex)
        return m_Shape->getConvexMesh();
    return m_Shape->getTriangleMesh();
}

void MeshCollider::Cleanup()
{
    m_MeshUserNode.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    // The type is read from the shape, not from m_Convex: SetConvex changes the field before
    // Create calls Cleanup, so after a switch from false to true the old kit mesh is still a
    // triangle mesh.
    const bool convex = m_Shape->getType() == physicskit::kShapeConvex;
    void* kitMesh = CurrentKitMesh();
    // The shape goes first because it refers to the kit mesh released below; kitMesh was taken
    // beforehand, as it can only be reached through the shape.
    Collider::Cleanup();
    physicskit::SDK* sdk = GetPhysicsSDK();
    if (m_SharedMesh || kitMesh == nullptr || sdk == nullptr)
        return;
    if (convex)
        sdk->releaseConvexMesh(*static_cast<physicskit::ConvexMesh*>(kitMesh));
    else
        sdk->releaseTriangleMesh(*static_cast<physicskit::TriangleMesh*>(kitMesh));
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    // Around the same kit mesh: moving to another body never cooks again.
    void* kitMesh = CurrentKitMesh();
    // The base Cleanup is called by name: the override would release a private kit mesh and leave
    // the mesh's user list.
    Collider::Cleanup();
    CreateShapeFromKitMesh(kitMesh, nullptr);
}

IMPLEMENT_CLASS_INIT_ONLY(MeshCollider)
IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)
