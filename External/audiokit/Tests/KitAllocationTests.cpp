// The mixer allocates nothing once it runs: thirty-two voices decoding,
// resampling and panned in 3D, block after block, with every C++ allocation
// of the mixing thread counted.

#include "External/audiokit/Tests/VoiceScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
thread_local bool gCounting = false;
thread_local size_t gAllocations = 0;
}

void* operator new(size_t size)
{
    if (gCounting)
        ++gAllocations;
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

TEST(KitAllocation, MixingThirtyTwoVoicesInTheSteadyStateAllocatesNothing)
{
    KitTest::VoiceScene scene;
    ASSERT_TRUE(scene.Start(AUDIOKIT_TEST_MEDIA));
    for (int i = 0; i < 20; ++i)
        scene.MixBlock();
    // The counter sees an allocation made while it counts.
    gCounting = true;
    void* volatile probe = ::operator new(sizeof(int));
    ::operator delete(probe);
    gCounting = false;
    ASSERT_EQ(gAllocations, 1u);
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 200; ++i)
        scene.MixBlock();
    gCounting = false;
    EXPECT_EQ(gAllocations, 0u);
    int playing = 0;
    scene.system->getChannelsPlaying(&playing);
    EXPECT_EQ(playing, KitTest::VoiceScene::kVoices) << "looping voices keep playing";
}
