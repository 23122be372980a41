// A server and clients in one process, each with its own peer on a port the
// system chooses, talking over loopback.

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/Tests/LoopbackFixture.h"

using namespace PeerKit;

namespace
{
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<NetworkManager, NetworkView, MasterServerInterface>());

struct Call
{
    NetworkManager* manager;
    std::string name;
    int value;
    int sender;
};
std::vector<Call> g_Calls;

bool RecordCall(NetworkView& view, const char* name, BitStream& parameters, const NetworkMessageInfo& info)
{
    int32_t value = 0;
    parameters.ReadI32(value);
    g_Calls.push_back(Call{view.GetManager(), name, value, info.sender});
    return true;
}

const NetworkPrefabGUID kBall = {1, 2, 3, 4};

struct Loopback : LoopbackFixture
{
    Ordel::GameObject* prefab = nullptr;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        g_Calls.clear();
        NetworkManager::SetScriptRPCInvoker(&RecordCall);
        // The prefab is no view of any manager: no manager is in the global slot.
        Transform* root = MakeTestTransform("Ball");
        prefab = GetTestGameObject(root);
        NetworkView* view = AddTestComponent<NetworkView>(*prefab);
        view->SetObserved(root);
    }
    void TearDown() override
    {
        LoopbackFixture::TearDown();
        NetworkManager::SetScriptRPCInvoker(nullptr);
    }
    NetworkManager* Make()
    {
        NetworkManager* manager = LoopbackFixture::Make({{kBall, prefab}});
        manager->RegisterScriptRPC("Hit");
        return manager;
    }
    NetworkManager* StartServer()
    {
        NetworkManager* server = Make();
        EXPECT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
        return server;
    }
    static Transform* TransformOf(NetworkView* view) { return view->GetGameObjectPtr()->GetTransformPtr(); }
};
} // namespace

TEST_F(Loopback, ServerAndTwoClientsConnectInstantiateSyncStateAndCallRPCs)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Make();
    NetworkManager* b = Make();
    ASSERT_EQ(a->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return a->IsClient(); }));
    ASSERT_EQ(b->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return b->IsClient() && server->GetPlayerCount() == 2; }));
    EXPECT_EQ(a->GetPlayerID(), 1);
    EXPECT_EQ(b->GetPlayerID(), 2);
    EXPECT_EQ(a->GetViewIDAllocator().AvailableCount(), 100) << "two batches of 50";

    // A client instantiates; the server and the other client create it too.
    Ordel::GameObject* mine = a->Instantiate(kBall, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), 0);
    ASSERT_NE(mine, nullptr);
    const NetworkViewID id = mine->QueryComponent<NetworkView>()->GetViewID();
    EXPECT_EQ(a->GetViewIDOwner(id), 1);
    ASSERT_TRUE(PumpUntil([&] { return FindView(server, id) != nullptr && FindView(b, id) != nullptr; }));
    EXPECT_EQ(TransformOf(FindView(b, id))->GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(server->GetBufferedRPCCount(), 1u) << "the instantiation waits for later players";

    // The owner moves it: the state reaches the server, and through it the other client.
    mine->GetTransformPtr()->SetLocalPosition(Vector3f(5, 6, 7));
    ASSERT_TRUE(PumpUntil([&] {
        return TransformOf(FindView(b, id))->GetLocalPosition() == Vector3f(5, 6, 7) &&
               TransformOf(FindView(server, id))->GetLocalPosition() == Vector3f(5, 6, 7);
    }));

    // A call to the others reaches the server and the other client, not the caller.
    BitStream args;
    args.WriteI32(42);
    ASSERT_TRUE(b->SendRPC("Hit", id, 1, 0, args));
    ASSERT_TRUE(PumpUntil([&] { return g_Calls.size() >= 2; }));
    for (int i = 0; i < 50; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        for (NetworkManager* manager : managers)
            manager->NetworkUpdate();
    ASSERT_EQ(g_Calls.size(), 2u);
    for (const Call& call : g_Calls)
    {
        EXPECT_TRUE(call.manager == server || call.manager == a);
        EXPECT_EQ(call.value, 42);
        EXPECT_EQ(call.name, "Hit");
    }

    // A client leaving is seen by the server.
    b->Disconnect(200, true);
    ASSERT_TRUE(PumpUntil([&] { return server->GetPlayerCount() == 1; }));
}

TEST_F(Loopback, AWrongPasswordIsRefusedWithItsReasonAndMessage)
{
    NetworkManager* server = StartServer();
    server->SetIncomingPassword("secret");
    EXPECT_TRUE(server->IsPasswordProtected());
    NetworkManager* client = Make();
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), "guess"), 0);
    ASSERT_TRUE(PumpUntil([&] {
        return Logged("The remote system is using a password and has refused our connection because we did not set "
                      "the correct password.");
    }));
    EXPECT_FALSE(client->IsClient());
    EXPECT_EQ(server->GetPlayerCount(), 0);
}

TEST_F(Loopback, ARawProtocolAttackerIsRefusedAndTheServerStaysUp)
{
    NetworkManager* server = StartServer();
    Ordel::GameObject* owned = server->Instantiate(kBall, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), 0);
    ASSERT_NE(owned, nullptr);
    const NetworkViewID serverView = owned->QueryComponent<NetworkView>()->GetViewID();
    ASSERT_EQ(server->GetBufferedRPCCount(), 1u);

    // The attacker speaks the wire protocol with a bare peer.
    Peer* attacker = Peer::Create();
    ASSERT_TRUE(attacker->Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(attacker->Connect("127.0.0.1", server->GetLocalPort(), nullptr, 0));
    SystemAddress to;
    auto next = [&]() -> std::vector<uint8_t> {
        std::vector<uint8_t> bytes;
        PumpUntil([&] {
            if (Packet* p = attacker->Receive())
            {
                bytes.assign(p->data, p->data + p->length);
                to = p->systemAddress;
                attacker->DeallocatePacket(p);
                return true;
            }
            return false;
        });
        return bytes;
    };
    ASSERT_EQ(next(), std::vector<uint8_t>{ID_CONNECTION_REQUEST_ACCEPTED});
    BitStream init;
    NetworkMessage::WriteClientInit(init);
    attacker->Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
    ASSERT_TRUE(PumpUntil([&] { return server->GetPlayerCount() == 1; }));

    // A spoofed proxy message.
    BitStream spoof;
    spoof.WriteU8(NetworkMessage::kRelayedFromProxy);
    to.Write(spoof);
    NetworkMessage::WriteClientInit(spoof);
    attacker->Send(spoof, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
    // Destroying the server's view.
    BitStream destroy;
    serverView.Write(destroy);
    attacker->RPC("__RPCNetworkDestroy", destroy.GetData(), destroy.GetNumberOfBitsUsed(), HIGH_PRIORITY,
                  RELIABLE_ORDERED, 0, to, false, nullptr);
    // Instantiations with view-ID counts of -1 and 10^9.
    for (uint32_t count : {0xFFFFFFFFu, 1000000000u})
    {
        BitStream payload;
        payload.WriteI32(0);
        for (uint32_t word : kBall.data)
            payload.WriteU32(word);
        payload.WriteU8(255);
        for (int i = 0; i < 7; ++i)
            payload.WriteFloat(0.0f);
        payload.WriteU32(count);
        attacker->RPC("__RPCNetworkInstantiate", payload.GetData(), payload.GetNumberOfBitsUsed(), HIGH_PRIORITY,
                      RELIABLE_ORDERED, 0, to, false, nullptr);
    }
    // Removing the server's buffered calls.
    BitStream remove;
    NetworkMessage::RemoveRPCs removal;
    removal.player = 0;
    removal.groupMask = 0xFFFFFFFFu;
    removal.Write(remove);
    attacker->Send(remove, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);

    ASSERT_TRUE(PumpUntil([&] {
        return Logged("it is not the configured proxy") && Logged("only the server or the view's owner may destroy it") &&
               Logged("malformed payload or view-ID count") && Logged("only its own calls can be removed");
    }));
    EXPECT_EQ(owned->QueryComponent<NetworkView>()->GetViewID(), serverView) << "the server's object still exists";
    EXPECT_EQ(server->GetBufferedRPCCount(), 1u);
    EXPECT_TRUE(server->IsServer());
    EXPECT_EQ(server->GetPlayerCount(), 1);

    // The server still takes players.
    NetworkManager* client = Make();
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient(); }));
    ASSERT_TRUE(PumpUntil([&] { return FindView(client, serverView) != nullptr; })) << "the buffered instantiation";
    Peer::Destroy(attacker);
}

namespace
{
// The joiner's calls, in the order they arrived.
std::vector<int> CallsOf(NetworkManager* manager)
{
    std::vector<int> values;
    for (const Call& call : g_Calls)
        if (call.manager == manager)
            values.push_back(call.value);
    return values;
}
std::vector<int> Counting(int count)
{
    std::vector<int> values(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        values[size_t(i)] = i;
    return values;
}
// A buffered instantiation and `count` buffered calls on its view, longer
// than one frame's slice of a replay.
NetworkViewID BufferBallAndCalls(NetworkManager* server, int count)
{
    Ordel::GameObject* ball = server->Instantiate(kBall, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), 0);
    const NetworkViewID id = ball->QueryComponent<NetworkView>()->GetViewID();
    for (int i = 0; i < count; ++i)
    {
        BitStream args;
        args.WriteI32(i);
        server->SendRPC("Hit", id, 4, 0, args);
    }
    return id;
}
const int kLongReplay = 3 * int(NetworkManager::kReplayCallsPerFrame) + 10;

// A server with a buffer longer than a frame's slice, and a player who has
// just joined it: the first slice is out, the rest to come.
struct Replay : Loopback
{
    NetworkManager* server = nullptr;
    NetworkViewID ball;

    NetworkManager* JoinDuringReplay()
    {
        server = StartServer();
        ball = BufferBallAndCalls(server, kLongReplay);
        NetworkManager* joiner = Make();
        EXPECT_EQ(joiner->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
        EXPECT_TRUE(PumpUntil([&] { return server->GetPlayerCount() == 1; }));
        EXPECT_TRUE(server->IsReplayingBufferTo(1));
        return joiner;
    }
};
} // namespace

// The buffer replays over several frames; what the joiner is sent meanwhile
// (a new object and a call on it) arrives after the whole replay, and the
// replay is the buffer as it was at the join even when it is emptied during it.
TEST_F(Replay, AReplayLongerThanAFrameKeepsTheOrderOfLaterMessages)
{
    NetworkManager* joiner = JoinDuringReplay();
    ASSERT_FALSE(HasFailure());

    server->RemoveRPCs(-1, NetworkViewID(), 0xFFFFFFFFu);
    EXPECT_EQ(server->GetBufferedRPCCount(), 0u);
    Ordel::GameObject* second = server->Instantiate(kBall, Vector3f(1, 1, 1), Quaternionf(0, 0, 0, 1), 0);
    const NetworkViewID later = second->QueryComponent<NetworkView>()->GetViewID();
    BitStream args;
    args.WriteI32(-1);
    ASSERT_TRUE(server->SendRPC("Hit", later, 1, 0, args));

    ASSERT_TRUE(PumpUntil([&] { return CallsOf(joiner).size() >= size_t(kLongReplay + 1); }));
    std::vector<int> expected = Counting(kLongReplay);
    expected.push_back(-1);
    EXPECT_EQ(CallsOf(joiner), expected);
    EXPECT_NE(FindView(joiner, ball), nullptr);
    EXPECT_NE(FindView(joiner, later), nullptr);
    EXPECT_FALSE(Logged("doesn't exist")) << "no call came before its object";
    EXPECT_FALSE(server->IsReplayingBufferTo(1));
}

// A joiner who leaves during its replay gets nothing more, what waited for it
// goes with it, and the next joiner gets the whole buffer.
TEST_F(Replay, AJoinerWhoLeavesMidReplayIsDroppedAndTheNextGetsAll)
{
    NetworkManager* leaver = JoinDuringReplay();
    ASSERT_FALSE(HasFailure());
    BitStream args;
    args.WriteI32(-1);
    ASSERT_TRUE(server->SendRPC("Hit", ball, 1, 0, args)) << "held behind the replay";
    leaver->Disconnect(5000, true);
    ASSERT_TRUE(PumpUntil([&] { return server->GetPlayerCount() == 0; }));
    EXPECT_FALSE(server->IsReplayingBufferTo(1));
    EXPECT_LT(CallsOf(leaver).size(), size_t(kLongReplay + 1));

    NetworkManager* next = Make();
    ASSERT_TRUE(Join(next, server));
    ASSERT_TRUE(PumpUntil([&] { return CallsOf(next).size() >= size_t(kLongReplay); }));
    for (int i = 0; i < 20; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(1)))
        for (NetworkManager* manager : managers)
            manager->NetworkUpdate();
    EXPECT_EQ(CallsOf(next), Counting(kLongReplay)) << "the buffered calls only, in order";
    EXPECT_FALSE(server->IsReplayingBufferTo(2));
}
