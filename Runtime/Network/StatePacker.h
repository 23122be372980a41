#pragma once

// Reads and writes typed values on a bit stream for the multiplayer code, one
// call serving both directions. In the delta form (a new-state buffer given)
// each value is compared with the previous state and goes out only when it
// differs, announced by one change bit; the state bytes (values back to back in
// machine order) never go on the wire.

#include "External/peerkit/BitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

class StatePacker
{
public:
    // Plain form.
    StatePacker(PeerKit::BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading) {}
    // Delta form when newState is not null.
    StatePacker(PeerKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* previous,
                int previousSize, bool reading)
        : m_Stream(stream), m_Previous(previous), m_PreviousSize(previousSize), m_NewState(newState),
          m_Reading(reading)
    {
    }

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float tolerance);
    void Serialize(Vector3f& value, float tolerance);
    void Serialize(Quaternionf& value, float tolerance);
    void Serialize(NetworkViewID& value);
    // Plain form only: exactly length bytes (the caller sends the length first).
    void Serialize(uint8_t* bytes, int32_t& length);

    bool HasChanged() const { return m_Changed; }
    bool IsReading() const { return m_Reading; }
    bool IsDelta() const { return m_NewState != nullptr; }
    // False once any read ran short.
    bool Succeeded() const { return m_Success; }
    PeerKit::BitStream& GetStream() { return m_Stream; }

private:
    template <class T> void ReadPrevious(T& value);
    template <class T> void AppendState(const T& value);
    template <class T, class Differs, class WritePlain, class ReadPlain>
    void SerializeValue(T& value, Differs differs, WritePlain write, ReadPlain read);

    PeerKit::BitStream& m_Stream;
    int m_PreviousOffset = 0;
    const uint8_t* m_Previous = nullptr;
    int m_PreviousSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_Changed = false;
    bool m_Reading;
    bool m_Success = true;
};
