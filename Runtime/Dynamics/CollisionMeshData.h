#pragma once

// The collision data of a mesh: the kit meshes cooked from the mesh's own,
// unscaled geometry (a triangle mesh and a convex hull), shared by every
// collider that uses the mesh without scale. A loaded mesh whose usage flags
// ask for them is cooked on the loading thread; the kit meshes are made on
// the main thread. Colliders that scale the mesh cook a private kit mesh.

#include "External/physicskit/PhysicsKit.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <memory>
#include <vector>

class Mesh;

class CollisionMeshData
{
public:
    physicskit::ConvexMesh* convex = nullptr;
    physicskit::TriangleMesh* triangle = nullptr;
    // Cooked on the loading thread, made into kit meshes by the post-load.
    std::unique_ptr<MemoryStream> cookedConvex;
    std::unique_ptr<MemoryStream> cookedTriangle;
    // The geometry changed after cooked data existed; never cleared.
    bool outOfDate = false;

    bool HasData() const { return convex != nullptr || triangle != nullptr || cookedConvex || cookedTriangle; }

    // The shared kit meshes, cooked on first request; null when that fails.
    static physicskit::ConvexMesh* GetSharedConvexMesh(Mesh& mesh);
    static physicskit::TriangleMesh* GetSharedTriangleMesh(Mesh& mesh);
    static bool IsOutOfDate(const Mesh& mesh);

    // Installs the mesh hooks (cooking, post-load, changes, release).
    static void InstallMeshHooks();
};

// Mesh usage flags that ask for cooking at load time.
enum
{
    kMeshUsageConvex = 2,
    kMeshUsageTriangles = 4
};

// Transform kinds (Runtime/Math/TransformKind.h): any scale, and a negative one.
bool TransformKindScales(int kind);

// The mesh's positions, welded (equal positions merged into the first), and
// its triangles as one 16-bit index list in sub-mesh order (strips turned
// into lists); remap gives each input vertex its welded index. False when
// the mesh has no vertices.
bool ExtractCollisionGeometry(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<UInt16>& indices,
                              std::vector<UInt32>& remap);
// Cooks the mesh (positions times the transform's 3x3 part when it scales;
// a negative scale flips the triangles' normals) into the stream.
bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformKind,
                       physicskit::Stream& stream);
// A new kit mesh owned by the caller (a ConvexMesh or a TriangleMesh), or null.
void* CreateCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformKind);
