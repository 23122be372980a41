// Remote procedures of the network manager: the relay by mode, the RPC
// buffer, the built-in procedures (view-ID batches, instantiate, destroy),
// script calls, the view registry and the relay proxy's messages.

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

using namespace PeerKit;
using namespace NetworkMessage;

namespace
{
// Shared by every manager in the process, not kept per object. Both start as null, and the calls
// through them test for that, so a peer without them still relays and instantiates.
NetworkManager::ScriptRPCInvoker g_ScriptRPCInvoker = nullptr;
NetworkManager::InstantiatedNotifier g_InstantiatedNotifier = nullptr;

// The peer takes plain functions, so the manager is found again through the peer that received the
// call; a call whose peer has no manager is dropped.
void ScriptRPCEntry(RPCParameters* call)
{
    if (NetworkManager* manager = NetworkManager::FromPeer(call->recipient))
        manager->OnScriptRPC(*call);
}

// Lists the views of an object before those of its children, depth first. The order is part of the
// protocol: Instantiate allocates IDs by it on the prefab, and InstantiateFromMessage assigns them
// by index on the clone. A root view with two children of one view each gives indexes 0, 1 and 2
// on both sides.
void CollectViews(Transform& transform, std::vector<NetworkView*>& views)
{
    if (Ordel::GameObject* go = transform.GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
            if (NetworkView* view = dynamic_pptr_cast<NetworkView>(go->GetComponentPtrAtIndex(i)))
                views.push_back(view);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectViews(*child, views);
}
} // namespace

void NetworkManager::SetScriptRPCInvoker(ScriptRPCInvoker invoker)
{
    g_ScriptRPCInvoker = invoker;
}

void NetworkManager::AcceptScriptRPCs()
{
    // Script method names are not known to the peer in advance: a call of
    // any name that is no built-in one goes to the scripts of its view.
    m_Peer->SetDefaultRPC(&ScriptRPCEntry);
}

void NetworkManager::SetInstantiatedNotifier(InstantiatedNotifier notifier)
{
    g_InstantiatedNotifier = notifier;
}

void NetworkManager::RegisterRPC(const char* name, RPCFunction function)
{
    m_Peer->RegisterRPC(name, function);
}

void NetworkManager::RegisterScriptRPC(const char* name)
{
    if (std::strncmp(name, "__RPC", 5) == 0)
        return; // the built-in names stay the manager's
    m_Peer->RegisterRPC(name, &ScriptRPCEntry);
}

namespace
{
// Calls sent through here share one priority and one reliable, ordered setting, so that a call to
// a view does not overtake the instantiate that created it. The timestamp may be null.
bool SendCall(Peer& peer, const char* name, const BitStream& stream, const SystemAddress& to,
              const uint64_t* timestamp)
{
    return peer.RPC(name, stream.GetData(), stream.GetNumberOfBitsUsed(), HIGH_PRIORITY, RELIABLE_ORDERED, 0, to,
                    false, timestamp);
}
} // namespace

// ---------------------------------------------------------------------------
// Relay and buffer

void NetworkManager::RelayRPC(const char* name, int mode, const NetworkViewID& view, uint32_t group,
                              const SystemAddress& sender, uint64_t timestamp, const BitStream& stream)
{
    NetworkLog(Format("Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, sender.ToString().c_str()));
    if (m_PeerType != kServer)
        return;
    // Mode packs two things: the low two bits choose the receivers, the value 4 asks for
    // buffering. Mode 6 is 4 + 2 and does both, mode 4 buffers without relaying, and 3, a single
    // target, is not relayed here because SendRPC and OnScriptRPC pass it to RelayRPCToPlayer.
    if ((mode & 3) == 1 || (mode & 3) == 2)
        RelayRPCToOthers(name, stream, sender, &timestamp, group);
    if ((mode & 4) != 0)
        AddRPC(name, AddressToPlayerID(sender), view, group, stream);
}

void NetworkManager::RelayRPCToOthers(const char* name, const BitStream& stream, const SystemAddress& sender,
                                      const uint64_t* timestamp, uint32_t group)
{
    for (const NetworkPlayerRecord& player : m_Players)
    {
        // The group test must come before the shift, since shifting a 32-bit value by 32 or more
        // is undefined; such a group reaches nobody. Group 3 tests mask 8. For its own calls the
        // server passes the unassigned address as sender, so that no player is skipped as the
        // origin.
        if (player.address == sender || player.disconnecting || group >= 32 || (player.sendGroups & (1u << group)) == 0)
            continue;
        if (!SendCallToPlayer(player, name, stream, timestamp))
            NetworkError(Format(player.relayed ? "Couldn't send RPC function '%s' through proxy\n" : "Couldn't send RPC function '%s'\n", name));
    }
}

void NetworkManager::RelayRPCToPlayer(const char* name, const BitStream& stream, int playerID)
{
    const NetworkPlayerRecord* player = FindPlayer(playerID);
    if (player == nullptr)
    {
        NetworkError(Format("Couldn't relay RPC call '%s' because the player %d is not connected", name, playerID));
        return;
    }
    // The call goes out with this peer's present time, not the time at which the first sender made
    // it, and the player's send groups are not consulted.
    const uint64_t now = GetTime();
    if (!SendCallToPlayer(*player, name, stream, &now))
        NetworkError(Format("Couldn't relay RPC call '%s'", name));
}

void NetworkManager::AddRPC(const char* name, int playerID, const NetworkViewID& view, uint32_t group,
                            const BitStream& stream)
{
    // Bounded by count and bytes, for each player and for all together:
    // every joiner gets the whole buffer.
    NetworkPlayerRecord* player = FindPlayer(playerID);
    // Measured once and stored in the entry, so that RemoveRPCs takes off the same number that was
    // added here.
    const size_t bytes = sizeof(BufferedRPC) + std::strlen(name) + stream.GetNumberOfBytesUsed();
    const char* full = nullptr;
    // The counts are taken before the new call is added, so a count at its limit refuses it; the
    // bytes include the new call and may equal their limit. An ID without a player record is held
    // to the overall limits alone.
    if (player != nullptr && (player->buffered >= int(kMaxBufferedRPCsPerPlayer) ||
                              player->bufferedBytes + bytes > kMaxBufferedBytesPerPlayer))
        full = "its share of the buffer is full";
    else if (m_RPCBuffer.size() >= kMaxBufferedRPCs || m_BufferedBytes + bytes > kMaxBufferedBytes)
        full = "the buffer is full";
    if (full != nullptr)
    {
        // One line per player, whatever it goes on sending.
        bool& reported = player != nullptr ? player->bufferRefused : m_OwnBufferRefused;
        if (!reported)
            NetworkError(Format("RPC '%s' of player %d was not buffered: %s (at most %d calls and %d kilobytes a "
                                "player, %d calls and %d kilobytes in all); its further calls are not buffered either",
                                name, playerID, full, int(kMaxBufferedRPCsPerPlayer), int(kMaxBufferedBytesPerPlayer / 1024),
                                int(kMaxBufferedRPCs), int(kMaxBufferedBytes / 1024)));
        reported = true;
        return;
    }
    auto entry = std::make_shared<BufferedRPC>();
    entry->name = name;
    entry->viewID = view;
    entry->playerID = playerID;
    entry->group = group;
    entry->data.WriteBits(stream.GetData(), stream.GetNumberOfBitsUsed(), false);
    entry->bytes = bytes;
    m_RPCBuffer.push_back(std::move(entry));
    // The entry pointer is empty after the move, so the local byte count is used from here on. The
    // tallies have to change together with the buffer, as the limits above are tested against them
    // and not against a recount.
    m_BufferedBytes += bytes;
    if (player != nullptr)
    {
        ++player->buffered;
        player->bufferedBytes += bytes;
    }
    NetworkInfo(Format("Added RPC '%s' to buffer.", name));
}

// On a client this sends a request to the server, which keeps the buffer that joiners receive;
// otherwise it filters the buffer of this peer.
void NetworkManager::RemoveRPCs(int playerID, const NetworkViewID& view, uint32_t groupMask)
{
    if (m_PeerType == kClient)
    {
        m_Scratch.Reset();
        NetworkMessage::RemoveRPCs message;
        message.player = playerID;
        message.view = view;
        message.groupMask = groupMask;
        message.Write(m_Scratch);
        if (m_Peer->Send(m_Scratch, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress, false))
            NetworkInfo("Sent remove RPCs player command to server");
        else
            NetworkError("Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        // An entry goes if the three filters agree. The mask holds one bit per group, so 5 selects
        // groups 0 and 2; an unassigned view matches any view, and a playerID of -1 any player.
        const bool groupMatch = (*it)->group < 32 && (groupMask & (1u << (*it)->group)) != 0;
        const bool viewMatch = view.IsUnassigned() || (*it)->viewID == view;
        const bool playerMatch = playerID == -1 || (*it)->playerID == playerID;
        if (!(groupMatch && viewMatch && playerMatch))
        {
            ++it;
            continue;
        }
        NetworkInfo(Format("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", (*it)->name.c_str(),
                           (*it)->viewID.ToString().c_str(), (*it)->playerID, int((*it)->group)));
        if (NetworkPlayerRecord* owner = FindPlayer((*it)->playerID))
        {
            owner->buffered = owner->buffered > 0 ? owner->buffered - 1 : 0;
            // The cap keeps the tally from falling below 0: with 30 left and 40 to take off, 30 is
            // subtracted.
            owner->bufferedBytes -= std::min(owner->bufferedBytes, (*it)->bytes);
        }
        m_BufferedBytes -= std::min(m_BufferedBytes, (*it)->bytes);
        it = m_RPCBuffer.erase(it);
        ++removed;
    }
    NetworkInfo(Format("%d RPC function were removed with RemoveRPC", removed));
}

void NetworkManager::ReceiveRemoveRPCs()
{
    BitStream in(m_Packet->data, m_Packet->length);
    NetworkMessage::RemoveRPCs message;
    const int sender = AddressToPlayerID(m_Packet->systemAddress);
    if (m_PeerType != kServer || sender < 0 || !message.Read(in))
    {
        NetworkError(Format("Remove RPCs request from %s ignored", m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    // A client removes only its own calls.
    if (message.player != sender)
    {
        NetworkError(Format("Player %d asked to remove buffered RPCs of player %d; only its own calls can be removed",
                            sender, message.player));
        // The request is narrowed, not dropped. A player of -1, which RemoveRPCs takes as
        // everyone, becomes the sender's own ID, while view and group mask stay as asked.
        message.player = sender;
    }
    RemoveRPCs(message.player, message.view, message.groupMask);
}

// ---------------------------------------------------------------------------
// Script calls

bool NetworkManager::SendRPC(const char* name, const NetworkViewID& view, int mode, int targetPlayer,
                             const BitStream& arguments)
{
    // Nothing in this method runs the call on this peer; it is sent, buffered or both. False comes
    // from a disconnected peer or a client's failed send; on a server, failed sends are logged and
    // the result is still true.
    if (m_PeerType == kDisconnected)
        return false;
    BitStream call;
    NetworkMessage::RPCHeader header;
    header.view = view;
    header.mode = uint8_t(mode & 7);
    // A client needs the server to pass a targeted call on, and this flag asks for it; a server
    // reaches the target itself.
    header.relayToTarget = (mode & 3) == 3 && m_PeerType == kClient;
    header.target = targetPlayer;
    header.Write(call);
    call.WriteBits(arguments.GetData(), arguments.GetNumberOfBitsUsed(), false);
    const uint64_t now = GetTime();
    if (m_PeerType == kClient)
        return SendCall(*m_Peer, name, call, m_ServerAddress, &now);
    NetworkView* local = ViewIDToNetworkView(view);
    const uint32_t group = local != nullptr ? local->GetGroup() : 0;
    if ((mode & 3) == 3)
    {
        RelayRPCToPlayer(name, call, targetPlayer);
        return true;
    }
    // The unassigned address excludes no player. Buffering below is separate, so mode 6 reaches
    // the players of now and those who join later.
    if ((mode & 3) != 0)
        RelayRPCToOthers(name, call, UNASSIGNED_SYSTEM_ADDRESS, &now, group);
    if ((mode & 4) != 0)
        AddRPC(name, m_PlayerID, view, group, call);
    return true;
}

void NetworkManager::OnScriptRPC(RPCParameters& call)
{
    BitStream in(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkMessage::RPCHeader header;
    // The stream holds whole bytes: a header read into the last byte's
    // padding is longer than the call that carried it.
    if (!header.Read(in) || in.GetReadOffset() > call.numberOfBitsOfData)
    {
        NetworkError(Format("Malformed RPC '%s' from %s", call.functionName, call.sender.ToString().c_str()));
        return;
    }
    NetworkLog(Format("Received RPC '%s'- mode %d - sender %s", call.functionName, header.mode & 3, call.sender.ToString().c_str()));
    // A targeted call is forwarded and not run here, so the server needs neither the view nor its
    // group for it. A client that receives the flag drops the call.
    if (header.relayToTarget)
    {
        if (m_PeerType != kServer)
            return;
        NetworkLog(Format("Relay RPC to specifc target - player ID %s", std::to_string(header.target).c_str()));
        BitStream copy;
        NetworkMessage::RPCHeader forward = header;
        // Cleared for the last hop, or the target would take the call for one to pass on and drop
        // it.
        forward.relayToTarget = false;
        forward.Write(copy);
        // Bits left after the header, 0 for a call without arguments. The test above has shown
        // that the offset is not beyond the total, so the difference is not negative. A call of
        // 100 bits with 60 read leaves 40, held in 5 bytes.
        const uint32_t rest = call.numberOfBitsOfData - in.GetReadOffset();
        std::vector<uint8_t> bits((rest + 7) / 8);
        in.ReadBits(bits.data(), rest, false);
        copy.WriteBits(bits.data(), rest, false);
        RelayRPCToPlayer(call.functionName, copy, header.target);
        return;
    }
    // View and group are checked ahead of RelayRPC, so a call for an unknown view or a disabled
    // group is neither relayed nor buffered nor run.
    NetworkView* view = ViewIDToNetworkView(header.view);
    if (view == nullptr)
    {
        NetworkError(Format("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", call.functionName, header.view.ToString().c_str()));
        return;
    }
    if (!IsReceivingEnabled(call.sender, view->GetGroup()))
    {
        NetworkInfo(Format("RPC %s is ignored since the group of the network view is disabled.", call.functionName));
        return;
    }
    // A second stream copies the call from its first bit, cut to its true bit count, so the
    // padding is not passed on. The first stream is left alone because it stands right after the
    // header, where the script's arguments begin.
    BitStream whole(call.input, (call.numberOfBitsOfData + 7) / 8);
    BitStream exact;
    exact.WriteBits(whole.GetData(), call.numberOfBitsOfData, false);
    // Relayed before the script runs, so calls that the script sends in answer follow this one to
    // the other players.
    RelayRPC(call.functionName, header.mode, header.view, view->GetGroup(), call.sender, call.remoteTimestamp, exact);
    NetworkMessageInfo info;
    info.timestamp = double(call.remoteTimestamp) / 1000.0;
    info.sender = AddressToPlayerID(call.sender);
    info.viewID = header.view;
    if (g_ScriptRPCInvoker != nullptr && view->GetGameObjectPtr() != nullptr)
        g_ScriptRPCInvoker(*view, call.functionName, in, info);
}

// ---------------------------------------------------------------------------
// View-ID batches

NetworkViewID NetworkManager::AllocateViewID()
{
    if (m_PeerType == kServer)
    {
        if (m_ViewIDAllocator.AvailableCount() < m_MinimumAllocatableViewIDs)
            m_ViewIDAllocator.AllocateServerBatch();
    }
    else if (m_PeerType == kClient &&
             m_ViewIDAllocator.AvailableCount() + m_ViewIDAllocator.OutstandingRequests() * m_ViewIDAllocator.GetBatchSize() <
                 m_MinimumAllocatableViewIDs)
    {
        // Requested batches count as if they had arrived, or a new request would go out with each
        // call until the answer came. With 20 IDs left, batches of 50 and a minimum of 100, one
        // request under way gives 70 and asks again; two give 120 and do not.
        BitStream none;
        if (SendCall(*m_Peer, kRPCRequestViewIDBatch, none, m_ServerAddress, nullptr))
            ++m_ViewIDAllocator.OutstandingRequests();
    }
    // A client does not wait for the batch it has just asked for; the result can be unassigned,
    // which callers have to test as Instantiate does.
    return m_ViewIDAllocator.AllocateViewID();
}

void NetworkManager::OnRequestViewIDBatch(RPCParameters& call)
{
    const int player = AddressToPlayerID(call.sender);
    if (m_PeerType != kServer || player == -1)
    {
        NetworkError("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // One player may not take every ID there is.
    if (size_t(m_ViewIDAllocator.BatchesOwnedBy(player)) >= kMaxBatchesPerPlayer)
    {
        NetworkError(Format("View ID batch request of player %d refused: it holds %d batches already", player, int(kMaxBatchesPerPlayer)));
        return;
    }
    const uint32_t batch = m_ViewIDAllocator.AllocateBatch(player);
    BitStream answer;
    answer.WriteU32(batch);
    if (SendCallToPlayer(*FindPlayer(player), kRPCReceiveViewIDBatch, answer, nullptr))
        NetworkLog(Format("Sent batch %d of size %d to %d\n", int(batch), m_ViewIDAllocator.GetBatchSize(), player));
    else
        NetworkError("Failed to send RPC batch to client!");
}

void NetworkManager::OnReceiveViewIDBatch(RPCParameters& call)
{
    BitStream in(call.input, (call.numberOfBitsOfData + 7) / 8);
    uint32_t batch = 0;
    if (!in.ReadU32(batch) || call.sender != m_ServerAddress || m_PeerType != kClient)
    {
        NetworkError("Failed receiving RPC batch index");
        return;
    }
    // The batch moves from under way to available. Both steps belong together, as AllocateViewID
    // adds the two numbers to decide whether to ask for more.
    m_ViewIDAllocator.FeedAvailableBatch(batch);
    --m_ViewIDAllocator.OutstandingRequests();
}

// ---------------------------------------------------------------------------
// Instantiate and destroy

Ordel::GameObject* NetworkManager::Instantiate(const NetworkPrefabGUID& prefab, const Vector3f& position,
                                               const Quaternionf& rotation, int group)
{
    auto found = m_AssetToPrefab.find(prefab);
    Ordel::GameObject* source = found != m_AssetToPrefab.end() ? found->second.Resolve() : nullptr;
    if (m_PeerType == kDisconnected || source == nullptr || source->GetTransformPtr() == nullptr)
    {
        NetworkError("Network.Instantiate failed: not connected, or the prefab is not known to the network manager");
        return nullptr;
    }
    // The prefab's own views are counted before anything is cloned, so running out of view IDs
    // creates no object and sends nothing.
    std::vector<NetworkView*> views;
    CollectViews(*source->GetTransformPtr(), views);
    NetworkMessage::InstantiatePayload payload;
    payload.group = group;
    std::copy(prefab.data, prefab.data + 4, payload.prefab);
    payload.position = position;
    payload.rotation = rotation;
    for (size_t i = 0; i < views.size(); ++i)
    {
        const NetworkViewID id = AllocateViewID();
        if (id.IsUnassigned())
        {
            NetworkError("Network.Instantiate failed: no view IDs are left; wait for the server's next batch");
            return nullptr;
        }
        payload.viewIDs.push_back(id);
    }
    BitStream stream;
    payload.Write(stream);
    const uint64_t now = GetTime();
    // Here first, then the server relays and buffers it for later players.
    stream.ResetReadPointer();
    // The local object is built from the same bytes that the other peers read, so the view IDs
    // land on the same views. The local address marks this peer itself as the sender.
    Ordel::GameObject* instance = InstantiateFromMessage(stream, GetLocalAddress(), now);
    if (m_PeerType == kClient)
        SendCall(*m_Peer, kRPCNetworkInstantiate, stream, m_ServerAddress, &now);
    else
    {
        RelayRPCToOthers(kRPCNetworkInstantiate, stream, UNASSIGNED_SYSTEM_ADDRESS, &now, uint32_t(group));
        AddRPC(kRPCNetworkInstantiate, m_PlayerID, NetworkViewID(), uint32_t(group), stream);
    }
    return instance;
}

void NetworkManager::OnNetworkInstantiate(RPCParameters& call)
{
    BitStream stream(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkMessage::InstantiatePayload payload;
    if (!payload.Read(stream))
    {
        NetworkError(Format("Network.Instantiate from %s refused: malformed payload or view-ID count", call.sender.ToString().c_str()));
        return;
    }
    if (!IsReceivingEnabled(call.sender, uint32_t(payload.group)))
    {
        NetworkInfo("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // Only the server, or a player with view IDs of its own batches, creates objects.
    for (const NetworkViewID& id : payload.viewIDs)
        if (!MayAct(call.sender, id))
        {
            NetworkError(Format("Network.Instantiate from %s refused: view ID '%s' is not the sender's", call.sender.ToString().c_str(), id.ToString().c_str()));
            return;
        }
    if (m_PeerType != kClient && m_PeerType != kServer)
        return;
    // The payload was read once for the checks; InstantiateFromMessage reads it again and needs
    // the stream at its start.
    stream.ResetReadPointer();
    // An instantiation refused here (no such prefab, no such component) is
    // passed on to nobody and kept for nobody.
    if (InstantiateFromMessage(stream, call.sender, call.remoteTimestamp) == nullptr)
        return;
    BitStream exact;
    exact.WriteBits(call.input, call.numberOfBitsOfData, false);
    // 6 is 4 + 2: relay to the others and keep for later players. The entry has no view of its
    // own, so RemoveRPCs with a particular view does not match it; player and group do.
    RelayRPC(call.functionName, 6, NetworkViewID(), uint32_t(payload.group), call.sender, call.remoteTimestamp, exact);
}

// Shared by the local and the remote path. Null means that no usable object came of it, which
// stops OnNetworkInstantiate from relaying.
Ordel::GameObject* NetworkManager::InstantiateFromMessage(BitStream& stream, const SystemAddress& sender,
                                                          uint64_t timestamp)
{
    NetworkMessage::InstantiatePayload payload;
    if (!payload.Read(stream))
        return nullptr;
    NetworkPrefabGUID key;
    std::copy(payload.prefab, payload.prefab + 4, key.data);
    auto found = m_AssetToPrefab.find(key);
    if (found == m_AssetToPrefab.end())
    {
        NetworkError("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    Ordel::GameObject* prefab = found->second.Resolve();
    if (prefab == nullptr)
    {
        NetworkError("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    // 255 stands for the game object as a whole; another value picks one component and must lie
    // below the component count: with 3 components, 0 to 2.
    if (payload.componentIndex != 255)
    {
        if (payload.componentIndex >= prefab->GetComponentCount())
        {
            NetworkError("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentPtrAtIndex(payload.componentIndex);
    }
    Object* clone = CloneWithPose(*source, payload.position, payload.rotation);
    Ordel::GameObject* instance = CastToGameObject(clone);
    if (instance == nullptr)
        if (Ordel::Component* component = CastToComponent(clone))
            instance = component->GetGameObjectPtr();
    if (instance == nullptr || instance->GetTransformPtr() == nullptr)
        return nullptr;
    std::vector<NetworkView*> views;
    CollectViews(*instance->GetTransformPtr(), views);
    // The shorter list sets the limit, so a mismatch indexes neither list out of range. The object
    // is kept in that case and the mismatch is logged.
    const size_t assigned = std::min(views.size(), payload.viewIDs.size());
    for (size_t i = 0; i < assigned; ++i)
    {
        views[i]->AttachToManager(this);
        views[i]->SetViewID(payload.viewIDs[i]);
        views[i]->SetGroup(uint32_t(payload.group));
    }
    if (views.size() != payload.viewIDs.size())
        NetworkError("Network.Instantiate received non-matching number of view id's as contained in prefab");
    // Comes last, so that the receiver of the notice finds the views with their IDs and group in
    // place.
    if (g_InstantiatedNotifier != nullptr)
    {
        NetworkMessageInfo info;
        info.timestamp = double(timestamp) / 1000.0;
        info.sender = sender == GetLocalAddress() ? m_PlayerID : AddressToPlayerID(sender);
        g_InstantiatedNotifier(*instance, info);
    }
    return instance;
}

bool NetworkManager::NetworkDestroy(const NetworkViewID& id)
{
    NetworkView* view = ViewIDToNetworkView(id);
    if (view == nullptr || m_PeerType == kDisconnected)
        return false;
    // Tested before anything is destroyed, so that a client does not remove its own copy of an
    // object when the server would refuse the request and the others would keep theirs.
    if (m_PeerType == kClient && !WasViewIdAllocatedByMe(id))
    {
        NetworkError(Format("Couldn't destroy view '%s': only the server or its owner may", id.ToString().c_str()));
        return false;
    }
    // ID and group are taken while the view still exists: it goes with its game object, and both
    // are needed for the message afterwards.
    BitStream stream;
    id.Write(stream);
    const uint32_t group = view->GetGroup();
    if (Ordel::GameObject* go = view->GetGameObjectPtr())
        DestroyObjectHighLevel(go);
    if (m_PeerType == kClient)
        return SendCall(*m_Peer, kRPCNetworkDestroy, stream, m_ServerAddress, nullptr);
    RelayRPCToOthers(kRPCNetworkDestroy, stream, UNASSIGNED_SYSTEM_ADDRESS, nullptr, group);
    return true;
}

void NetworkManager::DestroyPlayerObjects(int playerID)
{
    // The IDs are collected first, because destroying an object can unregister views and so change
    // m_AllViews under the loop. If one object carries several of them, the later IDs are no
    // longer found and NetworkDestroy returns false for them.
    std::vector<NetworkViewID> owned;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().m_Type == NetworkViewID::kAllocatedID && GetViewIDOwner(view->GetViewID()) == playerID)
            owned.push_back(view->GetViewID());
    for (const NetworkViewID& id : owned)
        NetworkDestroy(id);
}

void NetworkManager::OnNetworkDestroy(RPCParameters& call)
{
    BitStream stream(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID id;
    if (!id.Read(stream))
    {
        NetworkError(Format("Malformed Network.Destroy from %s", call.sender.ToString().c_str()));
        return;
    }
    NetworkLog(Format("Network destroying view ID '%s'", id.ToString().c_str()));
    // Only the server, or the player that owns the view, destroys it.
    if (!MayAct(call.sender, id))
    {
        NetworkError(Format("Network.Destroy of view '%s' from %s refused: only the server or the view's owner may destroy it",
                            id.ToString().c_str(), call.sender.ToString().c_str()));
        return;
    }
    // Stays 0 if the view is not found here; a server still passes the message on, to the players
    // whose send groups include group 0.
    uint32_t group = 0;
    if (NetworkView* view = ViewIDToNetworkView(id))
    {
        group = view->GetGroup();
        if (Ordel::GameObject* go = view->GetGameObjectPtr())
            DestroyObjectHighLevel(go);
    }
    else
        NetworkError(Format("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.", id.ToString().c_str()));
    if (m_PeerType == kServer)
    {
        BitStream exact;
        exact.WriteBits(call.input, call.numberOfBitsOfData, false);
        // The sender is skipped: NetworkDestroy removed its object before the message was sent.
        RelayRPCToOthers(kRPCNetworkDestroy, exact, call.sender, nullptr, group);
    }
}

// ---------------------------------------------------------------------------
// Views

void NetworkManager::RegisterView(NetworkView& view, bool synchronised)
{
    // Registering again first takes the view out of its lists, so it appears once and can change
    // between the synchronised and the other list.
    UnregisterView(view);
    (synchronised ? m_SyncViews : m_NonSyncViews).push_back(&view);
    m_AllViews.push_back(&view);
}

void NetworkManager::UnregisterView(NetworkView& view)
{
    for (std::vector<NetworkView*>* list : {&m_SyncViews, &m_NonSyncViews, &m_AllViews})
        list->erase(std::remove(list->begin(), list->end(), &view), list->end());
}

NetworkView* NetworkManager::ViewIDToNetworkView(const NetworkViewID& id)
{
    for (std::vector<NetworkView*>* list : {&m_SyncViews, &m_NonSyncViews})
        for (NetworkView* view : *list)
            if (view->GetViewID() == id)
                return view;
    // A miss is reported as well as returned, so this lookup suits IDs that are expected to exist;
    // callers have to test for null.
    Report(Format("View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str()));
    return nullptr;
}

NetworkViewID NetworkManager::GetUnusedSceneViewID() const
{
    // Gaps are not filled: IDs 1, 2 and 7 give 8. With no scene views the result is 1, as 0 is an
    // ID that ValidateSceneViewID rejects.
    uint32_t highest = 0;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().IsSceneID())
            highest = std::max(highest, view->GetViewID().m_ID);
    return NetworkViewID::Scene(highest + 1);
}

NetworkViewID NetworkManager::ValidateSceneViewID(NetworkView& view, const NetworkViewID& id)
{
    // An ID fails if it is not a scene ID, is 0, or is held by another view; the view's own hold
    // on it is no conflict. The caller gets back the ID to use and has to set it, as the view is
    // not changed here.
    bool valid = id.IsSceneID() && id.m_ID != 0;
    for (std::vector<NetworkView*>* list : {&m_SyncViews, &m_NonSyncViews})
        for (NetworkView* other : *list)
            if (other != &view && other->GetViewID() == id)
                valid = false;
    if (valid)
        return id;
    LogString(Format("Fixing invalid scene view ID %s", id.ToString().c_str()));
    return GetUnusedSceneViewID();
}

// ---------------------------------------------------------------------------
// Relay proxy

void NetworkManager::HandleProxyInit()
{
    // Only the configured proxy may speak for it.
    if (!m_UseProxy || m_Packet->systemAddress != m_ProxyAddress || m_PeerType != kServer)
    {
        NetworkError(Format("Proxy message from %s ignored: it is not the configured proxy", m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    BitStream in(m_Packet->data, m_Packet->length);
    uint32_t version = 0;
    uint16_t port = 0;
    // The message holds 8 bits of ID, 32 of version and 16 of port; a shorter one is dropped
    // without a broadcast.
    if (!in.IgnoreBits(8) || !in.ReadU32(version) || !in.ReadU16(port))
        return;
    NetworkLog(Format("Proxy version %d", int(version)));
    // Port 0 means that the proxy has none to give. Both outcomes are broadcast as
    // kServerInitialized and differ in the code: -2 with a relay port, -1 without.
    if (port != 0)
    {
        m_RelayPort = port;
        NetworkLog(Format("Successfully initialized relay service from proxy server. Using port %u.", unsigned(port)));
        Broadcast(kServerInitialized, -2);
    }
    else
    {
        NetworkLog("Failed to initialize relay service from proxy server. No available ports reported.");
        Broadcast(kServerInitialized, -1);
    }
}

void NetworkManager::HandleRelayedFromProxy()
{
    if (!m_UseProxy || m_Packet->systemAddress != m_ProxyAddress || m_PeerType != kServer)
    {
        NetworkError(Format("Relayed message from %s ignored: it is not the configured proxy", m_Packet->systemAddress.ToString().c_str()));
        return;
    }
    m_Scratch = BitStream(m_Packet->data, m_Packet->length);
    SystemAddress origin;
    // The inner message starts at byte 7, after 1 byte of ID and 6 of address, so at least 8 bytes
    // are needed for its own ID to exist.
    if (!m_Scratch.IgnoreBits(8) || !origin.Read(m_Scratch) || m_Packet->length < 8)
        return;
    const uint8_t inner = NetworkMessage::PacketID(m_Packet->data + 7, m_Packet->length - 7);
    switch (inner)
    {
    case ID_RPC:
        // The origin is passed as the sender, so the handlers check and answer the client, not the
        // proxy that delivered the packet.
        if (const char* error = m_Peer->HandleRPCPacket(m_Packet->data + 7, m_Packet->length - 7, origin))
            NetworkError(Format("Error receiving proxy RPC: %s", error));
        return;
    case ID_DISCONNECTION_NOTIFICATION:
        NetworkInfo(Format("A proxied client has disconnected from this server. Player ID %d, IP %s", AddressToPlayerID(origin), origin.ToString().c_str()));
        ClientDisconnected(origin);
        return;
    case NetworkMessage::kStateUpdate:
    case NetworkMessage::kInitialState:
        NetworkLog(Format("State update from client %s, through proxy", origin.ToString().c_str()));
        ReceiveStateUpdate(origin);
        return;
    case NetworkMessage::kClientInit: {
        uint32_t proxyVersion = 0;
        // m_Scratch stands right after the client's address, so the inner ID is skipped before the
        // version is read; a message too short for it registers no client.
        if (!m_Scratch.IgnoreBits(8) || !m_Scratch.ReadU32(proxyVersion))
            return;
        NetworkLog(Format("Proxy version %d", int(proxyVersion)));
        ClientConnected(origin);
        return;
    }
    default:
        NetworkError(Format("Unhandled relayed message %d from %s", int(inner), m_Packet->systemAddress.ToString().c_str()));
        return;
    }
}
