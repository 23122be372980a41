/*
 * Compares the vertex skinning kernels with a slow reference that blends the bone matrices of each
 * vertex and then transforms it. The parameterised fixture builds skin matrices, influences and a
 * packed vertex buffer for one mix of bone count, channels and tail size. Both of its tests look
 * up the matching kernel, run it over the buffer and check the bytes it writes. The remaining
 * tests cover the kernel table, the matrix array product and small vertices worked out by hand,
 * including how two-bone weights are derived from four-bone ones.
 */
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Simd/SkinVerticesKernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const int kBoneCount = 5;

// Straightforward per-vertex skinning used as the reference.
struct Reference
{
    // Adds the weighted matrices element by element, starting with the first bone and going in
    // order. The results are compared with exact equality, so changing the order of these sums can
    // break the tests. n must be at least 1, because the first influence is read unconditionally.
    static Matrix4x4f Blend(const Matrix4x4f* s, const int* bones, const float* weights, int n)
    {
        Matrix4x4f m;
        for (int e = 0; e < 16; ++e)
        {
            float v = s[bones[0]].m_Data[e] * weights[0];
            for (int k = 1; k < n; ++k)
                v = v + s[bones[k]].m_Data[e] * weights[k];
            m.m_Data[e] = v;
        }
        return m;
    }
};

// The parameter is (bone count, channels, tail words). A vertex is laid out as position, optional
// normal, tail, optional tangent. With all channels and 2 tail words that is 12 + 12 + 8 + 16 = 48
// bytes.
class SkinKernelTest : public ::testing::TestWithParam<std::tuple<int, int, int>>
{
protected:
    // tailWords counts 4-byte words that are copied through untouched; stride is in bytes.
    int bones, channels, tailWords, stride;
    std::vector<Matrix4x4f> skin;
    // All three influence arrays are filled for every run, and Influences picks the one that fits
    // the bone count.
    std::vector<std::int32_t> inf1;
    std::vector<BoneInfluence2> inf2;
    std::vector<BoneInfluence4> inf4;
    std::vector<std::uint8_t> input;
    // An odd count, so kernels that take vertices in pairs or fours would have one or more left
    // over.
    static const int kVertexCount = 23;

    void SetUp() override
    {
        bones = std::get<0>(GetParam());
        channels = std::get<1>(GetParam());
        tailWords = std::get<2>(GetParam());
        stride = GetSkinKernelStride(SkinChannels(channels), tailWords);

        for (int b = 0; b < kBoneCount; ++b)
        {
            Matrix4x4f m;
            m.SetTRS(Vector3f(b * 0.5F, -b * 1.0F, 2.0F), EulerToQuaternion(Vector3f(0.1F * b, 0.3F, -0.2F * b)), Vector3f(1.0F + b * 0.1F, 1.0F, 0.9F));
            skin.push_back(m);
        }
        input.resize(size_t(kVertexCount) * stride);
        for (int v = 0; v < kVertexCount; ++v)
        {
            float* f = reinterpret_cast<float*>(&input[size_t(v) * stride]);
            // The whole vertex is filled with floats, tail and tangent included. For v = 0 the
            // first two are 0.1 + 1 = 1.1 and 0.1 - 0.37 = -0.27, so signs vary and neighbours
            // differ.
            for (int k = 0; k < stride / 4; ++k)
                f[k] = 0.1F * float(v + 1) - 0.37F * float(k) + (k % 3 == 0 ? 1.0F : 0.0F);
            inf1.push_back((v * 3) % kBoneCount);
            BoneInfluence4 i4;
            i4.weight[0] = 0.5F; i4.weight[1] = 0.25F; i4.weight[2] = 0.15F; i4.weight[3] = 0.1F;
            // Steps of 2 modulo 5 give four different bones: vertex 0 uses 0, 2, 4 and 1.
            for (int k = 0; k < 4; ++k)
                i4.boneIndex[k] = (v + k * 2) % kBoneCount;
            inf4.push_back(i4);
            // Keeps the first two bones and rescales 0.5 and 0.25 to about 0.667 and 0.333.
            inf2.push_back(MakeBoneInfluence2(i4));
        }
    }

    // The kernels take influences as an untyped pointer, so the element type must match the bone
    // count; a mismatch would compile and misread the data. The vectors keep ownership.
    const void* Influences() const
    {
        return bones == 1 ? static_cast<const void*>(inf1.data()) : bones == 2 ? static_cast<const void*>(inf2.data()) : static_cast<const void*>(inf4.data());
    }

    // Works from the same influence arrays as the kernel, so both sides see identical weights.
    // With one bone there is no weight, and the skin matrix is used as it is.
    Matrix4x4f ReferenceMatrix(int v) const
    {
        if (bones == 1)
            return skin[inf1[v]];
        if (bones == 2)
        {
            int b[2] = { inf2[v].boneIndex[0], inf2[v].boneIndex[1] };
            return Reference::Blend(skin.data(), b, inf2[v].weight, 2);
        }
        int b[4] = { inf4[v].boneIndex[0], inf4[v].boneIndex[1], inf4[v].boneIndex[2], inf4[v].boneIndex[3] };
        return Reference::Blend(skin.data(), b, inf4[v].weight, 4);
    }
};
}

TEST_P(SkinKernelTest, MatchesTheNaiveRoutine)
{
    SkinVerticesFunc kernel = GetSkinVerticesKernel(bones, SkinChannels(channels), tailWords);
    ASSERT_NE(nullptr, kernel);
    // Filled with a marker so that bytes the kernel fails to write don't happen to match.
    std::vector<std::uint8_t> output(input.size(), 0xCD);
    // The end of the input is given as a pointer one past the last vertex, not as a count.
    kernel(Influences(), input.data(), input.data() + input.size(), skin.data(), output.data());

    for (int v = 0; v < kVertexCount; ++v)
    {
        Matrix4x4f m = ReferenceMatrix(v);
        const std::uint8_t* in = &input[size_t(v) * stride];
        const std::uint8_t* out = &output[size_t(v) * stride];
        Vector3f p, n, r;
        std::memcpy(&p, in, 12);
        std::memcpy(&r, out, 12);
        EXPECT_EQ(m.MultiplyPoint3(p), r) << v;
        int offset = 12;
        // Relies on the channel values being ordered, so that the tangent layout also passes this
        // test.
        if (channels >= kSkinPositionNormal)
        {
            std::memcpy(&n, in + offset, 12);
            std::memcpy(&r, out + offset, 12);
            EXPECT_EQ(m.MultiplyVector3(n), r) << v;
            offset += 12;
        }
        // The tail lies between normal and tangent, and it must be copied bit for bit whatever it
        // holds.
        EXPECT_EQ(0, std::memcmp(in + offset, out + offset, tailWords * 4)) << v;
        offset += tailWords * 4;
        if (channels == kSkinPositionNormalTangent)
        {
            float t[4], rt[4];
            std::memcpy(t, in + offset, 16);
            std::memcpy(rt, out + offset, 16);
            // The tangent turns like a direction, without translation, and its fourth component is
            // not transformed.
            Vector3f tr = m.MultiplyVector3(Vector3f(t[0], t[1], t[2]));
            EXPECT_EQ(tr, Vector3f(rt[0], rt[1], rt[2])) << v;
            EXPECT_EQ(t[3], rt[3]) << v;  // handedness passes through
        }
    }
}

TEST_P(SkinKernelTest, InPlaceGivesTheSameResult)
{
    SkinVerticesFunc kernel = GetSkinVerticesKernel(bones, SkinChannels(channels), tailWords);
    std::vector<std::uint8_t> separate(input.size());
    kernel(Influences(), input.data(), input.data() + input.size(), skin.data(), separate.data());
    // A fresh copy is needed because this run overwrites its own input.
    std::vector<std::uint8_t> inPlace = input;
    kernel(Influences(), inPlace.data(), inPlace.data() + inPlace.size(), skin.data(), inPlace.data());
    EXPECT_EQ(separate, inPlace);
}

// Three bone counts, three channel sets and two tail sizes give 18 combinations, and each runs
// both fixture tests.
INSTANTIATE_TEST_SUITE_P(AllKernels, SkinKernelTest,
                         ::testing::Combine(::testing::Values(1, 2, 4),
                                            ::testing::Values(int(kSkinPosition), int(kSkinPositionNormal), int(kSkinPositionNormalTangent)),
                                            ::testing::Values(2, 4)));

TEST(SkinVerticesKernels, TableHasEighteenKernelsAndRejectsOtherLayouts)
{
    const SkinVerticesKernels& k = GetSkinVerticesKernels();
    EXPECT_NE(nullptr, k.multiplyMatrixArray);
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < kSkinChannelGroupCount; ++c)
            for (int t = 0; t < 2; ++t)
                EXPECT_NE(nullptr, k.skin[b][c][t]);
    // An unsupported bone count or tail size yields null, so a caller has to test the pointer
    // before calling it.
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(3, kSkinPosition, 2));
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(0, kSkinPosition, 2));
    EXPECT_EQ(nullptr, GetSkinVerticesKernel(2, kSkinPosition, 3));
}

TEST(SkinVerticesKernels, MultiplyMatrixArray)
{
    Matrix4x4f root, bones[3], binds[3], out[3];
    root.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.1F, 0.2F, 0.3F)), Vector3f(1, 2, 1));
    for (int i = 0; i < 3; ++i)
    {
        bones[i].SetTR(Vector3f(float(i), 0, 0), AxisAngleToQuaternion(Vector3f::yAxis, 0.5F * i));
        binds[i].SetTRInverse(Vector3f(0, float(i), 0), AxisAngleToQuaternion(Vector3f::xAxis, 0.2F * i));
    }
    MultiplyMatrixArray4x4(root, bones, binds, out, 3);
    // The expected value is (root * bone) * bind. Float products depend on grouping, so root *
    // (bone * bind) could differ in the last bits and fail the memcmp.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, std::memcmp((root * bones[i] * binds[i]).m_Data, out[i].m_Data, sizeof(out[i].m_Data))) << i;
}

TEST(SkinVerticesKernels, IdentityBoneLeavesVertexUnchanged)
{
    Matrix4x4f skin[2] = { Matrix4x4f::identity, Matrix4x4f::identity };
    skin[1].SetTranslate(Vector3f(5, 5, 5));
    const float vertex[3 + 3 + 2] = { 1.5F, -2.0F, 3.25F, 0.0F, 1.0F, 0.0F, 0.25F, 0.75F };
    float out[8];
    // Bone 1 would move the vertex by 5 on each axis, but its weight is 0 in all three slots, so
    // it must add nothing.
    BoneInfluence4 inf = { { 1.0F, 0.0F, 0.0F, 0.0F }, { 0, 1, 1, 1 } };
    GetSkinVerticesKernel(4, kSkinPositionNormal, 2)(&inf, reinterpret_cast<const std::uint8_t*>(vertex),
                                                      reinterpret_cast<const std::uint8_t*>(vertex + 8), skin,
                                                      reinterpret_cast<std::uint8_t*>(out));
    EXPECT_EQ(0, std::memcmp(vertex, out, sizeof(out)));
}

TEST(SkinVerticesKernels, TwoBoneWeightsAreRenormalisedOverTheFirstTwo)
{
    // The first two weights sum to 0.6, so each becomes 0.3 / 0.6 = 0.5; the largest weight, 0.4
    // on bone 2, is dropped.
    BoneInfluence4 in = { { 0.3F, 0.3F, 0.4F, 0.0F }, { 0, 1, 2, 3 } };
    BoneInfluence2 two = MakeBoneInfluence2(in);
    EXPECT_EQ(0.5F, two.weight[0]);
    EXPECT_EQ(0.5F, two.weight[1]);
    EXPECT_EQ(0, two.boneIndex[0]);
    EXPECT_EQ(1, two.boneIndex[1]);
}

TEST(SkinVerticesKernels, TwoBoneWeightsSummingToZeroGiveNoNaN)
{
    // Here the first two weights sum to 0 and dividing by that would give NaN. The first bone gets
    // full weight instead, even though the real weight sits on the last two.
    BoneInfluence4 in = { { 0.0F, 0.0F, 0.7F, 0.3F }, { 2, 1, 0, 3 } };
    BoneInfluence2 two = MakeBoneInfluence2(in);
    EXPECT_EQ(1.0F, two.weight[0]);
    EXPECT_EQ(0.0F, two.weight[1]);

    Matrix4x4f skin[3];
    for (int i = 0; i < 3; ++i)
        skin[i].SetTranslate(Vector3f(float(i), 0, 0));
    const float vertex[3 + 2] = { 1, 1, 1, 0, 0 };
    float out[5];
    GetSkinVerticesKernel(2, kSkinPosition, 2)(&two, reinterpret_cast<const std::uint8_t*>(vertex),
                                                reinterpret_cast<const std::uint8_t*>(vertex + 5), skin,
                                                reinterpret_cast<std::uint8_t*>(out));
    // Bone 2 moves x by 2, so 1 becomes 3.
    EXPECT_EQ(3.0F, out[0]);  // follows bone 2
    EXPECT_EQ(1.0F, out[1]);
}

TEST(SkinVerticesKernels, BlendedNormalsAreNotRenormalised)
{
    Matrix4x4f skin[2];
    skin[0].SetIdentity();
    skin[1].SetTR(Vector3f::zero, AxisAngleToQuaternion(Vector3f::zAxis, kPI * 0.5F));
    BoneInfluence2 inf = { { 0.5F, 0.5F }, { 0, 1 } };
    const float vertex[3 + 3 + 2] = { 0, 0, 0, 1, 0, 0, 0, 0 };
    float out[8];
    GetSkinVerticesKernel(2, kSkinPositionNormal, 2)(&inf, reinterpret_cast<const std::uint8_t*>(vertex),
                                                      reinterpret_cast<const std::uint8_t*>(vertex + 8), skin,
                                                      reinterpret_cast<std::uint8_t*>(out));
    // Half of (1, 0, 0) plus half of its quarter turn (0, 1, 0) is (0.5, 0.5, 0), of length 0.707.
    // Code that needs unit normals has to normalise them after skinning.
    EXPECT_NEAR(std::sqrt(0.5F), Magnitude(Vector3f(out[3], out[4], out[5])), 1e-6F);
}
