/*
 * Converts the engine's network messages to and from peer-layer bit streams. Fields carry no tags,
 * so each reader must take them in exactly the order and width its writer used. The set-player and
 * remove-calls readers skip the message ID byte themselves and need the stream positioned on it,
 * while the instantiation payload and the call header start directly with their fields. A reader
 * that returns false may already have overwritten some fields, so its result must then be
 * discarded.
 */
#include "Runtime/Network/NetworkMessages.h"

#include "Runtime/Network/StatePacker.h"

using PeerKit::BitStream;

namespace NetworkMessage
{
uint8_t PacketID(const uint8_t* data, uint32_t length)
{
    if (length == 0)
        return 0;
    // One ID byte and eight stamp bytes put the real ID at index 9; a stamped packet of exactly 9
    // bytes yields the stamp's own ID.
    if (data[0] == PeerKit::ID_TIMESTAMP && length > 9)
        return data[9];
    return data[0];
}

void WriteTimestamp(BitStream& out, uint64_t milliseconds)
{
    out.WriteU8(PeerKit::ID_TIMESTAMP);
    out.WriteU64(milliseconds);
}

bool ReadStampAndID(BitStream& in, double& seconds, uint8_t& id)
{
    seconds = -1.0;
    if (!in.ReadU8(id))
        return false;
    if (id != PeerKit::ID_TIMESTAMP)
        return true;
    uint64_t stamp = 0;
    if (in.ReadU64(stamp))
        seconds = double(stamp) / 1000.0;
    return in.ReadU8(id);
}

void SetPlayerID::Write(BitStream& out) const
{
    out.WriteU8(kSetPlayerID);
    // The reader skips this word unexamined, but dropping it would shift every later field.
    out.WriteU32(1);
    out.WriteI32(serverPlayer);
    out.WriteI32(clientPlayer);
    out.WriteI32(batchSize);
    out.WriteU32(uint32_t(batches.size()));
    for (uint32_t batch : batches)
        out.WriteU32(batch);
}

bool SetPlayerID::Read(BitStream& in)
{
    uint32_t ignored = 0, count = 0;
    if (!in.IgnoreBits(8) || !in.ReadU32(ignored) || !in.ReadI32(serverPlayer) || !in.ReadI32(clientPlayer) ||
        !in.ReadI32(batchSize) || !in.ReadU32(count))
        return false;
    // Checked before the resize, so a peer cannot force a large allocation: with 70 unread bits,
    // 70 / 32 = 2, and a count of 3 is refused. It also guarantees the bits for the unchecked
    // reads below.
    if (batchSize <= 0 || count > kMaxBatchesPerMessage || in.GetNumberOfUnreadBits() / 32 < count)
        return false;
    batches.resize(count);
    for (uint32_t& batch : batches)
        in.ReadU32(batch);
    return true;
}

void RemoveRPCs::Write(BitStream& out) const
{
    out.WriteU8(kRemoveRPCs);
    out.WriteI32(player);
    view.Write(out);
    out.WriteU32(groupMask);
}

bool RemoveRPCs::Read(BitStream& in)
{
    return in.IgnoreBits(8) && in.ReadI32(player) && view.Read(in) && in.ReadU32(groupMask);
}

void WriteClientInit(BitStream& out)
{
    out.WriteU8(kClientInit);
    out.WriteU32(kProtocolVersion);
}

namespace
{
// The instantiation payload goes through the packer in the plain form, one
// call list for both directions.
bool SerializeInstantiate(StatePacker& packer, InstantiatePayload& p)
{
    packer.Serialize(p.group);
    for (uint32_t& word : p.prefab)
    {
        // The word travels as a signed copy and is stored back, so reading fills the payload
        // through the same calls.
        int32_t value = int32_t(word);
        packer.Serialize(value);
        word = uint32_t(value);
    }
    char component = char(p.componentIndex);
    packer.Serialize(component);
    p.componentIndex = uint8_t(component);
    packer.Serialize(p.position, -1.0f);
    packer.Serialize(p.rotation, -1.0f);
    int32_t count = int32_t(p.viewIDs.size());
    packer.Serialize(count);
    if (packer.IsReading())
    {
        // Each compact ID takes at least 16 bits.
        const uint32_t room = packer.GetStream().GetNumberOfUnreadBits() / 16;
        // Until the packer is known to have succeeded, count may not come from the stream.
        if (!packer.Succeeded() || count < 0 || count > kMaxInstantiateViewIDs || uint32_t(count) > room)
            return false;
        p.viewIDs.resize(size_t(count));
    }
    for (NetworkViewID& id : p.viewIDs)
        packer.Serialize(id);
    return packer.Succeeded();
}
} // namespace

void InstantiatePayload::Write(BitStream& out) const
{
    StatePacker packer(out, false);
    SerializeInstantiate(packer, const_cast<InstantiatePayload&>(*this));
}

bool InstantiatePayload::Read(BitStream& in)
{
    StatePacker packer(in, true);
    return SerializeInstantiate(packer, *this);
}

void RPCHeader::Write(BitStream& out) const
{
    view.Write(out);
    const uint8_t bits = uint8_t(mode & 7);
    out.WriteBits(&bits, 3);
    // Modes 3 and 7 (3 plus the buffered bit) carry the relay flag; mode 5 gives 5 & 3 = 1 and
    // ends here.
    if ((mode & 3) == 3)
    {
        out.WriteBit(relayToTarget);
        if (relayToTarget)
            out.WriteI32(target);
    }
}

bool RPCHeader::Read(BitStream& in)
{
    uint8_t bits = 0;
    if (!view.Read(in) || !in.ReadBits(&bits, 3))
        return false;
    mode = bits;
    relayToTarget = false;
    if ((mode & 3) == 3)
    {
        if (!in.ReadBit(relayToTarget))
            return false;
        // Without the flag, target keeps its previous value.
        if (relayToTarget && !in.ReadI32(target))
            return false;
    }
    return true;
}
} // namespace NetworkMessage
