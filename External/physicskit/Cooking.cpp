/*
 * Turns raw point and triangle data into checksummed binary streams, and turns those streams back
 * into meshes owned by the SDK object. The cook functions validate, reduce and write; the create
 * methods read the fields back in the same order, so a layout change on one side needs the same
 * change on the other. Nothing is written until the input has passed its checks, so a refused mesh
 * leaves the stream untouched. Cooking errors go to the output given to InitCooking or, without
 * one, through the SDK's own error report.
 */
#include "External/physicskit/KitInternal.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

// Cooked meshes are our own format, written in the machine's byte order:
//   triangle mesh: "OTMC", version, vertex count, triangle count,
//                  vertices (3 floats each), indices (3 uint32 each), checksum
//   convex mesh:   "OCMC", version, vertex count, plane count,
//                  vertices (3 floats each), planes (4 floats: normal, distance),
//                  checksum
// The checksum (FNV-1a over everything after the version) catches streams cut
// short, whose missing bytes read as zeros.

namespace physicskit
{
namespace
{
const uint32_t kTriangleMagic = 0x434D544F;  // "OTMC"
const uint32_t kConvexMagic = 0x434D434F;    // "OCMC"
const uint32_t kCookedVersion = 1;
// These limits bound what the loaders allocate from counts found in a stream, and keep byte sizes
// within 32 bits: 2^20 vertices of 12 bytes take 12 MiB, 2^22 triangles of 12 bytes take 48 MiB.
const uint32_t kMaxCookedVertices = 1u << 20;
const uint32_t kMaxCookedTriangles = 1u << 22;

// Borrowed, not owned: the stream must stay alive until CloseCooking or another InitCooking
// replaces it.
OutputStream* gCookingOutput = nullptr;

void CookingError(const char* message)
{
    // The file and line passed on are this helper's own, so the message text has to tell which
    // check failed.
    if (gCookingOutput != nullptr)
        gCookingOutput->reportError(kErrorInvalidParameter, message, __FILE__, __LINE__);
    else
        PK_ERROR(kErrorInvalidParameter, message);
}

struct Checksum
{
    uint32_t value = 2166136261u;
    void Add(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        // The state carries over between calls, so adding two buffers in turn gives the same sum
        // as adding them joined. The cook and create sides may therefore split the data
        // differently as long as the byte order agrees.
        for (size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 16777619u;
    }
    void Add(uint32_t word) { Add(&word, sizeof(word)); }
};

struct Vec3Hash
{
    size_t operator()(const Vec3& v) const
    {
        uint32_t words[3];
        std::memcpy(words, &v, sizeof(words));
        return size_t(words[0] * 73856093u ^ words[1] * 19349663u ^ words[2] * 83492791u);
    }
};

struct Vec3Equal
{
    bool operator()(const Vec3& a, const Vec3& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Gathers strided points into a packed array. A false result may leave out partly filled, so
// callers must drop it; a true one guarantees at least one point, which lets them take the address
// of the first.
bool ReadPoints(const void* points, unsigned count, unsigned stride, std::vector<Vec3>& out)
{
    if (points == nullptr || count == 0 || stride < 12 || count > kMaxCookedVertices)
        return false;
    out.resize(count);
    const char* bytes = static_cast<const char*>(points);
    for (unsigned i = 0; i < count; ++i)
    {
        // Copying bytes avoids any alignment demand on the caller's data. With a stride of 32,
        // point 3 is read from bytes 96 to 107 and the other 20 bytes of its record are ignored.
        std::memcpy(&out[i], bytes + size_t(i) * stride, 12);
        if (!IsFinite(out[i]))
            return false;
    }
    return true;
}

// Squared length of the cross product, which is four times the squared area: corners (0,0,0),
// (2,0,0), (0,2,0) give 16 for an area of 2. The caller compares it with zero, so the scale does
// not matter and no square root is needed.
float TriangleArea2(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const btVector3 cross = (ToBt(b) - ToBt(a)).cross(ToBt(c) - ToBt(a));
    return cross.length2();
}
} // namespace

bool InitCooking(OutputStream* output)
{
    gCookingOutput = output;
    return true;
}

void CloseCooking()
{
    gCookingOutput = nullptr;
}

// Cooked triangles can be fewer than the described ones and are then numbered differently, because
// degenerate ones are left out and later ones move up. Vertices stay even when no remaining
// triangle uses them.
bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream)
{
    std::vector<Vec3> points;
    if (!ReadPoints(desc.points, desc.numVertices, desc.pointStrideBytes, points))
    {
        CookingError("Cooking a triangle mesh failed: the mesh has no vertices, or some are not finite");
        return false;
    }
    const bool indices16 = (desc.flags & kMesh16BitIndices) != 0;
    const unsigned indexSize = indices16 ? 2u : 4u;
    // A record must hold three indices, so the stride is at least 6 bytes for 16-bit and 12 for
    // 32-bit indices. Too small a stride or too many triangles is refused with the same message as
    // an empty mesh.
    if (desc.triangles == nullptr || desc.numTriangles == 0 || desc.numTriangles > kMaxCookedTriangles ||
        desc.triangleStrideBytes < 3 * indexSize)
    {
        CookingError("Cooking a triangle mesh failed: the mesh has no triangles");
        return false;
    }
    // Weld equal positions, keeping first occurrences in order.
    std::unordered_map<Vec3, uint32_t, Vec3Hash, Vec3Equal> welded;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> remap(points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        // The new index is offered before the vertex is stored; when the position is already
        // known, emplace keeps the old entry and its index is used. Points A, B, A, C give
        // vertices A, B, C and remap 0, 1, 0, 2.
        auto it = welded.emplace(points[i], uint32_t(vertices.size()));
        if (it.second)
            vertices.push_back(points[i]);
        remap[i] = it.first->second;
    }
    std::vector<uint32_t> indices;
    const char* bytes = static_cast<const char*>(desc.triangles);
    for (unsigned t = 0; t < desc.numTriangles; ++t)
    {
        uint32_t tri[3];
        for (int k = 0; k < 3; ++k)
        {
            const char* at = bytes + size_t(t) * desc.triangleStrideBytes + size_t(k) * indexSize;
            if (indices16)
            {
                uint16_t v;
                std::memcpy(&v, at, 2);
                tri[k] = v;
            }
            else
                std::memcpy(&tri[k], at, 4);
            // Must come before the remap, which uses the index as a subscript.
            if (tri[k] >= desc.numVertices)
            {
                CookingError("Cooking a triangle mesh failed: an index is out of range");
                return false;
            }
            tri[k] = remap[tri[k]];
        }
        // Tested after welding, since corners with different source indices may have become one
        // vertex. The area test also drops three distinct corners on one line.
        if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2] ||
            TriangleArea2(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]]) <= 0.0f)
            continue;
        // Swapping two corners reverses the winding and with it the side the normal points to.
        if (desc.flags & kMeshFlipNormals)
            std::swap(tri[1], tri[2]);
        indices.insert(indices.end(), tri, tri + 3);
    }
    // createTriangleMesh refuses a triangle count of zero, so such a mesh must fail here.
    if (indices.empty())
    {
        CookingError("Cooking a triangle mesh failed: every triangle is degenerate");
        return false;
    }
    Checksum sum;
    const uint32_t counts[2] = {uint32_t(vertices.size()), uint32_t(indices.size() / 3)};
    stream.storeDword(kTriangleMagic).storeDword(kCookedVersion).storeDword(counts[0]).storeDword(counts[1]);
    sum.Add(counts, sizeof(counts));
    stream.storeBuffer(vertices.data(), uint32_t(vertices.size() * sizeof(Vec3)));
    sum.Add(vertices.data(), vertices.size() * sizeof(Vec3));
    stream.storeBuffer(indices.data(), uint32_t(indices.size() * sizeof(uint32_t)));
    sum.Add(indices.data(), indices.size() * sizeof(uint32_t));
    stream.storeDword(sum.value);
    return true;
}

bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream)
{
    std::vector<Vec3> points;
    if (!ReadPoints(desc.points, desc.numVertices, desc.pointStrideBytes, points))
    {
        CookingError("Cooking a convex mesh failed: the mesh has no vertices, or some are not finite");
        return false;
    }
    btConvexHullComputer hull;
    // The last two arguments are the shrink distance and its clamp; zero for both keeps the hull
    // at its full size.
    hull.compute(&points[0].x, int(sizeof(Vec3)), int(points.size()), 0.0f, 0.0f);
    std::vector<btVector4> planes;
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        // Newell's normal of the face loop.
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = start;
        btVector3 normal(0, 0, 0), centre(0, 0, 0);
        int corners = 0;
        do
        {
            const btVector3& a = hull.vertices[edge->getSourceVertex()];
            const btVector3& b = hull.vertices[edge->getTargetVertex()];
            // Summing over the whole loop means no single trio of nearly collinear corners decides
            // the direction. The result's length is twice the face's area: a unit square in the xy
            // plane gives (0, 0, 2) or its negative.
            normal += btVector3((a.y() - b.y()) * (a.z() + b.z()), (a.z() - b.z()) * (a.x() + b.x()),
                                (a.x() - b.x()) * (a.y() + b.y()));
            centre += a;
            ++corners;
            // The corner limit ends the walk even if the loop never comes back to its start.
            edge = edge->getNextEdgeOfFace();
        } while (edge != start && corners < 4096);
        // Such a sliver has no dependable direction to normalize, so it adds no plane. The plane
        // count can thus be lower than the hull's face count.
        if (normal.length2() <= 1e-20f)
            continue;
        normal.normalize();
        centre /= float(corners);
        planes.emplace_back(normal.x(), normal.y(), normal.z(), normal.dot(centre));
    }
    // A tetrahedron, the smallest solid, has four vertices and four faces. createConvexMesh
    // applies the same minimum.
    if (hull.vertices.size() < 4 || planes.size() < 4)
    {
        CookingError("Cooking a convex mesh failed: the points do not enclose a volume");
        return false;
    }
    // Newell's loop follows the hull's winding; make every normal point out.
    btVector3 inside(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i)
        inside += hull.vertices[i];
    // The mean of the vertices lies within a convex hull, so it must be behind each outward plane.
    // In a cube of half size 1 around the origin, normal (-1,0,0) with distance -1 gives 0 > -1
    // and is flipped to (1,0,0) with distance 1.
    inside /= float(hull.vertices.size());
    for (btVector4& plane : planes)
        if (btVector3(plane.x(), plane.y(), plane.z()).dot(inside) > plane.w())
            plane = btVector4(-plane.x(), -plane.y(), -plane.z(), -plane.w());
    // Flattened to plain floats because btVector3 carries a fourth, padding scalar that the format
    // does not have.
    std::vector<float> data;
    for (int i = 0; i < hull.vertices.size(); ++i)
        data.insert(data.end(), {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()});
    for (const btVector4& plane : planes)
        data.insert(data.end(), {plane.x(), plane.y(), plane.z(), plane.w()});
    Checksum sum;
    const uint32_t counts[2] = {uint32_t(hull.vertices.size()), uint32_t(planes.size())};
    stream.storeDword(kConvexMagic).storeDword(kCookedVersion).storeDword(counts[0]).storeDword(counts[1]);
    sum.Add(counts, sizeof(counts));
    stream.storeBuffer(data.data(), uint32_t(data.size() * sizeof(float)));
    sum.Add(data.data(), data.size() * sizeof(float));
    stream.storeDword(sum.value);
    return true;
}

TriangleMesh* SDKImpl::createTriangleMesh(const Stream& stream)
{
    if (stream.readDword() != kTriangleMagic || stream.readDword() != kCookedVersion)
    {
        PK_ERROR(kErrorInvalidParameter, "createTriangleMesh: the stream holds no cooked triangle mesh of this version");
        return nullptr;
    }
    // Braced initializers are evaluated left to right, so the vertex count is surely read first.
    const uint32_t counts[2] = {stream.readDword(), stream.readDword()};
    if (counts[0] == 0 || counts[0] > kMaxCookedVertices || counts[1] == 0 || counts[1] > kMaxCookedTriangles)
    {
        PK_ERROR(kErrorInvalidParameter, "createTriangleMesh: the cooked mesh's sizes are not valid");
        return nullptr;
    }
    std::vector<Vec3> points(counts[0]);
    // An index that readBuffer leaves unfilled keeps this value, which the range check below
    // refuses.
    std::vector<uint32_t> indices(size_t(counts[1]) * 3, 0xFFFFFFFFu);
    stream.readBuffer(points.data(), uint32_t(points.size() * sizeof(Vec3)));
    stream.readBuffer(indices.data(), uint32_t(indices.size() * sizeof(uint32_t)));
    Checksum sum;
    sum.Add(counts, sizeof(counts));
    sum.Add(points.data(), points.size() * sizeof(Vec3));
    sum.Add(indices.data(), indices.size() * sizeof(uint32_t));
    bool valid = stream.readDword() == sum.value;
    for (const Vec3& p : points)
        valid = valid && IsFinite(p);
    // Bullet uses these indices to address the vertex array, so they are checked even when the
    // checksum matches.
    for (uint32_t index : indices)
        valid = valid && index < counts[0];
    if (!valid)
    {
        PK_ERROR(kErrorInvalidParameter, "createTriangleMesh: the cooked mesh is damaged");
        return nullptr;
    }
    auto mesh = std::make_unique<TriangleMeshImpl>();
    for (const Vec3& p : points)
        mesh->vertices.push_back(ToBt(p));
    mesh->indices.assign(indices.begin(), indices.end());
    // Bullet keeps pointers here instead of copies: the array refers to the two vectors and the
    // tree shape to the array. The vectors must not be resized from now on. Member order in
    // TriangleMeshImpl destroys the shape first, then the array, then the data.
    mesh->array = std::make_unique<btTriangleIndexVertexArray>(
        int(counts[1]), mesh->indices.data(), int(3 * sizeof(int)), int(counts[0]),
        const_cast<btScalar*>(&mesh->vertices[0].x()), int(sizeof(btVector3)));
    mesh->bvh = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
    // The list keeps ownership and the caller gets a plain pointer. It stays valid when the list
    // grows, since just the unique_ptr moves.
    m_TriangleMeshes.push_back(std::move(mesh));
    return m_TriangleMeshes.back().get();
}

// Fills in vertices and planes without building a Bullet shape. The planes are taken as stored, so
// their outward direction rests on CookConvexMesh.
ConvexMesh* SDKImpl::createConvexMesh(const Stream& stream)
{
    if (stream.readDword() != kConvexMagic || stream.readDword() != kCookedVersion)
    {
        PK_ERROR(kErrorInvalidParameter, "createConvexMesh: the stream holds no cooked convex mesh of this version");
        return nullptr;
    }
    const uint32_t counts[2] = {stream.readDword(), stream.readDword()};
    if (counts[0] < 4 || counts[0] > kMaxCookedVertices || counts[1] < 4 || counts[1] > kMaxCookedTriangles)
    {
        PK_ERROR(kErrorInvalidParameter, "createConvexMesh: the cooked mesh's sizes are not valid");
        return nullptr;
    }
    std::vector<float> data(size_t(counts[0]) * 3 + size_t(counts[1]) * 4, 0.0f);
    stream.readBuffer(data.data(), uint32_t(data.size() * sizeof(float)));
    Checksum sum;
    sum.Add(counts, sizeof(counts));
    sum.Add(data.data(), data.size() * sizeof(float));
    bool valid = stream.readDword() == sum.value;
    for (float value : data)
        valid = valid && std::isfinite(value);
    if (!valid)
    {
        PK_ERROR(kErrorInvalidParameter, "createConvexMesh: the cooked mesh is damaged");
        return nullptr;
    }
    auto mesh = std::make_unique<ConvexMeshImpl>();
    for (uint32_t i = 0; i < counts[0]; ++i)
        mesh->vertices.emplace_back(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]);
    // Planes follow the vertices in the same buffer; with 8 vertices the first plane starts at
    // float 24.
    const float* planes = data.data() + size_t(counts[0]) * 3;
    for (uint32_t i = 0; i < counts[1]; ++i)
        mesh->planes.emplace_back(planes[i * 4], planes[i * 4 + 1], planes[i * 4 + 2], planes[i * 4 + 3]);
    m_ConvexMeshes.push_back(std::move(mesh));
    return m_ConvexMeshes.back().get();
}
} // namespace physicskit
