#include "Runtime/Network/NetworkViewIDAllocator.h"

#include <algorithm>

void NetworkViewIDAllocator::Initialize(int batchSize, int minimumAvailable, int serverPlayer, int localPlayer)
{
    m_BatchSize = batchSize > 0 ? batchSize : 50;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayer = serverPlayer;
    m_LocalPlayer = localPlayer;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_AvailableRanges.clear();
    m_OutstandingRequests = 0;
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.m_Type == NetworkViewID::kSceneID)
        return m_ServerPlayer;
    const uint32_t batch = id.m_ID / uint32_t(m_BatchSize);
    if (m_ReceivedBatches.empty())
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    const bool ours = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end();
    return ours ? m_LocalPlayer : m_ServerPlayer;
}

uint32_t NetworkViewIDAllocator::AllocateBatch(int player)
{
    m_BatchOwners.push_back(player);
    return uint32_t(m_BatchOwners.size() - 1);
}

void NetworkViewIDAllocator::FeedAvailableBatch(uint32_t batch)
{
    m_ReceivedBatches.push_back(batch);
    m_AvailableRanges.push_back(Range{batch * uint32_t(m_BatchSize), uint32_t(m_BatchSize)});
}

void NetworkViewIDAllocator::AllocateServerBatch()
{
    const uint32_t batch = AllocateBatch(m_LocalPlayer);
    m_AvailableRanges.push_back(Range{batch * uint32_t(m_BatchSize), uint32_t(m_BatchSize)});
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    while (!m_AvailableRanges.empty())
    {
        Range& range = m_AvailableRanges.front();
        if (range.count == 0)
        {
            m_AvailableRanges.erase(m_AvailableRanges.begin());
            continue;
        }
        // ID 0 would read as the unassigned ID: it is skipped.
        const uint32_t id = range.first;
        ++range.first;
        --range.count;
        if (id != 0)
            return NetworkViewID::Allocated(id);
    }
    return NetworkViewID();
}

int NetworkViewIDAllocator::AvailableCount() const
{
    int count = 0;
    for (const Range& range : m_AvailableRanges)
        count += int(range.count);
    return count;
}

int NetworkViewIDAllocator::BatchesOwnedBy(int player) const
{
    return int(std::count(m_BatchOwners.begin(), m_BatchOwners.end(), player));
}
