#pragma once

// The form of the unconnected datagrams a peer's socket carries beside
// ENet's own (Datagrams.h); the connection tester's stand-in speaks it too.

#include "BitStream.h"

#include <cstdint>

namespace PeerKit
{
namespace Datagram
{
// Every datagram of ours starts with these bytes, then its kind.
constexpr uint8_t kMagic[6] = {0xFF, 'O', 'r', 'd', 'U', 'D'};
enum Kind : uint8_t
{
    kPing = 1,      // [u64 the sender's time]
    kPong = 2,      // [u64 the ping's time]
    kPunch = 3,     // [u64 the sender's GUID]
    kPunchAck = 4,  // [u64 the sender's GUID]
    kProbe = 5,      // [u32 token]
    kProbeReply = 6, // [u32 token]
    kChallenge = 7,  // [u32 cookie]: a connect request of the receiver's wants it back
    kEcho = 8        // [u32 cookie]: the answer of a peer that is connecting
};
// A punch-through sends a probe this often, and gives up after this long.
constexpr uint64_t kPunchIntervalMs = 100;
constexpr uint64_t kPunchTimeoutMs = 3000;

// Builds one datagram: magic, kind, then the body.
BitStream Make(Kind kind);
} // namespace Datagram
} // namespace PeerKit
