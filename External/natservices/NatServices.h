#pragma once

// The three outside services that help peers behind address translators,
// as stand-ins of our own on loopback ports, and the relay proxy's wire
// forms that the engine shares with them. Each stand-in is one peer of the
// peer layer; tests and the player start them and call Update() often.
//
// Facilitator (default port 50005): peers connect and stay connected; a peer
// that sends [64][u64 target GUID] is introduced to the target: both get
// [65][u64 other GUID][other's address][1 bit: you asked] and punch through
// to each other from their own sockets. A target that is not connected is
// answered with [69][u64 target GUID].
//
// Relay proxy (default port 10746): a server connects and sends [136][u32 1]
// (optionally followed by its password: 1 bit present, u32 length, bytes);
// the proxy gives it a relay port and answers [136][u32 1][u16 relay port]
// (port 0: none left). A client connects (with the proxy's own password) and
// sends 132 naming the server either by its own address or by the proxy's
// address and the relay port; when the server's password matches, the proxy
// forwards [135][client address][131][u32 1][u32 protocol] to the server.
// From then on: anything the client sends reaches the server as [135][client
// address][message] (a 133 loses its id first); a server's [134][client
// address][message] reaches that client as the message; a client that leaves
// reaches the server as [135][client address][19]; a server that leaves
// drops its clients and gives its relay port back.
//
// Connection tester (default port 10737): [253][u32 port] makes the tester
// connect to the sender's address at that port; when the connection is
// accepted the tester leaves again, else it answers [254]. [107][the sender's
// own address] makes the tester send a probe from a second socket to the
// sender; the answer (or its absence within a second) and whether the address
// it sees is the one reported give [108][u8 type]. Nothing a requester does
// makes the service loop wait: answers are taken as they come.

#include "External/peerkit/PeerKit.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace NatServices
{
constexpr uint16_t kFacilitatorPort = 50005;
constexpr uint16_t kProxyPort = 10746;
constexpr uint16_t kTesterPort = 10737;

// 132: [132][u32 1][server address][1 bit password (u32 length, bytes)]
// [1 bit NAT][u32 protocol].
struct ProxyClientInit
{
    PeerKit::SystemAddress server;
    std::string password;
    bool useNat = false;

    void Write(PeerKit::BitStream& out) const;
    // Skips the ID byte first; refuses passwords over 1024 bytes.
    bool Read(PeerKit::BitStream& in);
};

// 136 from a server: [136][u32 1][1 bit password (u32 length, bytes)].
void WriteProxyServerInit(PeerKit::BitStream& out, const std::string& password);
bool ReadProxyServerInit(PeerKit::BitStream& in, std::string& password);

// What the three share: a peer on a port, pumped by Update().
class Service
{
public:
    Service();
    virtual ~Service();
    bool Start(uint16_t port, const char* host = "127.0.0.1", int maxConnections = 64);
    void Stop();
    uint16_t GetPort() const;
    PeerKit::SystemAddress GetAddress() const;
    void Update();

protected:
    virtual void Handle(PeerKit::Packet& packet) = 0;
    virtual void Tick() {}
    PeerKit::Peer* m_Peer;
};

class Facilitator : public Service
{
public:
    size_t GetIntroductionCount() const { return m_Introductions; }

private:
    void Handle(PeerKit::Packet& packet) override;
    size_t m_Introductions = 0;
};

class RelayProxy : public Service
{
public:
    // The proxy's own password (asked of every peer that connects).
    void SetPassword(const std::string& password);
    // Relay ports are handed out from this one up; count 0 refuses servers.
    void SetRelayPorts(uint16_t first, int count);
    size_t GetRelayedClientCount() const { return m_Clients.size(); }
    size_t GetServerCount() const { return m_Servers.size(); }
    // Relay ports not held by a server (never used or given back).
    int GetFreeRelayPortCount() const { return int(m_FreePorts.size()) + m_PortCount - m_NextPort; }

private:
    struct Server
    {
        uint16_t relayPort;
        std::string password;
    };
    void Handle(PeerKit::Packet& packet) override;
    void ServerInit(PeerKit::Packet& packet);
    void ClientInit(PeerKit::Packet& packet);
    void FromServer(PeerKit::Packet& packet);
    void Left(const PeerKit::SystemAddress& address);
    const PeerKit::SystemAddress* FindServer(const PeerKit::SystemAddress& named) const;
    void Forward(const PeerKit::SystemAddress& client, const uint8_t* data, size_t length);
    uint16_t TakeRelayPort();

    std::map<PeerKit::SystemAddress, Server> m_Servers;
    std::map<PeerKit::SystemAddress, PeerKit::SystemAddress> m_Clients; // client -> server
    uint16_t m_FirstPort = 20000;
    int m_PortCount = 100;
    int m_NextPort = 0;
    std::set<uint16_t> m_FreePorts; // given back by servers that left
};

class Tester : public Service
{
public:
    ~Tester() override;
    size_t GetWaitingProbeCount() const { return m_Probes.size(); }

private:
    enum : uint64_t
    {
        kProbeWaitMs = 1000,
        kMaxProbes = 256,
        kMaxPortTests = 64
    };
    struct PortTest
    {
        PeerKit::SystemAddress requester;
        PeerKit::SystemAddress target;
        uint64_t start;
    };
    struct Probe
    {
        PeerKit::SystemAddress requester;
        PeerKit::SystemAddress reported;
        uint32_t token;
        uint64_t sent;
    };
    void Handle(PeerKit::Packet& packet) override;
    void Tick() override;
    void DetectType(const PeerKit::Packet& packet);
    void TakeProbeReplies(uint64_t now);
    void AnswerType(const PeerKit::SystemAddress& requester, uint8_t type);
    std::vector<PortTest> m_PortTests;
    std::vector<Probe> m_Probes;
    int m_ProbeSocket = -1;
};
} // namespace NatServices
