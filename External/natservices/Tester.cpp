#include "NatServices.h"

#include "External/peerkit/DatagramForm.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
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

// Sends a probe from another socket and waits up to a second for its answer.
bool ProbeAnswered(int socketHandle, const SystemAddress& to)
{
    std::random_device random;
    const uint32_t token = random();
    BitStream probe = Datagram::Make(Datagram::kProbe);
    probe.WriteU32(token);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = to.binaryAddress;
    address.sin_port = htons(to.port);
    if (sendto(socketHandle, probe.GetData(), probe.GetNumberOfBytesUsed(), 0,
               reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0)
        return false;
    const uint64_t end = GetTime() + 1000;
    for (uint64_t now = GetTime(); now < end; now = GetTime())
    {
        pollfd wait = {socketHandle, POLLIN, 0};
        if (poll(&wait, 1, int(end - now)) <= 0)
            return false;
        uint8_t reply[32];
        const ssize_t length = recv(socketHandle, reply, sizeof(reply), 0);
        BitStream in(reply, length > 0 ? size_t(length) : 0);
        uint8_t magic[sizeof(Datagram::kMagic)] = {}, kind = 0;
        uint32_t answered = 0;
        if (in.ReadBytes(magic, sizeof(magic)) && std::equal(magic, magic + sizeof(magic), Datagram::kMagic) &&
            in.ReadU8(kind) && kind == Datagram::kProbeReply && in.ReadU32(answered) && answered == token)
            return true;
    }
    return false;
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
        if (!m_Peer->Connect(test.target.ToString(false).c_str(), test.target.port, nullptr, 0, 4, 500))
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

void Tester::DetectType(const Packet& packet)
{
    BitStream in(packet.data, packet.length);
    SystemAddress reported;
    in.IgnoreBits(8);
    if (!reported.Read(in))
        return;
    if (m_ProbeSocket < 0)
        m_ProbeSocket = socket(AF_INET, SOCK_DGRAM, 0);
    const bool answered = m_ProbeSocket >= 0 && ProbeAnswered(m_ProbeSocket, packet.systemAddress);
    // Unfiltered and untranslated: none; unfiltered but translated: full
    // cone; filtered: port-restricted cone (the strictest a probe tells apart).
    const uint8_t type = !answered ? 3 : reported == packet.systemAddress ? 0 : 1;
    BitStream out;
    out.WriteU8(ID_NAT_TYPE_DETECTION_RESULT);
    out.WriteU8(type);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
}
} // namespace NatServices
