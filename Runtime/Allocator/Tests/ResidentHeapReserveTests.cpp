#include "Runtime/Allocator/ResidentHeapReserve.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
long ThreadPageFaults()
{
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}
} // namespace

// The reserve's pages are brought in by another thread: the thread that took
// the blocks then writes every page of them without a fault, and what it
// gives back is what its own later blocks are carved from.
TEST(ResidentHeapReserve, PagesBroughtInElsewhereFaultNoMoreWhereTheHeapIsUsed)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' allocators hold freed blocks back";
#else
    // The heap keeps its freed top, as the player has it keep it.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    const size_t bytes = 16u << 20;
    ResidentHeapReserve reserve;
    reserve.Take(bytes);
    ASSERT_GE(reserve.GetHeldBytes(), bytes);
    // A second take while blocks are held takes nothing more.
    reserve.Take(bytes);
    EXPECT_LT(reserve.GetHeldBytes(), bytes + ResidentHeapReserve::kBlockBytes);

    std::thread([&reserve] { reserve.MakeResident(); }).join();
    reserve.Give();
    EXPECT_EQ(0u, reserve.GetHeldBytes());

    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t count = bytes / ResidentHeapReserve::kBlockBytes;
    std::vector<char*> blocks;
    blocks.reserve(count);
    const long before = ThreadPageFaults();
    for (size_t i = 0; i < count; ++i)
    {
        char* block = static_cast<char*>(std::malloc(ResidentHeapReserve::kBlockBytes));
        ASSERT_NE(nullptr, block);
        for (size_t offset = 0; offset < ResidentHeapReserve::kBlockBytes; offset += page)
            reinterpret_cast<volatile char*>(block)[offset] = 1;
        blocks.push_back(block);
    }
    const long faults = ThreadPageFaults() - before;
    for (char* block : blocks)
        std::free(block);
    // Against the 4,096 pages the blocks span: a few at their edges at most.
    EXPECT_LT(faults, long(bytes / page / 50)) << faults << " faults";
}
