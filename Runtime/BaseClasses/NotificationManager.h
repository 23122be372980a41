#pragma once

// Notifications: code that wants to hear when a particular object reports a
// message registers a callback for (message, target object); the object's
// report calls every matching callback with its user data. A component's
// destructor reports "OnDestroyedComponent".

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <cstdint>
#include <vector>

class NotificationManager : public GlobalGameManager
{
public:
    typedef void (*NotificationCallback)(void* userData);

    NotificationManager(MemLabelId label, ObjectCreationMode mode);

    // Calls the callback with the user data when the target reports the message.
    void AddNotification(const MessageIdentifier& message, NotificationCallback callback, void* userData,
                         Object* target);
    // Removes every registration for the message whose user data matches.
    void RemoveNotification(const MessageIdentifier& message, void* userData);
    // The target reports the message: every matching callback runs, in
    // registration order. Callbacks may add and remove registrations; those
    // added are not called by this report, those removed are no longer called.
    void PostNotification(Object& target, const MessageIdentifier& message);
    // Forgets the registrations whose target is that object.
    void RemoveTarget(int targetInstanceID);

    int GetNotificationCount() const { return m_Live; }

private:
    // Each registration sits in two chains, its target's and its user data's,
    // so reports and removals touch only the registrations they concern:
    // destroying N watched objects costs O(N), not O(N) per object.
    struct Entry
    {
        int messageID;
        NotificationCallback callback;
        void* userData;
        int targetInstanceID;
        std::uint64_t order; // registration order; a report skips those added while it runs
        int previousByTarget, nextByTarget;
        int previousByUser, nextByUser;
        bool removed;
    };
    // A chain's ends, by key (a target's instance ID, a user data pointer):
    // an open-addressing table, so a report or a removal finds its chain in
    // about one memory access however many registrations there are.
    class ChainTable
    {
    public:
        // Keys `grain` low bits apart are neighbours (instance IDs step by
        // two, pointers by their alignment).
        explicit ChainTable(unsigned grain) : m_Grain(grain) {}

        struct Chain
        {
            std::uint64_t key;
            int first; // kEmpty or kDeleted when the bucket holds no chain
            int last;
        };
        enum
        {
            kEmpty = -1,
            kDeleted = -2
        };

        Chain* Find(std::uint64_t key);
        // The key's chain, added empty (first = last = kEmpty) when missing.
        Chain& FindOrAdd(std::uint64_t key);
        // Frees the bucket of a chain that Find or FindOrAdd gave.
        void Erase(Chain& chain);

    private:
        void Rehash(size_t bucketCount);

        std::vector<Chain> m_Buckets; // a power of two of them, or none
        size_t m_Used = 0;            // buckets holding a chain or a deleted mark
        size_t m_Live = 0;
        unsigned m_Grain;
    };
    typedef ChainTable::Chain Chain;

    void Remove(int slot);
    void Unlink(int slot);
    void UnlinkRemoved();

    std::vector<Entry> m_Entries; // slots; freed ones are reused
    std::vector<int> m_FreeSlots;
    std::vector<int> m_RemovedWhilePosting;
    ChainTable m_ByTarget;
    ChainTable m_ByUserData;
    std::uint64_t m_NextOrder;
    int m_Live;
    int m_PostDepth;
};

// The notification manager (slot kNotificationManager), created on first use.
NotificationManager& NotificationManagerInstance();
