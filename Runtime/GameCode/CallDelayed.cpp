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
    : GlobalGameManager(label, mode), m_Calls(&m_Nodes), m_Queue(&m_Nodes), m_ByObject(&m_Nodes), m_NextSerial(0), m_PassDepth(0)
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
    Callback entry;
    entry.time = CurrentTime() + time;
    entry.repeatRate = repeatRate;
    entry.frame = (mode & kWaitForNextFrame) != 0 ? CurrentFrame() + 1 : 0;
    entry.instanceID = instanceID;
    entry.mode = mode;
    entry.call = callback;
    entry.userData = userData;
    entry.cleanup = cleanup;
    const uint64_t serial = m_NextSerial++;
    entry.serial = serial;
    m_Calls.emplace(serial, entry);
    m_Queue.insert(Key(entry.time, serial));
    m_ByObject.emplace(instanceID, serial);
}

void DelayedCallManager::Erase(Calls::iterator entry)
{
    const Callback& callback = entry->second;
    m_Queue.erase(Key(callback.time, callback.serial));
    auto range = m_ByObject.equal_range(callback.instanceID);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == callback.serial)
        {
            m_ByObject.erase(it);
            break;
        }
    m_Calls.erase(entry);
}

void DelayedCallManager::RunDue(int mask)
{
    double now = CurrentTime();
    int frame = CurrentFrame();

    // The calls due when the pass begins, in due order. Calls may register,
    // cancel or destroy anything, so each is looked up again before it runs.
    if (m_DueByDepth.size() <= m_PassDepth)
        m_DueByDepth.resize(m_PassDepth + 1);
    std::vector<uint64_t>& due = m_DueByDepth[m_PassDepth];
    due.clear();
    for (std::pmr::set<Key>::iterator it = m_Queue.begin(); it != m_Queue.end() && it->first <= now; ++it)
    {
        const Callback& callback = m_Calls.find(it->second)->second;
        if ((callback.mode & mask) != 0 && callback.frame <= frame)
            due.push_back(it->second);
    }

    const size_t depth = m_PassDepth++;
    const size_t count = due.size();
    for (size_t i = 0; i < count; ++i)
    {
        // By index, the list looked up again each time: a nested pass may
        // add a depth, which moves the lists.
        const uint64_t serial = m_DueByDepth[depth][i];
        Calls::iterator found = m_Calls.find(serial);
        if (found == m_Calls.end())
            continue; // cancelled by an earlier call of this pass
        Callback callback = found->second;
        Object* object = Object::FindLoadedObject(callback.instanceID);
        if (object == nullptr)
        {
            Erase(found);
            Cleanup(callback);
            continue;
        }

        callback.call(object, callback.userData);

        found = m_Calls.find(serial);
        if (found == m_Calls.end())
            continue; // the call cancelled itself; its clean-up already ran
        if (callback.repeatRate == 0.0f)
        {
            Erase(found);
            Cleanup(callback);
            continue;
        }
        m_Queue.erase(Key(found->second.time, serial));
        Callback& repeating = found->second;
        if (callback.repeatRate > 0.0f)
            repeating.time = callback.time + callback.repeatRate;
        else
        {
            repeating.time = now;
            repeating.frame = frame + 1;
        }
        m_Queue.insert(Key(repeating.time, serial));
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
        Calls::iterator entry = m_Calls.find(it->second);
        if (!predicate(entry->second))
        {
            ++it;
            continue;
        }
        m_Removed.push_back(entry->second);
        m_Queue.erase(Key(entry->second.time, entry->first));
        m_Calls.erase(entry);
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
    for (const std::pair<const uint64_t, Callback>& entry : m_Calls)
        m_Removed.push_back(entry.second);
    m_Calls.clear();
    m_Queue.clear();
    m_ByObject.clear();
    CleanupRemoved(first);
}

bool DelayedCallManager::HasDelayedCall(int instanceID, DelayedCall* callback) const
{
    auto range = m_ByObject.equal_range(instanceID);
    for (auto it = range.first; it != range.second; ++it)
        if (m_Calls.find(it->second)->second.call == callback)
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
