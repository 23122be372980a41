#pragma once

// The master-server client: a game server announces its host under a game type,
// and players ask which hosts of a game type exist. It talks to the master
// server over a peer of its own (External/masterserver/HostTable.h holds the
// table protocol); the values it announces come from a network manager.
// Results reach scripts as "OnMasterServerEvent", "OnFailedToConnectToMasterServer"
// and "OnDisconnectedFromMasterServer".

#include "External/masterserver/HostTable.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <cstdint>
#include <string>
#include <vector>

class NetworkManager;

struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

enum MasterServerEventCode
{
    kRegistrationFailedGameType = 0,
    kRegistrationFailedGameName = 1,
    kRegistrationFailedNoServer = 2,
    kRegistrationSucceeded = 3,
    kHostListReceived = 4
};

class MasterServerInterface : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MasterServerInterface, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(MasterServerInterface)

public:
    static constexpr uint16_t kDefaultPort = 23466;
    static const char* const kDefaultHost;

    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);
    ~MasterServerInterface() override;
    // The network manager whose server is announced; without one (the
    // default), the one in the managers table is read at each use.
    void SetNetworkManager(NetworkManager* network) { m_Network = network; }

    void SetAddress(const std::string& host, uint16_t port);
    const std::string& GetHost() const { return m_Host; }
    uint16_t GetPort() const { return m_Port; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void RequeryHostList() { QueryHostList(m_GameType); }
    void ClearHostList() { m_HostList.clear(); }
    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int GetHostIdentifier() const { return m_HostIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    // The facilitator a master server's redirect named (unset until one came).
    const PeerKit::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    // Log what the master server answers: the identifier of a registration,
    // each host of a host list and their count (the player's options).
    void SetLogReplies(bool log) { m_LogReplies = log; }

    // Every frame: automatic host updates, the idle query disconnect, arriving replies.
    void NetworkUpdate() override;
    void ProcessPacket(const PeerKit::Packet& packet);
    void Disconnect();
    void OnQuit();

private:
    NetworkManager* Network() const;
    bool CheckConnection();
    bool Connect();
    bool UpdateHostData();
    void SendRow();
    void SendQuery();
    void ReadHostList(PeerKit::BitStream& in);
    void Redirect(PeerKit::BitStream& in, const PeerKit::Packet& packet);
    void ResetRegistration();
    // A connection to the master server that did not open: said, the
    // failure event raised with `id`, the registration and query dropped.
    void FailConnection(const std::string& message, int id);
    void Info(const std::string& text) const;
    void Raise(int message, int value) const;

    NetworkManager* m_Network = nullptr;
    PeerKit::Peer* m_Peer;
    PeerKit::SystemAddress m_MasterAddress;
    PeerKit::SystemAddress m_FacilitatorAddress;
    bool m_Connected = false;
    bool m_Connecting = false;
    bool m_ConnectionPending = false;
    bool m_QueryPending = false;
    std::string m_GameType, m_GameName, m_Comment;
    std::string m_QueryType;
    std::vector<HostData> m_HostList;
    int m_HostIdentifier = -1;
    bool m_Registered = false;
    double m_LastHostUpdate = 0;
    std::string m_Host;
    uint16_t m_Port = kDefaultPort;
    int m_UpdateRate = 10;
    std::vector<HostTable::NamedCell> m_Cells;
    bool m_DedicatedServer = false;
    bool m_LogReplies = false;
    double m_LastQueryActivity;
};

// The manager in the managers table (null when there is none).
MasterServerInterface* GetMasterServerInterfacePtr();
