#include "Runtime/GameCode/CallDelayed.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

namespace
{
double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

int CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}
} // namespace

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Nodes("DelayedCallManager", kMemNewDelete), m_Queue(&m_Nodes), m_Tails(),
      m_NextTail(0), m_ByObject(&m_Nodes), m_NextSerial(0), m_PassDepth(0)
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

template<class TransferFunction>
void DelayedCallManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void DelayedCallManager::CallDelayed(DelayedCall* callback, int instanceID, float time, void* userData,
                                     float repeatRate, CleanupUserData* cleanup, int mode)
{
    uint32_t index;
    if (!m_FreeSlots.empty())
    {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    }
    else
    {
        index = uint32_t(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    Callback& entry = slot.callback;
    entry.time = CurrentTime() + time;
    entry.repeatRate = repeatRate;
    entry.frame = (mode & kWaitForNextFrame) != 0 ? CurrentFrame() + 1 : 0;
    entry.instanceID = instanceID;
    entry.mode = mode;
    entry.call = callback;
    entry.userData = userData;
    entry.cleanup = cleanup;
    entry.serial = m_NextSerial++;
    slot.live = true;
    slot.queued = Enqueue(entry.time, entry.serial, index);
    m_ByObject.emplace(instanceID, index);
}

DelayedCallManager::Queue::iterator DelayedCallManager::Enqueue(double time, uint64_t serial, uint32_t slot)
{
    // The serial is the largest yet: the call goes after every call of its
    // time, just before the first call of a later time (a hint that proves
    // wrong costs only the walk it would have saved).
    for (Tail& tail : m_Tails)
        if (tail.known && tail.time == time)
        {
            // The end is asked for, not stepped to: stepping past the last
            // call climbs the whole tree.
            const Queue::iterator next = tail.last == std::prev(m_Queue.end()) ? m_Queue.end() : std::next(tail.last);
            tail.last = m_Queue.emplace_hint(next, Key{time, serial, slot});
            return tail.last;
        }
    Tail& tail = m_Tails[m_NextTail++ % kTails];
    tail.time = time;
    tail.last = m_Queue.insert(Key{time, serial, slot}).first;
    tail.known = true;
    return tail.last;
}

void DelayedCallManager::Dequeue(Queue::iterator queued)
{
    for (Tail& tail : m_Tails)
        if (tail.known && tail.last == queued)
        {
            // The call before it, if of the same time, is now the latest:
            // a call registered and cancelled before the next one (a start
            // cancelled as it runs early) keeps the next one a single step.
            if (queued != m_Queue.begin() && std::prev(queued)->time == tail.time)
                tail.last = std::prev(queued);
            else
                tail.known = false;
        }
    m_Queue.erase(queued);
}

void DelayedCallManager::FreeSlot(uint32_t index)
{
    Slot& slot = m_Slots[index];
    Dequeue(slot.queued);
    slot.live = false;
    m_FreeSlots.push_back(index);
}

void DelayedCallManager::Erase(uint32_t index)
{
    auto range = m_ByObject.equal_range(m_Slots[index].callback.instanceID);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == index)
        {
            m_ByObject.erase(it);
            break;
        }
    FreeSlot(index);
}

void DelayedCallManager::Requeue(uint32_t index, double time)
{
    Slot& slot = m_Slots[index];
    Dequeue(slot.queued);
    slot.callback.time = time;
    // Not after the latest of its time: a repeating call keeps its serial.
    slot.queued = m_Queue.insert(Key{time, slot.callback.serial, index}).first;
}

void DelayedCallManager::RunDue(int mask)
{
    double now = CurrentTime();
    int frame = CurrentFrame();

    // The calls due when the pass begins, in due order. Calls may register,
    // cancel or destroy anything, so each is looked up again before it runs.
    if (m_DueByDepth.size() <= m_PassDepth)
        m_DueByDepth.resize(m_PassDepth + 1);
    std::vector<Handle>& due = m_DueByDepth[m_PassDepth];
    due.clear();
    for (Queue::iterator it = m_Queue.begin(); it != m_Queue.end() && it->time <= now; ++it)
    {
        const Callback& callback = m_Slots[it->slot].callback;
        if ((callback.mode & mask) != 0 && callback.frame <= frame)
            due.push_back(Handle{it->slot, it->serial});
    }

    const size_t depth = m_PassDepth++;
    const size_t count = due.size();
    for (size_t i = 0; i < count; ++i)
    {
        // By index, the list looked up again each time: a nested pass may
        // add a depth, which moves the lists.
        const Handle handle = m_DueByDepth[depth][i];
        const Callback* found = Find(handle);
        if (found == nullptr)
            continue; // cancelled by an earlier call of this pass
        const Callback callback = *found;
        Object* object = Object::FindLoadedObject(callback.instanceID);
        if (object == nullptr)
        {
            Erase(handle.slot);
            Cleanup(callback);
            continue;
        }

        callback.call(object, callback.userData);

        if (Find(handle) == nullptr)
            continue; // the call cancelled itself; its clean-up already ran
        if (callback.repeatRate == 0.0f)
        {
            Erase(handle.slot);
            Cleanup(callback);
            continue;
        }
        if (callback.repeatRate > 0.0f)
            Requeue(handle.slot, callback.time + callback.repeatRate);
        else
        {
            Requeue(handle.slot, now);
            m_Slots[handle.slot].callback.frame = frame + 1;
        }
    }
    --m_PassDepth;
}

template<class Predicate>
int DelayedCallManager::CancelWhere(int instanceID, Predicate predicate)
{
    // Collected first: a clean-up may register or cancel calls itself.
    const size_t first = m_Removed.size();
    auto range = m_ByObject.equal_range(instanceID);
    for (auto it = range.first; it != range.second;)
    {
        const uint32_t index = it->second;
        if (!predicate(m_Slots[index].callback))
        {
            ++it;
            continue;
        }
        m_Removed.push_back(m_Slots[index].callback);
        FreeSlot(index);
        it = m_ByObject.erase(it);
    }
    const int count = int(m_Removed.size() - first);
    CleanupRemoved(first);
    return count;
}

void DelayedCallManager::CleanupRemoved(size_t first)
{
    std::sort(m_Removed.begin() + std::ptrdiff_t(first), m_Removed.end(),
              [](const Callback& a, const Callback& b) { return a.serial < b.serial; });
    // By index and by copy: a clean-up that cancels more appends to the list
    // (which may move it) and takes its own entries off again.
    const size_t end = m_Removed.size();
    for (size_t i = first; i < end; ++i)
    {
        const Callback callback = m_Removed[i];
        Cleanup(callback);
    }
    m_Removed.resize(first);
}

int DelayedCallManager::CancelCallDelayed(int instanceID, DelayedCall* callback, ShouldCancelCall* match,
                                          void* matchData)
{
    return CancelWhere(instanceID, [=](const Callback& entry) {
        return entry.call == callback && (match == nullptr || match(entry.userData, matchData));
    });
}

int DelayedCallManager::CancelCallDelayedEither(int instanceID, DelayedCall* callbackA, DelayedCall* callbackB)
{
    return CancelWhere(instanceID,
                       [=](const Callback& entry) { return entry.call == callbackA || entry.call == callbackB; });
}

int DelayedCallManager::CancelAllCallDelayed(int instanceID)
{
    return CancelWhere(instanceID, [](const Callback&) { return true; });
}

void DelayedCallManager::ClearAll()
{
    const size_t first = m_Removed.size();
    for (const Slot& slot : m_Slots)
        if (slot.live)
            m_Removed.push_back(slot.callback);
    m_Slots.clear();
    m_FreeSlots.clear();
    m_Queue.clear();
    for (Tail& tail : m_Tails)
        tail.known = false;
    m_ByObject.clear();
    CleanupRemoved(first);
}

bool DelayedCallManager::HasDelayedCall(int instanceID, DelayedCall* callback) const
{
    auto range = m_ByObject.equal_range(instanceID);
    for (auto it = range.first; it != range.second; ++it)
        if (m_Slots[it->second].callback.call == callback)
            return true;
    return false;
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetGlobalManagerPtr(ManagerContext::kDelayedCallManager));
}

DelayedCallManager& DelayedCallManagerInstance()
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    Assert(manager != nullptr);
    return *manager;
}

void CallDelayed(DelayedCallManager::DelayedCall* callback, int instanceID, float time, void* userData,
                 float repeatRate, DelayedCallManager::CleanupUserData* cleanup, int mode)
{
    DelayedCallManagerInstance().CallDelayed(callback, instanceID, time, userData, repeatRate, cleanup, mode);
}

IMPLEMENT_CLASS(DelayedCallManager)
IMPLEMENT_OBJECT_SERIALIZE(DelayedCallManager)
