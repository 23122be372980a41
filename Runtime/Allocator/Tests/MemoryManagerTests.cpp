/*
 * Exercises the labelled allocation functions, the global new and delete, the labelled object
 * macros and the per-thread temporary stack through their public entry points. Most tests take a
 * Snapshot of a label's counters, allocate and free, and let ExpectDelta compare the movement, so
 * they do not depend on what the process had allocated before. FillPattern and HasPattern show
 * that contents survive a move or a failed request. The counters are shared by the whole process,
 * so a test frees what it takes before it ends. Several stack tests also depend on the exact order
 * in which one thread allocates and frees.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Sanitizer builds: a request the allocator cannot serve must come back as
// null, as in a normal build, instead of stopping the test.
extern "C" const char* __asan_default_options()
{
    // The AddressSanitizer runtime finds this function by its unmangled C name while it starts up,
    // so the option is in force before any test runs.
    return "allocator_may_return_null=1";
}

namespace
{
// Keeps the compiler from dropping an allocation whose result is unused.
template<class T>
void Escape(T* p)
{
    // The empty assembly takes the pointer as an input and declares memory as changed, so the
    // compiler has to assume the block is used here.
    asm volatile("" : : "g"(p) : "memory");
}

// Holds the counters of one label together with those of the allocator that serves it.
struct Snapshot
{
    // Take fills these by position from a braced list. All four have the same type, so a changed
    // order here would still compile and mix up the values.
    size_t labelBytes, labelCount, allocatorBytes, allocatorCount;
};

// The four values are read one after another with no lock held across them, so they agree with
// each other only while no other thread uses the same label or allocator.
Snapshot Take(MemLabelId label)
{
    MemoryManager& mm = GetMemoryManager();
    int allocator = GetAllocatorForLabel(label);
    return { mm.GetAllocatedMemory(label), mm.GetAllocationCount(label),
             mm.GetAllocatorAllocatedMemory(allocator), mm.GetAllocatorAllocationCount(allocator) };
}

// Expects the label and its allocator to have moved by the same amount. That holds only if no
// other label served by the same allocator changed in between. Bytes are the sizes asked for,
// without any header or padding.
void ExpectDelta(const Snapshot& before, MemLabelId label, long bytes, long count)
{
    // The counters are read before the first EXPECT runs, so memory taken by an assertion cannot
    // disturb the comparisons after it.
    Snapshot now = Take(label);
    // The subtraction is unsigned and wraps when a counter fell; the cast to long brings back the
    // sign. From 100 to 60 gives -40.
    EXPECT_EQ(long(now.labelBytes - before.labelBytes), bytes) << GetMemoryLabelName(label);
    EXPECT_EQ(long(now.labelCount - before.labelCount), count) << GetMemoryLabelName(label);
    EXPECT_EQ(long(now.allocatorBytes - before.allocatorBytes), bytes) << GetMemoryLabelName(label);
    EXPECT_EQ(long(now.allocatorCount - before.allocatorCount), count) << GetMemoryLabelName(label);
}

// Byte i is seed + i * 7 modulo 256, so seed 3 gives 3, 10, 17 and so on. Because 7 is odd the
// values repeat only after 256 bytes, which exposes a copy shifted by a few bytes.
void FillPattern(void* p, size_t size, unsigned seed)
{
    unsigned char* bytes = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

// Checks only the first size bytes, so a block that has grown can be tested over its old length.
bool HasPattern(const void* p, size_t size, unsigned seed)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7))
            return false;
    return true;
}

// This is 1125899906842624 bytes, the number the out-of-memory test expects in the report; the two
// have to change together.
const size_t kHuge = size_t(1) << 50; // more than any machine can give
} // namespace

// ---------------------------------------------------------------------------
// Labels and allocators

struct FixedLabel
{
    MemLabelId label;
    int number;
    const char* name;
};

// Pins the label numbers, so that inserting a label in the middle of the list fails here. The
// temporary labels follow from the others: VertexData is 6 and VertexDataTemp is 6 + 74 = 80.
TEST(MemoryLabels, FixedNumbersAndNames)
{
    const FixedLabel table[] = {
        { kMemDefault, 0, "Default" },
        { kMemNewDelete, 2, "NewDelete" },
        { kMemVertexData, 6, "VertexData" },
        { kMemGeometry, 8, "Geometry" },
        { kMemAnimation, 13, "Animation" },
        { kMemFont, 17, "Font" },
        { kMemBaseObject, 29, "BaseObject" },
        { kMemRenderer, 31, "Renderer" },
        { kMemCulling, 43, "Culling" },
        { kMemDynamicArray, 44, "DynamicArray" },
        { kMemScriptManager, 51, "ScriptManager" },
        { kMemTempAlloc, 73, "TempAlloc" },
        { kMemDefaultTemp, 74, "DefaultTemp" },
        { kMemVertexDataTemp, 80, "VertexDataTemp" },
        { kMemGeometryTemp, 82, "GeometryTemp" },
        { kMemSTLTemp, 74 + kMemSTL, "STLTemp" },
        { kMemOtherTemp, 146, "OtherTemp" },
    };
    for (const FixedLabel& row : table)
    {
        EXPECT_EQ(int(row.label), row.number) << row.name;
        EXPECT_STREQ(GetMemoryLabelName(row.label), row.name);
    }
    EXPECT_EQ(int(kMemLabelCount), 147);
    // 147 is the first number past the last label and -1 lies below the first, so both ends of the
    // range check are covered.
    EXPECT_STREQ(GetMemoryLabelName(MemLabelId(147)), "Invalid");
    EXPECT_STREQ(GetMemoryLabelName(MemLabelId(-1)), "Invalid");
}

// Each name is compared with the names before it, so a duplicate is reported at its second
// appearance.
TEST(MemoryLabels, EveryLabelHasADistinctName)
{
    std::vector<std::string> names;
    for (int i = 0; i < kMemLabelCount; ++i)
    {
        std::string name = GetMemoryLabelName(MemLabelId(i));
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, "Invalid");
        for (const std::string& other : names)
            EXPECT_NE(name, other);
        names.push_back(name);
    }
}

// Labels 0 to 72 have their twins at 74 to 146. Number 73, kMemTempAlloc, sits between the two
// ranges and is checked apart.
TEST(MemoryLabels, TempTwinIsNPlus74AndItsOwnTwin)
{
    for (int n = 0; n < kMemTempAlloc; ++n)
    {
        MemLabelId label = MemLabelId(n);
        MemLabelId twin = GetTempLabel(label);
        EXPECT_EQ(int(twin), n + 74);
        EXPECT_FALSE(IsTempLabel(label));
        EXPECT_TRUE(IsTempLabel(twin));
        // Asking for the twin of a twin changes nothing, so a caller need not know whether its
        // label is already a temporary one.
        EXPECT_EQ(GetTempLabel(twin), twin);
        EXPECT_EQ(std::string(GetMemoryLabelName(twin)), std::string(GetMemoryLabelName(label)) + "Temp");
        EXPECT_EQ(GetAllocatorForLabel(twin), kAllocatorTempThread);
    }
    EXPECT_EQ(GetTempLabel(kMemTempAlloc), kMemTempAlloc);
    EXPECT_EQ(GetAllocatorForLabel(kMemTempAlloc), kAllocatorTempThread);
}

// The position of an allocator in this list is the index that its name is looked up by, so the
// order matters as well as the names.
TEST(MemoryLabels, AllocatorsInCreationOrder)
{
    const char* expected[] = { "ALLOC_TEMP_THREAD", "ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER" };
    // A wrong count ends the test here, before the loop asks for names by index.
    ASSERT_EQ(MemoryManager::GetAllocatorCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(MemoryManager::GetAllocatorName(i), expected[i]);
    EXPECT_EQ(GetAllocatorForLabel(kMemNewDelete), kAllocatorNewDelete);
    EXPECT_EQ(GetAllocatorForLabel(kMemBaseObject), kAllocatorGameObject);
    EXPECT_EQ(GetAllocatorForLabel(kMemVertexData), kAllocatorGfx);
    EXPECT_EQ(GetAllocatorForLabel(kMemProfiler), kAllocatorProfiler);
    EXPECT_EQ(GetAllocatorForLabel(kMemAudio), kAllocatorDefault);
}

// ---------------------------------------------------------------------------
// Accounting

class LabelAccounting : public ::testing::TestWithParam<MemLabelId>
{
};

// Follows one label through its counters: 100 bytes in one block, 100 in two, 5000 in two, 40 in
// two, then nothing.
TEST_P(LabelAccounting, AllocReallocFreeMoveTheRightCounters)
{
    MemLabelId label = GetParam();
    Snapshot before = Take(label);

    void* p = AllocateWithLabel(100, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ExpectDelta(before, label, 100, 1);

    // A request for zero bytes yields a real block with its own address. It adds one to the count
    // and nothing to the bytes, and must be freed like any other.
    void* q = AllocateWithLabel(0, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(q, nullptr);
    EXPECT_NE(p, q);
    ExpectDelta(before, label, 100, 2);

    // The new size replaces the old one in the counters: 5000 bytes, not 5100, and still two
    // blocks. As q was taken after p, a temporary label has to resize a block that is not on top
    // of the stack.
    p = ReallocateWithLabel(p, 5000, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ExpectDelta(before, label, 5000, 2);

    // Shrinks the block and raises its alignment from 16 to 64 in the same call.
    p = ReallocateWithLabel(p, 40, 64, label, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ExpectDelta(before, label, 40, 2);

    FreeWithLabel(p, label);
    FreeWithLabel(q, label);
    ExpectDelta(before, label, 0, 0);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and needs each to
// be unique; the label names meet both rules.
INSTANTIATE_TEST_SUITE_P(Labels, LabelAccounting,
                         ::testing::Values(kMemAudio, kMemVertexData, kMemBaseObject, kMemProfiler, kMemGeometryTemp, kMemTempAlloc),
                         [](const ::testing::TestParamInfo<MemLabelId>& info) { return std::string(GetMemoryLabelName(info.param)); });

// The reallocation must take the old 64 bytes off the first label and book 128 on the second,
// while the contents move along.
TEST(MemoryManager, ReallocateUnderAnotherLabelMovesTheBlockBetweenLabels)
{
    Snapshot audio = Take(kMemAudio);
    Snapshot gfx = Take(kMemTexture);
    void* p = AllocateWithLabel(64, 16, kMemAudio, kAllocateOptionNone, __FILE__, __LINE__);
    FillPattern(p, 64, 3);
    p = ReallocateWithLabel(p, 128, 16, kMemTexture, kAllocateOptionNone, __FILE__, __LINE__);
    EXPECT_TRUE(HasPattern(p, 64, 3));
    ExpectDelta(audio, kMemAudio, 0, 0);
    ExpectDelta(gfx, kMemTexture, 128, 1);
    FreeWithLabel(p, kMemTexture);
    ExpectDelta(gfx, kMemTexture, 0, 0);
}

TEST(MemoryManager, FreeingNullChangesNothing)
{
    Snapshot before = Take(kMemAudio);
    FreeWithLabel(nullptr, kMemAudio);
    ExpectDelta(before, kMemAudio, 0, 0);
}

// The block remembers its label. If the counters went by the label given to the free, audio would
// stay 48 bytes too high and font would drop 48 below its start.
TEST(MemoryManager, FreeUsesTheLabelTheBlockWasTakenWith)
{
    Snapshot audio = Take(kMemAudio);
    Snapshot font = Take(kMemFont);
    void* p = ORDEL_MALLOC(kMemAudio, 48);
    FreeWithLabel(p, kMemFont);
    ExpectDelta(audio, kMemAudio, 0, 0);
    ExpectDelta(font, kMemFont, 0, 0);
}

// Number 500 is outside the label range. The allocation and the free must both map it to
// kMemDefault, or that label would not come back to its start.
TEST(MemoryManager, InvalidLabelIsFiledUnderDefault)
{
    Snapshot before = Take(kMemDefault);
    void* p = AllocateWithLabel(24, 16, MemLabelId(500), kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ExpectDelta(before, kMemDefault, 24, 1);
    FreeWithLabel(p, MemLabelId(500));
    ExpectDelta(before, kMemDefault, 0, 0);
}

// Four threads each run 2000 rounds, half on a heap label and half on its temporary twin. The
// counters are compared only after the joins, since they change throughout the run.
TEST(MemoryManager, CountersStayExactUnderConcurrentUse)
{
    Snapshot heap = Take(kMemNetwork);
    Snapshot temp = Take(kMemNetworkTemp);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 2000; ++i)
            {
                MemLabelId label = (i & 1) ? kMemNetwork : kMemNetworkTemp;
                // Sizes run from 16 to 79, so the 16 pattern bytes fit in the smallest block.
                void* p = AllocateWithLabel(16 + (i % 64), 16, label, kAllocateOptionNone, __FILE__, __LINE__);
                FillPattern(p, 16, t);
                p = ReallocateWithLabel(p, 200, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
                EXPECT_TRUE(HasPattern(p, 16, t));
                FreeWithLabel(p, label);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    ExpectDelta(heap, kMemNetwork, 0, 0);
    ExpectDelta(temp, kMemNetworkTemp, 0, 0);
}

// ---------------------------------------------------------------------------
// Alignment, reallocation, failure

struct AlignCase
{
    // The request may be zero or no power of two. The expected alignment is at least 16 and
    // otherwise the next power of two, so 4 becomes 16 and 24 becomes 32.
    size_t asked;
    size_t guaranteed;
};

TEST(MemoryManager, BlocksAreAlignedAsAsked)
{
    const AlignCase cases[] = { { 0, 16 }, { 1, 16 }, { 4, 16 }, { 16, 16 }, { 24, 32 }, { 32, 32 }, { 64, 64 }, { 4096, 4096 } };
    const MemLabelId labels[] = { kMemAudio, kMemVertexData, kMemVertexDataTemp, kMemNewDelete };
    for (MemLabelId label : labels)
    {
        std::vector<void*> blocks;
        for (const AlignCase& c : cases)
        {
            for (size_t size : { size_t(1), size_t(33), size_t(1000) })
            {
                void* p = AllocateWithLabel(size, c.asked, label, kAllocateOptionNone, __FILE__, __LINE__);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.guaranteed, 0u) << "align " << c.asked << " label " << GetMemoryLabelName(label);
                // Writes every byte that was asked for, so a block cut too short for its alignment
                // would spill into its neighbour.
                std::memset(p, 0xAB, size);
                blocks.push_back(p);
            }
        }
        // Growing keeps the alignment even when the block has to move.
        void* p = AllocateWithLabel(8, 64, label, kAllocateOptionNone, __FILE__, __LINE__);
        FillPattern(p, 8, 9);
        p = ReallocateWithLabel(p, 100000, 64, label, kAllocateOptionNone, __FILE__, __LINE__);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
        EXPECT_TRUE(HasPattern(p, 8, 9));
        blocks.push_back(p);
        // Freeing in reverse order lets the temporary stack take back its top block each time.
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            FreeWithLabel(*it, label);
    }
}

// Runs on a heap label and on its temporary twin, growing from 300 to 70000 bytes and then
// shrinking to 50.
TEST(MemoryManager, ReallocateKeepsContentsUpToTheSmallerSize)
{
    for (MemLabelId label : { kMemAudio, kMemAudioTemp })
    {
        void* p = AllocateWithLabel(300, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
        FillPattern(p, 300, 1);
        void* other = AllocateWithLabel(10, 16, label, kAllocateOptionNone, __FILE__, __LINE__); // p is no longer on top
        p = ReallocateWithLabel(p, 70000, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
        EXPECT_TRUE(HasPattern(p, 300, 1));
        // The new seed makes sure that the check after shrinking cannot be met by bytes left over
        // from the first fill.
        FillPattern(p, 70000, 2);
        p = ReallocateWithLabel(p, 50, 16, label, kAllocateOptionNone, __FILE__, __LINE__);
        EXPECT_TRUE(HasPattern(p, 50, 2));
        FreeWithLabel(other, label);
        FreeWithLabel(p, label);
    }
}

// With no old block there are no old bytes to take off, so this counts as a plain allocation: 40
// bytes, one block.
TEST(MemoryManager, ReallocateOfNullAllocates)
{
    Snapshot before = Take(kMemFile);
    void* p = ReallocateWithLabel(nullptr, 40, 16, kMemFile, kAllocateOptionNone, __FILE__, __LINE__);
    ASSERT_NE(p, nullptr);
    ExpectDelta(before, kMemFile, 40, 1);
    FreeWithLabel(p, kMemFile);
}

// After a failure the caller still owns the old block, with its contents and its place in the
// counters unchanged.
TEST(MemoryManager, FailedReallocateKeepsTheOldBlock)
{
    for (MemLabelId label : { kMemAudio, kMemAudioTemp })
    {
        for (size_t align : { size_t(16), size_t(64) })
        {
            void* p = AllocateWithLabel(256, align, label, kAllocateOptionNone, __FILE__, __LINE__);
            FillPattern(p, 256, 5);
            // Taken after the allocation, so a delta of zero means that the old block is still
            // counted.
            Snapshot before = Take(label);
            // The first size is simply too large. The second sits 8 below the top of the range,
            // where adding 64 bytes would wrap around to 55.
            for (size_t size : { kHuge, std::numeric_limits<size_t>::max() - 8 })
            {
                // The result goes into a second variable, since assigning null to p would lose the
                // block that is still held.
                void* q = ReallocateWithLabel(p, size, align, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
                EXPECT_EQ(q, nullptr);
                EXPECT_TRUE(HasPattern(p, 256, 5));
                ExpectDelta(before, label, 0, 0);
            }
            FreeWithLabel(p, label);
        }
    }
}

TEST(MemoryManager, FailedAllocationWithTheNullOptionReturnsNull)
{
    for (MemLabelId label : { kMemAudio, kMemAudioTemp })
    {
        Snapshot before = Take(label);
        EXPECT_EQ(AllocateWithLabel(kHuge, 16, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__), nullptr);
        // Sizes close to the top must not wrap around into a small block.
        EXPECT_EQ(AllocateWithLabel(std::numeric_limits<size_t>::max() - 4, 4096, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__), nullptr);
        // Here the size is small and the alignment, 2 to the power 40, is what cannot be served.
        EXPECT_EQ(AllocateWithLabel(16, size_t(1) << 40, label, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__), nullptr);
        ExpectDelta(before, label, 0, 0);
    }
}

TEST(MemoryManagerDeathTest, OutOfMemoryStopsTheProgramWithTheReport)
{
    // The expected text is a regular expression matched against the standard error output of the
    // dying process. The file and line are passed as fixed values so that the report can be
    // compared in full.
    EXPECT_DEATH(AllocateWithLabel(kHuge, 16, kMemTexture, kAllocateOptionNone, "Runtime/Graphics/Texture2D.cpp", 42),
                 "Could not allocate memory: System out of memory!\n"
                 "Trying to allocate: 1125899906842624B with 16 alignment. MemoryLabel: Texture\n"
                 "Allocation happened at: Line:42 in Runtime/Graphics/Texture2D.cpp");
    // The fatal call runs in a child process, so the block taken here is still valid in this one
    // and has to be freed below.
    void* p = ORDEL_MALLOC(kMemTexture, 16);
    EXPECT_DEATH(ReallocateWithLabel(p, kHuge, 16, kMemTexture, kAllocateOptionNone, "f.cpp", 7), "MemoryLabel: Texture");
    ORDEL_FREE(kMemTexture, p);
}

// ---------------------------------------------------------------------------
// Global new and delete

struct alignas(64) Wide
{
    // With an alignment of 64, beyond what plain new promises, the compiler picks the forms of new
    // and delete that take std::align_val_t.
    char bytes[64];
};

// Builds with ThreadSanitizer keep the standard new and delete.
#if defined(ORDEL_NO_GLOBAL_NEW_DELETE)
#define ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE() GTEST_SKIP() << "the global new and delete are not replaced in this build"
#else
// The other variant leaves the test with a return, so the macro has to stand in the test body
// itself and before any allocation.
#define ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE() ((void)0)
#endif

TEST(NewDelete, GoesThroughTheNewDeleteLabel)
{
    ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE();
    Snapshot before = Take(kMemNewDelete);
    int* value = new int(7);
    // The compiler may remove a matching new and delete altogether; letting the pointer escape
    // keeps both calls.
    Escape(value);
    ExpectDelta(before, kMemNewDelete, sizeof(int), 1);
    delete value;
    ExpectDelta(before, kMemNewDelete, 0, 0);

    // An array of char needs no stored element count, so exactly 1000 bytes are asked for.
    char* array = new char[1000];
    Escape(array);
    ExpectDelta(before, kMemNewDelete, 1000, 1);
    delete[] array;
    ExpectDelta(before, kMemNewDelete, 0, 0);
}

// Two requests for zero bytes count as 2 * 4 = 8 bytes in two blocks, unlike AllocateWithLabel,
// which books zero bytes for them.
TEST(NewDelete, SizeZeroIsTakenAsFour)
{
    ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE();
    Snapshot before = Take(kMemNewDelete);
    void* a = ::operator new(0);
    void* b = ::operator new[](0);
    Escape(a);
    Escape(b);
    EXPECT_NE(a, b);
    ExpectDelta(before, kMemNewDelete, 8, 2);
    ::operator delete(a);
    ::operator delete[](b);
    ExpectDelta(before, kMemNewDelete, 0, 0);
}

TEST(NewDelete, AlignedAndNothrowForms)
{
    ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE();
    Snapshot before = Take(kMemNewDelete);
    Wide* wide = new Wide;
    Escape(wide);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    Wide* wides = new Wide[3];
    Escape(wides);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(wides) % 64, 0u);
    double* plain = new double;
    Escape(plain);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(plain) % 16, 0u);
    // Four Wide objects of 64 bytes and one double of 8 make 264 bytes in three blocks.
    ExpectDelta(before, kMemNewDelete, long(sizeof(Wide) * 4 + sizeof(double)), 3);
    delete plain;
    delete[] wides;
    delete wide;

    // The nothrow forms must hand back null instead of ending the program, and a failed request
    // must leave no trace in the counters.
    void* nothing = ::operator new(kHuge, std::nothrow);
    EXPECT_EQ(nothing, nullptr);
    void* nothingAligned = ::operator new(kHuge, std::align_val_t(64), std::nothrow);
    EXPECT_EQ(nothingAligned, nullptr);
    ExpectDelta(before, kMemNewDelete, 0, 0);
}

TEST(NewDelete, StandardContainersUseIt)
{
    ORDEL_SKIP_WITHOUT_GLOBAL_NEW_DELETE();
    Snapshot before = Take(kMemNewDelete);
    {
        // The inner scope destroys the vector before the last check, which expects its memory to
        // be back.
        std::vector<int> values(1000);
        Escape(values.data());
        EXPECT_EQ(GetMemoryManager().GetAllocatedMemory(kMemNewDelete) - before.labelBytes, 1000 * sizeof(int));
    }
    ExpectDelta(before, kMemNewDelete, 0, 0);
}

// ---------------------------------------------------------------------------
// Labelled objects

namespace
{
// Counts runs of the SecondBase destructor. The test sets it to zero first, so it can be repeated
// in one process.
int g_Destroyed = 0;
struct FirstBase
{
    virtual ~FirstBase() {}
    int a = 1;
};
struct SecondBase
{
    virtual ~SecondBase() { ++g_Destroyed; }
    int b = 2;
};
// Both bases have virtual functions and data, so the SecondBase part does not begin where the
// object begins.
struct Derived : FirstBase, SecondBase
{
    explicit Derived(int value) : c(value) {}
    int c;
};
} // namespace

TEST(LabelledObjects, NewAndDeleteThroughASecondaryBase)
{
    Snapshot before = Take(kMemBaseObject);
    g_Destroyed = 0;
    Derived* object = ORDEL_NEW(Derived, kMemBaseObject)(9);
    EXPECT_EQ(object->c, 9);
    ExpectDelta(before, kMemBaseObject, sizeof(Derived), 1);
    SecondBase* base = object;
    // If both addresses were equal, the delete below would prove nothing about finding the start
    // of the block from a base pointer.
    ASSERT_NE(static_cast<void*>(base), static_cast<void*>(object));
    ORDEL_DELETE(base, kMemBaseObject);
    EXPECT_EQ(g_Destroyed, 1);
    ExpectDelta(before, kMemBaseObject, 0, 0);
    // Deleting a null pointer must be accepted and do nothing.
    ORDEL_DELETE(static_cast<Derived*>(nullptr), kMemBaseObject);
}

// ---------------------------------------------------------------------------
// The per-thread temporary stack

TEST(TempStack, OutOfOrderFreesAreTakenBackWhenTheTopGoes)
{
    // The blocks a and b are freed while c lies above them, so their space stays held. Once d, the
    // last block on top, is freed, the stack falls back past all four and the next block lands
    // where a was.
    void* a = ORDEL_MALLOC(kMemTempAlloc, 100);
    void* b = ORDEL_MALLOC(kMemTempAlloc, 200);
    void* c = ORDEL_MALLOC(kMemTempAlloc, 300);
    ORDEL_FREE(kMemTempAlloc, a);
    ORDEL_FREE(kMemTempAlloc, b);
    void* d = ORDEL_MALLOC(kMemTempAlloc, 50); // above c: a and b are still held
    // Had the space of a been reused at once, d would lie below c.
    EXPECT_GT(d, c);
    ORDEL_FREE(kMemTempAlloc, c);
    ORDEL_FREE(kMemTempAlloc, d);
    void* e = ORDEL_MALLOC(kMemTempAlloc, 100); // everything went: the stack starts over
    EXPECT_EQ(e, a);
    ORDEL_FREE(kMemTempAlloc, e);
}

// Twelve blocks of an eighth of the stack cannot all fit, and the last request is larger than the
// whole stack. Blocks that come from elsewhere must still be counted under the same label.
TEST(TempStack, FallsBackToTheHeapWhenFull)
{
    Snapshot before = Take(kMemTempAlloc);
    size_t stackSize = MemoryManager::GetTempStackSize();
    std::vector<void*> blocks;
    for (int i = 0; i < 12; ++i)
    {
        void* p = ORDEL_MALLOC(kMemTempAlloc, stackSize / 8);
        ASSERT_NE(p, nullptr);
        // Each block gets its own seed, so two blocks that overlap would spoil each other's
        // pattern.
        FillPattern(p, stackSize / 8, i);
        blocks.push_back(p);
    }
    void* bigger = ORDEL_MALLOC(kMemTempAlloc, stackSize + 1);
    FillPattern(bigger, stackSize + 1, 99);
    ExpectDelta(before, kMemTempAlloc, long(12 * (stackSize / 8) + stackSize + 1), 13);
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_TRUE(HasPattern(blocks[i], stackSize / 8, unsigned(i)));
    EXPECT_TRUE(HasPattern(bigger, stackSize + 1, 99));
    ORDEL_FREE(kMemTempAlloc, bigger);
    for (void* p : blocks)
        ORDEL_FREE(kMemTempAlloc, p);
    ExpectDelta(before, kMemTempAlloc, 0, 0);
}

// Nothing lies above p, so growing it only moves the end of the stack and the address stays the
// same.
TEST(TempStack, TopBlockGrowsInPlace)
{
    void* p = ORDEL_MALLOC(kMemTempAlloc, 64);
    FillPattern(p, 64, 4);
    void* q = ORDEL_REALLOC(kMemTempAlloc, p, 4096);
    EXPECT_EQ(q, p);
    EXPECT_TRUE(HasPattern(q, 64, 4));
    ORDEL_FREE(kMemTempAlloc, q);
}

TEST(TempStack, BlocksFreedByAnotherThreadComeBackAtFrameMaintenance)
{
    MemoryManager& mm = GetMemoryManager();
    void* first = ORDEL_MALLOC(kMemTempAlloc, 1000);
    // The join makes sure the free has happened before this thread, which owns the stack, runs its
    // maintenance.
    std::thread([first] { ORDEL_FREE(kMemTempAlloc, first); }).join();
    mm.FrameMaintenance();
    void* again = ORDEL_MALLOC(kMemTempAlloc, 1000);
    EXPECT_EQ(again, first);
    EXPECT_GE(mm.GetTempStackFramePeak(), 1000u);
    ORDEL_FREE(kMemTempAlloc, again);
    mm.FrameMaintenance();
    // With nothing held any more, the maintenance call starts the peak again from zero.
    EXPECT_EQ(mm.GetTempStackFramePeak(), 0u);
}

TEST(TempStack, BlocksOutliveTheThreadThatTookThem)
{
    Snapshot before = Take(kMemGeometryTemp);
    // The vector has its full size before the thread starts, so the thread only writes elements,
    // and the join makes them visible here.
    std::vector<void*> blocks(2);
    std::thread([&blocks] {
        blocks[0] = ORDEL_MALLOC(kMemGeometryTemp, 128);
        blocks[1] = ORDEL_MALLOC(kMemGeometryTemp, 64);
        FillPattern(blocks[0], 128, 8);
        FillPattern(blocks[1], 64, 9);
    }).join();
    // The end of the thread must not take its blocks off the counters: 128 + 64 = 192 bytes are
    // still held.
    ExpectDelta(before, kMemGeometryTemp, 192, 2);
    EXPECT_TRUE(HasPattern(blocks[0], 128, 8));
    EXPECT_TRUE(HasPattern(blocks[1], 64, 9));
    ORDEL_FREE(kMemGeometryTemp, blocks[0]);
    ORDEL_FREE(kMemGeometryTemp, blocks[1]); // the last one also lets the thread's stack go
    ExpectDelta(before, kMemGeometryTemp, 0, 0);
}
