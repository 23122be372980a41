#include "External/peerkit/PeerKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace PeerKit;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}
} // namespace

TEST(PeerKitBitStream, IntegersAreBigEndianAndFieldsArePackedMostSignificantBitFirst)
{
    BitStream s;
    s.WriteBit(true);
    s.WriteU32(0x01020304u);
    s.WriteU16(0xA0B0u);
    // 1, then 0x01020304 shifted by one bit, then 0xA0B0 shifted by one bit.
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x80, 0x81, 0x01, 0x82, 0x50, 0x58, 0x00}));
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 49u);

    bool bit = false;
    uint32_t u32 = 0;
    uint16_t u16 = 0;
    ASSERT_TRUE(s.ReadBit(bit) && s.ReadU32(u32) && s.ReadU16(u16));
    EXPECT_TRUE(bit);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(u16, 0xA0B0u);
    EXPECT_FALSE(s.ReadBit(bit)) << "no bit past the end";
}

TEST(PeerKitBitStream, RightAlignedPartialFieldsWriteTheLowByteFirst)
{
    // A 10-bit field of 700 (0x2BC): the low byte 0xBC, then the two low bits of 0x02.
    const uint16_t value = 700;
    uint8_t stored[2] = {uint8_t(value & 0xFF), uint8_t(value >> 8)};
    BitStream s;
    s.WriteBits(stored, 10);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0xBC, 0x80}));
    uint8_t back[2] = {};
    ASSERT_TRUE(s.ReadBits(back, 10));
    EXPECT_EQ(back[0] | (back[1] << 8), 700);
}

TEST(PeerKitBitStream, FloatsAndSixtyFourBitValuesRoundTrip)
{
    BitStream s;
    s.WriteFloat(1.0f);
    s.WriteU64(0x0102030405060708ull);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x3F, 0x80, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
    float f = 0;
    uint64_t u = 0;
    ASSERT_TRUE(s.ReadFloat(f) && s.ReadU64(u));
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(u, 0x0102030405060708ull);
}

TEST(PeerKitBitStream, ShortReadsFailAndLeaveTheValue)
{
    const uint8_t three[3] = {1, 2, 3};
    BitStream s(three, 3);
    uint32_t v = 77;
    EXPECT_FALSE(s.ReadU32(v));
    EXPECT_EQ(v, 77u);
    EXPECT_EQ(s.GetNumberOfUnreadBits(), 24u) << "a failed read consumes nothing";
}

TEST(PeerKitBitStream, StringsCarryTheirLengthAndRefuseOversizedOrTruncatedForms)
{
    BitStream s;
    s.WriteBit(false);
    s.WriteString("hello");
    bool bit;
    std::string text;
    ASSERT_TRUE(s.ReadBit(bit) && s.ReadString(text));
    EXPECT_EQ(text, "hello");

    BitStream big;
    big.WriteString(std::string(5000, 'x'));
    EXPECT_FALSE(big.ReadString(text, 4096));
    EXPECT_EQ(big.GetReadOffset(), 0u);

    const uint8_t truncated[] = {0x00, 0x09, 'a', 'b'};
    BitStream cut(truncated, sizeof(truncated));
    EXPECT_FALSE(cut.ReadString(text));
}

TEST(PeerKitAddress, WireFormIsTheInvertedStoredAddressAndABigEndianPort)
{
    SystemAddress a;
    ASSERT_TRUE(a.SetAddress("127.0.0.1"));
    a.port = 10746; // 0x29FA
    BitStream s;
    a.Write(s);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFE, 0x29, 0xFA}));
    SystemAddress b;
    ASSERT_TRUE(b.Read(s));
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.ToString(), "127.0.0.1:10746");
    EXPECT_EQ(b.ToString(false), "127.0.0.1");
    EXPECT_FALSE(b.Read(s)) << "48 bits are needed";
}

TEST(PeerKitAddress, UnknownGuidPrintsAsZero)
{
    EXPECT_EQ(PeerGUID().ToString(), "0");
}
