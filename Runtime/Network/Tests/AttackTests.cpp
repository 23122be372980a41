// A server under attack by peers that break no rule of the protocol: they
// fill the RPC buffer, join and leave at once, say they disconnected, or
// flood the server with connect requests from forged addresses. Over
// loopback, bounded in count and time. The server's frame (NetworkUpdate)
// is timed with the engine's clock against a generous bound, its memory by
// what the buffer holds.

#include "External/peerkit/Tests/ConnectFlood.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/LoopbackFixture.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstdio>

using namespace PeerKit;

namespace
{
// A frame stopped for longer than this is one a player sees stop: a
// generous bound on frames that should take a few milliseconds, ten times
// as generous in the slower builds of the sanitizers and without optimisation.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
const uint64_t kFrameBoundMs = 1000;
#else
const uint64_t kFrameBoundMs = 100;
#endif

// Calls that arrived at the manager counted (the server's, or a joiner's).
int g_Calls = 0;
NetworkManager* g_Counted = nullptr;
bool CountCall(NetworkView& view, const char*, BitStream&, const NetworkMessageInfo&)
{
    g_Calls += view.GetManager() == g_Counted ? 1 : 0;
    return true;
}

size_t CountLogged(const std::string& part)
{
    size_t count = 0;
    for (const std::string& line : LoopbackFixture::Log())
        count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

struct Attack : LoopbackFixture
{
    const NetworkViewID sceneView = NetworkViewID::Scene(1);
    uint64_t slowestServerFrame = 0;
    NetworkManager* server = nullptr;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        g_Calls = 0;
        NetworkManager::SetScriptRPCInvoker(&CountCall);
    }
    void TearDown() override
    {
        for (Peer* intruder : intruders)
            Peer::Destroy(intruder);
        intruders.clear();
        std::printf("slowest server frame: %d ms\n", int(slowestServerFrame));
        LoopbackFixture::TearDown();
        NetworkManager::SetScriptRPCInvoker(nullptr);
    }
    // A manager with the level's one scene view, which takes the call "Fill".
    NetworkManager* MakeWithView()
    {
        NetworkManager* manager = Make({});
        manager->RegisterScriptRPC("Fill");
        Ordel::GameObject* go = GetTestGameObject(MakeTestTransform("Level object"));
        NetworkView* view = AddTestComponent<NetworkView>(*go);
        view->AttachToManager(manager);
        view->SetViewID(sceneView);
        return manager;
    }
    void StartServer(int connections = 8)
    {
        server = MakeWithView();
        g_Counted = server;
        ASSERT_EQ(server->InitializeServer(connections, 0, "127.0.0.1"), 0);
    }
    // Every manager's frame, the server's timed.
    void PumpOthers() override {}
    bool Pump(const std::function<bool()>& done, int milliseconds = 10000)
    {
        for (int i = 0; i < milliseconds; ++i)
        {
            for (NetworkManager* manager : managers)
            {
                const uint64_t start = GetTime();
                manager->NetworkUpdate();
                if (manager == server)
                    slowestServerFrame = std::max(slowestServerFrame, GetTime() - start);
            }
            ServeIntruders();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A client manager whose peer speaks from a loopback address of its own
    // (all of 127.0.0.0/8 is loopback), so that rules per address tell it
    // from the attackers.
    NetworkManager* MakeClientAt(const char* address)
    {
        NetworkManager* client = MakeWithView();
        EXPECT_TRUE(client->GetPeer()->Startup(2, 0, address));
        return client;
    }
    // Peers of the peer layer that connect to the server from the addresses
    // given and, as players do, send a client init once accepted, or say
    // nothing; each pump serves them. Gone with the test.
    std::vector<Peer*> intruders;
    bool intrudersSayInit = false;
    int intrudersAccepted = 0;
    void Intrude(const std::vector<std::string>& addresses, bool sayInit)
    {
        intrudersSayInit = sayInit;
        for (const std::string& address : addresses)
        {
            Peer* peer = Peer::Create();
            EXPECT_TRUE(peer->Startup(1, 0, address.c_str()));
            EXPECT_TRUE(peer->Connect("127.0.0.1", server->GetLocalPort(), nullptr, 0));
            intruders.push_back(peer);
        }
    }
    void ServeIntruders()
    {
        for (Peer* intruder : intruders)
            while (Packet* p = intruder->Receive())
            {
                if (p->peerEvent && p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
                {
                    ++intrudersAccepted;
                    BitStream init;
                    NetworkMessage::WriteClientInit(init);
                    if (intrudersSayInit)
                        intruder->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, p->systemAddress, false);
                }
                intruder->DeallocatePacket(p);
            }
    }
    bool JoinServer(NetworkManager* client)
    {
        const int players = server->GetPlayerCount();
        return client->Connect("127.0.0.1", server->GetLocalPort(), "") == 0 &&
               Pump([&] { return client->IsClient() && server->GetPlayerCount() == players + 1; });
    }
    // Buffered calls of `bytes` argument bytes each, sent to the server and the others.
    static void SendBufferedCalls(NetworkManager* client, const NetworkViewID& view, int count, size_t bytes)
    {
        const std::vector<uint8_t> filler(bytes, 0xAB);
        BitStream arguments;
        arguments.WriteBytes(filler.data(), filler.size());
        for (int i = 0; i < count; ++i)
            client->SendRPC("Fill", view, 1 | 4, 0, arguments);
    }
};
} // namespace

// One player fills its share of the buffer; what it sends beyond is refused
// with one message, and the buffer holds no more than its bound.
TEST_F(Attack, BufferedCallsOfAPlayerAreBoundedByBytesWithOneMessage)
{
    StartServer();
    NetworkManager* hostile = MakeWithView();
    ASSERT_TRUE(JoinServer(hostile));
    const int sent = 400;
    SendBufferedCalls(hostile, sceneView, sent, 4096);
    ASSERT_TRUE(Pump([&] { return g_Calls >= sent; }));
    EXPECT_LE(server->GetBufferedRPCBytes(), size_t(NetworkManager::kMaxBufferedBytesPerPlayer));
    EXPECT_GT(server->GetBufferedRPCBytes(), size_t(NetworkManager::kMaxBufferedBytesPerPlayer) * 9 / 10);
    EXPECT_LT(server->GetBufferedRPCCount(), size_t(sent));
    EXPECT_EQ(1u, CountLogged("was not buffered")) << "one message for the player, whatever it sends";
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// Calls of players who come and go fill the buffer no further than its bound
// for all players together.
TEST_F(Attack, AllPlayersTogetherFillTheBufferNoFurtherThanItsBound)
{
    StartServer();
    const size_t perPlayer = NetworkManager::kMaxBufferedBytesPerPlayer;
    const int players = int(NetworkManager::kMaxBufferedBytes / perPlayer) + 2;
    for (int i = 0; i < players; ++i)
    {
        NetworkManager* hostile = MakeWithView();
        ASSERT_TRUE(JoinServer(hostile));
        const int before = g_Calls;
        SendBufferedCalls(hostile, sceneView, int(perPlayer / 16384) + 2, 16384);
        ASSERT_TRUE(Pump([&] { return g_Calls >= before + int(perPlayer / 16384) + 2; }));
        hostile->Disconnect(100, true);
        ASSERT_TRUE(Pump([&] { return server->GetPlayerCount() == 0; }));
    }
    EXPECT_LE(server->GetBufferedRPCBytes(), size_t(NetworkManager::kMaxBufferedBytes));
    EXPECT_GT(server->GetBufferedRPCBytes(), size_t(NetworkManager::kMaxBufferedBytes) * 9 / 10);
    // Each player is refused once: its own share, or the whole buffer.
    EXPECT_EQ(size_t(players), CountLogged("was not buffered"));
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);

    // A player who joins now gets every buffered call, in a frame within the bound.
    const size_t buffered = server->GetBufferedRPCCount();
    NetworkManager* joiner = MakeWithView();
    g_Calls = 0;
    g_Counted = joiner;
    slowestServerFrame = 0;
    ASSERT_TRUE(JoinServer(joiner));
    ASSERT_TRUE(Pump([&] { return size_t(g_Calls) >= buffered; }));
    EXPECT_EQ(size_t(g_Calls), buffered);
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// A joiner who is gone before the server reads its init gets nothing more:
// its replay ends at its leaving, or at the first refused send, reported once.
TEST_F(Attack, AJoinerWhoLeftAtOnceGetsNoReplay)
{
    StartServer();
    server->SetLogConnections(true);
    for (int i = 0; i < 2000; ++i)
    {
        BitStream arguments;
        arguments.WriteI32(i);
        server->AddRPC("Fill", 0, sceneView, 0, arguments);
    }
    Peer* hostile = Peer::Create();
    ASSERT_TRUE(hostile->Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(hostile->Connect("127.0.0.1", server->GetLocalPort(), nullptr, 0));
    bool accepted = false;
    for (int i = 0; i < 5000 && !accepted; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        while (Packet* p = hostile->Receive())
        {
            accepted = accepted || p->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
            hostile->DeallocatePacket(p);
        }
    ASSERT_TRUE(accepted);
    BitStream init;
    NetworkMessage::WriteClientInit(init);
    ASSERT_TRUE(hostile->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, hostile->GetConnections().at(0), false));
    // Gone before the server's next frame.
    hostile->Shutdown(300);
    Peer::Destroy(hostile);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Pump([&] {
        return Logged("Player 1 connected from") && server->GetPlayerCount() == 0 && !server->IsReplayingBufferTo(1);
    }));
    Pump([] { return false; }, 50);
    EXPECT_LE(CountLogged("Couldn't send buffered RPCs"), 1u);
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// A disconnection sent as data is a malformed message: the player stays,
// cannot register a second time, and keeps its caps.
TEST_F(Attack, ADisconnectionSentAsDataNeitherEndsNorResetsThePlayer)
{
    StartServer();
    NetworkManager* hostile = MakeWithView();
    ASSERT_TRUE(JoinServer(hostile));
    SendBufferedCalls(hostile, sceneView, 100, 4096);
    ASSERT_TRUE(Pump([&] { return g_Calls >= 100; }));
    const size_t buffered = server->GetBufferedRPCCount();
    ASSERT_EQ(1u, CountLogged("was not buffered"));

    const SystemAddress to = server->GetLocalAddress();
    for (uint8_t id : {uint8_t(ID_DISCONNECTION_NOTIFICATION), uint8_t(ID_CONNECTION_LOST)})
    {
        const uint8_t bare[1] = {id};
        ASSERT_TRUE(hostile->GetPeer()->Send(bare, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false));
        BitStream stamped; // behind a time stamp, as the dispatch reads it
        NetworkMessage::WriteTimestamp(stamped, GetTime());
        stamped.WriteU8(id);
        ASSERT_TRUE(hostile->GetPeer()->Send(stamped, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false));
    }
    BitStream init;
    NetworkMessage::WriteClientInit(init);
    ASSERT_TRUE(hostile->GetPeer()->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false));
    ASSERT_TRUE(Pump([&] { return CountLogged("Malformed message 20 from") >= 2 && Logged("already connected"); }));
    EXPECT_EQ(2u, CountLogged("Malformed message 19 from"));
    EXPECT_EQ(1, server->GetPlayerCount());
    EXPECT_EQ(1, server->GetPlayerList()[0].playerID);

    SendBufferedCalls(hostile, sceneView, 100, 4096);
    ASSERT_TRUE(Pump([&] { return g_Calls >= 200; }));
    EXPECT_EQ(buffered, server->GetBufferedRPCCount()) << "its share of the buffer stays full";
    EXPECT_EQ(1u, CountLogged("was not buffered"));
}

// Forged connect requests from forty addresses while a real client joins:
// it gets in before its own connect attempt (six seconds) gives up.
TEST_F(Attack, AConnectFloodDoesNotKeepARealClientOut)
{
    StartServer(4);
    ConnectFlood flood(server->GetLocalPort(), 40, 8);
    flood.Start();
    // The client connects once the flood is biting: two rounds out, and the
    // server already letting half-open connections go.
    ASSERT_TRUE(Pump([&] { return flood.GetSent() >= 2 * 40 * 8 && server->GetPeer()->GetDroppedConnectionCount() > 0; }));
    NetworkManager* client = MakeWithView();
    const uint64_t start = GetTime();
    const bool joined = JoinServer(client);
    const uint64_t took = GetTime() - start;
    flood.Stop();
    std::printf("joined during a flood of %d requests in %d ms\n", int(flood.GetSent()), int(took));
    EXPECT_TRUE(joined);
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// Forged connect requests without end with the players' own address, from
// ports of their own: three players on that address join one after another.
TEST_F(Attack, AFloodForgedWithThePlayersOwnAddressDoesNotKeepThemOut)
{
    StartServer(4);
    ForgedConnectFlood flood(server->GetLocalPort(), kForgedPerSecond, INADDR_LOOPBACK);
    ASSERT_TRUE(flood.Start());
    ASSERT_TRUE(Pump([&] { return flood.GetSent() >= 2000 && server->GetPeer()->GetDroppedConnectionCount() > 0; }));
    for (int join = 0; join < 3; ++join)
        EXPECT_TRUE(JoinServer(MakeClientAt("127.0.0.1"))) << "join " << join;
    flood.Stop();
    EXPECT_EQ(3, server->GetPlayerCount());
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// Forty joins from one address take a quarter of the slots (8 of 32); a
// player from another address still gets in.
TEST_F(Attack, JoinsFromOneAddressTakeAQuarterOfTheSlots)
{
    StartServer(32);
    Intrude(std::vector<std::string>(40, "127.0.0.5"), true);
    ASSERT_TRUE(Pump([&] { return server->GetPlayerCount() >= 8; }));
    Pump([] { return false; }, 300);
    EXPECT_EQ(8, server->GetPlayerCount());
    NetworkManager* player = MakeClientAt("127.0.0.9");
    EXPECT_TRUE(JoinServer(player));
    EXPECT_EQ(9, server->GetPlayerCount());
}

// Forty peers that complete the peer layer's hello and never say they are
// players (a later one takes the place of an earlier one): one who does gets
// in while they hold every slot, and once their time is up they are gone and
// the next player gets in too.
TEST_F(Attack, PeersThatNeverSendTheirInitMakeRoomAndGo)
{
    StartServer(32);
    std::vector<std::string> addresses;
    for (int i = 0; i < 40; ++i)
        addresses.push_back("127.0.1." + std::to_string(1 + i));
    Intrude(addresses, false);
    // Each gets in, the later ones in place of earlier ones; they hold every slot.
    ASSERT_TRUE(Pump([&] { return intrudersAccepted == 40 && server->GetPeer()->NumberOfConnections() == 32; }));
    NetworkManager* first = MakeClientAt("127.0.0.9");
    EXPECT_TRUE(JoinServer(first)) << "every slot was held by a silent peer";
    EXPECT_TRUE(Pump([&] { return server->GetPeer()->NumberOfConnections() == 1; },
                     int(NetworkManager::kClientInitDeadlineMs) + 3000));
    NetworkManager* second = MakeClientAt("127.0.0.10");
    EXPECT_TRUE(JoinServer(second));
    EXPECT_EQ(2, server->GetPlayerCount());
    EXPECT_LT(slowestServerFrame, kFrameBoundMs);
}

// A call to be relayed to one player, cut two bits short of its own header:
// the padding of its last byte must not pass for the header's end.
TEST_F(Attack, ACallShorterThanItsRelayHeaderIsMalformed)
{
    StartServer();
    NetworkManager* hostile = MakeWithView();
    ASSERT_TRUE(JoinServer(hostile));
    NetworkMessage::RPCHeader header;
    header.view = sceneView;
    header.mode = 3;
    header.relayToTarget = true;
    header.target = 2;
    BitStream call;
    header.Write(call);
    ASSERT_GT(call.GetNumberOfBitsUsed() % 8, 2u) << "the cut must stay within the last byte";
    ASSERT_TRUE(hostile->GetPeer()->RPC("Fill", call.GetData(), call.GetNumberOfBitsUsed() - 2, HIGH_PRIORITY,
                                        RELIABLE_ORDERED, 0, server->GetLocalAddress(), false, nullptr));
    ASSERT_TRUE(Pump([&] { return Logged("Malformed RPC 'Fill' from"); }));
    EXPECT_EQ(0, g_Calls);
    EXPECT_EQ(1, server->GetPlayerCount());
}
