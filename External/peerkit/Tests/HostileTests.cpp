// The peer layer against peers that break no rule of ENet but hold on to
// what they get: forged connect requests, connections that never send our
// hello, data dressed as the layer's own events, pongs nobody asked for and
// more data than the frame thread takes. Bounded in count and time.

#include "External/peerkit/DatagramForm.h"
#include "External/peerkit/PeerKit.h"
#include "External/peerkit/Tests/ConnectFlood.h"
#include "External/peerkit/Tests/PacketWait.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

using namespace PeerKit;

namespace
{
struct Hostile : ::testing::Test
{
    Peer* server = Peer::Create();
    std::vector<Peer*> clients;

    void SetUp() override
    {
        ASSERT_TRUE(server->Startup(8, 0, "127.0.0.1"));
        server->SetMaximumIncomingConnections(8);
    }
    void TearDown() override
    {
        for (Peer* client : clients)
            Peer::Destroy(client);
        Peer::Destroy(server);
    }
    uint16_t Port() const { return server->GetInternalID().port; }
    Peer* NewClient()
    {
        Peer* client = Peer::Create();
        EXPECT_TRUE(client->Startup(1, 0, "127.0.0.1"));
        clients.push_back(client);
        return client;
    }
    static void SendDatagram(uint16_t port, const BitStream& datagram)
    {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(s, datagram.GetData(), datagram.GetNumberOfBytesUsed(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
        close(s);
    }
};
} // namespace

// Forged requests from forty addresses, without end while a real client
// connects: it gets in within a few seconds, and so does one after the burst.
TEST_F(Hostile, AConnectFloodDoesNotKeepARealClientOut)
{
    ConnectFlood flood(Port(), 40, 8);
    flood.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Peer* during = NewClient();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(during->Connect("127.0.0.1", Port(), nullptr, 0));
    EXPECT_TRUE(WaitForPacket(during, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED), 5000));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    flood.Stop();
    EXPECT_LT(seconds, 5.0);
    EXPECT_GT(flood.GetSent(), 500u);
    EXPECT_GT(server->GetDroppedConnectionCount(), 0u) << "the half-open connections were let go";

    Peer* after = NewClient();
    ASSERT_TRUE(after->Connect("127.0.0.1", Port(), nullptr, 0));
    EXPECT_TRUE(WaitForPacket(after, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED), 5000));
    EXPECT_EQ(2, server->NumberOfConnections());
}

// ENet's handshake done, our hello never sent: dropped within seconds, and
// the server hears why.
TEST_F(Hostile, AConnectionWithoutOurHelloIsDroppedAndReported)
{
    ENetAddress local = {};
    enet_address_set_host(&local, "127.0.0.1");
    ENetHost* silent = enet_host_create(&local, 1, 2, 0, 0);
    ASSERT_NE(nullptr, silent);
    ENetAddress target = {};
    enet_address_set_host(&target, "127.0.0.1");
    target.port = Port();
    enet_host_connect(silent, &target, 9, 0);
    bool refused = false;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6000 && !refused; ++i)
    {
        ENetEvent event;
        while (enet_host_service(silent, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        while (Packet* p = server->Receive())
        {
            refused = refused || (p->length == 2 && p->data[0] == ID_INCOMING_CONNECTION_REFUSED &&
                                  p->data[1] == ID_CONNECTION_ATTEMPT_FAILED && p->peerEvent);
            server->DeallocatePacket(p);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    enet_host_destroy(silent);
    EXPECT_TRUE(refused);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(0, server->NumberOfConnections());
}

// The other side can send any byte first: a 19 as data is data, flagged as
// such; the disconnection the layer reports is flagged as its own.
TEST_F(Hostile, TheLayersOwnIDsAsDataAreNoEvents)
{
    Peer* client = NewClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
    SystemAddress clientSeen;
    ASSERT_TRUE(WaitForPacket(server, [&](const Packet& p) {
        clientSeen = p.systemAddress;
        return p.data[0] == ID_NEW_INCOMING_CONNECTION && p.peerEvent;
    }));
    for (uint8_t id : {uint8_t(ID_DISCONNECTION_NOTIFICATION), uint8_t(ID_CONNECTION_LOST), uint8_t(ID_PONG),
                       uint8_t(ID_INCOMING_CONNECTION_REFUSED)})
    {
        EXPECT_TRUE(IsPeerLayerMessage(id));
        const uint8_t message[2] = {id, 0};
        SystemAddress serverAddress = server->GetInternalID();
        ASSERT_TRUE(client->Send(message, 2, HIGH_PRIORITY, RELIABLE_ORDERED, 0, serverAddress, false));
        EXPECT_TRUE(WaitForPacket(server, [&](const Packet& p) { return p.data[0] == id && !p.peerEvent; })) << int(id);
    }
    EXPECT_FALSE(IsPeerLayerMessage(ID_RPC));
    EXPECT_FALSE(IsPeerLayerMessage(131));
    EXPECT_EQ(1, server->NumberOfConnections());
    client->Shutdown(100);
    EXPECT_TRUE(WaitForPacket(server, [](const Packet& p) { return p.data[0] == ID_DISCONNECTION_NOTIFICATION && p.peerEvent; }));
}

// A pong answers a ping of ours, once; any other reaches nobody.
TEST_F(Hostile, OnlyPongsOfOurPingsArrive)
{
    Peer* client = NewClient();
    BitStream pong = Datagram::Make(Datagram::kPong);
    pong.WriteU64(1);
    for (int i = 0; i < 50; ++i)
        SendDatagram(client->GetInternalID().port, pong);
    ASSERT_TRUE(client->Ping("127.0.0.1", Port()));
    int pongs = 0;
    WaitForPacket(client, [&](const Packet& p) { return p.data[0] == ID_PONG && p.peerEvent && ++pongs > 1; }, 500);
    EXPECT_EQ(1, pongs);
}

// More data than the frame thread takes: what is held stays under the bound.
TEST_F(Hostile, DataTheFrameThreadDoesNotTakeIsBounded)
{
    server->SetMaximumIncomingBytes(64 * 1024);
    Peer* client = NewClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
    ASSERT_TRUE(WaitForPacket(client, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED)));
    const std::vector<uint8_t> piece(1000, 200);
    for (int i = 0; i < 1000; ++i)
    {
        client->Send(piece.data(), uint32_t(piece.size()), HIGH_PRIORITY, UNRELIABLE, 0, server->GetInternalID(), false);
        if (i % 50 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 3000 && server->GetDroppedPacketCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    size_t held = 0;
    while (Packet* p = server->Receive())
    {
        held += p->peerEvent ? 0 : p->length;
        server->DeallocatePacket(p);
    }
    EXPECT_GT(server->GetDroppedPacketCount(), 0u);
    EXPECT_LE(held, 64u * 1024u);
    EXPECT_GT(held, 32u * 1024u);
}
