/*
 * Stores elements in one contiguous block taken under a memory label, growing it as elements are
 * added. Slots below m_Size hold live objects and those from there to m_Capacity are raw memory,
 * so methods construct with placement new and destroy explicitly. Growth goes through Reallocate,
 * which may move the block and so invalidate pointers, references and iterators into it. Methods
 * that take values or ranges therefore copy those that may lie in the array before relocating or
 * shifting. Compile-time branches choose byte moves for trivially copyable types and element-wise
 * moves for the rest.
 */
#pragma once

// Growable array that carries its memory label; the std::vector subset the
// engine uses. Memory is taken through the memory manager with this header as
// the allocation source. Elements may be any movable type; trivially copyable
// elements are moved with memcpy and grown with ReallocateWithLabel.
//
//   dynamic_array<Keyframe> keys(kMemAnimation);

#include "Runtime/Allocator/MemoryManager.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// Align is at least the default memory alignment and rises to alignof(T) for stricter types; it is
// passed along with every allocation.
template<class T, size_t Align = (alignof(T) > size_t(kDefaultMemoryAlignment) ? alignof(T) : size_t(kDefaultMemoryAlignment))>
class dynamic_array
{
public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef T& reference;
    typedef const T& const_reference;
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;

    explicit dynamic_array(MemLabelId label = kMemDynamicArray) noexcept
        : m_Data(nullptr), m_Size(0), m_Capacity(0), m_Label(label) {}

    // Delegating first leaves a complete, empty array. If an element constructor then throws, the
    // destructor still runs and releases what was built.
    explicit dynamic_array(size_t count, MemLabelId label = kMemDynamicArray)
        : dynamic_array(label)
    {
        resize(count);
    }

    dynamic_array(size_t count, const T& value, MemLabelId label = kMemDynamicArray)
        : dynamic_array(label)
    {
        resize(count, value);
    }

    dynamic_array(std::initializer_list<T> values, MemLabelId label = kMemDynamicArray)
        : dynamic_array(label)
    {
        assign(values.begin(), values.end());
    }

    // A copy keeps the source's label.
    dynamic_array(const dynamic_array& other)
        : dynamic_array(other.m_Label)
    {
        assign(other.begin(), other.end());
    }

    // The source is left empty but usable: it keeps its label and no longer refers to the block,
    // so the block is freed once.
    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Size(other.m_Size), m_Capacity(other.m_Capacity), m_Label(other.m_Label)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }

    ~dynamic_array()
    {
        DestroyRange(m_Data, m_Data + m_Size);
        // Elements go first, then their memory. The label still matches the one the block was
        // taken under, because it changes only while no memory is held or together with the block.
        FreeWithLabel(m_Data, m_Label);
    }

    // Assignment copies the elements; the array keeps its own label.
    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }

    // Moving takes the other array's memory and, with it, its label.
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            // After the swap tmp owns the old elements and frees them under their old label on
            // leaving the scope, while other is already empty.
            dynamic_array tmp(std::move(other));
            swap(tmp);
        }
        return *this;
    }

    MemLabelId get_memory_label() const { return m_Label; }
    // Changing the label is only possible while no memory is held.
    bool set_memory_label(MemLabelId label)
    {
        if (m_Data != nullptr)
            return false;
        m_Label = label;
        return true;
    }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    size_t max_size() const { return std::numeric_limits<size_t>::max() / sizeof(T); }

    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }

    // Neither this operator nor front and back check bounds; the caller must ensure that the
    // element exists.
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    void reserve(size_t count)
    {
        if (count > m_Capacity)
            Reallocate(count);
    }

    void shrink_to_fit()
    {
        // On an empty array this asks for capacity 0, which releases the block altogether.
        if (m_Capacity > m_Size)
            Reallocate(m_Size);
    }

    // New elements are value-initialised (zero for arithmetic types).
    void resize(size_t count)
    {
        // Growing takes exactly the requested count, without doubling. Shrinking destroys the tail
        // but keeps the capacity.
        if (count > m_Size)
        {
            reserve(count);
            for (T* p = m_Data + m_Size; p != m_Data + count; ++p)
                new (p) T();
        }
        else
            DestroyRange(m_Data + count, m_Data + m_Size);
        m_Size = count;
    }

    void resize(size_t count, const T& value)
    {
        if (count > m_Size)
        {
            // The value may be an element of this array, and relocation would leave the reference
            // dangling. The repeated call passes a local copy, so it does not come back here.
            // Without relocation the element stays in place and can be read directly.
            if (count > m_Capacity && IsInside(&value))
            {
                T copy(value);
                resize(count, copy);
                return;
            }
            reserve(count);
            for (T* p = m_Data + m_Size; p != m_Data + count; ++p)
                new (p) T(value);
        }
        else
            DestroyRange(m_Data + count, m_Data + m_Size);
        m_Size = count;
    }

    // New elements are left uninitialised; only for trivial element types.
    void resize_uninitialized(size_t count)
    {
        // Skipping construction, and destruction when shrinking, is valid only if both are
        // trivial, hence the compile-time check.
        static_assert(std::is_trivially_default_constructible<T>::value && std::is_trivially_destructible<T>::value,
                      "resize_uninitialized needs a trivial element type");
        reserve(count);
        m_Size = count;
    }

    void clear()
    {
        DestroyRange(m_Data, m_Data + m_Size);
        m_Size = 0;
    }

    void push_back(const T& value)
    {
        // Growing would move the element that value refers to before it is read, so it is copied
        // out first. With spare capacity nothing moves and the copy is saved.
        if (m_Size == m_Capacity && IsInside(&value))
        {
            T copy(value);
            emplace_back(std::move(copy));
            return;
        }
        emplace_back(value);
    }

    void push_back(T&& value)
    {
        if (m_Size == m_Capacity && IsInside(&value))
        {
            T copy(std::move(value));
            emplace_back(std::move(copy));
            return;
        }
        emplace_back(std::move(value));
    }

    template<class... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_Size == m_Capacity)
            Grow(m_Size + 1);
        // The size is raised only after the construction, so a throwing constructor leaves the
        // array with its previous elements.
        T* p = new (m_Data + m_Size) T(std::forward<Args>(args)...);
        ++m_Size;
        return *p;
    }

    // The array must not be empty: the size is unsigned, and 0 would wrap to a huge number.
    void pop_back()
    {
        --m_Size;
        m_Data[m_Size].~T();
    }

    iterator insert(const_iterator position, const T& value) { return insert(position, size_t(1), value); }

    iterator insert(const_iterator position, T&& value)
    {
        // The position is kept as an index because OpenGap may relocate the block, after which the
        // old pointer is useless.
        size_t index = position - m_Data;
        // Taken out before the gap opens, as value may be one of the elements about to be shifted.
        T copy(std::move(value));
        OpenGap(index, 1);
        new (m_Data + index) T(std::move(copy));
        return m_Data + index;
    }

    iterator insert(const_iterator position, size_t count, const T& value)
    {
        size_t index = position - m_Data;
        if (count == 0)
            return m_Data + index;
        T copy(value); // value may live inside this array
        OpenGap(index, count);
        for (size_t i = 0; i < count; ++i)
            new (m_Data + index + i) T(copy);
        return m_Data + index;
    }

    // The unnamed template parameter removes this overload for types that are not iterators.
    // Otherwise insert(position, 2, 7) on an array of int would match it better than the count and
    // value form.
    template<class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    iterator insert(const_iterator position, InputIt first, InputIt last)
    {
        size_t index = position - m_Data;
        dynamic_array tmp(m_Label); // the range may alias this array
        tmp.assign(first, last);
        if (tmp.m_Size == 0)
            return m_Data + index;
        OpenGap(index, tmp.m_Size);
        for (size_t i = 0; i < tmp.m_Size; ++i)
            new (m_Data + index + i) T(std::move(tmp.m_Data[i]));
        return m_Data + index;
    }

    iterator erase(const_iterator position) { return erase(position, position + 1); }

    // Closes the hole by moving the tail down and returns the position of the element that
    // followed the erased ones. Erasing indexes 1 and 2 of five moves elements 3 and 4 to 1 and 2,
    // then destroys slots 3 and 4. The capacity stays.
    iterator erase(const_iterator first, const_iterator last)
    {
        size_t index = first - m_Data;
        size_t count = last - first;
        if (count == 0)
            return m_Data + index;
        T* dst = m_Data + index;
        T* src = dst + count;
        T* end = m_Data + m_Size;
        // The areas can overlap, which memmove allows and memcpy does not.
        if constexpr (std::is_trivially_copyable<T>::value)
            std::memmove(static_cast<void*>(dst), src, (end - src) * sizeof(T));
        else
        {
            for (; src != end; ++dst, ++src)
                *dst = std::move(*src);
            DestroyRange(dst, end);
        }
        m_Size -= count;
        return m_Data + index;
    }

    template<class InputIt, class = typename std::iterator_traits<InputIt>::iterator_category>
    void assign(InputIt first, InputIt last)
    {
        // Forward iterators can be walked twice, so the range is counted first and at most one
        // allocation is made. Single-pass input iterators would be used up by counting, so they
        // are appended one at a time.
        if constexpr (std::is_base_of<std::forward_iterator_tag, typename std::iterator_traits<InputIt>::iterator_category>::value)
        {
            size_t count = std::distance(first, last);
            if (count > m_Capacity)
            {
                // Copy before dropping the old memory: the range may alias it.
                dynamic_array tmp(m_Label);
                tmp.Reallocate(count);
                for (; first != last; ++first)
                    tmp.emplace_back(*first);
                swap(tmp);
                return;
            }
            // Fits: copy over the live elements, construct the rest.
            size_t i = 0;
            // With three live elements and five new values, three are assigned and two
            // constructed; with five live and three new, the last two are destroyed. The size is
            // corrected before appending, which cannot reallocate because the count fits.
            for (; i < m_Size && first != last; ++i, ++first)
                m_Data[i] = *first;
            DestroyRange(m_Data + i, m_Data + m_Size);
            m_Size = i;
            for (; first != last; ++first)
                emplace_back(*first);
        }
        else
        {
            clear();
            for (; first != last; ++first)
                emplace_back(*first);
        }
    }

    void assign(size_t count, const T& value)
    {
        // Copied before clear, which would destroy value if it were one of the elements.
        T copy(value);
        clear();
        resize(count, copy);
    }

    // Exchanges contents and labels.
    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
        std::swap(m_Label, other.m_Label);
    }

    bool operator==(const dynamic_array& other) const
    {
        // Labels and capacities play no part in equality, just the sizes and the elements in
        // order.
        if (m_Size != other.m_Size)
            return false;
        for (size_t i = 0; i < m_Size; ++i)
            if (!(m_Data[i] == other.m_Data[i]))
                return false;
        return true;
    }
    bool operator!=(const dynamic_array& other) const { return !(*this == other); }

private:
    bool IsInside(const T* p) const { return p >= m_Data && p < m_Data + m_Size; }

    static void DestroyRange(T* first, T* last)
    {
        if constexpr (!std::is_trivially_destructible<T>::value)
            for (; first != last; ++first)
                first->~T();
    }

    // Grows to at least `needed`, doubling so that push_back is amortised O(1).
    void Grow(size_t needed)
    {
        // Halving the limit avoids overflow in the doubling. A full array of 4 grows to 8 for one
        // more element, but to 14 when ten are inserted; from capacity 0, where doubling gives 0,
        // needed decides.
        size_t doubled = m_Capacity > max_size() / 2 ? max_size() : m_Capacity * 2;
        Reallocate(needed > doubled ? needed : doubled);
    }

    // Moves elements [index, size) up by count, leaving raw storage at index.
    void OpenGap(size_t index, size_t count)
    {
        // Written as a subtraction because m_Size + count could wrap and look small.
        if (count > max_size() - m_Size)
            Reallocate(std::numeric_limits<size_t>::max()); // cannot be had: the memory manager reports it
        if (m_Size + count > m_Capacity)
            Grow(m_Size + count);
        T* first = m_Data + index;
        T* last = m_Data + m_Size;
        if constexpr (std::is_trivially_copyable<T>::value)
            std::memmove(static_cast<void*>(first + count), first, (last - first) * sizeof(T));
        else
        {
            // Move-construct into the raw tail, then shift the rest backwards
            // and leave the gap holding destroyed (raw) slots.
            for (T* src = last; src != first;)
            {
                --src;
                new (src + count) T(std::move(*src));
                src->~T();
            }
        }
        // From here the size includes the raw slots, so the caller must construct all of them
        // before the array is used or destroyed.
        m_Size += count;
    }

    // Changes the capacity and keeps the elements and m_Size. The new capacity must not be below
    // m_Size, or the elements would not fit.
    void Reallocate(size_t newCapacity)
    {
        if (newCapacity == 0)
        {
            FreeWithLabel(m_Data, m_Label);
            m_Data = nullptr;
            m_Capacity = 0;
            return;
        }
        // A product that would overflow is replaced by the largest size, since a wrapped product
        // could ask for a block far too small.
        size_t bytes = newCapacity > max_size() ? std::numeric_limits<size_t>::max() : newCapacity * sizeof(T);
        if constexpr (std::is_trivially_copyable<T>::value)
        {
            m_Data = static_cast<T*>(ReallocateWithLabel(m_Data, bytes, Align, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
        }
        else
        {
            T* newData = static_cast<T*>(AllocateWithLabel(bytes, Align, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
            for (size_t i = 0; i < m_Size; ++i)
            {
                // Each element is moved and its source destroyed at once, so the old block holds
                // no live objects when it is freed.
                new (newData + i) T(std::move(m_Data[i]));
                m_Data[i].~T();
            }
            FreeWithLabel(m_Data, m_Label);
            m_Data = newData;
        }
        m_Capacity = newCapacity;
    }

    // Null exactly while m_Capacity is 0; otherwise the array is the owner of the block.
    T* m_Data;
    size_t m_Size;
    size_t m_Capacity;
    MemLabelId m_Label;
};
