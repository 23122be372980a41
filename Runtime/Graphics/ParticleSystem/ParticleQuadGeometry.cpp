/*
 * Turns a range of particles into quads of four view-space vertices each. WriteQuads derives the
 * shared constants once per job and picks a writer by render mode; the writer takes each position
 * through the system and view matrices, caps the size by view depth and places the corners, and
 * WriteQuadAttributes adds texture coordinates, normal and colour. Output starts at job.vertices
 * for particle job.first, so the pointer must already be that particle's slot. Particles, render
 * data and parameters are only read.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleQuadGeometry.h"

#include "Runtime/Filters/Misc/ParticleHelpers.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include <cfloat>
#include <cmath>

namespace
{
// The per-job constants every writer shares.
struct QuadSetup
{
    float limitA;      // size limit a + b z at view depth z
    float limitB;
    int tilesX, tilesY;
    float tileCount;

    // In perspective the cap grows with distance, and depth in front of the camera is negative,
    // hence the minus sign. With width 100 at far clip 1000 and maxParticleSize 0.5, limitB is
    // -0.05, so at z = -10 the cap is 0.5. Orthographic views use the constant 50 instead.
    explicit QuadSetup(const ParticleDrawParams& params)
    {
        if (params.orthographic)
        {
            limitA = params.viewWidthAtFar * params.maxParticleSize;
            limitB = 0.0f;
        }
        else
        {
            limitA = 0.0f;
            limitB = params.farClip > 0.0f ? -(params.viewWidthAtFar * params.maxParticleSize) / params.farClip : 0.0f;
        }
        // At least one tile each way, because SheetTileRect divides by these.
        tilesX = params.tilesX > 0 ? params.tilesX : 1;
        tilesY = params.tilesY > 0 ? params.tilesY : 1;
        tileCount = float(tilesX * tilesY);
    }

    // Halved because corners are placed from the centre: size 2 under a cap of 0.5 gives 0.25.
    float HalfSize(float size, float z) const
    {
        const float limit = limitA + limitB * z;
        return 0.5f * (limit < size ? limit : size);
    }
};

struct Corner
{
    float u, v;
};

// Fills the uvs, tangents, normal and colour of one particle's quad.
void WriteQuadAttributes(const QuadSetup& setup, const ParticleRenderData& data, size_t i, ColorRGBA32 color,
                         ParticleVertex* out)
{
    // On a 4 x 4 sheet the fraction 0.40625 gives 6.5, meaning tile 6 blended halfway to tile 7.
    // Without sheet data the first tile is used.
    float f = data.sheetFrames != nullptr ? data.sheetFrames[i] * setup.tileCount : 0.0f;
    // A damaged particle (no lifetime) must not reach the integer conversion.
    if (!(f >= 0.0f))
        f = 0.0f;
    // Bounds the value before the integer conversion, which is undefined for floats out of range.
    if (f > setup.tileCount)
        f = setup.tileCount;
    const unsigned frameA = unsigned(f);
    const float blend = f - std::floor(f);
    float ax, ay, w, h, bx, by;
    SheetTileRect(int(frameA), setup.tilesX, setup.tilesY, ax, ay, w, h);
    SheetTileRect(int(frameA + 1), setup.tilesX, setup.tilesY, bx, by, w, h);
    // Corner order is top left, top right, bottom right, bottom left, with v pointing up. The
    // writers place their positions in the matching order, so the two must change together.
    const Corner cornersA[4] = {{ax, ay + h}, {ax + w, ay + h}, {ax + w, ay}, {ax, ay}};
    const Corner cornersB[4] = {{bx, by + h}, {bx + w, by + h}, {bx + w, by}, {bx, by}};
    for (int k = 0; k < 4; ++k)
    {
        ParticleVertex& vertex = out[k];
        vertex.normal = Vector3f(0.0f, 0.0f, 1.0f);
        vertex.color = color;
        vertex.uv[0] = cornersA[k].u;
        vertex.uv[1] = cornersA[k].v;
        // The tangent carries no direction here: it holds the next tile's coordinates and the
        // blend weight.
        vertex.tangent[0] = cornersB[k].u;
        vertex.tangent[1] = cornersB[k].v;
        vertex.tangent[2] = blend;
        vertex.tangent[3] = 0.0f;
    }
}

void WriteCameraFacing(const QuadJob& job, const QuadSetup& setup)
{
    const ParticleDrawParams& params = *job.params;
    const ParticleBuffer& p = *job.particles;
    const ParticleRenderData& data = *job.data;
    const Matrix4x4f view = params.viewMatrix;
    const Matrix4x4f system = params.systemMatrix;
    ParticleVertex* out = job.vertices;
    for (size_t i = job.first; i < job.first + job.count; ++i, out += 4)
    {
        const Vector3f P = view.MultiplyPoint3(system.MultiplyPoint3(p.position[i]));
        const float h = setup.HalfSize(data.sizes[i], P.z);
        const float s = std::sin(p.rotation[i]), c = std::cos(p.rotation[i]);
        const float hc = h * c, hs = h * s;
        // Offsets only x and y, so the quad stays parallel to the view plane. Positive rotation
        // turns clockwise: with h = 1, corner 0 goes from (-1, 1) at 0 to (1, 1) at a quarter
        // turn.
        out[0].position = Vector3f(P.x - hc + hs, P.y + hc + hs, P.z);
        out[1].position = Vector3f(P.x + hc + hs, P.y + hc - hs, P.z);
        out[2].position = Vector3f(P.x + hc - hs, P.y - hc - hs, P.z);
        out[3].position = Vector3f(P.x - hc - hs, P.y - hc + hs, P.z);
        WriteQuadAttributes(setup, data, i, data.colors[i], out);
    }
}

// Draws a strip from the particle back along its velocity relative to the scaled camera velocity.
// Particle rotation is not used.
void WriteVelocityStretched(const QuadJob& job, const QuadSetup& setup)
{
    const ParticleDrawParams& params = *job.params;
    const ParticleBuffer& p = *job.particles;
    const ParticleRenderData& data = *job.data;
    const Matrix4x4f view = params.viewMatrix;
    const Matrix4x4f system = params.systemMatrix;
    const Vector3f cameraVelocity = params.cameraVelocity * params.cameraVelocityScale;
    ParticleVertex* out = job.vertices;
    for (size_t i = job.first; i < job.first + job.count; ++i, out += 4)
    {
        const Vector3f world = system.MultiplyPoint3(p.position[i]);
        const Vector3f v = system.MultiplyVector3(p.velocity[i] + p.lifetimeVelocity[i]) - cameraVelocity;
        const float size = data.sizes[i];
        const float speedSquared = SqrMagnitude(v);
        // The strip's length is speed x velocityScale + size x lengthScale. Speed 4, size 0.5 and
        // scales 0.1 and 2 give k = 0.35 and a length of 1.4. Near-zero speed takes k = 0, which
        // avoids dividing by zero and puts the tail on the head.
        const float k = speedSquared > 0.00001f ? params.velocityScale + size * params.lengthScale * (1.0f / std::sqrt(speedSquared)) : 0.0f;
        const Vector3f head = view.MultiplyPoint3(world);
        const Vector3f tail = view.MultiplyPoint3(world - v * k);
        // One half width, capped at the tail's depth, serves both ends.
        const float h = setup.HalfSize(size, tail.z);
        Vector2f o;
        SegmentSideOffset(o, head, head - tail, h);
        out[0].position = Vector3f(head.x + o.x, head.y + o.y, head.z);
        out[1].position = Vector3f(tail.x + o.x, tail.y + o.y, tail.z);
        out[2].position = Vector3f(tail.x - o.x, tail.y - o.y, tail.z);
        out[3].position = Vector3f(head.x - o.x, head.y - o.y, head.z);
        WriteQuadAttributes(setup, data, i, data.colors[i], out);
    }
}

void WriteWorldHorizontal(const QuadJob& job, const QuadSetup& setup)
{
    const ParticleDrawParams& params = *job.params;
    const ParticleBuffer& p = *job.particles;
    const ParticleRenderData& data = *job.data;
    const Matrix4x4f view = params.viewMatrix;
    const Matrix4x4f system = params.systemMatrix;
    ParticleVertex* out = job.vertices;
    for (size_t i = job.first; i < job.first + job.count; ++i, out += 4)
    {
        const Vector3f world = system.MultiplyPoint3(p.position[i]);
        // The cap uses the centre's depth for all four corners, so the quad keeps its shape when
        // it recedes from the camera.
        const float h = setup.HalfSize(data.sizes[i], view.MultiplyPoint3(world).z);
        const float s = std::sin(p.rotation[i]), c = std::cos(p.rotation[i]);
        // The corners lie h from the centre in the world's xz plane, starting on the axes at
        // rotation 0. Size is thus the quad's diagonal here, while WriteCameraFacing makes it the
        // side.
        out[0].position = view.MultiplyPoint3(world + Vector3f(-h * c, 0.0f, h * s));
        out[1].position = view.MultiplyPoint3(world + Vector3f(h * s, 0.0f, h * c));
        out[2].position = view.MultiplyPoint3(world + Vector3f(h * c, 0.0f, -h * s));
        out[3].position = view.MultiplyPoint3(world + Vector3f(-h * s, 0.0f, -h * c));
        WriteQuadAttributes(setup, data, i, data.colors[i], out);
    }
}

void WriteUpright(const QuadJob& job, const QuadSetup& setup)
{
    const ParticleDrawParams& params = *job.params;
    const ParticleBuffer& p = *job.particles;
    const ParticleRenderData& data = *job.data;
    const Matrix4x4f view = params.viewMatrix;
    const Matrix4x4f system = params.systemMatrix;
    const Vector3f a(view[8], view[9], view[10]);
    // Has no y part, so together with the world's up it spans a vertical plane, shared by the
    // whole job.
    const Vector3f right = NormalizeVector3Safe(Vector3f(a.z, 0.0f, -a.x));
    const Vector3f up(0.0f, 1.0f, 0.0f);
    ParticleVertex* out = job.vertices;
    for (size_t i = job.first; i < job.first + job.count; ++i, out += 4)
    {
        const Vector3f world = system.MultiplyPoint3(p.position[i]);
        const float h = setup.HalfSize(data.sizes[i], view.MultiplyPoint3(world).z);
        const float s = std::sin(p.rotation[i]), c = std::cos(p.rotation[i]);
        // Rotation turns the corners within that plane, each h from the centre as in
        // WriteWorldHorizontal.
        out[0].position = view.MultiplyPoint3(world + (right * c + up * s) * h);
        out[1].position = view.MultiplyPoint3(world + (up * c - right * s) * h);
        out[2].position = view.MultiplyPoint3(world - (right * c + up * s) * h);
        out[3].position = view.MultiplyPoint3(world + (right * s - up * c) * h);
        WriteQuadAttributes(setup, data, i, data.colors[i], out);
    }
}
} // namespace

// Tiles count left to right from the top row, while y is the lower edge with v pointing up. Tile 6
// of a 4 x 4 sheet is row 1, column 2, so x = 0.5 and y = 0.75 - 0.25 = 0.5. tilesX and tilesY
// must not be zero.
void SheetTileRect(int k, int tilesX, int tilesY, float& x, float& y, float& width, float& height)
{
    const int q = k / tilesX;
    const int r = k - q * tilesX;
    width = 1.0f / float(tilesX);
    height = 1.0f / float(tilesY);
    x = float(r) * width;
    y = (1.0f - height) - float(q) * height;
}

void WriteQuads(const QuadJob& job)
{
    const QuadSetup setup(*job.params);
    switch (job.params->renderMode)
    {
    case ParticleSystemRenderer::kCameraFacing:
        WriteCameraFacing(job, setup);
        break;
    case ParticleSystemRenderer::kVelocityStretched:
        WriteVelocityStretched(job, setup);
        break;
    case ParticleSystemRenderer::kWorldHorizontal:
        WriteWorldHorizontal(job, setup);
        break;
    case ParticleSystemRenderer::kUpright:
        WriteUpright(job, setup);
        break;
    // Other render modes leave the vertices unwritten.
    default:
        break;
    }
}

// Wraps WriteQuads in an untyped signature; the pointer must be to a QuadJob that stays alive
// until this returns.
void* WriteQuadsJob(void* job)
{
    WriteQuads(*static_cast<const QuadJob*>(job));
    return nullptr;
}
