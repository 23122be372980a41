#pragma once

// Batch bookkeeping of allocated view IDs. The server records which player
// owns each batch it hands out; a client keeps the batches it was given and
// takes single IDs from them.

#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

class NetworkViewIDAllocator
{
public:
    NetworkViewIDAllocator() { Initialize(50, 100, 0, -1); }

    void Initialize(int batchSize, int minimumAvailable, int serverPlayer, int localPlayer);
    // The owner player of an ID; -1 when none is recorded.
    int FindOwner(const NetworkViewID& id) const;
    // Server: the next batch number, now owned by the player.
    uint32_t AllocateBatch(int player);
    void FeedAvailableBatch(uint32_t batch);
    // Server: a batch for its own objects, recorded as owned by the local
    // player (the server is no receiver of batches).
    void AllocateServerBatch();
    // An ID from the received batches; the unassigned ID when none is left.
    NetworkViewID AllocateViewID();
    // IDs left in the received batches.
    int AvailableCount() const;
    // Batches a player owns (server side).
    int BatchesOwnedBy(int player) const;

    int GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailable() const { return m_MinimumAvailable; }
    int& OutstandingRequests() { return m_OutstandingRequests; }

private:
    struct Range
    {
        uint32_t first;
        uint32_t count;
    };
    std::vector<int32_t> m_BatchOwners;
    std::vector<uint32_t> m_ReceivedBatches;
    std::vector<Range> m_AvailableRanges;
    int m_BatchSize = 50;
    int m_MinimumAvailable = 100;
    int m_OutstandingRequests = 0;
    int m_LocalPlayer = -1;
    int m_ServerPlayer = 0;
};
