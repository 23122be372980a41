#pragma once

// Growable bit set stored as 32-bit words: bit n is bit (n & 31) of word
// (n >> 5). Bits past the size in the last word are kept zero, so growing
// with a fill value gives exactly the new bits that value.

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

// Bit n of a set of 32-bit words. Unchecked: n must be less than the number
// of bits the caller allocated.
inline bool BitSetTest(const uint32_t* words, size_t n)
{
    return (words[n >> 5] >> (n & 31)) & 1u;
}

class DynamicBitset
{
public:
    explicit DynamicBitset(MemLabelId label = kMemDynamicArray) : m_Words(label), m_BitCount(0) {}
    explicit DynamicBitset(size_t bitCount, bool fill = false, MemLabelId label = kMemDynamicArray)
        : m_Words(label), m_BitCount(0)
    {
        Resize(bitCount, fill);
    }

    size_t size() const { return m_BitCount; }
    bool empty() const { return m_BitCount == 0; }

    // Grows or shrinks to bitCount bits; new bits take the fill value.
    void Resize(size_t bitCount, bool fill = false)
    {
        size_t oldCount = m_BitCount;
        if (bitCount > oldCount && fill)
        {
            // Fill the unused tail of the current last word first.
            size_t end = bitCount < ((oldCount + 31) & ~size_t(31)) ? bitCount : ((oldCount + 31) & ~size_t(31));
            for (size_t i = oldCount; i < end; ++i)
                m_Words[i >> 5] |= 1u << (i & 31);
        }
        m_Words.resize((bitCount + 31) >> 5, fill ? 0xFFFFFFFFu : 0u);
        m_BitCount = bitCount;
        ClearTail();
    }
    void resize(size_t bitCount, bool fill = false) { Resize(bitCount, fill); }

    // Sets or clears one bit; an index at or past the size changes nothing.
    void SetBit(size_t index, bool value = true)
    {
        if (index >= m_BitCount)
            return;
        uint32_t mask = 1u << (index & 31);
        if (value)
            m_Words[index >> 5] |= mask;
        else
            m_Words[index >> 5] &= ~mask;
    }

    // False for an index at or past the size.
    bool Test(size_t index) const
    {
        return index < m_BitCount && BitSetTest(m_Words.data(), index);
    }
    bool operator[](size_t index) const { return Test(index); }

    void PushBack(bool value)
    {
        Resize(m_BitCount + 1, value);
    }

    void Clear()
    {
        m_Words.clear();
        m_BitCount = 0;
    }

    const uint32_t* GetWords() const { return m_Words.data(); }
    size_t GetWordCount() const { return m_Words.size(); }

private:
    void ClearTail()
    {
        if (m_BitCount & 31)
            m_Words.back() &= (1u << (m_BitCount & 31)) - 1u;
    }

    dynamic_array<uint32_t> m_Words;
    size_t m_BitCount;
};

inline bool BitSetTest(const DynamicBitset& bits, size_t n)
{
    return BitSetTest(bits.GetWords(), n);
}
