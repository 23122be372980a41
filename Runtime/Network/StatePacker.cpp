#include "Runtime/Network/StatePacker.h"

#include <cmath>
#include <cstring>

using PeerKit::BitStream;

template <class T> void StatePacker::ReadPrevious(T& value)
{
    // Values past the end of the previous state read as zero.
    if (m_Previous != nullptr && m_PreviousOffset + int(sizeof(T)) <= m_PreviousSize)
        std::memcpy(static_cast<void*>(&value), m_Previous + m_PreviousOffset, sizeof(T));
    else
    {
        const uint8_t zero[sizeof(T)] = {};
        std::memcpy(static_cast<void*>(&value), zero, sizeof(T));
    }
    m_PreviousOffset += int(sizeof(T));
}

template <class T> void StatePacker::AppendState(const T& value)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    m_NewState->insert(m_NewState->end(), bytes, bytes + sizeof(T));
}

template <class T, class Differs, class WritePlain, class ReadPlain>
void StatePacker::SerializeValue(T& value, Differs differs, WritePlain write, ReadPlain read)
{
    if (m_NewState == nullptr)
    {
        if (m_Reading)
            m_Success &= read(value);
        else
        {
            write(value);
            m_Changed = true;
        }
        return;
    }
    T previous;
    ReadPrevious(previous);
    if (!m_Reading)
    {
        if (differs(value, previous))
        {
            m_Stream.WriteBit(true);
            write(value);
            AppendState(value);
            m_Changed = true;
        }
        else
        {
            m_Stream.WriteBit(false);
            AppendState(previous);
        }
        return;
    }
    bool changed = false;
    m_Success &= m_Stream.ReadBit(changed);
    if (changed)
        m_Success &= read(value);
    else
        value = previous;
    AppendState(value);
}

namespace
{
bool FloatDiffers(float a, float b, float tolerance)
{
    return !(std::fabs(a - b) < tolerance);
}
} // namespace

void StatePacker::Serialize(bool& value)
{
    if (m_Reading)
    {
        bool bit = value;
        const bool ok = m_Stream.ReadBit(bit);
        m_Success &= ok;
        if (ok)
            value = bit;
        if (m_NewState != nullptr)
        {
            uint8_t previous;
            ReadPrevious(previous);
            AppendState(uint8_t(value ? 1 : 0));
        }
        return;
    }
    m_Stream.WriteBit(value);
    if (m_NewState == nullptr)
    {
        m_Changed = true;
        return;
    }
    uint8_t previous;
    ReadPrevious(previous);
    const uint8_t current = value ? 1 : 0;
    if (current != previous)
        m_Changed = true;
    AppendState(current);
}

void StatePacker::Serialize(char& value)
{
    SerializeValue(
        value, [](char a, char b) { return a != b; }, [this](char v) { m_Stream.WriteU8(uint8_t(v)); },
        [this](char& v) {
            uint8_t byte;
            if (!m_Stream.ReadU8(byte))
                return false;
            v = char(byte);
            return true;
        });
}

void StatePacker::Serialize(int32_t& value)
{
    SerializeValue(
        value, [](int32_t a, int32_t b) { return a != b; }, [this](int32_t v) { m_Stream.WriteI32(v); },
        [this](int32_t& v) { return m_Stream.ReadI32(v); });
}

void StatePacker::Serialize(float& value, float tolerance)
{
    SerializeValue(
        value, [tolerance](float a, float b) { return FloatDiffers(a, b, tolerance); },
        [this](float v) { m_Stream.WriteFloat(v); }, [this](float& v) { return m_Stream.ReadFloat(v); });
}

void StatePacker::Serialize(Vector3f& value, float tolerance)
{
    Serialize(value.x, tolerance);
    Serialize(value.y, tolerance);
    Serialize(value.z, tolerance);
}

void StatePacker::Serialize(Quaternionf& value, float tolerance)
{
    Serialize(value.x, tolerance);
    Serialize(value.y, tolerance);
    Serialize(value.z, tolerance);
    Serialize(value.w, tolerance);
}

void StatePacker::Serialize(NetworkViewID& value)
{
    SerializeValue(
        value, [](const NetworkViewID& a, const NetworkViewID& b) { return a != b; },
        [this](const NetworkViewID& v) { v.Write(m_Stream); }, [this](NetworkViewID& v) { return v.Read(m_Stream); });
}

void StatePacker::Serialize(uint8_t* bytes, int32_t& length)
{
    if (length <= 0)
        return;
    if (m_Reading)
        m_Success &= m_Stream.ReadBytes(bytes, size_t(length));
    else
    {
        m_Stream.WriteBytes(bytes, size_t(length));
        m_Changed = true;
    }
}
