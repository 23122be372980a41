// NAT punch-through, the relay proxy, the connection tester and pings, over
// loopback against our stand-ins of the three services. A "translator" is
// the peer layer's filter: it drops datagrams from addresses the peer never
// sent to, as a port-restricted translator in front of the socket would.

#include "External/natservices/NatServices.h"
#include "External/peerkit/DatagramForm.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/Tests/LoopbackFixture.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace PeerKit;

namespace
{
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<NetworkManager>());

// The three services do their work only when updated, which happens through PumpOthers in the pump
// of the base fixture. The managers vector, Logged, Join and PumpUntil come from that base as
// well.
struct Nat : LoopbackFixture
{
    // Pointers to the members below, filled once all three have started. A failed start leaves
    // SetUp early with the list empty, so no service is updated half started.
    std::vector<NatServices::Service*> services;
    NatServices::Facilitator facilitator;
    NatServices::RelayProxy proxy;
    NatServices::Tester tester;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        ASSERT_TRUE(facilitator.Start(0));
        ASSERT_TRUE(proxy.Start(0));
        ASSERT_TRUE(tester.Start(0));
        services = {&facilitator, &proxy, &tester};
    }
    // A manager that knows where the three services are; behind a
    // translator when asked.
    NetworkManager* Make(bool translated = false)
    {
        // Produce, then Reset, then the settings; the manager is put in the base fixture's list so
        // that it takes part in the pump.
        NetworkManager* manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        manager->Reset();
        manager->SetDebugLevel(1);
        manager->SetFacilitatorAddress("127.0.0.1", facilitator.GetPort());
        manager->SetConnectionTesterAddress("127.0.0.1", tester.GetPort());
        manager->SetProxyAddress("127.0.0.1", proxy.GetPort());
        // Set before the manager serves or connects, so the filter is in force from the first
        // datagram on.
        manager->GetPeer()->SetTranslatorFilter(translated);
        managers.push_back(manager);
        return manager;
    }
    void PumpOthers() override
    {
        // A service that a test has stopped stays in the list, so Update must be callable after
        // Stop.
        for (NatServices::Service* service : services)
            service->Update();
    }
    // The two flags are independent: translated makes the peer drop datagrams, useNat is what the
    // manager is told about itself. A test can therefore have a blocked server that does not know
    // it is blocked.
    NetworkManager* StartServer(bool useNat, bool translated)
    {
        NetworkManager* server = Make(translated);
        // EXPECT and not ASSERT, as the fatal form can only be used in functions that return void.
        EXPECT_EQ(server->InitializeServer(4, 0, "127.0.0.1", useNat), 0);
        return server;
    }
};

TEST_F(Nat, AClientReachesATranslatedServerByPunchingThroughAfterTheFacilitatorIntroducesThem)
{
    // One player: the server's own connection to the facilitator takes no player's place.
    NetworkManager* server = Make(true);
    // With a limit of 1, the client's joining below also shows that the facilitator's connection
    // did not use up the place.
    ASSERT_EQ(server->InitializeServer(1, 0, "127.0.0.1", true), 0);
    // The client may only ask after this; until the server has connected, the facilitator does not
    // know its GUID.
    ASSERT_TRUE(PumpUntil([&] { return Logged("Connected to facilitator at"); }));

    // The translator keeps out a peer that was never introduced.
    Peer* stranger = Peer::Create();
    ASSERT_TRUE(stranger->Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(stranger->Connect("127.0.0.1", server->GetLocalPort(), nullptr, 0, 2, 250));
    Packet* refused = nullptr;
    // The stranger is not in the managers list, so the condition itself receives for it. The
    // packet is kept for the check and given back before its peer is destroyed.
    ASSERT_TRUE(PumpUntil([&] { return (refused = stranger->Receive()) != nullptr; }));
    EXPECT_EQ(refused->data[0], ID_CONNECTION_ATTEMPT_FAILED);
    stranger->DeallocatePacket(refused);
    Peer::Destroy(stranger);

    // The client is translated too, so neither side can simply call the other: each has to send
    // first before it lets the other's datagrams in.
    NetworkManager* client = Make(true);
    ASSERT_EQ(client->ConnectByGUID(server->GetLocalGUID(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && server->GetPlayerCount() == 1; }));
    // Exactly one introduction: the client's own. The stranger tried the server directly and never
    // asked the facilitator.
    EXPECT_EQ(facilitator.GetIntroductionCount(), 1u);
    // One line from each end: this one is the asking client's, the next the accepting server's.
    EXPECT_TRUE(Logged("Successfully performed NAT punchthrough to 127.0.0.1:" + std::to_string(server->GetLocalPort())));
    EXPECT_TRUE(Logged("Successfully accepted NAT punchthrough connection from"));
}

TEST_F(Nat, APunchThroughTheTargetDoesNotAnswerFailsOnTheAskingSide)
{
    // The server is behind a translator but takes no introductions.
    NetworkManager* server = StartServer(true, true);
    ASSERT_TRUE(PumpUntil([&] { return Logged("Connected to facilitator at"); }));
    // Turned off only after the server has connected to the facilitator. Its GUID is known there,
    // so the attempt gets as far as the target and fails for want of an answer, not as an unknown
    // target.
    server->SetUseNat(false);
    NetworkManager* client = Make();
    // 0 only means that the attempt has begun; the failure is reported later, while pumping.
    ASSERT_EQ(client->ConnectByGUID(server->GetLocalGUID(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return Logged("Initiating NAT punchthrough attempt to target " + server->GetLocalGUID() + " failed"); }));
    EXPECT_FALSE(client->IsClient());
    EXPECT_EQ(server->GetPlayerCount(), 0);
}

TEST_F(Nat, ChangingTheFacilitatorWhileNotConnectedOnlySwapsTheAddresses)
{
    NetworkManager* manager = Make();
    SystemAddress next;
    next.SetAddress("127.0.0.1");
    // Just an address to compare with; nothing is started on this port.
    next.port = 4;
    manager->ChangeFacilitator(next);
    EXPECT_EQ(manager->GetFacilitatorAddress(), next);
    // No connection to the new one was started.
    EXPECT_EQ(manager->GetPeer()->GetConnectionState(next), IS_NOT_CONNECTED);
}

TEST_F(Nat, ATargetTheFacilitatorDoesNotKnowFailsTheConnectWithItsGUID)
{
    NetworkManager* client = Make();
    // A well-formed GUID is accepted here, and the facilitator's answer fails it later. The text
    // "not a guid" below is refused by the call itself with -3.
    ASSERT_EQ(client->ConnectByGUID("12345", ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return Logged("NAT target 12345 not connected to NAT facilitator 127.0.0.1:"); }));
    EXPECT_FALSE(client->IsClient());
    EXPECT_EQ(client->ConnectByGUID("not a guid", ""), -3);
}

TEST_F(Nat, ClientsConnectThroughTheRelayProxyOnlyWithTheServersPassword)
{
    // Two passwords are in play: "relay" admits server and client to the proxy, "secret" is the
    // game server's own, which the client passes to Connect.
    proxy.SetPassword("relay");
    NetworkManager* server = Make();
    server->SetIncomingPassword("secret");
    server->SetProxyPassword("relay");
    server->SetUseProxy(true);
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    // The relay port is 0 until the proxy has assigned one, and clients need it to connect.
    ASSERT_TRUE(PumpUntil([&] { return server->GetRelayPort() != 0; }));
    // Asked for -2, the server gives the address at which it is reached through the proxy, so the
    // port is the relay port and not its local one.
    EXPECT_EQ(server->GetIPAddress(-2), "127.0.0.1");
    EXPECT_EQ(server->GetPort(-2), server->GetRelayPort());

    struct Case
    {
        const char* password;
        bool admitted;
    };
    // The wrong password goes first. It must leave no player behind, so the second client can be
    // expected as the only one.
    for (const Case& c : {Case{"wrong", false}, Case{"secret", true}})
    {
        SCOPED_TRACE(c.password);
        NetworkManager* client = Make();
        client->SetDebugLevel(2);
        client->SetProxyPassword("relay");
        client->SetUseProxy(true);
        // Connects to the relay port; the server's own port is not used by these clients.
        ASSERT_EQ(client->Connect("127.0.0.1", server->GetRelayPort(), c.password), 0);
        // The wait for a refused client also ends if it is admitted, so a wrong admission fails at
        // the next check instead of after the full waiting time.
        if (!c.admitted)
        {
            // The proxy lets the client go; the server never hears of it.
            ASSERT_TRUE(PumpUntil([&] { return Logged("Lost connection to proxy server") || client->IsClient(); }));
            EXPECT_FALSE(client->IsClient());
            EXPECT_EQ(server->GetPlayerCount(), 0);
            continue;
        }
        ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && server->GetPlayerCount() == 1; }));
        ASSERT_EQ(server->GetPlayerList().size(), 1u);
        EXPECT_TRUE(server->GetPlayerList()[0].relayed);
        // The server records the client's own address, not the proxy's, although the traffic comes
        // through the proxy.
        EXPECT_EQ(server->GetPlayerList()[0].address, client->GetLocalAddress());
        EXPECT_EQ(proxy.GetRelayedClientCount(), 1u);
    }
}

// The relay proxy dies: the server sees its relayed players leave with it
// and sends them nothing more.
TEST_F(Nat, AServerWhoseRelayProxyDiedLetsItsRelayedPlayersGo)
{
    NetworkManager* server = Make();
    server->SetUseProxy(true);
    server->SetLogConnections(true);
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return server->GetRelayPort() != 0; }));
    // One player joins directly and one through the proxy, so the test can tell who leaves when
    // the proxy goes.
    NetworkManager* direct = Make();
    ASSERT_TRUE(Join(direct, server));
    NetworkManager* relayed = Make();
    relayed->SetUseProxy(true);
    ASSERT_EQ(relayed->Connect("127.0.0.1", server->GetRelayPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return relayed->IsClient() && server->GetPlayerCount() == 2; }));

    // Stops the service under a live connection; the drop from 2 players to 1 has to come from the
    // server noticing the loss.
    proxy.Stop();
    ASSERT_TRUE(PumpUntil([&] { return server->GetPlayerCount() == 1; }));
    EXPECT_FALSE(server->GetPlayerList()[0].relayed) << "the direct player stays";
    EXPECT_TRUE(Logged("The relay proxy at 127.0.0.1:"));
    EXPECT_TRUE(Logged("left with the relay proxy"));
    // Back to 0, the same value as before a port was assigned.
    EXPECT_EQ(server->GetRelayPort(), 0);
}

TEST_F(Nat, TheConnectionTesterAnswersByTranslatorAndTest)
{
    // Each case has its own server, since a finished result would otherwise be returned again for
    // the next one.
    struct Case
    {
        bool natTest;
        bool translated;
        int status;
    };
    // Loopback is a public address to the tester: reachable (2); a
    // translator blocks the port test (3) and shows as port-restricted (5).
    for (const Case& c : {Case{false, false, 2}, Case{false, true, 3}, Case{true, false, 2}, Case{true, true, 5}})
    {
        SCOPED_TRACE(testing::Message() << "nat test " << c.natTest << ", translated " << c.translated);
        NetworkManager* server = StartServer(false, c.translated);
        // -1 means that the test is still running; the result is picked up by pumping until the
        // status changes.
        EXPECT_EQ(server->TestConnection(false, c.natTest), -1);
        ASSERT_TRUE(PumpUntil([&] { return server->GetConnectionTesterStatus() != -1; }));
        EXPECT_EQ(server->GetConnectionTesterStatus(), c.status);
        // A finished test keeps its result until forced again.
        EXPECT_EQ(server->TestConnection(false, c.natTest), c.status);
        // Ends this case's server before the next begins. The manager itself stays in the
        // fixture's list.
        server->Disconnect(0, true);
    }
}

TEST_F(Nat, ATestWithoutAnAnswerForAMinuteEndsWithAnErrorAndKeepsIt)
{
    // A tester that takes the connection and never answers.
    tester.Stop();
    Peer* silent = Peer::Create();
    ASSERT_TRUE(silent->Startup(4, 0, "127.0.0.1"));
    silent->SetMaximumIncomingConnections(4);
    NetworkManager* manager = Make();
    // Overrides the tester address that Make has set.
    manager->SetConnectionTesterAddress("127.0.0.1", silent->GetInternalID().port);
    EXPECT_EQ(manager->TestConnection(false, true), -1);
    // Waits for the connection, so that what runs out below is the wait for an answer and not the
    // attempt to connect.
    ASSERT_TRUE(PumpUntil([&] { return silent->NumberOfConnections() == 1; }));
    // A condition that is never true runs the pump to its limit of 50, and the result is ignored
    // on purpose. The status must still be -1 afterwards.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(manager->GetConnectionTesterStatus(), -1);
    // Moves the start back by the timeout and one second more, so the test ends at the next check
    // without a minute of waiting.
    manager->GetConnectionTester()->SetStartTime(std::time(nullptr) - ConnectionTester::kTimeoutSeconds - 1);
    ASSERT_TRUE(PumpUntil([&] { return manager->GetConnectionTesterStatus() == -2; }));
    EXPECT_TRUE(Logged("Timeout during connection test"));
    PumpUntil([] { return false; }, 50);
    // Not forced, so the call gives back the stored -2 and starts nothing.
    EXPECT_EQ(manager->TestConnection(false, true), -2);
    Peer::Destroy(silent);
}

TEST_F(Nat, AProxyWithoutRelayPortsLeavesTheServersRelayPortUnset)
{
    // The second argument of 0 leaves the proxy no port to hand out.
    proxy.SetRelayPorts(20000, 0);
    NetworkManager* server = Make();
    server->SetDebugLevel(2);
    server->SetUseProxy(true);
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    // Waits for the log line, because the relay port is 0 both before and after the refusal and
    // cannot show that the answer has come.
    ASSERT_TRUE(PumpUntil([&] { return Logged("No available ports reported."); }));
    EXPECT_EQ(server->GetRelayPort(), 0);
}

TEST_F(Nat, PingTimesArriveAndAPongConnectsToTheAddressThatAnswered)
{
    NetworkManager* server = StartServer(false, false);
    NetworkManager* client = Make();
    // Returns 0 before anything has answered; the connection itself is started by the pong.
    ASSERT_EQ(client->ConnectToFirstAnswering({"127.0.0.1"}, server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient(); }));
    EXPECT_TRUE(Logged("Received pong from 127.0.0.1:" + std::to_string(server->GetLocalPort())));
    // Each side measures for itself: the client asks about player 0, the server, and the server
    // about player 1, the client. Player 7 does not exist and gives -1.
    ASSERT_TRUE(PumpUntil([&] { return client->GetAveragePing(0) >= 0 && server->GetAveragePing(1) >= 0; }));
    EXPECT_EQ(client->GetAveragePing(7), -1);
}

// Sends one of the peer layer's pong datagrams from a socket of its own.
void SendStrayPong(uint16_t toPort)
{
    // A fresh socket has a port of its own, so the pong comes from an address that the manager
    // never pinged.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Built with the peer layer's own form, so that it is turned away for where it comes from and
    // not for how it looks.
    BitStream pong = Datagram::Make(Datagram::kPong);
    pong.WriteU64(GetTime());
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(toPort);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    sendto(fd, pong.GetData(), pong.GetNumberOfBytesUsed(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    close(fd);
}

TEST_F(Nat, RepliesThatWouldChangeTheServerAddressAreTakenOnlyFromTheExpectedPeer)
{
    // A pong from an address that was not pinged answers nothing: it never
    // reaches the manager.
    NetworkManager* waiting = Make();
    // The test starts nothing on port 9, so the manager is still waiting for a pong when the stray
    // one arrives.
    ASSERT_EQ(waiting->ConnectToFirstAnswering({"127.0.0.1"}, 9, ""), 0);
    SendStrayPong(waiting->GetLocalPort());
    // Ends early if the line appears and otherwise runs to its limit; the check that follows
    // decides, so the result is not used.
    PumpUntil([&] { return Logged("Received pong"); }, 300);
    EXPECT_FALSE(Logged("Received pong"));
    EXPECT_FALSE(waiting->IsClient());

    // A punch-through success claimed by a facilitator for a peer that is not the target.
    Peer* fake = Peer::Create();
    ASSERT_TRUE(fake->Startup(4, 0, "127.0.0.1"));
    fake->SetMaximumIncomingConnections(4);
    NetworkManager* client = Make();
    // Overrides the address set by Make, so the client takes the raw peer for its facilitator.
    client->SetFacilitatorAddress("127.0.0.1", fake->GetInternalID().port);
    ASSERT_EQ(client->ConnectByGUID("777", ""), 0);
    Packet* hello = nullptr;
    // Keeps the request itself, since its sender's address is needed for the answer, and gives
    // back every other packet.
    ASSERT_TRUE(PumpUntil([&] {
        Packet* packet = fake->Receive();
        if (packet != nullptr && packet->data[0] == ID_NAT_PUNCHTHROUGH_REQUEST)
            hello = packet;
        else if (packet != nullptr)
            fake->DeallocatePacket(packet);
        return hello != nullptr;
    }));
    const uint8_t spoof[] = {ID_NAT_PUNCHTHROUGH_SUCCEEDED, 1};
    ASSERT_TRUE(fake->Send(spoof, 2, HIGH_PRIORITY, RELIABLE_ORDERED, 0, hello->systemAddress, false));
    // Released only after Send, which reads the address out of it.
    fake->DeallocatePacket(hello);
    // Sent as data, it is no outcome of a punch-through of ours.
    ASSERT_TRUE(PumpUntil([&] { return Logged("Malformed message 74 from 127.0.0.1:"); }));
    EXPECT_FALSE(Logged("Successfully performed NAT punchthrough"));
    Peer::Destroy(fake);
}

TEST(PingWorker, EveryOutcomeSetsDoneAndReleasesTheWorkersReference)
{
    // An empty address, one that cannot be parsed and one that can be pinged: the worker has to
    // finish properly for each.
    for (const char* ip : {"", "not an address", "127.0.0.1"})
    {
        SCOPED_TRACE(ip);
        PingTime* ping = new PingTime(ip);
        // The record starts with the reference held by the test. The worker gives up one when it
        // ends, so without this second one the checks below would read a deleted record.
        ping->Retain(); // the worker's
        std::thread worker(PingWorker, ping);
        // Joined before the checks, so the worker has written everything it is going to write.
        worker.join();
        EXPECT_TRUE(ping->IsDone());
        if (std::string(ip) != "127.0.0.1")
        {
            EXPECT_EQ(ping->GetTime(), -1);
        }
        ping->Release(); // ours, the last: the record goes (checked by the sanitizer build)
    }
}

TEST_F(Nat, QueuedPingsRunOneAfterAnotherOnTheManagersThread)
{
    NetworkManager* manager = Make();
    PingTime* first = new PingTime("not an address");
    PingTime* second = new PingTime("");
    // The test keeps its own references while the queue works, so both records can still be read
    // after they are done, and are released at the end.
    manager->QueuePing(*first);
    manager->QueuePing(*second);
    // No thread is started here: the pings get done while the manager is pumped. The first one
    // fails, and the second must still have its turn.
    ASSERT_TRUE(PumpUntil([&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_EQ(first->GetTime(), -1);
    first->Release();
    second->Release();
}
} // namespace
