#pragma once

// Label-carrying allocator for the standard containers:
//   std::vector<Renderer*, stl_allocator<Renderer*, kMemRenderer> > m_Renderers;
// Every block goes through the memory manager under the label, with this
// header as its source.

#include "Runtime/Allocator/MemoryManager.h"

#include <cstddef>
#include <limits>

template<class T, MemLabelIdentifier Label = kMemSTL, int Align = kDefaultMemoryAlignment>
class stl_allocator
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
        typedef stl_allocator<U, Label, Align> other;
    };

    stl_allocator() noexcept {}
    template<class U>
    stl_allocator(const stl_allocator<U, Label, Align>&) noexcept {}

    static constexpr MemLabelId GetLabel() { return Label; }

    T* allocate(size_t count)
    {
        // A count whose byte size overflows must not wrap to a small block.
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            return static_cast<T*>(AllocateWithLabel(std::numeric_limits<size_t>::max(), kAlignment, Label, kAllocateOptionNone, kSourceFile, __LINE__));
        return static_cast<T*>(AllocateWithLabel(count * sizeof(T), kAlignment, Label, kAllocateOptionNone, kSourceFile, __LINE__));
    }
    void deallocate(T* ptr, size_t) noexcept { FreeWithLabel(ptr, Label); }

    size_t max_size() const noexcept { return std::numeric_limits<size_t>::max() / sizeof(T); }

    template<class U>
    bool operator==(const stl_allocator<U, Label, Align>&) const noexcept { return true; }
    template<class U>
    bool operator!=(const stl_allocator<U, Label, Align>&) const noexcept { return false; }

private:
    static constexpr size_t kAlignment = alignof(T) > size_t(Align) ? alignof(T) : size_t(Align);
    static constexpr const char* kSourceFile = "./Runtime/Allocator/STLAllocator.h";
};

template<class T, MemLabelIdentifier Label = kMemSTL, int Align = kDefaultMemoryAlignment>
using STLAllocator = stl_allocator<T, Label, Align>;
