/*
 * Carries small datagrams on ENet's socket outside any ENet connection: pings, hole punching,
 * tester probes and the cookie exchange around a connect. Attach has to come first, because
 * sending does nothing without a host and outcomes travel through the callback it stores. Received
 * bytes enter at Intercept, which consumes them or leaves them to ENet, while repeated calls of
 * Update resend probes and expire what went unanswered. Tables keyed by address tie the two
 * together: a pong or punch that matches no entry is swallowed without effect.
 */
#include "Datagrams.h"

#include <cstring>
#include <iterator>

namespace PeerKit
{
BitStream Datagram::Make(Kind kind)
{
    BitStream out;
    // Six magic bytes and one kind byte head the datagram, so a ping with its 8-byte time is 15
    // bytes long.
    out.WriteBytes(kMagic, sizeof(kMagic));
    out.WriteU8(kind);
    return out;
}

void Datagrams::Attach(ENetHost* host, PeerGUID self, Push push)
{
    m_Host = host;
    m_Self = self;
    m_Push = std::move(push);
    m_Contacted.clear();
    m_Punches.clear();
}

void Datagrams::Detach()
{
    // SendUnnoted returns early on a null host, so a later call does not reach for a socket that
    // is gone.
    m_Host = nullptr;
    m_Punches.clear();
    m_Pinged.clear();
}

void Datagrams::SendRaw(const SystemAddress& to, const BitStream& datagram)
{
    NoteContact(to);
    SendUnnoted(to, datagram);
}

void Datagrams::SendUnnoted(const SystemAddress& to, const BitStream& datagram)
{
    if (m_Host == nullptr)
        return;
    ENetAddress address;
    address.host = to.binaryAddress;
    address.port = to.port;
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(datagram.GetData());
    buffer.dataLength = datagram.GetNumberOfBytesUsed();
    enet_socket_send(m_Host->socket, &address, &buffer, 1);
}

void Datagrams::NoteContact(const SystemAddress& to)
{
    m_Contacted.insert(to);
}

void Datagrams::SendPing(const SystemAddress& to)
{
    // Bounded: a ping to one address more than this many at once finds the
    // oldest forgotten.
    if (m_Pinged.size() >= kMaxPingsOut && m_Pinged.count(to) == 0)
    {
        // The map is ordered by address, not by time, so finding the oldest takes a scan of the
        // whole table.
        auto oldest = m_Pinged.begin();
        for (auto it = m_Pinged.begin(); it != m_Pinged.end(); ++it)
            if (it->second < oldest->second)
                oldest = it;
        m_Pinged.erase(oldest);
    }
    m_Pinged[to] = GetTime();
    BitStream ping = Datagram::Make(Datagram::kPing);
    ping.WriteU64(GetTime());
    SendRaw(to, ping);
}

void Datagrams::SendChallenge(const SystemAddress& to, uint32_t cookie)
{
    BitStream challenge = Datagram::Make(Datagram::kChallenge);
    challenge.WriteU32(cookie);
    SendUnnoted(to, challenge);
}

void Datagrams::StartPunch(PeerGUID other, const SystemAddress& at, bool initiator)
{
    // A second introduction for the same address reuses the entry and restarts its clock.
    Punch& punch = m_Punches[at];
    punch.other = other;
    punch.initiator = initiator;
    punch.start = GetTime();
    // Zero looks like a probe long past, so the Update below sends the first one at once instead
    // of an interval later.
    punch.lastProbe = 0;
    Update();
}

void Datagrams::Finish(const SystemAddress& at, bool succeeded)
{
    auto found = m_Punches.find(at);
    if (found == m_Punches.end())
        return;
    // Copied because the erase destroys the entry, and erased before the push so that one punch
    // reports one outcome.
    const Punch punch = found->second;
    m_Punches.erase(found);
    BitStream outcome;
    if (succeeded)
    {
        outcome.WriteU8(ID_NAT_PUNCHTHROUGH_SUCCEEDED);
        outcome.WriteU8(punch.initiator ? 1 : 0);
    }
    else
    {
        outcome.WriteU8(ID_NAT_PUNCHTHROUGH_FAILED);
        outcome.WriteBit(punch.initiator);
    }
    m_Push(at, punch.other, outcome.GetData(), outcome.GetNumberOfBytesUsed());
}

void Datagrams::Update()
{
    const uint64_t now = GetTime();
    for (auto it = m_Pinged.begin(); it != m_Pinged.end();)
        it = now - it->second > kPingAnswerMs ? m_Pinged.erase(it) : std::next(it);
    for (auto it = m_Punches.begin(); it != m_Punches.end();)
    {
        // Finish erases this entry and uses the address afterwards, so the address is copied and
        // the iterator moved on beforehand.
        const SystemAddress at = it->first;
        Punch& punch = it->second;
        ++it;
        if (now - punch.start > Datagram::kPunchTimeoutMs)
        {
            Finish(at, false);
            continue;
        }
        if (now - punch.lastProbe < Datagram::kPunchIntervalMs)
            continue;
        punch.lastProbe = now;
        BitStream probe = Datagram::Make(Datagram::kPunch);
        probe.WriteU64(m_Self.g);
        SendRaw(at, probe);
    }
}

bool Datagrams::Intercept(const SystemAddress& from, const uint8_t* data, size_t length)
{
    // Stands ahead of the magic check, so with the filter on it drops ENet's own datagrams from
    // strangers too.
    if (filter && m_Contacted.count(from) == 0)
        return true;
    // At least 7 bytes are needed, the magic and a kind; anything else goes to ENet.
    if (length <= sizeof(Datagram::kMagic) || std::memcmp(data, Datagram::kMagic, sizeof(Datagram::kMagic)) != 0)
        return false;
    BitStream in(data + sizeof(Datagram::kMagic), length - sizeof(Datagram::kMagic));
    uint8_t kind = 0;
    in.ReadU8(kind);
    switch (kind)
    {
    case Datagram::kPing: {
        uint64_t time = 0;
        if (!in.ReadU64(time))
            return true;
        BitStream pong = Datagram::Make(Datagram::kPong);
        pong.WriteU64(time);
        SendRaw(from, pong);
        return true;
    }
    case Datagram::kPong: {
        // An answer to a ping of ours, once; any other pong is nobody's.
        uint64_t time = 0;
        auto pinged = m_Pinged.find(from);
        if (!in.ReadU64(time) || pinged == m_Pinged.end())
            return true;
        m_Pinged.erase(pinged);
        BitStream packet;
        packet.WriteU8(ID_PONG);
        packet.WriteU64(time);
        m_Push(from, PeerGUID(), packet.GetData(), packet.GetNumberOfBytesUsed());
        return true;
    }
    case Datagram::kPunch:
    case Datagram::kPunchAck: {
        // Only the peer we were introduced to, at the address we were given.
        uint64_t guid = 0;
        auto found = m_Punches.find(from);
        if (!in.ReadU64(guid) || found == m_Punches.end() || found->second.other.g != guid)
            return true;
        // A punch gets an ack but an ack gets nothing, or the two sides would answer each other
        // without end. Either one shows that the path is open.
        if (kind == Datagram::kPunch)
        {
            BitStream ack = Datagram::Make(Datagram::kPunchAck);
            ack.WriteU64(m_Self.g);
            SendRaw(from, ack);
        }
        Finish(from, true);
        return true;
    }
    case Datagram::kChallenge: {
        uint32_t cookie = 0;
        if (!in.ReadU32(cookie) || !connecting || !connecting(from))
            return true;
        BitStream echo = Datagram::Make(Datagram::kEcho);
        echo.WriteU32(cookie);
        SendRaw(from, echo);
        return true;
    }
    case Datagram::kEcho: {
        uint32_t cookie = 0;
        if (in.ReadU32(cookie) && echoed)
            echoed(from, cookie);
        return true;
    }
    case Datagram::kProbe: {
        uint32_t token = 0;
        if (!in.ReadU32(token))
            return true;
        BitStream reply = Datagram::Make(Datagram::kProbeReply);
        reply.WriteU32(token);
        SendRaw(from, reply);
        return true;
    }
    // Unknown kinds and probe replies are consumed as well: they carry our magic, so ENet should
    // not try to parse them.
    default:
        return true;
    }
}
} // namespace PeerKit
