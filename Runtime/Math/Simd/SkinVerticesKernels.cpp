#include "Runtime/Math/Simd/SkinVerticesKernels.h"

#include <cstring>

BoneInfluence2 MakeBoneInfluence2(const BoneInfluence4& in)
{
    BoneInfluence2 out;
    out.boneIndex[0] = in.boneIndex[0];
    out.boneIndex[1] = in.boneIndex[1];
    float sum = in.weight[0] + in.weight[1];
    if (sum != 0.0F && IsFinite(sum))
    {
        out.weight[0] = in.weight[0] / sum;
        out.weight[1] = in.weight[1] / sum;
    }
    else
    {
        // No usable 2-bone weights: follow the first bone alone rather than
        // produce NaNs.
        out.weight[0] = 1.0F;
        out.weight[1] = 0.0F;
    }
    return out;
}

void MultiplyMatrixArray4x4(const Matrix4x4f& root, const Matrix4x4f* bones, const Matrix4x4f* bindPoses, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        Matrix4x4f rootBone;
        MultiplyMatrices4x4(root, bones[i], rootBone);
        MultiplyMatrices4x4(rootBone, bindPoses[i], out[i]);
    }
}

namespace
{
// Four lanes of one matrix column; the compiler maps it to the machine's
// vector registers (SSE, NEON) or to scalars where it has none.
typedef float Float4 __attribute__((vector_size(16)));

inline Float4 LoadColumn(const float* column)
{
    Float4 c;
    std::memcpy(&c, column, sizeof(c));
    return c;
}

// The blended matrix's columns, kept in registers: blended element by
// element into a matrix on the stack, the blend stayed scalar and its
// one-float stores, read back by wider loads, missed store forwarding, which
// made the 4-bone kernel slower than the portable routine. Only the 3x4 part
// is used; the fourth lanes are whatever the matrices hold there.
struct Columns
{
    Float4 c[4];
};

// One column of a blend, written out per column (not looped) so that the
// columns stay in registers.
inline Float4 Blend2(const float* a, const float* b, int column, float w0, float w1)
{
    return LoadColumn(a + column) * w0 + LoadColumn(b + column) * w1;
}

inline Float4 Blend4(const float* a, const float* b, const float* c, const float* d, int column, float w0, float w1,
                     float w2, float w3)
{
    return LoadColumn(a + column) * w0 + LoadColumn(b + column) * w1 + LoadColumn(c + column) * w2 +
           LoadColumn(d + column) * w3;
}

template<int Bones>
struct BlendMatrix;

template<>
struct BlendMatrix<1>
{
    typedef std::int32_t Influence;
    static Columns Get(const Influence& inf, const Matrix4x4f* s)
    {
        const float* a = s[inf].m_Data;
        return { { LoadColumn(a), LoadColumn(a + 4), LoadColumn(a + 8), LoadColumn(a + 12) } };
    }
};

template<>
struct BlendMatrix<2>
{
    typedef BoneInfluence2 Influence;
    static Columns Get(const Influence& inf, const Matrix4x4f* s)
    {
        const float* a = s[inf.boneIndex[0]].m_Data;
        const float* b = s[inf.boneIndex[1]].m_Data;
        const float w0 = inf.weight[0], w1 = inf.weight[1];
        return { { Blend2(a, b, 0, w0, w1), Blend2(a, b, 4, w0, w1), Blend2(a, b, 8, w0, w1), Blend2(a, b, 12, w0, w1) } };
    }
};

template<>
struct BlendMatrix<4>
{
    typedef BoneInfluence4 Influence;
    static Columns Get(const Influence& inf, const Matrix4x4f* s)
    {
        const float* a = s[inf.boneIndex[0]].m_Data;
        const float* b = s[inf.boneIndex[1]].m_Data;
        const float* c = s[inf.boneIndex[2]].m_Data;
        const float* d = s[inf.boneIndex[3]].m_Data;
        const float w0 = inf.weight[0], w1 = inf.weight[1], w2 = inf.weight[2], w3 = inf.weight[3];
        return { { Blend4(a, b, c, d, 0, w0, w1, w2, w3), Blend4(a, b, c, d, 4, w0, w1, w2, w3),
                   Blend4(a, b, c, d, 8, w0, w1, w2, w3), Blend4(a, b, c, d, 12, w0, w1, w2, w3) } };
    }
};

// Lane by lane the same sums, in the same order, as MultiplyPoint3 and
// MultiplyVector3: m[0] v0 + m[4] v1 + m[8] v2 (+ m[12]).
inline Float4 ApplyPoint(const Columns& m, const float* v)
{
    return m.c[0] * v[0] + m.c[1] * v[1] + m.c[2] * v[2] + m.c[3];
}

inline Float4 ApplyVector(const Columns& m, const float* v)
{
    return m.c[0] * v[0] + m.c[1] * v[1] + m.c[2] * v[2];
}

inline void StoreXYZ(std::uint8_t* out, Float4 r)
{
    const float xyz[3] = { r[0], r[1], r[2] };
    std::memcpy(out, xyz, sizeof(xyz));
}

template<int Bones, int Channels, int TailWords>
void SkinVertices(const void* influences, const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f* skinMatrices, std::uint8_t* out)
{
    typedef BlendMatrix<Bones> Blend;
    const int stride = GetSkinKernelStride(SkinChannels(Channels), TailWords);
    const std::ptrdiff_t count = (inEnd - inBegin) / stride;
    const typename Blend::Influence* inf = static_cast<const typename Blend::Influence*>(influences);
    const std::uint8_t* in = inBegin;

    // Warm the cache with the bone matrices (up to 4096 bytes) and the first
    // vertices (up to 512 bytes). Prefetches never fault, so reading past a
    // short matrix array is harmless.
    for (int offset = 0; offset < 4096; offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(skinMatrices) + offset);
    for (std::ptrdiff_t offset = 0; offset < 512 && offset < inEnd - inBegin; offset += 64)
        __builtin_prefetch(inBegin + offset);

    for (std::ptrdiff_t i = 0; i < count; ++i, ++inf, in += stride, out += stride)
    {
        const Columns m = Blend::Get(*inf, skinMatrices);
        int offset = 0;
        float v[4];

        std::memcpy(v, in, 12);
        StoreXYZ(out, ApplyPoint(m, v));
        offset = 12;

        if (Channels >= kSkinPositionNormal)
        {
            std::memcpy(v, in + offset, 12);
            StoreXYZ(out + offset, ApplyVector(m, v));
            offset += 12;
        }

        std::memcpy(out + offset, in + offset, TailWords * 4);
        offset += TailWords * 4;

        if (Channels == kSkinPositionNormalTangent)
        {
            std::memcpy(v, in + offset, 16);
            StoreXYZ(out + offset, ApplyVector(m, v));
            std::memcpy(out + offset + 12, v + 3, 4);
        }
    }
}

template<int Bones>
struct BonesRow
{
    static void Fill(SkinVerticesFunc row[kSkinChannelGroupCount][2])
    {
        row[kSkinPosition][0] = &SkinVertices<Bones, kSkinPosition, 2>;
        row[kSkinPosition][1] = &SkinVertices<Bones, kSkinPosition, 4>;
        row[kSkinPositionNormal][0] = &SkinVertices<Bones, kSkinPositionNormal, 2>;
        row[kSkinPositionNormal][1] = &SkinVertices<Bones, kSkinPositionNormal, 4>;
        row[kSkinPositionNormalTangent][0] = &SkinVertices<Bones, kSkinPositionNormalTangent, 2>;
        row[kSkinPositionNormalTangent][1] = &SkinVertices<Bones, kSkinPositionNormalTangent, 4>;
    }
};

SkinVerticesKernels MakeKernels()
{
    SkinVerticesKernels k;
    k.multiplyMatrixArray = &MultiplyMatrixArray4x4;
    BonesRow<1>::Fill(k.skin[0]);
    BonesRow<2>::Fill(k.skin[1]);
    BonesRow<4>::Fill(k.skin[2]);
    return k;
}
}

const SkinVerticesKernels& GetSkinVerticesKernels()
{
    static const SkinVerticesKernels kKernels = MakeKernels();
    return kKernels;
}

SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, SkinChannels channels, int tailWords)
{
    int bonesSlot = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    int tailSlot = tailWords == 2 ? 0 : tailWords == 4 ? 1 : -1;
    if (bonesSlot < 0 || tailSlot < 0 || channels < kSkinPosition || channels >= kSkinChannelGroupCount)
        return nullptr;
    return GetSkinVerticesKernels().skin[bonesSlot][channels][tailSlot];
}
