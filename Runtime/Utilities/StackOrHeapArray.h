#pragma once

// A temporary array of count elements for one call: on the stack while it
// fits in StackBytes, otherwise a heap block under a temporary memory label.
// The elements are not initialised.
//
//   StackOrHeapArray<int> candidates(count, kMemCulling);

#include "Runtime/Utilities/dynamic_array.h"

#include <type_traits>

template<class T, size_t StackBytes = 2000>
class StackOrHeapArray
{
    static_assert(std::is_trivially_copyable<T>::value, "plain elements only");

public:
    StackOrHeapArray(size_t count, MemLabelId label) : m_Heap(GetTempLabel(label))
    {
        if (count * sizeof(T) <= sizeof(m_Stack))
            m_Data = reinterpret_cast<T*>(m_Stack);
        else
        {
            m_Heap.resize_uninitialized(count);
            m_Data = m_Heap.data();
        }
    }
    StackOrHeapArray(const StackOrHeapArray&) = delete;
    StackOrHeapArray& operator=(const StackOrHeapArray&) = delete;

    T* data() { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }
    bool OnHeap() const { return m_Data != reinterpret_cast<const T*>(m_Stack); }

private:
    alignas(T) unsigned char m_Stack[StackBytes];
    dynamic_array<T> m_Heap;
    T* m_Data;
};
