/*
 * Cooks small meshes into memory streams, creates SDK meshes from those streams and checks the
 * result by counts and by raycasts against actors that use them. Bad sources have to fail in the
 * cooking call, and damaged streams have to fail when the mesh is created. KitTest supplies the
 * SDK, the scene and the output object whose error list shows that a refusal was reported.
 */
#include "External/physicskit/Tests/KitTestSupport.h"

#include <cmath>
#include <vector>

namespace physicskit
{
namespace
{
using CookingTest = KitTest;

// A unit cube's eight corners and twelve triangles.
const float kCube[] = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1};
// Each triple runs counterclockwise seen from outside the cube: 0, 2, 1 has its normal along -z,
// the side those corners lie on.
const uint16_t kCubeTriangles[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                   2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};

// The description points at the constant arrays above, so it can be returned and copied without
// the data going out of scope. The stride of 6 bytes is three 16 bit indices.
TriangleMeshDesc CubeMesh()
{
    TriangleMeshDesc desc;
    desc.numVertices = 8;
    desc.numTriangles = 12;
    desc.points = kCube;
    desc.triangles = kCubeTriangles;
    desc.triangleStrideBytes = 6;
    desc.flags = kMesh16BitIndices;
    return desc;
}

TEST_F(CookingTest, CookedTriangleMeshIsHitLikeTheCube)
{
    VectorStream stream;
    ASSERT_TRUE(CookTriangleMesh(CubeMesh(), stream));
    TriangleMesh* mesh = sdk->createTriangleMesh(stream);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(8u, mesh->getVertexCount());
    EXPECT_EQ(12u, mesh->getTriangleCount());
    ShapeDesc shape;
    shape.type = kShapeMesh;
    shape.triangleMesh = mesh;
    const ShapeDesc* shapes[] = {&shape};
    ActorDesc desc;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    Actor* actor = scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    Ray ray;
    // The top face lies at y = 1, so the ray travels 9. Its x and z keep it off the diagonal
    // between the two top triangles, where x + z = 0, so the hit falls inside one of them.
    ray.orig = Vec3(0.25f, 10, 0.5f);
    ray.dir = Vec3(0, -1, 0);
    RaycastHit hit;
    ASSERT_NE(nullptr, scene->raycastClosestShape(ray, kAllShapes, hit));
    EXPECT_NEAR(9.0f, hit.distance, 1e-4f);
    // The absolute value accepts a normal pointing either way along y.
    EXPECT_NEAR(1.0f, std::fabs(hit.worldNormal.y), 1e-4f);
    // The barycentric coordinates of a point inside a triangle are not negative and add up to at
    // most 1.
    EXPECT_GE(hit.u, 0.0f);
    EXPECT_GE(hit.v, 0.0f);
    EXPECT_LE(hit.u + hit.v, 1.0f + 1e-5f);
    // A mesh in use is not released.
    sdk->releaseTriangleMesh(*mesh);
    EXPECT_EQ(1u, sdk->getNbTriangleMeshes());
    scene->releaseActor(*actor);
    sdk->releaseTriangleMesh(*mesh);
    EXPECT_EQ(0u, sdk->getNbTriangleMeshes());
}

TEST_F(CookingTest, DuplicatesAreWeldedAndDegenerateTrianglesDropped)
{
    // Two triangles over four corners given as six points, plus one
    // triangle that collapses to a line.
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 2, 0, 0};
    // Point 3 repeats point 1 and point 5 repeats point 2, so seven points become five. The last
    // triangle uses points 0, 1 and 6, which all lie on the x axis, so it has no area. The indices
    // are 32 bit here, without the 16 bit flag and with the description's default stride.
    const uint32_t triangles[] = {0, 2, 1, 3, 5, 4, 0, 1, 6};
    TriangleMeshDesc desc;
    desc.numVertices = 7;
    desc.numTriangles = 3;
    desc.points = points;
    desc.triangles = triangles;
    VectorStream stream;
    ASSERT_TRUE(CookTriangleMesh(desc, stream));
    TriangleMesh* mesh = sdk->createTriangleMesh(stream);
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(5u, mesh->getVertexCount());  // 0, 1, 2 and 4 kept, 6 unused but kept
    EXPECT_EQ(2u, mesh->getTriangleCount());
}

TEST_F(CookingTest, BadSourcesAndDamagedStreamsAreRefusedWithAMessage)
{
    VectorStream empty;
    TriangleMeshDesc none;
    EXPECT_FALSE(CookTriangleMesh(none, empty));
    TriangleMeshDesc outOfRange = CubeMesh();
    // Index 9 is out of range for eight vertices, whose last index is 7.
    const uint16_t bad[] = {0, 1, 9};
    outOfRange.numTriangles = 1;
    outOfRange.triangles = bad;
    EXPECT_FALSE(CookTriangleMesh(outOfRange, empty));
    const float line[] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    const uint16_t flat[] = {0, 1, 2};
    TriangleMeshDesc degenerate;
    degenerate.numVertices = 3;
    degenerate.numTriangles = 1;
    degenerate.points = line;
    degenerate.triangles = flat;
    degenerate.triangleStrideBytes = 6;
    degenerate.flags = kMesh16BitIndices;
    EXPECT_FALSE(CookTriangleMesh(degenerate, empty));
    // The three refused sources share this stream, so its being empty shows that none of them
    // wrote part of a mesh before failing. The count below expects one error from each.
    EXPECT_TRUE(empty.bytes.empty());
    EXPECT_EQ(3u, output.errors.size());

    VectorStream good;
    ASSERT_TRUE(CookTriangleMesh(CubeMesh(), good));
    struct Damage
    {
        const char* what;
        size_t keep;      // bytes kept (cut short)
        size_t flip;      // byte flipped (0: none)
    };
    // Each row spoils one thing in a copy of the good stream. Since a flip of 0 means none, byte 0
    // cannot be chosen for damage.
    const Damage damages[] = {{"cut short", good.bytes.size() / 2, 0},
                              {"count damaged", good.bytes.size(), 9},
                              {"vertex damaged", good.bytes.size(), 20},
                              {"version", good.bytes.size(), 4}};
    for (const Damage& d : damages)
    {
        VectorStream copy;
        copy.bytes.assign(good.bytes.begin(), good.bytes.begin() + long(d.keep));
        if (d.flip != 0)
            copy.bytes[d.flip] ^= 0x40;
        // Clearing the list makes each row prove its own message, not one left by the row before.
        output.errors.clear();
        EXPECT_EQ(nullptr, sdk->createTriangleMesh(copy)) << d.what;
        EXPECT_FALSE(output.errors.empty()) << d.what;
    }
    // A triangle stream is no convex mesh.
    good.readPosition = 0;
    EXPECT_EQ(nullptr, sdk->createConvexMesh(good));
}

TEST_F(CookingTest, ConvexHullNeedsAVolumeAndIsHitOnItsFaces)
{
    ConvexMeshDesc flat;
    // The four corners share y = 0, so their hull encloses no volume.
    const float square[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    flat.numVertices = 4;
    flat.points = square;
    flat.flags = kConvexComputeHull;
    VectorStream none;
    EXPECT_FALSE(CookConvexMesh(flat, none));

    ConvexMeshDesc cube;
    cube.numVertices = 8;
    cube.points = kCube;
    cube.flags = kConvexComputeHull;
    VectorStream stream;
    ASSERT_TRUE(CookConvexMesh(cube, stream));
    ConvexMesh* mesh = sdk->createConvexMesh(stream);
    ASSERT_NE(nullptr, mesh);
    ShapeDesc shape;
    shape.type = kShapeConvex;
    shape.convexMesh = mesh;
    const ShapeDesc* shapes[] = {&shape};
    ActorDesc desc;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.globalPose.p = Vec3(0, 2, 0);
    ASSERT_NE(nullptr, scene->createActor(desc));
    Ray ray;
    // The cube is centred at y = 2 and its near face lies at z = -1, so a ray from z = -10 travels
    // 9 and meets a normal facing back along -z.
    ray.orig = Vec3(0.3f, 2, -10);
    ray.dir = Vec3(0, 0, 1);
    RaycastHit hit;
    ASSERT_NE(nullptr, scene->raycastClosestShape(ray, kAllShapes, hit));
    EXPECT_NEAR(9.0f, hit.distance, 1e-4f);
    EXPECT_NEAR(-1.0f, hit.worldNormal.z, 1e-4f);
}
} // namespace
} // namespace physicskit
