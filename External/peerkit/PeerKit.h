#pragma once

// The peer layer: what the multiplayer layer uses of a peer library, as one
// layer of our own over ENet.
//
// A Peer binds one UDP socket and keeps connections to other peers. ENet is
// driven by one service thread per peer; the frame thread only talks to it
// through two queues (commands out, packets in), so Receive and Send never
// block on the network. The packets waiting for the frame thread hold at
// most kMaxIncomingBytes of data; more is dropped (and counted) until the
// frame thread takes some. Connections that have not opened yet are held to
// slots of their own (HalfOpen.h), so that a burst of connect requests from
// forged addresses never takes the slots of connections that complete; one
// address holds a few connections at most; with a confirm deadline,
// connections the application never heard from are let go, and with an
// idle deadline, those that fell silent.
//
// Before a connection surfaces as a message, both ends exchange our own hello
// on the control channel: the connecting side sends its GUID, the protocol
// version, its clock and the password; the accepting side checks them and
// either answers with its GUID and clock (the connection is then reported as
// ID_CONNECTION_REQUEST_ACCEPTED on the connecting side and
// ID_NEW_INCOMING_CONNECTION on the accepting side) or closes the connection
// with a refusal code (ID_INVALID_PASSWORD, ID_NO_FREE_INCOMING_CONNECTIONS,
// ID_ALREADY_CONNECTED, ID_INCOMPATIBLE_PROTOCOL_VERSION) that the
// connecting side receives as a one-byte packet of that ID. Application
// packets of a peer whose hello is not complete are dropped.
//
// Packets that begin with ID_TIMESTAMP followed by a 64-bit big-endian time
// have that time moved from the sender's clock to ours on arrival.

#include "BitStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PeerKit
{
// Message IDs of the peer layer (the first byte of a packet).
enum MessageID : uint8_t
{
    ID_RPC = 11,
    ID_CONNECTION_REQUEST_ACCEPTED = 14,
    ID_CONNECTION_ATTEMPT_FAILED = 15,
    ID_ALREADY_CONNECTED = 16,
    ID_NEW_INCOMING_CONNECTION = 17,
    ID_NO_FREE_INCOMING_CONNECTIONS = 18,
    ID_DISCONNECTION_NOTIFICATION = 19,
    ID_CONNECTION_LOST = 20,
    ID_RSA_PUBLIC_KEY_MISMATCH = 21,
    ID_CONNECTION_BANNED = 22,
    ID_INVALID_PASSWORD = 23,
    ID_INCOMPATIBLE_PROTOCOL_VERSION = 25,
    ID_MODIFIED_PACKET = 26,
    ID_TIMESTAMP = 27,
    ID_PONG = 28,
    ID_NAT_PUNCHTHROUGH_REQUEST = 64,
    ID_NAT_CONNECT_AT = 65,
    ID_NAT_TARGET_NOT_CONNECTED = 69,
    ID_NAT_CONNECTION_TO_TARGET_LOST = 71,
    ID_NAT_PUNCHTHROUGH_FAILED = 73,
    ID_NAT_PUNCHTHROUGH_SUCCEEDED = 74,
    ID_NAT_TYPE_DETECTION_REQUEST = 107,
    ID_NAT_TYPE_DETECTION_RESULT = 108,
    // On the accepting side: a connection was refused or dropped before it
    // opened. [120][u8 reason: the refusal ID the other side got (23, 18,
    // 16, 25), 15 when it sent no hello in time (or, with a confirm
    // deadline, the application did not confirm it in time, or it made room
    // for another), 26 when its hello was malformed]. The packet's address
    // is the other side's.
    ID_INCOMING_CONNECTION_REFUSED = 120,
    ID_USER_PACKET_ENUM = 127,
};

// Whether only the peer layer itself makes messages of this ID (connection
// events, pongs, punch-through outcomes, refusals): the same ID arriving as
// data from the other side is no such event.
bool IsPeerLayerMessage(uint8_t id);

enum PacketPriority
{
    SYSTEM_PRIORITY,
    HIGH_PRIORITY,
    MEDIUM_PRIORITY,
    LOW_PRIORITY
};

enum PacketReliability
{
    UNRELIABLE,
    UNRELIABLE_SEQUENCED,
    RELIABLE,
    RELIABLE_ORDERED,
    RELIABLE_SEQUENCED
};

// The version of our hello; peers of another version are refused.
constexpr uint32_t kHelloProtocol = 1;
// The data a peer holds for the frame thread, at most.
constexpr size_t kMaxIncomingBytes = 32 * 1024 * 1024;
// How long a confirmed connection must have been silent before it may go
// for a newcomer under an idle deadline: one that has just asked may still
// wait for its answer.
constexpr uint64_t kIdleGraceMs = 500;
// Ordering channels an application may use (0 .. kOrderingChannels - 1).
constexpr int kOrderingChannels = 8;

// An IPv4 address and port. The address is kept as it is stored on the wire
// (network byte order); 0 counts as not set.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;

    bool operator==(const SystemAddress& o) const { return binaryAddress == o.binaryAddress && port == o.port; }
    bool operator!=(const SystemAddress& o) const { return !(*this == o); }
    bool operator<(const SystemAddress& o) const
    {
        return binaryAddress < o.binaryAddress || (binaryAddress == o.binaryAddress && port < o.port);
    }
    // "a.b.c.d" or "a.b.c.d:port".
    std::string ToString(bool withPort = true) const;
    // A dotted address or a host name; false when it cannot be resolved.
    bool SetAddress(const char* host);
    // The wire form: the address bit-inverted as stored, then the port
    // big-endian (48 bits).
    void Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

extern const SystemAddress UNASSIGNED_SYSTEM_ADDRESS;

// A peer's identity, chosen at random when the peer starts.
struct PeerGUID
{
    uint64_t g = 0;
    bool operator==(const PeerGUID& o) const { return g == o.g; }
    bool operator!=(const PeerGUID& o) const { return g != o.g; }
    // Decimal; "0" for the unassigned GUID.
    std::string ToString() const;
};

struct Packet
{
    SystemAddress systemAddress;
    PeerGUID guid;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
    // Made by the peer layer itself (an event), not data the other side sent.
    bool peerEvent = false;
};

class Peer;

// What a registered remote procedure receives.
struct RPCParameters
{
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    Peer* recipient = nullptr;
    // In our clock's milliseconds; 0 when the call carried none.
    uint64_t remoteTimestamp = 0;
    const char* functionName = nullptr;
};
typedef void (*RPCFunction)(RPCParameters* parameters);

enum ConnectionState
{
    IS_PENDING,
    IS_CONNECTING,
    IS_CONNECTED,
    IS_DISCONNECTING,
    IS_NOT_CONNECTED
};

// Milliseconds of the peer layer's clock (monotonic).
uint64_t GetTime();

class Peer
{
public:
    static Peer* Create();
    static void Destroy(Peer* peer);

    virtual ~Peer() = default;

    // Binds the socket (port 0: any free port) on all interfaces, or on host
    // when given, and starts the service thread.
    virtual bool Startup(int maxConnections, uint16_t port, const char* host = nullptr) = 0;
    // Disconnects every peer (with notification, waiting up to blockMs for
    // it to leave) and stops the thread.
    virtual void Shutdown(uint32_t blockMs) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetMaximumIncomingConnections(int count) = 0;
    // Connections one address may hold at once, open and opening together
    // (default 4): more from it are refused, so that one address cannot take
    // every slot.
    virtual void SetMaximumConnectionsPerAddress(int count) = 0;
    // With a deadline, an application that asks something of a connection
    // to it (a player's init, a request to a service) confirms each one that
    // did: a connection to us that the application has not confirmed within
    // `ms` of its hello is closed, and it is the first to go when every
    // incoming connection is taken and another asks (0: none, the default).
    // Addresses of confirmed connections are preferred when slots are short.
    virtual void SetConfirmDeadline(uint32_t ms) = 0;
    virtual void ConfirmConnection(const SystemAddress& address) = 0;
    // With an idle deadline, a confirmed connection to us that has sent no
    // data for `ms` goes (both sides hear a disconnection) unless the
    // application holds it (a connection whose state outlives its requests,
    // as a registered host's row does); and when every incoming connection
    // is taken and none is unconfirmed, the one silent longest (for at least
    // kIdleGraceMs) goes for a newcomer (0: none, the default).
    virtual void SetIdleDeadline(uint32_t ms) = 0;
    virtual void HoldConnection(const SystemAddress& address, bool hold) = 0;

    // Starts a connection; the outcome arrives later as a packet. False when
    // the host cannot be resolved or the peer is not active.
    virtual bool Connect(const char* host, uint16_t port, const char* password, int passwordLength,
                         int attempts = 12, int intervalMs = 500) = 0;
    virtual void CloseConnection(const SystemAddress& target, bool notify) = 0;
    virtual ConnectionState GetConnectionState(const SystemAddress& target) const = 0;

    // Queues the bytes for one target, or for every connected peer but the
    // target when broadcast. False when there is nobody to send to.
    virtual bool Send(const uint8_t* data, uint32_t length, PacketPriority priority, PacketReliability reliability,
                      int orderingChannel, const SystemAddress& target, bool broadcast) = 0;
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast)
    {
        return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target,
                    broadcast);
    }
    // The next packet, or null; give it back with DeallocatePacket.
    virtual Packet* Receive() = 0;
    virtual void DeallocatePacket(Packet* packet) = 0;

    virtual void SetIncomingPassword(const char* data, int length) = 0;
    virtual std::string GetIncomingPassword() const = 0;

    virtual SystemAddress GetInternalID() const = 0;
    // The address the target sees for us; our internal one when unknown.
    virtual SystemAddress GetExternalID(const SystemAddress& target) const = 0;
    virtual PeerGUID GetMyGUID() const = 0;
    virtual PeerGUID GetGuidFromSystemAddress(const SystemAddress& address) const = 0;
    virtual int NumberOfConnections() const = 0;
    // The addresses of the connected peers.
    virtual std::vector<SystemAddress> GetConnections() const = 0;

    // Remote procedures by name. A call travels as message ID_RPC.
    virtual void RegisterRPC(const char* name, RPCFunction function) = 0;
    virtual void UnregisterRPC(const char* name) = 0;
    virtual bool IsRPCRegistered(const char* name) const = 0;
    // The procedure that takes calls of names nobody registered (null: such
    // calls are refused).
    virtual void SetDefaultRPC(RPCFunction function) = 0;
    virtual bool RPC(const char* name, const uint8_t* bits, uint32_t bitCount, PacketPriority priority,
                     PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast,
                     const uint64_t* timestamp) = 0;
    // Runs the call held in an ID_RPC packet on this thread; null on
    // success, else the reason it was refused.
    virtual const char* HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender) = 0;

    // The NAT punch-through client. Attached, the peer takes the
    // facilitator's introductions itself, probes the other side from its own
    // socket, and reports the outcome as message 74 or 73.
    virtual void AttachNatPunchthrough(bool attach) = 0;
    virtual bool IsNatPunchthroughAttached() const = 0;
    // Asks the facilitator (connected) to introduce us to the target.
    virtual bool OpenNAT(PeerGUID target, const SystemAddress& facilitator) = 0;

    // An unconnected ping; the answer arrives as ID_PONG.
    virtual bool Ping(const char* host, uint16_t port) = 0;
    // The smoothed round-trip time to a connected peer in ms; -1 when unknown.
    virtual int GetAveragePing(const SystemAddress& target) const = 0;
    virtual int GetLastPing(const SystemAddress& target) const = 0;

    // The data held for the frame thread, at most (default kMaxIncomingBytes).
    virtual void SetMaximumIncomingBytes(size_t bytes) = 0;
    // Packets of data dropped because the frame thread fell behind, and
    // connect requests or unopened connections dropped to keep slots free.
    virtual uint64_t GetDroppedPacketCount() const = 0;
    virtual uint64_t GetDroppedConnectionCount() const = 0;

    // Simulates an address translator in front of the socket: datagrams
    // from addresses this peer never sent to are dropped.
    virtual void SetTranslatorFilter(bool on) = 0;
    virtual bool GetTranslatorFilter() const = 0;
};

// The facilitator's messages (a peer asks, the facilitator introduces):
//   [64 ID_NAT_PUNCHTHROUGH_REQUEST][u64 target GUID]            peer to facilitator
//   [65 ID_NAT_CONNECT_AT][u64 other GUID][address][1 bit: you asked] facilitator to both
//   [69 ID_NAT_TARGET_NOT_CONNECTED][u64 target GUID]            facilitator to the asker
//   [71 ID_NAT_CONNECTION_TO_TARGET_LOST][u64 target GUID]       facilitator to the asker
// and what the punch-through client reports (the packet's address and GUID
// are the other side's):
//   [74 ID_NAT_PUNCHTHROUGH_SUCCEEDED][u8 1 when this peer asked, else 0]
//   [73 ID_NAT_PUNCHTHROUGH_FAILED][1 bit: this peer asked]
// The connection tester's NAT type detection:
//   [107 ID_NAT_TYPE_DETECTION_REQUEST][the peer's own address]  peer to tester
//   [108 ID_NAT_TYPE_DETECTION_RESULT][u8 type: 0 none, 1 full cone,
//        2 address-restricted cone, 3 port-restricted cone, 4 symmetric]
// An unconnected ping is answered with [28 ID_PONG][u64 the ping's time, our
// clock]; a pong reaches the frame thread only from an address this peer
// pinged in the last ten seconds, once per ping.
void WriteConnectAt(BitStream& out, PeerGUID other, const SystemAddress& at, bool youAsked);
bool ReadConnectAt(BitStream& in, PeerGUID& other, SystemAddress& at, bool& youAsked);

// Builds the bytes of an ID_RPC packet (also used to relay calls).
void WriteRPCPacket(BitStream& out, const char* name, const uint8_t* bits, uint32_t bitCount,
                    const uint64_t* timestamp);
} // namespace PeerKit
