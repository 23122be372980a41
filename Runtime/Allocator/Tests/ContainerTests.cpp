/*
 * Checks the label-aware containers, the block pools and the bit set through their results and
 * through the memory manager's counters. The memory tests share one pattern: read a label's
 * counter, build objects in an inner scope, compare the growth, then read the counter again once
 * the scope's destructors have run. The counters belong to the whole process, so growth is
 * measured against a value read at the start of the test. Pool tests also compare addresses to see
 * which block is reused, while the bit tests look at single bits and at the 32-bit words that hold
 * them.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Utilities/DynamicBitset.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
size_t LabelBytes(MemLabelId label) { return GetMemoryManager().GetAllocatedMemory(label); }
size_t LabelCount(MemLabelId label) { return GetMemoryManager().GetAllocationCount(label); }

// The copy lets gtest compare and print whole sequences. Its memory comes from the default
// allocator, so calling it doesn't disturb the labels being measured.
template<class A>
std::vector<typename A::value_type> ToVector(const A& a)
{
    return std::vector<typename A::value_type>(a.begin(), a.end());
}
} // namespace

// ---------------------------------------------------------------------------
// dynamic_array

TEST(DynamicArray, CarriesItsLabel)
{
    size_t dynamicBefore = LabelBytes(kMemDynamicArray);
    size_t animBefore = LabelBytes(kMemAnimation);
    {
        dynamic_array<float> keys(kMemAnimation);
        dynamic_array<float> plain;
        EXPECT_EQ(keys.get_memory_label(), kMemAnimation);
        EXPECT_EQ(plain.get_memory_label(), kMemDynamicArray);
        for (int i = 0; i < 100; ++i)
        {
            keys.push_back(float(i));
            plain.push_back(float(i));
        }
        // Exact equality means that buffers outgrown during the 100 pushes have been given back,
        // and that the label counts just the elements' bytes. The copy below takes memory under
        // the same label, so it has to come after this check.
        EXPECT_EQ(LabelBytes(kMemAnimation) - animBefore, keys.capacity() * sizeof(float));
        EXPECT_EQ(LabelBytes(kMemDynamicArray) - dynamicBefore, plain.capacity() * sizeof(float));

        dynamic_array<float> copy(keys);
        EXPECT_EQ(copy.get_memory_label(), kMemAnimation);
        EXPECT_EQ(ToVector(copy), ToVector(keys));
        // A buffer has to be freed under the label it was taken under, so the change is refused
        // while one is held. The byte counts after the scope rely on that.
        EXPECT_FALSE(keys.set_memory_label(kMemAudio)); // holds memory
    }
    EXPECT_EQ(LabelBytes(kMemAnimation), animBefore);
    EXPECT_EQ(LabelBytes(kMemDynamicArray), dynamicBefore);
}

TEST(DynamicArray, GrowsAmortisedAndKeepsElements)
{
    dynamic_array<int> a;
    size_t reallocations = 0;
    size_t lastCapacity = 0;
    for (int i = 0; i < 10000; ++i)
    {
        a.push_back(i);
        if (a.capacity() != lastCapacity)
        {
            ++reallocations;
            lastCapacity = a.capacity();
        }
    }
    // Doubling from 1 reaches 16384 in 15 capacities, well inside the bound, whereas growing by
    // 100 elements at a time would take 100.
    EXPECT_LT(reallocations, 20u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(a[i], i);
    EXPECT_EQ(a.back(), 9999);
    EXPECT_EQ(a.front(), 0);
}

TEST(DynamicArray, ResizeWithAndWithoutInit)
{
    dynamic_array<int> a(3, 7);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 7, 7 }));
    a.resize(5);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 7, 7, 0, 0 }));
    a.resize(2);
    // Slots 2 and 3 held 7 and 0 before the shrink. Growing again must overwrite them with the
    // fill value and not bring the old contents back.
    a.resize(4, 9);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 7, 9, 9 }));
    // The new elements have no defined value, so only the size and an element from before the call
    // are checked.
    a.resize_uninitialized(100);
    EXPECT_EQ(a.size(), 100u);
    EXPECT_EQ(a[3], 9);
    // A lone integer is a size and gives zeroed elements; a lone label, as for b in the next test,
    // gives an empty array.
    dynamic_array<int> sized(4);
    EXPECT_EQ(ToVector(sized), (std::vector<int>{ 0, 0, 0, 0 }));
}

TEST(DynamicArray, InsertEraseAssignSwap)
{
    dynamic_array<int> a({ 1, 2, 3 });
    a.insert(a.begin() + 1, 10);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 1, 10, 2, 3 }));
    // Two ints also fit the shape of an iterator pair; they must be taken as a count and a value,
    // here two copies of 4.
    a.insert(a.end(), 2, 4);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 1, 10, 2, 3, 4, 4 }));
    int more[] = { 7, 8 };
    a.insert(a.begin(), more, more + 2);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 8, 1, 10, 2, 3, 4, 4 }));
    // erase returns the position after the removed element: index 2 held 1, and 10 has moved into
    // its place.
    EXPECT_EQ(*a.erase(a.begin() + 2), 10);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 8, 10, 2, 3, 4, 4 }));
    a.erase(a.begin() + 1, a.begin() + 4);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 7, 3, 4, 4 }));

    std::vector<int> source{ 5, 6 };
    a.assign(source.begin(), source.end());
    EXPECT_EQ(ToVector(a), source);

    dynamic_array<int> b(kMemAudio);
    b.push_back(42);
    // Labels travel with their buffers, so each buffer is still freed under the label it was taken
    // under.
    a.swap(b);
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 42 }));
    EXPECT_EQ(a.get_memory_label(), kMemAudio);
    EXPECT_EQ(b.get_memory_label(), kMemDynamicArray);
    EXPECT_EQ(ToVector(b), source);

    a.clear();
    EXPECT_TRUE(a.empty());
    EXPECT_GT(a.capacity(), 0u);
}

TEST(DynamicArray, ElementsOfItselfSurviveGrowth)
{
    // The argument points into the array that is about to move.
    dynamic_array<int> a({ 1, 2, 3, 4 });
    // Dropping the spare capacity before an operation forces it to reallocate, which is when a
    // reference into the old buffer would dangle. Without these calls, leftover room could hide
    // the problem.
    a.shrink_to_fit();
    a.push_back(a[0]);
    EXPECT_EQ(a.back(), 1);
    a.shrink_to_fit();
    a.insert(a.begin(), a.back());
    EXPECT_EQ(a.front(), 1);
    a.shrink_to_fit();
    // The source range is the array itself, {1, 1, 2, 3, 4, 1}. All six values go in after the
    // first element, as they were before the insertion, giving twelve.
    a.insert(a.begin() + 1, a.begin(), a.end());
    EXPECT_EQ(ToVector(a), (std::vector<int>{ 1, 1, 1, 2, 3, 4, 1, 1, 2, 3, 4, 1 }));
    a.shrink_to_fit();
    a.resize(a.size() + 3, a[3]);
    EXPECT_EQ(a.back(), 2);
    // The source overlaps the destination, so the array can't destroy its elements before reading
    // them. Of 15 elements the first two are dropped, which leaves 13 starting with the old a[2]
    // and a[3], 1 and 2.
    a.assign(a.begin() + 2, a.end());
    EXPECT_EQ(a.size(), 13u);
    EXPECT_EQ(a.front(), 1);
    EXPECT_EQ(a[1], 2);
}

TEST(DynamicArray, NonTrivialElements)
{
    // The use count is the number of live copies plus this one, so an element that is leaked or
    // destroyed twice shows up as a wrong number: 50 pushes give 51, erasing 10 gives 41,
    // inserting 3 gives 44, and shrinking to 10 gives 11.
    auto counter = std::make_shared<int>(0);
    {
        dynamic_array<std::shared_ptr<int> > a;
        for (int i = 0; i < 50; ++i)
            a.push_back(counter);
        EXPECT_EQ(counter.use_count(), 51);
        a.erase(a.begin(), a.begin() + 10);
        EXPECT_EQ(counter.use_count(), 41);
        a.insert(a.begin() + 5, 3, counter);
        EXPECT_EQ(counter.use_count(), 44);
        a.resize(10);
        EXPECT_EQ(counter.use_count(), 11);
    }
    EXPECT_EQ(counter.use_count(), 1);

    // A short string may be stored inside the string object and a long one on the heap. Shifting
    // elements has to go through their constructors or assignments, as a plain byte copy could
    // leave a string pointing at its old place.
    dynamic_array<std::string> names;
    names.emplace_back("first");
    names.insert(names.begin(), std::string("zero"));
    names.push_back(std::string(100, 'x'));
    names.erase(names.begin() + 1);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "zero");
    EXPECT_EQ(names[1], std::string(100, 'x'));
    dynamic_array<std::string> moved(std::move(names));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(moved.size(), 2u);
}

TEST(DynamicArray, HighAlignmentElements)
{
    struct alignas(64) Block
    {
        float v[16];
    };
    dynamic_array<Block> blocks;
    for (int i = 0; i < 20; ++i)
    {
        blocks.push_back(Block());
        // Checked after each push because growth takes a new buffer, which must meet the element's
        // alignment too. The element size is a multiple of 64, so an aligned first element aligns
        // the rest.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.data()) % 64, 0u);
    }
}

// ---------------------------------------------------------------------------
// stl_allocator

TEST(StlAllocator, ContainersCountUnderTheirLabel)
{
    size_t before = LabelBytes(kMemRenderer);
    size_t cullBefore = LabelCount(kMemCulling);
    {
        std::vector<int, stl_allocator<int, kMemRenderer> > renderers;
        renderers.reserve(64);
        EXPECT_EQ(LabelBytes(kMemRenderer) - before, 64 * sizeof(int));

        // The list rebinds the allocator from int to its node type, and the label must survive
        // that. Five allocations for five elements also assumes a standard library that keeps the
        // list's end node inside the list object.
        std::list<int, stl_allocator<int, kMemCulling> > culled;
        for (int i = 0; i < 5; ++i)
            culled.push_back(i);
        EXPECT_EQ(LabelCount(kMemCulling) - cullBefore, 5u);
    }
    EXPECT_EQ(LabelBytes(kMemRenderer), before);
    EXPECT_EQ(LabelCount(kMemCulling), cullBefore);
}

// ---------------------------------------------------------------------------
// MemoryPool

TEST(MemoryPool, FreedBlockIsHandedOutNext)
{
    MemoryPool pool("mempoolalloc", 16, 1024, kMemPool);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    EXPECT_NE(a, b);
    pool.Deallocate(a);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Deallocate(b);
    // Null must neither count as a returned block nor join the free list: the next allocation
    // still gets b, and the final count is four allocations less two frees.
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.GetAllocationCount(), 2u);
}

TEST(MemoryPool, ChunksAreTakenUnderTheLabelAndReturnedOnDestruction)
{
    size_t before = LabelBytes(kMemRenderer);
    {
        MemoryPool pool("IntermediateRenderer", 200, 65536, kMemRenderer);
        // 200 is already a multiple of 8, so it isn't rounded up. A chunk holds 327 blocks, with
        // 136 bytes left over.
        EXPECT_EQ(pool.GetBlocksPerChunk(), 65536u / 200);
        std::set<void*> seen;
        size_t perChunk = pool.GetBlocksPerChunk();
        // One block more than a chunk holds, 328, makes the pool take its second chunk.
        for (size_t i = 0; i < perChunk + 1; ++i)
        {
            void* p = pool.Allocate();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
            // Writes the block's full size, so a block that overlapped a neighbour or a free-list
            // link would be likely to upset the allocations that follow.
            std::memset(p, int(i), 200);
            EXPECT_TRUE(seen.insert(p).second) << "block handed out twice";
        }
        EXPECT_EQ(pool.GetChunkCount(), 2u);
        // A chunk may leave out the tail that is too short for a block, so each may fall short of
        // 65536 by up to one block.
        EXPECT_GE(LabelBytes(kMemRenderer) - before, 2 * 65536u - 2 * 200);
        EXPECT_EQ(pool.Allocate(201), nullptr);
        EXPECT_NE(pool.Allocate(200), nullptr);
    }
    // No block was handed back one by one; destroying the pool releases the chunks regardless.
    EXPECT_EQ(LabelBytes(kMemRenderer), before);
}

TEST(MemoryPool, TinyBlocksAndTinyChunksStillWork)
{
    MemoryPool pool("tiny", 1, 1, kMemPool);
    EXPECT_GE(pool.GetBlockSize(), sizeof(void*));
    // The chunk size of 1 is raised to a single block, so the second allocation needs a second
    // chunk.
    EXPECT_EQ(pool.GetBlocksPerChunk(), 1u);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.GetChunkCount(), 2u);
}

TEST(PoolAllocator, NodeContainersShareThePool)
{
    size_t before = LabelBytes(kMemPoolAlloc);
    {
        std::set<int, std::less<int>, pool_allocator<int> > ids;
        for (int i = 0; i < 1000; ++i)
            ids.insert(i * 2);
        EXPECT_EQ(ids.size(), 1000u);
        EXPECT_EQ(*ids.begin(), 0);
        // The pool's chunks hold the nodes (an earlier run may have left them).
        EXPECT_GE(LabelBytes(kMemPoolAlloc), before);
        EXPECT_GT(LabelBytes(kMemPoolAlloc), 1000 * sizeof(int));
    }
    // The shared pool keeps its chunks for the next container.
    size_t held = LabelBytes(kMemPoolAlloc);
    {
        std::set<int, std::less<int>, pool_allocator<int> > again;
        for (int i = 0; i < 1000; ++i)
            again.insert(i);
    }
    // The second set has the same node size and so uses the same pool. Its 1000 nodes fit in the
    // blocks the first set freed, and no new chunk is taken.
    EXPECT_EQ(LabelBytes(kMemPoolAlloc), held);
}

TEST(MemoryPoolResource, SmallRequestsReuseItsBlocksAndTheRestGoBackToTheHeap)
{
    struct Request
    {
        size_t bytes;
        size_t alignment;
        bool pooled; // kept for the next request of its size
    };
    // The rows sit on the limits: 1 byte goes to the 16-byte class, 56 to the 64-byte one, 128 is
    // the largest size served, and 129 is just past it. The last row is small enough for a pool
    // but is turned away for its alignment.
    const Request requests[] = {{1, 1, true},      {16, 16, true},   {56, 8, true}, {128, 16, true},
                                {129, 8, false},   {4096, 16, false}, {64, 64, false}};
    const size_t before = LabelBytes(kMemRenderer);
    {
        MemoryPoolResource resource("nodes", kMemRenderer);
        for (const Request& request : requests)
        {
            SCOPED_TRACE(testing::Message() << request.bytes << " bytes aligned to " << request.alignment);
            void* block = resource.allocate(request.bytes, request.alignment);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % request.alignment, 0u);
            std::memset(block, 0xab, request.bytes);
            const size_t held = LabelBytes(kMemRenderer);
            resource.deallocate(block, request.bytes, request.alignment);
            if (!request.pooled)
            {
                // A heap block leaves the label's count as soon as it is freed, whereas a pooled
                // one stays inside its chunk and the count doesn't move.
                EXPECT_LT(LabelBytes(kMemRenderer), held);
                continue;
            }
            EXPECT_EQ(LabelBytes(kMemRenderer), held);
            void* again = resource.allocate(request.bytes, request.alignment);
            EXPECT_EQ(again, block);
            resource.deallocate(again, request.bytes, request.alignment);
        }

        // Nodes and bucket arrays of the containers it is made for.
        std::pmr::unordered_multimap<int, int> byKey(&resource);
        // Each of the 1000 keys gets three values. Erasing keys 0 to 499 removes 1500 entries, and
        // key 700 keeps 700, 1700 and 2700. The map is declared after the resource, so it is
        // destroyed first and can still give its nodes back.
        for (int i = 0; i < 3000; ++i)
            byKey.emplace(i % 1000, i);
        for (int i = 0; i < 500; ++i)
            byKey.erase(i);
        EXPECT_EQ(byKey.size(), 1500u);
        EXPECT_EQ(byKey.count(700), 3u);
    }
    EXPECT_EQ(LabelBytes(kMemRenderer), before);
}

// ---------------------------------------------------------------------------
// DynamicBitset

struct ResizeCase
{
    size_t from;
    bool fromFill;
    size_t to;
    bool toFill;
};

TEST(DynamicBitset, NewBitsTakeTheFillValue)
{
    // The sizes cover growth inside a word and across word borders, such as 31 to 33, where bit 31
    // finishes the first word and bit 32 opens the second. Shrinking and keeping the same size
    // must ignore the fill value.
    const ResizeCase cases[] = {
        { 0, false, 1, true }, { 5, false, 40, true }, { 32, false, 64, true }, { 31, true, 33, false },
        { 40, true, 100, false }, { 100, true, 10, false }, { 10, false, 100, true }, { 64, true, 64, false },
    };
    for (const ResizeCase& c : cases)
    {
        DynamicBitset bits(c.from, c.fromFill);
        bits.Resize(c.to, c.toFill);
        ASSERT_EQ(bits.size(), c.to);
        EXPECT_EQ(bits.GetWordCount(), (c.to + 31) / 32);
        for (size_t i = 0; i < c.to; ++i)
            ASSERT_EQ(bits.Test(i), i < c.from ? c.fromFill : c.toFill) << c.from << "->" << c.to << " bit " << i;
    }
}

TEST(DynamicBitset, ShrinkingForgetsTheCutBits)
{
    DynamicBitset bits(64, true);
    bits.Resize(3);
    // Bits 3 to 31 share a word with the three that stay, so values left over from before the cut
    // would reappear here unless they are cleared or overwritten.
    bits.Resize(64, false);
    for (size_t i = 3; i < 64; ++i)
        EXPECT_FALSE(bits.Test(i)) << i;
    EXPECT_TRUE(bits.Test(2));
}

TEST(DynamicBitset, SetBitPushBackAndRange)
{
    DynamicBitset bits(70);
    bits.SetBit(0, true);
    bits.SetBit(33, true);
    bits.SetBit(69, true);
    bits.SetBit(33, false);
    // 70 bits occupy three words, so bit 70 has storage behind it. The limit must therefore be the
    // size in bits and not the number of words.
    bits.SetBit(70, true); // past the end: nothing
    bits.SetBit(size_t(1) << 40, true);
    EXPECT_TRUE(bits.Test(0));
    EXPECT_FALSE(bits.Test(33));
    EXPECT_TRUE(bits.Test(69));
    EXPECT_FALSE(bits.Test(70));
    EXPECT_EQ(bits.size(), 70u);

    bits.PushBack(true);
    bits.PushBack(false);
    EXPECT_EQ(bits.size(), 72u);
    EXPECT_TRUE(bits.Test(70));
    EXPECT_FALSE(bits.Test(71));
    // Word 2 starts at bit 64, so bits 69 and 70 are its bits 5 and 6. Comparing the whole word
    // also shows that the unused bits above the size are zero.
    EXPECT_EQ(bits.GetWords()[2], (1u << 5) | (1u << 6));
}

TEST(BitSetTest, ReadsBitNAnd31OfWordNShift5)
{
    const uint32_t words[] = { 0x80000001u, 0x00000000u, 0x00010000u };
    struct
    {
        size_t n;
        // Index 80 is word 80 >> 5 = 2, bit 80 & 31 = 16, the one bit set in 0x00010000; 79 is the
        // clear bit beside it. Indices 31 and 32 fall on either side of a word border.
        bool set;
    } const table[] = { { 0, true }, { 1, false }, { 31, true }, { 32, false }, { 63, false }, { 64 + 16, true }, { 64 + 15, false } };
    for (const auto& row : table)
        EXPECT_EQ(BitSetTest(words, row.n), row.set) << row.n;

    DynamicBitset bits(100);
    bits.SetBit(77, true);
    EXPECT_TRUE(BitSetTest(bits, 77));
    EXPECT_FALSE(BitSetTest(bits, 76));
}
