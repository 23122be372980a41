/*
 * Turns a mesh's vertices and triangles into kit collision meshes and keeps the unscaled ones in a
 * CollisionMeshData record held by the mesh. At load, CookFromUsageFlags fills the record's
 * streams and PostLoadCollision later turns them into kit meshes; the GetShared functions cook on
 * demand when a kit mesh is absent. Both routes go through CookCollisionMesh, which gets its
 * welded geometry from ExtractCollisionGeometry. GeometryChanged only marks the record, and
 * ReleaseCollision frees the kit meshes and the record together.
 */
#include "Runtime/Dynamics/CollisionMeshData.h"

#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/TransformKind.h"

#include <cstring>
#include <unordered_map>

namespace
{
// Mixes the raw bits of the three floats. The map still compares the positions themselves, so two
// different positions with the same hash cost time but are not merged.
struct PositionHash
{
    size_t operator()(const Vector3f& v) const
    {
        UInt32 words[3];
        std::memcpy(words, &v, sizeof(words));
        return size_t(words[0] * 73856093u ^ words[1] * 19349663u ^ words[2] * 83492791u);
    }
};

// Creates the record on first use. The mesh holds the pointer until ReleaseCollision deletes it.
CollisionMeshData& DataOf(Mesh& mesh)
{
    if (mesh.GetCollisionMeshData() == nullptr)
        mesh.SetCollisionMeshData(new CollisionMeshData());
    return *mesh.GetCollisionMeshData();
}

// Without an SDK the pointers are only cleared. Once cleared, a second call has nothing to
// release.
void ReleaseKitMeshes(CollisionMeshData& data)
{
    physicskit::SDK* sdk = GetPhysicsSDK();
    if (data.triangle != nullptr && sdk != nullptr)
        sdk->releaseTriangleMesh(*data.triangle);
    if (data.convex != nullptr && sdk != nullptr)
        sdk->releaseConvexMesh(*data.convex);
    data.triangle = nullptr;
    data.convex = nullptr;
}

// Loading thread: only the record's streams are written.
void CookFromUsageFlags(Mesh& mesh)
{
    const int usage = mesh.GetMeshUsageFlags();
    // Usage 6 cooks both forms and 4 the triangles alone; with neither bit set no record is
    // created here.
    if ((usage & (kMeshUsageConvex | kMeshUsageTriangles)) == 0)
        return;
    CollisionMeshData& data = DataOf(mesh);
    const Matrix4x4f identity = Matrix4x4f::identity;
    if (usage & kMeshUsageTriangles)
    {
        data.cookedTriangle = std::make_unique<MemoryStream>();
        CookCollisionMesh(mesh, false, identity, kNoScaleTransform, *data.cookedTriangle);
    }
    if (usage & kMeshUsageConvex)
    {
        data.cookedConvex = std::make_unique<MemoryStream>();
        CookCollisionMesh(mesh, true, identity, kNoScaleTransform, *data.cookedConvex);
    }
}

void PostLoadCollision(Mesh& mesh, int mode)
{
    CollisionMeshData* data = mesh.GetCollisionMeshData();
    if (data == nullptr)
        return;
    // Tested before the streams are used up below, so cooked data still waiting for its kit mesh
    // counts as data too.
    if (data->HasData() && (mode & kPostLoadFromFile) == 0)
        data->outOfDate = true;
    physicskit::SDK* sdk = GetPhysicsSDK();
    // Until threaded loading is reported done and an SDK exists, the streams stay in the record
    // untouched.
    if ((mode & kPostLoadThreadedDone) == 0 || sdk == nullptr)
        return;
    // A cook that failed left an empty stream, which makes no kit mesh; the
    // next request cooks again.
    if (data->cookedTriangle)
    {
        if (data->cookedTriangle->GetWritePosition() > 0)
            data->triangle = sdk->createTriangleMesh(*data->cookedTriangle);
        data->cookedTriangle.reset();
    }
    if (data->cookedConvex)
    {
        if (data->cookedConvex->GetWritePosition() > 0)
            data->convex = sdk->createConvexMesh(*data->cookedConvex);
        data->cookedConvex.reset();
    }
}

void GeometryChanged(Mesh& mesh)
{
    if (CollisionMeshData* data = mesh.GetCollisionMeshData())
        if (data->HasData())
            data->outOfDate = true;
}

void ReleaseCollision(Mesh& mesh)
{
    CollisionMeshData* data = mesh.GetCollisionMeshData();
    if (data == nullptr)
        return;
    // The kit meshes go first, while the record still holds their pointers. Nulling the mesh's
    // pointer afterwards lets DataOf start a fresh record.
    ReleaseKitMeshes(*data);
    delete data;
    mesh.SetCollisionMeshData(nullptr);
}
} // namespace

bool TransformKindScales(int kind)
{
    return (kind & (kUniformScaleTransform | kNonUniformScaleTransform)) != 0;
}

// Vertices A, B, A, C give positions A, B, C and remap 0, 1, 0, 2, so a triangle 1, 2, 3 comes out
// as 1, 0, 2. The outputs are cleared first, so they are empty when this returns false.
bool ExtractCollisionGeometry(const Mesh& mesh, std::vector<Vector3f>& positions, std::vector<UInt16>& indices,
                              std::vector<UInt32>& remap)
{
    positions.clear();
    indices.clear();
    remap.clear();
    std::vector<Vector3f> vertices;
    mesh.GetVertices(vertices);
    if (vertices.empty())
        return false;
    std::unordered_map<Vector3f, UInt32, PositionHash> welded;
    remap.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        // Inserts the next free index only for a new position; for a known one the existing entry
        // comes back. Either way the entry holds the welded index.
        auto it = welded.emplace(vertices[i], UInt32(positions.size()));
        if (it.second)
            positions.push_back(vertices[i]);
        remap[i] = it.first->second;
    }
    std::vector<std::uint32_t> triangles;
    for (int subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
    {
        triangles.clear();
        mesh.GetSubMeshTriangles(subMesh, triangles);
        for (std::uint32_t index : triangles)
            if (index < remap.size())
                indices.push_back(UInt16(remap[index]));
        // An index past the vertices drops its whole triangle.
        indices.resize(indices.size() - indices.size() % 3);
    }
    return true;
}

bool CookCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformKind,
                       physicskit::Stream& stream)
{
    std::vector<Vector3f> positions;
    std::vector<UInt16> indices;
    std::vector<UInt32> remap;
    if (!ExtractCollisionGeometry(mesh, positions, indices, remap))
        return false;
    if (TransformKindScales(transformKind))
        for (Vector3f& p : positions)
            p = transform.MultiplyVector3(p);
    // A single triangle goes to the kit twice.
    if (indices.size() == 3)
        indices.insert(indices.end(), indices.begin(), indices.begin() + 3);
    // The hull is computed from the points alone, so the triangle indices are not passed on. The
    // description only points into the local vectors, which must live until cooking returns.
    if (convex)
    {
        physicskit::ConvexMeshDesc desc;
        desc.numVertices = unsigned(positions.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = positions.data();
        desc.flags = physicskit::kConvexComputeHull;
        return physicskit::CookConvexMesh(desc, stream);
    }
    physicskit::TriangleMeshDesc desc;
    desc.numVertices = unsigned(positions.size());
    desc.numTriangles = unsigned(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(UInt16);
    desc.points = positions.data();
    desc.triangles = indices.data();
    // A mirroring transform reverses the winding of each triangle, so the normals are flipped to
    // face the same side as before.
    desc.flags = physicskit::kMesh16BitIndices |
                 ((transformKind & kOddNegativeScaleTransform) ? unsigned(physicskit::kMeshFlipNormals) : 0u);
    return physicskit::CookTriangleMesh(desc, stream);
}

// The pointer comes back untyped: the caller must cast it to ConvexMesh when convex is true and to
// TriangleMesh otherwise.
void* CreateCollisionMesh(const Mesh& mesh, bool convex, const Matrix4x4f& transform, int transformKind)
{
    physicskit::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    MemoryStream stream;
    if (!CookCollisionMesh(mesh, convex, transform, transformKind, stream))
        return nullptr;
    if (convex)
        return sdk->createConvexMesh(stream);
    return sdk->createTriangleMesh(stream);
}

// A failed cook leaves the pointer null, so the next request tries again. An existing hull is
// returned without a look at outOfDate; callers that care ask IsOutOfDate.
physicskit::ConvexMesh* CollisionMeshData::GetSharedConvexMesh(Mesh& mesh)
{
    CollisionMeshData& data = DataOf(mesh);
    if (data.convex == nullptr)
        data.convex = static_cast<physicskit::ConvexMesh*>(
            CreateCollisionMesh(mesh, true, Matrix4x4f::identity, kNoScaleTransform));
    return data.convex;
}

physicskit::TriangleMesh* CollisionMeshData::GetSharedTriangleMesh(Mesh& mesh)
{
    CollisionMeshData& data = DataOf(mesh);
    if (data.triangle == nullptr)
        data.triangle = static_cast<physicskit::TriangleMesh*>(
            CreateCollisionMesh(mesh, false, Matrix4x4f::identity, kNoScaleTransform));
    return data.triangle;
}

bool CollisionMeshData::IsOutOfDate(const Mesh& mesh)
{
    return mesh.GetCollisionMeshData() != nullptr && mesh.GetCollisionMeshData()->outOfDate;
}

// The four hook functions are local to the file and are reached only through this table.
void CollisionMeshData::InstallMeshHooks()
{
    MeshCollisionHooks hooks;
    hooks.cookThreaded = &CookFromUsageFlags;
    hooks.postLoad = &PostLoadCollision;
    hooks.geometryChanged = &GeometryChanged;
    hooks.release = &ReleaseCollision;
    SetMeshCollisionHooks(hooks);
}
