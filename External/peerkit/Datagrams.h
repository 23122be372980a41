#pragma once

// The unconnected datagrams a peer's socket carries beside ENet's own:
// pings and pongs, punch-through probes and the connection tester's probes,
// and the simulated address translator that drops what nobody asked for.
// Everything here runs on the peer's service thread.

#include "DatagramForm.h"
#include "PeerKit.h"

#include <enet/enet.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>

namespace PeerKit
{

class Datagrams
{
public:
    // Hands a packet to the frame thread as if the address had sent it.
    using Push = std::function<void(const SystemAddress&, PeerGUID, const uint8_t*, size_t)>;

    void Attach(ENetHost* host, PeerGUID self, Push push);
    void Detach();

    // An incoming datagram: true when it was ours or the translator dropped it.
    bool Intercept(const SystemAddress& from, const uint8_t* data, size_t length);
    // The translator lets answers from this address in from now on.
    void NoteContact(const SystemAddress& to);
    void SendPing(const SystemAddress& to);
    // Answers a connect request with a challenge (HalfOpen.h). The address
    // may be forged: it is not noted as contacted, and the datagram is no
    // larger than the request.
    void SendChallenge(const SystemAddress& to, uint32_t cookie);
    // Starts probing the other side of an introduction.
    void StartPunch(PeerGUID other, const SystemAddress& at, bool initiator);
    // Resends probes and ends punch-throughs that timed out.
    void Update();

    // On: datagrams from addresses this peer never sent to are dropped (a
    // port-restricted translator in front of the socket).
    std::atomic<bool> filter{false};
    // Whether this peer is connecting to the address (a challenge from it is
    // answered), and what takes an echo of a challenge of ours.
    std::function<bool(const SystemAddress&)> connecting;
    std::function<void(const SystemAddress&, uint32_t)> echoed;

private:
    enum : uint64_t
    {
        kPingAnswerMs = 10000,
        kMaxPingsOut = 256
    };
    struct Punch
    {
        PeerGUID other;
        bool initiator = false;
        uint64_t start = 0;
        uint64_t lastProbe = 0;
    };
    void SendRaw(const SystemAddress& to, const BitStream& datagram);
    void SendUnnoted(const SystemAddress& to, const BitStream& datagram);
    void Finish(const SystemAddress& at, bool succeeded);

    ENetHost* m_Host = nullptr;
    PeerGUID m_Self;
    Push m_Push;
    std::set<SystemAddress> m_Contacted;
    std::map<SystemAddress, Punch> m_Punches;
    // Where pings went and when: only those addresses' pongs are answers.
    std::map<SystemAddress, uint64_t> m_Pinged;
};
} // namespace PeerKit
