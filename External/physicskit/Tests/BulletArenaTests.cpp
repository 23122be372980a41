/*
 * Exercises BulletArena directly on regions of a few sizes, then through the kit's own objects.
 * The first tests allocate, fill and free from one thread, checking placement, reuse and refusal;
 * a later one lets four threads share one arena. The last test uses the KitTest fixture and asks
 * IsInBulletArena where the memory of a created actor came from.
 */
#include "External/physicskit/BulletArena.h"

#include "External/physicskit/KitInternal.h"
#include "External/physicskit/Tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace physicskit
{
namespace
{
const size_t kTestRegion = size_t(16) << 20;

TEST(BulletArenaTest, BlocksMadeOneAfterAnotherLieTogetherAndApart)
{
    BulletArena arena(kTestRegion);
    // A body's and a shape's worth, as a level makes them.
    const size_t sizes[] = {775, 111};
    std::vector<char*> blocks;
    // The sum grows to 1000 * (775 + 111) = 886000 bytes. The bound below adds a twentieth, 44300
    // bytes, which leaves about 22 bytes a block for header and rounding together.
    size_t requested = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const size_t size = sizes[i % 2];
        char* block = static_cast<char*>(arena.Allocate(size));
        ASSERT_TRUE(arena.Owns(block));
        ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 16);
        // The fill covers the whole block, so a block that ran into its neighbour would change
        // that neighbour's first byte, which the loop below reads. Neighbours differ in value, as
        // the pattern repeats only after 256 blocks.
        std::memset(block, i & 0xFF, size);
        blocks.push_back(block);
        requested += size;
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(char(i & 0xFF), blocks[i][0]) << "block " << i << " was written by another";
    const auto [lowest, highest] = std::minmax_element(blocks.begin(), blocks.end());
    // Rounding and one header a block: a few percent over what was asked.
    EXPECT_LT(size_t(*highest - *lowest), requested + requested / 20);
    for (char* block : blocks)
        arena.Free(block);
}

TEST(BulletArenaTest, AFreedBlockIsTheNextOfItsSizeOnly)
{
    BulletArena arena(kTestRegion);
    void* first = arena.Allocate(200);
    arena.Free(first);
    // The 400 byte request comes between the free and the matching request, so it shows both that
    // another size does not take the freed block and that the block is still there afterwards.
    void* otherSize = arena.Allocate(400);
    EXPECT_NE(first, otherSize);
    EXPECT_EQ(first, arena.Allocate(195)); // rounds to the same size
}

TEST(BulletArenaTest, ItRefusesLargeBlocksAndAFullRegion)
{
    BulletArena arena(64 * 1024);
    EXPECT_EQ(nullptr, arena.Allocate(BulletArena::kLargestBlock + 1));
    int made = 0;
    // The blocks are deliberately kept, so the region fills up and the null result ends the loop.
    while (arena.Allocate(BulletArena::kLargestBlock) != nullptr)
        ++made;
    EXPECT_EQ(15, made); // 16 blocks' room, less a header each
    void* small = arena.Allocate(16);
    EXPECT_NE(nullptr, small) << "the end of the region fits a small block";
}

TEST(BulletArenaTest, ThreadsNeverShareABlock)
{
    BulletArena arena(kTestRegion);
    // Each thread fills its blocks with a byte of its own and checks them
    // whole before freeing them.
    auto churn = [&arena](unsigned seed, bool* clean) {
        struct Live
        {
            unsigned char* block;
            size_t size;
            unsigned char fill;
        };
        std::vector<Live> live;
        for (int i = 0; i < 20000; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            // A thread allocates only while it holds 50 blocks or fewer, so it holds at most 51.
            // With sizes of 1 to 600 bytes that is at most 30600 live bytes a thread, small beside
            // the region.
            if (live.size() > 50 || (!live.empty() && (seed >> 16) % 3 == 0))
            {
                const size_t at = (seed >> 8) % live.size();
                for (size_t b = 0; b < live[at].size; ++b)
                    *clean = *clean && live[at].block[b] == live[at].fill;
                arena.Free(live[at].block);
                live.erase(live.begin() + long(at));
                continue;
            }
            const size_t size = 1 + (seed >> 4) % 600;
            const unsigned char fill = static_cast<unsigned char>(seed >> 24);
            unsigned char* block = static_cast<unsigned char*>(arena.Allocate(size));
            std::memset(block, fill, size);
            live.push_back({block, size, fill});
        }
        for (const Live& entry : live)
            arena.Free(entry.block);
    };
    // Plain bools give each thread an element of its own to write through a pointer, without a
    // lock; a std::vector<bool> could not hand out a bool*. They are read after the joins.
    bool clean[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
        threads.emplace_back(churn, t + 1, &clean[t]);
    for (std::thread& thread : threads)
        thread.join();
    for (bool threadClean : clean)
        EXPECT_TRUE(threadClean) << "a block changed under its owner";
}

using BulletArenaKitTest = KitTest;

TEST_F(BulletArenaKitTest, TheKitsBodiesAndShapesComeFromTheArena)
{
    Actor* box = DynamicBox(Vec3(0, 1, 0), Vec3(0.5f, 0.5f, 0.5f));
    ASSERT_NE(nullptr, box);
    const btRigidBody* body = static_cast<ActorImpl*>(box)->GetBody();
    EXPECT_TRUE(IsInBulletArena(body));
    EXPECT_TRUE(IsInBulletArena(body->getCollisionShape()));
    // Bigger than the arena's blocks: malloc's, freed as malloc's.
    btAlignedObjectArray<char> large;
    large.resize(int(BulletArena::kLargestBlock) * 2);
    EXPECT_FALSE(IsInBulletArena(&large[0]));
}
} // namespace
} // namespace physicskit
