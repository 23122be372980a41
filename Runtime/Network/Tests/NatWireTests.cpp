// Golden vectors of the NAT, relay-proxy, connection-tester and ping forms,
// worked by hand from the encoding rules.

#include "External/natservices/NatServices.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"

#include <gtest/gtest.h>

#include <vector>

using namespace PeerKit;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

SystemAddress At(const char* host, uint16_t port)
{
    SystemAddress address;
    address.SetAddress(host);
    address.port = port;
    return address;
}
} // namespace

TEST(NatWire, AnIntroductionCarriesTheGUIDTheAddressAndWhoAsked)
{
    BitStream s;
    PeerGUID other;
    other.g = 0x0102030405060708ull;
    WriteConnectAt(s, other, At("10.0.0.1", 25000), true);
    // 65, the GUID big-endian, ~10.0.0.1, port 0x61A8, then the bit.
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{65, 1, 2, 3, 4, 5, 6, 7, 8, 0xF5, 0xFF, 0xFF, 0xFE, 0x61, 0xA8, 0x80}));
    PeerGUID guid;
    SystemAddress at;
    bool asked = false;
    ASSERT_TRUE(ReadConnectAt(s, guid, at, asked));
    EXPECT_EQ(guid, other);
    EXPECT_EQ(at, At("10.0.0.1", 25000));
    EXPECT_TRUE(asked);
    BitStream cut(s.GetData(), 14);
    EXPECT_FALSE(ReadConnectAt(cut, guid, at, asked));
}

TEST(NatWire, TheServersProxyInitCarriesItsPasswordBehindAFlagAndTheBareFormReadsAsNone)
{
    struct Case
    {
        const char* password;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"", {136, 0, 0, 0, 1, 0x00}},
        // 1 bit, u32 2, "pw" (0x70 0x77), shifted by the bit.
        {"pw", {136, 0, 0, 0, 1, 0x80, 0x00, 0x00, 0x01, 0x38, 0x3B, 0x80}},
    };
    for (const Case& c : cases)
    {
        BitStream s;
        NatServices::WriteProxyServerInit(s, c.password);
        EXPECT_EQ(Bytes(s), c.bytes) << c.password;
        std::string back = "left over";
        ASSERT_TRUE(NatServices::ReadProxyServerInit(s, back));
        EXPECT_EQ(back, c.password);
    }
    const uint8_t bare[] = {136, 0, 0, 0, 1};
    BitStream s(bare, sizeof(bare));
    std::string back = "left over";
    ASSERT_TRUE(NatServices::ReadProxyServerInit(s, back));
    EXPECT_EQ(back, "");
}

TEST(NatWire, ThePortTestRequestAndTheNatTypeResults)
{
    BitStream s;
    ConnectionTester::WritePortTestRequest(s, 25000);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{253, 0, 0, 0x61, 0xA8}));
    const int results[][2] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {5, -2}, {255, -2}, {-1, -2}};
    for (const auto& r : results)
        EXPECT_EQ(ConnectionTester::ResultOfNatType(r[0]), r[1]) << r[0];
}

TEST(NatWire, TheEchoRequestCarriesTheInternetChecksum)
{
    uint8_t packet[64];
    MakeEchoRequest(packet);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    // 0x0008 + 27 x 0x5858 + 0x0058 = 0x951A8, folded 0x51B1, complement 0xAE4E.
    EXPECT_EQ(packet[2], 0x4E);
    EXPECT_EQ(packet[3], 0xAE);
    EXPECT_EQ(packet[8], 'X');
    EXPECT_EQ(packet[62], 'X');
    EXPECT_EQ(packet[63], 0);
    // The packet with its checksum sums to all ones.
    EXPECT_EQ(ICMPChecksum(packet, sizeof(packet)), 0);
    const uint8_t odd[] = {0x01, 0x02, 0x03};
    EXPECT_EQ(ICMPChecksum(odd, 3), uint16_t(~(0x0201 + 0x03)));
}
