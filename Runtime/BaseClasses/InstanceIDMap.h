#pragma once

// Live objects by instance ID, in an open-addressing hash table with a
// power-of-two bucket count. A key starts at Robert Jenkins' 32-bit integer
// hash, masked, and probes with triangular steps (+1, +2, +3, ...), which
// reach every bucket of such a table. Key 0 means empty and INT_MIN means
// deleted. Lookups end at an empty bucket, and an empty map is answered
// without probing.
//
// The table keeps at most half of its buckets used (live or deleted), so a
// probe sequence always meets an empty bucket; when an insert would pass
// that, the live entries are rehashed into a table sized for them, which also
// drops the deleted markers.
//
// Not synchronised: the engine's one map is guarded by the global object lock.

#include "Runtime/Allocator/MemoryManager.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

class Object;

class InstanceIDMap
{
public:
    enum : int
    {
        kEmptyKey = 0,
        kDeletedKey = INT_MIN
    };

    explicit InstanceIDMap(MemLabelId label = kMemBaseObject);
    ~InstanceIDMap();

    InstanceIDMap(const InstanceIDMap&) = delete;
    InstanceIDMap& operator=(const InstanceIDMap&) = delete;

    static bool IsReservedKey(int key) { return key == kEmptyKey || key == kDeletedKey; }

    static uint32_t Hash(uint32_t a)
    {
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }

    // The object under the key, or null (also for reserved keys).
    Object* Find(int key) const
    {
        if (m_Size == 0 || IsReservedKey(key))
            return nullptr;
        size_t mask = m_BucketCount - 1;
        size_t index = Hash(uint32_t(key)) & mask;
        for (size_t step = 1;; ++step)
        {
            const Bucket& bucket = m_Buckets[index];
            if (bucket.key == key)
                return bucket.value;
            if (bucket.key == kEmptyKey)
                return nullptr;
            index = (index + step) & mask;
        }
    }

    // Adds the pair. False, leaving the map unchanged, when the key is
    // reserved or already present.
    bool Insert(int key, Object* value);
    // Removes the key; false when it is not present.
    bool Erase(int key);
    void Clear();

    size_t Size() const { return m_Size; }
    size_t BucketCount() const { return m_BucketCount; }
    size_t DeletedCount() const { return m_Deleted; }

    // Calls f(instanceID, object) for every live entry, in bucket order.
    template<class F>
    void ForEach(F f) const
    {
        for (size_t i = 0; i < m_BucketCount; ++i)
            if (!IsReservedKey(m_Buckets[i].key))
                f(m_Buckets[i].key, m_Buckets[i].value);
    }

private:
    struct Bucket
    {
        int key;
        Object* value;
    };

    void Rehash(size_t bucketCount);

    Bucket* m_Buckets;
    size_t m_BucketCount;
    size_t m_Size;
    size_t m_Deleted;
    MemLabelId m_Label;
};

// The live objects by instance ID as the object system keeps them. Positive
// even IDs (the persistent manager hands them out densely from 2: 2, 4, 6 ...)
// sit in a flat array indexed by (ID - 2) / 2, so finding a loaded object is
// one index; every other ID (run-time IDs count down from -2) is in an
// InstanceIDMap. The same interface as InstanceIDMap; ForEach visits the flat
// part in ID order first. Not synchronised either.
class InstanceIDTable
{
public:
    // IDs whose flat index would pass this go to the map (the flat array
    // holds at most 32 MB of pointers).
    enum { kMaxFlatIndex = 1 << 22 };

    explicit InstanceIDTable(MemLabelId label = kMemBaseObject) : m_FlatCount(0), m_Others(label) {}

    InstanceIDTable(const InstanceIDTable&) = delete;
    InstanceIDTable& operator=(const InstanceIDTable&) = delete;

    Object* Find(int key) const
    {
        size_t index;
        if (FlatIndex(key, index))
            return index < m_Flat.size() ? m_Flat[index] : nullptr;
        return m_Others.Find(key);
    }
    bool Insert(int key, Object* value)
    {
        size_t index;
        if (value != nullptr && FlatIndex(key, index) && index < m_Flat.size() && m_Flat[index] == nullptr)
        {
            m_Flat[index] = value;
            ++m_FlatCount;
            return true;
        }
        return InsertSlow(key, value);
    }
    bool Erase(int key);
    size_t Size() const { return m_FlatCount + m_Others.Size(); }
    // Enters objects[first], objects[first + 1] ... under their own IDs
    // while each goes to a free place of the flat array; returns the index
    // of the first that does not (null, an ID of the map, taken, or past the
    // array), or count.
    size_t InsertFreeRun(Object* const* objects, size_t first, size_t count);

    template<class F>
    void ForEach(F f) const
    {
        for (size_t i = 0; i < m_Flat.size(); ++i)
            if (m_Flat[i] != nullptr)
                f(int(2 + 2 * i), m_Flat[i]);
        m_Others.ForEach(f);
    }

private:
    bool InsertSlow(int key, Object* value);
    static bool FlatIndex(int key, size_t& index)
    {
        if (key < 2 || (key & 1) != 0)
            return false;
        index = size_t(key - 2) / 2;
        return index < size_t(kMaxFlatIndex);
    }

    std::vector<Object*> m_Flat;
    size_t m_FlatCount;
    InstanceIDMap m_Others;
};
