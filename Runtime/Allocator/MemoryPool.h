#pragma once

// Pool of fixed-size blocks carved from larger chunks taken under a memory
// label. Allocate hands out one block, Deallocate takes it back; a freed block
// is the next one handed out. Chunks are returned when the pool is destroyed
// (or by DeallocateAll). Not thread-safe: a pool shared between threads needs
// the caller's lock (pool_allocator below brings its own).
//
//   MemoryPool pool("IntermediateRenderer", sizeof(IntermediateRenderer), 65536, kMemRenderer);

#include "Runtime/Allocator/MemoryManager.h"

#include <cstddef>
#include <limits>
#include <memory_resource>
#include <mutex>

class MemoryPool
{
public:
    // name: shown by the profiler; blockSize: bytes per block (rounded up to a
    // multiple of 8, at least one pointer); chunkSize: bytes per chunk taken
    // from the memory manager (at least one block).
    MemoryPool(const char* name, size_t blockSize, size_t chunkSize, MemLabelId label = kMemPool);
    ~MemoryPool();

    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate();
    // A request larger than the block size cannot be served: null.
    void* Allocate(size_t size);
    // Null is ignored. The block must come from this pool.
    void Deallocate(void* ptr);
    // Frees every chunk at once; every block handed out becomes invalid.
    void DeallocateAll();

    const char* GetName() const { return m_Name; }
    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetBlocksPerChunk() const { return m_BlocksPerChunk; }
    size_t GetAllocationCount() const { return m_AllocationCount; } // blocks handed out
    size_t GetChunkCount() const { return m_ChunkCount; }
    MemLabelId GetLabel() const { return m_Label; }

private:
    struct Chunk
    {
        Chunk* next;
    };
    struct FreeBlock
    {
        FreeBlock* next;
    };

    void AllocNewChunk();

    const char* m_Name;
    size_t m_BlockSize;
    size_t m_ChunkSize;
    size_t m_BlocksPerChunk;
    MemLabelId m_Label;
    Chunk* m_Chunks;
    FreeBlock* m_FreeList;
    size_t m_AllocationCount;
    size_t m_ChunkCount;
};

// Standard-container allocator for node containers (std::set, std::list,
// std::map): single nodes come from a pool named "mempoolalloc" shared by
// every container whose node has the same size (32768-byte chunks, label
// "PoolAlloc"); multi-node requests skip the pool and take heap memory,
// labelled alike.
namespace Ordel
{
struct SharedMemoryPool
{
    std::mutex mutex;
    MemoryPool pool;
    explicit SharedMemoryPool(size_t blockSize) : pool("mempoolalloc", blockSize, 32768, kMemPoolAlloc) {}
};

template<size_t BlockSize>
SharedMemoryPool& GetSharedMemoryPool()
{
    // Never destroyed: containers with static storage may free nodes during
    // shutdown after this would have gone.
    static SharedMemoryPool* pool = new (AllocateWithLabel(sizeof(SharedMemoryPool), alignof(SharedMemoryPool), kMemPoolAlloc, kAllocateOptionNone, __FILE__, __LINE__)) SharedMemoryPool(BlockSize);
    return *pool;
}
} // namespace Ordel

template<class T>
class pool_allocator
{
public:
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;

    template<class U>
    struct rebind
    {
        typedef pool_allocator<U> other;
    };

    pool_allocator() noexcept {}
    template<class U>
    pool_allocator(const pool_allocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        static_assert(alignof(T) <= 16, "pool blocks are at most 16-byte aligned");
        if (count == 1)
        {
            Ordel::SharedMemoryPool& shared = Ordel::GetSharedMemoryPool<sizeof(T)>();
            std::lock_guard<std::mutex> lock(shared.mutex);
            return static_cast<T*>(shared.pool.Allocate());
        }
        size_t bytes = count > std::numeric_limits<size_t>::max() / sizeof(T) ? std::numeric_limits<size_t>::max() : count * sizeof(T);
        return static_cast<T*>(AllocateWithLabel(bytes, kDefaultMemoryAlignment, kMemPoolAlloc, kAllocateOptionNone, __FILE__, __LINE__));
    }
    void deallocate(T* ptr, size_t count) noexcept
    {
        if (ptr == nullptr)
            return;
        if (count == 1)
        {
            Ordel::SharedMemoryPool& shared = Ordel::GetSharedMemoryPool<sizeof(T)>();
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.pool.Deallocate(ptr);
            return;
        }
        FreeWithLabel(ptr, kMemPoolAlloc);
    }

    size_t max_size() const noexcept { return std::numeric_limits<size_t>::max() / sizeof(T); }

    template<class U>
    bool operator==(const pool_allocator<U>&) const noexcept { return true; }
    template<class U>
    bool operator!=(const pool_allocator<U>&) const noexcept { return false; }
};

// A memory resource for the node containers of one owner (std::pmr::set,
// unordered_map): requests of up to 128 bytes come from its own pools, one
// per size class, so a node freed is the next one handed out and taking or
// giving one back is a step whatever the count (the standard pool resources
// search their chunks); larger or more aligned requests (bucket arrays) go
// to the heap under the label. Its pools' chunks go when it does.
class MemoryPoolResource : public std::pmr::memory_resource
{
public:
    explicit MemoryPoolResource(const char* name, MemLabelId label = kMemPool);

private:
    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* ptr, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    // Null for a request the pools do not serve.
    MemoryPool* PoolFor(size_t bytes, size_t alignment);

    enum { kPoolChunkSize = 16384 };
    MemoryPool m_Pools[4]; // 16, 32, 64 and 128 bytes
    MemLabelId m_Label;
};
