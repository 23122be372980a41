#include "HalfOpen.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace PeerKit
{
namespace
{
uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}
} // namespace

HalfOpenGuard::HalfOpenGuard()
{
    std::random_device random;
    m_Secret = (uint64_t(random()) << 32) ^ random();
}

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

// Untrusted before trusted, then the busiest address, then the oldest.
ENetPeer* HalfOpenGuard::OldestOfBusiestAddress(uint64_t now) const
{
    std::map<uint32_t, size_t> counts;
    for (const auto& entry : m_Open)
        ++counts[entry.second.address];
    ENetPeer* chosen = nullptr;
    bool chosenTrusted = false;
    uint32_t chosenRequests = 0;
    size_t chosenCount = 0;
    uint64_t chosenSince = 0;
    for (const auto& entry : m_Open)
    {
        const bool trusted = IsTrusted(entry.second.address, now);
        const uint32_t requests = RequestsFrom(entry.second.address);
        const size_t count = counts[entry.second.address];
        const bool same = trusted == chosenTrusted;
        const bool busier = (!trusted && chosenTrusted) || (same && requests > chosenRequests) ||
                            (same && requests == chosenRequests && count > chosenCount) ||
                            (same && requests == chosenRequests && count == chosenCount && entry.second.since < chosenSince);
        if (chosen == nullptr || busier)
        {
            chosen = entry.first;
            chosenTrusted = trusted;
            chosenRequests = requests;
            chosenCount = count;
            chosenSince = entry.second.since;
        }
    }
    return chosen;
}

uint32_t HalfOpenGuard::Cookie(uint32_t address, uint64_t period) const
{
    return uint32_t(Mix(m_Secret ^ (uint64_t(address) << 20) ^ period) >> 32);
}

bool HalfOpenGuard::IsTrusted(uint32_t address, uint64_t now) const
{
    auto found = m_Trusted.find(address);
    return found != m_Trusted.end() && found->second.until > now;
}

bool HalfOpenGuard::WasConfirmed(uint32_t address, uint64_t now) const
{
    auto found = m_Trusted.find(address);
    return found != m_Trusted.end() && found->second.until > now && found->second.confirmed;
}

// Bounded: a full table first loses what has run out, then the entry that
// runs out soonest.
void HalfOpenGuard::Trust(uint32_t address, uint64_t now, uint64_t until, bool confirmed)
{
    Trusted& entry = m_Trusted[address];
    entry.until = std::max(entry.until, until);
    entry.confirmed = entry.confirmed || confirmed;
    if (m_Trusted.size() <= kTrustedAddresses)
        return;
    for (auto it = m_Trusted.begin(); it != m_Trusted.end();)
        it = it->second.until <= now ? m_Trusted.erase(it) : std::next(it);
    while (m_Trusted.size() > kTrustedAddresses)
    {
        auto soonest = m_Trusted.begin();
        if (soonest->first == address)
            ++soonest;
        for (auto it = m_Trusted.begin(); it != m_Trusted.end(); ++it)
            if (it->second.until < soonest->second.until && it->first != address)
                soonest = it;
        m_Trusted.erase(soonest);
    }
}

void HalfOpenGuard::TakeEcho(const SystemAddress& from, uint32_t cookie, uint64_t now)
{
    const uint64_t period = now / kCookieMs;
    if (cookie == Cookie(from.binaryAddress, period) || (period > 0 && cookie == Cookie(from.binaryAddress, period - 1)))
        Trust(from.binaryAddress, now, now + kEchoedMs, false);
}

void HalfOpenGuard::NoteConfirmed(uint32_t address, uint64_t now)
{
    Trust(address, now, now + kConfirmedMs, true);
}

void HalfOpenGuard::DropPeer(ENetPeer* peer)
{
    m_Open.erase(peer);
    ++m_Dropped;
    if (drop)
        drop(peer);
}

bool HalfOpenGuard::Admit(const SystemAddress& from, uint64_t now)
{
    if (m_Requests.size() < kCountedAddresses || m_Requests.count(from.binaryAddress) != 0)
        ++m_Requests[from.binaryAddress];
    auto established = m_Established.find(from.binaryAddress);
    const size_t fromAddress = CountFrom(from.binaryAddress) + m_Admitted[from.binaryAddress] +
                               (established != m_Established.end() ? established->second : 0);
    if (fromAddress >= m_PerAddress)
    {
        ++m_Dropped;
        return false;
    }
    const bool trusted = IsTrusted(from.binaryAddress, now);
    const size_t taken = m_Open.size() + m_AdmittedCount;
    if (!trusted && taken >= kPressure)
    {
        ++m_Dropped;
        ++m_Challenges;
        if (challenge)
            challenge(from, Cookie(from.binaryAddress, now / kCookieMs));
        return false;
    }
    if (taken >= kSlots)
    {
        ENetPeer* oldest = OldestOfBusiestAddress(now);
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
    m_Established.clear();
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
        if (!open && peer->state == ENET_PEER_STATE_CONNECTED && !outgoing(peer))
            ++m_Established[peer->address.host];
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
