#pragma once

// The name of a networked object on the wire: a scene ID (baked into a level
// and made unique per loaded level by its level prefix) or an ID allocated
// from a batch the server handed out.

#include "External/peerkit/BitStream.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <cstdint>
#include <string>

struct NetworkViewID
{
    // Stored as m_ID and m_Type; the level prefix is set at load.
    DECLARE_SERIALIZE_NO_PPTR(NetworkViewID)

    enum
    {
        kAllocatedID = 0,
        kSceneID = 1
    };

    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    uint32_t m_Type = kAllocatedID;

    static NetworkViewID Scene(uint32_t id, uint32_t prefix = 0) { return NetworkViewID{prefix, id, kSceneID}; }
    static NetworkViewID Allocated(uint32_t id) { return NetworkViewID{0, id, kAllocatedID}; }
    void SetSceneID(uint32_t id) { *this = Scene(id); }
    void SetAllocatedID(uint32_t id) { *this = Allocated(id); }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }
    bool IsSceneID() const { return m_Type == kSceneID; }
    bool IsUnassigned() const { return m_LevelPrefix == 0 && m_ID == 0 && m_Type == 0; }

    bool operator==(const NetworkViewID& o) const
    {
        return m_LevelPrefix == o.m_LevelPrefix && m_ID == o.m_ID && m_Type == o.m_Type;
    }
    bool operator!=(const NetworkViewID& o) const { return !(*this == o); }

    // The compact form: 16 bits for small IDs, 32 bits otherwise; an ID out
    // of every range writes nothing (false).
    bool Write(PeerKit::BitStream& stream) const;
    // False (and the unassigned ID) when the stream is too short or holds the
    // reserved 64-bit form.
    bool Read(PeerKit::BitStream& stream);
    // "SceneID: %lu Level Prefix: %lu" or "AllocatedID: %ld".
    std::string ToString() const;
};

template<class TransferFunction>
void NetworkViewID::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ID, "m_ID");
    transfer.Transfer(m_Type, "m_Type");
}
