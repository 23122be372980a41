// The network manager on its own: the RPC buffer's removal rules, the view-ID
// allocator's ownership and the rate limit of per-packet errors.

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/SerializeTestUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PeerKit::BitStream;

namespace
{
// The class world is the program's (LoopbackTests.cpp).

int g_Errors = 0;
std::string g_Last;
// Counts each line logged while it is installed, whatever its kind, since the other two arguments
// are ignored. A test has to zero g_Errors and install it just around the calls it measures.
void CountLog(const std::string& text, const std::string&, int)
{
    ++g_Errors;
    g_Last = text;
}

// Gives each test a fresh manager already running as a server. If the ASSERT in SetUp fails, gtest
// skips the test body but still runs TearDown, so the manager is destroyed either way.
struct Server : ::testing::Test
{
    NetworkManager* manager = nullptr;
    void SetUp() override
    {
        manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        manager->Reset();
        // Port 0 lets the system pick a free port, so tests do not collide over a fixed one.
        ASSERT_EQ(manager->InitializeServer(2, 0, "127.0.0.1"), 0);
    }
    void TearDown() override { DestroySingleObject(manager); }
    // Puts a call straight into the buffer through AddRPC, with no client needed. The player
    // number serves as both the sender and the call's one argument.
    void Buffer(int player, uint32_t group, const NetworkViewID& view)
    {
        BitStream args;
        args.WriteI32(player);
        manager->AddRPC("Call", player, view, group, args);
    }
};
} // namespace

TEST_F(Server, RemovalMatchesGroupViewAndPlayer)
{
    Buffer(1, 5, NetworkViewID::Allocated(60));
    Buffer(2, 0, NetworkViewID::Allocated(61));
    Buffer(1, 40, NetworkViewID());
    // Player -1 and a default view ID match everything, so the mask alone decides here. 0x1F has
    // bits 0 to 4, which takes the group 0 call and leaves two of three.
    manager->RemoveRPCs(-1, NetworkViewID(), 0x1F);
    EXPECT_EQ(manager->GetBufferedRPCCount(), 2u) << "group 5 is outside 0x1f, group 40 never matches";
    manager->RemoveRPCs(2, NetworkViewID(), 0xFFFFFFFFu);
    EXPECT_EQ(manager->GetBufferedRPCCount(), 2u) << "player 2's call was the group-0 one, already removed";
    // 0x20 is bit 5, so player and group both fit the first call and only the view differs: all
    // three conditions must hold for a removal.
    manager->RemoveRPCs(1, NetworkViewID::Allocated(61), 0x20);
    EXPECT_EQ(manager->GetBufferedRPCCount(), 2u) << "another view";
    manager->RemoveRPCs(1, NetworkViewID::Allocated(60), 0x20);
    EXPECT_EQ(manager->GetBufferedRPCCount(), 1u);
    // Group 40 has no bit in a 32-bit mask, and shifting a 32-bit value by 40 is undefined in C++,
    // so even a full mask must not reach it.
    manager->RemoveRPCs(-1, NetworkViewID(), 0xFFFFFFFFu);
    EXPECT_EQ(manager->GetBufferedRPCCount(), 1u) << "a group of 32 or more is never removed by mask";
}

TEST_F(Server, ServerBatchesAreOwnedByTheServerAndClientBatchesByTheirPlayer)
{
    NetworkViewIDAllocator& allocator = manager->GetViewIDAllocator();
    EXPECT_EQ(allocator.AllocateBatch(1), 0u);
    EXPECT_EQ(allocator.AllocateBatch(2), 1u);
    // The server held no batch until now, as the two client batches got numbers 0 and 1. With 50
    // IDs to a batch, batch 2 starts at 100.
    const NetworkViewID own = manager->AllocateViewID();
    EXPECT_EQ(own, NetworkViewID::Allocated(100)) << "the server's first batch is batch 2";
    EXPECT_EQ(manager->GetViewIDOwner(own), 0);
    EXPECT_EQ(manager->GetViewIDOwner(NetworkViewID::Allocated(49)), 1);
    EXPECT_EQ(manager->GetViewIDOwner(NetworkViewID::Allocated(99)), 2);
    // 500 / 50 is batch 10, which was not handed out, so the server's allocator reports no owner.
    EXPECT_EQ(manager->GetViewIDOwner(NetworkViewID::Allocated(500)), -1);
    EXPECT_EQ(manager->GetViewIDOwner(NetworkViewID::Scene(3)), 0);

    NetworkViewIDAllocator client;
    client.Initialize(50, 100, 0, 3);
    client.FeedAvailableBatch(4);
    client.FeedAvailableBatch(9);
    // 460 / 50 is batch 9, which was fed to this allocator, so the owner is its own player 3.
    // Batch 10 was not, and a client's allocator then answers 0 where the server's answers -1.
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(460)), 3);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(500)), 0);
}

TEST_F(Server, PerPacketErrorsAreRateLimited)
{
    g_Errors = 0;
    SetLogCallback(&CountLog);
    for (int i = 0; i < 100; ++i)
        manager->NetworkError("Unhandled message 200 from 127.0.0.1:1");
    SetLogCallback(nullptr);
    // The count is exact, so the hundred calls must fall within one second and the limit must stay
    // below 100.
    EXPECT_EQ(g_Errors, int(NetworkManager::kMaxPacketErrorsPerSecond));
}

// The stored settings: debug level, send rate, then the prefab map as a
// count and per entry the four GUID words and the prefab reference
// (instance ID and 0 in memory), little-endian.
TEST_F(Server, PrefabMapIsStoredKeepsTheFirstOfEqualGUIDsAndMapsPrefabsToTheSmallerGUID)
{
    manager->SetDebugLevel(2);
    manager->SetSendRate(30.0f);
    EXPECT_EQ(Hex(WriteToBytes(*manager)), "02000000" "0000f041" "00000000") << "an empty map is a count of 0";

    manager->GetAssetToPrefab()[NetworkPrefabGUID{{0, 0, 0, 1}}] = PPtr<Ordel::GameObject>::FromInstanceID(8);
    EXPECT_EQ(Hex(WriteToBytes(*manager)), "02000000" "0000f041" "01000000"
                                           "00000000" "00000000" "00000000" "01000000" "08000000" "00000000");

    // Two entries of one GUID (the first wins), and prefab 20 under GUIDs
    // {5,0,0,0} and {0,0,0,7} ({0,0,0,7} is the smaller: first word first).
    const std::vector<UInt8> stored = FromHex("00000000" "0000a040" "04000000"
                                              "01000000 02000000 03000000 04000000" "0a000000 00000000"
                                              "01000000 02000000 03000000 04000000" "0b000000 00000000"
                                              "05000000 00000000 00000000 00000000" "14000000 00000000"
                                              "00000000 00000000 00000000 07000000" "14000000 00000000");
    ASSERT_TRUE(ReadFromBytes(stored, *manager));
    manager->PostLoad(kPostLoadFromFile);
    EXPECT_EQ(manager->GetDebugLevel(), 0);
    EXPECT_EQ(manager->GetSendRate(), 5.0f);
    const auto& map = manager->GetAssetToPrefab();
    ASSERT_EQ(map.size(), 3u) << "the earlier entry is gone, the duplicate is dropped";
    // 10 is the 0a of the first entry; the second entry with this GUID held 0b.
    EXPECT_EQ(map.at(NetworkPrefabGUID{{1, 2, 3, 4}}).GetInstanceID(), 10);
    NetworkPrefabGUID guid;
    // Words are compared from the first, so 0 against 5 settles it. Comparing from the last word
    // would pick {5,0,0,0} instead.
    ASSERT_TRUE(manager->FindPrefabGUID(20, guid));
    EXPECT_EQ(guid, (NetworkPrefabGUID{{0, 0, 0, 7}}));
    // Prefab 11 stood only in the dropped duplicate, so it must not be found in the reverse lookup
    // either.
    EXPECT_FALSE(manager->FindPrefabGUID(11, guid));

    // Quitting keeps the stored settings.
    manager->OnQuit();
    EXPECT_EQ(manager->GetSendRate(), 5.0f);
    EXPECT_EQ(manager->GetAssetToPrefab().size(), 3u);
    EXPECT_FALSE(manager->IsServer());
}
