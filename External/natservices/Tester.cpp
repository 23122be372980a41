#include "NatServices.h"

#include "External/peerkit/DatagramForm.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <random>

using namespace PeerKit;

namespace NatServices
{
namespace
{
// A port test that sees nothing in this time fails.
constexpr uint64_t kPortTestTimeoutMs = 8000;

void Answer(Peer& peer, uint8_t id, const SystemAddress& to)
{
    peer.Send(&id, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
}

// A probe's answer: its token when the datagram is one.
bool ReadProbeReply(const uint8_t* data, size_t length, uint32_t& token)
{
    BitStream in(data, length);
    uint8_t magic[sizeof(Datagram::kMagic)] = {}, kind = 0;
    return in.ReadBytes(magic, sizeof(magic)) && std::equal(magic, magic + sizeof(magic), Datagram::kMagic) &&
           in.ReadU8(kind) && kind == Datagram::kProbeReply && in.ReadU32(token);
}

sockaddr_in ToSocketAddress(const SystemAddress& address)
{
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address.binaryAddress;
    to.sin_port = htons(address.port);
    return to;
}
} // namespace

Tester::~Tester()
{
    if (m_ProbeSocket >= 0)
        close(m_ProbeSocket);
}

void Tester::Handle(Packet& packet)
{
    BitStream in(packet.data, packet.length);
    switch (packet.data[0])
    {
    case 253: {
        uint32_t port = 0;
        in.IgnoreBits(8);
        if (!in.ReadU32(port) || port == 0 || port > 0xFFFF)
        {
            Answer(*m_Peer, 254, packet.systemAddress);
            return;
        }
        PortTest test{packet.systemAddress, packet.systemAddress, GetTime()};
        test.target.port = uint16_t(port);
        // One test at a time for each requester, and a bounded number in all.
        for (const PortTest& running : m_PortTests)
            if (running.requester == packet.systemAddress)
                return;
        if (m_PortTests.size() >= kMaxPortTests || !m_Peer->Connect(test.target.ToString(false).c_str(), test.target.port, nullptr, 0, 4, 500))
        {
            Answer(*m_Peer, 254, packet.systemAddress);
            return;
        }
        m_PortTests.push_back(test);
        return;
    }
    case ID_NAT_TYPE_DETECTION_REQUEST:
        DetectType(packet);
        return;
    case ID_CONNECTION_REQUEST_ACCEPTED:
    case ID_CONNECTION_ATTEMPT_FAILED:
    case ID_INVALID_PASSWORD:
    case ID_NO_FREE_INCOMING_CONNECTIONS:
    case ID_ALREADY_CONNECTED:
        for (auto it = m_PortTests.begin(); it != m_PortTests.end(); ++it)
            if (it->target == packet.systemAddress)
            {
                // Reached: the connection is enough, leave again; else say so.
                if (packet.data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
                    m_Peer->CloseConnection(packet.systemAddress, true);
                else
                    Answer(*m_Peer, 254, it->requester);
                m_PortTests.erase(it);
                return;
            }
        return;
    default:
        return;
    }
}

void Tester::Tick()
{
    const uint64_t now = GetTime();
    TakeProbeReplies(now);
    for (auto it = m_PortTests.begin(); it != m_PortTests.end();)
    {
        if (now - it->start > kPortTestTimeoutMs)
        {
            Answer(*m_Peer, 254, it->requester);
            it = m_PortTests.erase(it);
        }
        else
            ++it;
    }
}

// The probe goes from another socket; its answer (or its absence within a
// second) is taken by Tick, so that the service loop never waits for it.
void Tester::DetectType(const Packet& packet)
{
    BitStream in(packet.data, packet.length);
    SystemAddress reported;
    in.IgnoreBits(8);
    if (!reported.Read(in))
        return;
    if (m_ProbeSocket < 0)
        m_ProbeSocket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    for (const Probe& probe : m_Probes)
        if (probe.requester == packet.systemAddress)
            return; // one at a time for each requester
    std::random_device random;
    Probe probe{packet.systemAddress, reported, uint32_t(random()), GetTime()};
    BitStream datagram = Datagram::Make(Datagram::kProbe);
    datagram.WriteU32(probe.token);
    const sockaddr_in to = ToSocketAddress(packet.systemAddress);
    if (m_ProbeSocket < 0 || m_Probes.size() >= kMaxProbes ||
        sendto(m_ProbeSocket, datagram.GetData(), datagram.GetNumberOfBytesUsed(), 0,
               reinterpret_cast<const sockaddr*>(&to), sizeof(to)) < 0)
    {
        AnswerType(packet.systemAddress, 3);
        return;
    }
    m_Probes.push_back(probe);
}

void Tester::AnswerType(const SystemAddress& requester, uint8_t type)
{
    BitStream out;
    out.WriteU8(ID_NAT_TYPE_DETECTION_RESULT);
    out.WriteU8(type);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, requester, false);
}

void Tester::TakeProbeReplies(uint64_t now)
{
    uint8_t reply[32];
    for (int i = 0; m_ProbeSocket >= 0 && i < 256; ++i)
    {
        sockaddr_in from = {};
        socklen_t fromLength = sizeof(from);
        const ssize_t length = recvfrom(m_ProbeSocket, reply, sizeof(reply), MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0)
            break;
        uint32_t token = 0;
        if (!ReadProbeReply(reply, size_t(length), token))
            continue;
        for (auto it = m_Probes.begin(); it != m_Probes.end(); ++it)
            if (it->token == token && it->requester.binaryAddress == from.sin_addr.s_addr)
            {
                // Unfiltered and untranslated: none; unfiltered but
                // translated: full cone.
                AnswerType(it->requester, it->reported == it->requester ? 0 : 1);
                m_Probes.erase(it);
                break;
            }
    }
    // Filtered: port-restricted cone (the strictest a probe tells apart).
    for (auto it = m_Probes.begin(); it != m_Probes.end();)
    {
        if (now - it->sent <= kProbeWaitMs)
        {
            ++it;
            continue;
        }
        AnswerType(it->requester, 3);
        it = m_Probes.erase(it);
    }
}
} // namespace NatServices
