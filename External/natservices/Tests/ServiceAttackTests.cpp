// The stand-in services under load a hostile peer can make without breaking
// a rule: connection tests whose probes are never answered, many cycles of
// servers and clients through the relay proxy, and a host that fills the
// master server. The services must keep answering within milliseconds
// (timed with the peer layer's clock against a generous bound) and give back
// what a leaver held. Over loopback, bounded in count and time.

#include "External/masterserver/HostTable.h"
#include "External/natservices/NatServices.h"
#include "External/peerkit/Tests/ConnectFlood.h"
#include "External/peerkit/Tests/PacketWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace PeerKit;

namespace
{
// An answer later than this is a service that stopped: a generous bound on
// answers that take a millisecond or two, ten times as generous in the
// slower builds of the sanitizers and without optimisation.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
const uint64_t kAnswerBoundMs = 1000;
#else
const uint64_t kAnswerBoundMs = 100;
#endif

struct Services : ::testing::Test
{
    std::vector<std::function<void()>> loop; // the services' own loop, one pass
    std::vector<Peer*> peers;
    uint64_t slowestPass = 0;

    void TearDown() override
    {
        for (Peer* peer : peers)
            Peer::Destroy(peer);
        std::printf("slowest pass of the services' loop: %d ms\n", int(slowestPass));
    }
    // A peer on a loopback address of its own (all of 127.0.0.0/8 is
    // loopback), so that rules per address tell it from the others.
    Peer* NewPeer(bool translated = false, const char* address = "127.0.0.1")
    {
        Peer* peer = Peer::Create();
        EXPECT_TRUE(peer->Startup(2, 0, address));
        peer->SetTranslatorFilter(translated);
        peers.push_back(peer);
        return peer;
    }
    void Pass()
    {
        const uint64_t start = GetTime();
        for (const auto& step : loop)
            step();
        slowestPass = std::max(slowestPass, GetTime() - start);
    }
    // Runs the services until the peer receives a packet `want` takes (up to `ms`).
    bool Await(Peer* peer, const std::function<bool(const Packet&)>& want, int ms = 5000)
    {
        return WaitForPacket(peer, want, ms, [this] { Pass(); });
    }
    // Connects and waits for the outcome (accepted, refused, failed; 0 for
    // none), a slow one too: the first peer-layer message that comes.
    uint8_t Join(Peer* peer, uint16_t port, SystemAddress& at)
    {
        uint8_t outcome = 0;
        if (!peer->Connect("127.0.0.1", port, nullptr, 0))
            return outcome;
        Await(peer, [&](const Packet& p) {
            at = p.systemAddress;
            return p.peerEvent && (outcome = p.data[0]) != 0;
        }, 20000);
        return outcome;
    }
    SystemAddress Connect(Peer* peer, uint16_t port)
    {
        EXPECT_TRUE(peer->Connect("127.0.0.1", port, nullptr, 0));
        SystemAddress at;
        EXPECT_TRUE(Await(peer, [&](const Packet& p) {
            at = p.systemAddress;
            return p.data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
        }));
        return at;
    }
};

// A host's row update for the table, with cells of about `textBytes` of text.
BitStream RowUpdate(const std::string& table, size_t textBytes)
{
    BitStream out;
    out.WriteU8(HostTable::ID_DATABASE_UPDATE_ROW);
    const uint8_t tag[3] = {2, 0, 0};
    out.WriteBytes(tag, 3);
    out.WriteString(table);
    out.WriteU8(1);
    out.WriteBit(false);
    const size_t cells = (textBytes + 999) / 1000;
    out.WriteU8(uint8_t(cells));
    for (size_t i = 0; i < cells; ++i)
    {
        out.WriteString("Comment" + std::to_string(i));
        out.WriteU8(HostTable::kText);
        HostTable::WriteCell(out, HostTable::TextCell(HostTable::kText, std::string(1000, 'x')));
    }
    return out;
}
} // namespace

// Translated peers ask for NAT type tests whose probes never reach them: the
// tester waits for each without holding up the loop, so the facilitator
// beside it answers in milliseconds all the while, and each test ends.
TEST_F(Services, TesterProbesNeverHoldUpTheServiceLoop)
{
    NatServices::Facilitator facilitator;
    NatServices::Tester tester;
    ASSERT_TRUE(facilitator.Start(0));
    ASSERT_TRUE(tester.Start(0));
    loop = {[&] { facilitator.Update(); }, [&] { tester.Update(); }};

    std::vector<Peer*> tested;
    for (int i = 0; i < 5; ++i)
    {
        Peer* peer = NewPeer(true);
        const SystemAddress at = Connect(peer, tester.GetPort());
        BitStream request;
        request.WriteU8(ID_NAT_TYPE_DETECTION_REQUEST);
        peer->GetInternalID().Write(request);
        ASSERT_TRUE(peer->Send(request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false));
        tested.push_back(peer);
    }
    Peer* asker = NewPeer();
    const SystemAddress facilitatorAt = Connect(asker, facilitator.GetPort());
    uint64_t slowestAnswer = 0;
    for (int i = 0; i < 20; ++i)
    {
        BitStream request;
        request.WriteU8(ID_NAT_PUNCHTHROUGH_REQUEST);
        request.WriteU64(12345); // nobody
        const uint64_t start = GetTime();
        ASSERT_TRUE(asker->Send(request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitatorAt, false));
        ASSERT_TRUE(Await(asker, PacketIs(ID_NAT_TARGET_NOT_CONNECTED)));
        slowestAnswer = std::max(slowestAnswer, GetTime() - start);
    }
    std::printf("slowest facilitator answer while probes wait: %d ms\n", int(slowestAnswer));
    EXPECT_LT(slowestAnswer, kAnswerBoundMs);
    for (Peer* peer : tested)
        EXPECT_TRUE(Await(peer, [](const Packet& p) { return p.data[0] == ID_NAT_TYPE_DETECTION_RESULT && p.length == 2 && p.data[1] == 3; }))
            << "a probe that is never answered means a port-restricted translator";
    EXPECT_EQ(0u, tester.GetWaitingProbeCount());
    EXPECT_LT(slowestPass, kAnswerBoundMs);
}

// Servers and clients come through the relay proxy and go, many times over:
// each server's relay port comes back, and the proxy answers as fast at the
// end as at the start.
TEST_F(Services, TheRelayProxyGivesItsPortsBackOverManyCycles)
{
    NatServices::RelayProxy proxy;
    ASSERT_TRUE(proxy.Start(0));
    proxy.SetRelayPorts(30000, 2);
    loop = {[&] { proxy.Update(); }};
    uint64_t slowestAnswer = 0;
    for (int cycle = 0; cycle < 30; ++cycle)
    {
        SCOPED_TRACE(cycle);
        Peer* server = NewPeer();
        const SystemAddress proxyAt = Connect(server, proxy.GetPort());
        BitStream init;
        NatServices::WriteProxyServerInit(init, "");
        const uint64_t start = GetTime();
        ASSERT_TRUE(server->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, proxyAt, false));
        uint16_t relayPort = 0;
        ASSERT_TRUE(Await(server, [&](const Packet& p) {
            BitStream in(p.data, p.length);
            uint32_t version = 0;
            return p.data[0] == 136 && in.IgnoreBits(8) && in.ReadU32(version) && in.ReadU16(relayPort);
        }));
        slowestAnswer = std::max(slowestAnswer, GetTime() - start);
        EXPECT_NE(relayPort, 0) << "a port came back from the servers before";

        Peer* client = NewPeer();
        const SystemAddress clientProxyAt = Connect(client, proxy.GetPort());
        BitStream join;
        NatServices::ProxyClientInit request;
        request.server = proxyAt;
        request.server.port = relayPort;
        request.Write(join);
        ASSERT_TRUE(client->Send(join, HIGH_PRIORITY, RELIABLE_ORDERED, 0, clientProxyAt, false));
        ASSERT_TRUE(Await(server, PacketIs(135)));
        EXPECT_EQ(1u, proxy.GetRelayedClientCount());

        client->Shutdown(50);
        server->Shutdown(50);
        for (int i = 0; i < 2000 && (proxy.GetServerCount() != 0 || proxy.GetRelayedClientCount() != 0); ++i)
        {
            Pass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(0u, proxy.GetServerCount());
        EXPECT_EQ(2, proxy.GetFreeRelayPortCount());
    }
    std::printf("slowest proxy answer: %d ms\n", int(slowestAnswer));
    EXPECT_LT(slowestAnswer, kAnswerBoundMs);
    EXPECT_LT(slowestPass, kAnswerBoundMs);
}

// A host that registers in many tables and sends big rows holds no more
// than its bound; another host still registers.
TEST_F(Services, TheMasterServerBoundsWhatAHostHolds)
{
    HostTable::StandIn master;
    ASSERT_TRUE(master.Start(0));
    loop = {[&] { master.Update(); }};
    Peer* hostile = NewPeer();
    const SystemAddress at = Connect(hostile, master.GetPort());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(hostile->Send(RowUpdate("Game" + std::to_string(i), 100), HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false));
    ASSERT_TRUE(hostile->Send(RowUpdate("Game0", 16000), HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false));
    for (int i = 0; i < 2000 && master.GetUpdateCount() < 11; ++i)
    {
        Pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(11u, master.GetUpdateCount());
    EXPECT_EQ(7u, master.GetRefusedCount()) << "six tables past four, and a row past the bytes";
    size_t rows = 0;
    for (int i = 0; i < 10; ++i)
        rows += master.GetRowCount("Game" + std::to_string(i));
    EXPECT_EQ(size_t(HostTable::StandIn::kMaxTablesPerHost), rows);

    Peer* other = NewPeer();
    const SystemAddress otherAt = Connect(other, master.GetPort());
    ASSERT_TRUE(other->Send(RowUpdate("Game9", 100), HIGH_PRIORITY, RELIABLE_ORDERED, 0, otherAt, false));
    EXPECT_TRUE(Await(other, PacketIs(HostTable::ID_MASTER_SERVER_ROW_ID)));
    EXPECT_EQ(1u, master.GetRowCount("Game9"));
}

namespace
{
BitStream Query(const std::string& table)
{
    BitStream out;
    out.WriteU8(HostTable::ID_DATABASE_QUERY_REQUEST);
    const uint8_t tag[3] = {2, 0, 0};
    out.WriteBytes(tag, 3);
    out.WriteString(table);
    return out;
}
} // namespace

// Forged connect requests without end, from a new address each or from the
// players' own address (a port of its own each): the players get in and
// have their queries answered all the while.
TEST_F(Services, TheMasterServerAnswersAQueryDuringAConnectFlood)
{
    const struct
    {
        uint32_t forgedSource; // 0: a new address each
        bool sameAddress;
        int players;
    } floods[] = {{0, false, 5}, {INADDR_LOOPBACK, true, 2}};
    for (const auto& forged : floods)
    {
        SCOPED_TRACE(forged.sameAddress ? "forged with the players' address" : "forged from new addresses");
        HostTable::StandIn master;
        ASSERT_TRUE(master.Start(0));
        loop = {[&] { master.Update(); }};
        ForgedConnectFlood flood(master.GetPort(), kForgedPerSecond, forged.forgedSource);
        ASSERT_TRUE(flood.Start());
        ASSERT_TRUE(WaitUntil([&] { return flood.GetSent() >= 2000; }));
        for (int i = 0; i < forged.players; ++i)
        {
            const std::string address = forged.sameAddress ? "127.0.0.1" : "127.0.0." + std::to_string(90 + i);
            Peer* player = NewPeer(false, address.c_str());
            SystemAddress at;
            ASSERT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Join(player, master.GetPort(), at))) << "player " << i;
            ASSERT_TRUE(player->Send(Query("Game"), HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false));
            EXPECT_TRUE(Await(player, PacketIs(HostTable::ID_DATABASE_UNKNOWN_TABLE)));
        }
        flood.Stop();
        loop.clear();
    }
}

// Peers that connect and never ask anything hold every slot: a player who
// asks gets in and is answered, and once their time is up they are gone.
TEST_F(Services, TheMasterServerAnswersAQueryWhileSilentPeersHoldItsSlots)
{
    HostTable::StandIn master;
    ASSERT_TRUE(master.Start(0));
    loop = {[&] { master.Update(); }};
    for (size_t i = 0; i < HostTable::StandIn::kMaxConnections; ++i)
        Connect(NewPeer(false, ("127.0.2." + std::to_string(1 + i)).c_str()), master.GetPort());
    ASSERT_EQ(int(HostTable::StandIn::kMaxConnections), master.GetConnectionCount());
    Peer* player = NewPeer(false, "127.0.0.91");
    const SystemAddress at = Connect(player, master.GetPort());
    ASSERT_TRUE(player->Send(Query("Game"), HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false));
    EXPECT_TRUE(Await(player, PacketIs(HostTable::ID_DATABASE_UNKNOWN_TABLE)));
    EXPECT_TRUE(WaitUntil([&] {
        Pass();
        return master.GetConnectionCount() == 1;
    }, int(HostTable::StandIn::kRequestDeadlineMs) + 3000));
}

// Clients on addresses of their own ask one query each, have their answer and
// stay, silent, until they hold every slot the master server has: a
// newcomer still gets in (the one silent longest makes room) and has its
// query answered, and once their idle time is up they are all gone; a
// registered host, as silent, keeps its connection and its row.
TEST_F(Services, TheMasterServerAnswersWhileAnsweredClientsStaySilent)
{
    HostTable::StandIn master;
    master.SetIdleDeadline(3000);
    ASSERT_TRUE(master.Start(0));
    loop = {[&] { master.Update(); }};
    Peer* host = NewPeer(false, "127.0.4.1");
    const SystemAddress hostAt = Connect(host, master.GetPort());
    ASSERT_TRUE(host->Send(RowUpdate("Game", 10), HIGH_PRIORITY, RELIABLE_ORDERED, 0, hostAt, false));
    ASSERT_TRUE(Await(host, PacketIs(HostTable::ID_MASTER_SERVER_ROW_ID)));
    const auto askOnce = [&](const std::string& address) {
        Peer* client = NewPeer(false, address.c_str());
        SystemAddress at;
        const uint8_t outcome = Join(client, master.GetPort(), at);
        EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(outcome)) << address << " was turned away";
        return outcome == ID_CONNECTION_REQUEST_ACCEPTED &&
               client->Send(Query("Game"), HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false) &&
               Await(client, PacketIs(HostTable::ID_DATABASE_QUERY_REPLY));
    };
    for (size_t i = 1; i < HostTable::StandIn::kMaxConnections; ++i)
        ASSERT_TRUE(askOnce("127.0.4." + std::to_string(1 + i))) << i;
    ASSERT_EQ(int(HostTable::StandIn::kMaxConnections), master.GetConnectionCount());
    // Past the grace a client has for its answer, more come than there are slots.
    for (const uint64_t start = GetTime(); GetTime() - start < 2 * PeerKit::kIdleGraceMs;)
    {
        Pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(askOnce("127.0.5." + std::to_string(1 + i))) << "newcomer " << i;
    // A connection let go for a newcomer is counted until its close completes.
    EXPECT_TRUE(WaitUntil([&] {
        Pass();
        return master.GetConnectionCount() <= int(HostTable::StandIn::kMaxConnections);
    }, 1000)) << master.GetConnectionCount() << " connections for " << int(HostTable::StandIn::kMaxConnections) << " slots";
    EXPECT_TRUE(WaitUntil([&] {
        Pass();
        return master.GetConnectionCount() == 1;
    }, 3000 + 3000)) << master.GetConnectionCount() << " connections stay";
    EXPECT_EQ(1u, master.GetRowCount("Game")) << "the host's row stays with its connection";
}
