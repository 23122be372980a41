#pragma once

// Connections that have not finished opening: ENet's own handshake (a
// connect request answered, its acknowledgement still out) and then our
// hello. A connect request costs a sender one datagram and costs us a slot
// of the host until it times out; a burst of them from forged addresses,
// which never answer, would fill every slot and keep real clients out. So
// half-open connections are kept in a few slots of their own, beside the
// ones for connections that completed:
//
//   - one source address holds at most a few connections, open and
//     half-open together (SetPerAddress); further connect requests from it
//     are dropped before ENet sees them. As anyone can forge a request
//     with a player's own address, a full quota does not keep the player
//     out: such a request is answered with a challenge, and one from a
//     sender that proved it receives our datagrams (it echoed a cookie
//     from that very port, or the application confirmed its connection
//     from there) takes the slot of a half-open connection of the address
//     whose sender has not, the oldest first;
//   - while half of the half-open slots are taken, a request from an
//     address that has not shown it receives our datagrams is answered with
//     a challenge (a small datagram with a cookie made from its address and
//     the time) and dropped; a peer of ours that is connecting there echoes
//     the cookie, which makes the address trusted for a while, and its next
//     request (ENet sends it again within a second) is taken. A forged
//     address never sees the challenge. An address whose connection the
//     application confirmed (NoteConfirmed) is trusted for longer;
//   - when every half-open slot is taken, a trusted request takes the slot
//     of an untrusted connection first: the oldest of the address that asked
//     most often in the last second or two (then: that holds most);
//   - one that has not completed ENet's handshake in kHandshakeMs, or our
//     hello in kHelloMs, is dropped without a word.
//
// Everything here runs on the peer's service thread.

#include "PeerKit.h"

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace PeerKit
{
class HalfOpenGuard
{
public:
    enum : uint64_t
    {
        kSlots = 32,
        kPerAddress = 4,
        kPressure = kSlots / 2,
        kHandshakeMs = 1500,
        kHelloMs = 3000,
        // How long requests are counted per address, and for how many
        // addresses at most (beyond them, an address counts as asking once).
        kRequestWindowMs = 1000,
        kCountedAddresses = 4096,
        // How long an echoed cookie, and a confirmed connection, make an
        // address trusted, and for how many addresses at most; how long a
        // cookie is good for.
        kEchoedMs = 30000,
        kConfirmedMs = 600000,
        kTrustedAddresses = 4096,
        kCookieMs = 10000
    };

    HalfOpenGuard();

    // Whether a datagram is a connect request (the first step of a connection
    // to us): ENet's header for no peer yet, then a connect command.
    static bool IsConnectRequest(const uint8_t* data, size_t length);

    // A connect request from the address: false when it is to be dropped
    // (the sender challenged first, through `challenge`). May free a slot
    // first (through `drop`).
    bool Admit(const SystemAddress& from, uint64_t now);

    // An echo of a challenge: the address, and the sender at its port, are
    // trusted when its cookie is one of ours.
    void TakeEcho(const SystemAddress& from, uint32_t cookie, uint64_t now);
    // The application confirmed a connection from the address and port.
    void NoteConfirmed(const SystemAddress& from, uint64_t now);
    bool IsTrusted(uint32_t address, uint64_t now) const;
    // Whether the sender at that port proved it receives our datagrams.
    bool IsProven(const SystemAddress& from, uint64_t now) const;
    // Whether a connection from the address was confirmed not long ago.
    bool WasConfirmed(uint32_t address, uint64_t now) const;

    // Open and half-open connections one address may hold (at least 1).
    void SetPerAddress(size_t count) { m_PerAddress = count > 0 ? count : 1; }

    // Notes the host's half-open peers (`waitsForHello` tells which of the
    // connected ones have not sent our hello; `outgoing` which are ours) and
    // the open ones, and hands every one that timed out to `drop`.
    void Update(ENetHost* host, uint64_t now, const std::function<bool(ENetPeer*)>& waitsForHello,
                const std::function<bool(ENetPeer*)>& outgoing);

    // Drops a peer at once: without a word when the handshake is ENet's,
    // else ours (the peer layer forgets it).
    std::function<void(ENetPeer*)> drop;
    // Sends a challenge with its cookie to the address.
    std::function<void(const SystemAddress&, uint32_t)> challenge;

    size_t Count() const { return m_Open.size(); }
    size_t CountFrom(uint32_t address) const;
    // Connect requests dropped or peers dropped so far, and challenges sent.
    uint64_t GetDroppedCount() const { return m_Dropped; }
    uint64_t GetChallengeCount() const { return m_Challenges; }

private:
    struct Open
    {
        SystemAddress from;
        uint32_t connectID; // a slot ENet reused is another connection
        uint64_t since;
    };
    void DropPeer(ENetPeer* peer);
    ENetPeer* OldestOfBusiestAddress(uint64_t now) const;
    // The oldest half-open connection of the address whose sender proved nothing.
    ENetPeer* OldestUnprovenFrom(uint32_t address, uint64_t now) const;
    void Challenge(const SystemAddress& from, uint64_t now);
    uint32_t RequestsFrom(uint32_t address) const;
    uint32_t Cookie(uint32_t address, uint64_t period) const;
    void Trust(uint32_t address, uint64_t now, uint64_t until, bool confirmed);

    std::map<ENetPeer*, Open> m_Open;
    // Requests admitted since the last update, whose peers ENet is making.
    std::map<uint32_t, size_t> m_Admitted;
    size_t m_AdmittedCount = 0;
    // Open connections others made to us, per address, at the last update.
    std::map<uint32_t, size_t> m_Established;
    size_t m_PerAddress = kPerAddress;
    uint64_t m_Dropped = 0;
    uint64_t m_Challenges = 0;
    // Connect requests per address in this window and the one before.
    std::map<uint32_t, uint32_t> m_Requests, m_PreviousRequests;
    uint64_t m_WindowStart = 0;
    // Trusted addresses: until when, and whether for a confirmed connection.
    struct Trusted
    {
        uint64_t until = 0;
        bool confirmed = false;
    };
    std::map<uint32_t, Trusted> m_Trusted;
    // Senders (address and port) that proved they receive our datagrams.
    std::map<uint64_t, Trusted> m_Proven;
    uint64_t m_Secret;
};
} // namespace PeerKit
