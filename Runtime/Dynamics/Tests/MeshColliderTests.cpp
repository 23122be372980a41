/*
 * Checks how mesh colliders turn a mesh into a kit shape, and the steps beneath that: geometry
 * extraction, cooking and the memory stream that carries the cooked bytes. The collider tests run
 * in the physics test world and watch the kit's triangle mesh count to tell sharing from cooking.
 * The plain tests call extraction, cooking and the stream directly, without the fixture, so they
 * must destroy whatever they create.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/CollisionMeshData.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Math/TransformKind.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <vector>

using namespace Ordel;

namespace
{
// A unit quad in the xz plane at height 0: two triangles over four corners,
// the corners given twice (as a mesh with split normals would).
Mesh* MakeQuad()
{
    // The caller owns the mesh. Tests on the fixture may leave it, since TearDown destroys each
    // remaining Mesh; the plain tests have to destroy it.
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f vertices[] = {Vector3f(-1, 0, -1), Vector3f(-1, 0, 1), Vector3f(1, 0, 1),
                                 Vector3f(-1, 0, -1), Vector3f(1, 0, 1),  Vector3f(1, 0, -1)};
    mesh->SetVertices(vertices, 6);
    // Vertices 0 and 3 share a place, as do 2 and 4, but the list names all six, so the welding
    // test has duplicates to merge.
    const std::int32_t triangles[] = {0, 1, 2, 3, 4, 5};
    mesh->SetTrianglesAsSingleList(triangles, 6);
    return mesh;
}

using MeshColliderTest = PhysicsTest;

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshsKitMeshScaledOnesCookTheirOwn)
{
    Mesh* mesh = MakeQuad();
    MeshCollider& a = Add<MeshCollider>(Make("A", Vector3f(0, 0, 0)));
    MeshCollider& b = Add<MeshCollider>(Make("B", Vector3f(5, 0, 0)));
    a.SetSharedMesh(mesh);
    b.SetSharedMesh(mesh);
    ASSERT_NE(nullptr, a.GetShape());
    EXPECT_TRUE(a.UsesSharedKitMesh());
    EXPECT_EQ(a.GetShape()->getTriangleMesh(), b.GetShape()->getTriangleMesh());
    // Counted while both colliders live: destroying one must not release the kit mesh that the
    // other still uses.
    const unsigned meshes = GetPhysicsSDK()->getNbTriangleMeshes();
    DestroyObjectHighLevel(a.GetGameObjectPtr(), true);
    EXPECT_EQ(meshes, GetPhysicsSDK()->getNbTriangleMeshes());

    GameObject& scaled = Make("Scaled", Vector3f(0, 0, 10));
    // The scale is set before the mesh is assigned, so the shape is made with it from the start.
    scaled.GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    MeshCollider& c = Add<MeshCollider>(scaled);
    c.SetSharedMesh(mesh);
    // The same mesh is used as above, so the scale alone keeps this collider from sharing. Its own
    // cooked copy raises the count by one.
    EXPECT_FALSE(c.UsesSharedKitMesh());
    EXPECT_EQ(meshes + 1, GetPhysicsSDK()->getNbTriangleMeshes());
    // The scale is cooked in: a ray finds the quad's far corner.
    RaycastHit hit;
    // At scale 2 around (0, 0, 10) the quad covers x from -2 to 2 and z from 8 to 12. The ray at
    // (1.9, 11.9) hits it, but would miss an unscaled quad, which ends at x 1 and z 11.
    EXPECT_TRUE(c.Raycast(Vector3f(1.9f, 5, 11.9f), Vector3f(0, -1, 0), 10.0f, hit));
    DestroyObjectHighLevel(&scaled, true);
    // A kit mesh cooked for one collider goes with that collider, which brings the count back.
    EXPECT_EQ(meshes, GetPhysicsSDK()->getNbTriangleMeshes());
}

TEST_F(MeshColliderTest, EmptyAndDegenerateMeshesReportAndMakeNoShape)
{
    Mesh* empty = CreateObjectFromCode<Mesh>();
    Mesh* line = CreateObjectFromCode<Mesh>();
    const Vector3f points[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
    // The three points lie on one line, so the triangle has no area, though its vertex and index
    // counts look valid.
    line->SetVertices(points, 3);
    const std::int32_t triangle[] = {0, 1, 2};
    line->SetTrianglesAsSingleList(triangle, 3);
    for (Mesh* mesh : {empty, line})
    {
        // A new capture for each mesh keeps the first mesh's error from satisfying the check for
        // the second.
        LogCapture log;
        MeshCollider& collider = Add<MeshCollider>(Make("Collider", Vector3f::zero));
        collider.SetSharedMesh(mesh);
        EXPECT_EQ(nullptr, collider.GetShape());
        EXPECT_GE(log.Count(kError), 1u);
    }
}

TEST_F(MeshColliderTest, ConvexColliderIsAConvexShapeAndDestroyingTheMeshReleasesIt)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    mesh->SetVertices(corners, 4);
    // Four faces of three indices close the tetrahedron over its four corners.
    const std::int32_t faces[] = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    mesh->SetTrianglesAsSingleList(faces, 12);
    MeshCollider& collider = Add<MeshCollider>(Make("Collider", Vector3f::zero));
    // Convex is set before the mesh, so the shape made on assignment is already the convex one.
    collider.SetConvex(true);
    collider.SetSharedMesh(mesh);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(physicskit::kShapeConvex, collider.GetShape()->getType());
    // Only the mesh is destroyed. The collider lives on and must have let go of its shape, as the
    // next check reads it.
    DestroySingleObject(mesh);
    EXPECT_EQ(nullptr, collider.GetShape());
}

TEST_F(MeshColliderTest, ReplacedGeometryMakesLaterCollidersCookTheirOwn)
{
    Mesh* mesh = MakeQuad();
    MeshCollider& first = Add<MeshCollider>(Make("First", Vector3f::zero));
    first.SetSharedMesh(mesh);
    EXPECT_TRUE(first.UsesSharedKitMesh());
    const Vector3f moved[] = {Vector3f(-1, 1, -1), Vector3f(-1, 1, 1), Vector3f(1, 1, 1),
                              Vector3f(-1, 1, -1), Vector3f(1, 1, 1),  Vector3f(1, 1, -1)};
    // The same quad one unit higher, written after the first collider has made the mesh's shared
    // kit mesh, which therefore no longer matches the vertices.
    mesh->SetVertices(moved, 6);
    EXPECT_TRUE(CollisionMeshData::IsOutOfDate(*mesh));
    MeshCollider& second = Add<MeshCollider>(Make("Second", Vector3f(10, 0, 0)));
    second.SetSharedMesh(mesh);
    // This collider is unscaled and would otherwise share, so the outdated data is what makes it
    // cook its own.
    EXPECT_FALSE(second.UsesSharedKitMesh());
}

TEST(CollisionGeometry, WeldsDuplicatesAndListsStripsAndListsInOrder)
{
    Mesh* mesh = MakeQuad();
    std::vector<Vector3f> positions;
    std::vector<UInt16> indices;
    std::vector<UInt32> remap;
    ASSERT_TRUE(ExtractCollisionGeometry(*mesh, positions, indices, remap));
    EXPECT_EQ(4u, positions.size());
    // Welded corners are numbered by first appearance: 0, 1, 2 are new, 3 repeats 0, 4 repeats 2,
    // and 5 becomes 3. The source list runs 0 to 5 in order, so indices and remap come out alike.
    EXPECT_EQ((std::vector<UInt16>{0, 1, 2, 0, 2, 3}), indices);
    EXPECT_EQ((std::vector<UInt32>{0, 1, 2, 0, 2, 3}), remap);

    // A strip of four indices gives two triangles, six indices more. With the six of the list that
    // makes 12; were the reused vectors appended to instead of refilled, it would be 18.
    const std::int32_t strip[] = {0, 1, 5, 2};
    mesh->SetSubMeshCount(2);
    ASSERT_TRUE(mesh->SetTriangles(strip, 4, 1, kTrianglesStrip));
    ASSERT_TRUE(ExtractCollisionGeometry(*mesh, positions, indices, remap));
    EXPECT_EQ(12u, indices.size());

    Mesh* empty = CreateObjectFromCode<Mesh>();
    EXPECT_FALSE(ExtractCollisionGeometry(*empty, positions, indices, remap));
    DestroySingleObject(mesh);
    DestroySingleObject(empty);
}

TEST(CollisionGeometry, ASingleTriangleIsCookedTwice)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0)};
    mesh->SetVertices(corners, 3);
    const std::int32_t triangle[] = {0, 1, 2};
    mesh->SetTrianglesAsSingleList(triangle, 3);
    MemoryStream stream;
    ASSERT_TRUE(CookCollisionMesh(*mesh, false, Matrix4x4f::identity, kNoScaleTransform, stream));
    // Cooking wrote into the stream and the kit reads the same stream from its start.
    physicskit::TriangleMesh* kitMesh = GetPhysicsSDK()->createTriangleMesh(stream);
    ASSERT_NE(nullptr, kitMesh);
    // One triangle went in and two come out of the cooked data.
    EXPECT_EQ(2u, kitMesh->getTriangleCount());
    // No collider owns this kit mesh, so the test releases it.
    GetPhysicsSDK()->releaseTriangleMesh(*kitMesh);
    DestroySingleObject(mesh);
}

TEST(MemoryStream, GrowsInStepsAndReadsOnlyWhatWasWritten)
{
    struct Case
    {
        std::vector<uint32_t> writes;
        uint32_t capacity;
    };
    // A second write that brings 4 + 4092 bytes to exactly 4096 grows the stream to 8192, while a
    // single first write of 4096 stays at 4096. A first write of 9000 gets twice its size, 18000.
    const Case cases[] = {{{4}, 4096}, {{4, 4092}, 8192}, {{9000}, 18000}, {{4096}, 4096}};
    for (const Case& c : cases)
    {
        MemoryStream stream;
        for (uint32_t size : c.writes)
        {
            std::vector<uint8_t> bytes(size, 7);
            stream.storeBuffer(bytes.data(), size);
        }
        EXPECT_EQ(c.capacity, stream.GetCapacity()) << c.writes.size();
    }
    MemoryStream small;
    small.storeWord(0xBEEF);
    // Only two bytes were written, so a four-byte read yields 0 and consumes nothing: the word
    // after it still reads whole. The byte read past the end yields 0 again.
    EXPECT_EQ(0u, small.readDword());
    EXPECT_EQ(0xBEEF, small.readWord());
    EXPECT_EQ(0u, small.readByte());
}
} // namespace
