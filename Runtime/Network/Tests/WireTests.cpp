// Golden vectors of the engine's wire forms, worked by hand from the encoding
// rules: bits most significant first, big-endian numbers, compact view IDs.

#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/StatePacker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using PeerKit::BitStream;
using namespace NetworkMessage;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

struct ViewIDCase
{
    NetworkViewID id;
    uint32_t bits;
    std::vector<uint8_t> bytes;
};
} // namespace

TEST(NetworkViewIDWire, CompactFormsMatchTheirGoldenBits)
{
    const ViewIDCase cases[] = {
        {NetworkViewID::Scene(700, 3), 16, {0x0E, 0xF2}},
        {NetworkViewID::Scene(1023, 15), 16, {0x3F, 0xFF}},
        {NetworkViewID::Scene(1024, 0), 32, {0x80, 0x00, 0x00, 0x04}},
        {NetworkViewID::Scene(5, 16), 32, {0x82, 0x00, 0x01, 0x40}},
        {NetworkViewID::Allocated(5), 16, {0x41, 0x40}},
        {NetworkViewID::Allocated(16383), 16, {0x7F, 0xFF}},
        {NetworkViewID::Allocated(16384), 32, {0xA0, 0x08, 0x00, 0x00}},
    };
    for (const ViewIDCase& c : cases)
    {
        BitStream s;
        ASSERT_TRUE(c.id.Write(s)) << c.id.ToString();
        EXPECT_EQ(s.GetNumberOfBitsUsed(), c.bits) << c.id.ToString();
        EXPECT_EQ(Bytes(s), c.bytes) << c.id.ToString();
        NetworkViewID back;
        ASSERT_TRUE(back.Read(s));
        EXPECT_EQ(back, c.id) << c.id.ToString();
    }
}

TEST(NetworkViewIDWire, OutOfRangeShortAndReservedFormsFail)
{
    BitStream s;
    EXPECT_FALSE(NetworkViewID::Allocated(0x20000000).Write(s));
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 0u);

    const uint8_t fifteen[2] = {0x41, 0x40};
    BitStream shortStream(fifteen, 2);
    shortStream.IgnoreBits(1);
    NetworkViewID id = NetworkViewID::Allocated(9);
    EXPECT_FALSE(id.Read(shortStream));
    EXPECT_TRUE(id.IsUnassigned());

    // Long length form cut short: its 30-bit value does not fit.
    const uint8_t truncatedLong[3] = {0xA0, 0x08, 0x00};
    BitStream cut(truncatedLong, 3);
    EXPECT_FALSE(id.Read(cut));

    // The reserved 64-bit form is refused rather than read as an ID.
    const uint8_t wide[8] = {0xE0, 0, 0, 0, 0, 0, 0, 0};
    BitStream wideStream(wide, 8);
    EXPECT_FALSE(id.Read(wideStream));
    EXPECT_TRUE(id.IsUnassigned());
}

TEST(NetworkViewIDWire, TextForms)
{
    EXPECT_EQ(NetworkViewID::Scene(12, 3).ToString(), "SceneID: 12 Level Prefix: 3");
    EXPECT_EQ(NetworkViewID::Allocated(149).ToString(), "AllocatedID: 149");
}

TEST(NetworkMessagesWire, SetPlayerIDAndRemoveRPCsAndClientInit)
{
    SetPlayerID set;
    set.serverPlayer = 0;
    set.clientPlayer = 2;
    set.batchSize = 50;
    set.batches = {1, 2};
    BitStream s;
    set.Write(s);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 50, 0, 0, 0, 2, 0,
                                              0, 0, 1, 0, 0, 0, 2}));
    SetPlayerID back;
    ASSERT_TRUE(back.Read(s));
    EXPECT_EQ(back.clientPlayer, 2);
    EXPECT_EQ(back.batches, set.batches);

    RemoveRPCs remove;
    remove.player = -1;
    remove.groupMask = 0x1F;
    BitStream r;
    remove.Write(r);
    EXPECT_EQ(Bytes(r), (std::vector<uint8_t>{130, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x00, 0, 0, 0, 0x1F}));

    BitStream init;
    WriteClientInit(init);
    EXPECT_EQ(Bytes(init), (std::vector<uint8_t>{131, 0, 0, 0, 1}));
}

TEST(NetworkMessagesWire, SetPlayerIDRefusesBatchCountsItCannotHold)
{
    for (uint32_t count : {1000000000u, 0xFFFFFFFFu, 3u})
    {
        BitStream s;
        s.WriteU8(129);
        for (uint32_t v : {1u, 0u, 1u, 50u, count})
            s.WriteU32(v);
        s.WriteU32(7); // one batch index only
        SetPlayerID m;
        EXPECT_FALSE(m.Read(s)) << count;
    }
}

TEST(NetworkMessagesWire, ProxyClientInitCarriesThePasswordBehindAFlagBit)
{
    ProxyClientInit init;
    init.server.SetAddress("10.0.0.1");
    init.server.port = 25000; // 0x61A8
    init.password = "pw";
    BitStream s;
    init.Write(s);
    // 132, u32 1, ~10.0.0.1 = F5 FF FF FE, port, then 1 bit, u32 2, "pw", 0 bit, u32 1 (shifted by one bit).
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{132, 0, 0, 0, 1, 0xF5, 0xFF, 0xFF, 0xFE, 0x61, 0xA8, 0x80, 0x00, 0x00,
                                              0x01, 0x38, 0x3B, 0x80, 0x00, 0x00, 0x00, 0x40}));
    ProxyClientInit back;
    ASSERT_TRUE(back.Read(s));
    EXPECT_EQ(back.server, init.server);
    EXPECT_EQ(back.password, "pw");
    EXPECT_FALSE(back.useNat);
}

TEST(NetworkMessagesWire, InstantiatePayloadGoldenAndHostileCounts)
{
    InstantiatePayload p;
    p.group = 0;
    p.prefab[0] = 1, p.prefab[1] = 2, p.prefab[2] = 3, p.prefab[3] = 4;
    p.componentIndex = 255;
    p.position = Vector3f(1, 0, 0);
    p.rotation = Quaternionf(0, 0, 0, 1);
    p.viewIDs = {NetworkViewID::Allocated(5)};
    BitStream s;
    p.Write(s);
    const std::vector<uint8_t> golden = {
        0, 0, 0, 0,                                                 // group
        0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4,             // prefab
        0xFF,                                                       // whole game object
        0x3F, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                   // position
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0, 0,       // rotation
        0, 0, 0, 1,                                                 // view ID count
        0x41, 0x40};                                                // allocated 5
    EXPECT_EQ(Bytes(s), golden);
    InstantiatePayload back;
    ASSERT_TRUE(back.Read(s));
    EXPECT_EQ(back.viewIDs, p.viewIDs);
    EXPECT_EQ(back.prefab[3], 4u);

    // Counts of -1, 10^9 and more IDs than the bits hold are refused.
    for (uint32_t count : {0xFFFFFFFFu, 1000000000u, 2u})
    {
        std::vector<uint8_t> hostile = golden;
        hostile[49] = uint8_t(count >> 24), hostile[50] = uint8_t(count >> 16);
        hostile[51] = uint8_t(count >> 8), hostile[52] = uint8_t(count);
        BitStream h(hostile.data(), hostile.size());
        InstantiatePayload m;
        EXPECT_FALSE(m.Read(h)) << count;
    }
}

TEST(NetworkMessagesWire, RPCHeaderWithRelayTarget)
{
    RPCHeader h;
    h.view = NetworkViewID::Allocated(5);
    h.mode = 3;
    h.relayToTarget = true;
    h.target = 2;
    BitStream s;
    h.Write(s);
    EXPECT_EQ(s.GetNumberOfBitsUsed(), 52u);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x41, 0x40, 0x70, 0x00, 0x00, 0x00, 0x20}));
    RPCHeader back;
    ASSERT_TRUE(back.Read(s));
    EXPECT_EQ(back.target, 2);
    EXPECT_TRUE(back.relayToTarget);

    // Mode 6 (2, buffered) has no relay flag: 16 + 3 bits.
    RPCHeader buffered;
    buffered.mode = 6;
    BitStream b;
    buffered.Write(b);
    EXPECT_EQ(b.GetNumberOfBitsUsed(), 19u);
}

TEST(NetworkMessagesWire, PacketIDSkipsAStampOnlyWhenLongerThanNineBytes)
{
    const uint8_t stamped[10] = {27, 0, 0, 0, 0, 0, 0, 0, 1, 127};
    EXPECT_EQ(PacketID(stamped, 10), 127);
    EXPECT_EQ(PacketID(stamped, 9), 27);
    BitStream s(stamped, 10);
    double seconds = 0;
    uint8_t id = 0;
    ASSERT_TRUE(ReadStampAndID(s, seconds, id));
    EXPECT_EQ(id, 127);
    EXPECT_DOUBLE_EQ(seconds, 0.001);
}

TEST(StatePackerWire, DeltaFormSendsOnlyChangedValuesAndKeepsTheLastSentValue)
{
    // Against an empty previous state: zeros cost one bit, others 1 + 32.
    std::vector<uint8_t> first;
    BitStream s1;
    StatePacker w1(s1, &first, nullptr, 0, false);
    Vector3f v(0, 2, 0);
    bool flag = true;
    w1.Serialize(v, 1e-5f);
    w1.Serialize(flag);
    EXPECT_TRUE(w1.HasChanged());
    EXPECT_EQ(s1.GetNumberOfBitsUsed(), 1u + 33u + 1u + 1u);
    EXPECT_EQ(first.size(), 13u);

    // A drift under the tolerance sends nothing and keeps the old value.
    std::vector<uint8_t> second;
    BitStream s2;
    StatePacker w2(s2, &second, first.data(), int(first.size()), false);
    Vector3f drift(0, 2.000001f, 0);
    w2.Serialize(drift, 1e-5f);
    w2.Serialize(flag);
    EXPECT_FALSE(w2.HasChanged());
    EXPECT_EQ(second, first);

    // The reader rebuilds the same state from the bits.
    std::vector<uint8_t> received;
    StatePacker r1(s1, &received, nullptr, 0, true);
    Vector3f got(9, 9, 9);
    bool gotFlag = false;
    r1.Serialize(got, 1e-5f);
    r1.Serialize(gotFlag);
    EXPECT_TRUE(r1.Succeeded());
    EXPECT_EQ(got.y, 2.0f);
    EXPECT_EQ(got.x, 0.0f);
    EXPECT_TRUE(gotFlag);
    EXPECT_EQ(received, first);
}

TEST(StatePackerWire, PlainFormAlwaysChangesAndAShortStreamFails)
{
    BitStream s;
    StatePacker w(s, false);
    int32_t i = 7;
    float nan = std::nanf("");
    w.Serialize(i);
    EXPECT_TRUE(w.HasChanged());
    w.Serialize(nan, 0.0f);
    EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0, 0, 0, 7, 0x7F, 0xC0, 0, 0}));

    const uint8_t three[3] = {0, 0, 0};
    BitStream cut(three, 3);
    StatePacker r(cut, true);
    int32_t value = 5;
    r.Serialize(value);
    EXPECT_FALSE(r.Succeeded());
    EXPECT_EQ(value, 5);
}
