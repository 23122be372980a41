/*
 * Serves fixed-size blocks out of larger chunks taken from the memory manager, and builds a
 * size-sorted memory resource on top of four such pools. Free blocks form a linked list stored
 * inside the blocks themselves, so a live block carries no header. Chunks go back to the memory
 * manager only when the whole pool is emptied, not when single blocks are returned.
 */
#include "Runtime/Allocator/MemoryPool.h"

namespace
{
const size_t kBlockGranularity = 8;
const size_t kChunkHeaderSize = 16; // keeps the first block 16-byte aligned
}

MemoryPool::MemoryPool(const char* name, size_t blockSize, size_t chunkSize, MemLabelId label)
    : m_Name(name)
    , m_BlockSize(0)
    , m_ChunkSize(0)
    , m_BlocksPerChunk(0)
    , m_Label(label)
    , m_Chunks(nullptr)
    , m_FreeList(nullptr)
    , m_AllocationCount(0)
    , m_ChunkCount(0)
{
    // Every block must hold the free-list link and keep its successor aligned.
    if (blockSize < sizeof(FreeBlock))
        blockSize = sizeof(FreeBlock);
    // Rounds up to a multiple of 8: a request for 20 becomes 24, and a chunkSize of 100 then gives
    // 4 blocks and a chunk of 96 bytes.
    m_BlockSize = (blockSize + kBlockGranularity - 1) & ~(kBlockGranularity - 1);
    m_BlocksPerChunk = chunkSize / m_BlockSize;
    if (m_BlocksPerChunk == 0)
        m_BlocksPerChunk = 1;
    m_ChunkSize = m_BlocksPerChunk * m_BlockSize;
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void MemoryPool::AllocNewChunk()
{
    // No null check is needed, as without the null option an exhausted heap ends the program.
    char* memory = static_cast<char*>(AllocateWithLabel(kChunkHeaderSize + m_ChunkSize, kDefaultMemoryAlignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
    Chunk* chunk = reinterpret_cast<Chunk*>(memory);
    chunk->next = m_Chunks;
    m_Chunks = chunk;
    ++m_ChunkCount;

    // Thread the new blocks onto the free list so that the lowest address
    // is handed out first.
    char* blocks = memory + kChunkHeaderSize;
    for (size_t i = m_BlocksPerChunk; i-- > 0;)
    {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(blocks + i * m_BlockSize);
        block->next = m_FreeList;
        m_FreeList = block;
    }
}

void* MemoryPool::Allocate()
{
    if (m_FreeList == nullptr)
        AllocNewChunk();
    FreeBlock* block = m_FreeList;
    m_FreeList = block->next;
    ++m_AllocationCount;
    return block;
}

void* MemoryPool::Allocate(size_t size)
{
    // Null here means the request is too big for this pool, not that memory ran out.
    if (size > m_BlockSize)
        return nullptr;
    return Allocate();
}

void MemoryPool::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    // The link overwrites the start of the block, so its contents are lost at once; the block is
    // the next one handed out.
    FreeBlock* block = static_cast<FreeBlock*>(ptr);
    block->next = m_FreeList;
    m_FreeList = block;
    --m_AllocationCount;
}

// Every block still in use becomes invalid, and no destructors run for objects in them. The pool
// can be used again afterwards.
void MemoryPool::DeallocateAll()
{
    while (m_Chunks != nullptr)
    {
        // The link lives inside the chunk, so it must be read before the chunk is freed.
        Chunk* next = m_Chunks->next;
        FreeWithLabel(m_Chunks, m_Label);
        m_Chunks = next;
    }
    m_FreeList = nullptr;
    m_AllocationCount = 0;
    m_ChunkCount = 0;
}

MemoryPoolResource::MemoryPoolResource(const char* name, MemLabelId label)
    : m_Pools{{name, 16, kPoolChunkSize, label},
              {name, 32, kPoolChunkSize, label},
              {name, 64, kPoolChunkSize, label},
              {name, 128, kPoolChunkSize, label}}
    , m_Label(label)
{
}

MemoryPool* MemoryPoolResource::PoolFor(size_t bytes, size_t alignment)
{
    // The pool block sizes are multiples of 16 and the chunk header is 16 bytes, so every pooled
    // block meets alignments up to 16.
    if (alignment > kDefaultMemoryAlignment)
        return nullptr;
    // Sizes ascend, so the first fit is the smallest: 40 bytes come from the 64-byte pool, while
    // 129 fit none and go to the heap.
    for (MemoryPool& pool : m_Pools)
        if (bytes <= pool.GetBlockSize())
            return &pool;
    return nullptr;
}

void* MemoryPoolResource::do_allocate(size_t bytes, size_t alignment)
{
    if (MemoryPool* pool = PoolFor(bytes, alignment))
        return pool->Allocate();
    const size_t align = alignment > kDefaultMemoryAlignment ? alignment : size_t(kDefaultMemoryAlignment);
    return AllocateWithLabel(bytes, align, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
}

void MemoryPoolResource::do_deallocate(void* ptr, size_t bytes, size_t alignment)
{
    // The size and alignment must match those of the allocation, since they alone decide whether
    // the block returns to a pool, and to which one.
    if (MemoryPool* pool = PoolFor(bytes, alignment))
        pool->Deallocate(ptr);
    else
        FreeWithLabel(ptr, m_Label);
}
