#include "Runtime/Allocator/ResidentHeapReserve.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void ResidentHeapReserve::Take(size_t bytes)
{
    if (!m_Blocks.empty())
        return;
    const size_t count = (bytes + kBlockBytes - 1) / kBlockBytes;
    m_Blocks.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        char* block = static_cast<char*>(std::malloc(kBlockBytes));
        if (block == nullptr)
            break;
        m_Blocks.push_back(block);
    }
}

void ResidentHeapReserve::MakeResident()
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (char* block : m_Blocks)
    {
        // The pages wholly inside the block: the kernel faults them in for
        // writing without writing to them. A kernel without that advice has
        // each page written at the block's own bytes.
        const size_t start = (reinterpret_cast<size_t>(block) + page - 1) & ~(page - 1);
        const size_t end = (reinterpret_cast<size_t>(block) + kBlockBytes) & ~(page - 1);
        if (end > start && madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0)
            continue;
        for (size_t offset = 0; offset < kBlockBytes; offset += page)
            reinterpret_cast<volatile char*>(block)[offset] = 0;
    }
}

void ResidentHeapReserve::Give()
{
    // Last taken first: each block joins the free space above it.
    for (size_t i = m_Blocks.size(); i-- > 0;)
        std::free(m_Blocks[i]);
    m_Blocks.clear();
    m_Blocks.shrink_to_fit();
}
