#include "External/physicskit/BulletArena.h"

#include <LinearMath/btAlignedAllocator.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define ARENA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ARENA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define ARENA_POISON(address, size) ((void)(address), (void)(size))
#define ARENA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace physicskit
{
namespace
{
// Each block is preceded by a header of one granule that keeps it 16-byte
// aligned and names its size class. Under the address sanitizer the header
// and every free block stay poisoned: a guard between neighbouring blocks,
// and a use after free caught as it would be on the heap.
struct Header
{
    size_t sizeClass;
};
} // namespace

BulletArena::BulletArena(size_t regionSize)
{
    void* region = mmap(nullptr, regionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED)
        return;
    m_Begin = m_Cursor = static_cast<char*>(region);
    m_End = m_Begin + regionSize;
    ARENA_POISON(m_Begin, regionSize);
}

BulletArena::~BulletArena()
{
    if (m_Begin == nullptr)
        return;
    ARENA_UNPOISON(m_Begin, size_t(m_End - m_Begin));
    munmap(m_Begin, size_t(m_End - m_Begin));
}

void* BulletArena::Allocate(size_t size)
{
    static_assert(sizeof(Header) <= kGranule, "a block's header is one granule");
    if (size > kLargestBlock)
        return nullptr;
    const size_t sizeClass = (std::max<size_t>(size, 1) + kGranule - 1) / kGranule;
    const size_t bytes = sizeClass * kGranule;
    std::lock_guard<std::mutex> guard(m_Lock);
    if (FreeBlock* block = m_FreeLists[sizeClass])
    {
        ARENA_UNPOISON(block, sizeof(FreeBlock));
        m_FreeLists[sizeClass] = block->next;
        ARENA_UNPOISON(block, bytes);
        return block;
    }
    if (m_Begin == nullptr || size_t(m_End - m_Cursor) < kGranule + bytes)
        return nullptr;
    char* header = m_Cursor;
    m_Cursor += kGranule + bytes;
    ARENA_UNPOISON(header, sizeof(Header));
    reinterpret_cast<Header*>(header)->sizeClass = sizeClass;
    ARENA_POISON(header, sizeof(Header));
    ARENA_UNPOISON(header + kGranule, bytes);
    return header + kGranule;
}

void BulletArena::Free(void* block)
{
    char* header = static_cast<char*>(block) - kGranule;
    ARENA_UNPOISON(header, sizeof(Header));
    const size_t sizeClass = reinterpret_cast<const Header*>(header)->sizeClass;
    ARENA_POISON(header, sizeof(Header));
    std::lock_guard<std::mutex> guard(m_Lock);
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = m_FreeLists[sizeClass];
    m_FreeLists[sizeClass] = freed;
    ARENA_POISON(block, sizeClass * kGranule);
}

namespace
{
// Never destroyed: Bullet objects freed while the process ends still find
// their region. Reserved, not committed: a gigabyte of addresses. The leak
// checker looks for pointers only in the heap, so Bullet's larger blocks,
// held by objects in the region, would look lost: under it the region is
// smaller and is one of the places it looks.
BulletArena& ProcessArena()
{
#if defined(__SANITIZE_ADDRESS__)
    static BulletArena* arena = [] {
        const size_t size = size_t(64) << 20;
        BulletArena* made = new BulletArena(size);
        if (made->Owns(made->Begin()))
            __lsan_register_root_region(made->Begin(), size);
        return made;
    }();
#else
    static BulletArena* arena = new BulletArena(size_t(1) << 30);
#endif
    return *arena;
}

void* AllocateForBullet(size_t size)
{
    if (void* block = ProcessArena().Allocate(size))
        return block;
    return std::malloc(size);
}

void FreeForBullet(void* block)
{
    if (block == nullptr)
        return;
    if (ProcessArena().Owns(block))
        ProcessArena().Free(block);
    else
        std::free(block);
}
} // namespace

bool IsInBulletArena(const void* block)
{
    return ProcessArena().Owns(block);
}

void InstallBulletArena()
{
    static std::once_flag installed;
    std::call_once(installed, [] { btAlignedAllocSetCustom(&AllocateForBullet, &FreeForBullet); });
}
} // namespace physicskit
