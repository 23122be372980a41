/*
 * Limits how many incoming ENet connections may sit unfinished, in total and per address, so that
 * a flood of connect requests cannot use up the host's peers. Admit rules on a request from the
 * tables kept here, and Update rebuilds the open and established counts from the host's peer
 * array, so it has to run regularly. A refused sender may be handed a cookie, and TakeEcho turns
 * its return into trust for the address and proof for the exact port, which later requests benefit
 * from. Every `now` must come from the same clock.
 */
#include "HalfOpen.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <tuple>

namespace PeerKit
{
namespace
{
// The SplitMix64 step: it keeps no state, so equal input gives equal output and Cookie can be
// recomputed instead of stored.
uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

uint64_t Sender(const SystemAddress& from)
{
    return uint64_t(from.binaryAddress) << 16 | from.port;
}

// Bounded: a full table first loses what has run out, then the entry that
// runs out soonest (never `keep`, the one just made).
template <typename Key, typename Entry>
void BoundTable(std::map<Key, Entry>& table, const Key& keep, uint64_t now, size_t most)
{
    // A table within its limit is not swept, so expired entries can linger and readers must
    // compare `until` with `now` themselves.
    if (table.size() <= most)
        return;
    for (auto it = table.begin(); it != table.end();)
        it = it->second.until <= now ? table.erase(it) : std::next(it);
    while (table.size() > most)
    {
        // The search must not start on `keep`, or a `keep` that runs out soonest would be erased.
        // With `most` at least 1 a second entry exists here.
        auto soonest = table.begin();
        if (soonest->first == keep)
            ++soonest;
        for (auto it = table.begin(); it != table.end(); ++it)
            if (it->second.until < soonest->second.until && it->first != keep)
                soonest = it;
        table.erase(soonest);
    }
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
    // The command byte follows the optional sent time. A 4-byte datagram with that flag puts it at
    // index 4, past the end, and is rejected below.
    const size_t command = (peerID & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? 4 : 2;
    return command < length && (data[command] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

size_t HalfOpenGuard::CountFrom(uint32_t address) const
{
    size_t count = 0;
    for (const auto& entry : m_Open)
        count += entry.second.from.binaryAddress == address ? 1 : 0;
    return count;
}

uint32_t HalfOpenGuard::RequestsFrom(uint32_t address) const
{
    uint32_t count = 0;
    // Adding the previous window stops a busy address from looking quiet just after a turn: 30
    // requests before it and 5 since count as 35.
    for (const std::map<uint32_t, uint32_t>* window : {&m_Requests, &m_PreviousRequests})
    {
        auto found = window->find(address);
        count += found != window->end() ? found->second : 0;
    }
    return count;
}

// Untrusted addresses before trusted ones, then senders that proved nothing
// before those that did (a forger may use a trusted address), then the
// busiest address, then the oldest.
ENetPeer* HalfOpenGuard::OldestOfBusiestAddress(uint64_t now) const
{
    std::map<uint32_t, size_t> counts;
    for (const auto& entry : m_Open)
        ++counts[entry.second.from.binaryAddress];
    // Larger goes first; the age as the negated start.
    typedef std::tuple<bool, bool, uint32_t, size_t, int64_t> Rank;
    ENetPeer* chosen = nullptr;
    Rank chosenRank;
    for (const auto& entry : m_Open)
    {
        const uint32_t address = entry.second.from.binaryAddress;
        // Tuples compare left to right, so a later field only breaks ties. Starts of 1000 and 4000
        // become -1000 and -4000, and the older entry ranks higher.
        const Rank rank(!IsTrusted(address, now), !IsProven(entry.second.from, now), RequestsFrom(address),
                        counts[address], -int64_t(entry.second.since));
        if (chosen == nullptr || rank > chosenRank)
        {
            chosen = entry.first;
            chosenRank = rank;
        }
    }
    return chosen;
}

uint32_t HalfOpenGuard::Cookie(uint32_t address, uint64_t period) const
{
    // The port is left out, so the cookie holds for the whole address during one period.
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

ENetPeer* HalfOpenGuard::OldestUnprovenFrom(uint32_t address, uint64_t now) const
{
    ENetPeer* chosen = nullptr;
    uint64_t chosenSince = 0;
    for (const auto& entry : m_Open)
        if (entry.second.from.binaryAddress == address && !IsProven(entry.second.from, now) &&
            (chosen == nullptr || entry.second.since < chosenSince))
        {
            chosen = entry.first;
            chosenSince = entry.second.since;
        }
    return chosen;
}

bool HalfOpenGuard::IsProven(const SystemAddress& from, uint64_t now) const
{
    auto found = m_Proven.find(Sender(from));
    return found != m_Proven.end() && found->second.until > now;
}

void HalfOpenGuard::Trust(uint32_t address, uint64_t now, uint64_t until, bool confirmed)
{
    Trusted& entry = m_Trusted[address];
    // A shorter grant never cuts a longer one: an entry lasting until 9000 stays so when 5000 is
    // offered.
    entry.until = std::max(entry.until, until);
    entry.confirmed = entry.confirmed || confirmed;
    BoundTable(m_Trusted, address, now, kTrustedAddresses);
}

void HalfOpenGuard::TakeEcho(const SystemAddress& from, uint32_t cookie, uint64_t now)
{
    const uint64_t period = now / kCookieMs;
    // The previous period's cookie also counts, so one issued just before a boundary still works
    // just after it. The test for period 0 keeps the subtraction from wrapping.
    if (cookie != Cookie(from.binaryAddress, period) && (period == 0 || cookie != Cookie(from.binaryAddress, period - 1)))
        return;
    Trust(from.binaryAddress, now, now + kEchoedMs, false);
    // The cookie is the address's: the port it came back from is the one
    // that reads our datagrams.
    Trusted& sender = m_Proven[Sender(from)];
    sender.until = std::max(sender.until, now + kEchoedMs);
    BoundTable(m_Proven, Sender(from), now, kTrustedAddresses);
}

void HalfOpenGuard::NoteConfirmed(const SystemAddress& from, uint64_t now)
{
    // Nothing is verified here; the caller vouches for the sender.
    Trust(from.binaryAddress, now, now + kConfirmedMs, true);
    Trusted& sender = m_Proven[Sender(from)];
    sender.until = std::max(sender.until, now + kConfirmedMs);
    sender.confirmed = true;
    BoundTable(m_Proven, Sender(from), now, kTrustedAddresses);
}

void HalfOpenGuard::Challenge(const SystemAddress& from, uint64_t now)
{
    ++m_Challenges;
    if (challenge)
        challenge(from, Cookie(from.binaryAddress, now / kCookieMs));
}

void HalfOpenGuard::DropPeer(ENetPeer* peer)
{
    // The entry goes before the callback runs, so the counts are already lower when `drop` is
    // called.
    m_Open.erase(peer);
    ++m_Dropped;
    if (drop)
        drop(peer);
}

bool HalfOpenGuard::Admit(const SystemAddress& from, uint64_t now)
{
    // Refused requests count too. Once the table is full, new addresses go uncounted while known
    // ones keep counting, which bounds its size.
    if (m_Requests.size() < kCountedAddresses || m_Requests.count(from.binaryAddress) != 0)
        ++m_Requests[from.binaryAddress];
    auto established = m_Established.find(from.binaryAddress);
    // Open, just admitted and established connections all use the quota: 2, 1 and 1 make 4, which
    // is refused when m_PerAddress is 4.
    const size_t fromAddress = CountFrom(from.binaryAddress) + m_Admitted[from.binaryAddress] +
                               (established != m_Established.end() ? established->second : 0);
    if (fromAddress >= m_PerAddress)
    {
        // The quota may be held by forgers using this very address.
        const bool proven = IsProven(from, now);
        if (!proven)
            Challenge(from, now);
        // Only a sender that proved itself takes a slot there: one taken on
        // the address's word alone would be taken back by the next forged
        // request before its handshake is done.
        ENetPeer* unproven = proven ? OldestUnprovenFrom(from.binaryAddress, now) : nullptr;
        if (unproven == nullptr)
        {
            ++m_Dropped;
            return false;
        }
        DropPeer(unproven);
    }
    const bool trusted = IsTrusted(from.binaryAddress, now);
    // Read after the possible drop above, so a slot freed there is already available.
    const size_t taken = m_Open.size() + m_AdmittedCount;
    if (!trusted && taken >= kPressure)
    {
        ++m_Dropped;
        Challenge(from, now);
        return false;
    }
    if (taken >= kSlots)
    {
        ENetPeer* oldest = OldestOfBusiestAddress(now);
        // Null means m_Open is empty: the slots are all held by admissions Update has not seen
        // yet, and none can be dropped.
        if (oldest == nullptr)
        {
            ++m_Dropped;
            return false;
        }
        DropPeer(oldest);
    }
    // Holds the place until the next Update finds the peer in the host; otherwise a burst between
    // two updates would slip past both limits.
    ++m_Admitted[from.binaryAddress];
    ++m_AdmittedCount;
    return true;
}

void HalfOpenGuard::Update(ENetHost* host, uint64_t now, const std::function<bool(ENetPeer*)>& waitsForHello,
                           const std::function<bool(ENetPeer*)>& outgoing)
{
    // Cleared before the walk, which counts the same connections again from their peers.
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
        // A connected incoming peer no longer waiting for its hello leaves m_Open but still weighs
        // on its address's quota.
        if (!open && peer->state == ENET_PEER_STATE_CONNECTED && !outgoing(peer))
            ++m_Established[peer->address.host];
        if (!open)
        {
            if (found != m_Open.end())
                m_Open.erase(found);
            continue;
        }
        // ENet reuses peer slots. A different connectID marks a new connection, which must not
        // inherit the age of the last one.
        if (found == m_Open.end() || found->second.connectID != peer->connectID)
        {
            SystemAddress from;
            from.binaryAddress = peer->address.host;
            from.port = peer->address.port;
            m_Open[peer] = Open{from, peer->connectID, now};
            continue;
        }
        // The age runs from first sight and does not restart when the handshake ends, so the hello
        // limit includes handshake time.
        const uint64_t age = now - found->second.since;
        if (age > (handshake ? uint64_t(kHandshakeMs) : uint64_t(kHelloMs)))
            DropPeer(peer);
    }
}
} // namespace PeerKit
