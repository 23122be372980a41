/*
 * Tests the hash map from instance IDs to objects, and the table that adds a flat part for
 * positive even IDs. Some cases pin down the inner workings: the hash, the probe chains, the
 * deleted markers and the growth. A randomised comparison with std::unordered_map then holds both
 * containers to the same results. The stored objects are made-up addresses that are compared but
 * not used, so no real objects are needed.
 */
#include "Runtime/BaseClasses/InstanceIDMap.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace
{
// Makes a distinct, non-null pointer from a number: 0 gives 16, 1 gives 32. It points at no object
// and must not be dereferenced.
Object* Value(int n)
{
    return reinterpret_cast<Object*>(uintptr_t(n) * 16 + 16);
}

// Keys whose first bucket in a table of `buckets` buckets is `bucket`.
std::vector<int> KeysInBucket(size_t buckets, size_t bucket, int count)
{
    std::vector<int> keys;
    // The mask picks the bucket only when the bucket count is a power of two: for 32 buckets it is
    // 31, the low five bits of the hash.
    for (int key = 2; int(keys.size()) < count; key += 2)
        if ((InstanceIDMap::Hash(uint32_t(key)) & (buckets - 1)) == bucket)
            keys.push_back(key);
    return keys;
}

TEST(InstanceIDMap, JenkinsHashOfKnownValues)
{
    // The 32-bit integer hash: six add/xor-shift rounds.
    uint32_t a = 1;
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    EXPECT_EQ(a, InstanceIDMap::Hash(1));
    EXPECT_NE(InstanceIDMap::Hash(2), InstanceIDMap::Hash(4));
}

TEST(InstanceIDMap, EmptyMapAndReservedKeys)
{
    InstanceIDMap map;
    EXPECT_EQ(nullptr, map.Find(-2));
    // No buckets exist before the first insert, so Find and Erase have to cope with a table of
    // size zero.
    EXPECT_EQ(0u, map.BucketCount());
    EXPECT_FALSE(map.Erase(-2));
    // These two keys mark the state of a bucket, so storing one as a real key would make its entry
    // look empty or deleted.
    EXPECT_FALSE(map.Insert(InstanceIDMap::kEmptyKey, Value(1)));
    EXPECT_FALSE(map.Insert(InstanceIDMap::kDeletedKey, Value(1)));
    EXPECT_EQ(0u, map.Size());
    EXPECT_TRUE(map.Insert(-2, Value(1)));
    EXPECT_FALSE(map.Insert(-2, Value(2)));  // present: unchanged
    EXPECT_EQ(Value(1), map.Find(-2));
    EXPECT_EQ(nullptr, map.Find(InstanceIDMap::kEmptyKey));
    EXPECT_EQ(nullptr, map.Find(InstanceIDMap::kDeletedKey));
}

TEST(InstanceIDMap, ProbingPassesDeletedMarkersAndReusesThem)
{
    InstanceIDMap map;
    ASSERT_TRUE(map.Insert(1000000, Value(0)));  // sizes the table
    size_t buckets = map.BucketCount();
    ASSERT_EQ(32u, buckets);
    // Four keys that all start at bucket 5, so they have to line up in one probe chain.
    std::vector<int> keys = KeysInBucket(buckets, 5, 4);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(map.Insert(keys[i], Value(int(i) + 1)));
    // Growing would spread the keys over a new table and undo the collision the rest of the test
    // depends on.
    ASSERT_EQ(buckets, map.BucketCount());

    // Remove from the middle of the probe chain: later keys stay reachable.
    EXPECT_TRUE(map.Erase(keys[1]));
    // The erased bucket stays as a marker; making it empty would end the search there and lose
    // keys[2] and keys[3].
    EXPECT_EQ(1u, map.DeletedCount());
    EXPECT_EQ(nullptr, map.Find(keys[1]));
    EXPECT_EQ(Value(3), map.Find(keys[2]));
    EXPECT_EQ(Value(4), map.Find(keys[3]));
    EXPECT_FALSE(map.Erase(keys[1]));

    // A re-insert takes the deleted bucket and is found again.
    EXPECT_TRUE(map.Insert(keys[1], Value(9)));
    EXPECT_EQ(0u, map.DeletedCount());
    EXPECT_EQ(Value(9), map.Find(keys[1]));
    EXPECT_EQ(Value(4), map.Find(keys[3]));

    // A key present behind a deleted marker is not inserted twice.
    EXPECT_TRUE(map.Erase(keys[0]));
    // The marker left by keys[0] comes earlier in the chain. Insert may not take it straight away
    // but has to probe on until it knows that the key is absent.
    EXPECT_FALSE(map.Insert(keys[3], Value(7)));
    EXPECT_EQ(Value(4), map.Find(keys[3]));
    // Five keys were stored, counting the one that sized the table, and keys[0] is gone.
    EXPECT_EQ(size_t(4), map.Size());
}

TEST(InstanceIDMap, GrowsAndPurgesDeletedMarkers)
{
    InstanceIDMap map;
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(map.Insert(-2 * i, Value(i)));
    EXPECT_EQ(1000u, map.Size());
    size_t buckets = map.BucketCount();
    EXPECT_EQ(0u, buckets & (buckets - 1));  // a power of two
    // At most half of the buckets may be in use, so 1000 keys need at least 2000, and the next
    // power of two is 2048.
    EXPECT_GE(buckets, 2000u);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(Value(i), map.Find(-2 * i));

    // Churn: deleted markers never fill the table.
    for (int round = 0; round < 20; ++round)
    {
        for (int i = 1; i <= 1000; ++i)
            ASSERT_TRUE(map.Erase(-2 * i));
        EXPECT_EQ(0u, map.Size());
        EXPECT_EQ(nullptr, map.Find(-2));
        for (int i = 1; i <= 1000; ++i)
            ASSERT_TRUE(map.Insert(-2 * i, Value(i + round)));
        // Markers count towards the load just like live keys. If they piled up over the rounds, no
        // empty bucket would be left to end a search.
        ASSERT_LE((map.Size() + map.DeletedCount()) * 2, map.BucketCount());
    }
    // The last round is 19, so its values must be the ones left.
    for (int i = 1; i <= 1000; ++i)
        ASSERT_EQ(Value(i + 19), map.Find(-2 * i));
}

// Both containers against a standard map: run-time IDs (negative), loaded
// IDs (positive even, the table's flat part), odd IDs and IDs past the flat
// part's limit.
template<class Table>
void AgreesWithAStandardMapUnderRandomOperations()
{
    Table map;
    std::unordered_map<int, Object*> reference;
    // The fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> keyDistribution(-3000, 3000);
    std::uniform_int_distribution<int> operation(0, 2);
    const int farKey = 2 + 2 * int(InstanceIDTable::kMaxFlatIndex);
    for (int step = 0; step < 200000; ++step)
    {
        int key = keyDistribution(random);
        // One key of the range stands in for the far ID, so that it is drawn as often as any other
        // and sees repeated inserts and erases.
        if (key == 2999)
            key = farKey;
        if (InstanceIDMap::IsReservedKey(key))
            continue;
        switch (operation(random))
        {
            case 0:
                // Both sides report whether the key was new, and both keep the old value when it
                // wasn't.
                ASSERT_EQ(reference.emplace(key, Value(step)).second, map.Insert(key, Value(step)));
                break;
            case 1:
                ASSERT_EQ(reference.erase(key) == 1, map.Erase(key));
                break;
            default:
            {
                auto it = reference.find(key);
                ASSERT_EQ(it != reference.end() ? it->second : nullptr, map.Find(key));
            }
        }
    }
    ASSERT_EQ(reference.size(), map.Size());
    size_t visited = 0;
    map.ForEach([&](int key, Object* value) {
        ++visited;
        // For a key the reference lacks, the index operator adds a null entry, so a key invented
        // by the map fails this comparison.
        EXPECT_EQ(reference[key], value);
    });
    // Together with the check of each value, the count shows that no entry was left out or visited
    // twice.
    EXPECT_EQ(reference.size(), visited);
}

TEST(InstanceIDMap, AgreesWithAStandardMapUnderRandomOperations)
{
    AgreesWithAStandardMapUnderRandomOperations<InstanceIDMap>();
}

TEST(InstanceIDTable, AgreesWithAStandardMapUnderRandomOperations)
{
    AgreesWithAStandardMapUnderRandomOperations<InstanceIDTable>();
}
} // namespace
