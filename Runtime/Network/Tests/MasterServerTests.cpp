// The master-server client against our master server on a loopback port, and
// against a raw peer that answers with malformed host lists.

#include "External/masterserver/HostTable.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace PeerKit;
using namespace HostTable;

namespace
{
// The program's classes are registered by LoopbackTests.cpp's world.
struct MasterServer : ::testing::Test
{
    // The fixture does not clear the capture between steps, so a check that a line is absent
    // covers the whole test up to that point.
    LogCapture log;
    StandIn standIn;
    // Every manager and client made by the helpers below is kept here. PumpUntil updates them each
    // turn and TearDown destroys them, so a test must not destroy one itself.
    std::vector<NetworkManager*> managers;
    std::vector<MasterServerInterface*> clients;
    // Extra work for each turn of PumpUntil, for a peer that standIn does not cover. It is empty
    // unless a test sets it, and whatever it captures by reference has to outlive the last pump.
    std::function<void()> extraPump;

    void SetUp() override { ASSERT_TRUE(standIn.Start(0)); }
    // Clients go before managers because each client was given a pointer to its manager.
    void TearDown() override
    {
        for (MasterServerInterface* client : clients)
            DestroySingleObject(client);
        for (NetworkManager* manager : managers)
            DestroySingleObject(manager);
        // Still null in the tests that talk to standIn; it is set by QueryFakeMaster or by a test
        // directly.
        if (fake != nullptr)
        {
            fake->Shutdown(50);
            Peer::Destroy(fake);
        }
    }
    // Matches part of a line, over all lines captured so far. A line left by an earlier step
    // satisfies a later check too, so the text asked for must be specific to the step.
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : log.Messages())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    NetworkManager* MakeManager()
    {
        NetworkManager* manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
        // Produce is followed by Reset before any other call on the object; MakeClient keeps the
        // same order.
        manager->Reset();
        managers.push_back(manager);
        return manager;
    }
    // The manager has to come from MakeManager, or be pumped some other way, since PumpUntil only
    // updates what is in the two vectors.
    MasterServerInterface* MakeClient(NetworkManager* network, uint16_t port)
    {
        MasterServerInterface* client =
            static_cast<MasterServerInterface*>(Object::Produce(ClassID(MasterServerInterface)));
        client->Reset();
        client->SetNetworkManager(network);
        client->SetAddress("127.0.0.1", port);
        clients.push_back(client);
        return client;
    }
    // A raw peer posing as the master server, and a player whose query reached it.
    Peer* fake = nullptr;
    // Where send() delivers. It holds a real address only after QueryFakeMaster has returned a
    // player.
    SystemAddress asker;
    // Starts the raw peer, lets a player query it and waits until that query arrives, so that the
    // peer has a connection to answer on. Returns null when the peer does not start or the query
    // never comes; callers assert on that before they use send().
    MasterServerInterface* QueryFakeMaster()
    {
        fake = Peer::Create();
        if (!fake->Startup(4, 0, "127.0.0.1"))
            return nullptr;
        fake->SetMaximumIncomingConnections(4);
        bool queried = false;
        // This pump writes to the local variable queried through a reference, so it may only stay
        // installed while this function runs.
        extraPump = [this, &queried] {
            for (Packet* packet = fake->Receive(); packet != nullptr; packet = fake->Receive())
            {
                // The length is checked first, because an empty packet has no identifier byte to
                // read.
                if (packet->length > 0 && packet->data[0] == ID_DATABASE_QUERY_REQUEST)
                {
                    asker = packet->systemAddress;
                    queried = true;
                }
                fake->DeallocatePacket(packet);
            }
        };
        // The peer was started with port 0, so the port it really got is read back from it.
        MasterServerInterface* player = MakeClient(MakeManager(), fake->GetInternalID().port);
        player->QueryHostList("OrdelTest");
        const bool reached = PumpUntil([&] { return queried; });
        // Replaces the pump before returning, which drops the reference to queried. The new one
        // still empties the peer's queue in later turns but ignores what it finds.
        extraPump = [this] {
            for (Packet* packet = fake->Receive(); packet != nullptr; packet = fake->Receive())
                fake->DeallocatePacket(packet);
        };
        return reached ? player : nullptr;
    }
    // Addressed to the asker alone. Reliable and ordered on one channel, so several replies sent
    // in a row arrive in the order of the calls.
    void send(const BitStream& out) { fake->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, asker, false); }

    // Drives everything from the test's own thread: managers, then clients, then the master
    // server, then the extra pump. The condition is tested after a full turn, so one turn runs
    // even when it already holds. 10000 turns with a sleep of at least 1 ms give it ten seconds or
    // more before it returns false.
    bool PumpUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 10000; ++i)
        {
            for (NetworkManager* manager : managers)
                manager->NetworkUpdate();
            for (MasterServerInterface* client : clients)
                client->NetworkUpdate();
            standIn.Update();
            if (extraPump)
                extraPump();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

} // namespace

TEST_F(MasterServer, AHostUsingPunchThroughIsListedAsNatAssisted)
{
    NetworkManager* server = MakeManager();
    server->SetDebugLevel(2);
    ASSERT_EQ(server->InitializeServer(7, 0, "127.0.0.1"), 0);
    server->SetUseNat(true);
    MasterServerInterface* host = MakeClient(server, standIn.GetPort());
    host->RegisterHost("OrdelTest", "Behind NAT", "");
    // The identifier is -1 until the master server has answered the registration, so this wait
    // covers the whole round trip.
    ASSERT_TRUE(PumpUntil([&] { return host->GetHostIdentifier() != -1; }));
    EXPECT_TRUE(Logged("registering a NAT assisted game as"));

    MasterServerInterface* player = MakeClient(MakeManager(), standIn.GetPort());
    // The query is sent only after the registration was answered, so the row is there to be
    // listed.
    player->QueryHostList("OrdelTest");
    ASSERT_TRUE(PumpUntil([&] { return !player->GetHostList().empty(); }));
    EXPECT_EQ(player->GetHostList()[0].useNat, 1);
}

TEST_F(MasterServer, ARegisteredHostIsListedWithItsFields)
{
    NetworkManager* server = MakeManager();
    ASSERT_EQ(server->InitializeServer(7, 0, "127.0.0.1"), 0);
    // Set before RegisterHost, so the first row sent already says that a password is needed.
    server->SetIncomingPassword("secret");
    MasterServerInterface* host = MakeClient(server, standIn.GetPort());
    host->RegisterHost("OrdelTest", "Game One", "come and play");
    ASSERT_TRUE(PumpUntil([&] { return host->GetHostIdentifier() != -1; }));
    EXPECT_TRUE(host->IsRegistered());
    EXPECT_EQ(standIn.GetRowCount("OrdelTest"), 1u);

    MasterServerInterface* player = MakeClient(MakeManager(), standIn.GetPort());
    player->QueryHostList("OrdelTest");
    ASSERT_TRUE(PumpUntil([&] { return !player->GetHostList().empty(); }));
    ASSERT_EQ(player->GetHostList().size(), 1u);
    const HostData& listed = player->GetHostList()[0];
    EXPECT_EQ(listed.gameType, "OrdelTest");
    EXPECT_EQ(listed.gameName, "Game One");
    EXPECT_EQ(listed.comment, "come and play");
    EXPECT_EQ(listed.connectedPlayers, 1) << "the server counts as a player";
    // InitializeServer was given 7 connections, and the server itself counts as a player: 7 + 1 =
    // 8. For the same reason connectedPlayers is 1 with nobody joined.
    EXPECT_EQ(listed.playerLimit, 8);
    EXPECT_EQ(listed.port, int(server->GetLocalPort()));
    EXPECT_TRUE(listed.passwordProtected);
    EXPECT_EQ(listed.useNat, 0);
    // The expected addresses are read from the machine itself, so the test does not depend on a
    // certain network. GetIPs fills fixed slots and returns how many are used; slot i begins at
    // byte i * kIPSlotBytes.
    char slots[kMaxIPs * kIPSlotBytes];
    std::vector<std::string> addresses;
    for (int i = 0, count = GetIPs(slots); i < count; ++i)
        addresses.push_back(slots + i * kIPSlotBytes);
    // On a machine that has no address besides loopback there is nothing to compare.
    if (!addresses.empty())
    {
        EXPECT_EQ(addresses, listed.IP);
    }
    EXPECT_FALSE(listed.guid.empty());

    // A second registration within two seconds is ignored, an update without
    // changes sends nothing, a changed value is sent; unregistering removes the row.
    ASSERT_EQ(standIn.GetUpdateCount(), 1u);
    // The new name doubles as a marker: if this call were sent, the listed name would change, and
    // the check for "Game One" further down would fail.
    host->RegisterHost("OrdelTest", "Renamed", "");
    host->SendHostUpdate();
    server->SetIncomingPassword("");
    host->SendHostUpdate();
    // One update for the registration and one for the cleared password make 2. The unchanged
    // SendHostUpdate in between adds nothing.
    ASSERT_TRUE(PumpUntil([&] { return standIn.GetUpdateCount() == 2; }));
    // The player still holds the rows of the earlier reply, so it has to ask again. The wait is
    // for the changed field, as a wait for a list that is not empty would be over at once.
    player->QueryHostList("OrdelTest");
    ASSERT_TRUE(PumpUntil([&] { return !player->GetHostList()[0].passwordProtected; }));
    EXPECT_EQ(player->GetHostList()[0].gameName, "Game One");
    host->UnregisterHost();
    // Waits for the row to be gone at the master server before asking, since a query that overtook
    // the removal would still list the host.
    ASSERT_TRUE(PumpUntil([&] { return standIn.GetRowCount("OrdelTest") == 0; }));
    player->QueryHostList("OrdelTest");
    ASSERT_TRUE(PumpUntil([&] { return player->GetHostList().empty(); }));
}

// A master server with no free connection turns a query and a registration
// away: each fails with a line that says so (no "unknown message"), and a
// query asked again tries again instead of waiting for good.
TEST_F(MasterServer, AFullMasterServerFailsTheQueryAndTheRegistration)
{
    fake = Peer::Create();
    ASSERT_TRUE(fake->Startup(1, 0, "127.0.0.1"));
    // The peer runs but admits nobody, so each connection attempt is turned away instead of timing
    // out.
    fake->SetMaximumIncomingConnections(0);
    const uint16_t port = fake->GetInternalID().port;
    // Counts the refusals logged so far by adding each find result as 0 or 1. The port is part of
    // the text, so only lines about this peer count.
    const auto turnedAway = [&] {
        int lines = 0;
        for (const std::string& line : log.Messages())
            lines += line.find("The master server at 127.0.0.1:" + std::to_string(port) +
                               " has no free connections; try again later") != std::string::npos;
        return lines;
    };
    MasterServerInterface* player = MakeClient(MakeManager(), port);
    player->QueryHostList("OrdelTest");
    NetworkManager* server = MakeManager();
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    MasterServerInterface* host = MakeClient(server, port);
    host->RegisterHost("OrdelTest", "Turned Away", "");
    // One line for the query and one for the registration make 2. Waiting for the total leaves
    // open which of them fails first.
    ASSERT_TRUE(PumpUntil([&] { return turnedAway() == 2; })) << turnedAway();
    EXPECT_FALSE(host->IsRegistered());
    // The first two lines are already in the capture, so only a third one proves that this query
    // was really tried.
    player->QueryHostList("OrdelTest");
    EXPECT_TRUE(PumpUntil([&] { return turnedAway() == 3; })) << "the second query was never sent";
    EXPECT_FALSE(Logged("Unknown message from master server"));
}

TEST_F(MasterServer, RegistrationWithoutARunningServerOrNamesIsRefused)
{
    // Never given to InitializeServer, which is what the third registration below runs into.
    NetworkManager* idle = MakeManager();
    MasterServerInterface* host = MakeClient(idle, standIn.GetPort());
    // The refusals are logged inside the calls, so nothing is pumped here. Each call passes the
    // check before it: no type, then a type without a name, then both with a server that is not
    // running.
    host->RegisterHost("", "Name", "");
    EXPECT_TRUE(Logged("Empty game type given during host registration, aborting"));
    host->RegisterHost("Type", "", "");
    EXPECT_TRUE(Logged("Empty game name given during host registration, aborting"));
    host->RegisterHost("Type", "Name", "");
    EXPECT_TRUE(Logged("It's not possible to register a host until it is running."));
    host->QueryHostList("");
    EXPECT_TRUE(Logged("Empty game type given in QueryHostList(), aborting query."));
    EXPECT_FALSE(host->IsRegistered());
}

TEST_F(MasterServer, MalformedRowsAndCountsFromTheMasterServerAreCheckedBeforeUse)
{
    MasterServerInterface* player = QueryFakeMaster();
    ASSERT_TRUE(player != nullptr);
    Table table;
    // Four system columns come before the nine of the host's own, so a row has 4 + 9 = 13 cells.
    // The row helper below has to keep this order and these types.
    for (int i = 0; i < 4; ++i)
        table.columns.emplace_back("system", kNumber);
    const CellType types[9] = {kNumber, kText, kNumber, kNumber, kNumber, kBinary, kNumber, kText, kText};
    for (CellType type : types)
        table.columns.emplace_back("cell", type);
    // Builds one row with only the address bytes, the port and the presence of the GUID left open,
    // so that each bad row differs from a good one in a single cell.
    const auto row = [&](const std::string& ips, double port, bool withGuid) {
        std::vector<Cell> cells(4, NumberCell(0));
        cells.insert(cells.end(),
                     {NumberCell(0), TextCell(kText, "Game"), NumberCell(2), NumberCell(9), NumberCell(0),
                      TextCell(kBinary, ips), NumberCell(port), TextCell(kText, "c"), TextCell(kText, "77")});
        // Cell 12 is the last of the 13, the GUID; a default Cell takes the place of its text.
        if (!withGuid)
            cells[12] = Cell();
        return cells;
    };
    // 8 characters and 8 zero bytes make a 16-byte address slot, so ip + ip is two addresses,
    // while the 40 bytes used below are two and a half slots.
    const std::string ip(std::string("10.0.0.1") + std::string(8, '\0'));
    // Rows 1 and 5 are good. Row 2 has no GUID and row 4 has port 1e12, far above 65535; both are
    // dropped. Row 3 has 40 address bytes and is kept without addresses. So 3 of 5 remain, and
    // list[0], list[1] and list[2] are rows 1, 3 and 5.
    table.rows = {row(ip, 1234, true), row(ip, 1234, false), row(std::string(40, '1'), 1234, true), row(ip, 1e12, true),
                  row(ip + ip, 99, true)};
    BitStream reply;
    reply.WriteU8(ID_DATABASE_QUERY_REPLY);
    WriteTable(reply, table);
    send(reply);
    ASSERT_TRUE(PumpUntil([&] { return player->GetHostList().size() == 3; }));
    EXPECT_TRUE(Logged("Received malformed data in the host list from the master server"));
    EXPECT_TRUE(Logged("Malformed data inside IP information packet. Size was 40"));
    const std::vector<HostData>& list = player->GetHostList();
    EXPECT_EQ(list[0].IP, std::vector<std::string>{"10.0.0.1"});
    EXPECT_TRUE(list[1].IP.empty());
    EXPECT_EQ(list[2].IP, (std::vector<std::string>{"10.0.0.1", "10.0.0.1"}));
    EXPECT_EQ(list[2].port, 99);

    // A row count far beyond the bytes empties the list; a message longer than its packet is not read.
    BitStream huge;
    // Written by hand, because WriteTable would write a count that matches its rows: one text
    // column named "a", then a count of a billion rows, then no row at all.
    huge.WriteU8(ID_DATABASE_QUERY_REPLY);
    huge.WriteU8(1);
    huge.WriteString("a");
    huge.WriteU8(kText);
    huge.WriteU32(1000000000u);
    send(huge);
    BitStream message;
    message.WriteU8(ID_MASTER_SERVER_MESSAGE);
    // Claims 1000 bytes of text while a single one follows.
    message.WriteU32(1000);
    message.WriteU8('x');
    send(message);
    // The list held three rows from the reply before, so its becoming empty shows that the
    // oversized reply was handled.
    ASSERT_TRUE(PumpUntil([&] { return player->GetHostList().empty(); }));
    EXPECT_FALSE(Logged("Message from master server"));
}

namespace
{
SystemAddress Address(const char* host, uint16_t port)
{
    SystemAddress address;
    address.SetAddress(host);
    address.port = port;
    return address;
}
} // namespace

// A master server that moved sends its hosts and players to the new one, with
// the facilitator that goes with it.
TEST_F(MasterServer, ARedirectMovesRegistrationAndQueriesToTheNewMasterServer)
{
    StandIn moved;
    ASSERT_TRUE(moved.Start(0));
    // Without this the second master server would never answer. The reference to the local object
    // is good as long as the test body pumps; TearDown does not pump.
    extraPump = [&] { moved.Update(); };
    // Only compared and looked for in the log; the test starts nothing on this port.
    const SystemAddress facilitator = Address("127.0.0.1", 50005);
    // Set before any client exists, so the very first contact of both the host and the player is
    // answered with the redirect.
    standIn.SetRedirect(Address("127.0.0.1", moved.GetPort()), facilitator);

    NetworkManager* server = MakeManager();
    server->SetDebugLevel(1);
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    MasterServerInterface* host = MakeClient(server, standIn.GetPort());
    host->RegisterHost("OrdelTest", "Moved Game", "");
    // Both halves are needed: the row can be in the new server's table before the host has read
    // the answer that carries its identifier.
    ASSERT_TRUE(PumpUntil([&] { return moved.GetRowCount("OrdelTest") == 1 && host->GetHostIdentifier() != -1; }));
    EXPECT_EQ(standIn.GetRowCount("OrdelTest"), 0u);
    EXPECT_EQ(host->GetPort(), moved.GetPort());
    EXPECT_TRUE(host->GetFacilitatorAddress() == facilitator);
    EXPECT_TRUE(server->GetFacilitatorAddress() == facilitator) << "the network manager follows the facilitator";
    const std::string to = "127.0.0.1:" + std::to_string(moved.GetPort());
    EXPECT_TRUE(Logged("Redirecting master server host updates to " + to));
    EXPECT_TRUE(Logged("Changing facilitator location to 127.0.0.1:50005"));

    NetworkManager* playerNetwork = MakeManager();
    playerNetwork->SetDebugLevel(1);
    // The player starts from the old address again. What the host learned is kept in the host's
    // own client, so the player has to be redirected by itself.
    MasterServerInterface* player = MakeClient(playerNetwork, standIn.GetPort());
    player->QueryHostList("OrdelTest");
    ASSERT_TRUE(PumpUntil([&] { return player->GetHostList().size() == 1; }));
    EXPECT_EQ(player->GetHostList()[0].gameName, "Moved Game");
    EXPECT_TRUE(Logged("Redirecting master server host list queries to " + to));
}

// A redirect that names no usable place is refused: the client stays where it is.
TEST_F(MasterServer, ARedirectToAnUnusableAddressIsRefused)
{
    MasterServerInterface* player = QueryFakeMaster();
    ASSERT_TRUE(player != nullptr);
    // Noted before the redirects are sent, to show at the end that none of them moved the client.
    const uint16_t port = player->GetPort();
    const SystemAddress good = Address("127.0.0.1", 4000);
    // One defect in each case: an unspecified master address, port 0, a multicast master, a
    // broadcast master, a multicast facilitator beside a good master, and last two good addresses
    // with the second left out of the message.
    const struct
    {
        SystemAddress master, facilitator;
        bool truncated;
    } cases[] = {
        {Address("0.0.0.0", 4000), good, false},         {Address("127.0.0.1", 0), good, false},
        {Address("224.0.0.1", 4000), good, false},       {Address("255.255.255.255", 4000), good, false},
        {good, Address("239.1.2.3", 4000), false},       {good, good, true},
    };
    for (const auto& c : cases)
    {
        BitStream out;
        out.WriteU8(ID_MASTER_SERVER_REDIRECT);
        // The master server's address comes first and the facilitator's second, so leaving out the
        // second write cuts the message off in the middle.
        c.master.Write(out);
        if (!c.truncated)
            c.facilitator.Write(out);
        send(out);
    }
    // Six cases have to give six refusals. Counting them, rather than looking for one line, makes
    // sure that every message was read and turned down before the address is checked.
    ASSERT_TRUE(PumpUntil([&] {
        size_t refused = 0;
        for (const std::string& line : log.Messages())
            refused += line.find("Received a malformed master server redirect") != std::string::npos;
        return refused == 6;
    }));
    EXPECT_EQ(player->GetPort(), port);
    EXPECT_TRUE(player->GetFacilitatorAddress() == UNASSIGNED_SYSTEM_ADDRESS);
    EXPECT_FALSE(Logged("Redirecting master server"));
}

namespace
{
// The interfaces of a network namespace of the test's own: the test runs
// itself again under "unshare -n" with their count in this variable.
const char kInterfacesVariable[] = "ORDEL_TEST_INTERFACES";

std::string InterfaceAddress(int index)
{
    return "10.0.0." + std::to_string(index + 1);
}

// Gives the interface an address (when one is given) and brings it up (when asked).
bool SetUpInterface(const char* name, const char* address, bool up)
{
    // The socket sends nothing; it is only the handle that the interface ioctls need.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request = {};
    // The request starts zeroed and at most IFNAMSIZ - 1 characters are copied, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    bool done = fd >= 0;
    if (done && address != nullptr)
    {
        // The address and the flags share one union inside ifreq, so the address is set and done
        // with before the flags are touched.
        sockaddr_in* at = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
        at->sin_family = AF_INET;
        done = inet_pton(AF_INET, address, &at->sin_addr) == 1 && ioctl(fd, SIOCSIFADDR, &request) == 0;
    }
    if (done && up)
    {
        // Reads the current flags first, so that adding IFF_UP leaves the others as they are.
        done = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
        request.ifr_flags = short(request.ifr_flags | IFF_UP);
        done = done && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    // Reached on every path, so the descriptor is closed after a failed step too.
    if (fd >= 0)
        close(fd);
    return done;
}

// A bridge without ports: an interface of its own, made by one call.
bool AddBridge(const std::string& name)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Creates the bridge in the network namespace of the calling process, which is why this is
    // only called from the run under unshare.
    const bool made = fd >= 0 && ioctl(fd, SIOCBRADDBR, name.c_str()) == 0;
    if (fd >= 0)
        close(fd);
    return made;
}

// Inside the namespace, before the fixture's master server starts: the
// loopback up, a bridge that is down but has an address, then the counted
// ones, each up with an address.
struct MasterServerInterfaces : MasterServer
{
    void SetUp() override
    {
        // The variable is set only in the inner run. In the outer one this block is skipped and
        // the machine's own interfaces stay untouched.
        if (const char* count = std::getenv(kInterfacesVariable))
        {
            // A new network namespace starts with its loopback down, and every server in these
            // tests is bound to 127.0.0.1.
            ASSERT_TRUE(SetUpInterface("lo", nullptr, true));
            ASSERT_TRUE(AddBridge("ordeldown") && SetUpInterface("ordeldown", "10.0.9.9", false));
            for (int i = 0; i < std::atoi(count); ++i)
            {
                const std::string name = "ordel" + std::to_string(i);
                ASSERT_TRUE(AddBridge(name) && SetUpInterface(name.c_str(), InterfaceAddress(i).c_str(), true)) << name;
            }
        }
        // Comes last, since the master server can only be reached over the loopback brought up
        // above.
        MasterServer::SetUp();
    }
};
} // namespace

// A host registers every address of its interfaces that are up, the first
// ten, loopback aside; a player's query lists them in their order.
TEST_F(MasterServerInterfaces, AHostRegistersTheFirstTenAddressesOfItsInterfaces)
{
    // The same test body plays two parts: without the variable it starts itself once for each
    // count, with the variable it does the checking.
    const char* inside = std::getenv(kInterfacesVariable);
    if (inside == nullptr)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named by process number, because /proc/self would mean whichever process opens the path,
        // the shell or unshare, and not this test program.
        const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
        // A trial run with a harmless command tells a machine that does not allow namespaces from
        // a real failure.
        if (RunCommand("unshare -n true").status != 0)
            GTEST_SKIP() << "no network namespace can be made here (unshare -n needs root)";
        // No interface, one, exactly the ten that fit, and two more than fit.
        for (const int count : {0, 1, 10, 12})
        {
            // For a count of 12 the command begins with ORDEL_TEST_INTERFACES=12 unshare -n, and
            // the filter limits the inner run to this one test.
            const CommandResult run =
                RunCommand(std::string(kInterfacesVariable) + "=" + std::to_string(count) + " unshare -n " + self +
                           " --gtest_filter=" + test->test_suite_name() + "." + test->name());
            // The inner run's failures are reported only in its own output, so that is attached
            // here.
            EXPECT_EQ(0, run.status) << count << " interfaces:\n" << run.output;
        }
        return;
    }
    const int count = std::atoi(inside);
    // A count of 12 gives 10, a count of 0 gives 0.
    const int kept = std::min(count, int(kMaxIPs));
    char slots[kMaxIPs * kIPSlotBytes];
    // Filled with a visible byte, so that any part of a slot GetIPs leaves unwritten fails the
    // comparison below.
    std::memset(slots, 'x', sizeof(slots));
    ASSERT_EQ(kept, GetIPs(slots));
    for (int i = 0; i < kMaxIPs; ++i)
    {
        const std::string slot(slots + i * kIPSlotBytes, kIPSlotBytes);
        // Whole slots are compared, not strings: a used one is the address padded with zero bytes,
        // one past the kept addresses is zero bytes throughout.
        std::string expected = i < kept ? InterfaceAddress(i) : std::string();
        expected.resize(kIPSlotBytes, '\0');
        EXPECT_EQ(expected, slot) << "slot " << i;
    }
    // Without a route out, the local address is the first of them.
    EXPECT_EQ(kept > 0 ? InterfaceAddress(0) : std::string("0.0.0.0"), GetLocalIP());

    NetworkManager* server = MakeManager();
    ASSERT_EQ(server->InitializeServer(7, 0, "127.0.0.1"), 0);
    MasterServerInterface* host = MakeClient(server, standIn.GetPort());
    host->RegisterHost("OrdelTest", "Many Interfaces", "");
    ASSERT_TRUE(PumpUntil([&] { return host->GetHostIdentifier() != -1; }));
    // The line has to appear with no interface and must not appear with any. The identifier waited
    // for above arrives in both cases, so the row is registered even without an address.
    EXPECT_EQ(count == 0, Logged("Could not retrieve internal IP address. Host registration failed."));
    MasterServerInterface* player = MakeClient(MakeManager(), standIn.GetPort());
    // With a count of 0 the list stays empty, so the wait below can also end on the line logged
    // for the row that was turned down.
    player->QueryHostList("OrdelTest");
    // A row without an address is no host a player can join.
    ASSERT_TRUE(PumpUntil([&] { return !player->GetHostList().empty() || Logged("Received malformed data in the host list"); }));
    std::vector<std::string> expected;
    for (int i = 0; i < kept; ++i)
        expected.push_back(InterfaceAddress(i));
    if (count == 0)
        EXPECT_TRUE(player->GetHostList().empty());
    else
    {
        ASSERT_EQ(1u, player->GetHostList().size());
        EXPECT_EQ(expected, player->GetHostList()[0].IP);
    }
}
