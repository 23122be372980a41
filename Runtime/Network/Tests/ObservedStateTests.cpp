// State sync of observed rigid bodies between a server and a client over
// loopback, in both sync modes, and a malformed state refused.

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/LoopbackFixture.h"

using namespace PeerKit;

namespace
{
std::vector<ClassRegistration> ObservedStateClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    const std::vector<ClassRegistration> more = ClassesOf<PhysicsManager, Rigidbody, NetworkManager, NetworkView>();
    classes.insert(classes.end(), more.begin(), more.end());
    return classes;
}

::testing::Environment* const gWorld = AddClassWorld(ObservedStateClasses(), true);

const NetworkPrefabGUID kCrate = {9, 9, 9, 9};

struct ObservedState : LoopbackFixture
{
    Ordel::GameObject* prefab = nullptr;
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        MakePlayerLoopManagers();
        MakeGlobalManager<PhysicsManager>(ManagerContext::kPhysicsManager)->PostLoad(kPostLoadCreated);
    }
    void TearDown() override
    {
        LoopbackFixture::TearDown();
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            if (GameManager* gameManager = GetGlobalManagerPtr(slot))
            {
                SetGlobalManager(slot, nullptr);
                DestroySingleObject(gameManager);
            }
    }
    // A server and a client; the server made a crate (a body without
    // gravity) observed in the given mode, and the client has it.
    NetworkViewID Start(int mode)
    {
        Ordel::GameObject& crate = CreateGameObject("Crate");
        Rigidbody* body = static_cast<Rigidbody*>(AddComponent(crate, ClassID(Rigidbody)));
        body->SetUseGravity(false);
        NetworkView* view = static_cast<NetworkView*>(AddComponent(crate, ClassID(NetworkView)));
        view->SetObserved(body);
        view->SetStateSynchronization(mode);
        prefab = &crate;
        server = Make({{kCrate, prefab}});
        EXPECT_EQ(server->InitializeServer(2, 0, "127.0.0.1"), 0);
        Ordel::GameObject* made = server->Instantiate(kCrate, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), 0);
        EXPECT_NE(made, nullptr);
        client = Make({{kCrate, prefab}});
        EXPECT_TRUE(Join(client, server));
        const NetworkViewID id = made->QueryComponent<NetworkView>()->GetViewID();
        EXPECT_TRUE(PumpUntil([&] { return FindView(client, id) != nullptr; }));
        return id;
    }
    static Rigidbody& BodyOf(NetworkManager* manager, const NetworkViewID& id)
    {
        return *FindView(manager, id)->GetGameObjectPtr()->QueryComponent<Rigidbody>();
    }
};
} // namespace

TEST_F(ObservedState, ARigidBodysPositionRotationAndVelocitiesReachTheClient)
{
    for (int mode : {NetworkView::kReliableDeltaCompressed, NetworkView::kUnreliable})
    {
        SCOPED_TRACE(mode);
        const NetworkViewID id = Start(mode);
        Rigidbody& source = BodyOf(server, id);
        const Quaternionf turned(0.0f, 0.70710677f, 0.0f, 0.70710677f);
        source.SetPosition(Vector3f(4, 5, 6));
        source.SetRotation(turned);
        source.SetVelocity(Vector3f(0, 0, 7));
        source.SetAngularVelocity(Vector3f(0.5f, 0, 0));
        Rigidbody& copy = BodyOf(client, id);
        ASSERT_TRUE(PumpUntil([&] {
            return copy.GetPosition() == Vector3f(4, 5, 6) && copy.GetVelocity() == Vector3f(0, 0, 7) &&
                   copy.GetAngularVelocity() == Vector3f(0.5f, 0, 0);
        }));
        EXPECT_NEAR(copy.GetRotation().y, turned.y, 1e-5f);
        EXPECT_NEAR(copy.GetRotation().w, turned.w, 1e-5f);
        TearDown();
        SetUp();
    }
}

// A state that ends in the middle of its values is refused with a log line:
// the body keeps its state, and later states still arrive.
TEST_F(ObservedState, AMalformedStateIsRefusedAndLogged)
{
    const NetworkViewID id = Start(NetworkView::kReliableDeltaCompressed);
    Rigidbody& source = BodyOf(server, id);
    Rigidbody& copy = BodyOf(client, id);
    source.SetPosition(Vector3f(4, 5, 6));
    ASSERT_TRUE(PumpUntil([&] { return copy.GetPosition() == Vector3f(4, 5, 6); }));

    for (uint8_t message : {NetworkMessage::kStateUpdate, NetworkMessage::kInitialState})
    {
        BitStream bad;
        NetworkMessage::WriteTimestamp(bad, GetTime());
        bad.WriteU8(message);
        id.Write(bad);
        bad.WriteBit(true);     // position x changed ...
        bad.WriteU16(0x4120);   // ... and only half of its float
        ASSERT_TRUE(server->GetPeer()->Send(bad, HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                                            server->GetPlayerList()[0].address, false));
    }
    ASSERT_TRUE(PumpUntil([&] { return Logged("Received a malformed state for view ID AllocatedID"); }));
    EXPECT_EQ(copy.GetPosition(), Vector3f(4, 5, 6));

    source.SetPosition(Vector3f(4, 5, 8));
    ASSERT_TRUE(PumpUntil([&] { return copy.GetPosition() == Vector3f(4, 5, 8); }));
}
