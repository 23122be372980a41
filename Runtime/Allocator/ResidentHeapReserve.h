#pragma once

// Heap pages brought into memory ahead of the frames that first use them.
// A level's first frames grow the heap: the GL driver keeps the vertices of
// the frames still being drawn (some 10 MB a frame in the orrery), and every
// page it takes for the first time is a page fault on the main thread, as
// much time as the draws themselves until the heap stops growing. A reserve
// takes blocks from the heap on the main thread (which touches none of their
// pages), has another thread bring their pages in, and gives the blocks back
// on the main thread: the driver's later blocks then come from pages already
// in memory, which the heap keeps as long as its top is not given back.
//
// The blocks are taken and given back on one thread, so they come from and
// return to that thread's heap; only the bringing-in may run elsewhere, and
// it calls no allocator. Blocks are smaller than the size the allocator
// serves from maps of their own, which would be unmapped on being freed.

#include <cstddef>
#include <vector>

class ResidentHeapReserve
{
public:
    ResidentHeapReserve() = default;
    ~ResidentHeapReserve() { Give(); }

    ResidentHeapReserve(const ResidentHeapReserve&) = delete;
    ResidentHeapReserve& operator=(const ResidentHeapReserve&) = delete;

    // Takes about `bytes` from the heap in blocks, none of their pages
    // touched. Does nothing while blocks are held.
    void Take(size_t bytes);
    // Brings every page of the blocks into memory; on any thread, without a
    // call to the allocator. The blocks' bytes are left as they are.
    void MakeResident();
    // Frees the blocks (on the thread that took them).
    void Give();

    size_t GetHeldBytes() const { return m_Blocks.size() * kBlockBytes; }

    static const size_t kBlockBytes = 64 * 1024;

private:
    std::vector<char*> m_Blocks;
};
