#include "Runtime/BaseClasses/NotificationManager.h"

namespace
{
const int kNoSlot = -1;

std::uint64_t TargetKey(int instanceID)
{
    return std::uint32_t(instanceID);
}

std::uint64_t UserKey(void* userData)
{
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(userData));
}

// Appends and unlinks a slot in one of an entry's two chains, named by its
// link members.
template<class Entries, class Table, class Link>
void AppendToChain(Entries& entries, Table& chains, std::uint64_t key, int slot, Link previous, Link next)
{
    auto& chain = chains.FindOrAdd(key);
    if (chain.first == kNoSlot)
        chain.first = slot;
    else
    {
        entries[size_t(chain.last)].*next = slot;
        entries[size_t(slot)].*previous = chain.last;
    }
    chain.last = slot;
}

template<class Entries, class Table, class Link>
void UnlinkFromChain(Entries& entries, Table& chains, std::uint64_t key, int slot, Link previous, Link next)
{
    auto* chain = chains.Find(key);
    if (chain == nullptr)
        return;
    const int before = entries[size_t(slot)].*previous;
    const int after = entries[size_t(slot)].*next;
    if (before != kNoSlot)
        entries[size_t(before)].*next = after;
    else
        chain->first = after;
    if (after != kNoSlot)
        entries[size_t(after)].*previous = before;
    else
        chain->last = before;
    if (chain->first == kNoSlot)
        chains.Erase(*chain);
}

// The finaliser of splitmix64: instance IDs and pointers differ in few bits.
size_t Mix(std::uint64_t key)
{
    key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ull;
    key = (key ^ (key >> 27)) * 0x94d049bb133111ebull;
    return size_t(key ^ (key >> 31));
}

// Keys made together (instance IDs handed out in turn, listeners side by
// side in an array) are destroyed together: a run of kRunBuckets neighbouring
// keys keeps its order in neighbouring buckets, and only the runs are
// scattered. Destroying many watched objects in the order they were made then
// walks the tables along their cache lines; scattered one by one, each
// destruction missed the cache twice as soon as the tables outgrew it, and
// cost 1.2-1.7 times as much at 10,000 registrations as at 1,000.
const unsigned kRunBits = 4;

size_t Home(std::uint64_t key, unsigned grain)
{
    const std::uint64_t place = key >> grain;
    return (Mix(place >> kRunBits) << kRunBits) | size_t(place & ((1u << kRunBits) - 1));
}
} // namespace

// ---------------------------------------------------------------------------
// Chain table: triangular probing over a power-of-two table (offsets 1, 3, 6,
// ... visit every bucket), at most half of the buckets used, so a probe
// always meets an empty one.

NotificationManager::ChainTable::Chain* NotificationManager::ChainTable::Find(std::uint64_t key)
{
    if (m_Live == 0)
        return nullptr;
    const size_t mask = m_Buckets.size() - 1;
    size_t index = Home(key, m_Grain) & mask;
    for (size_t step = 1;; ++step)
    {
        Chain& bucket = m_Buckets[index];
        if (bucket.first == kEmpty)
            return nullptr;
        if (bucket.first != kDeleted && bucket.key == key)
            return &bucket;
        index = (index + step) & mask;
    }
}

NotificationManager::ChainTable::Chain& NotificationManager::ChainTable::FindOrAdd(std::uint64_t key)
{
    if (Chain* found = Find(key))
        return *found;
    if ((m_Used + 1) * 2 > m_Buckets.size())
    {
        size_t count = 16;
        while (count < (m_Live + 1) * 4)
            count *= 2;
        Rehash(count);
    }
    const size_t mask = m_Buckets.size() - 1;
    size_t index = Home(key, m_Grain) & mask;
    for (size_t step = 1; m_Buckets[index].first >= 0; ++step)
        index = (index + step) & mask;
    Chain& bucket = m_Buckets[index];
    if (bucket.first == kEmpty)
        ++m_Used;
    ++m_Live;
    bucket = {key, kEmpty, kEmpty};
    // Live from here: the caller links its first slot at once.
    return bucket;
}

void NotificationManager::ChainTable::Erase(Chain& chain)
{
    chain.first = chain.last = kDeleted;
    --m_Live;
}

void NotificationManager::ChainTable::Rehash(size_t bucketCount)
{
    std::vector<Chain> old(bucketCount, Chain{0, kEmpty, kEmpty});
    old.swap(m_Buckets);
    m_Used = m_Live = 0;
    for (const Chain& chain : old)
    {
        if (chain.first < 0)
            continue;
        Chain& added = FindOrAdd(chain.key);
        added = chain;
    }
}

// ---------------------------------------------------------------------------
// Registrations

NotificationManager::NotificationManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_ByTarget(1), m_ByUserData(2), m_NextOrder(0), m_Live(0), m_PostDepth(0)
{
}

void NotificationManager::AddNotification(const MessageIdentifier& message, NotificationCallback callback,
                                          void* userData, Object* target)
{
    if (callback == nullptr || target == nullptr)
        return;
    Entry entry;
    entry.messageID = message.messageID;
    entry.callback = callback;
    entry.userData = userData;
    entry.targetInstanceID = target->GetInstanceID();
    entry.order = m_NextOrder++;
    entry.previousByTarget = entry.nextByTarget = kNoSlot;
    entry.previousByUser = entry.nextByUser = kNoSlot;
    entry.removed = false;
    int slot;
    if (!m_FreeSlots.empty())
    {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_Entries[size_t(slot)] = entry;
    }
    else
    {
        slot = int(m_Entries.size());
        m_Entries.push_back(entry);
    }
    AppendToChain(m_Entries, m_ByTarget, TargetKey(entry.targetInstanceID), slot, &Entry::previousByTarget,
                  &Entry::nextByTarget);
    AppendToChain(m_Entries, m_ByUserData, UserKey(userData), slot, &Entry::previousByUser, &Entry::nextByUser);
    ++m_Live;
}

void NotificationManager::RemoveNotification(const MessageIdentifier& message, void* userData)
{
    const Chain* chain = m_ByUserData.Find(UserKey(userData));
    int slot = chain != nullptr ? chain->first : kNoSlot;
    while (slot != kNoSlot)
    {
        // Read before the removal: outside a report it unlinks the slot.
        const int next = m_Entries[size_t(slot)].nextByUser;
        if (m_Entries[size_t(slot)].messageID == message.messageID)
            Remove(slot);
        slot = next;
    }
}

void NotificationManager::RemoveTarget(int targetInstanceID)
{
    const Chain* chain = m_ByTarget.Find(TargetKey(targetInstanceID));
    int slot = chain != nullptr ? chain->first : kNoSlot;
    while (slot != kNoSlot)
    {
        const int next = m_Entries[size_t(slot)].nextByTarget;
        Remove(slot);
        slot = next;
    }
}

void NotificationManager::PostNotification(Object& target, const MessageIdentifier& message)
{
    const Chain* chain = m_ByTarget.Find(TargetKey(target.GetInstanceID()));
    if (chain == nullptr)
        return;
    // While a report runs, removals only mark their entries, so the chain
    // being walked keeps its links and no slot is reused; entries added by a
    // callback come at the chain's end, at or past `end`.
    const std::uint64_t end = m_NextOrder;
    ++m_PostDepth;
    for (int slot = chain->first; slot != kNoSlot; slot = m_Entries[size_t(slot)].nextByTarget)
    {
        // By copy: a callback's additions may move the entries.
        const Entry entry = m_Entries[size_t(slot)];
        if (entry.order >= end)
            break;
        if (!entry.removed && entry.messageID == message.messageID)
            entry.callback(entry.userData);
    }
    --m_PostDepth;
    if (m_PostDepth == 0)
        UnlinkRemoved();
}

void NotificationManager::Remove(int slot)
{
    Entry& entry = m_Entries[size_t(slot)];
    if (entry.removed)
        return;
    entry.removed = true;
    --m_Live;
    if (m_PostDepth > 0)
        m_RemovedWhilePosting.push_back(slot);
    else
        Unlink(slot);
}

void NotificationManager::Unlink(int slot)
{
    const Entry& entry = m_Entries[size_t(slot)];
    UnlinkFromChain(m_Entries, m_ByTarget, TargetKey(entry.targetInstanceID), slot, &Entry::previousByTarget,
                    &Entry::nextByTarget);
    UnlinkFromChain(m_Entries, m_ByUserData, UserKey(entry.userData), slot, &Entry::previousByUser, &Entry::nextByUser);
    m_FreeSlots.push_back(slot);
}

void NotificationManager::UnlinkRemoved()
{
    for (int slot : m_RemovedWhilePosting)
        Unlink(slot);
    m_RemovedWhilePosting.clear();
}

NotificationManager& NotificationManagerInstance()
{
    NotificationManager* manager =
        static_cast<NotificationManager*>(GetGlobalManagerPtr(ManagerContext::kNotificationManager));
    if (manager == nullptr)
    {
        manager = AllocateRuntimeInstanceID(NewObject<NotificationManager>(kMemManager));
        SetGlobalManager(ManagerContext::kNotificationManager, manager);
    }
    return *manager;
}
