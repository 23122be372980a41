/*
 * Runs each batch transform kernel over the same generated vertices and compares its packed output
 * with a plain per-vertex calculation through the matrix methods. The parameterised fixture
 * supplies the matrix, the source bytes and the kernel for one pair of channel set and copied word
 * count. A separate test fixes one layout with literal numbers, so that the expected floats can be
 * read off directly.
 */
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Simd/BatchTransformKernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Source vertex: position, normal, colour, uv0, uv1, tangent = 15 words.
const int kSourceStride = 60;
// Position and normal fill the first 24 bytes; the colour and two UV pairs are 5 words, so the
// tangent starts at 24 + 20 = 44 and ends at the stride, 60.
const int kCopyOffset = 24;
const int kTangentOffset = 44;
const int kVertexCount = 17;

class BatchKernelTest : public ::testing::TestWithParam<std::tuple<int, int>>
{
protected:
    int channels, copyWords;
    Matrix4x4f m;
    std::vector<std::uint8_t> source;

    void SetUp() override
    {
        channels = std::get<0>(GetParam());
        copyWords = std::get<1>(GetParam());
        // The translation exposes a normal or tangent transformed as a point, and the unequal
        // scale changes their lengths, which the kernels must leave as they come out.
        m.SetTRS(Vector3f(3, -1, 2), EulerToQuaternion(Vector3f(0.4F, -0.8F, 0.2F)), Vector3f(2, 2, 0.5F));
        source.resize(size_t(kVertexCount) * kSourceStride);
        for (size_t i = 0; i < source.size() / 4; ++i)
        {
            // Each word gets a different value, from -1.5 upwards in steps of 0.01, so a read from
            // the wrong offset shows up.
            float f = 0.01F * float(i) - 1.5F;
            std::memcpy(&source[i * 4], &f, 4);
        }
    }

    BatchTransformFunc Kernel() const
    {
        const BatchTransformKernels& k = GetBatchTransformKernels();
        return channels == 0 ? k.position[copyWords] : channels == 1 ? k.positionNormal[copyWords] : k.positionNormalTangent[copyWords];
    }
};
}

TEST_P(BatchKernelTest, MatchesTheNaiveLoop)
{
    const bool normal = channels >= 1, tangent = channels == 2;
    const int outStride = GetBatchTransformOutputStride(normal, tangent, copyWords);
    // The 8 extra bytes are a guard area whose 0xAB fill is checked at the end.
    std::vector<std::uint8_t> out(size_t(kVertexCount) * outStride + 8, 0xAB);
    Kernel()(source.data(), source.data() + source.size(), source.data() + kCopyOffset, m, out.data(), kSourceStride,
             tangent ? source.data() + kTangentOffset : nullptr);

    for (int v = 0; v < kVertexCount; ++v)
    {
        const std::uint8_t* src = &source[size_t(v) * kSourceStride];
        const std::uint8_t* dst = &out[size_t(v) * outStride];
        Vector3f p, r;
        std::memcpy(&p, src, 12);
        std::memcpy(&r, dst, 12);
        EXPECT_EQ(m.MultiplyPoint3(p), r);
        int offset = 12;
        if (normal)
        {
            std::memcpy(&p, src + 12, 12);
            std::memcpy(&r, dst + offset, 12);
            EXPECT_EQ(m.MultiplyVector3(p), r);
            offset += 12;
        }
        // The source block stays at byte 24 even when the normal is not output, while its place in
        // the output moves. With copyWords 0 the comparison covers no bytes and passes.
        EXPECT_EQ(0, std::memcmp(src + kCopyOffset, dst + offset, copyWords * 4));
        offset += copyWords * 4;
        if (tangent)
        {
            float t[4], rt[4];
            std::memcpy(t, src + kTangentOffset, 16);
            std::memcpy(rt, dst + offset, 16);
            EXPECT_EQ(m.MultiplyVector3(Vector3f(t[0], t[1], t[2])), Vector3f(rt[0], rt[1], rt[2]));
            EXPECT_EQ(t[3], rt[3]);
        }
    }
    // Nothing written past the packed output.
    for (size_t i = size_t(kVertexCount) * outStride; i < out.size(); ++i)
        EXPECT_EQ(0xAB, out[i]);
}

// Three channel sets times six copy counts make 18 cases, one for each table slot.
INSTANTIATE_TEST_SUITE_P(AllKernels, BatchKernelTest,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2, 3, 4, 5)));

TEST(BatchTransformKernels, PositionNormalOneUVIs32BytesAndNormalsAreNotRenormalised)
{
    // Source: position, normal, uv (8 words).
    const float src[2][8] = {
        { 1, 2, 3, 0, 1, 0, 0.25F, 0.5F },
        { -1, 0, 1, 1, 0, 0, 0.75F, 1.0F },
    };
    Matrix4x4f m;
    m.SetScale(Vector3f(2, 2, 2));
    std::uint8_t out[64];
    const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src);
    // Index 2 copies the two UV words from byte 24; each output vertex takes 12 + 12 + 8 = 32
    // bytes, so two fill out exactly.
    GetBatchTransformKernels().positionNormal[2](s, s + sizeof(src), s + 24, m, out, 32, nullptr);
    EXPECT_EQ(32, GetBatchTransformOutputStride(true, false, 2));

    float r[16];
    std::memcpy(r, out, sizeof(r));
    EXPECT_EQ(2.0F, r[0]);
    EXPECT_EQ(6.0F, r[2]);
    EXPECT_EQ(2.0F, r[4]);        // normal scaled, length 2
    EXPECT_EQ(0.25F, r[6]);
    EXPECT_EQ(0.5F, r[7]);
    // The second vertex starts at word 8: word 11 is its normal x, 1 * 2, and word 15 its second
    // UV value, copied unscaled.
    EXPECT_EQ(2.0F, r[11]);
    EXPECT_EQ(1.0F, r[15]);
}
