#pragma once

// Bullet's memory in a region of its own. Bullet makes its bodies, shapes,
// broadphase nodes and manifolds one allocation at a time; from the shared
// heap, among the game objects made with them, the bodies of a level of ten
// thousand were spread over several times the pages, and every step (which
// walks each awake body, its shape and its node) paid for it: a sixth more
// than the same step over bodies made one after the other.
//
// Here blocks of up to kLargestBlock bytes are cut in order from one reserved
// region, so what Bullet makes together stays together; a freed block goes
// on a list of its size and is the next one of that size handed out. Larger
// blocks, and every block once the region is used up, come from malloc.
// Nothing goes back to the system: the region holds the most the game's
// physics has needed at once. Safe from any thread.

#include <cstddef>
#include <mutex>

namespace physicskit
{
class BulletArena
{
public:
    static const size_t kLargestBlock = 4096;

    // Reserves the region (pages are backed as blocks reach them); a region
    // that cannot be reserved hands out nothing.
    explicit BulletArena(size_t regionSize);
    ~BulletArena();
    BulletArena(const BulletArena&) = delete;
    BulletArena& operator=(const BulletArena&) = delete;

    // A block of the size, 16-byte aligned; null when it is larger than
    // kLargestBlock or the region is used up.
    void* Allocate(size_t size);
    // A block Allocate handed out.
    void Free(void* block);
    // Whether the address lies in the region.
    bool Owns(const void* address) const { return address >= m_Begin && address < m_End; }
    const char* Begin() const { return m_Begin; }

private:
    static const size_t kGranule = 16;
    static const size_t kClassCount = kLargestBlock / kGranule + 1;
    struct FreeBlock
    {
        FreeBlock* next;
    };

    // Fixed when the arena is made.
    char* m_Begin = nullptr;
    char* m_End = nullptr;
    std::mutex m_Lock;
    char* m_Cursor = nullptr;
    FreeBlock* m_FreeLists[kClassCount] = {};
};

// Routes Bullet's allocations through the process's arena (once; later calls
// do nothing). Blocks the arena cannot give, and blocks Bullet made before,
// are malloc's.
void InstallBulletArena();
// Whether Bullet's block came from the process's arena.
bool IsInBulletArena(const void* block);
} // namespace physicskit
