#pragma once

// The network manager (class 149, global slot 15): one peer, the connected
// players, the registered network views, the view-ID allocator and the RPC
// buffer. Once a frame the player loop's NetworkUpdate drains the peer's
// packets, dispatches each by its message ID and sends the state of the
// synchronised views at the send rate. The same process is disconnected, a
// server or a client; clients talk only to their server.
//
// Everything a peer sends is checked before use: counts and sizes, who may
// instantiate, destroy or send state for a view (the server or the view's
// owner), who may relay (only the configured proxy), whose buffered calls a
// client may remove (its own), and how much one player may ask for (view-ID
// batches, buffered calls by count and bytes, and all players' buffered
// calls together). Connection events count only when the peer layer made
// them: the same IDs sent as data are malformed messages. Per-packet errors
// and logs are rate-limited.

#include "External/peerkit/PeerKit.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class ConnectionTester;
class PingTime;
class NetworkView;
struct NetworkMessageInfo;
namespace Ordel { class GameObject; }

// A peer this process talks to; on a client the only one is its server.
struct NetworkPlayerRecord
{
    int playerID = -1;
    int scopeIndex = 0;
    PeerKit::SystemAddress address;
    uint32_t receiveGroups = 0xFFFFFFFFu;
    uint32_t sendGroups = 0xFFFFFFFFu;
    bool disconnecting = false;
    bool relayed = false;
    bool initialized = false; // its client init was handled (server)
    std::string guid;
    int buffered = 0;          // its calls in the RPC buffer
    size_t bufferedBytes = 0;  // and what they hold
    bool bufferRefused = false; // a call of it was refused a place (reported once)
};

struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int playerID = 0;
    uint32_t group = 0;
    PeerKit::BitStream data;
    size_t bytes = 0; // what the entry holds, as the buffer's bounds count it
};

// The buffer replayed to one joiner, a slice a frame. It holds the entries
// as the buffer stood when the player joined (entries removed meanwhile
// stay alive for it), and every reliable message sent to the player since,
// which goes out after the last entry so that the joiner sees the order a
// replay in one go would give.
struct BufferReplay
{
    struct Held
    {
        std::vector<uint8_t> bytes;
        PeerKit::PacketReliability reliability;
    };
    PeerKit::SystemAddress address;
    int playerID = -1;
    std::vector<std::shared_ptr<const BufferedRPC>> entries;
    size_t next = 0;
    uint64_t timestamp = 0; // one for every entry: when the replay began
    std::deque<Held> held;
    size_t heldBytes = 0;
};

// The prefab key of network instantiation: four 32-bit words, compared as
// unsigned numbers, first word first. Stored as "GUID" with "data[0]".."data[3]".
struct NetworkPrefabGUID
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(NetworkPrefabGUID, "GUID")
    uint32_t data[4];

    bool operator<(const NetworkPrefabGUID& o) const
    {
        return std::lexicographical_compare(data, data + 4, o.data, o.data + 4);
    }
    bool operator==(const NetworkPrefabGUID& o) const { return std::equal(data, data + 4, o.data); }
};

template<class TransferFunction>
void NetworkPrefabGUID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(data[0], "data[0]");
    transfer.Transfer(data[1], "data[1]");
    transfer.Transfer(data[2], "data[2]");
    transfer.Transfer(data[3], "data[3]");
}

class NetworkManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NetworkManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(NetworkManager)

public:
    enum PeerType
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2
    };
    // Caps on what one player, and all of them, may hold. The buffer
    // replays to a joiner a slice a frame (calls and bytes per frame); what
    // the joiner is sent meanwhile waits behind it, up to its own cap, beyond
    // which the rest of the replay goes at once.
    enum : size_t
    {
        kReplayCallsPerFrame = 256,
        kReplayBytesPerFrame = 128 * 1024,
        kMaxHeldBytesPerJoiner = 4 * 1024 * 1024,
        kMaxBatchesPerPlayer = 64,
        kMaxBufferedRPCsPerPlayer = 1024,
        kMaxBufferedBytesPerPlayer = 256 * 1024,
        kMaxBufferedRPCs = 8192,
        kMaxBufferedBytes = 4 * 1024 * 1024,
        kMaxPacketErrorsPerSecond = 20,
        kMaxPacketLogsPerSecond = 50,
        // The time a frame spends on arriving packets, at most.
        kPacketTimeBudgetMs = 4,
        // A connection to a server that has not sent its client init this
        // long after the peer layer's hello is let go (a client sends it at
        // once); and the connections one address may hold, at least.
        kClientInitDeadlineMs = 5000,
        kMinConnectionsPerAddress = 4
    };

    NetworkManager(MemLabelId label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void NetworkUpdate() override;
    // Handles one packet as the frame's dispatch does (the fuzz target feeds
    // its packets through here).
    void HandlePacket(PeerKit::Packet& packet);

    // Connection control. 0 on success; the outcome of a connect arrives
    // later as a script message.
    // With useNat the server stays connected to the facilitator, so that
    // clients can reach it by its GUID; with the proxy set it also asks the
    // relay proxy for a relay port.
    int InitializeServer(int connections, uint16_t port, const char* bindHost = nullptr, bool useNat = false);
    int Connect(const char* host, uint16_t port, const char* password);
    // Reaches a server by its GUID through the facilitator (punch-through).
    int ConnectByGUID(const std::string& guid, const char* password);
    // Pings every address and connects to the first that answers (within
    // five seconds, else OnFailedToConnect -5).
    int ConnectToFirstAnswering(const std::vector<std::string>& hosts, uint16_t port, const char* password);
    void Disconnect(int blockMs, bool resetSecurity);
    void SetIncomingPassword(const std::string& password);
    bool IsPasswordProtected() const;
    // Run-time defaults back; the stored settings and prefab map stay.
    void OnQuit();
    // Rebuilds the prefab-to-GUID table from the stored map.
    void PostLoad(int mode) override;

    // Queries.
    int GetPeerType() const { return m_PeerType; }
    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int GetPlayerID() const { return m_PlayerID; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate > 0.0f ? rate : m_Sendrate; }
    PeerKit::Peer* GetPeer() { return m_Peer; }
    int GetPlayerCount() const { return int(m_Players.size()); }
    int GetPlayerLimit() const { return m_PlayerLimit; }
    const std::vector<NetworkPlayerRecord>& GetPlayerList() const { return m_Players; }
    PeerKit::SystemAddress GetLocalAddress() const;
    uint16_t GetLocalPort() const;
    std::string GetLocalGUID() const;
    std::string GetExternalIP() const;
    uint16_t GetExternalPort() const;
    int AddressToPlayerID(const PeerKit::SystemAddress& address) const;
    PeerKit::SystemAddress PlayerIDToAddress(int playerID) const;
    NetworkPlayerRecord* FindPlayer(int playerID);
    NetworkPlayerRecord* FindPlayerByAddress(const PeerKit::SystemAddress& address);
    std::string GetIPAddress(int playerID) const;
    int GetPort(int playerID) const;
    std::string GetGUID(int playerID) const;
    bool IsReceivingEnabled(const PeerKit::SystemAddress& address, uint32_t group) const;
    bool IsSendingEnabled(const PeerKit::SystemAddress& address, uint32_t group) const;
    void SetReceivingEnabled(int playerID, uint32_t group, bool enabled);
    void SetSendingEnabled(int playerID, uint32_t group, bool enabled);
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    bool IsMessageQueueRunning() const { return m_MessageQueueRunning; }
    // Whether this peer's views of the group send state at all.
    void SetSendingGroupEnabled(uint32_t group, bool enabled);
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    std::string GetIncomingPassword() const;
    uint32_t GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }
    void SetMinimumAllocatableViewIDs(int count) { m_MinimumAllocatableViewIDs = count > 0 ? count : 1; }
    void SetProxy(const PeerKit::SystemAddress& proxy, bool useProxy);

    // NAT punch-through, relay proxy, connection tester and pings. The hosts
    // of the three services are settings (default: this machine); an
    // address of 0 is resolved from the host when first needed.
    void SetUseNat(bool enable);
    bool GetUseNat() const { return m_UseNat; }
    void ChangeFacilitator(const PeerKit::SystemAddress& address);
    void SetMasterServerAddress(const PeerKit::SystemAddress& address) { m_MasterServerAddress = address; }
    bool ResolveProxyAddress();
    void SetFacilitatorAddress(const std::string& host, uint16_t port);
    void SetConnectionTesterAddress(const std::string& host, uint16_t port);
    void SetProxyAddress(const std::string& host, uint16_t port);
    void SetUseProxy(bool use) { m_UseProxy = use; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    const PeerKit::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    const PeerKit::SystemAddress& GetConnectionTesterAddress() const { return m_ConnectionTesterAddress; }
    const PeerKit::SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    std::string GetFacilitatorHost() const { return m_FacilitatorHost; }
    std::string GetConnectionTesterHost() const { return m_ConnectionTesterHost; }
    std::string GetProxyHost() const { return m_ProxyHost; }
    bool GetUseProxy() const { return m_UseProxy; }
    const std::string& GetProxyPassword() const { return m_ProxyPassword; }
    uint16_t GetRelayPort() const { return m_RelayPort; }
    // The last connection-test result; starts a test when none ran yet or
    // when forced (natTest: the translator type, else whether others reach
    // this peer's port).
    int TestConnection(bool forceTest, bool natTest);
    int GetConnectionTesterStatus() const { return m_ConnectionTesterStatus; }
    ConnectionTester* GetConnectionTester() { return m_ConnectionTester.get(); }
    void SetConnectionTesterStatus(int status) { m_ConnectionTesterStatus = status; }
    bool HavePublicAddress() const;
    // Queues an ICMP ping of the record's address (one runs at a time).
    void QueuePing(PingTime& ping);
    // Round-trip times to a player in ms; -1 when unknown.
    int GetAveragePing(int playerID) const;
    int GetLastPing(int playerID) const;
    uint64_t GetNetworkTime() const { return PeerKit::GetTime(); }
    size_t GetBufferedRPCCount() const { return m_RPCBuffer.size(); }
    size_t GetBufferedRPCBytes() const { return m_BufferedBytes; }
    // Whether the buffer is still being replayed to the player.
    bool IsReplayingBufferTo(int playerID) const;
    // Logs each player's connection, leaving and refusal (with the reason)
    // whatever the debug level: what a server's operator reads.
    void SetLogConnections(bool log) { m_LogConnections = log; }

    // Views.
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_ViewIDAllocator; }
    int GetViewIDOwner(const NetworkViewID& id) const { return m_ViewIDAllocator.FindOwner(id); }
    bool WasViewIdAllocatedByMe(const NetworkViewID& id) const { return GetViewIDOwner(id) == m_PlayerID; }
    // A fresh allocated ID for a view of this peer (requests another batch
    // when fewer than the minimum remain); the unassigned ID when none is left.
    NetworkViewID AllocateViewID();
    NetworkView* ViewIDToNetworkView(const NetworkViewID& id);
    void RegisterView(NetworkView& view, bool synchronised);
    void UnregisterView(NetworkView& view);
    const std::vector<NetworkView*>& GetSyncViews() const { return m_SyncViews; }
    int GetScopeSlotCount() const { return int(m_UsedScopeIndices.size()); }
    NetworkViewID GetUnusedSceneViewID() const;
    NetworkViewID ValidateSceneViewID(NetworkView& view, const NetworkViewID& id);

    // Remote procedures.
    void RegisterRPC(const char* name, PeerKit::RPCFunction function);
    // A script method name registered as a remote procedure of every view.
    void RegisterScriptRPC(const char* name);
    // Calls of unregistered names go to the scripts (made so at construction).
    void AcceptScriptRPCs();
    // Delivers an arriving script call to the scripts of the view's game
    // object (parameters read from the stream); installed by the scripting layer.
    typedef bool (*ScriptRPCInvoker)(NetworkView& view, const char* name, PeerKit::BitStream& parameters,
                                     const NetworkMessageInfo& info);
    static void SetScriptRPCInvoker(ScriptRPCInvoker invoker);
    // Tells the scripts of a new networked object (the whole hierarchy,
    // parents first) that it was instantiated; installed by the scripting layer.
    typedef void (*InstantiatedNotifier)(Ordel::GameObject& root, const NetworkMessageInfo& info);
    static void SetInstantiatedNotifier(InstantiatedNotifier notifier);
    // Sends a call from this peer: view ID and mode header, then the
    // argument bits. Mode: 0 server only, 1 and 2 others (the caller runs its
    // own copy for mode 2), 3 one player (target); +4 buffered on the server.
    bool SendRPC(const char* name, const NetworkViewID& view, int mode, int targetPlayer,
                 const PeerKit::BitStream& arguments);
    void RelayRPC(const char* name, int mode, const NetworkViewID& view, uint32_t group,
                  const PeerKit::SystemAddress& sender, uint64_t timestamp, const PeerKit::BitStream& stream);
    void RelayRPCToOthers(const char* name, const PeerKit::BitStream& stream, const PeerKit::SystemAddress& sender,
                          const uint64_t* timestamp, uint32_t group);
    void RelayRPCToPlayer(const char* name, const PeerKit::BitStream& stream, int playerID);
    void AddRPC(const char* name, int playerID, const NetworkViewID& view, uint32_t group,
                const PeerKit::BitStream& stream);
    // Starts the replay of the buffer to a new player (a slice each frame from this one).
    void SendBufferedRPCs(const NetworkPlayerRecord& player);
    void RemoveRPCs(int playerID, const NetworkViewID& view, uint32_t groupMask);

    // Network instantiation and destruction.
    std::map<NetworkPrefabGUID, PPtr<Ordel::GameObject>>& GetAssetToPrefab() { return m_AssetToPrefab; }
    // The GUID a prefab is stored under (the smaller one when it has two);
    // false when the map does not hold it. Valid after PostLoad.
    bool FindPrefabGUID(int prefabInstanceID, NetworkPrefabGUID& guid) const;
    Ordel::GameObject* Instantiate(const NetworkPrefabGUID& prefab, const Vector3f& position,
                                   const Quaternionf& rotation, int group);
    bool NetworkDestroy(const NetworkViewID& view);
    // Network-destroys every object whose view ID the player allocated.
    void DestroyPlayerObjects(int playerID);

    // Log helpers: errors unless the debug level is below 0, info from 1,
    // log from 2. Per-packet reports go through the rate limit.
    void NetworkError(const std::string& text);
    void NetworkInfo(const std::string& text);
    void NetworkLog(const std::string& text);
    void Report(const std::string& text);
    // A plain log line of one packet, through its own rate limit.
    void LogPacket(const std::string& text);

    // What the player was asked to do at start: serve on a port, or connect
    // to a server. Applied by the manager's first frame.
    struct StartOptions
    {
        int serverPort = -1; // -1: no server
        int maxConnections = 32;
        std::string connectHost;
        int connectPort = 0;
        std::string password;
        // The master server: its address, the host to register (a server)
        // and the game type whose host list to log.
        std::string masterHost;
        int masterPort = 0;
        std::string registerType, registerName;
        std::string queryType;
        // Serve or connect through the relay proxy; serve reachable by GUID
        // (NAT punch-through), or connect to a server by its GUID.
        std::string proxyHost;
        int proxyPort = 0;
        std::string proxyPassword;
        bool useNat = false;
        std::string facilitatorHost;
        int facilitatorPort = 0;
        std::string connectGUID;
    };
    static void SetStartOptions(const StartOptions& options);
    void ApplyServiceOptions(const StartOptions& options);
    // The end of what the start options asked for, for the player to end its
    // run with the status: 1 when the connection (to the server, or to the
    // master server) was refused or failed, 0 when a run that only queries
    // the master server has its answer. Nothing happens without a handler.
    typedef void (*StartOutcomeHandler)(int status);
    static void SetStartOutcomeHandler(StartOutcomeHandler handler);
    static void StartQueryAnswered();
    static void StartConnectionFailed();

    // The manager whose peer is this (for the remote procedures).
    static NetworkManager* FromPeer(PeerKit::Peer* peer);

    // Built-in remote procedures and the handlers the dispatch calls.
    void OnRequestViewIDBatch(PeerKit::RPCParameters& call);
    void OnReceiveViewIDBatch(PeerKit::RPCParameters& call);
    void OnNetworkInstantiate(PeerKit::RPCParameters& call);
    void OnNetworkDestroy(PeerKit::RPCParameters& call);
    void OnScriptRPC(PeerKit::RPCParameters& call);
    Ordel::GameObject* InstantiateFromMessage(PeerKit::BitStream& stream, const PeerKit::SystemAddress& sender,
                                              uint64_t timestamp);

private:
    friend class NetworkView;
    void ProcessPacket(uint8_t id);
    void ReportConnectFailure(uint8_t id, const std::string& text, bool rateLimited);
    void ClientInit();
    void ClientConnected(const PeerKit::SystemAddress& origin);
    void ReceivePlayerID();
    void HandleDisconnection(uint8_t id);
    void ClientDisconnected(const PeerKit::SystemAddress& address, const char* how = "left");
    void ProxyLost(uint8_t id);
    void LogConnection(const std::string& text);
    void ReportRefusedConnection();
    void ServerDisconnected(int reason);
    void ReceiveStateUpdate(const PeerKit::SystemAddress& sender);
    void ReceiveRemoveRPCs();
    void HandleRelayedFromProxy();
    void HandleProxyInit();
    bool NatClientInit(const PeerKit::SystemAddress& sender);
    bool HandleServiceDisconnection(const PeerKit::SystemAddress& sender);
    void HandleNatPacket(uint8_t id);
    void HandlePong();
    bool ConnectToService(const PeerKit::SystemAddress& address, const char* password, int passwordLength);
    bool EnsurePeer();
    void UpdateNatAndPings();
    void StopPings();
    void ReleaseQueuedPings();
    void ResetServiceAddresses();
    int StartServices(bool useNat);
    int GetFreeScopeIndex();
    void SendStates();
    bool IsFromServer(const PeerKit::SystemAddress& sender) const;
    bool MayAct(const PeerKit::SystemAddress& sender, const NetworkViewID& view) const;
    void Broadcast(const MessageIdentifier& message, int value);
    void ResetState();
    // Sends to one player, or holds a reliable message behind the player's
    // replay (an unreliable one is dropped then: it would be stale).
    bool SendToPlayer(const NetworkPlayerRecord& player, const PeerKit::BitStream& message,
                      PeerKit::PacketReliability reliability);
    bool SendCallToPlayer(const NetworkPlayerRecord& player, const char* name, const PeerKit::BitStream& stream,
                          const uint64_t* timestamp);
    // The same, never held.
    bool SendToPlayerNow(const NetworkPlayerRecord& player, const uint8_t* data, uint32_t length,
                         PeerKit::PacketReliability reliability);
    bool SendCallToPlayerNow(const NetworkPlayerRecord& player, const char* name, const PeerKit::BitStream& stream,
                             const uint64_t* timestamp);
    BufferReplay* FindReplay(const PeerKit::SystemAddress& address);
    // The next slice of every replay (of all that is left when `all`).
    void ContinueReplays();
    // False when the replay is over: done, or its player gone.
    bool ContinueReplay(BufferReplay& replay, bool all);
    void DropReplay(const PeerKit::SystemAddress& address);

    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    double m_LastSendTime = -1.0;
    int m_PeerType = kDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    PeerKit::Peer* m_Peer = nullptr;
    PeerKit::Packet* m_Packet = nullptr;
    uint32_t m_LevelPrefix = 0;
    PeerKit::BitStream m_Scratch;
    PeerKit::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::list<std::shared_ptr<const BufferedRPC>> m_RPCBuffer;
    std::vector<BufferReplay> m_Replays;
    std::vector<NetworkView*> m_SyncViews;
    std::vector<NetworkView*> m_NonSyncViews;
    std::vector<NetworkView*> m_AllViews;
    std::vector<NetworkPlayerRecord> m_Players;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_ViewIDAllocator;
    uint32_t m_SendingGroups = 0;
    std::vector<bool> m_UsedScopeIndices;
    int m_PlayerLimit = 0;
    PeerKit::SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    uint16_t m_RelayPort = 0;
    std::string m_ProxyPassword;
    std::string m_ProxyHost = "127.0.0.1";
    bool m_UseNat = false;
    PeerKit::SystemAddress m_FacilitatorAddress;
    PeerKit::SystemAddress m_PreviousFacilitatorAddress;
    PeerKit::SystemAddress m_MasterServerAddress;
    std::string m_FacilitatorHost = "127.0.0.1";
    PeerKit::PeerGUID m_NATTargetGUID;
    bool m_AwaitingPong = false;
    bool m_AwaitingPunchthrough = false;
    std::vector<PeerKit::SystemAddress> m_PongCandidates; // the addresses pinged
    std::time_t m_PongWaitStart = 0;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    int m_ConnectionTesterStatus = -1;
    PeerKit::SystemAddress m_ConnectionTesterAddress;
    std::string m_ConnectionTesterHost = "127.0.0.1";
    std::thread m_PingThread;
    std::atomic<bool> m_PingRunning{false};
    std::deque<PingTime*> m_PingQueue;
    std::map<NetworkPrefabGUID, PPtr<Ordel::GameObject>> m_AssetToPrefab;
    std::map<int, NetworkPrefabGUID> m_PrefabToAsset;
    size_t m_BufferedBytes = 0;
    bool m_OwnBufferRefused = false; // a call of this peer's was refused (reported once)
    bool m_LogConnections = false;
    // Rate limits of per-packet errors and logs.
    struct RateLimit
    {
        uint64_t windowStart = 0;
        int inWindow = 0;
        int suppressed = 0;
    };
    bool Admit(RateLimit& limit, size_t perSecond, const char* what);
    RateLimit m_ErrorLimit, m_LogLimit;
};

NetworkManager* GetNetworkManagerPtr();
