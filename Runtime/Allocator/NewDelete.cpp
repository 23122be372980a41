// The global new and delete of every program that links the engine: all of
// them take their memory under the NewDelete label (alignment at least 16).
// A plain new that cannot get memory stops the program with the
// out-of-memory report instead of throwing; the nothrow forms return null.

#include "Runtime/Allocator/MemoryManager.h"

#include <new>

// Referenced through the linker (see CMakeLists.txt) so that this file is
// always part of the link, even when nothing else names it.
extern "C" {
int OrdelNewDeleteAnchor = 0;
}

namespace
{
const char* const kNewDeleteSource = "Overloaded New";

inline void* NewWithLabel(size_t size, size_t align, int options)
{
    // A zero-byte request still needs a unique block.
    if (size == 0)
        size = 4;
    if (align < kDefaultMemoryAlignment)
        align = kDefaultMemoryAlignment;
    return AllocateWithLabel(size, align, kMemNewDelete, options, kNewDeleteSource, 0);
}
} // namespace

void* operator new(size_t size) { return NewWithLabel(size, kDefaultMemoryAlignment, kAllocateOptionNone); }
void* operator new[](size_t size) { return NewWithLabel(size, kDefaultMemoryAlignment, kAllocateOptionNone); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NewWithLabel(size, kDefaultMemoryAlignment, kAllocateOptionReturnNullIfOutOfMemory); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return NewWithLabel(size, kDefaultMemoryAlignment, kAllocateOptionReturnNullIfOutOfMemory); }
void* operator new(size_t size, std::align_val_t align) { return NewWithLabel(size, size_t(align), kAllocateOptionNone); }
void* operator new[](size_t size, std::align_val_t align) { return NewWithLabel(size, size_t(align), kAllocateOptionNone); }
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept { return NewWithLabel(size, size_t(align), kAllocateOptionReturnNullIfOutOfMemory); }
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept { return NewWithLabel(size, size_t(align), kAllocateOptionReturnNullIfOutOfMemory); }

void operator delete(void* ptr) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, std::align_val_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, std::align_val_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t, std::align_val_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t, std::align_val_t) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, std::align_val_t, const std::nothrow_t&) noexcept { FreeWithLabel(ptr, kMemNewDelete); }
