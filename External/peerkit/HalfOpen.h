#pragma once

// Connections that have not finished opening: ENet's own handshake (a
// connect request answered, its acknowledgement still out) and then our
// hello. A connect request costs a sender one datagram and costs us a slot
// of the host until it times out; a burst of them from forged addresses,
// which never answer, would fill every slot and keep real clients out. So
// half-open connections are kept in a few slots of their own, beside the
// ones for connections that completed:
//
//   - one source address holds at most kPerAddress of them; further connect
//     requests from it are dropped before ENet sees them;
//   - when every half-open slot is taken, a new request takes the slot of
//     the oldest half-open connection of the address that asked most often
//     in the last second or two (then: that holds most). A real client asks
//     once and again only after half a second, a flooding source many times
//     a second: its connections go first, even when forged addresses are
//     so many that each holds one slot, as the real client does;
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
        kHandshakeMs = 1500,
        kHelloMs = 3000,
        // How long requests are counted per address, and for how many
        // addresses at most (beyond them, an address counts as asking once).
        kRequestWindowMs = 1000,
        kCountedAddresses = 4096
    };

    // Whether a datagram is a connect request (the first step of a connection
    // to us): ENet's header for no peer yet, then a connect command.
    static bool IsConnectRequest(const uint8_t* data, size_t length);

    // A connect request from the address: false when it is to be dropped.
    // May free a slot first (through `drop`).
    bool Admit(const SystemAddress& from);

    // Notes the host's half-open peers (`waitsForHello` tells which of the
    // connected ones have not sent our hello; `outgoing` which are ours) and
    // hands every one that timed out to `drop`.
    void Update(ENetHost* host, uint64_t now, const std::function<bool(ENetPeer*)>& waitsForHello,
                const std::function<bool(ENetPeer*)>& outgoing);

    // Drops a peer at once: without a word when the handshake is ENet's,
    // else ours (the peer layer forgets it).
    std::function<void(ENetPeer*)> drop;

    size_t Count() const { return m_Open.size(); }
    size_t CountFrom(uint32_t address) const;
    // Connect requests dropped or peers dropped so far.
    uint64_t GetDroppedCount() const { return m_Dropped; }

private:
    struct Open
    {
        uint32_t address;
        uint32_t connectID; // a slot ENet reused is another connection
        uint64_t since;
    };
    void DropPeer(ENetPeer* peer);
    ENetPeer* OldestOfBusiestAddress() const;
    uint32_t RequestsFrom(uint32_t address) const;

    std::map<ENetPeer*, Open> m_Open;
    // Requests admitted since the last update, whose peers ENet is making.
    std::map<uint32_t, size_t> m_Admitted;
    size_t m_AdmittedCount = 0;
    uint64_t m_Dropped = 0;
    // Connect requests per address in this window and the one before.
    std::map<uint32_t, uint32_t> m_Requests, m_PreviousRequests;
    uint64_t m_WindowStart = 0;
};
} // namespace PeerKit
