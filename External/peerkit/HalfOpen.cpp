#include "HalfOpen.h"

namespace PeerKit
{
bool HalfOpenGuard::IsConnectRequest(const uint8_t* data, size_t length)
{
    // [u16 peer ID and flags][u16 sent time, when flagged][command byte]...
    if (length < 4)
        return false;
    const uint16_t peerID = uint16_t(data[0] << 8 | data[1]);
    if ((peerID & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return false;
    const size_t command = (peerID & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    return command < length && (data[command] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

size_t HalfOpenGuard::CountFrom(uint32_t address) const
{
    size_t count = 0;
    for (const auto& entry : m_Open)
        count += entry.second.address == address ? 1 : 0;
    return count;
}

uint32_t HalfOpenGuard::RequestsFrom(uint32_t address) const
{
    uint32_t count = 0;
    for (const std::map<uint32_t, uint32_t>* window : {&m_Requests, &m_PreviousRequests})
    {
        auto found = window->find(address);
        count += found != window->end() ? found->second : 0;
    }
    return count;
}

ENetPeer* HalfOpenGuard::OldestOfBusiestAddress() const
{
    std::map<uint32_t, size_t> counts;
    for (const auto& entry : m_Open)
        ++counts[entry.second.address];
    ENetPeer* chosen = nullptr;
    uint32_t chosenRequests = 0;
    size_t chosenCount = 0;
    uint64_t chosenSince = 0;
    for (const auto& entry : m_Open)
    {
        const uint32_t requests = RequestsFrom(entry.second.address);
        const size_t count = counts[entry.second.address];
        const bool busier = requests > chosenRequests || (requests == chosenRequests && count > chosenCount) ||
                            (requests == chosenRequests && count == chosenCount && entry.second.since < chosenSince);
        if (chosen == nullptr || busier)
        {
            chosen = entry.first;
            chosenRequests = requests;
            chosenCount = count;
            chosenSince = entry.second.since;
        }
    }
    return chosen;
}

void HalfOpenGuard::DropPeer(ENetPeer* peer)
{
    m_Open.erase(peer);
    ++m_Dropped;
    if (drop)
        drop(peer);
}

bool HalfOpenGuard::Admit(const SystemAddress& from)
{
    if (m_Requests.size() < kCountedAddresses || m_Requests.count(from.binaryAddress) != 0)
        ++m_Requests[from.binaryAddress];
    const size_t fromAddress = CountFrom(from.binaryAddress) + m_Admitted[from.binaryAddress];
    if (fromAddress >= kPerAddress)
    {
        ++m_Dropped;
        return false;
    }
    if (m_Open.size() + m_AdmittedCount >= kSlots)
    {
        ENetPeer* oldest = OldestOfBusiestAddress();
        if (oldest == nullptr)
        {
            ++m_Dropped;
            return false;
        }
        DropPeer(oldest);
    }
    ++m_Admitted[from.binaryAddress];
    ++m_AdmittedCount;
    return true;
}

void HalfOpenGuard::Update(ENetHost* host, uint64_t now, const std::function<bool(ENetPeer*)>& waitsForHello,
                           const std::function<bool(ENetPeer*)>& outgoing)
{
    m_Admitted.clear();
    m_AdmittedCount = 0;
    if (now - m_WindowStart >= kRequestWindowMs)
    {
        m_PreviousRequests.swap(m_Requests);
        m_Requests.clear();
        m_WindowStart = now;
    }
    for (size_t i = 0; i < host->peerCount; ++i)
    {
        ENetPeer* peer = &host->peers[i];
        const bool handshake = peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                               peer->state == ENET_PEER_STATE_CONNECTION_PENDING ||
                               peer->state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
        const bool open = peer->state != ENET_PEER_STATE_DISCONNECTED && !outgoing(peer) &&
                          (handshake || waitsForHello(peer));
        auto found = m_Open.find(peer);
        if (!open)
        {
            if (found != m_Open.end())
                m_Open.erase(found);
            continue;
        }
        if (found == m_Open.end() || found->second.connectID != peer->connectID)
        {
            m_Open[peer] = Open{peer->address.host, peer->connectID, now};
            continue;
        }
        const uint64_t age = now - found->second.since;
        if (age > (handshake ? uint64_t(kHandshakeMs) : uint64_t(kHelloMs)))
            DropPeer(peer);
    }
}
} // namespace PeerKit
