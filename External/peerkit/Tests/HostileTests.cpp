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
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace PeerKit;

namespace
{
// A UDP socket of the test's own on 127.0.0.1, with generous receive waits.
class RawSocket
{
public:
    RawSocket() : m_Socket(socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in at = Loopback(0);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&at), sizeof(at));
        socklen_t length = sizeof(at);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&at), &length);
        m_Port = ntohs(at.sin_port);
        timeval wait = {20, 0};
        setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    }
    ~RawSocket() { close(m_Socket); }
    uint16_t Port() const { return m_Port; }
    void SendTo(uint16_t port, const BitStream& datagram) const
    {
        const sockaddr_in to = Loopback(port);
        sendto(m_Socket, datagram.GetData(), datagram.GetNumberOfBytesUsed(), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }
    bool Receive(std::vector<uint8_t>& datagram) const
    {
        datagram.resize(2048);
        const ssize_t got = recv(m_Socket, datagram.data(), datagram.size(), 0);
        datagram.resize(got > 0 ? size_t(got) : 0);
        return got > 0;
    }
    static sockaddr_in Loopback(uint16_t port)
    {
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return at;
    }

private:
    int m_Socket;
    uint16_t m_Port = 0;
};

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
    // A client on a loopback address of its own (all of 127.0.0.0/8 is
    // loopback), so rules per address tell it from the others.
    Peer* NewClient(const char* address = "127.0.0.1")
    {
        Peer* client = Peer::Create();
        EXPECT_TRUE(client->Startup(1, 0, address));
        clients.push_back(client);
        return client;
    }
    // The connection's outcome as the client hears it: accepted, or why not.
    static uint8_t Outcome(Peer* client, int ms = 20000)
    {
        uint8_t outcome = 0;
        WaitForPacket(client, [&](const Packet& p) { return p.peerEvent && (outcome = p.data[0]) != 0; }, ms);
        return outcome;
    }
    static void SendDatagram(uint16_t port, const BitStream& datagram) { RawSocket().SendTo(port, datagram); }
};
} // namespace

// Forged requests from forty addresses, without end while a real client
// connects: it gets in before its own attempt gives up, and so does one
// after the burst.
TEST_F(Hostile, AConnectFloodDoesNotKeepARealClientOut)
{
    ConnectFlood flood(Port(), 40, 8);
    flood.Start();
    // The client connects once the flood is biting: two rounds out, and the
    // server already letting half-open connections go.
    ASSERT_TRUE(WaitUntil([&] { return flood.GetSent() >= 2 * 40 * 8 && server->GetDroppedConnectionCount() > 0; }));
    Peer* during = NewClient();
    ASSERT_TRUE(during->Connect("127.0.0.1", Port(), nullptr, 0));
    uint8_t outcome = 0;
    EXPECT_TRUE(WaitForPacket(during, [&](const Packet& p) { return p.peerEvent && (outcome = p.data[0]) != 0; }, 20000));
    flood.Stop();
    EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(outcome));

    Peer* after = NewClient();
    ASSERT_TRUE(after->Connect("127.0.0.1", Port(), nullptr, 0));
    EXPECT_TRUE(WaitForPacket(after, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED), 20000));
    EXPECT_EQ(2, server->NumberOfConnections());
}

// Forged requests from a new address each, without end: real clients on
// addresses of their own join one after another while it lasts (a request
// that evicted the oldest connection took theirs, whose answers waited
// behind the flood in the socket).
TEST_F(Hostile, AFloodFromEverNewAddressesDoesNotKeepRealClientsOut)
{
    ForgedConnectFlood flood(Port(), kForgedPerSecond);
    const uint64_t start = GetTime();
    ASSERT_TRUE(flood.Start());
    ASSERT_TRUE(WaitUntil([&] { return flood.GetSent() >= 2000 && server->GetDroppedConnectionCount() > 0; }));
    for (int join = 0; join < 5; ++join)
    {
        Peer* client = NewClient(("127.0.0." + std::to_string(200 + join)).c_str());
        ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
        EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Outcome(client))) << "join " << join;
    }
    flood.Stop();
    std::printf("%d forged requests in %d ms\n", int(flood.GetSent()), int(GetTime() - start));
    EXPECT_EQ(5, server->NumberOfConnections());
}

// Forged requests with the real clients' own address, without end, from
// ports of their own: the clients on that address join one after another
// while it lasts (each proves it reads the server's datagrams, which the
// forger cannot).
TEST_F(Hostile, AFloodForgedWithTheClientsOwnAddressDoesNotKeepThemOut)
{
    ForgedConnectFlood flood(Port(), kForgedPerSecond, INADDR_LOOPBACK);
    ASSERT_TRUE(flood.Start());
    ASSERT_TRUE(WaitUntil([&] { return flood.GetSent() >= 2000 && server->GetDroppedConnectionCount() > 0; }));
    for (int join = 0; join < 3; ++join)
    {
        Peer* client = NewClient("127.0.0.1");
        ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
        EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Outcome(client))) << "join " << join;
    }
    flood.Stop();
    EXPECT_EQ(3, server->NumberOfConnections());
}

// One address holds a few connections, open and opening alike; the others
// are refused, and another address still gets in.
TEST_F(Hostile, OneAddressHoldsAFewConnectionsAtMost)
{
    server->SetMaximumConnectionsPerAddress(3);
    std::vector<Peer*> many;
    for (int i = 0; i < 6; ++i)
    {
        many.push_back(NewClient("127.0.0.50"));
        ASSERT_TRUE(many.back()->Connect("127.0.0.1", Port(), nullptr, 0, 4, 250));
    }
    int accepted = 0;
    for (Peer* client : many)
        accepted += Outcome(client) == ID_CONNECTION_REQUEST_ACCEPTED ? 1 : 0;
    EXPECT_EQ(3, accepted);
    Peer* other = NewClient("127.0.0.51");
    ASSERT_TRUE(other->Connect("127.0.0.1", Port(), nullptr, 0));
    EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Outcome(other)));
    EXPECT_EQ(4, server->NumberOfConnections());
}

// Connections that complete our hello and then say nothing the
// application takes: with a confirm deadline they go when it runs out, and
// make room at once for a newcomer while every slot is theirs; a confirmed
// connection stays.
TEST_F(Hostile, ConnectionsTheApplicationNeverConfirmsMakeRoomAndGo)
{
    server->SetConfirmDeadline(1500);
    for (int i = 0; i < 8; ++i)
    {
        Peer* silent = NewClient(("127.0.0." + std::to_string(60 + i)).c_str());
        ASSERT_TRUE(silent->Connect("127.0.0.1", Port(), nullptr, 0));
        ASSERT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Outcome(silent))) << i;
    }
    ASSERT_TRUE(WaitUntil([&] { return server->NumberOfConnections() == 8; }));
    Peer* player = NewClient("127.0.0.70");
    ASSERT_TRUE(player->Connect("127.0.0.1", Port(), nullptr, 0));
    EXPECT_EQ(int(ID_CONNECTION_REQUEST_ACCEPTED), int(Outcome(player))) << "the slots were all taken";
    SystemAddress playerAt;
    playerAt.SetAddress("127.0.0.70");
    playerAt.port = player->GetInternalID().port;
    server->ConfirmConnection(playerAt);
    EXPECT_TRUE(WaitUntil([&] { return server->NumberOfConnections() == 1; }));
    EXPECT_EQ(std::vector<SystemAddress>{playerAt}, server->GetConnections());
}

// ENet's handshake done, our hello never sent: dropped (ENet alone would
// keep it, as the silent host answers ENet's pings), and the server hears
// why.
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
    for (int i = 0; i < 20000 && !refused; ++i)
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
    enet_host_destroy(silent);
    EXPECT_TRUE(refused);
    EXPECT_EQ(0, server->NumberOfConnections());
}

// The other side can send any byte first: a 19 as data is data, flagged as
// such; the disconnection the layer reports is flagged as its own.
TEST_F(Hostile, TheLayersOwnIDsAsDataAreNoEvents)
{
    Peer* client = NewClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
    // The client may send once our welcome has reached it, which is after
    // the server reports the connection.
    ASSERT_TRUE(WaitForPacket(client, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED)));
    ASSERT_TRUE(WaitForPacket(server, PacketIs(ID_NEW_INCOMING_CONNECTION)));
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
    // The goodbye waits until the server has acknowledged the data: a short
    // wait on a loaded machine would leave it a lost connection instead.
    client->Shutdown(5000);
    EXPECT_TRUE(WaitForPacket(server, [](const Packet& p) { return p.data[0] == ID_DISCONNECTION_NOTIFICATION && p.peerEvent; }));
}

// A pong answers a ping of ours, once; any other reaches nobody. The pinged
// side is a plain socket that answers twice, then pings the client: the
// client's answer to that shows it has read everything sent before it.
TEST_F(Hostile, OnlyPongsOfOurPingsArrive)
{
    Peer* client = NewClient();
    BitStream forged = Datagram::Make(Datagram::kPong);
    forged.WriteU64(1);
    for (int i = 0; i < 50; ++i)
        SendDatagram(client->GetInternalID().port, forged);

    RawSocket pinged;
    ASSERT_TRUE(client->Ping("127.0.0.1", pinged.Port()));
    std::vector<uint8_t> ping;
    ASSERT_TRUE(pinged.Receive(ping));
    ASSERT_EQ(sizeof(Datagram::kMagic) + 9, ping.size());
    ASSERT_EQ(Datagram::kPing, ping[sizeof(Datagram::kMagic)]);
    BitStream answer = Datagram::Make(Datagram::kPong);
    answer.WriteBytes(ping.data() + sizeof(Datagram::kMagic) + 1, 8);
    pinged.SendTo(client->GetInternalID().port, answer);
    pinged.SendTo(client->GetInternalID().port, answer);
    BitStream marker = Datagram::Make(Datagram::kPing);
    marker.WriteU64(777);
    pinged.SendTo(client->GetInternalID().port, marker);
    std::vector<uint8_t> markerPong;
    ASSERT_TRUE(pinged.Receive(markerPong));
    ASSERT_EQ(Datagram::kPong, markerPong[sizeof(Datagram::kMagic)]);

    std::vector<std::vector<uint8_t>> pongs;
    while (Packet* p = client->Receive())
    {
        if (p->data[0] == ID_PONG && p->peerEvent)
            pongs.emplace_back(p->data + 1, p->data + p->length);
        client->DeallocatePacket(p);
    }
    ASSERT_EQ(1u, pongs.size());
    EXPECT_EQ(std::vector<uint8_t>(ping.begin() + sizeof(Datagram::kMagic) + 1, ping.end()), pongs[0]);
}

// More data than the frame thread takes: what is held stays under the bound.
// The client sends until the server drops some (unreliable data the sender
// itself may throttle), bounded in count, then leaves before we count.
TEST_F(Hostile, DataTheFrameThreadDoesNotTakeIsBounded)
{
    server->SetMaximumIncomingBytes(64 * 1024);
    Peer* client = NewClient();
    ASSERT_TRUE(client->Connect("127.0.0.1", Port(), nullptr, 0));
    ASSERT_TRUE(WaitForPacket(client, PacketIs(ID_CONNECTION_REQUEST_ACCEPTED)));
    const std::vector<uint8_t> piece(1000, 200);
    for (int i = 0; i < 20000 && server->GetDroppedPacketCount() == 0; ++i)
    {
        client->Send(piece.data(), uint32_t(piece.size()), HIGH_PRIORITY, UNRELIABLE, 0, server->GetInternalID(), false);
        if (i % 50 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(WaitUntil([&] { return server->GetDroppedPacketCount() > 0; }));
    // What the client still has under way arrives before its goodbye: once
    // the server has let it go, nothing more comes while we count.
    client->Shutdown(5000);
    ASSERT_TRUE(WaitUntil([&] { return server->NumberOfConnections() == 0; }));
    size_t held = 0;
    while (Packet* p = server->Receive())
    {
        held += p->peerEvent ? 0 : p->length;
        server->DeallocatePacket(p);
    }
    // Dropping starts only at the bound, and nothing was taken since.
    EXPECT_LE(held, 64u * 1024u);
    EXPECT_GT(held, 32u * 1024u);
}
