#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkUtility.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

using namespace PeerKit;
using namespace NetworkMessage;

namespace
{
// Peers of the managers alive in this process (more than one in tests).
std::vector<NetworkManager*> g_Managers;

template<void (NetworkManager::*Handler)(RPCParameters&)>
void Dispatch(RPCParameters* call)
{
    if (NetworkManager* manager = NetworkManager::FromPeer(call->recipient))
        (manager->*Handler)(*call);
}
} // namespace

NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(GetGlobalManagerPtr(ManagerContext::kNetworkManager));
}

NetworkManager* NetworkManager::FromPeer(Peer* peer)
{
    for (NetworkManager* manager : g_Managers)
        if (manager->m_Peer == peer)
            return manager;
    return nullptr;
}

NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Peer = Peer::Create();
    g_Managers.push_back(this);
    RegisterRPC(kRPCNetworkInstantiate, &Dispatch<&NetworkManager::OnNetworkInstantiate>);
    RegisterRPC(kRPCReceiveViewIDBatch, &Dispatch<&NetworkManager::OnReceiveViewIDBatch>);
    RegisterRPC(kRPCRequestViewIDBatch, &Dispatch<&NetworkManager::OnRequestViewIDBatch>);
    RegisterRPC(kRPCNetworkDestroy, &Dispatch<&NetworkManager::OnNetworkDestroy>);
    AcceptScriptRPCs();
    Disconnect(0, true);
    ResetServiceAddresses();
}

NetworkManager::~NetworkManager()
{
    StopPings();
    ReleaseQueuedPings();
    m_ConnectionTester.reset();
    Peer::Destroy(m_Peer);
    m_Peer = nullptr;
    g_Managers.erase(std::remove(g_Managers.begin(), g_Managers.end(), this), g_Managers.end());
    for (NetworkView* view : m_AllViews)
        view->ForgetManager();
}

template<class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab", 1);
}

void NetworkManager::PostLoad(int mode)
{
    Super::PostLoad(mode);
    // GUID order, first insert kept: a prefab under two GUIDs maps to the smaller.
    m_PrefabToAsset.clear();
    for (const auto& entry : m_AssetToPrefab)
        m_PrefabToAsset.emplace(entry.second.GetInstanceID(), entry.first);
}

bool NetworkManager::FindPrefabGUID(int prefabInstanceID, NetworkPrefabGUID& guid) const
{
    auto found = m_PrefabToAsset.find(prefabInstanceID);
    if (found == m_PrefabToAsset.end())
        return false;
    guid = found->second;
    return true;
}

// ---------------------------------------------------------------------------
// Logging

bool NetworkManager::Admit(RateLimit& limit, size_t perSecond, const char* what)
{
    // Peers decide how often these are written: a window of one second holds
    // a fixed number, the rest are counted and summed up afterwards.
    const uint64_t now = GetTime();
    if (now - limit.windowStart >= 1000)
    {
        if (limit.suppressed > 0)
            ErrorString(Format("%d more network %s were not logged in the last second", limit.suppressed, what));
        limit.windowStart = now;
        limit.inWindow = 0;
        limit.suppressed = 0;
    }
    if (size_t(limit.inWindow) >= perSecond)
    {
        ++limit.suppressed;
        return false;
    }
    ++limit.inWindow;
    return true;
}

void NetworkManager::Report(const std::string& text)
{
    if (Admit(m_ErrorLimit, kMaxPacketErrorsPerSecond, "errors"))
        ErrorString(text);
}

void NetworkManager::LogPacket(const std::string& text)
{
    if (Admit(m_LogLimit, kMaxPacketLogsPerSecond, "log lines"))
        LogString(text);
}

void NetworkManager::NetworkError(const std::string& text)
{
    if (m_DebugLevel >= 0)
        Report(text);
}

void NetworkManager::NetworkInfo(const std::string& text)
{
    if (m_DebugLevel >= 1)
        LogPacket(text);
}

void NetworkManager::NetworkLog(const std::string& text)
{
    if (m_DebugLevel >= 2)
        LogPacket(text);
}

void NetworkManager::LogConnection(const std::string& text)
{
    if (m_LogConnections)
        LogPacket(text);
}

void NetworkManager::Broadcast(const MessageIdentifier& message, int value)
{
    BroadcastToAllGameObjects(message, message.parameterClassId, value);
}

// ---------------------------------------------------------------------------
// Connection control

int NetworkManager::InitializeServer(int connections, uint16_t port, const char* bindHost, bool useNat)
{
    if (m_PeerType != kDisconnected || m_Peer->IsActive())
    {
        Report("Failed to initialize network interface. Is the listen port already in use?");
        return -1;
    }
    // Room beside the players for the facilitator, the proxy and the tester.
    if (connections < 0 || !m_Peer->Startup(connections + 3, port, bindHost))
    {
        Report(Format("Failed to initialize network interface. Is the listen port (%d) already in use?", int(port)));
        return -1;
    }
    m_Peer->SetMaximumIncomingConnections(connections);
    // One address (a player's machine, or a flood's) holds a quarter of the
    // slots at most; a connection that never says it is a player goes, and
    // makes room for one that does.
    m_Peer->SetMaximumConnectionsPerAddress(std::max(int(kMinConnectionsPerAddress), connections / 4));
    m_Peer->SetConfirmDeadline(kClientInitDeadlineMs);
    m_PeerType = kServer;
    m_PlayerID = 0;
    m_HighestPlayerID = 0;
    m_SendingGroups = 0xFFFFFFFFu;
    m_PlayerLimit = connections;
    m_ViewIDAllocator.Initialize(m_ViewIDAllocator.GetBatchSize(), m_MinimumAllocatableViewIDs, 0, 0);
    NetworkInfo(Format("Running as server. Player ID is %d.", m_PlayerID));
    Broadcast(kServerInitialized, m_PlayerID);
    return StartServices(useNat);
}

int NetworkManager::Connect(const char* host, uint16_t port, const char* password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(2, 0))
    {
        Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
               "connections.");
        return -3;
    }
    SetUseNat(false);
    m_AwaitingPunchthrough = false;
    const std::string given = password != nullptr ? password : "";
    if (m_UseProxy)
    {
        // The proxy is connected with its own password; the server's address
        // and password travel in the init message.
        if (!ResolveProxyAddress() || !ConnectToService(m_ProxyAddress, m_ProxyPassword.data(), int(m_ProxyPassword.size())))
        {
            Report(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return -2;
        }
        NetworkInfo(Format("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str()));
        SystemAddress server;
        if (!server.SetAddress(host))
        {
            Report(Format("Cannot resolve server address %s", host != nullptr ? host : ""));
            return -3;
        }
        server.port = port;
        m_ServerAddress = server;
        m_ServerPassword = given;
        NetworkInfo("Running as client. No player ID set yet.");
        return 0;
    }
    if (!m_Peer->Connect(host, port, given.data(), int(given.size()), 12, 500))
    {
        Report("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
               "connections.");
        return -3;
    }
    m_ServerPassword = given;
    NetworkInfo("Running as client. No player ID set yet.");
    return 0;
}

void NetworkManager::Disconnect(int blockMs, bool resetSecurity)
{
    if (this == GetNetworkManagerPtr())
        if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        {
            master->UnregisterHost();
            master->Disconnect();
        }
    m_Peer->Shutdown(uint32_t(blockMs > 0 ? blockMs : 0));
    if (m_PeerType == kServer || m_PeerType == kClient)
        Broadcast(kDisconnectedFromServer, ID_DISCONNECTION_NOTIFICATION);
    if (resetSecurity)
        m_Peer->SetIncomingPassword(nullptr, 0);
    ResetState();
}

void NetworkManager::ResetState()
{
    m_Players.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_SendingGroups = 0;
    m_LevelPrefix = 0;
    m_RPCBuffer.clear();
    m_Replays.clear();
    m_BufferedBytes = 0;
    m_OwnBufferRefused = false;
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_AwaitingPong = false;
    m_LastSendTime = -1.0;
    m_UsedScopeIndices.clear();
    m_UsedScopeIndices.shrink_to_fit();
    for (NetworkView* view : m_AllViews)
        view->ClearInitialState();
}

void NetworkManager::OnQuit()
{
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    SetUseNat(false);
    m_ConnectionTester.reset();
    m_ConnectionTesterStatus = ConnectionTester::kUndetermined;
    m_PlayerLimit = 0;
    StopPings();
    ResetServiceAddresses();
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password.data(), int(password.size()));
}

bool NetworkManager::IsPasswordProtected() const
{
    return !m_Peer->GetIncomingPassword().empty();
}

void NetworkManager::SetProxy(const SystemAddress& proxy, bool useProxy)
{
    m_ProxyAddress = proxy;
    m_UseProxy = useProxy;
}

// ---------------------------------------------------------------------------
// Queries

SystemAddress NetworkManager::GetLocalAddress() const
{
    return m_Peer->GetInternalID();
}

uint16_t NetworkManager::GetLocalPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetMyGUID().ToString();
}

std::string NetworkManager::GetExternalIP() const
{
    return m_Peer->GetExternalID(m_ServerAddress).ToString(false);
}

uint16_t NetworkManager::GetExternalPort() const
{
    return m_Peer->GetExternalID(m_ServerAddress).port;
}

int NetworkManager::AddressToPlayerID(const SystemAddress& address) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return player.playerID;
    return -1;
}

SystemAddress NetworkManager::PlayerIDToAddress(int playerID) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return player.address;
    return UNASSIGNED_SYSTEM_ADDRESS;
}

NetworkPlayerRecord* NetworkManager::FindPlayer(int playerID)
{
    for (NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return &player;
    return nullptr;
}

NetworkPlayerRecord* NetworkManager::FindPlayerByAddress(const SystemAddress& address)
{
    for (NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return &player;
    return nullptr;
}

std::string NetworkManager::GetIPAddress(int playerID) const
{
    if (playerID == -2 && m_PeerType == kServer && m_UseProxy)
        return m_ProxyAddress.ToString(false);
    if (playerID == m_PlayerID && m_PeerType != kDisconnected)
        return GetLocalAddress().ToString(false);
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return player.address.ToString(false);
    return std::string();
}

int NetworkManager::GetPort(int playerID) const
{
    if (playerID == -2 && m_PeerType == kServer && m_UseProxy)
        return m_RelayPort;
    if (playerID == m_PlayerID && m_PeerType != kDisconnected)
        return GetLocalPort();
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return player.address.port;
    return 0;
}

std::string NetworkManager::GetGUID(int playerID) const
{
    if (playerID == -2 && m_PeerType == kServer && m_UseProxy)
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    if (playerID == m_PlayerID && m_PeerType != kDisconnected)
        return GetLocalGUID();
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return player.guid.empty() ? std::string("0") : player.guid;
    return "0";
}

bool NetworkManager::IsReceivingEnabled(const SystemAddress& address, uint32_t group) const
{
    if (group >= 32)
        return false;
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return (player.receiveGroups & (1u << group)) != 0;
    return false;
}

bool NetworkManager::IsSendingEnabled(const SystemAddress& address, uint32_t group) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return group < 32 && (player.sendGroups & (1u << group)) != 0;
    const_cast<NetworkManager*>(this)->NetworkInfo(
        Format("NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str()));
    return false;
}

void NetworkManager::SetReceivingEnabled(int playerID, uint32_t group, bool enabled)
{
    if (NetworkPlayerRecord* player = FindPlayer(playerID))
        if (group < 32)
            player->receiveGroups = enabled ? (player->receiveGroups | (1u << group)) : (player->receiveGroups & ~(1u << group));
}

void NetworkManager::SetSendingEnabled(int playerID, uint32_t group, bool enabled)
{
    if (NetworkPlayerRecord* player = FindPlayer(playerID))
        if (group < 32)
            player->sendGroups = enabled ? (player->sendGroups | (1u << group)) : (player->sendGroups & ~(1u << group));
}

void NetworkManager::SetSendingGroupEnabled(uint32_t group, bool enabled)
{
    if (group < 32)
        m_SendingGroups = enabled ? (m_SendingGroups | (1u << group)) : (m_SendingGroups & ~(1u << group));
}

std::string NetworkManager::GetIncomingPassword() const
{
    return m_Peer->GetIncomingPassword();
}

bool NetworkManager::IsFromServer(const SystemAddress& sender) const
{
    return sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress);
}

// The server, or the player that owns the view (by its batch), may act for it.
bool NetworkManager::MayAct(const SystemAddress& sender, const NetworkViewID& view) const
{
    if (m_PeerType == kClient)
        return IsFromServer(sender);
    if (m_PeerType != kServer)
        return false;
    const int player = AddressToPlayerID(sender);
    return player >= 0 && view.m_Type == NetworkViewID::kAllocatedID && m_ViewIDAllocator.FindOwner(view) == player;
}

IMPLEMENT_CLASS(NetworkManager)
IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)
