/*
 * Transforms interleaved vertices through loops instantiated per channel set and copied word
 * count, so the layout tests inside the loop depend on template constants alone. A caller picks
 * one of three tables, indexes it by the number of words to copy and runs the function over a
 * source range. The tables are built on the first request and shared after that.
 */
#include "Runtime/Math/Simd/BatchTransformKernels.h"

#include <cstring>

namespace
{
// The order counts: a test for >= kWithNormal must also take in the tangent set.
enum { kPositionOnly = 0, kWithNormal = 1, kWithNormalTangent = 2 };

template<int Channels, int CopyWords>
void BatchTransform(const std::uint8_t* src, const std::uint8_t* srcEnd, const std::uint8_t* copySrc,
                    const Matrix4x4f& matrix, std::uint8_t* out, int stride, const std::uint8_t* tangentSrc)
{
    if (stride <= 0)
        return;
    // Whole vertices only: 130 bytes at stride 60 give 2, and the last 10 bytes are ignored.
    const std::ptrdiff_t count = (srcEnd - src) / stride;
    const float* m = matrix.m_Data;
    for (std::ptrdiff_t i = 0; i < count; ++i)
    {
        float v[4], r[4];
        // Copied through a local array because a byte pointer promises no float alignment.
        std::memcpy(v, src, 12);
        r[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12];
        r[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13];
        r[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14];
        std::memcpy(out, r, 12);
        out += 12;

        if (Channels >= kWithNormal)
        {
            std::memcpy(v, src + 12, 12);
            r[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2];
            r[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2];
            r[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2];
            std::memcpy(out, r, 12);
            out += 12;
        }

        if (CopyWords > 0)
        {
            std::memcpy(out, copySrc, CopyWords * 4);
            out += CopyWords * 4;
            copySrc += stride;
        }

        if (Channels == kWithNormalTangent)
        {
            std::memcpy(v, tangentSrc, 16);
            r[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2];
            r[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2];
            r[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2];
            r[3] = v[3];
            std::memcpy(out, r, 16);
            out += 16;
            // Only this branch uses tangentSrc, so kernels from the other two tables accept null
            // for it.
            tangentSrc += stride;
        }

        src += stride;
    }
}

template<int Channels>
void FillTable(BatchTransformFunc table[kBatchTransformMaxCopyWords + 1])
{
    // The index equals CopyWords; raising kBatchTransformMaxCopyWords needs matching lines here,
    // or the new slots stay unset.
    table[0] = &BatchTransform<Channels, 0>;
    table[1] = &BatchTransform<Channels, 1>;
    table[2] = &BatchTransform<Channels, 2>;
    table[3] = &BatchTransform<Channels, 3>;
    table[4] = &BatchTransform<Channels, 4>;
    table[5] = &BatchTransform<Channels, 5>;
}

BatchTransformKernels MakeKernels()
{
    BatchTransformKernels k;
    FillTable<kPositionOnly>(k.position);
    FillTable<kWithNormal>(k.positionNormal);
    FillTable<kWithNormalTangent>(k.positionNormalTangent);
    return k;
}
}

const BatchTransformKernels& GetBatchTransformKernels()
{
    static const BatchTransformKernels kKernels = MakeKernels();
    return kKernels;
}
