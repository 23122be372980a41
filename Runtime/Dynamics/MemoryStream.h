#pragma once

// A growable block of memory behind the kit's stream: cooking writes into
// it, and kit meshes are read back from it. Values are stored in the
// machine's byte order.

#include "External/physicskit/PhysicsKit.h"

#include <cstdint>

class MemoryStream : public physicskit::Stream
{
public:
    explicit MemoryStream(uint32_t initialCapacity = 0);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Reads past the bytes written leave the destination untouched (the
    // fixed-size reads then answer 0).
    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) const override;

    // Grows by 4096 bytes for small writes, by twice the size for large ones.
    Stream& storeByte(uint8_t value) override { return storeBuffer(&value, sizeof(value)); }
    Stream& storeWord(uint16_t value) override { return storeBuffer(&value, sizeof(value)); }
    Stream& storeDword(uint32_t value) override { return storeBuffer(&value, sizeof(value)); }
    Stream& storeFloat(float value) override { return storeBuffer(&value, sizeof(value)); }
    Stream& storeDouble(double value) override { return storeBuffer(&value, sizeof(value)); }
    Stream& storeBuffer(const void* buffer, uint32_t size) override;

    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetWritePosition() const { return m_WritePosition; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    const uint8_t* GetData() const { return m_Buffer; }

private:
    template<class T>
    T Read() const
    {
        T value = T();
        readBuffer(&value, sizeof(T));
        return value;
    }

    bool m_OwnsBuffer;
    mutable uint32_t m_ReadPosition;
    uint32_t m_WritePosition;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
