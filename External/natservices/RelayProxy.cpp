/*
 * Relays messages between clients and registered servers that are all connected to one peer.
 * Handle sorts packets by their first byte and the sender's role: ServerInit enters a server in
 * m_Servers with a relay port, ClientInit ties a client to a server in m_Clients, and Forward and
 * FromServer then carry traffic each way along that tie. Left undoes either role when a peer goes.
 * A server has to register before a client can name it.
 */
#include "NatServices.h"

using namespace PeerKit;

namespace NatServices
{
void RelayProxy::SetPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password.data(), int(password.size()));
}

// Restarts the numbering without looking at ports held in m_Servers, so it belongs before the
// first server registers.
void RelayProxy::SetRelayPorts(uint16_t first, int count)
{
    m_FirstPort = first;
    m_PortCount = count;
    m_NextPort = 0;
    m_FreePorts.clear();
}

uint16_t RelayProxy::TakeRelayPort()
{
    if (!m_FreePorts.empty())
    {
        const uint16_t port = *m_FreePorts.begin();
        m_FreePorts.erase(m_FreePorts.begin());
        return port;
    }
    // With first 20000 and count 100 this hands out 20000 to 20099, then 0, which ServerInit takes
    // as none left.
    return m_NextPort < m_PortCount ? uint16_t(m_FirstPort + m_NextPort++) : uint16_t(0);
}

void RelayProxy::Handle(Packet& packet)
{
    const uint8_t id = packet.data[0];
    if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST)
    {
        Left(packet.systemAddress);
        return;
    }
    if (id == 136)
    {
        ServerInit(packet);
        return;
    }
    // Tested ahead of 132, so a registered server cannot also become a client.
    if (m_Servers.count(packet.systemAddress) != 0)
    {
        if (id == 134)
            FromServer(packet);
        return;
    }
    if (id == 132)
    {
        ClientInit(packet);
        return;
    }
    if (m_Clients.count(packet.systemAddress) == 0 || id < ID_RPC)
        return;
    // A client's state message for the server loses its 133 first. What a
    // client sends never reaches the server as a connection event of the
    // relay (its leaving is the proxy's to tell), time stamp or not.
    const uint8_t* message = id == 133 ? packet.data + 1 : packet.data;
    const size_t length = id == 133 ? packet.length - 1 : packet.length;
    // A time stamp takes 1 + 8 bytes, so the ID behind it is at index 9. A lone 133 leaves length
    // 0, which Forward drops.
    const uint8_t inner = length > 9 && message[0] == ID_TIMESTAMP ? message[9] : length > 0 ? message[0] : 0;
    if (IsPeerLayerMessage(inner))
        return;
    Forward(packet.systemAddress, message, length);
}

void RelayProxy::ServerInit(Packet& packet)
{
    BitStream in(packet.data, packet.length);
    std::string password;
    if (!ReadProxyServerInit(in, password) || m_Clients.count(packet.systemAddress) != 0)
        return;
    uint16_t port = 0;
    // A repeated init keeps the relay port and only replaces the password. Port 0 is still sent
    // back, but no server is stored for it.
    auto known = m_Servers.find(packet.systemAddress);
    if (known != m_Servers.end())
        port = known->second.relayPort;
    else
        port = TakeRelayPort();
    if (port != 0)
        m_Servers[packet.systemAddress] = Server{port, password};
    BitStream reply;
    reply.WriteU8(136);
    reply.WriteU32(1);
    reply.WriteU16(port);
    m_Peer->Send(reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
}

const SystemAddress* RelayProxy::FindServer(const SystemAddress& named) const
{
    const SystemAddress self = GetAddress();
    for (const auto& entry : m_Servers)
        if (entry.first == named || (named.binaryAddress == self.binaryAddress && named.port == entry.second.relayPort))
            return &entry.first;
    return nullptr;
}

void RelayProxy::ClientInit(Packet& packet)
{
    BitStream in(packet.data, packet.length);
    ProxyClientInit init;
    const SystemAddress* server = init.Read(in) ? FindServer(init.server) : nullptr;
    // Nobody to relay to, or the server's password does not match: the
    // client is let go (it sees the proxy leave).
    if (server == nullptr || m_Servers[*server].password != init.password)
    {
        m_Peer->CloseConnection(packet.systemAddress, true);
        return;
    }
    // Has to be stored before the call below, as Forward looks the server up here.
    m_Clients[packet.systemAddress] = *server;
    BitStream inner;
    inner.WriteU8(131);
    inner.WriteU32(1);
    inner.WriteU32(1);
    Forward(packet.systemAddress, inner.GetData(), inner.GetNumberOfBytesUsed());
}

void RelayProxy::Forward(const SystemAddress& client, const uint8_t* data, size_t length)
{
    auto found = m_Clients.find(client);
    if (found == m_Clients.end() || length == 0)
        return;
    BitStream out;
    out.WriteU8(135);
    client.Write(out);
    out.WriteBytes(data, length);
    m_Peer->Send(out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, found->second, false);
}

void RelayProxy::FromServer(Packet& packet)
{
    BitStream in(packet.data, packet.length);
    SystemAddress client;
    in.IgnoreBits(8);
    // One ID byte and a 6-byte address come before the message, hence 7; a packet with nothing
    // after them is dropped.
    if (!client.Read(in) || packet.length <= 7)
        return;
    // A server reaches only the clients relayed to it.
    auto found = m_Clients.find(client);
    if (found == m_Clients.end() || found->second != packet.systemAddress)
        return;
    m_Peer->Send(packet.data + 7, packet.length - 7, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client, false);
}

void RelayProxy::Left(const SystemAddress& address)
{
    // The address must not refer to a key of either map, as entries are erased while it is still
    // in use; Handle passes the packet's own.
    auto server = m_Servers.find(address);
    if (server != m_Servers.end())
    {
        // Its relay port serves the next server.
        m_FreePorts.insert(server->second.relayPort);
        m_Servers.erase(server);
        for (auto it = m_Clients.begin(); it != m_Clients.end();)
        {
            if (it->second == address)
            {
                m_Peer->CloseConnection(it->first, true);
                it = m_Clients.erase(it);
            }
            else
                ++it;
        }
        return;
    }
    const uint8_t left = ID_DISCONNECTION_NOTIFICATION;
    // Sent before the erase, since Forward needs the entry. For a peer that had neither role it
    // finds none and does nothing.
    Forward(address, &left, 1);
    m_Clients.erase(address);
}
} // namespace NatServices
