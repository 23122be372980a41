// The player program joins a server: the server runs in this test process,
// the player connects with --connect and plays its default level for two
// seconds; the server sees it arrive as a player and leave when it quits.

#include "External/masterserver/HostTable.h"
#include "External/peerkit/Tests/ConnectFlood.h"
#include "External/natservices/NatServices.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<NetworkManager, NetworkView, MasterServerInterface>());

TEST(NetworkPlayerRun, ThePlayerConnectsToAServerAndLeavesWhenItQuits)
{
    NetworkManager* server = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    server->Reset();
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    const std::string user = std::string(testing::TempDir()) + "ordel-network-user-" + std::to_string(getpid());
    CommandResult run;
    std::thread player([&] {
        run = RunCommand("ORDEL_USER_FOLDER=" + user + " " + ORDEL_PLAYER + " " + ORDEL_DEFAULT_DATA +
                         " --headless --realtime --frames 120 --connect 127.0.0.1:" +
                         std::to_string(server->GetLocalPort()));
    });
    bool joined = false, left = false;
    for (int i = 0; i < 20000 && !left; ++i)
    {
        server->NetworkUpdate();
        joined = joined || server->GetPlayerCount() == 1;
        left = joined && server->GetPlayerCount() == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Connecting to 127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Network client joined 127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_TRUE(joined) << run.output;
    EXPECT_TRUE(left) << run.output;
    DestroySingleObject(server);
}

std::string UserFolder(const char* name)
{
    return std::string(testing::TempDir()) + "ordel-" + name + "-" + std::to_string(getpid());
}

// The player registers its server with --register, and lists a host of the
// test process with --query, at a master server of the test process.
TEST(NetworkPlayerRun, ThePlayerRegistersItsServerAndListsHostsAtTheMasterServer)
{
    HostTable::StandIn standIn;
    ASSERT_TRUE(standIn.Start(0));
    const std::string master = " --master 127.0.0.1:" + std::to_string(standIn.GetPort());
    CommandResult run;
    std::thread player([&] {
        run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder("master-register") + " " + ORDEL_PLAYER + " " +
                         ORDEL_DEFAULT_DATA + " --headless --realtime --frames 120 --server 0 --register "
                         "OrdelTest:PlayerHost" + master);
    });
    bool listed = false;
    for (int i = 0; i < 20000 && !listed; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
    {
        standIn.Update();
        listed = standIn.GetRowCount("OrdelTest") == 1;
    }
    player.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(listed) << run.output;

    NetworkManager* server = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    server->Reset();
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    MasterServerInterface& host = *static_cast<MasterServerInterface*>(Object::Produce(ClassID(MasterServerInterface)));
    host.Reset();
    host.SetNetworkManager(server);
    host.SetAddress("127.0.0.1", standIn.GetPort());
    host.RegisterHost("OrdelTest", "TestHost", "");
    std::atomic<bool> done(false);
    std::thread querier([&] {
        // No frame count: a run that only queries ends with its answer.
        run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder("master-query") + " timeout 60 " + ORDEL_PLAYER + " " +
                         ORDEL_DEFAULT_DATA + " --headless --query OrdelTest" + master);
        done = true;
    });
    for (int i = 0; i < 60000 && !done; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
    {
        standIn.Update();
        host.NetworkUpdate();
        server->NetworkUpdate();
    }
    querier.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Master server lists \"TestHost\""), std::string::npos) << run.output;
    DestroySingleObject(&host);
    DestroySingleObject(server);
}
// A port no socket of this machine holds now (the system's choice).
uint16_t FreePort()
{
    PeerKit::Peer* probe = PeerKit::Peer::Create();
    probe->Startup(1, 0, "127.0.0.1");
    const uint16_t port = probe->GetInternalID().port;
    PeerKit::Peer::Destroy(probe);
    return port;
}

// As the README has it: ordel-masterserver runs, one player registers its
// server there and another lists it; each prints what the master server
// answered.
TEST(NetworkPlayerRun, TheMasterServerProgramAnswersThePlayersRegistrationAndQuery)
{
    const std::string port = std::to_string(FreePort()), master = "127.0.0.1:" + port;
    const std::string player = std::string(ORDEL_PLAYER) + " " + ORDEL_DEFAULT_DATA + " --headless --realtime";
    const std::string registered = std::string(testing::TempDir()) + "ordel-register-" + std::to_string(getpid()) + ".txt";
    const CommandResult run = RunCommand(
        std::string(ORDEL_MASTER_SERVER) + " --port " + port + " --seconds 30 & MASTER=$!; sleep 0.3; " +
        "ORDEL_USER_FOLDER=" + UserFolder("program-register") + " " + player +
        " --frames 300 --server 0 --register OrdelTest:Program --master " + master + " > " + registered +
        " 2>&1 & HOST=$!; sleep 2; ORDEL_USER_FOLDER=" + UserFolder("program-query") + " " + player +
        " --frames 90 --query OrdelTest --master " + master + "; wait $HOST; kill $MASTER");
    std::string registration;
    ReadStringFromFile(&registration, registered);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(registration.find("Master server registered \"Program\" as a host of game type \"OrdelTest\""),
              std::string::npos) << registration;
    EXPECT_NE(run.output.find("Master server lists \"Program\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Master server lists 1 hosts of game type \"OrdelTest\""), std::string::npos) << run.output;
    // The master server says what it was asked.
    EXPECT_NE(run.output.find("registered in \"OrdelTest\" as host "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("asked for the hosts of \"OrdelTest\": 1"), std::string::npos) << run.output;
}

// A join nobody answers, a query with no master server to ask, and one the
// master server has no room for, fail the run: each is reported once the peer
// layer gives up or is turned away, and the player exits with status 1 (the
// run has no frame count; `timeout` only bounds a hang).
TEST(NetworkPlayerRun, AFailedJoinOrAnUnreachableMasterServerEndsTheRunWithStatusOne)
{
    const std::string nobody = "127.0.0.1:" + std::to_string(FreePort());
    PeerKit::Peer* full = PeerKit::Peer::Create();
    ASSERT_TRUE(full->Startup(1, 0, "127.0.0.1"));
    full->SetMaximumIncomingConnections(0);
    const std::string fullAt = "127.0.0.1:" + std::to_string(full->GetInternalID().port);
    const struct
    {
        std::string options;
        std::string report;
    } cases[] = {
        {"--connect " + nobody, "The connection request to " },
        {"--query OrdelTest --master " + nobody, "Failed to connect to master server at "},
        {"--query OrdelTest --master " + fullAt, "The master server at " + fullAt + " has no free connections"},
    };
    for (const auto& c : cases)
    {
        const CommandResult run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder("unanswered") + " timeout 60 " + ORDEL_PLAYER +
                                             " " + ORDEL_DEFAULT_DATA + " --headless " + c.options);
        EXPECT_EQ(1, run.status) << c.options << "\n" << run.output;
        EXPECT_NE(run.output.find(c.report), std::string::npos) << c.options << "\n" << run.output;
        EXPECT_NE(run.output.find(" display ticks, "), std::string::npos) << "the summary" << run.output;
        EXPECT_EQ(run.output.find("Unknown message"), std::string::npos) << run.output;
    }
    PeerKit::Peer::Destroy(full);
}

// The server player under attack: forged connect requests without end and a
// client with a wrong password, while a real client joins and leaves. The
// player's log names each of them.
TEST(NetworkPlayerRun, TheServerPlayerHoldsUnderAConnectFloodAndLogsItsPlayers)
{
    const uint16_t port = FreePort();
    CommandResult run;
    std::thread player([&] {
        run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder("flooded") + " " + ORDEL_PLAYER + " " + ORDEL_DEFAULT_DATA +
                         " --headless --realtime --frames 720 --server " + std::to_string(port) + " --password secret");
    });
    ConnectFlood flood(port, 40, 8);
    flood.Start();
    NetworkManager* guess = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    guess->Reset();
    NetworkManager* client = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    client->Reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the player starts
    ASSERT_EQ(guess->Connect("127.0.0.1", port, "guess"), 0);
    ASSERT_EQ(client->Connect("127.0.0.1", port, "secret"), 0);
    // Bounded by the loop, not by a clock: a loaded machine may start the
    // player late, and the run lasts long enough to join and leave after it.
    bool joined = false;
    for (int i = 0; i < 8000 && !joined; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
    {
        guess->NetworkUpdate();
        client->NetworkUpdate();
        joined = client->IsClient();
    }
    client->Disconnect(200, true);
    flood.Stop();
    player.join();
    EXPECT_TRUE(joined) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Player 1 connected from 127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Refused a connection from 127.0.0.1:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": it gave a wrong password"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(") left"), std::string::npos) << run.output;
    DestroySingleObject(client);
    DestroySingleObject(guess);
}

// A master server that moved sends the player's registration on to the new one.
TEST(NetworkPlayerRun, ThePlayerFollowsAMasterServerRedirect)
{
    HostTable::StandIn old, moved;
    ASSERT_TRUE(old.Start(0));
    ASSERT_TRUE(moved.Start(0));
    PeerKit::SystemAddress to, facilitator;
    to.SetAddress("127.0.0.1");
    to.port = moved.GetPort();
    facilitator.SetAddress("127.0.0.1");
    facilitator.port = 50005;
    old.SetRedirect(to, facilitator);
    CommandResult run;
    std::atomic<bool> done(false);
    std::thread player([&] {
        run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder("master-redirect") + " " + ORDEL_PLAYER + " " +
                         ORDEL_DEFAULT_DATA + " --headless --realtime --frames 120 --server 0 --register "
                         "OrdelTest:Moved --master 127.0.0.1:" + std::to_string(old.GetPort()));
        done = true;
    });
    bool listed = false;
    for (int i = 0; i < 20000 && !listed && !done; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
    {
        old.Update();
        moved.Update();
        listed = moved.GetRowCount("OrdelTest") == 1;
    }
    player.join();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(listed) << run.output;
    EXPECT_EQ(old.GetRowCount("OrdelTest"), 0u);
}

// The player reaches a server of the test process by its GUID through the
// facilitator (the server behind a translator), and through the relay proxy.
TEST(NetworkPlayerRun, ThePlayerConnectsByPunchThroughAndThroughTheRelayProxy)
{
    for (const bool viaProxy : {false, true})
    {
        SCOPED_TRACE(viaProxy ? "relay proxy" : "punch-through");
        NatServices::Facilitator facilitator;
        NatServices::RelayProxy proxy;
        NatServices::Service& service = viaProxy ? static_cast<NatServices::Service&>(proxy) : facilitator;
        ASSERT_TRUE(service.Start(0));
        const std::string at = "127.0.0.1:" + std::to_string(service.GetPort());
        NetworkManager* server = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        server->Reset();
        server->GetPeer()->SetTranslatorFilter(!viaProxy);
        server->SetFacilitatorAddress("127.0.0.1", service.GetPort());
        server->SetProxyAddress("127.0.0.1", service.GetPort());
        server->SetUseProxy(viaProxy);
        ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1", !viaProxy), 0);
        for (int i = 0; i < 10000 && viaProxy && server->GetRelayPort() == 0; ++i)
        {
            service.Update();
            server->NetworkUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string target = viaProxy ? " --proxy " + at + " --connect 127.0.0.1:" + std::to_string(server->GetRelayPort())
                                            : " --facilitator " + at + " --connect " + server->GetLocalGUID();
        std::atomic<bool> done(false);
        CommandResult run;
        std::thread player([&] {
            run = RunCommand("ORDEL_USER_FOLDER=" + UserFolder(viaProxy ? "proxy" : "nat") + " " + ORDEL_PLAYER + " " +
                             ORDEL_DEFAULT_DATA + " --headless --realtime --frames 120" + target);
            done = true;
        });
        bool joined = false, relayed = false;
        for (int i = 0; i < 60000 && !done; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        {
            service.Update();
            server->NetworkUpdate();
            if (server->GetPlayerCount() == 1)
            {
                joined = true;
                relayed = server->GetPlayerList()[0].relayed;
            }
        }
        player.join();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(joined) << run.output;
        EXPECT_EQ(relayed, viaProxy);
        DestroySingleObject(server);
    }
}
} // namespace
