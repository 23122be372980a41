#pragma once

// Labelled memory. Every heap block of the engine is taken under one of the
// memory labels below and passes through the memory manager, which maps the
// label to one of six allocators and keeps per-label and per-allocator counts
// (bytes in use, live blocks) that tests and the profiler read.
//
// Label n (n < kMemTempAlloc) has a temporary twin n + kMemTempLabelOffset,
// named "<name>Temp", served by the per-thread stack allocator.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// X(name, number, allocator) for every permanent label. The numbers of
// NewDelete, VertexData, Geometry, Animation, Font, BaseObject, Renderer,
// Culling, DynamicArray and ScriptManager are fixed; data and code depend on
// them.
#define ORDEL_MEMORY_LABELS(X)                       \
    X(Default,            0, kAllocatorDefault)      \
    X(Manager,            1, kAllocatorDefault)      \
    X(NewDelete,          2, kAllocatorNewDelete)    \
    X(Thread,             3, kAllocatorDefault)      \
    X(String,             4, kAllocatorDefault)      \
    X(File,               5, kAllocatorDefault)      \
    X(VertexData,         6, kAllocatorGfx)          \
    X(Texture,            7, kAllocatorGfx)          \
    X(Geometry,           8, kAllocatorGfx)          \
    X(Shader,             9, kAllocatorGfx)          \
    X(GfxDevice,         10, kAllocatorGfx)          \
    X(GfxThread,         11, kAllocatorGfx)          \
    X(Material,          12, kAllocatorDefault)      \
    X(Animation,         13, kAllocatorDefault)      \
    X(AnimationState,    14, kAllocatorDefault)      \
    X(Audio,             15, kAllocatorDefault)      \
    X(AudioData,         16, kAllocatorDefault)      \
    X(Font,              17, kAllocatorDefault)      \
    X(Physics,           18, kAllocatorDefault)      \
    X(Mono,              19, kAllocatorDefault)      \
    X(Serialization,     20, kAllocatorDefault)      \
    X(GUI,               21, kAllocatorDefault)      \
    X(Network,           22, kAllocatorDefault)      \
    X(Particles,         23, kAllocatorDefault)      \
    X(Transform,         24, kAllocatorGameObject)   \
    X(Input,             25, kAllocatorDefault)      \
    X(Pool,              26, kAllocatorDefault)      \
    X(PoolAlloc,         27, kAllocatorDefault)      \
    X(STL,               28, kAllocatorDefault)      \
    X(BaseObject,        29, kAllocatorGameObject)   \
    X(GameObject,        30, kAllocatorGameObject)   \
    X(Renderer,          31, kAllocatorDefault)      \
    X(Camera,            32, kAllocatorDefault)      \
    X(Light,             33, kAllocatorDefault)      \
    X(Shadow,            34, kAllocatorGfx)          \
    X(RenderTexture,     35, kAllocatorGfx)          \
    X(UTF16String,       36, kAllocatorDefault)      \
    X(Resource,          37, kAllocatorDefault)      \
    X(PersistentManager, 38, kAllocatorDefault)      \
    X(AssetBundle,       39, kAllocatorDefault)      \
    X(NavMesh,           40, kAllocatorDefault)      \
    X(Movie,             41, kAllocatorDefault)      \
    X(JobScheduler,      42, kAllocatorDefault)      \
    X(Culling,           43, kAllocatorDefault)      \
    X(DynamicArray,      44, kAllocatorDefault)      \
    X(HashMap,           45, kAllocatorDefault)      \
    X(Batching,          46, kAllocatorGfx)          \
    X(Occlusion,         47, kAllocatorDefault)      \
    X(Scripting,         48, kAllocatorDefault)      \
    X(MonoCode,          49, kAllocatorDefault)      \
    X(Behaviour,         50, kAllocatorGameObject)   \
    X(ScriptManager,     51, kAllocatorDefault)      \
    X(Profiler,          52, kAllocatorProfiler)     \
    X(Log,               53, kAllocatorDefault)      \
    X(Preload,           54, kAllocatorDefault)      \
    X(GfxState,          55, kAllocatorGfx)          \
    X(DynamicGeometry,   56, kAllocatorGfx)          \
    X(Skinning,          57, kAllocatorGfx)          \
    X(Filters,           58, kAllocatorDefault)      \
    X(PhysicsCooking,    59, kAllocatorDefault)      \
    X(MasterServer,      60, kAllocatorDefault)      \
    X(WWW,               61, kAllocatorDefault)      \
    X(Plugin,            62, kAllocatorDefault)      \
    X(Widget,            63, kAllocatorDefault)      \
    X(LogicGraph,        64, kAllocatorDefault)      \
    X(Game,              65, kAllocatorDefault)      \
    X(Settings,          66, kAllocatorDefault)      \
    X(Cache,             67, kAllocatorDefault)      \
    X(SceneLoading,      68, kAllocatorDefault)      \
    X(Compression,       69, kAllocatorDefault)      \
    X(Image,             70, kAllocatorDefault)      \
    X(Terrain,           71, kAllocatorDefault)      \
    X(Other,             72, kAllocatorDefault)

// The six allocators, in creation order.
enum AllocatorIdentifier
{
    kAllocatorTempThread = 0, // "ALLOC_TEMP_THREAD": per-thread stack, heap when full
    kAllocatorDefault,        // "ALLOC_DEFAULT"
    kAllocatorNewDelete,      // "IOS new_delete": behind the global new and delete
    kAllocatorGameObject,     // "ALLOC_GAMEOBJECT"
    kAllocatorGfx,            // "ALLOC_GFX"
    kAllocatorProfiler,       // "ALLOC_PROFILER"
    kAllocatorCount
};

enum MemLabelIdentifier
{
#define ORDEL_MEM_LABEL_ENUM(name, number, allocator) kMem##name = number,
    ORDEL_MEMORY_LABELS(ORDEL_MEM_LABEL_ENUM)
#undef ORDEL_MEM_LABEL_ENUM

    // The general temporary label; it is its own twin.
    kMemTempAlloc = 73,

#define ORDEL_MEM_LABEL_TEMP_ENUM(name, number, allocator) kMem##name##Temp = number + 74,
    ORDEL_MEMORY_LABELS(ORDEL_MEM_LABEL_TEMP_ENUM)
#undef ORDEL_MEM_LABEL_TEMP_ENUM

    kMemLabelCount = 147
};
typedef MemLabelIdentifier MemLabelId;

// Distance from a label to its temporary twin.
enum { kMemTempLabelOffset = 74 };

static_assert(kMemOtherTemp == kMemLabelCount - 1, "every permanent label below kMemTempAlloc needs a twin");

// True for the temporary twins and kMemTempAlloc.
inline constexpr bool IsTempLabel(MemLabelId label) { return label >= kMemTempAlloc && label < kMemLabelCount; }
// The temporary twin of a label (n + 74); a temporary label is returned as it is.
inline constexpr MemLabelId GetTempLabel(MemLabelId label)
{
    return label < kMemTempAlloc ? MemLabelId(label + kMemTempLabelOffset) : label;
}

// Printable name of a label ("VertexData", "VertexDataTemp"); "Invalid" for a
// number outside the label range.
const char* GetMemoryLabelName(MemLabelId label);
// The allocator a label is served by; kAllocatorDefault for an invalid label.
AllocatorIdentifier GetAllocatorForLabel(MemLabelId label);

enum AllocateOptions
{
    kAllocateOptionNone = 0,
    // Return null when the block cannot be had. Otherwise an exhausted heap
    // ends the program, after printing the out-of-memory report.
    kAllocateOptionReturnNullIfOutOfMemory = 1
};

enum { kDefaultMemoryAlignment = 16 };

// Blocks are aligned to max(align, 16); an alignment that is not a power of
// two is rounded up to the next one. A size of 0 gives a valid unique block.
void* AllocateWithLabel(size_t size, size_t align, MemLabelId label, int options, const char* file, int line);
void* AllocateWithLabelDefaultAlign(size_t size, MemLabelId label, const char* file, int line);
// Moves or grows the block; contents are kept up to the smaller size. A null
// block allocates. On failure (with the null option) the old block stays valid
// and untouched and null is returned. The block is re-filed under `label`.
void* ReallocateWithLabel(void* ptr, size_t size, size_t align, MemLabelId label, int options, const char* file, int line);
// Frees a block taken from the memory manager; null is ignored. The counts
// move for the label the block was allocated under.
void FreeWithLabel(void* ptr, MemLabelId label);

class MemoryManager
{
public:
    // Per-label accounting.
    size_t GetAllocatedMemory(MemLabelId label) const;  // bytes in use (requested sizes)
    size_t GetAllocationCount(MemLabelId label) const;  // live blocks

    // Per-allocator accounting; index in creation order (AllocatorIdentifier).
    static int GetAllocatorCount() { return kAllocatorCount; }
    static const char* GetAllocatorName(int allocatorIndex);
    size_t GetAllocatorAllocatedMemory(int allocatorIndex) const;
    size_t GetAllocatorAllocationCount(int allocatorIndex) const;

    // Sum over every label.
    size_t GetTotalAllocatedMemory() const;

    // Once per frame from the player loop (main thread): takes back the parts
    // of the calling thread's temporary stack that other threads freed, and
    // starts a new frame for the temporary-memory peak.
    void FrameMaintenance();
    // Peak bytes of the calling thread's temporary stack since the last
    // FrameMaintenance (the profiler shows it).
    size_t GetTempStackFramePeak() const;
    // Capacity of each thread's temporary stack; larger requests and requests
    // that do not fit any more go to the heap.
    static size_t GetTempStackSize();
};

MemoryManager& GetMemoryManager();

// Convenience macros: the source file and line go with every allocation.
#define ORDEL_MALLOC(label, size) AllocateWithLabel((size), kDefaultMemoryAlignment, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define ORDEL_MALLOC_ALIGNED(label, size, align) AllocateWithLabel((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define ORDEL_MALLOC_NULL(label, size) AllocateWithLabel((size), kDefaultMemoryAlignment, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define ORDEL_REALLOC(label, ptr, size) ReallocateWithLabel((ptr), (size), kDefaultMemoryAlignment, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define ORDEL_REALLOC_ALIGNED(label, ptr, size, align) ReallocateWithLabel((ptr), (size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define ORDEL_FREE(label, ptr) FreeWithLabel((ptr), (label))

// Labelled object construction: ORDEL_NEW(Type, label)(args...) and
// ORDEL_DELETE(ptr, label).
inline void* operator new(size_t size, MemLabelId label, size_t align, const char* file, int line)
{
    return AllocateWithLabel(size, align, label, kAllocateOptionNone, file, line);
}
// Called only when the constructor throws.
inline void operator delete(void* ptr, MemLabelId label, size_t, const char*, int)
{
    FreeWithLabel(ptr, label);
}

#define ORDEL_NEW(Type, label) new ((label), alignof(Type) > 16 ? alignof(Type) : 16, __FILE__, __LINE__) Type
#define ORDEL_NEW_ALIGNED(Type, label, align) new ((label), (align), __FILE__, __LINE__) Type
#define ORDEL_DELETE(ptr, label) ::Ordel::DeleteWithLabel((ptr), (label))

namespace Ordel
{
// Runs the destructor and frees the block. For a polymorphic object the block
// start is found from the most derived object, so deleting through a base
// pointer frees the right address.
template<class T>
inline void DeleteWithLabel(T* ptr, MemLabelId label)
{
    if (ptr == nullptr)
        return;
    void* block;
    if constexpr (std::is_polymorphic<T>::value)
        block = const_cast<void*>(dynamic_cast<const volatile void*>(ptr));
    else
        block = const_cast<void*>(static_cast<const volatile void*>(ptr));
    ptr->~T();
    FreeWithLabel(block, label);
}
} // namespace Ordel
