#pragma once

// A mesh collider (class 64): a triangle-mesh shape, or a convex one, made
// from a mesh. Unscaled colliders share the kit mesh the mesh caches; a
// collider whose transform scales the mesh (or whose mesh's shared data is
// out of date) cooks a private kit mesh and releases it with its shape.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;

enum { CLASS_MeshCollider = 64 };

class MeshCollider : public Collider
{
    REGISTER_DERIVED_CLASS(MeshCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(MeshCollider)

    MeshCollider(MemLabelId label, ObjectCreationMode mode);
    ~MeshCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void PostLoad(int mode) override;
    void Reset() override;

    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    Mesh* GetSharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    // Whether the shape uses the mesh's shared kit mesh.
    bool UsesSharedKitMesh() const { return m_SharedMesh; }

    void Create(Rigidbody* ignore) override;
    void Cleanup() override;
    void ReCreate() override;
    // A new scale needs a new cook.
    void ScaleChanged() override { Create(nullptr); }
    void TransformChanged(int mask) override { ApplyTransformChange(mask); }

private:
    void CreateShapeFromKitMesh(void* kitMesh, Rigidbody* ignore);
    void* CurrentKitMesh() const;

    bool m_SmoothSphereCollisions;
    bool m_Convex;
    bool m_SharedMesh;
    PPtr<Mesh> m_Mesh;
    int m_UsedMeshID;
    ListNode<Object> m_MeshUserNode;
};
