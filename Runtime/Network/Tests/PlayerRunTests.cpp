// The player program joins a server: the server runs in this test process,
// the player connects with --connect and plays its default level for two
// seconds; the server sees it arrive as a player and leave when it quits.

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<NetworkManager, NetworkView>());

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
    EXPECT_TRUE(joined) << run.output;
    EXPECT_TRUE(left) << run.output;
    DestroySingleObject(server);
}
} // namespace
