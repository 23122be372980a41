/*
 * Gives new particles their position and direction, and for meshes also a color, using random
 * draws from a generator the module owns. Start works on the slots from first to the end of the
 * buffer, which the caller has already added and filled with initial values; it turns their
 * velocity but keeps its length. Primitives and meshes both finish in ApplyToParticle, which
 * brings the result into the simulation space. Meshes rely on triangles and areas that
 * MeshShapeCache prepares, so AwakeFromLoad, which fills the cache and seeds the generator, has to
 * come first. With a fixed seed, changing the number or order of draws changes all later
 * particles.
 */
#include "Runtime/Graphics/ParticleSystem/ShapeModule.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/TriangleStrip.h"
#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kPi = 3.14159265358979f;

float Draw(RandomGenerator& random)
{
    return random.GetFloat();
}

void Direction2D(RandomGenerator& random, float& x, float& y)
{
    const float a = 2.0f * kPi * (1.0f - Draw(random));
    x = std::cos(a);
    y = std::sin(a);
}

// The 16-bit indices of sub-mesh 0 as a triangle list; false when the
// sub-mesh does not lie inside the index buffer.
bool SubMeshTriangles(const Mesh& mesh, dynamic_array<UInt16>& triangles)
{
    triangles.clear();
    // A mesh without sub-meshes counts as valid and gives an empty list.
    if (mesh.GetSubMeshCount() < 1)
        return true;
    const SubMesh& subMesh = mesh.GetSubMesh(0);
    const dynamic_array<UInt8>& buffer = mesh.GetIndexBuffer();
    // Both sides are in bytes, at two bytes an index. The casts come before the multiplication so
    // that it is done in size_t.
    if (size_t(subMesh.firstByte) + size_t(subMesh.indexCount) * 2 > buffer.size())
        return false;
    const UInt16* indices = reinterpret_cast<const UInt16*>(buffer.data() + subMesh.firstByte);
    const int count = int(subMesh.indexCount);
    // A strip is expanded to three indices per triangle. A list is cut to whole triangles, so 8
    // indices give 6.
    if (subMesh.isTriStrip)
    {
        triangles.resize_uninitialized(size_t(CountTrianglesInStrip(indices, count)) * 3);
        Destripify(indices, count, triangles.data(), int(triangles.size()));
    }
    else
        triangles.assign(indices, indices + (count / 3) * 3);
    return true;
}
} // namespace

// ---------------------------------------------------------------------------
// Draws

namespace ShapeRandom
{
// An even z and an even angle spread points evenly over the sphere's surface. The max keeps
// rounding from passing a negative number to the square root.
Vector3f UnitVector(RandomGenerator& random)
{
    const float z = 1.0f - 2.0f * Draw(random);
    const float a = 2.0f * kPi * (1.0f - Draw(random));
    const float r = std::sqrt(std::max(1.0f - z * z, 0.0f));
    return Vector3f(r * std::cos(a), r * std::sin(a), z);
}

Vector3f PointInBall(RandomGenerator& random)
{
    const Vector3f v = UnitVector(random);
    // Volume grows with the cube of the radius, so the cube root keeps the density even: a draw of
    // 0.125 gives half the radius.
    return v * std::pow(Draw(random), 0.33333334f);
}

void PointInDisc(RandomGenerator& random, float& x, float& y)
{
    Direction2D(random, x, y);
    // Area grows with the square of the radius, hence the square root: a draw of 0.75 leaves 0.25
    // and gives half the radius.
    const float scale = std::pow(1.0f - Draw(random), 0.5f);
    x *= scale;
    y *= scale;
}

void Barycentric(RandomGenerator& random, float w[3])
{
    float a = Draw(random);
    float b = Draw(random);
    // Folds the far half of the unit square back onto the triangle, which keeps the spread even
    // and the weights at or above zero. Draws of 0.7 and 0.6 become 0.3 and 0.4, with 0.3 left for
    // the third corner.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    w[0] = a;
    w[1] = b;
    w[2] = 1.0f - a - b;
}

// Takes a point inside the triangle and shares one corner's weight equally between the other two,
// so the sum stays 1. Weights of 0.2, 0.5 and 0.3 with corner 0 chosen become 0, 0.6 and 0.4.
void BarycentricOnEdge(RandomGenerator& random, float w[3])
{
    float b[3];
    Barycentric(random, b);
    switch (random.RangeInt(0, 3))
    {
    case 0:
        w[0] = 0.0f, w[1] = b[1] + b[0] * 0.5f, w[2] = b[2] + b[0] * 0.5f;
        break;
    case 1:
        w[0] = b[0] + b[1] * 0.5f, w[1] = 0.0f, w[2] = b[2] + b[1] * 0.5f;
        break;
    default:
        w[0] = b[0] + b[2] * 0.5f, w[1] = b[1] + b[2] * 0.5f, w[2] = 0.0f;
        break;
    }
}
} // namespace ShapeRandom

// ---------------------------------------------------------------------------
// Mesh cache

void MeshShapeCache::SetMesh(Object& owner)
{
    // The link leaves the old mesh's list before it is given to the new one. If the reference
    // resolves to nothing, Rebuild still empties the cache.
    m_UserLink.RemoveFromList();
    m_UserLink.SetData(&owner);
    m_Mesh = meshReference.Resolve();
    if (m_Mesh != nullptr)
        m_Mesh->AddObjectUser(m_UserLink);
    Rebuild();
}

void MeshShapeCache::ClearMesh()
{
    m_Mesh = nullptr;
    m_UserLink.RemoveFromList();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
}

void MeshShapeCache::Rebuild()
{
    // Cleared before the checks, so each early return leaves an empty cache and not the triangles
    // of an earlier mesh.
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    if (m_Mesh == nullptr)
        return;
    const VertexData& vertices = m_Mesh->GetVertexData();
    StrideIterator<Vector3f> positions = vertices.GetChannel<Vector3f>(kVertexChannelPosition);
    dynamic_array<UInt16> indices(kMemTempAlloc);
    if (positions.IsNull() || !SubMeshTriangles(*m_Mesh, indices))
        return;
    const size_t vertexCount = vertices.GetVertexCount();
    m_Triangles.reserve(indices.size() / 3);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        WeightedTriangle triangle;
        triangle.indices[0] = indices[t];
        triangle.indices[1] = indices[t + 1];
        triangle.indices[2] = indices[t + 2];
        // StartMesh indexes the vertices without a check of its own, so triangles that point past
        // the end are left out here.
        if (triangle.indices[0] >= vertexCount || triangle.indices[1] >= vertexCount || triangle.indices[2] >= vertexCount)
            continue;
        const Vector3f& p0 = positions[triangle.indices[0]];
        triangle.area = 0.5f * Magnitude(Cross(positions[triangle.indices[1]] - p0, positions[triangle.indices[2]] - p0));
        m_TotalArea += triangle.area;
        m_Triangles.push_back(triangle);
    }
    // Largest first, so the running sum in StartMesh tends to reach its threshold after few
    // triangles.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const WeightedTriangle& a, const WeightedTriangle& b) { return a.area > b.area; });
}

// ---------------------------------------------------------------------------
// Module

ShapeModule::ShapeModule()
    : ParticleSystemModule(true), type(kShapeCone), radius(1.0f), angle(25.0f), boxX(1.0f), boxY(1.0f), boxZ(1.0f),
      randomDirection(false), m_Random(0)
{
}

int& ShapeModule::SeedCounter()
{
    // Raised before use, so the first system without a seed of its own gets 4920 and the next one
    // 4921.
    static int counter = 4919;
    return counter;
}

void ShapeModule::Validate()
{
    // The comparisons below depend on the order of the type values, with the sphere shapes first
    // and the mesh last.
    type = std::min(std::max(type, 0), int(kShapeMesh));
    if (type <= kShapeHemiSphereShell)
    {
        // Written as a negated test so that NaN is replaced too.
        if (!(radius > 0.01f))
            radius = 0.01f;
    }
    else if (type == kShapeCone)
    {
        angle = std::min(std::max(angle, 0.0f), 90.0f);
        if (!(radius > 0.0f))
            radius = 0.0f;
    }
    else if (type == kShapeBox)
    {
        for (float* edge : {&boxX, &boxY, &boxZ})
            if (!(*edge > 0.0f))
                *edge = 0.0f;
    }
    else
        m_Mesh.placementMode = std::min(std::max(m_Mesh.placementMode, 0), int(kPlacementTriangle));
}

void ShapeModule::AwakeFromLoad(Object& owner, const ParticleSystemSettings& settings)
{
    m_Mesh.SetMesh(owner);
    UInt32 seed = settings.randomSeed;
    if (seed == 0)
        seed = UInt32(++SeedCounter());
    m_Random.SetSeed(seed);
}

void ShapeModule::Start(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn, size_t first)
{
    if (type == kShapeMesh)
        StartMesh(state, particles, spawn, first);
    else
        StartPrimitive(state, particles, spawn, first);
}

void ShapeModule::StartPrimitive(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn,
                                 size_t first)
{
    const float a = angle / 360.0f * 2.0f * kPi;
    const float sinA = std::sin(a), cosA = std::cos(a);
    for (size_t i = first; i < particles.Count(); ++i)
    {
        Vector3f position, direction;
        switch (type)
        {
        case kShapeSphere:
        case kShapeHemiSphere:
            position = ShapeRandom::PointInBall(m_Random) * radius;
            break;
        case kShapeSphereShell:
        case kShapeHemiSphereShell:
            position = ShapeRandom::UnitVector(m_Random) * radius;
            break;
        case kShapeCone:
        {
            float x, y;
            ShapeRandom::PointInDisc(m_Random, x, y);
            position = Vector3f(radius * x, radius * y, 0.0f);
            // A second, independent point in the disc sets the tilt: its center points straight
            // along z and its rim leans by the full angle. ApplyToParticle normalizes the result.
            ShapeRandom::PointInDisc(m_Random, x, y);
            direction = Vector3f(sinA * x, sinA * y, cosA);
            break;
        }
        default:
        {
            float box[3];
            m_Random.RandomInExtents(boxX * 0.5f, boxY * 0.5f, boxZ * 0.5f, box);
            position = Vector3f(box);
            direction = Vector3f(0.0f, 0.0f, 1.0f);
            break;
        }
        }
        // Must come before the direction is taken from the position, so that hemisphere particles
        // also fly towards positive z.
        if (type == kShapeHemiSphere || type == kShapeHemiSphereShell)
            position.z = std::fabs(position.z);
        if (type <= kShapeHemiSphereShell)
            direction = position;
        ApplyToParticle(spawn, state, particles, i, position, direction);
    }
}

void ShapeModule::ApplyToParticle(const Matrix4x4f& spawn, const ParticleSystemState& state, ParticleBuffer& particles,
                                  size_t i, const Vector3f& position, Vector3f direction)
{
    if (randomDirection)
        direction = ShapeRandom::UnitVector(m_Random);
    const float length = Magnitude(direction);
    // A direction of no length, such as the normal of a mesh without normals, leaves the particle
    // with zero velocity.
    direction = length > 0.00001f ? direction / length : Vector3f::zero;
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = spawn.MultiplyVector3(direction * speed);
    // The frame's translation is taken off again, because the offset is added to the position the
    // particle already has.
    const Vector3f offset = spawn.MultiplyPoint3(position) - spawn.GetPosition();
    particles.position[i] = Scale(particles.position[i] + offset, state.emitterScale);
    if (!particles.HasRotationAxis())
        return;
    const Vector3f forward(0.0f, 0.0f, 1.0f);
    Vector3f axis = Cross(-direction, forward);
    // The cross product fades as the direction nears the z axis, so the offset is tried next and
    // the y axis serves as the last choice. Normalize therefore gets a usable vector.
    if (!(SqrMagnitude(axis) > 0.01f))
        axis = Cross(-offset, forward);
    if (!(SqrMagnitude(axis) > 0.01f))
        axis = Vector3f(0.0f, 1.0f, 0.0f);
    particles.rotationAxis[i] = Normalize(axis);
}

void ShapeModule::StartMesh(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& spawn,
                            size_t first)
{
    Mesh* mesh = m_Mesh.GetMesh();
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    const dynamic_array<MeshShapeCache::WeightedTriangle>& triangles = m_Mesh.GetTriangles();
    const int mode = m_Mesh.placementMode;
    // Without triangles there is no surface to place particles on, so the new ones are removed.
    // StartParticles reads the count again after this.
    if (mode != kPlacementVertex && triangles.empty())
    {
        particles.Resize(first);
        return;
    }
    const VertexData& vertices = mesh->GetVertexData();
    StrideIterator<Vector3f> positions = vertices.GetChannel<Vector3f>(kVertexChannelPosition);
    StrideIterator<Vector3f> normals = vertices.GetChannel<Vector3f>(kVertexChannelNormal);
    StrideIterator<ColorRGBA32> colors = vertices.GetChannel<ColorRGBA32>(kVertexChannelColor);
    if (positions.IsNull())
        return;
    auto normalAt = [&](int v) { return normals.IsNull() ? Vector3f::zero : normals[size_t(v)]; };
    auto colorAt = [&](int v) { return colors.IsNull() ? ColorRGBA32(255, 255, 255, 255) : colors[size_t(v)]; };
    const int vertexCount = mesh->GetVertexCount();
    for (size_t i = first; i < particles.Count(); ++i)
    {
        Vector3f position, normal;
        ColorRGBA32 color;
        if (mode == kPlacementVertex)
        {
            const int v = m_Random.RangeInt(0, vertexCount);
            position = positions[size_t(v)];
            normal = normalAt(v);
            color = colorAt(v);
        }
        else
        {
            // Picks a triangle with a chance in proportion to its area. Areas of 6, 3 and 1 with a
            // draw of 0.2 give a threshold of 8; the sums run 6, 9, so the second is chosen. If
            // rounding keeps the sum below the threshold, the largest triangle at index 0 stands.
            const float threshold = m_Mesh.GetTotalArea() * (1.0f - Draw(m_Random));
            size_t chosen = 0;
            float sum = 0.0f;
            for (size_t t = 0; t < triangles.size(); ++t)
            {
                sum += triangles[t].area;
                if (sum >= threshold)
                {
                    chosen = t;
                    break;
                }
            }
            float w[3];
            if (mode == kPlacementEdge)
                ShapeRandom::BarycentricOnEdge(m_Random, w);
            else
                ShapeRandom::Barycentric(m_Random, w);
            const UInt16* corner = triangles[chosen].indices;
            // Blended in floats, so rounding to bytes happens once and not per corner.
            ColorRGBAf blend(0.0f, 0.0f, 0.0f, 0.0f);
            for (int k = 0; k < 3; ++k)
            {
                position += positions[corner[k]] * w[k];
                normal += normalAt(corner[k]) * w[k];
                blend += colorAt(corner[k]).ToColorf() * w[k];
            }
            color = blend.ToColor32();
        }
        ApplyToParticle(spawn, state, particles, i, position, normal);
        particles.color[i] = MultiplyColor32(particles.color[i], color);
    }
}
