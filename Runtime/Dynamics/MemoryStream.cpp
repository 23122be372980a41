/*
 * Keeps separate read and write positions over one heap block, so cooked data is appended by
 * storeBuffer and taken back from the start by readBuffer.
 */
#include "Runtime/Dynamics/MemoryStream.h"

#include "Runtime/Allocator/MemoryManager.h"

#include <cstring>

MemoryStream::MemoryStream(uint32_t initialCapacity)
    : m_OwnsBuffer(true), m_ReadPosition(0), m_WritePosition(0), m_Capacity(initialCapacity), m_Buffer(nullptr)
{
    if (initialCapacity > 0)
        m_Buffer = static_cast<uint8_t*>(ORDEL_MALLOC(kMemPhysicsCooking, initialCapacity));
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer && m_Buffer != nullptr)
        ORDEL_FREE(kMemPhysicsCooking, m_Buffer);
}

void MemoryStream::readBuffer(void* buffer, uint32_t size) const
{
    // Bounded by what was written: the rest of the capacity holds no data.
    if (uint64_t(m_ReadPosition) + size > m_WritePosition)
        return;
    std::memcpy(buffer, m_Buffer + m_ReadPosition, size);
    // A refused read returns before this, so the position stays put.
    m_ReadPosition += size;
}

physicskit::Stream& MemoryStream::storeBuffer(const void* buffer, uint32_t size)
{
    // The sum is taken in 64 bits so it can't wrap. A write that would exactly fill the block also
    // grows it. With capacity 4096 and 4 bytes written, storing 5000 adds 10000 and gives 14096.
    if (uint64_t(m_WritePosition) + size >= m_Capacity)
    {
        const uint64_t increment = size < 4097 ? 4096u : uint64_t(size) * 2u;
        const uint64_t capacity = uint64_t(m_Capacity) + increment;
        uint8_t* grown = static_cast<uint8_t*>(ORDEL_MALLOC(kMemPhysicsCooking, size_t(capacity)));
        if (m_Buffer != nullptr)
        {
            std::memcpy(grown, m_Buffer, m_WritePosition);
            ORDEL_FREE(kMemPhysicsCooking, m_Buffer);
        }
        m_Buffer = grown;
        m_Capacity = uint32_t(capacity);
    }
    std::memcpy(m_Buffer + m_WritePosition, buffer, size);
    m_WritePosition += size;
    return *this;
}
