/*
 * Sends the state of one observed component to other players and applies what arrives for it.
 * SendState sorts the players into those already marked as having an initial state and the rest,
 * Pack writes the message through SerializeObserved, and SendTo hands it to the manager;
 * UnpackState runs the same SerializeObserved in reading mode. With kReliableDeltaCompressed each
 * side keeps the last state as the baseline of the next delta, so the two copies must move in
 * step. m_NewState is scratch space for both directions.
 */
#include "Runtime/Network/NetworkView.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace PeerKit;

namespace
{
NetworkView::SerializeObservedHook g_SerializeObserved = nullptr;

// Also passed for scale, velocity and angular velocity, not just for positions.
constexpr float kPositionTolerance = 1e-5f;
constexpr float kRotationTolerance = 1e-4f;

// One body serves both directions. The locals start from the transform's present values: writing
// packs them, reading replaces them and then sets all three together, or none after a failed read.
// The order of the Serialize calls is the order in the stream, so sender and receiver must agree
// on it.
bool SerializeTransformState(Transform& transform, StatePacker& packer, bool reading)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.Serialize(position, kPositionTolerance);
    packer.Serialize(rotation, kRotationTolerance);
    packer.Serialize(scale, kPositionTolerance);
    if (reading && packer.Succeeded())
        transform.SetLocalTRS(position, rotation, scale);
    return packer.HasChanged();
}

// Position, rotation, velocity and angular velocity, set through the body in
// that order; a short stream sets nothing.
bool SerializeRigidbodyState(Rigidbody& body, StatePacker& packer, bool reading)
{
    Vector3f position = body.GetPosition();
    Quaternionf rotation = body.GetRotation();
    Vector3f velocity = body.GetVelocity();
    Vector3f angularVelocity = body.GetAngularVelocity();
    packer.Serialize(position, kPositionTolerance);
    packer.Serialize(rotation, kRotationTolerance);
    packer.Serialize(velocity, kPositionTolerance);
    packer.Serialize(angularVelocity, kPositionTolerance);
    if (reading && packer.Succeeded())
    {
        body.SetPosition(position);
        body.SetRotation(rotation);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(angularVelocity);
    }
    return packer.HasChanged();
}

// Grows the vector to reach the slot and fills the gap with false: setting slot 4 in a vector of 2
// gives 5 entries, with 2 and 3 false. A negative slot is ignored.
void SetBit(std::vector<bool>& bits, int slot, bool value)
{
    if (slot < 0)
        return;
    if (size_t(slot) >= bits.size())
        bits.resize(size_t(slot) + 1, false);
    bits[size_t(slot)] = value;
}
} // namespace

void NetworkView::SetSerializeObservedHook(SerializeObservedHook hook)
{
    g_SerializeObserved = hook;
}

NetworkView::NetworkView(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_OwnerAddress.binaryAddress = 0;
}

NetworkView::~NetworkView()
{
    if (m_Manager != nullptr)
        m_Manager->UnregisterView(*this);
}

template<class TransferFunction>
void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", 16);
}

void NetworkView::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // A scene ID takes the level prefix the manager holds at load time. The view's own manager
    // comes first, the global one only when none is attached.
    if ((mode & 1) != 0 && m_ViewID.IsSceneID())
        if (NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr())
            m_ViewID.SetLevelPrefix(manager->GetLevelPrefix());
}

void NetworkView::Reset()
{
    Super::Reset();
    // A reference that still resolves is kept; otherwise the object's own Transform is observed.
    if (m_Observed.Resolve() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = GetGameObjectPtr()->QueryComponent<Transform>();
}

// A manager set by AttachToManager is kept; the global one is only the default. A view whose mode
// is kOff is registered too, with the flag false, and m_Registered makes a second call do nothing.
void NetworkView::AddToManager()
{
    if (m_Manager == nullptr)
        m_Manager = GetNetworkManagerPtr();
    if (m_Manager != nullptr && !m_Registered)
    {
        m_Manager->RegisterView(*this, m_StateSynchronization != kOff);
        m_Registered = true;
    }
}

void NetworkView::RemoveFromManager()
{
    if (m_Manager != nullptr && m_Registered)
        m_Manager->UnregisterView(*this);
    m_Registered = false;
}

// A registered view is registered again with the new flag, without being unregistered first, so
// RegisterView has to accept a view it already knows. Otherwise the mode is only stored, and
// AddToManager reads it later.
void NetworkView::SetStateSynchronization(int mode)
{
    m_StateSynchronization = mode;
    if (m_Registered && m_Manager != nullptr)
        m_Manager->RegisterView(*this, mode != kOff);
}

// The old manager is left before m_Manager changes. With null, an added view ends up with the
// global manager, since AddToManager fills in an empty m_Manager.
void NetworkView::AttachToManager(NetworkManager* manager)
{
    if (m_Manager == manager)
        return;
    if (m_Manager != nullptr && m_Registered)
        m_Manager->UnregisterView(*this);
    m_Registered = false;
    m_Manager = manager;
    if (IsAddedToManager())
        AddToManager();
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = m_Manager != nullptr ? m_Manager : GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        manager->NetworkLog(Format("Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                                   m_ViewID.ToString().c_str(), id.ToString().c_str()));
        // While connected, the player's own IDs get the local address; a server looks up the
        // address of other owners; in the remaining cases the address is zero.
        const int owner = manager->GetViewIDOwner(id);
        if (owner == manager->GetPlayerID() && manager->GetPeerType() != NetworkManager::kDisconnected)
            m_OwnerAddress = manager->GetLocalAddress();
        else if (manager->IsServer())
            m_OwnerAddress = manager->PlayerIDToAddress(owner);
        else
            m_OwnerAddress = SystemAddress(), m_OwnerAddress.binaryAddress = 0;
        m_Scope.resize(size_t(manager->GetScopeSlotCount()), true);
    }
    m_ViewID = id;
}

void NetworkView::ClearInitialState()
{
    m_InitialStateSent.clear();
    m_OwnerAddress.binaryAddress = 0;
}

void NetworkView::SetScope(int slot, bool inScope)
{
    SetBit(m_Scope, slot, inScope);
}

// Not a pure query: a slot past the end is put in scope, and stored so, before it is read.
bool NetworkView::CheckScope(int slot)
{
    if (slot < 0)
        return false;
    if (size_t(slot) >= m_Scope.size())
        SetScope(slot, true);
    return m_Scope[size_t(slot)];
}

// Clearing a slot past the end needn't grow the vector, because GetInitialStateSent reads such a
// slot as false.
void NetworkView::SetInitialStateSent(int slot, bool sent)
{
    if (slot >= 0 && (size_t(slot) < m_InitialStateSent.size() || sent))
        SetBit(m_InitialStateSent, slot, sent);
}

bool NetworkView::GetInitialStateSent(int slot) const
{
    return slot >= 0 && size_t(slot) < m_InitialStateSent.size() && m_InitialStateSent[size_t(slot)];
}

// Rigidbody and Transform are handled here; another component goes to the hook, which reports
// through handled whether it dealt with it. The result says whether the state changed: Pack passes
// it up to SendState, while UnpackState ignores it and asks the packer about success instead.
bool NetworkView::SerializeObserved(StatePacker& packer, const NetworkMessageInfo& info, bool reading)
{
    Ordel::Component* observed = m_Observed.Resolve();
    if (observed == nullptr)
    {
        if (reading)
            LogString("Receiving state for an object whose network view exists but the observed object no longer exists");
        return false;
    }
    if (Rigidbody* body = dynamic_pptr_cast<Rigidbody>(observed))
        return SerializeRigidbodyState(*body, packer, reading);
    if (Transform* transform = dynamic_pptr_cast<Transform>(observed))
        return SerializeTransformState(*transform, packer, reading);
    bool handled = false;
    bool changed = g_SerializeObserved != nullptr && g_SerializeObserved(*observed, packer, info, handled);
    if (handled)
        return changed;
    if (reading)
        ErrorStringWithInstanceID("Network View synchronization error. Received packet but the observed class is not supported as a synchronization type", GetInstanceID());
    else if (m_Manager != nullptr)
        m_Manager->NetworkError(Format("Network View synchronization of  %s is not supported. Pack the state manually from a script.", observed->GetClassName()));
    return false;
}

// m_Manager must be set, and previous must not be null when newState is given. With newState the
// packer works against the previous state and collects the new one; without it there is no
// baseline.
bool NetworkView::Pack(BitStream& out, uint8_t messageID, std::vector<uint8_t>* newState,
                       const std::vector<uint8_t>* previous)
{
    out.Reset();
    if (m_Manager->m_UseProxy && m_Manager->IsClient())
        out.WriteU8(NetworkMessage::kProxyClientMessage);
    NetworkMessage::WriteTimestamp(out, GetTime());
    out.WriteU8(messageID);
    m_ViewID.Write(out);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (newState != nullptr)
    {
        newState->clear();
        StatePacker packer(out, newState, previous->data(), int(previous->size()), false);
        return SerializeObserved(packer, info, false);
    }
    StatePacker packer(out, false);
    return SerializeObserved(packer, info, false);
}

void NetworkView::SendTo(const std::vector<int>& players, const BitStream& message, bool initial)
{
    // For a joiner whose buffer replay is running, SendToPlayer drops unreliable messages but
    // returns true, so a dropped update raises no error below.
    const PacketReliability reliability =
        initial || m_StateSynchronization == kReliableDeltaCompressed ? RELIABLE_ORDERED : UNRELIABLE_SEQUENCED;
    for (int index : players)
    {
        const NetworkPlayerRecord& player = m_Manager->m_Players[size_t(index)];
        if (!m_Manager->SendToPlayer(player, message, reliability))
            m_Manager->NetworkError(initial ? "Failed to send initial update" : "Failed to send state update");
    }
}

void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    if (m_Manager == nullptr)
        return;
    m_UpdateTargets.clear();
    m_InitialTargets.clear();
    const bool client = m_Manager->IsClient();
    const std::vector<NetworkPlayerRecord>& players = m_Manager->m_Players;
    for (size_t i = 0; i < players.size(); ++i)
    {
        const NetworkPlayerRecord& player = players[i];
        bool qualifies = client;
        // A client sends to every listed player in scope, whatever the target. Otherwise the
        // target is the one player left out of a broadcast, or the only one served without it.
        if (!client)
            qualifies = (broadcast ? player.address != target : player.address == target) &&
                        m_Manager->IsSendingEnabled(player.address, m_Group);
        if (!qualifies || !CheckScope(player.scopeIndex))
            continue;
        if (GetInitialStateSent(player.scopeIndex))
            m_UpdateTargets.push_back(int(i));
        else
        {
            m_InitialTargets.push_back(int(i));
            SetInitialStateSent(player.scopeIndex, true);
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    // Updates go before initial states because both can replace m_LastSentState. If S1 was sent
    // last and the state is now S2, known players get S2 as a delta from S1, newcomers get S2 from
    // empty, and S2 becomes the shared baseline. In the reverse order known players would get a
    // delta from S2, which they never received.
    if (!m_UpdateTargets.empty())
    {
        const bool changed = Pack(m_Message, NetworkMessage::kStateUpdate, delta ? &m_NewState : nullptr, &m_LastSentState);
        if (changed)
        {
            SendTo(m_UpdateTargets, m_Message, false);
            m_Manager->NetworkLog(Format("Sending generic state update, broadcast %s, view ID '%s'\n",
                                         broadcast ? "on" : "off", m_ViewID.ToString().c_str()));
            if (delta)
                m_LastSentState.swap(m_NewState);
        }
    }
    if (!m_InitialTargets.empty())
    {
        const std::vector<uint8_t> empty;
        // The result is ignored: a newcomer needs the state even if nothing has changed.
        Pack(m_Message, NetworkMessage::kInitialState, delta ? &m_NewState : nullptr, &empty);
        SendTo(m_InitialTargets, m_Message, true);
        m_Manager->NetworkLog(Format("Sending generic initial state update, broadcast %s, view ID '%s'\n",
                                     broadcast ? "on" : "off", m_ViewID.ToString().c_str()));
        if (delta)
            m_LastSentState.swap(m_NewState);
    }
}

void NetworkView::UnpackState(BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID)
{
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    const bool initial = messageID == NetworkMessage::kInitialState;
    // A delta can't be read without the state it was taken from; in the other modes an update may
    // come first.
    if (!initial && delta && !m_InitialStateReceived)
    {
        if (m_Manager != nullptr)
            m_Manager->NetworkError(Format("Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                                           m_ViewID.ToString().c_str()));
        return;
    }
    // An initial state restarts the delta chain from empty.
    static const std::vector<uint8_t> empty;
    const std::vector<uint8_t>& previous = initial ? empty : m_LastReceivedState;
    m_NewState.clear();
    StatePacker packer = delta ? StatePacker(stream, &m_NewState, previous.data(), int(previous.size()), true)
                               : StatePacker(stream, true);
    SerializeObserved(packer, info, true);
    if (!packer.Succeeded())
    {
        // A short or malformed state: what was held stays, the chain goes on from it.
        if (m_Manager != nullptr)
            m_Manager->NetworkError(Format("Received a malformed state for view ID %s from player %d. Ignoring message.",
                                           m_ViewID.ToString().c_str(), info.sender));
        return;
    }
    if (initial)
        m_InitialStateReceived = true;
    // Swapped only after a successful read: the packer was given a pointer to the previous state,
    // and a failed message must leave the baseline as it was.
    m_LastReceivedState.swap(m_NewState);
    if (!delta)
        m_LastReceivedState.clear();
    if (m_Manager != nullptr)
        m_Manager->NetworkLog(Format("Received state update for view ID %s\n", m_ViewID.ToString().c_str()));
}

IMPLEMENT_CLASS(NetworkView)
IMPLEMENT_OBJECT_SERIALIZE(NetworkView)
