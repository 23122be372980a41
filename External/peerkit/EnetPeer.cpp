// The peer over ENet: one host, one service thread, two queues.

#include "PeerKit.h"
#include "Datagrams.h"
#include "HalfOpen.h"

#include <enet/enet.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace PeerKit
{
namespace
{
// Channel 0 carries the hello; application ordering channel c is ENet channel c + 1.
constexpr uint8_t kControlChannel = 0;
constexpr size_t kChannelCount = kOrderingChannels + 1;
enum ControlKind : uint8_t
{
    kHello = 1,
    kWelcome = 2
};
// enet_initialize acts on the whole process, so the peers in it share this flag and the first one
// made runs it.
std::once_flag g_EnetInit;
// What a waiting packet costs beside its data (its record and allocations),
// as the bound on waiting data counts it.
constexpr size_t kPacketOverhead = 64;

// What looks at every datagram of the peer whose service thread this is.
struct DatagramGate
{
    Datagrams* datagrams = nullptr;
    HalfOpenGuard* halfOpen = nullptr;
};
// ENet's intercept callback receives the host but no pointer of ours, so the service thread leaves
// its peer's objects here. Thread-local storage keeps several peers in one process apart, since
// each has a service thread of its own.
thread_local DatagramGate t_Gate;

// ENet calls this with each received datagram before parsing it: 1 consumes the datagram, 0 lets
// ENet go on. Our own kinds and what the translator drops end in Intercept. A connect request
// among the rest must also be admitted by the half-open guard, or ENet would give it a peer slot.
int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent*)
{
    if (t_Gate.datagrams == nullptr)
        return 0;
    SystemAddress from;
    from.binaryAddress = host->receivedAddress.host;
    from.port = host->receivedAddress.port;
    if (t_Gate.datagrams->Intercept(from, host->receivedData, host->receivedDataLength))
        return 1;
    if (HalfOpenGuard::IsConnectRequest(host->receivedData, host->receivedDataLength) &&
        !t_Gate.halfOpen->Admit(from, GetTime()))
        return 1;
    return 0;
}

SystemAddress ToSystemAddress(const ENetAddress& address)
{
    SystemAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

// Maps a reliability to ENet's flags. Unsequenced packets may arrive in any order; 0 is ENet's
// unreliable but sequenced delivery, which discards a packet older than one already delivered. All
// other values become reliable, which ENet also keeps in order within a channel, whether or not
// that order was asked for.
uint32_t PacketFlags(PacketReliability reliability)
{
    switch (reliability)
    {
    case UNRELIABLE:
        return ENET_PACKET_FLAG_UNSEQUENCED;
    case UNRELIABLE_SEQUENCED:
        return 0;
    default:
        return ENET_PACKET_FLAG_RELIABLE;
    }
}

// Sorts the data word of a disconnect event. These codes are a refusal's reason and reach the
// application unchanged; HandleEvent turns any other word into ID_CONNECTION_ATTEMPT_FAILED while
// the handshake is unfinished.
bool IsRefusal(uint32_t code)
{
    return code == ID_ALREADY_CONNECTED || code == ID_NO_FREE_INCOMING_CONNECTIONS || code == ID_CONNECTION_BANNED ||
           code == ID_INVALID_PASSWORD || code == ID_INCOMPATIBLE_PROTOCOL_VERSION;
}

// One request from the frame thread to the service thread. It owns a copy of its bytes, so the
// caller's buffer may go as soon as the call returns. The kind decides which fields count.
struct Command
{
    enum Kind
    {
        kSend,
        kConnect,
        kClose,
        kPing,
        kConfirm,
        kHold
    } kind = kSend;
    SystemAddress target;
    bool broadcast = false;
    bool notify = false; // of a close; of a hold: held or let go
    // An ENet channel, already shifted past the control channel: ordering channel 0 is 1 here.
    uint8_t channel = 1;
    uint32_t flags = 0;
    std::vector<uint8_t> data; // the packet, or the password of a connect
    uint32_t timeoutMs = 0;
};

// What the frame thread may know of a connection.
struct Known
{
    // Stays at its default until the handshake completes and PublishState copies it in.
    PeerGUID guid;
    ConnectionState state = IS_PENDING;
    int64_t clockOffset = 0; // add to the remote clock to get ours
    // Both pings read -1 until PublishPings first copies ENet's figures.
    int averagePing = -1;
    int lastPing = -1;
};

// Service-thread state of one ENet peer.
struct Remote
{
    SystemAddress address;
    PeerGUID guid;
    // True when we opened the connection: we then send the hello and wait for the welcome. On the
    // other side it is false and the roles are reversed.
    bool initiator = false;
    // Set when the handshake is through; before that, application data is neither sent to this
    // peer nor taken from it.
    bool established = false;
    // Set when this side begins to end the connection. The disconnect event that follows is then
    // not reported, and the connection no longer counts against the incoming limits.
    bool closing = false;
    // The application has confirmed a connection to us (ConfirmConnection),
    // and holds it against the idle deadline (HoldConnection).
    bool confirmed = false;
    bool held = false;
    uint64_t since = 0;
    uint64_t establishedAt = 0;
    // When its hello completed or its last packet of data came.
    uint64_t lastHeardAt = 0;
    int64_t clockOffset = 0;
    std::vector<uint8_t> password; // sent in our hello (initiator)
};

// Splits the work between two threads. The frame thread calls the public methods, which mostly
// queue a Command or read m_Known and m_Incoming under m_Lock. The service thread runs the
// commands, drives ENet, and alone holds the truth about connections in m_Remotes; it publishes
// copies through PublishState and PushPacket. Code that adds a public method should therefore go
// through the queue or m_Known, and not touch m_Remotes or the ENet host while the thread runs.
class EnetPeer final : public Peer
{
public:
    using Peer::Send;

    EnetPeer()
    {
        std::call_once(g_EnetInit, [] { enet_initialize(); });
        std::random_device random;
        // Two draws fill the upper and lower 32 bits, and a result of 0 becomes 1, so the GUID is
        // never zero. It belongs to the object and survives a Shutdown followed by a new Startup.
        m_GUID.g = (uint64_t(random()) << 32) ^ random();
        if (m_GUID.g == 0)
            m_GUID.g = 1;
    }
    // The service thread uses the members, so it must be joined before they are destroyed;
    // destroying a std::thread that is still joinable would also terminate the program.
    ~EnetPeer() override { Shutdown(0); }

    // Sets up every callback before the thread starts, because from then on m_Datagrams and
    // m_HalfOpen belong to that thread. If the host name does not resolve or ENet cannot create
    // its host, m_Host stays null and Startup may be tried again.
    bool Startup(int maxConnections, uint16_t port, const char* host) override
    {
        if (m_Host != nullptr)
            return false;
        ENetAddress address;
        address.host = ENET_HOST_ANY;
        address.port = port;
        if (host != nullptr && enet_address_set_host(&address, host) != 0)
            return false;
        // Beside the connections asked for, the slots of half-open ones.
        m_Host = enet_host_create(&address, size_t(maxConnections > 0 ? maxConnections : 1) + HalfOpenGuard::kSlots,
                                  kChannelCount, 0, 0);
        if (m_Host == nullptr)
            return false;
        // Asked for port 0, the system picks one, so the address is read back from the bound
        // socket.
        ENetAddress bound = {};
        enet_socket_get_address(m_Host->socket, &bound);
        m_Internal = ToSystemAddress(bound);
        // A socket bound to all interfaces has no single address of its own, so loopback is given
        // as the internal one.
        if (m_Internal.binaryAddress == ENET_HOST_ANY)
            m_Internal.SetAddress("127.0.0.1");
        m_MaxConnections = maxConnections;
        m_Host->intercept = &InterceptDatagram;
        m_Datagrams.Attach(m_Host, m_GUID, [this](const SystemAddress& from, PeerGUID guid, const uint8_t* data,
                                                  size_t length) { PushRaw(from, guid, data, length); });
        m_HalfOpen = HalfOpenGuard();
        m_HalfOpen.drop = [this](ENetPeer* peer) { DropUnopened(peer); };
        m_HalfOpen.challenge = [this](const SystemAddress& to, uint32_t cookie) { m_Datagrams.SendChallenge(to, cookie); };
        m_Datagrams.echoed = [this](const SystemAddress& from, uint32_t cookie) {
            m_HalfOpen.TakeEcho(from, cookie, GetTime());
        };
        // Called from Intercept on the service thread, so it reads m_Remotes without a lock. It is
        // true just while our own attempt is unfinished; a challenge that comes after the
        // handshake gets no echo.
        m_Datagrams.connecting = [this](const SystemAddress& to) {
            for (const auto& entry : m_Remotes)
                if (entry.second.initiator && !entry.second.established && entry.second.address == to)
                    return true;
            return false;
        };
        m_Running = true;
        m_Thread = std::thread([this] { ServiceLoop(); });
        return true;
    }

    // The order matters. The block time is stored before the stop flag, since the thread reads it
    // after leaving its loop; the host is destroyed after the join, when nothing uses it any more.
    // Packets nobody received are freed here, but those already handed out by Receive still belong
    // to the caller.
    void Shutdown(uint32_t blockMs) override
    {
        if (m_Host == nullptr)
            return;
        m_ShutdownBlockMs = blockMs;
        m_Running = false;
        m_Thread.join();
        m_Datagrams.Detach();
        enet_host_destroy(m_Host);
        m_Host = nullptr;
        std::lock_guard<std::mutex> lock(m_Lock);
        for (Packet* packet : m_Incoming)
            FreePacket(packet);
        m_Incoming.clear();
        m_IncomingBytes = 0;
        m_Commands.clear();
        m_Known.clear();
    }

    bool IsActive() const override { return m_Host != nullptr; }

    // These limits and deadlines are atomics that the service thread reads as it goes, so a change
    // needs no restart. A lower connection limit closes nothing by itself; it is applied when the
    // next hello arrives.
    void SetMaximumIncomingConnections(int count) override { m_MaxIncoming = count; }
    void SetMaximumConnectionsPerAddress(int count) override { m_PerAddress = count > 0 ? count : 1; }
    // Counted from the end of the handshake; 0, the initial value, turns confirming off, and with
    // it the eviction of unconfirmed connections.
    void SetConfirmDeadline(uint32_t ms) override { m_ConfirmDeadlineMs = ms; }
    void SetIdleDeadline(uint32_t ms) override { m_IdleDeadlineMs = ms; }

    void HoldConnection(const SystemAddress& address, bool hold) override { PushMark(Command::kHold, address, hold); }
    void ConfirmConnection(const SystemAddress& address) override { PushMark(Command::kConfirm, address, false); }

    // Queues the attempt and returns; true means it will be tried. The result comes later through
    // Receive, as ID_CONNECTION_REQUEST_ACCEPTED or one of the failure codes.
    bool Connect(const char* host, uint16_t port, const char* password, int passwordLength, int attempts,
                 int intervalMs) override
    {
        SystemAddress target;
        if (m_Host == nullptr || !target.SetAddress(host))
            return false;
        target.port = port;
        Command command;
        command.kind = Command::kConnect;
        command.target = target;
        if (password != nullptr && passwordLength > 0)
            command.data.assign(password, password + passwordLength);
        // ENet does its own resending, so attempts and interval become one overall limit: 6
        // attempts of 500 ms give 3000 ms. Values of zero or less count as 1 attempt and 500 ms.
        command.timeoutMs = uint32_t(attempts > 0 ? attempts : 1) * uint32_t(intervalMs > 0 ? intervalMs : 500);
        std::lock_guard<std::mutex> lock(m_Lock);
        // Written here instead of by the service thread, so that GetConnectionState shows the
        // attempt as soon as Connect returns.
        m_Known[target].state = IS_CONNECTING;
        m_Commands.push_back(std::move(command));
        return true;
    }

    void CloseConnection(const SystemAddress& target, bool notify) override
    {
        Command command;
        command.kind = Command::kClose;
        command.target = target;
        command.notify = notify;
        std::lock_guard<std::mutex> lock(m_Lock);
        // The state changes before the service thread runs the close, which makes Send refuse this
        // target from now on. An unknown address gets no entry, though the command is queued all
        // the same.
        auto known = m_Known.find(target);
        if (known != m_Known.end())
            known->second.state = IS_DISCONNECTING;
        m_Commands.push_back(std::move(command));
    }

    ConnectionState GetConnectionState(const SystemAddress& target) const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto known = m_Known.find(target);
        return known == m_Known.end() ? IS_NOT_CONNECTED : known->second.state;
    }

    // Copies the bytes and queues them, so true means queued and not delivered. Empty data, a
    // channel out of range or the lack of a connected receiver gives false. In a broadcast the
    // target is the one left out: with A and B connected, naming A reaches B alone, and with A as
    // the sole connection the call fails.
    bool Send(const uint8_t* data, uint32_t length, PacketPriority, PacketReliability reliability,
              int orderingChannel, const SystemAddress& target, bool broadcast) override
    {
        if (m_Host == nullptr || length == 0 || orderingChannel < 0 || orderingChannel >= kOrderingChannels)
            return false;
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!HasReceiverLocked(target, broadcast))
            return false;
        Command command;
        command.kind = Command::kSend;
        command.target = target;
        command.broadcast = broadcast;
        command.channel = uint8_t(orderingChannel + 1);
        command.flags = PacketFlags(reliability);
        command.data.assign(data, data + length);
        m_Commands.push_back(std::move(command));
        return true;
    }

    // Returns the oldest waiting packet, or null at once when there is none. Ownership passes to
    // the caller, who gives it back through DeallocatePacket. Its share of the byte limit is
    // released here, so a packet the caller keeps no longer holds up new ones.
    Packet* Receive() override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Incoming.empty())
            return nullptr;
        Packet* packet = m_Incoming.front();
        m_Incoming.pop_front();
        m_IncomingBytes -= packet->length + kPacketOverhead;
        return packet;
    }

    void DeallocatePacket(Packet* packet) override { FreePacket(packet); }

    void SetIncomingPassword(const char* data, int length) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The length rules, not a terminator, so zero bytes inside the password count. Null or a
        // length of zero or less clears it.
        m_Password.assign(data != nullptr && length > 0 ? std::string(data, size_t(length)) : std::string());
    }

    std::string GetIncomingPassword() const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Password;
    }

    SystemAddress GetInternalID() const override { return m_Host != nullptr ? m_Internal : UNASSIGNED_SYSTEM_ADDRESS; }
    SystemAddress GetExternalID(const SystemAddress&) const override { return GetInternalID(); }
    PeerGUID GetMyGUID() const override { return m_GUID; }

    PeerGUID GetGuidFromSystemAddress(const SystemAddress& address) const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto known = m_Known.find(address);
        return known == m_Known.end() ? PeerGUID() : known->second.guid;
    }

    int NumberOfConnections() const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        int count = 0;
        for (const auto& entry : m_Known)
            count += entry.second.state == IS_CONNECTED ? 1 : 0;
        return count;
    }

    std::vector<SystemAddress> GetConnections() const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::vector<SystemAddress> result;
        for (const auto& entry : m_Known)
            if (entry.second.state == IS_CONNECTED)
                result.push_back(entry.first);
        return result;
    }

    void RegisterRPC(const char* name, RPCFunction function) override { m_RPCs[name] = function; }
    void UnregisterRPC(const char* name) override { m_RPCs.erase(name); }
    bool IsRPCRegistered(const char* name) const override { return m_RPCs.count(name) != 0; }
    void SetDefaultRPC(RPCFunction function) override { m_DefaultRPC = function; }

    bool RPC(const char* name, const uint8_t* bits, uint32_t bitCount, PacketPriority priority,
             PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast,
             const uint64_t* timestamp) override
    {
        BitStream out;
        WriteRPCPacket(out, name, bits, bitCount, timestamp);
        return Send(out, priority, reliability, orderingChannel, target, broadcast);
    }

    const char* HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender) override;

    void AttachNatPunchthrough(bool attach) override { m_NatAttached = attach; }
    bool IsNatPunchthroughAttached() const override { return m_NatAttached; }

    // Asks a facilitator we are connected to for an introduction; true means the request was
    // queued. Probing begins when the facilitator's answer reaches TakeIntroduction, and the
    // outcome arrives as ID_NAT_PUNCHTHROUGH_SUCCEEDED or ID_NAT_PUNCHTHROUGH_FAILED.
    bool OpenNAT(PeerGUID target, const SystemAddress& facilitator) override
    {
        if (!m_NatAttached)
            return false;
        BitStream request;
        request.WriteU8(ID_NAT_PUNCHTHROUGH_REQUEST);
        request.WriteU64(target.g);
        return Send(request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitator, false);
    }

    // Needs no connection. An answer arrives as an ID_PONG packet holding the time at which the
    // ping was sent; a lost ping or pong produces nothing.
    bool Ping(const char* host, uint16_t port) override
    {
        Command command;
        command.kind = Command::kPing;
        if (m_Host == nullptr || !command.target.SetAddress(host))
            return false;
        command.target.port = port;
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Commands.push_back(std::move(command));
        return true;
    }

    int GetAveragePing(const SystemAddress& target) const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto known = m_Known.find(target);
        return known == m_Known.end() ? -1 : known->second.averagePing;
    }

    int GetLastPing(const SystemAddress& target) const override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        auto known = m_Known.find(target);
        return known == m_Known.end() ? -1 : known->second.lastPing;
    }

    void SetMaximumIncomingBytes(size_t bytes) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_MaxIncomingBytes = bytes;
    }
    uint64_t GetDroppedPacketCount() const override { return m_DroppedPackets; }
    uint64_t GetDroppedConnectionCount() const override { return m_DroppedConnections; }

    void SetTranslatorFilter(bool on) override { m_Datagrams.filter = on; }
    bool GetTranslatorFilter() const override { return m_Datagrams.filter; }

private:
    // Undoes the two allocations made in PushPacket, the record and its byte array, so a packet
    // built any other way must not be passed in.
    static void FreePacket(Packet* packet)
    {
        if (packet == nullptr)
            return;
        delete[] packet->data;
        delete packet;
    }

    // The caller must already hold m_Lock. The mutex is not recursive, so locking it again in here
    // would hang or worse.
    bool HasReceiverLocked(const SystemAddress& target, bool broadcast) const
    {
        for (const auto& entry : m_Known)
            if (entry.second.state == IS_CONNECTED && (broadcast ? entry.first != target : entry.first == target))
                return true;
        return false;
    }

    // Data from the other side, or (peerEvent) a message of the peer layer's own.
    void PushPacket(const Remote& remote, const uint8_t* data, size_t length, bool peerEvent = false)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Events always go (there are as many as connections); data waits
        // only while the frame thread keeps up.
        if (!peerEvent && m_IncomingBytes + length + kPacketOverhead > m_MaxIncomingBytes)
        {
            // This holds for reliable packets too: ENet has already delivered the packet and will
            // not bring it again, so the counter is the one trace it leaves.
            ++m_DroppedPackets;
            return;
        }
        Packet* packet = new Packet;
        packet->systemAddress = remote.address;
        packet->guid = remote.guid;
        packet->length = uint32_t(length);
        packet->bitSize = uint32_t(length * 8);
        packet->data = new uint8_t[length];
        packet->peerEvent = peerEvent;
        std::memcpy(packet->data, data, length);
        // With the overhead a 1-byte packet counts as 65 bytes, so many tiny packets reach the
        // limit as well. Receive must subtract the same sum, or the total would drift.
        m_IncomingBytes += length + kPacketOverhead;
        m_Incoming.push_back(packet);
    }

    void PushCode(const Remote& remote, uint8_t code) { PushPacket(remote, &code, 1, true); }

    // Tells the frame thread that a connection to us was refused.
    void PushRefusal(const Remote& remote, uint8_t reason)
    {
        const uint8_t note[2] = {ID_INCOMING_CONNECTION_REFUSED, reason};
        PushPacket(remote, note, sizeof(note), true);
    }

    void PushRaw(const SystemAddress& from, PeerGUID guid, const uint8_t* data, size_t length)
    {
        // A temporary Remote lends the address and GUID to PushPacket; nothing enters m_Remotes,
        // since no connection stands behind the datagram.
        Remote remote;
        remote.address = from;
        remote.guid = guid;
        PushPacket(remote, data, length, true);
    }

    void PublishPings();

    // Copies into m_Known what the frame thread may ask about. It has to run before the matching
    // event is pushed, so that code reacting to the event already finds the connection connected
    // and can send to it. The ping figures are left alone.
    void PublishState(const Remote& remote, ConnectionState state)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        Known& known = m_Known[remote.address];
        known.guid = remote.guid;
        known.state = state;
        known.clockOffset = remote.clockOffset;
    }

    void ForgetState(const SystemAddress& address)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Known.erase(address);
    }

    void SendControl(ENetPeer* peer, const BitStream& stream)
    {
        // Reliable, since a lost hello or welcome would leave a peer open in ENet that never
        // becomes established.
        ENetPacket* packet =
            enet_packet_create(stream.GetData(), stream.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer, kControlChannel, packet);
    }

    // Refuses a connection to us with the code the other side gets, and
    // tells the frame thread why.
    void Refuse(ENetPeer* peer, Remote& remote, uint8_t code, uint8_t reason)
    {
        // Set first, so that the disconnect event reports nothing a second time and a further
        // hello from this peer is ignored.
        remote.closing = true;
        enet_peer_disconnect(peer, code);
        PushRefusal(remote, reason);
    }
    // Queues a command that marks the connections to an address (confirmed, held).
    void PushMark(Command::Kind kind, const SystemAddress& address, bool flag)
    {
        Command command;
        command.kind = kind;
        command.target = address;
        command.notify = flag;
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Commands.push_back(std::move(command));
    }
    void DropUnopened(ENetPeer* peer);
    void DropUnconfirmed(uint64_t now);
    ENetPeer* UnconfirmedToMakeRoom() const;
    ENetPeer* IdlestToMakeRoom(uint64_t now) const;
    void CloseUnconfirmed(ENetPeer* peer, Remote& remote);
    void CloseIdle(ENetPeer* peer, Remote& remote);

    void ServiceLoop();
    void RunCommands();
    void RunCommand(Command& command);
    void HandleEvent(ENetEvent& event);
    void HandleControl(ENetPeer* peer, Remote& remote, const uint8_t* data, size_t length);
    void HandleHello(ENetPeer* peer, Remote& remote, BitStream& in);
    void DisconnectAll(uint32_t blockMs);
    bool TakeIntroduction(const Remote& from, const uint8_t* data, size_t length);

    ENetHost* m_Host = nullptr;
    std::thread m_Thread;
    std::atomic<bool> m_Running{false};
    // Incoming connections are off at first: until the limit is raised, a hello that passes the
    // other checks is refused for want of room.
    std::atomic<int> m_MaxIncoming{0};
    std::atomic<int> m_PerAddress{int(HalfOpenGuard::kPerAddress)};
    std::atomic<uint32_t> m_ConfirmDeadlineMs{0};
    std::atomic<uint32_t> m_IdleDeadlineMs{0};
    std::atomic<uint32_t> m_ShutdownBlockMs{0};
    int m_MaxConnections = 0;
    SystemAddress m_Internal;
    PeerGUID m_GUID;

    mutable std::mutex m_Lock; // guards everything below it
    std::deque<Command> m_Commands;
    std::deque<Packet*> m_Incoming;
    std::map<SystemAddress, Known> m_Known;
    std::string m_Password;

    size_t m_IncomingBytes = 0;
    size_t m_MaxIncomingBytes = kMaxIncomingBytes;
    std::atomic<uint64_t> m_DroppedPackets{0};
    std::atomic<uint64_t> m_DroppedConnections{0};
    // Counts idle connections closed as well as unconfirmed ones. ServiceLoop adds the half-open
    // guard's own count and publishes the sum through the atomic.
    uint64_t m_DroppedUnconfirmed = 0; // service thread only

    std::map<ENetPeer*, Remote> m_Remotes; // service thread only
    HalfOpenGuard m_HalfOpen;              // service thread only
    std::map<std::string, RPCFunction> m_RPCs; // frame thread only
    RPCFunction m_DefaultRPC = nullptr;
    Datagrams m_Datagrams; // service thread, but for its filter flag
    std::atomic<bool> m_NatAttached{false};
    uint64_t m_LastPingPublish = 0;
};

// One pass runs the queued commands, lets punches and pings advance, publishes pings, handles
// network events and then applies the deadlines. Between Startup and the join in Shutdown, all
// calls that drive the ENet host are made from this thread, because ENet does no locking of its
// own.
void EnetPeer::ServiceLoop()
{
    // Must precede the first enet_host_service, as InterceptDatagram lets everything through while
    // the gate is empty.
    t_Gate = DatagramGate{&m_Datagrams, &m_HalfOpen};
    // The half-open guard knows ENet peers but not their Remotes, so it asks through these two
    // functions. A peer without a Remote answers false to both.
    const auto waitsForHello = [this](ENetPeer* peer) {
        auto found = m_Remotes.find(peer);
        return found != m_Remotes.end() && !found->second.initiator && !found->second.established;
    };
    const auto outgoing = [this](ENetPeer* peer) {
        auto found = m_Remotes.find(peer);
        return found != m_Remotes.end() && found->second.initiator;
    };
    while (m_Running)
    {
        RunCommands();
        m_Datagrams.Update();
        PublishPings();
        ENetEvent event;
        // Waits up to 1 ms for traffic, which is also about how long a new command or a stop waits
        // on a quiet network. Events already queued are then taken by enet_host_check_events
        // without going back to the socket; 0 or an error ends the inner loop.
        int result = enet_host_service(m_Host, &event, 1);
        while (result > 0)
        {
            HandleEvent(event);
            result = enet_host_check_events(m_Host, &event);
        }
        m_HalfOpen.SetPerAddress(size_t(m_PerAddress.load()));
        m_HalfOpen.Update(m_Host, GetTime(), waitsForHello, outgoing);
        DropUnconfirmed(GetTime());
        m_DroppedConnections = m_HalfOpen.GetDroppedCount() + m_DroppedUnconfirmed;
    }
    // One last run, so that what was queued just before Shutdown reaches ENet ahead of the
    // disconnects.
    RunCommands();
    DisconnectAll(m_ShutdownBlockMs);
    t_Gate = DatagramGate();
}

// A connection that never opened goes without a word: it may come from a
// forged address, which must not be answered.
void EnetPeer::DropUnopened(ENetPeer* peer)
{
    auto found = m_Remotes.find(peer);
    if (found != m_Remotes.end())
    {
        // A closing one was already reported when it was refused.
        if (!found->second.closing)
            PushRefusal(found->second, ID_CONNECTION_ATTEMPT_FAILED);
        m_Remotes.erase(found);
    }
    // A reset sends nothing and raises no event, so the Remote has to be erased by hand above.
    // Left in the map, it would be mistaken for the next connection that ENet puts in the same
    // slot.
    enet_peer_reset(peer);
}

// With a confirm deadline, a connection to us that the application has not
// confirmed in time goes (one that completed our hello, and then said
// nothing the application took): the other side is told, the frame thread
// hears it as a refusal for want of a hello. With an idle deadline, so does
// a confirmed one that has sent nothing for that long and is not held: both
// sides hear a disconnection.
void EnetPeer::DropUnconfirmed(uint64_t now)
{
    // Read once, so that a change from the frame thread cannot split one pass between two values.
    const uint32_t deadline = m_ConfirmDeadlineMs, idle = m_IdleDeadlineMs;
    if (deadline == 0 && idle == 0)
        return;
    // The close functions mark an entry and leave its removal to the disconnect event, which keeps
    // this iteration valid.
    for (auto& entry : m_Remotes)
    {
        Remote& remote = entry.second;
        if (remote.initiator || !remote.established || remote.closing)
            continue;
        // The comparison is strict: with a deadline of 5000 and a handshake at 20000, the
        // connection still stands at 25000 and goes at 25001.
        if (!remote.confirmed && deadline != 0 && now - remote.establishedAt > deadline)
            CloseUnconfirmed(entry.first, remote);
        else if (remote.confirmed && !remote.held && idle != 0 && now - remote.lastHeardAt > idle)
            CloseIdle(entry.first, remote);
    }
}

void EnetPeer::CloseIdle(ENetPeer* peer, Remote& remote)
{
    // From here on the connection is out of the incoming count, and the event ENet raises later
    // stays silent, since the frame thread is told below.
    remote.closing = true;
    ++m_DroppedUnconfirmed;
    enet_peer_disconnect(peer, ID_DISCONNECTION_NOTIFICATION);
    PushCode(remote, ID_DISCONNECTION_NOTIFICATION);
}

// When every incoming connection is taken and none is unconfirmed, the one
// to go for a newcomer under an idle deadline: confirmed, not held, and
// silent the longest, for at least kIdleGraceMs (one that has just asked may
// not have had its answer yet).
ENetPeer* EnetPeer::IdlestToMakeRoom(uint64_t now) const
{
    if (m_IdleDeadlineMs == 0)
        return nullptr;
    ENetPeer* chosen = nullptr;
    uint64_t oldest = now;
    for (const auto& entry : m_Remotes)
    {
        const Remote& remote = entry.second;
        if (remote.initiator || !remote.established || !remote.confirmed || remote.held || remote.closing ||
            now - remote.lastHeardAt < kIdleGraceMs)
            continue;
        // Of two candidates silent for 18 and 30 seconds, both past the grace time, the second is
        // chosen. On a tie the one met first stays.
        if (chosen == nullptr || remote.lastHeardAt < oldest)
        {
            chosen = entry.first;
            oldest = remote.lastHeardAt;
        }
    }
    return chosen;
}

void EnetPeer::CloseUnconfirmed(ENetPeer* peer, Remote& remote)
{
    remote.closing = true;
    ++m_DroppedUnconfirmed;
    // The two sides get different codes: the other side a lack of room, our frame thread a refusal
    // whose reason is ID_CONNECTION_ATTEMPT_FAILED.
    enet_peer_disconnect(peer, ID_NO_FREE_INCOMING_CONNECTIONS);
    PushRefusal(remote, ID_CONNECTION_ATTEMPT_FAILED);
}

// When every incoming connection is taken, the one to go for a newcomer:
// unconfirmed (only while the application confirms), from an address that
// never confirmed a connection before rather than one that did, then the
// busiest address, then the oldest.
ENetPeer* EnetPeer::UnconfirmedToMakeRoom() const
{
    if (m_ConfirmDeadlineMs == 0)
        return nullptr;
    const uint64_t now = GetTime();
    // Outgoing, closing and half-open connections count too, so the figure tells how busy an
    // address is and not how many candidates it has.
    std::map<uint32_t, int> counts;
    for (const auto& entry : m_Remotes)
        ++counts[entry.second.address.binaryAddress];
    ENetPeer* chosen = nullptr;
    const Remote* best = nullptr;
    for (const auto& entry : m_Remotes)
    {
        const Remote& remote = entry.second;
        if (remote.initiator || !remote.established || remote.confirmed || remote.closing)
            continue;
        const bool trusted = m_HalfOpen.WasConfirmed(remote.address.binaryAddress, now);
        bool better = best == nullptr;
        if (best != nullptr)
        {
            const bool bestTrusted = m_HalfOpen.WasConfirmed(best->address.binaryAddress, now);
            const int count = counts[remote.address.binaryAddress], bestCount = counts[best->address.binaryAddress];
            // Take two addresses that never confirmed, one with 3 connections and one with 1: a
            // connection of the first goes, even if the other's is older, and among its own the
            // oldest. An address that did confirm is picked only when no candidate from the other
            // sort exists.
            better = (!trusted && bestTrusted) ||
                     (trusted == bestTrusted && (count > bestCount || (count == bestCount && remote.establishedAt < best->establishedAt)));
        }
        if (better)
        {
            chosen = entry.first;
            best = &remote;
        }
    }
    return chosen;
}

void EnetPeer::PublishPings()
{
    const uint64_t now = GetTime();
    // The service loop turns far more often than this, so the limit of 100 ms spares the frame
    // thread contention for m_Lock.
    if (now - m_LastPingPublish < 100)
        return;
    m_LastPingPublish = now;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const auto& entry : m_Remotes)
    {
        auto known = m_Known.find(entry.second.address);
        // Unestablished connections are passed over, so their pings keep reading -1.
        if (known == m_Known.end() || !entry.second.established)
            continue;
        known->second.averagePing = int(entry.first->roundTripTime);
        known->second.lastPing = int(entry.first->lastRoundTripTime);
    }
}

// An introduction counts only from a peer we connected to (a facilitator);
// one from a peer that connected to us is dropped.
bool EnetPeer::TakeIntroduction(const Remote& from, const uint8_t* data, size_t length)
{
    // Reads the first byte unchecked, relying on the caller to have ruled out an empty packet.
    // While NAT punch-through is not attached the message is nothing special and goes on to the
    // application; a return of true means it was consumed.
    if (!m_NatAttached || data[0] != ID_NAT_CONNECT_AT)
        return false;
    if (!from.initiator)
        return true;
    BitStream in(data, length);
    PeerGUID other;
    SystemAddress at;
    bool asked = false;
    // An introduction that cannot be read starts nothing, yet is still consumed.
    if (ReadConnectAt(in, other, at, asked))
        m_Datagrams.StartPunch(other, at, asked);
    return true;
}

void EnetPeer::RunCommands()
{
    std::deque<Command> commands;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The swap empties the queue in one short lock. The commands must run without it, since
        // PushCode and ForgetState take the same mutex.
        commands.swap(m_Commands);
    }
    for (Command& command : commands)
        RunCommand(command);
}

// Pings, marks and connects return early. What reaches the loop further down is a send or a close,
// which share the matching of target and broadcast.
void EnetPeer::RunCommand(Command& command)
{
    if (command.kind == Command::kPing)
    {
        m_Datagrams.SendPing(command.target);
        return;
    }
    if (command.kind == Command::kHold)
    {
        // A mark sticks to connections already established that the other side opened. For
        // anything else it is lost, not kept until the handshake completes.
        for (auto& entry : m_Remotes)
            if (entry.second.address == command.target && entry.second.established && !entry.second.initiator)
                entry.second.held = command.notify;
        return;
    }
    if (command.kind == Command::kConfirm)
    {
        for (auto& entry : m_Remotes)
            if (entry.second.address == command.target && entry.second.established && !entry.second.initiator)
            {
                entry.second.confirmed = true;
                // The guard remembers the address beyond this connection, so UnconfirmedToMakeRoom
                // can prefer to spare a later one from it.
                m_HalfOpen.NoteConfirmed(command.target, GetTime());
            }
        return;
    }
    if (command.kind == Command::kConnect)
    {
        // ENet sends its connect request on its own, without passing through SendRaw. Unless the
        // address is noted here, the translator filter would drop the answers.
        m_Datagrams.NoteContact(command.target);
        for (auto& entry : m_Remotes)
            if (entry.second.address == command.target)
            {
                PushCode(entry.second, ID_ALREADY_CONNECTED);
                return;
            }
        ENetAddress address;
        address.host = command.target.binaryAddress;
        address.port = command.target.port;
        ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
        Remote remote;
        remote.address = command.target;
        remote.initiator = true;
        remote.since = GetTime();
        remote.password = std::move(command.data);
        // ENet returns null when it has no free peer slot. No event will follow, so the failure is
        // reported here and the IS_CONNECTING entry made by Connect is removed.
        if (peer == nullptr)
        {
            PushCode(remote, ID_CONNECTION_ATTEMPT_FAILED);
            ForgetState(remote.address);
            return;
        }
        // Equal lower and upper bounds make ENet give up when the time has passed without an
        // acknowledgement; 0 selects its default retry limit. The setting stays on the ENet peer
        // after the handshake.
        enet_peer_timeout(peer, 0, command.timeoutMs, command.timeoutMs);
        m_Remotes[peer] = std::move(remote);
        return;
    }
    for (auto& entry : m_Remotes)
    {
        Remote& remote = entry.second;
        const bool match = command.broadcast ? remote.address != command.target : remote.address == command.target;
        if (!match)
            continue;
        if (command.kind == Command::kClose)
        {
            remote.closing = true;
            // With notice, an open connection waits for the other side's acknowledgement, and its
            // Remote goes with the disconnect event. Without it, ENet still sends a single
            // unacknowledged message but resets the peer immediately.
            if (command.notify)
                enet_peer_disconnect(entry.first, ID_DISCONNECTION_NOTIFICATION);
            else
                enet_peer_disconnect_now(entry.first, ID_DISCONNECTION_NOTIFICATION);
            continue;
        }
        if (!remote.established)
            continue;
        // Each receiver gets a packet of its own, holding a copy of the data. enet_peer_send takes
        // ownership only when it succeeds, hence the destroy on failure.
        ENetPacket* packet = enet_packet_create(command.data.data(), command.data.size(), command.flags);
        if (enet_peer_send(entry.first, command.channel, packet) != 0)
            enet_packet_destroy(packet);
    }
    if (command.kind == Command::kClose)
    {
        // A connection closed without notice produces no event: forget it now.
        for (auto it = m_Remotes.begin(); it != m_Remotes.end();)
        {
            if (it->second.address == command.target && !command.notify)
            {
                ForgetState(it->second.address);
                it = m_Remotes.erase(it);
            }
            else
                ++it;
        }
    }
}

// Turns ENet's events into Remote state and queued packets. An ENet connect is not yet a
// connection to the application: it merely starts the exchange of hello and welcome that
// HandleControl completes.
void EnetPeer::HandleEvent(ENetEvent& event)
{
    ENetPeer* peer = event.peer;
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT: {
        auto found = m_Remotes.find(peer);
        // RunCommand stored a Remote for each attempt of ours, so a peer that has one marked
        // initiator is our own connect succeeding.
        if (found != m_Remotes.end() && found->second.initiator)
        {
            BitStream hello;
            // HandleHello reads these fields in the same order, so the two must change together.
            hello.WriteU8(kHello);
            hello.WriteU64(m_GUID.g);
            hello.WriteU32(kHelloProtocol);
            hello.WriteU64(GetTime());
            const std::vector<uint8_t>& password = found->second.password;
            hello.WriteString(std::string(password.begin(), password.end()));
            SendControl(peer, hello);
            return;
        }
        // Kept but not announced: until its hello is accepted the frame thread hears of no new
        // connection, and the half-open guard may still drop it.
        Remote remote;
        remote.address = ToSystemAddress(peer->address);
        remote.since = GetTime();
        m_Remotes[peer] = remote;
        return;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
        auto found = m_Remotes.find(peer);
        if (found != m_Remotes.end())
        {
            Remote& remote = found->second;
            const uint8_t* data = event.packet->data;
            const size_t length = event.packet->dataLength;
            if (event.channelID == kControlChannel)
                HandleControl(peer, remote, data, length);
            else if (remote.established && !remote.closing && length > 0 && !TakeIntroduction(remote, data, length))
            {
                // Handshake messages and introductions do not get here, so they do not put off the
                // idle deadline. A packet that PushPacket then drops for lack of room does.
                remote.lastHeardAt = GetTime();
                if (data[0] == ID_TIMESTAMP && length >= 9)
                {
                    // The stamp moves from the sender's clock to ours.
                    std::vector<uint8_t> copy(data, data + length);
                    BitStream stamp(copy.data() + 1, 8);
                    uint64_t remoteTime = 0;
                    stamp.ReadU64(remoteTime);
                    BitStream local;
                    // If a hello stamped 1200 arrived when our clock read 5000, the offset is 3800
                    // and a stamp of 1300 becomes 5100. The sum is signed because the other clock
                    // may be ahead of ours.
                    local.WriteU64(uint64_t(int64_t(remoteTime) + remote.clockOffset));
                    std::memcpy(copy.data() + 1, local.GetData(), 8);
                    PushPacket(remote, copy.data(), copy.size());
                }
                else
                    PushPacket(remote, data, length);
            }
        }
        // A receive event hands the packet over to us, so it is destroyed even when the peer is
        // unknown. PushPacket has made its own copy by then.
        enet_packet_destroy(event.packet);
        return;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
        auto found = m_Remotes.find(peer);
        if (found == m_Remotes.end())
            return;
        // Copied because the erase ends the entry, while the report below still needs its address
        // and GUID.
        Remote remote = found->second;
        m_Remotes.erase(found);
        ForgetState(remote.address);
        // Either the application asked for this close or the code that began it has already
        // reported it.
        if (remote.closing)
            return;
        // An incoming connection that ends before its hello was accepted matches neither branch,
        // so the frame thread hears nothing of it.
        if (remote.established)
            PushCode(remote, event.data == ID_DISCONNECTION_NOTIFICATION ? ID_DISCONNECTION_NOTIFICATION
                                                                         : ID_CONNECTION_LOST);
        else if (remote.initiator)
            PushCode(remote, IsRefusal(event.data) ? uint8_t(event.data) : uint8_t(ID_CONNECTION_ATTEMPT_FAILED));
        return;
    }
    default:
        return;
    }
}

void EnetPeer::HandleControl(ENetPeer* peer, Remote& remote, const uint8_t* data, size_t length)
{
    BitStream in(data, length);
    uint8_t kind = 0;
    if (!in.ReadU8(kind))
        return;
    // Role and state decide what is taken: a hello counts once and on the accepting side, a
    // welcome once and on the side that connected. Other control messages are ignored.
    if (kind == kHello && !remote.initiator && !remote.established && !remote.closing)
    {
        HandleHello(peer, remote, in);
        return;
    }
    if (kind == kWelcome && remote.initiator && !remote.established)
    {
        uint64_t guid = 0, clock = 0;
        if (!in.ReadU64(guid) || !in.ReadU64(clock))
        {
            // The closing flag stays unset, so the disconnect event reports the failed attempt to
            // the application.
            enet_peer_disconnect(peer, ID_CONNECTION_ATTEMPT_FAILED);
            return;
        }
        remote.guid.g = guid;
        // What to add to the other clock to get ours. The welcome's travel time is part of it: 40
        // ms on the way makes the offset 40 ms larger.
        remote.clockOffset = int64_t(GetTime()) - int64_t(clock);
        remote.established = true;
        PublishState(remote, IS_CONNECTED);
        PushCode(remote, ID_CONNECTION_REQUEST_ACCEPTED);
    }
}

// Decides on an incoming connection. The checks go from the message's form through version and
// password to the limits, and the first failure refuses. Another connection is closed to make room
// only after all the rest has passed, so a newcomer that fails a check pushes nobody out.
void EnetPeer::HandleHello(ENetPeer* peer, Remote& remote, BitStream& in)
{
    uint64_t guid = 0, clock = 0;
    uint32_t protocol = 0;
    std::string password;
    if (!in.ReadU64(guid) || !in.ReadU32(protocol) || !in.ReadU64(clock) || !in.ReadString(password, 1024))
    {
        Refuse(peer, remote, ID_CONNECTION_ATTEMPT_FAILED, ID_MODIFIED_PACKET);
        return;
    }
    if (protocol != kHelloProtocol)
    {
        Refuse(peer, remote, ID_INCOMPATIBLE_PROTOCOL_VERSION, ID_INCOMPATIBLE_PROTOCOL_VERSION);
        return;
    }
    if (password != GetIncomingPassword())
    {
        Refuse(peer, remote, ID_INVALID_PASSWORD, ID_INVALID_PASSWORD);
        return;
    }
    // Only connections others opened count against the incoming limits:
    // the whole, and what one address holds.
    int established = 0, fromAddress = 0;
    // The newcomer is in the map too, but not established yet, so it does not count itself.
    for (const auto& entry : m_Remotes)
    {
        // A closing connection gives up its place and its GUID at once, so a peer may return
        // before its old connection has finished closing.
        if (!entry.second.established || entry.second.closing)
            continue;
        established += entry.second.initiator ? 0 : 1;
        fromAddress += !entry.second.initiator && entry.second.address.binaryAddress == remote.address.binaryAddress ? 1 : 0;
        // Outgoing connections are compared as well: a peer we already reached by connecting to it
        // is refused when it connects to us.
        if (entry.second.guid.g == guid)
        {
            Refuse(peer, remote, ID_ALREADY_CONNECTED, ID_ALREADY_CONNECTED);
            return;
        }
    }
    // Comes before room is made, so an address already at its own limit cannot displace others.
    if (fromAddress >= m_PerAddress)
    {
        Refuse(peer, remote, ID_NO_FREE_INCOMING_CONNECTIONS, ID_NO_FREE_INCOMING_CONNECTIONS);
        return;
    }
    if (established >= m_MaxIncoming)
    {
        // Idle connections are considered only when no unconfirmed one can go.
        ENetPeer* room = UnconfirmedToMakeRoom();
        ENetPeer* idlest = room == nullptr ? IdlestToMakeRoom(GetTime()) : nullptr;
        if (room == nullptr && idlest == nullptr)
        {
            Refuse(peer, remote, ID_NO_FREE_INCOMING_CONNECTIONS, ID_NO_FREE_INCOMING_CONNECTIONS);
            return;
        }
        if (room != nullptr)
            CloseUnconfirmed(room, m_Remotes[room]);
        else
            CloseIdle(idlest, m_Remotes[idlest]);
    }
    remote.guid.g = guid;
    // The confirm deadline runs from this moment, and so does the idle time, which gives a silent
    // newcomer the full span of both.
    remote.establishedAt = GetTime();
    remote.lastHeardAt = remote.establishedAt;
    remote.clockOffset = int64_t(GetTime()) - int64_t(clock);
    remote.established = true;
    BitStream welcome;
    welcome.WriteU8(kWelcome);
    welcome.WriteU64(m_GUID.g);
    welcome.WriteU64(GetTime());
    SendControl(peer, welcome);
    PublishState(remote, IS_CONNECTED);
    PushCode(remote, ID_NEW_INCOMING_CONNECTION);
}

void EnetPeer::DisconnectAll(uint32_t blockMs)
{
    // What was sent before the shutdown goes out first.
    for (auto& entry : m_Remotes)
    {
        // The delayed disconnect lets packets already queued go out first, where
        // enet_peer_disconnect would throw them away.
        entry.second.closing = true;
        enet_peer_disconnect_later(entry.first, ID_DISCONNECTION_NOTIFICATION);
    }
    enet_host_flush(m_Host);
    // With a block time of 0 the loop below does not run, and the flushes are all the sending that
    // still happens.
    const uint64_t end = GetTime() + blockMs;
    ENetEvent event;
    // Ends early once each peer has acknowledged its disconnect. Data that still arrives is
    // destroyed unread.
    while (!m_Remotes.empty() && GetTime() < end)
    {
        if (enet_host_service(m_Host, &event, 1) > 0)
        {
            if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                m_Remotes.erase(event.peer);
            else if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
    }
    enet_host_flush(m_Host);
    // Peers that did not answer in time are dropped without further waiting, so none stays
    // attached to a host about to be destroyed.
    for (auto& entry : m_Remotes)
        enet_peer_reset(entry.first);
    m_Remotes.clear();
}

// Decodes one call and runs it on the calling thread, returning null on success or a fixed text
// naming the problem. The stamp flag takes a single bit, so the fields after it do not start on
// byte borders and have to be read through the stream.
const char* EnetPeer::HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender)
{
    BitStream in(data, length);
    uint8_t id = 0;
    std::string name;
    bool stamped = false;
    uint64_t stamp = 0;
    uint32_t bitCount = 0;
    // The order of the tests is the order of the fields, and the stamp is read only when its flag
    // is set. The bit count is compared with what is really left before the buffer is sized, so a
    // false count cannot cause a huge allocation.
    if (!in.ReadU8(id) || id != ID_RPC || !in.ReadString(name, 256) || !in.ReadBit(stamped) ||
        (stamped && !in.ReadU64(stamp)) || !in.ReadU32(bitCount) || bitCount > in.GetNumberOfUnreadBits())
        return "Malformed RPC packet";
    auto found = m_RPCs.find(name);
    RPCFunction function = found != m_RPCs.end() ? found->second : m_DefaultRPC;
    if (function == nullptr)
        return "RPC function is not registered";
    // Rounded up to whole bytes: 13 bits take 2. Reading them left-aligned puts the last 5 into
    // the high bits of the second byte.
    std::vector<uint8_t> bits((bitCount + 7) / 8);
    in.ReadBits(bits.data(), bitCount, false);
    RPCParameters parameters;
    // This and the function name point into local objects, so a registered function must copy
    // whatever it wants to keep after it returns.
    parameters.input = bits.data();
    parameters.numberOfBitsOfData = bitCount;
    parameters.sender = sender;
    parameters.recipient = this;
    parameters.functionName = name.c_str();
    if (stamped)
    {
        // The lock ends with this block, before the function is called, because that function may
        // well call Send or another method that takes m_Lock.
        std::lock_guard<std::mutex> lock(m_Lock);
        auto known = m_Known.find(sender);
        // A sender no longer in m_Known gets an offset of 0, which leaves its stamp unchanged.
        parameters.remoteTimestamp = uint64_t(int64_t(stamp) + (known != m_Known.end() ? known->second.clockOffset : 0));
    }
    function(&parameters);
    return nullptr;
}
} // namespace

// Judges by the id alone. Data from the other side may begin with the same byte, and the peerEvent
// flag set in PushPacket is what tells the two apart.
bool IsPeerLayerMessage(uint8_t id)
{
    switch (id)
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
    case ID_CONNECTION_ATTEMPT_FAILED:
    case ID_ALREADY_CONNECTED:
    case ID_NEW_INCOMING_CONNECTION:
    case ID_NO_FREE_INCOMING_CONNECTIONS:
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
    case ID_RSA_PUBLIC_KEY_MISMATCH:
    case ID_CONNECTION_BANNED:
    case ID_INVALID_PASSWORD:
    case ID_INCOMPATIBLE_PROTOCOL_VERSION:
    case ID_MODIFIED_PACKET:
    case ID_PONG:
    case ID_NAT_PUNCHTHROUGH_FAILED:
    case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
    case ID_INCOMING_CONNECTION_REFUSED:
        return true;
    default:
        return false;
    }
}

// The caller owns the new peer and returns it through Destroy. It does nothing on the network
// until Startup.
Peer* Peer::Create()
{
    return new EnetPeer();
}

void Peer::Destroy(Peer* peer)
{
    // Runs the destructor, which shuts down without waiting for acknowledgements. A null pointer
    // is harmless here.
    delete peer;
}
} // namespace PeerKit
