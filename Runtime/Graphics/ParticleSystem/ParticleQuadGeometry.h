#pragma once

// The vertex the particle renderer writes and the four writers that turn
// particles into view-space quads: camera facing, stretched along the
// velocity, lying in the world's horizontal plane, and standing upright.

#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTypes.h"

#include <cstddef>

class Mesh;
struct ParticleRenderData;

// 52 bytes: the device's position, normal, colour, uv0 and tangent channels.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];      // the corner of sheet tile A
    float tangent[4]; // x, y: the same corner of tile B; z: blend from A to B; w: 0
};
static_assert(sizeof(ParticleVertex) == 52, "a particle vertex is 52 bytes");

// What one draw of a renderer reads (built per draw on the main thread).
struct ParticleDrawParams
{
    Matrix4x4f viewMatrix;
    Matrix4x4f systemMatrix;  // simulation space to world
    Vector3f cameraVelocity;
    const Mesh* mesh;
    const UInt16* meshIndices;
    int meshIndexCount;
    int renderMode;
    int tilesX;
    int tilesY;
    float maxParticleSize;
    float cameraVelocityScale;
    float lengthScale;
    float velocityScale;
    float viewWidthAtFar;
    float farClip;
    bool orthographic;
};

// One writer run: particles [first, first + count) to 4 x count vertices.
struct QuadJob
{
    const ParticleDrawParams* params;
    const ParticleBuffer* particles;
    const ParticleRenderData* data;
    size_t first;
    size_t count;
    ParticleVertex* vertices;
};

// Runs the writer of the params' render mode (0..3); any other mode writes
// nothing.
void WriteQuads(const QuadJob& job);
// The same as a job of the job scheduler (user data: a QuadJob).
void* WriteQuadsJob(void* job);

// The uv rectangle of tile k of a tx x ty sheet: frame 0 is the top-left
// tile, frames run left to right, then downward.
void SheetTileRect(int k, int tilesX, int tilesY, float& x, float& y, float& width, float& height);
