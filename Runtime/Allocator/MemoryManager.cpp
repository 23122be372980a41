#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/AddressPoisoning.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sched.h>


// Everything here runs before and after every other part of the program,
// including the global new and delete during static initialisation and
// shutdown. So: no dynamic initialisation (all state is constant- or
// zero-initialised), nothing that allocates through operator new, and no
// logging (logging allocates).

namespace
{
// Sits right in front of every block handed out.
struct AllocationHeader
{
    size_t size;        // bytes asked for
    uint32_t offset;    // from the start of the underlying memory to the block
    uint16_t label;
    uint8_t allocator;
    uint8_t flags;
};
static_assert(sizeof(AllocationHeader) == 16, "the header keeps 16-byte blocks 16-byte aligned");
static_assert(alignof(std::max_align_t) >= 16, "heap blocks rely on malloc returning 16-byte aligned memory");

const size_t kHeaderSize = sizeof(AllocationHeader);
const size_t kMinAlignment = 16;
const size_t kMaxAlignment = size_t(1) << 30;
const uint8_t kFlagTempStack = 1; // lives in a thread's temporary stack, not on the heap
const size_t kTempStackSize = 1024 * 1024;

#define ORDEL_LABEL_NAME(name, number, allocator) #name,
#define ORDEL_LABEL_TEMP_NAME(name, number, allocator) #name "Temp",
#define ORDEL_LABEL_NUMBER(name, number, allocator) number,
#define ORDEL_LABEL_ALLOCATOR(name, number, allocator) allocator,

constexpr const char* kLabelNames[kMemLabelCount] = {
    ORDEL_MEMORY_LABELS(ORDEL_LABEL_NAME)
    "TempAlloc",
    ORDEL_MEMORY_LABELS(ORDEL_LABEL_TEMP_NAME)
};
constexpr int kLabelNumbers[] = { ORDEL_MEMORY_LABELS(ORDEL_LABEL_NUMBER) };
constexpr AllocatorIdentifier kLabelAllocators[] = { ORDEL_MEMORY_LABELS(ORDEL_LABEL_ALLOCATOR) };

constexpr bool LabelsAreInOrder()
{
    for (size_t i = 0; i < sizeof(kLabelNumbers) / sizeof(kLabelNumbers[0]); ++i)
        if (kLabelNumbers[i] != int(i))
            return false;
    return sizeof(kLabelNumbers) / sizeof(kLabelNumbers[0]) == kMemTempAlloc;
}
static_assert(LabelsAreInOrder(), "the label list must number the labels 0, 1, 2 ... without gaps");

// In creation order.
constexpr const char* kAllocatorNames[kAllocatorCount] = {
    "ALLOC_TEMP_THREAD",
    "ALLOC_DEFAULT",
    "IOS new_delete",
    "ALLOC_GAMEOBJECT",
    "ALLOC_GFX",
    "ALLOC_PROFILER",
};

inline bool IsValidLabel(int label) { return label >= 0 && label < kMemLabelCount; }

inline uintptr_t AlignUp(uintptr_t value, size_t align) { return (value + align - 1) & ~uintptr_t(align - 1); }

inline AllocationHeader* HeaderOf(void* ptr) { return static_cast<AllocationHeader*>(ptr) - 1; }

// ---------------------------------------------------------------------------
// Accounting. Each thread counts into its own set (one writer, plain loads
// and stores, no shared cache lines); a reader adds up every thread's set plus
// what exited threads left behind. A thread's set can go negative when it
// frees blocks another thread took; the sums are exact.

class SpinLock
{
public:
    void Lock()
    {
        while (m_Locked.exchange(true, std::memory_order_acquire))
            while (m_Locked.load(std::memory_order_relaxed))
                sched_yield();
    }
    void Unlock() { m_Locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_Locked{ false };
};

struct CounterPair
{
    std::atomic<int64_t> bytes;
    std::atomic<int64_t> count;
};

struct CounterSet
{
    CounterPair labels[kMemLabelCount];
    CounterPair allocators[kAllocatorCount];
};

struct ThreadCounters
{
    CounterSet values;
    ThreadCounters* prev;
    ThreadCounters* next;
};

SpinLock g_CountersLock;
ThreadCounters* g_ThreadCounters; // every live thread's set
CounterSet g_RetiredCounters;     // exited threads, and threads on their way out

// The calling thread's state. The pointers are trivial thread-locals so the
// hot path reads them directly; ThreadExit only exists to run at thread exit.
enum ThreadMemoryState : uint8_t
{
    kThreadUnregistered = 0,
    kThreadRunning,
    kThreadExiting
};
// The engine links this library into its programs, so the thread-locals can
// use the fast static TLS model (no __tls_get_addr call per allocation).
#define ORDEL_FAST_TLS __attribute__((tls_model("initial-exec")))
ORDEL_FAST_TLS thread_local ThreadCounters* t_Counters = nullptr;
ORDEL_FAST_TLS thread_local class TempStack* t_Stack = nullptr;
ORDEL_FAST_TLS thread_local ThreadMemoryState t_ThreadState = kThreadUnregistered;
ORDEL_FAST_TLS thread_local bool t_TempStackFailed = false;

struct ThreadExit
{
    bool armed = false;
    ~ThreadExit();
};
thread_local ThreadExit t_ThreadExit;

inline bool RegisterThread()
{
    if (t_ThreadState == kThreadUnregistered)
    {
        t_ThreadExit.armed = true; // first use arranges the exit handler
        t_ThreadState = kThreadRunning;
    }
    return t_ThreadState == kThreadRunning;
}

ThreadCounters* CreateThreadCounters()
{
    if (!RegisterThread())
        return nullptr;
    ThreadCounters* counters = static_cast<ThreadCounters*>(std::calloc(1, sizeof(ThreadCounters)));
    if (counters == nullptr)
        return nullptr;
    g_CountersLock.Lock();
    counters->next = g_ThreadCounters;
    if (g_ThreadCounters != nullptr)
        g_ThreadCounters->prev = counters;
    g_ThreadCounters = counters;
    g_CountersLock.Unlock();
    t_Counters = counters;
    return counters;
}

void MergePair(CounterPair& into, const CounterPair& from)
{
    into.bytes.fetch_add(from.bytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
    into.count.fetch_add(from.count.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void RetireThreadCounters()
{
    ThreadCounters* counters = t_Counters;
    if (counters == nullptr)
        return;
    t_Counters = nullptr;
    g_CountersLock.Lock();
    for (int i = 0; i < kMemLabelCount; ++i)
        MergePair(g_RetiredCounters.labels[i], counters->values.labels[i]);
    for (int i = 0; i < kAllocatorCount; ++i)
        MergePair(g_RetiredCounters.allocators[i], counters->values.allocators[i]);
    if (counters->prev != nullptr)
        counters->prev->next = counters->next;
    else
        g_ThreadCounters = counters->next;
    if (counters->next != nullptr)
        counters->next->prev = counters->prev;
    g_CountersLock.Unlock();
    std::free(counters);
}

inline void AddOwn(std::atomic<int64_t>& counter, int64_t delta)
{
    counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

inline void Count(int label, int allocator, int64_t bytes, int64_t count)
{
    ThreadCounters* counters = t_Counters;
    if (counters == nullptr)
        counters = CreateThreadCounters();
    if (counters != nullptr)
    {
        AddOwn(counters->values.labels[label].bytes, bytes);
        AddOwn(counters->values.labels[label].count, count);
        AddOwn(counters->values.allocators[allocator].bytes, bytes);
        AddOwn(counters->values.allocators[allocator].count, count);
    }
    else
    {
        g_RetiredCounters.labels[label].bytes.fetch_add(bytes, std::memory_order_relaxed);
        g_RetiredCounters.labels[label].count.fetch_add(count, std::memory_order_relaxed);
        g_RetiredCounters.allocators[allocator].bytes.fetch_add(bytes, std::memory_order_relaxed);
        g_RetiredCounters.allocators[allocator].count.fetch_add(count, std::memory_order_relaxed);
    }
}

inline void Account(int label, int allocator, size_t bytes) { Count(label, allocator, int64_t(bytes), 1); }
inline void Unaccount(int label, int allocator, size_t bytes) { Count(label, allocator, -int64_t(bytes), -1); }

// Sum of one counter over every thread.
template<class Select>
size_t SumCounter(Select select)
{
    g_CountersLock.Lock();
    int64_t total = select(g_RetiredCounters).load(std::memory_order_relaxed);
    for (ThreadCounters* counters = g_ThreadCounters; counters != nullptr; counters = counters->next)
        total += select(counters->values).load(std::memory_order_relaxed);
    g_CountersLock.Unlock();
    return total > 0 ? size_t(total) : 0;
}

MemLabelId CheckLabel(MemLabelId label)
{
    if (IsValidLabel(label))
        return label;
    std::fprintf(stderr, "Invalid memory label %d; the block is filed under Default\n", int(label));
    return kMemDefault;
}

// 0 when the alignment cannot be honoured.
inline size_t EffectiveAlignment(size_t align)
{
    if (align <= kMinAlignment)
        return kMinAlignment;
    if (align > kMaxAlignment)
        return 0;
    size_t result = kMinAlignment;
    while (result < align)
        result <<= 1;
    return result;
}

[[noreturn]] void OutOfMemory(size_t size, size_t align, MemLabelId label, const char* file, int line)
{
    std::fprintf(stderr,
                 "Could not allocate memory: System out of memory!\n"
                 "Trying to allocate: %zuB with %zu alignment. MemoryLabel: %s\n"
                 "Allocation happened at: Line:%d in %s\n",
                 size, align, GetMemoryLabelName(label), line, file ? file : "");
    std::fprintf(stderr, "Memory overview\n");
    for (int i = 0; i < kAllocatorCount; ++i)
        std::fprintf(stderr, "[ %s ] used: %zuB | allocations: %zu\n", kAllocatorNames[i],
                     GetMemoryManager().GetAllocatorAllocatedMemory(i), GetMemoryManager().GetAllocatorAllocationCount(i));
    std::fflush(stderr);
    std::abort();
}

// ---------------------------------------------------------------------------
// Heap blocks

void* HeapAllocate(size_t size, size_t align, int label, int allocator, uint8_t flags)
{
    if (size > std::numeric_limits<size_t>::max() - align - kHeaderSize)
        return nullptr;
    // malloc blocks are 16-aligned, so the header plus the padding up to the
    // alignment fit in `align` extra bytes.
    size_t rawSize = size + align;
    char* raw = static_cast<char*>(std::malloc(rawSize));
    if (raw == nullptr)
        return nullptr;
    uintptr_t user = AlignUp(reinterpret_cast<uintptr_t>(raw) + kHeaderSize, align);
    void* ptr = reinterpret_cast<void*>(user);
    AllocationHeader* header = HeaderOf(ptr);
    header->size = size;
    header->offset = uint32_t(user - reinterpret_cast<uintptr_t>(raw));
    header->label = uint16_t(label);
    header->allocator = uint8_t(allocator);
    header->flags = flags;
    Account(label, allocator, size);
    return ptr;
}

// ---------------------------------------------------------------------------
// Per-thread temporary stack. Only the owning thread allocates from it and
// moves its top. Any thread may free a block: another thread marks the block
// freed, and the owner takes freed blocks off the top at its next allocation,
// free or frame maintenance.
//
// The stack outlives its thread while any of its blocks does. The owner counts
// its own allocations and frees without atomics; other threads' frees count
// down m_Refs, which starts at a large bias. When the owner exits it takes the
// bias minus its still-unfreed blocks off m_Refs; whoever brings it to zero
// deletes the stack.

struct StackRecord
{
    TempStack* owner;
    StackRecord* prev; // the block below this one
    std::atomic<uint32_t> freed;
};
const size_t kStackRecordSize = 32;
static_assert(sizeof(StackRecord) <= kStackRecordSize, "record must fit its slot");

inline StackRecord* RecordOf(void* ptr)
{
    AllocationHeader* header = HeaderOf(ptr);
    return reinterpret_cast<StackRecord*>(static_cast<char*>(ptr) - header->offset);
}

class TempStack
{
public:
    static TempStack* Create()
    {
        void* self = std::malloc(sizeof(TempStack));
        char* buffer = static_cast<char*>(std::malloc(kTempStackSize));
        if (self == nullptr || buffer == nullptr)
        {
            std::free(self);
            std::free(buffer);
            return nullptr;
        }
        ORDEL_POISON(buffer, kTempStackSize);
        return new (self) TempStack(buffer);
    }

    // Owner thread. Null when the block does not fit; the caller then uses
    // the heap.
    void* Allocate(size_t size, size_t align, int label)
    {
        PopFreed();
        uintptr_t raw = reinterpret_cast<uintptr_t>(m_Top);
        uintptr_t user = AlignUp(raw + kStackRecordSize + kHeaderSize, align);
        uintptr_t end = reinterpret_cast<uintptr_t>(m_Base) + kTempStackSize;
        if (user > end || size > end - user)
            return nullptr;
        ORDEL_UNPOISON(m_Top, user + size - raw);

        StackRecord* record = new (m_Top) StackRecord;
        record->owner = this;
        record->prev = m_Last;
        record->freed.store(0, std::memory_order_relaxed);
        m_Last = record;
        m_Top = reinterpret_cast<char*>(AlignUp(user + size, kMinAlignment));
        ++m_Allocated;
        NotePeak();

        void* ptr = reinterpret_cast<void*>(user);
        AllocationHeader* header = HeaderOf(ptr);
        header->size = size;
        header->offset = uint32_t(user - raw);
        header->label = uint16_t(label);
        header->allocator = kAllocatorTempThread;
        header->flags = kFlagTempStack;
        return ptr;
    }

    // Owner thread: resizes the top block where it lies; false when that is
    // not possible.
    bool TryResizeInPlace(void* ptr, size_t newSize)
    {
        PopFreed();
        if (RecordOf(ptr) != m_Last)
            return false;
        uintptr_t user = reinterpret_cast<uintptr_t>(ptr);
        uintptr_t end = reinterpret_cast<uintptr_t>(m_Base) + kTempStackSize;
        if (newSize > end - user)
            return false;
        AllocationHeader* header = HeaderOf(ptr);
        if (newSize > header->size)
            ORDEL_UNPOISON(static_cast<char*>(ptr) + header->size, newSize - header->size);
        else
            ORDEL_POISON(static_cast<char*>(ptr) + newSize, header->size - newSize);
        header->size = newSize;
        m_Top = reinterpret_cast<char*>(AlignUp(user + newSize, kMinAlignment));
        NotePeak();
        return true;
    }

    // Any thread; callingThreadStack is the calling thread's own stack.
    static void Free(void* ptr, TempStack* callingThreadStack)
    {
        StackRecord* record = RecordOf(ptr);
        TempStack* owner = record->owner;
        ORDEL_POISON(ptr, HeaderOf(ptr)->size);
        if (owner == callingThreadStack)
        {
            record->freed.store(1, std::memory_order_relaxed);
            ++owner->m_OwnerFreed;
            owner->PopFreed();
            return;
        }
        record->freed.store(1, std::memory_order_release);
        if (owner->m_Refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            owner->Destroy();
    }

    // Owner thread: takes every freed block off the top.
    void PopFreed()
    {
        while (m_Last != nullptr && m_Last->freed.load(std::memory_order_acquire) != 0)
        {
            char* newTop = reinterpret_cast<char*>(m_Last);
            m_Last = m_Last->prev;
            ORDEL_POISON(newTop, m_Top - newTop);
            m_Top = newTop;
        }
    }

    // Owner thread, once, when it exits.
    void OwnerExit()
    {
        PopFreed();
        int64_t release = kRefBias - int64_t(m_Allocated - m_OwnerFreed);
        if (m_Refs.fetch_sub(release, std::memory_order_acq_rel) == release)
            Destroy();
    }

    void StartFrame()
    {
        PopFreed();
        m_FramePeak = size_t(m_Top - m_Base);
    }
    size_t GetFramePeak() const { return m_FramePeak; }

private:
    static const int64_t kRefBias = int64_t(1) << 62;

    explicit TempStack(char* buffer)
        : m_Base(buffer), m_Top(buffer), m_Last(nullptr), m_Allocated(0), m_OwnerFreed(0), m_Refs(kRefBias), m_FramePeak(0) {}

    void Destroy()
    {
        ORDEL_UNPOISON(m_Base, kTempStackSize);
        std::free(m_Base);
        this->~TempStack();
        std::free(this);
    }

    void NotePeak()
    {
        size_t used = size_t(m_Top - m_Base);
        if (used > m_FramePeak)
            m_FramePeak = used;
    }

    char* m_Base;
    char* m_Top;
    StackRecord* m_Last;
    uint64_t m_Allocated;  // owner only
    uint64_t m_OwnerFreed; // owner only
    std::atomic<int64_t> m_Refs;
    size_t m_FramePeak;
};

ThreadExit::~ThreadExit()
{
    t_ThreadState = kThreadExiting; // from here on: heap and shared counters
    if (TempStack* stack = t_Stack)
    {
        t_Stack = nullptr;
        stack->OwnerExit();
    }
    RetireThreadCounters();
}

TempStack* CurrentThreadStack()
{
    TempStack* stack = t_Stack;
    if (stack == nullptr && !t_TempStackFailed && RegisterThread())
    {
        stack = TempStack::Create();
        t_TempStackFailed = stack == nullptr;
        t_Stack = stack;
    }
    return stack;
}

void* TempAllocate(size_t size, size_t align, int label)
{
    if (TempStack* stack = CurrentThreadStack())
    {
        if (void* ptr = stack->Allocate(size, align, label))
        {
            Account(label, kAllocatorTempThread, size);
            return ptr;
        }
    }
    return HeapAllocate(size, align, label, kAllocatorTempThread, 0);
}

void* AllocateInternal(size_t size, size_t align, MemLabelId label)
{
    AllocatorIdentifier allocator = GetAllocatorForLabel(label);
    if (allocator == kAllocatorTempThread)
        return TempAllocate(size, align, label);
    return HeapAllocate(size, align, label, allocator, 0);
}

void FreeInternal(void* ptr)
{
    AllocationHeader* header = HeaderOf(ptr);
    Unaccount(header->label, header->allocator, header->size);
    if (header->flags & kFlagTempStack)
        TempStack::Free(ptr, t_Stack);
    else
        std::free(static_cast<char*>(ptr) - header->offset);
}

// Resizes a heap block that has the plain 16-byte layout with ::realloc;
// null when that fails, and the old block is then untouched.
void* HeapReallocate(void* ptr, size_t size, int label, int allocator)
{
    if (size > std::numeric_limits<size_t>::max() - kHeaderSize)
        return nullptr;
    AllocationHeader* header = HeaderOf(ptr);
    size_t oldSize = header->size;
    int oldLabel = header->label;
    int oldAllocator = header->allocator;
    char* newRaw = static_cast<char*>(std::realloc(static_cast<char*>(ptr) - kHeaderSize, size + kHeaderSize));
    if (newRaw == nullptr)
        return nullptr;
    Unaccount(oldLabel, oldAllocator, oldSize);
    void* result = newRaw + kHeaderSize;
    AllocationHeader* newHeader = HeaderOf(result);
    newHeader->size = size;
    newHeader->label = uint16_t(label);
    newHeader->allocator = uint8_t(allocator);
    Account(label, allocator, size);
    return result;
}
} // namespace

const char* GetMemoryLabelName(MemLabelId label)
{
    return IsValidLabel(label) ? kLabelNames[label] : "Invalid";
}

AllocatorIdentifier GetAllocatorForLabel(MemLabelId label)
{
    if (!IsValidLabel(label))
        return kAllocatorDefault;
    if (IsTempLabel(label))
        return kAllocatorTempThread;
    return kLabelAllocators[label];
}

void* AllocateWithLabel(size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    label = CheckLabel(label);
    size_t effectiveAlign = EffectiveAlignment(align);
    void* ptr = effectiveAlign != 0 ? AllocateInternal(size, effectiveAlign, label) : nullptr;
    if (ptr == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
        OutOfMemory(size, align, label, file, line);
    return ptr;
}

void* AllocateWithLabelDefaultAlign(size_t size, MemLabelId label, const char* file, int line)
{
    return AllocateWithLabel(size, kDefaultMemoryAlignment, label, kAllocateOptionNone, file, line);
}

void* ReallocateWithLabel(void* ptr, size_t size, size_t align, MemLabelId label, int options, const char* file, int line)
{
    if (ptr == nullptr)
        return AllocateWithLabel(size, align, label, options, file, line);

    label = CheckLabel(label);
    size_t effectiveAlign = EffectiveAlignment(align);
    AllocationHeader* header = HeaderOf(ptr);
    AllocatorIdentifier allocator = GetAllocatorForLabel(label);
    void* result = nullptr;
    if (effectiveAlign != 0)
    {
        size_t oldSize = header->size;
        int oldLabel = header->label;
        int oldAllocator = header->allocator;
        bool sameAllocator = oldAllocator == allocator;
        bool aligned = (reinterpret_cast<uintptr_t>(ptr) & (effectiveAlign - 1)) == 0;
        if (header->flags & kFlagTempStack)
        {
            // The top block of the calling thread's own stack grows in place.
            TempStack* stack = t_Stack;
            if (sameAllocator && aligned && stack != nullptr && RecordOf(ptr)->owner == stack && stack->TryResizeInPlace(ptr, size))
            {
                header->label = uint16_t(label);
                Unaccount(oldLabel, oldAllocator, oldSize);
                Account(label, allocator, size);
                result = ptr;
            }
        }
        else if (sameAllocator && effectiveAlign == kMinAlignment && header->offset == kHeaderSize)
        {
            result = HeapReallocate(ptr, size, label, allocator);
        }

        if (result == nullptr)
        {
            // Move: take the new block first, so failure leaves the old one intact.
            result = AllocateInternal(size, effectiveAlign, label);
            if (result != nullptr)
            {
                std::memcpy(result, ptr, size < oldSize ? size : oldSize);
                FreeInternal(ptr);
            }
        }
    }
    if (result == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
        OutOfMemory(size, align, label, file, line);
    return result;
}

void FreeWithLabel(void* ptr, MemLabelId)
{
    if (ptr == nullptr)
        return;
    FreeInternal(ptr);
}

size_t MemoryManager::GetAllocatedMemory(MemLabelId label) const
{
    if (!IsValidLabel(label))
        return 0;
    return SumCounter([label](CounterSet& set) -> std::atomic<int64_t>& { return set.labels[label].bytes; });
}

size_t MemoryManager::GetAllocationCount(MemLabelId label) const
{
    if (!IsValidLabel(label))
        return 0;
    return SumCounter([label](CounterSet& set) -> std::atomic<int64_t>& { return set.labels[label].count; });
}

const char* MemoryManager::GetAllocatorName(int allocatorIndex)
{
    return allocatorIndex >= 0 && allocatorIndex < kAllocatorCount ? kAllocatorNames[allocatorIndex] : "Invalid";
}

size_t MemoryManager::GetAllocatorAllocatedMemory(int allocatorIndex) const
{
    if (allocatorIndex < 0 || allocatorIndex >= kAllocatorCount)
        return 0;
    return SumCounter([allocatorIndex](CounterSet& set) -> std::atomic<int64_t>& { return set.allocators[allocatorIndex].bytes; });
}

size_t MemoryManager::GetAllocatorAllocationCount(int allocatorIndex) const
{
    if (allocatorIndex < 0 || allocatorIndex >= kAllocatorCount)
        return 0;
    return SumCounter([allocatorIndex](CounterSet& set) -> std::atomic<int64_t>& { return set.allocators[allocatorIndex].count; });
}

size_t MemoryManager::GetTotalAllocatedMemory() const
{
    size_t total = 0;
    for (int i = 0; i < kAllocatorCount; ++i)
        total += GetAllocatorAllocatedMemory(i);
    return total;
}

void MemoryManager::FrameMaintenance()
{
    if (TempStack* stack = t_Stack)
        stack->StartFrame();
}

size_t MemoryManager::GetTempStackFramePeak() const
{
    TempStack* stack = t_Stack;
    return stack != nullptr ? stack->GetFramePeak() : 0;
}

size_t MemoryManager::GetTempStackSize()
{
    return kTempStackSize;
}

MemoryManager& GetMemoryManager()
{
    // Stateless front: the state above is constant-initialised, so this
    // works from the first allocation of the program to the last.
    static MemoryManager manager;
    return manager;
}
