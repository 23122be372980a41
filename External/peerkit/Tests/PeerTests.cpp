#include "External/peerkit/PeerKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace PeerKit;

namespace
{
// Two peers on loopback; each binds a free port the system chooses.
struct PeerPair : ::testing::Test
{
    Peer* server = Peer::Create();
    Peer* client = Peer::Create();

    void SetUp() override
    {
        ASSERT_TRUE(server->Startup(4, 0, "127.0.0.1"));
        server->SetMaximumIncomingConnections(4);
        ASSERT_TRUE(client->Startup(1, 0, "127.0.0.1"));
    }
    void TearDown() override
    {
        Peer::Destroy(client);
        Peer::Destroy(server);
    }
    uint16_t ServerPort() const { return server->GetInternalID().port; }

    // Waits for the next packet of a peer (up to 5 s) and returns its bytes.
    static std::vector<uint8_t> Next(Peer* peer, SystemAddress* from = nullptr)
    {
        for (int i = 0; i < 5000; ++i)
        {
            if (Packet* p = peer->Receive())
            {
                std::vector<uint8_t> bytes(p->data, p->data + p->length);
                if (from != nullptr)
                    *from = p->systemAddress;
                peer->DeallocatePacket(p);
                return bytes;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    void ConnectWith(const std::string& password)
    {
        ASSERT_TRUE(client->Connect("127.0.0.1", ServerPort(), password.data(), int(password.size())));
    }
};

std::vector<uint8_t> Bytes(const BitStream& s)
{
    return std::vector<uint8_t>(s.GetData(), s.GetData() + s.GetNumberOfBytesUsed());
}

std::vector<uint8_t> g_RPCBits;
uint64_t g_RPCStamp = 0;
void RecordRPC(RPCParameters* p)
{
    g_RPCBits.assign(p->input, p->input + (p->numberOfBitsOfData + 7) / 8);
    g_RPCStamp = p->remoteTimestamp;
}
} // namespace

TEST_F(PeerPair, HelloSurfacesTheConnectionOnBothSidesThenPacketsFlow)
{
    server->SetIncomingPassword("secret", 6);
    const uint64_t connecting = GetTime();
    ConnectWith("secret");
    SystemAddress serverSeen, clientSeen;
    EXPECT_EQ(Next(client, &serverSeen), std::vector<uint8_t>{ID_CONNECTION_REQUEST_ACCEPTED});
    EXPECT_EQ(Next(server, &clientSeen), std::vector<uint8_t>{ID_NEW_INCOMING_CONNECTION});
    const uint64_t handshake = GetTime() - connecting;
    EXPECT_EQ(serverSeen.port, ServerPort());
    EXPECT_EQ(client->GetGuidFromSystemAddress(serverSeen), server->GetMyGUID());
    EXPECT_EQ(server->GetGuidFromSystemAddress(clientSeen), client->GetMyGUID());

    const uint8_t message[] = {131, 0, 0, 0, 1};
    ASSERT_TRUE(client->Send(message, sizeof(message), HIGH_PRIORITY, RELIABLE_ORDERED, 0, serverSeen, false));
    EXPECT_EQ(Next(server), std::vector<uint8_t>(message, message + sizeof(message)));

    // A time-stamped message arrives with the stamp in the receiver's clock.
    BitStream stamped;
    const uint64_t sent = GetTime();
    stamped.WriteU8(ID_TIMESTAMP);
    stamped.WriteU64(sent);
    stamped.WriteU8(127);
    ASSERT_TRUE(server->Send(stamped, HIGH_PRIORITY, RELIABLE_ORDERED, 0, clientSeen, false));
    std::vector<uint8_t> got = Next(client);
    ASSERT_EQ(got.size(), 10u);
    BitStream in(got.data(), got.size());
    uint8_t id;
    uint64_t stamp;
    in.ReadU8(id);
    in.ReadU64(stamp);
    // Both ends share one clock here, so the estimated offset is the
    // welcome's transit time: no less than nothing, no more than the whole
    // handshake took.
    EXPECT_GE(stamp, sent);
    EXPECT_LE(stamp, sent + handshake);

    server->CloseConnection(clientSeen, true);
    EXPECT_EQ(Next(client), std::vector<uint8_t>{ID_DISCONNECTION_NOTIFICATION});
}

TEST_F(PeerPair, AWrongPasswordIsRefusedWithItsCode)
{
    server->SetIncomingPassword("secret", 6);
    ConnectWith("guess");
    EXPECT_EQ(Next(client), std::vector<uint8_t>{ID_INVALID_PASSWORD});
    // The server hears of the refusal, never of a connection.
    EXPECT_EQ(Next(server), (std::vector<uint8_t>{ID_INCOMING_CONNECTION_REFUSED, ID_INVALID_PASSWORD}));
    EXPECT_EQ(server->Receive(), nullptr);
    EXPECT_EQ(server->NumberOfConnections(), 0);
}

TEST_F(PeerPair, AFullServerRefusesWithNoFreeConnections)
{
    server->SetMaximumIncomingConnections(0);
    ConnectWith("");
    EXPECT_EQ(Next(client), std::vector<uint8_t>{ID_NO_FREE_INCOMING_CONNECTIONS});
}

TEST_F(PeerPair, RemoteProceduresRunByNameWithTheirBitsAndStamp)
{
    const uint64_t connecting = GetTime();
    ConnectWith("");
    SystemAddress serverSeen, clientSeen;
    Next(client, &serverSeen);
    Next(server, &clientSeen);
    const uint64_t handshake = GetTime() - connecting;
    server->RegisterRPC("Ping", &RecordRPC);

    BitStream args;
    args.WriteBit(true);
    args.WriteU32(0xDEADBEEF);
    const uint64_t now = GetTime();
    ASSERT_TRUE(client->RPC("Ping", args.GetData(), args.GetNumberOfBitsUsed(), HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                            serverSeen, false, &now));
    SystemAddress from;
    std::vector<uint8_t> packet = Next(server, &from);
    ASSERT_FALSE(packet.empty());
    EXPECT_EQ(packet[0], ID_RPC);
    EXPECT_EQ(server->HandleRPCPacket(packet.data(), uint32_t(packet.size()), from), nullptr);
    EXPECT_EQ(g_RPCBits, Bytes(args));
    // Moved by the hello's transit time (one clock on both ends).
    EXPECT_GE(g_RPCStamp, now);
    EXPECT_LE(g_RPCStamp, now + handshake);

    packet[2] = 'X'; // a name nobody registered
    EXPECT_NE(server->HandleRPCPacket(packet.data(), uint32_t(packet.size()), from), nullptr);
    const uint8_t cut[] = {ID_RPC, 0, 4, 'P'};
    EXPECT_NE(server->HandleRPCPacket(cut, sizeof(cut), from), nullptr);
}

TEST_F(PeerPair, SendingWithoutAConnectionFails)
{
    const uint8_t message[] = {1};
    SystemAddress nobody;
    nobody.SetAddress("127.0.0.1");
    nobody.port = 9;
    EXPECT_FALSE(client->Send(message, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, nobody, false));
}
