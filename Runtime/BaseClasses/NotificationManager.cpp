#include "Runtime/BaseClasses/NotificationManager.h"

#include <algorithm>

NotificationManager::NotificationManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Live(0), m_PostDepth(0)
{
}

void NotificationManager::AddNotification(const MessageIdentifier& message, NotificationCallback callback,
                                          void* userData, Object* target)
{
    if (callback == nullptr || target == nullptr)
        return;
    m_Entries.push_back({message.messageID, callback, userData, target->GetInstanceID(), false});
    ++m_Live;
}

void NotificationManager::RemoveNotification(const MessageIdentifier& message, void* userData)
{
    for (Entry& entry : m_Entries)
    {
        if (!entry.removed && entry.messageID == message.messageID && entry.userData == userData)
        {
            entry.removed = true;
            --m_Live;
        }
    }
    Compact();
}

void NotificationManager::RemoveTarget(int targetInstanceID)
{
    for (Entry& entry : m_Entries)
    {
        if (!entry.removed && entry.targetInstanceID == targetInstanceID)
        {
            entry.removed = true;
            --m_Live;
        }
    }
    Compact();
}

void NotificationManager::PostNotification(Object& target, const MessageIdentifier& message)
{
    int targetID = target.GetInstanceID();
    ++m_PostDepth;
    // Entries added by a callback land past `count` and are not called now.
    size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        const Entry& entry = m_Entries[i];
        if (entry.removed || entry.messageID != message.messageID || entry.targetInstanceID != targetID)
            continue;
        NotificationCallback callback = entry.callback;
        void* userData = entry.userData;
        callback(userData);
    }
    --m_PostDepth;
    Compact();
}

void NotificationManager::Compact()
{
    // Removal only marks entries while a post walks the list.
    if (m_PostDepth > 0)
        return;
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.removed; }),
                    m_Entries.end());
}

NotificationManager& NotificationManagerInstance()
{
    NotificationManager* manager = static_cast<NotificationManager*>(GetGlobalManagerPtr(ManagerContext::kNotificationManager));
    if (manager == nullptr)
    {
        manager = AllocateRuntimeInstanceID(NewObject<NotificationManager>(kMemManager));
        SetGlobalManager(ManagerContext::kNotificationManager, manager);
    }
    return *manager;
}
