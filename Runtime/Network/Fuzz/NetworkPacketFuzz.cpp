// libFuzzer target over the network manager's packet handling on both sides:
// a server and a client, each with a level view and a prefab it may
// instantiate, take the packets of the input as if their peers had received
// them. The input is a list of records:
//
//   [u8 flags][u8 length][length bytes of the packet]
//
// flags: bit 0 the client takes it (else the server); bits 1-2 which of four
// loopback addresses sent it; bit 3 the peer layer made it (an event) rather
// than the other side. Both managers start afresh for every input; what an
// input instantiated is destroyed after it.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace
{
bool SwallowMessage(const LogEntry&)
{
    return true;
}

// Script calls read their arguments as a script's would.
bool ReadArguments(NetworkView&, const char*, PeerKit::BitStream& parameters, const NetworkMessageInfo&)
{
    int32_t value = 0;
    float number = 0;
    parameters.ReadI32(value);
    parameters.ReadFloat(number);
    return true;
}

const ClassRegistrarEntry kClasses[] = {
    {1, &Ordel::GameObject::ClassRegistrar},  {2, &Ordel::Component::ClassRegistrar},
    {4, &Transform::ClassRegistrar},          {8, &Behaviour::ClassRegistrar},
    {9, &GameManager::ClassRegistrar},        {18, &EditorExtension::ClassRegistrar},
    {130, &NamedObject::ClassRegistrar},      {148, &NetworkView::ClassRegistrar},
    {149, &NetworkManager::ClassRegistrar},
};

struct Side
{
    NetworkManager* manager = nullptr;
    Ordel::GameObject* level = nullptr;
    Ordel::GameObject* prefab = nullptr;
};

template<class T>
T* Add(Ordel::GameObject& go)
{
    T* component = CreateObjectFromCode<T>();
    go.AddComponentInternal(component);
    go.SendMessage(kDidAddComponent, component, ClassID(Component));
    return component;
}

Ordel::GameObject* MakeWithView(NetworkManager* manager, const char* name, bool active)
{
    Ordel::GameObject* go = CreateObjectFromCode<Ordel::GameObject>();
    go->SetName(name);
    if (active)
        go->Activate();
    Add<Transform>(*go);
    Add<NetworkView>(*go)->AttachToManager(manager);
    return go;
}

Side MakeSide(bool server)
{
    Side side;
    side.manager = static_cast<NetworkManager*>(Object::Produce(ClassID(NetworkManager)));
    side.manager->Reset();
    side.manager->SetDebugLevel(2);
    side.manager->RegisterScriptRPC("Fill");
    side.level = MakeWithView(side.manager, "Level", true);
    side.level->QueryComponent<NetworkView>()->SetViewID(NetworkViewID::Scene(1));
    // A prefab is no view of a manager.
    side.prefab = MakeWithView(nullptr, "Prefab", false);
    side.manager->GetAssetToPrefab()[NetworkPrefabGUID{{1, 2, 3, 4}}] = side.prefab;
    side.manager->PostLoad(0);
    (void)server;
    return side;
}

PeerKit::SystemAddress Sender(int index)
{
    PeerKit::SystemAddress address;
    address.SetAddress("127.0.0.1");
    address.port = uint16_t(40000 + index);
    return address;
}

void Start()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetReportMessageHook(&SwallowMessage);
    SetClassRegistrars(kClasses, sizeof(kClasses) / sizeof(kClasses[0]));
    RegisterAllClasses();
    InitializeAllClasses();
    NetworkManager::SetScriptRPCInvoker(&ReadArguments);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Start();
    static Side sides[2] = {MakeSide(true), MakeSide(false)};
    std::vector<int> before;
    Object::FindAllDerivedObjectIDs(ClassID(GameObject), &before);
    const std::set<int> kept(before.begin(), before.end());
    sides[0].manager->InitializeServer(8, 0, "127.0.0.1");

    for (size_t at = 0; at + 2 <= size;)
    {
        const uint8_t flags = data[at];
        const size_t length = data[at + 1];
        at += 2;
        if (length == 0 || at + length > size)
            break;
        std::vector<uint8_t> bytes(data + at, data + at + length);
        at += length;
        PeerKit::Packet packet;
        packet.systemAddress = Sender((flags >> 1) & 3);
        packet.guid.g = uint64_t((flags >> 1) & 3) + 1;
        packet.data = bytes.data();
        packet.length = uint32_t(bytes.size());
        packet.bitSize = packet.length * 8;
        packet.peerEvent = (flags & 8) != 0;
        sides[flags & 1].manager->HandlePacket(packet);
    }

    for (Side& side : sides)
        side.manager->Disconnect(0, true);
    std::vector<int> after;
    Object::FindAllDerivedObjectIDs(ClassID(GameObject), &after);
    for (int id : after)
        if (kept.count(id) == 0)
            if (Object* object = Object::FindLoadedObject(id))
                DestroyObjectHighLevel(object);
    return 0;
}
