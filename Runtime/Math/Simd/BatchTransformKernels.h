#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

// Kernels that transform interleaved vertices by one matrix into a packed
// output, for dynamic batching.
//
// Source (stride bytes per vertex): position (3 floats) at the vertex start,
// the normal (3 floats) directly after it when transformed, a block of k
// words (0..5: colour, UVs) at copySrc copied unchanged, and the tangent
// (4 floats) at tangentSrc for the tangent table. copySrc and tangentSrc
// advance by the stride like the position.
//
// Output, packed: position', normal' (when present), the k copied words,
// tangent' (when present). position' = m.MultiplyPoint3(position),
// normal' = m.MultiplyVector3(normal) (not renormalised), tangent' =
// (m.MultiplyVector3(tangent.xyz), tangent.w).
typedef void (*BatchTransformFunc)(const std::uint8_t* srcBegin, const std::uint8_t* srcEnd, const std::uint8_t* copySrc,
                                   const Matrix4x4f& m, std::uint8_t* out, int stride, const std::uint8_t* tangentSrc);

enum { kBatchTransformMaxCopyWords = 5 };

struct BatchTransformKernels
{
    BatchTransformFunc position[kBatchTransformMaxCopyWords + 1];
    BatchTransformFunc positionNormal[kBatchTransformMaxCopyWords + 1];
    BatchTransformFunc positionNormalTangent[kBatchTransformMaxCopyWords + 1];
};

const BatchTransformKernels& GetBatchTransformKernels();

// Packed output size of one vertex.
inline int GetBatchTransformOutputStride(bool normal, bool tangent, int copyWords)
{
    return 12 + (normal ? 12 : 0) + copyWords * 4 + (tangent ? 16 : 0);
}
