// Scripts pack their own state: OnSerializeNetworkView with a BitStream over
// the engine's state packer, bit for bit, in both forms; and the state of a
// script reaches the other client through the server over loopback.

#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Export/ScriptNetwork.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Network/Tests/LoopbackFixture.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"
#include "Tests/World/SerializeTestUtilities.h"

using PeerKit::BitStream;

namespace
{
const std::string kDataFolder = NETWORK_SCRIPT_TEST_DATA;

std::vector<ClassRegistration> NetworkScriptClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    const std::vector<ClassRegistration> more = ClassesOf<MonoManager, NetworkManager, NetworkView>();
    classes.insert(classes.end(), more.begin(), more.end());
    return classes;
}

void StartNetworkScriptWorld()
{
    RegisterExportInternalCalls();
    InstallScriptNetworkHooks();
}

void MakeNetworkScriptWorld(MonoManager& manager)
{
    MakePlayerLoopManagers();
    CreateMonoScriptForClass(manager.FindClass("OrdelTests", "StateScript"));
}

::testing::Environment* const gWorld = AddScriptingWorld({{kDataFolder},
                                                          NetworkScriptClasses(),
                                                          &StartNetworkScriptWorld,
                                                          {"OrdelEngine.dll", "Unused.dll", "NetworkTestScripts.dll"},
                                                          &MakeNetworkScriptWorld});

MonoObject* RunCase(const char* name, std::vector<int> values = {})
{
    std::vector<void*> arguments;
    for (int& value : values)
        arguments.push_back(&value);
    return RunTestCase(MonoManagerInstance()->FindClass("OrdelTests", "NetworkCases"), name,
                       arguments.empty() ? nullptr : arguments.data());
}

int RunInt(const char* name, std::vector<int> values = {})
{
    return *static_cast<int*>(mono_object_unbox(RunCase(name, std::move(values))));
}

std::string RunText(const char* name, std::vector<int> values = {})
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunCase(name, std::move(values))));
}

// A game object with a network view observing a StateScript.
struct Target
{
    int index;
    Ordel::GameObject* go;
    NetworkView* view;
    MonoBehaviour* script;
};

Target MakeTarget(int mode)
{
    Target target;
    target.index = RunInt("MakeStateTarget", {mode});
    target.go = PPtr<Ordel::GameObject>::FromInstanceID(RunInt("GameObjectOf", {target.index})).Resolve();
    target.view = target.go->QueryComponent<NetworkView>();
    target.script = target.go->QueryComponent<MonoBehaviour>();
    return target;
}

// Packs (or unpacks) the target's script through the view's hook.
bool Serialize(Target& target, StatePacker& packer)
{
    NetworkMessageInfo info;
    info.viewID = target.view->GetViewID();
    bool handled = false;
    const bool changed = SerializeObservedState(*target.script, packer, info, handled);
    EXPECT_TRUE(handled);
    return changed;
}

std::string Bytes(const BitStream& stream)
{
    return Hex(std::vector<UInt8>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
}

class NetworkScript : public LoopbackFixture
{
protected:
    // A server and clients a and b; a made an object (a view observing a
    // StateScript, reliable delta) that the server and b have too.
    bool StartWithClientObject()
    {
        Target prefab = MakeTarget(NetworkView::kReliableDeltaCompressed);
        const NetworkPrefabGUID guid = {{7, 7, 7, uint32_t(prefab.index)}};
        server = Make({{guid, prefab.go}});
        if (server->InitializeServer(4, 0, "127.0.0.1") != 0)
            return false;
        a = Make({{guid, prefab.go}});
        b = Make({{guid, prefab.go}});
        if (!Join(a, server) || !Join(b, server))
            return false;
        mine = a->Instantiate(guid, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), 0);
        if (mine == nullptr)
            return false;
        id = mine->QueryComponent<NetworkView>()->GetViewID();
        return PumpUntil([&] { return FindView(server, id) != nullptr && FindView(b, id) != nullptr; });
    }

    NetworkManager* server = nullptr;
    NetworkManager* a = nullptr;
    NetworkManager* b = nullptr;
    Ordel::GameObject* mine = nullptr;
    NetworkViewID id;
};
} // namespace

// Plain form: char as its byte, short and int as 32 bits, floats as IEEE
// singles most significant byte first, quaternion x y z w, vector x y z, the
// player as an int, the view ID's compact 16 bits (allocated 5: 0 1 then the
// low byte 00000101 and the 6 high bits), the bool as one bit.
TEST_F(NetworkScript, PlainStateIsPackedBitForBitAndReadBack)
{
    Target source = MakeTarget(NetworkView::kUnreliable);
    source.view->SetViewID(NetworkViewID::Allocated(5));
    RunCase("Fill", {source.index});
    BitStream out;
    StatePacker writer(out, false);
    EXPECT_TRUE(Serialize(source, writer));
    EXPECT_EQ(Bytes(out), "41" "fffffffe" "01020304" "3fc00000"
                          "00000000" "00000000" "00000000" "3f800000"
                          "3f800000" "40000000" "40400000"
                          "ffffffff" "4140" "80");
    EXPECT_EQ(out.GetNumberOfBitsUsed(), 47u * 8 + 1);

    Target copy = MakeTarget(NetworkView::kUnreliable);
    StatePacker reader(out, true);
    Serialize(copy, reader);
    EXPECT_TRUE(reader.Succeeded());
    EXPECT_EQ(RunText("Text", {copy.index}), "65 -2 16909060 1.5 0,0,0,1 1,2,3 -1 AllocatedID: 5 True");

    // The stream is the packer's only during the call.
    EXPECT_EQ(RunText("UseKeptStream"), "NullReferenceException");
}

// Delta form against an empty previous state: a zero value costs its 0 bit,
// a changed one 1 bit and its encoding; bools go as their bit. Unchanged, the
// second pass sends nothing.
TEST_F(NetworkScript, DeltaStateSendsOnlyChangedValues)
{
    Target source = MakeTarget(NetworkView::kReliableDeltaCompressed);
    RunCase("SetInt", {source.index, 7});
    BitStream out;
    std::vector<uint8_t> state;
    StatePacker first(out, &state, nullptr, 0, false);
    EXPECT_TRUE(Serialize(source, first));
    // 0 0 1 [int 7] 0 0000 000 0 0 0: char, short, int, float, quaternion,
    // vector, player, view ID, bool false.
    EXPECT_EQ(out.GetNumberOfBitsUsed(), 46u);
    EXPECT_EQ(Bytes(out), "20000000e000");
    EXPECT_EQ(state.size(), 1u + 4 + 4 + 4 + 16 + 12 + 4 + 12 + 1);

    BitStream again;
    std::vector<uint8_t> next;
    StatePacker second(again, &next, state.data(), int(state.size()), false);
    EXPECT_FALSE(Serialize(source, second));
    EXPECT_EQ(next, state);

    // Read against the same empty previous state: the receiver gets the int.
    Target copy = MakeTarget(NetworkView::kReliableDeltaCompressed);
    std::vector<uint8_t> received;
    StatePacker reader(out, &received, nullptr, 0, true);
    Serialize(copy, reader);
    EXPECT_TRUE(reader.Succeeded());
    EXPECT_EQ(received, state);
    EXPECT_EQ(RunText("Text", {copy.index}), "0 0 7 0 0,0,0,0 0,0,0 0 AllocatedID: 0 False");
}

// A client's object: its script's state goes to the server and from there to
// the other client.
TEST_F(NetworkScript, AScriptsStateReachesTheOtherClientThroughTheServer)
{
    ASSERT_TRUE(StartWithClientObject());
    MonoObject* owner = mine->QueryComponent<MonoBehaviour>()->GetInstance();
    int value = 42;
    CallMethodByName(owner, "SetInt", mono_value_box(mono_domain_get(), mono_get_int32_class(), &value));
    auto textOf = [&](NetworkManager* manager) {
        MonoObject* script = FindView(manager, id)->GetGameObjectPtr()->QueryComponent<MonoBehaviour>()->GetInstance();
        return ScriptingStringToString(reinterpret_cast<MonoString*>(CallMethodByName(script, "Text", nullptr)));
    };
    ASSERT_TRUE(PumpUntil([&] { return textOf(b).find(" 42 ") != std::string::npos; })) << textOf(b);
    EXPECT_NE(textOf(server).find(" 42 "), std::string::npos);
}

// A script calls its RPC method through its network view: "all" runs it at
// once on the caller and on every other peer, "server" only on the server;
// an argument the wire cannot carry refuses the call.
TEST_F(NetworkScript, ScriptsCallRPCsThroughTheirNetworkViews)
{
    ASSERT_TRUE(StartWithClientObject());
    auto scriptOf = [&](NetworkManager* manager) {
        NetworkView* view = manager == a ? mine->QueryComponent<NetworkView>() : FindView(manager, id);
        return view->GetGameObjectPtr()->QueryComponent<MonoBehaviour>()->GetInstance();
    };
    auto pings = [&](NetworkManager* manager) {
        return ScriptingStringToString(reinterpret_cast<MonoString*>(CallMethodByName(scriptOf(manager), "Pings", nullptr)));
    };
    auto send = [&](const char* method, int mode) {
        CallMethodByName(scriptOf(a), method, mono_value_box(mono_domain_get(), mono_get_int32_class(), &mode));
    };
    send("SendUnsupported", 2);
    EXPECT_TRUE(Logged("Sending RPC 'Ping' failed because 'Int64' parameter 0 is not supported."));
    send("SendPing", 2);
    EXPECT_EQ(pings(a), "5 hi 2 from 1|") << "the caller's own copy runs at once";
    ASSERT_TRUE(PumpUntil([&] { return !pings(server).empty() && !pings(b).empty(); }));
    EXPECT_EQ(pings(server), "5 hi 2 from 1|");
    EXPECT_EQ(pings(b), "5 hi 2 from 0|") << "the other client hears it from the server that relays it";
    send("SendPing", 0);
    ASSERT_TRUE(PumpUntil([&] { return pings(server) == "5 hi 2 from 1|5 hi 2 from 1|"; }));
    EXPECT_EQ(pings(a), "5 hi 2 from 1|");
    EXPECT_EQ(pings(b), "5 hi 2 from 0|");
}

// The network calls scripts see read and set the manager in the global slot.
TEST_F(NetworkScript, ScriptsReadAndSetTheServersStateAndTheirViews)
{
    Target target = MakeTarget(NetworkView::kReliableDeltaCompressed);
    server = Make({});
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    NetworkManager* client = Make({});
    ASSERT_TRUE(Join(client, server));
    SetGlobalManager(ManagerContext::kNetworkManager, server);
    target.view->AttachToManager(server);
    target.view->SetViewID(server->AllocateViewID());
    EXPECT_EQ(RunText("ServerMembers"), "True False 1 1 100 4");
    EXPECT_EQ(server->GetSendRate(), 20.0f);
    EXPECT_EQ(server->GetLevelPrefix(), 3u);
    EXPECT_EQ(RunText("ViewMembers", {target.index}),
              "Unreliable 3 True True 0 AllocatedID: " + std::to_string(target.view->GetViewID().m_ID) + " True True");
    EXPECT_FALSE(target.view->CheckScope(server->FindPlayer(1)->scopeIndex)) << "the client is out of scope";
    EXPECT_EQ(target.view->GetGroup(), 3u);
    EXPECT_TRUE(std::find(server->GetSyncViews().begin(), server->GetSyncViews().end(), target.view) !=
                server->GetSyncViews().end()) << "still synchronised, now unreliable";
    SetGlobalManager(ManagerContext::kNetworkManager, nullptr);
}

// Network.Instantiate finds the prefab's GUID in the loaded prefab map; the
// copy appears on the client, and Network.Destroy removes it there.
TEST_F(NetworkScript, ScriptsInstantiateAndDestroyAcrossTheNetwork)
{
    Target prefab = MakeTarget(NetworkView::kReliableDeltaCompressed);
    const NetworkPrefabGUID guid = {{3, 0, 0, 0}};
    server = Make({{guid, prefab.go}});
    server->PostLoad(kPostLoadFromFile);
    ASSERT_EQ(server->InitializeServer(4, 0, "127.0.0.1"), 0);
    NetworkManager* client = Make({{guid, prefab.go}});
    ASSERT_TRUE(Join(client, server));
    SetGlobalManager(ManagerContext::kNetworkManager, server);
    const std::string made = RunText("NetworkInstantiate", {prefab.index});
    EXPECT_EQ(made.substr(made.find(' ')), " 100 True 0 2") << made;
    const NetworkViewID id = NetworkViewID::Allocated(uint32_t(std::stoul(made.substr(13))));
    EXPECT_TRUE(PumpUntil([&] { return FindView(client, id) != nullptr; })) << made;
    RunCase("NetworkDestroyInstantiated");
    EXPECT_TRUE(PumpUntil([&] { return client->GetSyncViews().empty(); }));
    SetGlobalManager(ManagerContext::kNetworkManager, nullptr);

    // A prefab the map does not hold.
    Target other = MakeTarget(NetworkView::kReliableDeltaCompressed);
    SetGlobalManager(ManagerContext::kNetworkManager, server);
    EXPECT_EQ(RunText("NetworkInstantiate", {other.index}), "null");
    SetGlobalManager(ManagerContext::kNetworkManager, nullptr);
    EXPECT_TRUE(Logged("Network.Instantiate failed because the prefab is not in the network manager's prefab list."));
}
