#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

// Vertex skinning kernels for the common interleaved layouts.
//
// Vertex layout read and written by the kernels (input and output alike):
//   position (3 floats), normal (3 floats) when the channel group has normals,
//   the tail (2 or 4 words, copied unchanged), tangent (4 floats) when the
//   channel group has tangents.
//
// Per vertex the blended matrix is M = S[i] (1 bone), w0 S[i0] + w1 S[i1]
// (2 bones) or ((w0 S[i0] + w1 S[i1]) + w2 S[i2]) + w3 S[i3] (4 bones),
// element by element; then position' = M.MultiplyPoint3(position),
// normal' = M.MultiplyVector3(normal) (not renormalised),
// tangent' = (M.MultiplyVector3(tangent.xyz), tangent.w). A portable routine
// that follows these steps gives bit-identical results.
//
// Bone indices are not range checked: whoever builds the influences makes
// sure they are below the bone count.

// 2-bone influence record: weights renormalised over the first two bones.
struct BoneInfluence2
{
    float weight[2];
    std::int32_t boneIndex[2];
};

// 4-bone influence record, laid out like the mesh's 32-byte skin record
// (four float weights, then four 32-bit bone indices).
struct BoneInfluence4
{
    float weight[4];
    std::int32_t boneIndex[4];
};

static_assert(sizeof(BoneInfluence2) == 16, "2-bone record is 16 bytes");
static_assert(sizeof(BoneInfluence4) == 32, "4-bone record is 32 bytes");

// w0 = weight[0] / (weight[0] + weight[1]), w1 likewise. When the first two
// weights sum to zero (or to a non-finite value) the vertex follows its first
// bone alone: (1, 0).
BoneInfluence2 MakeBoneInfluence2(const BoneInfluence4& in);

enum SkinChannels
{
    kSkinPosition = 0,
    kSkinPositionNormal = 1,
    kSkinPositionNormalTangent = 2,
    kSkinChannelGroupCount = 3
};

// out[i] = root * bones[i] * bindPoses[i] for i in 0..count-1.
typedef void (*MultiplyMatrixArrayFunc)(const Matrix4x4f& root, const Matrix4x4f* bones, const Matrix4x4f* bindPoses, Matrix4x4f* out, int count);

// influences: int32 bone index per vertex (1 bone), BoneInfluence2 (2 bones)
// or BoneInfluence4 (4 bones). inEnd = inBegin + vertex count * stride.
typedef void (*SkinVerticesFunc)(const void* influences, const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f* skinMatrices, std::uint8_t* out);

struct SkinVerticesKernels
{
    MultiplyMatrixArrayFunc multiplyMatrixArray;
    // [bones 1, 2, 4 -> 0, 1, 2][SkinChannels][tail 2 words -> 0, 4 words -> 1]
    SkinVerticesFunc skin[3][kSkinChannelGroupCount][2];
};

const SkinVerticesKernels& GetSkinVerticesKernels();

void MultiplyMatrixArray4x4(const Matrix4x4f& root, const Matrix4x4f* bones, const Matrix4x4f* bindPoses, Matrix4x4f* out, int count);

// The kernel for a layout, or null when none exists (bones per vertex other
// than 1, 2, 4, or a tail other than 2 or 4 words).
SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, SkinChannels channels, int tailWords);

// Vertex size in bytes of a kernel layout.
inline int GetSkinKernelStride(SkinChannels channels, int tailWords)
{
    return 12 + (channels >= kSkinPositionNormal ? 12 : 0) + tailWords * 4 + (channels == kSkinPositionNormalTangent ? 16 : 0);
}
