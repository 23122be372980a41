#include "NatServices.h"

using namespace PeerKit;

namespace NatServices
{
void ProxyClientInit::Write(BitStream& out) const
{
    out.WriteU8(132);
    out.WriteU32(1);
    server.Write(out);
    out.WriteBit(!password.empty());
    if (!password.empty())
    {
        out.WriteU32(uint32_t(password.size()));
        out.WriteBytes(reinterpret_cast<const uint8_t*>(password.data()), password.size());
    }
    out.WriteBit(useNat);
    out.WriteU32(1);
}

namespace
{
bool ReadPassword(BitStream& in, std::string& password)
{
    bool present = false;
    password.clear();
    if (!in.ReadBit(present))
        return false;
    if (!present)
        return true;
    uint32_t length = 0;
    if (!in.ReadU32(length) || length > 1024 || in.GetNumberOfUnreadBits() / 8 < length)
        return false;
    password.resize(length);
    return in.ReadBytes(reinterpret_cast<uint8_t*>(&password[0]), length);
}
} // namespace

bool ProxyClientInit::Read(BitStream& in)
{
    uint32_t one = 0, version = 0;
    return in.IgnoreBits(8) && in.ReadU32(one) && server.Read(in) && ReadPassword(in, password) &&
           in.ReadBit(useNat) && in.ReadU32(version);
}

void WriteProxyServerInit(BitStream& out, const std::string& password)
{
    out.WriteU8(136);
    out.WriteU32(1);
    out.WriteBit(!password.empty());
    if (!password.empty())
    {
        out.WriteU32(uint32_t(password.size()));
        out.WriteBytes(reinterpret_cast<const uint8_t*>(password.data()), password.size());
    }
}

bool ReadProxyServerInit(BitStream& in, std::string& password)
{
    uint32_t version = 0;
    if (!in.IgnoreBits(8) || !in.ReadU32(version))
        return false;
    // A server that sends no password flag has none.
    password.clear();
    return in.GetNumberOfUnreadBits() == 0 || ReadPassword(in, password);
}

Service::Service() : m_Peer(Peer::Create()) {}

Service::~Service()
{
    Peer::Destroy(m_Peer);
}

bool Service::Start(uint16_t port, const char* host, int maxConnections)
{
    if (!m_Peer->Startup(maxConnections, port, host))
        return false;
    m_Peer->SetMaximumIncomingConnections(maxConnections);
    // The stand-ins serve the players of this machine, all from one address.
    m_Peer->SetMaximumConnectionsPerAddress(maxConnections);
    return true;
}

void Service::Stop()
{
    m_Peer->Shutdown(100);
}

uint16_t Service::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

SystemAddress Service::GetAddress() const
{
    return m_Peer->GetInternalID();
}

void Service::Update()
{
    // A connection event sent as data is no event: a peer cannot leave, or
    // make another leave, by saying so.
    while (Packet* packet = m_Peer->Receive())
    {
        if (packet->length > 0 && (packet->peerEvent || !IsPeerLayerMessage(packet->data[0])))
            Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
    Tick();
}

void Facilitator::Handle(Packet& packet)
{
    if (packet.data[0] != ID_NAT_PUNCHTHROUGH_REQUEST)
        return;
    BitStream in(packet.data, packet.length);
    PeerGUID target;
    in.IgnoreBits(8);
    if (!in.ReadU64(target.g))
        return;
    // The target's address as this facilitator sees it.
    SystemAddress at = UNASSIGNED_SYSTEM_ADDRESS;
    for (const SystemAddress& address : m_Peer->GetConnections())
        if (m_Peer->GetGuidFromSystemAddress(address) == target)
            at = address;
    BitStream out;
    if (at == UNASSIGNED_SYSTEM_ADDRESS || target == packet.guid)
    {
        out.WriteU8(ID_NAT_TARGET_NOT_CONNECTED);
        out.WriteU64(target.g);
        m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
        return;
    }
    WriteConnectAt(out, packet.guid, packet.systemAddress, false);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, at, false);
    out.Reset();
    WriteConnectAt(out, target, at, true);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
    ++m_Introductions;
}
} // namespace NatServices
