/*
 * Stores object pointers by instance ID in two layers: a hash map that probes for its key, and a
 * table that keeps positive even IDs up to a limit in a flat array and passes the others to the
 * map. Neither layer owns the objects. The map has no buckets until its first insert, and Insert
 * calls Rehash when live entries plus deleted markers would pass half of the buckets. In the flat
 * array a null slot means a free ID.
 */
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/BaseObject.h"

namespace
{
const size_t kMinBucketCount = 32;
}

InstanceIDMap::InstanceIDMap(MemLabelId label)
    : m_Buckets(nullptr), m_BucketCount(0), m_Size(0), m_Deleted(0), m_Label(label)
{
}

InstanceIDMap::~InstanceIDMap()
{
    FreeWithLabel(m_Buckets, m_Label);
}

void InstanceIDMap::Clear()
{
    FreeWithLabel(m_Buckets, m_Label);
    m_Buckets = nullptr;
    m_BucketCount = 0;
    m_Size = 0;
    m_Deleted = 0;
}

// The count must be a power of two, since masking with count - 1 stands in for a modulo. Live keys
// are already unique, so each is placed in the first empty bucket without comparing keys.
void InstanceIDMap::Rehash(size_t bucketCount)
{
    Bucket* oldBuckets = m_Buckets;
    size_t oldCount = m_BucketCount;

    m_Buckets = static_cast<Bucket*>(AllocateWithLabel(bucketCount * sizeof(Bucket), alignof(Bucket), m_Label,
                                                       kAllocateOptionNone, __FILE__, __LINE__));
    m_BucketCount = bucketCount;
    m_Deleted = 0;
    for (size_t i = 0; i < bucketCount; ++i)
    {
        m_Buckets[i].key = kEmptyKey;
        m_Buckets[i].value = nullptr;
    }

    size_t mask = bucketCount - 1;
    for (size_t i = 0; i < oldCount; ++i)
    {
        const Bucket& old = oldBuckets[i];
        if (IsReservedKey(old.key))
            continue;
        size_t index = Hash(uint32_t(old.key)) & mask;
        for (size_t step = 1; m_Buckets[index].key != kEmptyKey; ++step)
            index = (index + step) & mask;
        m_Buckets[index] = old;
    }
    FreeWithLabel(oldBuckets, m_Label);
}

bool InstanceIDMap::Insert(int key, Object* value)
{
    if (IsReservedKey(key))
        return false;

    // Keep at least half of the buckets empty, counting deleted markers as
    // used; rebuild for twice the live count so growth stays amortised.
    if ((m_Size + m_Deleted + 1) * 2 > m_BucketCount)
    {
        // With 16 live entries in 32 buckets, the next insert needs 17 * 2 = 34 > 32 and grows to
        // 128, the first power of two not below 17 * 4 = 68. With 3 live and 13 deleted, the
        // rebuild stays at 32 and just sheds the markers.
        size_t bucketCount = kMinBucketCount;
        while (bucketCount < (m_Size + 1) * 4)
            bucketCount *= 2;
        Rehash(bucketCount);
    }

    size_t mask = m_BucketCount - 1;
    size_t index = Hash(uint32_t(key)) & mask;
    // A deleted bucket can be reused, but only once an empty one proves that the key is not stored
    // further along the probe.
    Bucket* firstDeleted = nullptr;
    for (size_t step = 1;; ++step)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.key == key)
            return false;
        if (bucket.key == kEmptyKey)
        {
            Bucket* target = &bucket;
            if (firstDeleted != nullptr)
            {
                target = firstDeleted;
                --m_Deleted;
            }
            target->key = key;
            target->value = value;
            ++m_Size;
            return true;
        }
        if (bucket.key == kDeletedKey && firstDeleted == nullptr)
            firstDeleted = &bucket;
        index = (index + step) & mask;
    }
}

bool InstanceIDMap::Erase(int key)
{
    if (m_Size == 0 || IsReservedKey(key))
        return false;
    size_t mask = m_BucketCount - 1;
    size_t index = Hash(uint32_t(key)) & mask;
    for (size_t step = 1;; ++step)
    {
        Bucket& bucket = m_Buckets[index];
        if (bucket.key == key)
        {
            // Marking the bucket empty instead would cut the probe sequence of keys placed beyond
            // it, and Find would miss them.
            bucket.key = kDeletedKey;
            bucket.value = nullptr;
            --m_Size;
            ++m_Deleted;
            return true;
        }
        if (bucket.key == kEmptyKey)
            return false;
        index = (index + step) & mask;
    }
}

size_t InstanceIDTable::InsertFreeRun(Object* const* objects, size_t first, size_t count)
{
    Object** flat = m_Flat.data();
    // Doubling in InsertSlow can take the array past kMaxFlatIndex. FlatIndex sends such IDs to
    // the map, so an object filed here beyond the cap would never be found.
    const size_t limit = m_Flat.size() < size_t(kMaxFlatIndex) ? m_Flat.size() : size_t(kMaxFlatIndex);
    size_t i = first;
    for (; i < count; ++i)
    {
        Object* object = objects[i];
        if (object == nullptr)
            break;
        // FlatIndex in one step: IDs below 2 wrap past the limit.
        const uint32_t offset = uint32_t(object->GetInstanceID()) - 2u;
        const size_t index = offset / 2;
        if ((offset & 1) != 0 || index >= limit || flat[index] != nullptr)
            break;
        flat[index] = object;
    }
    m_FlatCount += i - first;
    return i;
}

bool InstanceIDTable::InsertSlow(int key, Object* value)
{
    size_t index;
    if (!FlatIndex(key, index))
        return m_Others.Insert(key, value);
    // A null could not be told from a free slot, so it is refused here, whereas the map accepts
    // null values.
    if (value == nullptr)
        return false;
    // Grows to twice the size or to the index, whichever is larger: from size 4, index 4 gives 8
    // and index 20 gives 21.
    if (index >= m_Flat.size())
        m_Flat.resize(index + 1 > m_Flat.size() * 2 ? index + 1 : m_Flat.size() * 2, nullptr);
    if (m_Flat[index] != nullptr)
        return false;
    m_Flat[index] = value;
    ++m_FlatCount;
    return true;
}

bool InstanceIDTable::Erase(int key)
{
    size_t index;
    if (!FlatIndex(key, index))
        return m_Others.Erase(key);
    if (index >= m_Flat.size() || m_Flat[index] == nullptr)
        return false;
    m_Flat[index] = nullptr;
    --m_FlatCount;
    return true;
}
