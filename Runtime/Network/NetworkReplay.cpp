// Sending to one player, and the replay of the RPC buffer to a joiner.
//
// A full buffer is thousands of calls: sent in the frame a player joins, it
// would stop that frame. So a joiner gets it a slice a frame, and whatever
// else is sent to it reliably meanwhile (relayed calls, instantiations,
// state) waits behind the replay and follows its last entry. Unreliable
// messages to it are dropped until then: they would arrive before the
// objects they are about.

#include "Runtime/Network/NetworkManager.h"

#include "Runtime/Utilities/Word.h"

#include <algorithm>

using namespace PeerKit;

bool NetworkManager::SendToPlayerNow(const NetworkPlayerRecord& player, const uint8_t* data, uint32_t length,
                                     PacketReliability reliability)
{
    if (!player.relayed)
        return m_Peer->Send(data, length, HIGH_PRIORITY, reliability, 0, player.address, false);
    BitStream relay;
    relay.WriteU8(NetworkMessage::kProxyServerMessage);
    player.address.Write(relay);
    relay.WriteBytes(data, length);
    return m_Peer->Send(relay, HIGH_PRIORITY, reliability, 0, m_ProxyAddress, false);
}

bool NetworkManager::SendCallToPlayerNow(const NetworkPlayerRecord& player, const char* name, const BitStream& stream,
                                         const uint64_t* timestamp)
{
    if (!player.relayed)
        return m_Peer->RPC(name, stream.GetData(), stream.GetNumberOfBitsUsed(), HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                           player.address, false, timestamp);
    BitStream call;
    WriteRPCPacket(call, name, stream.GetData(), stream.GetNumberOfBitsUsed(), timestamp);
    return SendToPlayerNow(player, call.GetData(), call.GetNumberOfBytesUsed(), RELIABLE_ORDERED);
}

bool NetworkManager::SendToPlayer(const NetworkPlayerRecord& player, const BitStream& message,
                                  PacketReliability reliability)
{
    BufferReplay* replay = FindReplay(player.address);
    if (replay == nullptr)
        return SendToPlayerNow(player, message.GetData(), message.GetNumberOfBytesUsed(), reliability);
    if (reliability == UNRELIABLE || reliability == UNRELIABLE_SEQUENCED)
        return true;
    if (replay->heldBytes + message.GetNumberOfBytesUsed() > kMaxHeldBytesPerJoiner)
    {
        // More waits than the joiner may hold: the rest of its replay and
        // what waits behind it go now, and this message after them.
        NetworkInfo(Format("Player %d: the rest of the buffered calls sent at once, %d kilobytes waited behind them",
                           player.playerID, int(replay->heldBytes / 1024)));
        ContinueReplay(*replay, true);
        DropReplay(player.address);
        return SendToPlayerNow(player, message.GetData(), message.GetNumberOfBytesUsed(), reliability);
    }
    replay->held.push_back({std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed()),
                            reliability});
    replay->heldBytes += message.GetNumberOfBytesUsed();
    return true;
}

bool NetworkManager::SendCallToPlayer(const NetworkPlayerRecord& player, const char* name, const BitStream& stream,
                                      const uint64_t* timestamp)
{
    if (FindReplay(player.address) == nullptr)
        return SendCallToPlayerNow(player, name, stream, timestamp);
    BitStream call;
    WriteRPCPacket(call, name, stream.GetData(), stream.GetNumberOfBitsUsed(), timestamp);
    return SendToPlayer(player, call, RELIABLE_ORDERED);
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& player)
{
    if (m_RPCBuffer.empty())
        return;
    DropReplay(player.address);
    BufferReplay replay;
    replay.address = player.address;
    replay.playerID = player.playerID;
    replay.entries.assign(m_RPCBuffer.begin(), m_RPCBuffer.end());
    replay.timestamp = GetTime();
    // Its first slice goes at the end of this frame, with every replay's next.
    m_Replays.push_back(std::move(replay));
}

bool NetworkManager::IsReplayingBufferTo(int playerID) const
{
    return std::any_of(m_Replays.begin(), m_Replays.end(),
                       [&](const BufferReplay& replay) { return replay.playerID == playerID; });
}

BufferReplay* NetworkManager::FindReplay(const SystemAddress& address)
{
    for (BufferReplay& replay : m_Replays)
        if (replay.address == address)
            return &replay;
    return nullptr;
}

void NetworkManager::DropReplay(const SystemAddress& address)
{
    m_Replays.erase(std::remove_if(m_Replays.begin(), m_Replays.end(),
                                   [&](const BufferReplay& replay) { return replay.address == address; }),
                    m_Replays.end());
}

void NetworkManager::ContinueReplays()
{
    for (size_t i = 0; i < m_Replays.size();)
    {
        if (ContinueReplay(m_Replays[i], false))
            ++i;
        else
            m_Replays.erase(m_Replays.begin() + std::ptrdiff_t(i));
    }
}

bool NetworkManager::ContinueReplay(BufferReplay& replay, bool all)
{
    const NetworkPlayerRecord* player = FindPlayerByAddress(replay.address);
    if (player == nullptr || player->playerID != replay.playerID)
        return false;
    // A refused send means the joiner has gone: it gets nothing more.
    size_t calls = 0, bytes = 0;
    while (replay.next < replay.entries.size())
    {
        const BufferedRPC& entry = *replay.entries[replay.next];
        if (!all && calls > 0 && (calls >= kReplayCallsPerFrame || bytes + entry.bytes > kReplayBytesPerFrame))
            return true;
        if (!SendCallToPlayerNow(*player, entry.name.c_str(), entry.data, &replay.timestamp))
        {
            Report(player->relayed ? "Couldn't send buffered RPCs to proxied client" : "Couldn't send buffered RPCs to client");
            return false;
        }
        ++replay.next;
        ++calls;
        bytes += entry.bytes;
    }
    for (const BufferReplay::Held& message : replay.held)
        if (!SendToPlayerNow(*player, message.bytes.data(), uint32_t(message.bytes.size()), message.reliability))
        {
            Report(Format("Couldn't send what waited behind the buffered RPCs to player %d", player->playerID));
            break;
        }
    return false;
}
