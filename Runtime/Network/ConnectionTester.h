#pragma once

// A connection test: a peer of its own connects to the connection tester and
// asks it either what kind of address translator this machine is behind
// (phase 1) or to connect back to the network manager's port (phase 2).
// Polled every frame by the network manager.

#include "External/peerkit/PeerKit.h"

#include <ctime>

class NetworkManager;

class ConnectionTester
{
public:
    enum Phase
    {
        kNatTypeTest = 1,
        kPortTest = 2
    };
    // Results (the manager's status): -1 none yet, -2 error or time-out,
    // 2 reachable, 3 the port is blocked, 5 port-restricted cone, 6 symmetric,
    // 7 full cone, 8 address-restricted cone.
    enum
    {
        kUndetermined = -1,
        kError = -2,
        kPublicReachable = 2,
        kPortBlocked = 3,
        kTimeoutSeconds = 60
    };

    // The result a NAT type answer gives (0 none .. 4 symmetric), -2 for any other.
    static int ResultOfNatType(int type);
    // [253][u32 port]: asks the tester to connect back to that port.
    static void WritePortTestRequest(PeerKit::BitStream& out, uint32_t port);

    ConnectionTester(NetworkManager& manager, const PeerKit::SystemAddress& tester);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Starts a test: false (result -2) when the tester cannot be reached.
    bool Start(Phase phase);
    int Update();
    void SendTestRequest();
    void Finish(int result);
    bool IsRunning() const { return m_Phase > 0; }
    // The wall-clock second the test started (tests move it back).
    void SetStartTime(std::time_t start) { m_Start = start; }

private:
    void Handle(const PeerKit::Packet& packet);

    NetworkManager& m_Manager;
    int m_Result = kUndetermined;
    int m_Phase = 0;
    PeerKit::Peer* m_Peer;
    PeerKit::SystemAddress m_Address;
    std::time_t m_Start = 0;
};
