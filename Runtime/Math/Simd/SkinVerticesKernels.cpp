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
// Only the 3x4 part of a skin matrix is used: elements 0-2, 4-6, 8-10, 12-14.
const int kAffineElements[12] = { 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14 };

template<int Bones>
struct BlendMatrix;

template<>
struct BlendMatrix<1>
{
    typedef std::int32_t Influence;
    static const float* Get(const Influence& inf, const Matrix4x4f* s, Matrix4x4f&) { return s[inf].m_Data; }
};

template<>
struct BlendMatrix<2>
{
    typedef BoneInfluence2 Influence;
    static const float* Get(const Influence& inf, const Matrix4x4f* s, Matrix4x4f& tmp)
    {
        const float* a = s[inf.boneIndex[0]].m_Data;
        const float* b = s[inf.boneIndex[1]].m_Data;
        const float w0 = inf.weight[0], w1 = inf.weight[1];
        for (int k : kAffineElements)
            tmp.m_Data[k] = a[k] * w0 + b[k] * w1;
        return tmp.m_Data;
    }
};

template<>
struct BlendMatrix<4>
{
    typedef BoneInfluence4 Influence;
    static const float* Get(const Influence& inf, const Matrix4x4f* s, Matrix4x4f& tmp)
    {
        const float* a = s[inf.boneIndex[0]].m_Data;
        const float* b = s[inf.boneIndex[1]].m_Data;
        const float* c = s[inf.boneIndex[2]].m_Data;
        const float* d = s[inf.boneIndex[3]].m_Data;
        const float w0 = inf.weight[0], w1 = inf.weight[1], w2 = inf.weight[2], w3 = inf.weight[3];
        for (int k : kAffineElements)
            tmp.m_Data[k] = a[k] * w0 + b[k] * w1 + c[k] * w2 + d[k] * w3;
        return tmp.m_Data;
    }
};

inline void ApplyPoint(const float* m, const float* v, float* r)
{
    r[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2] + m[12];
    r[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2] + m[13];
    r[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2] + m[14];
}

inline void ApplyVector(const float* m, const float* v, float* r)
{
    r[0] = m[0] * v[0] + m[4] * v[1] + m[8] * v[2];
    r[1] = m[1] * v[0] + m[5] * v[1] + m[9] * v[2];
    r[2] = m[2] * v[0] + m[6] * v[1] + m[10] * v[2];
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

    Matrix4x4f tmp;
    for (std::ptrdiff_t i = 0; i < count; ++i, ++inf, in += stride, out += stride)
    {
        const float* m = Blend::Get(*inf, skinMatrices, tmp);
        int offset = 0;
        float v[4], r[4];

        std::memcpy(v, in, 12);
        ApplyPoint(m, v, r);
        std::memcpy(out, r, 12);
        offset = 12;

        if (Channels >= kSkinPositionNormal)
        {
            std::memcpy(v, in + offset, 12);
            ApplyVector(m, v, r);
            std::memcpy(out + offset, r, 12);
            offset += 12;
        }

        std::memcpy(out + offset, in + offset, TailWords * 4);
        offset += TailWords * 4;

        if (Channels == kSkinPositionNormalTangent)
        {
            std::memcpy(v, in + offset, 16);
            ApplyVector(m, v, r);
            r[3] = v[3];
            std::memcpy(out + offset, r, 16);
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
