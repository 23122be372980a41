#pragma once

// Notifications: code that wants to hear when a particular object reports a
// message registers a callback for (message, target object); the object's
// report calls every matching callback with its user data. A component's
// destructor reports "OnDestroyedComponent".

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <vector>

class NotificationManager : public GlobalGameManager
{
public:
    typedef void (*NotificationCallback)(void* userData);

    NotificationManager(MemLabelId label, ObjectCreationMode mode);

    // Calls the callback with the user data when the target reports the message.
    void AddNotification(const MessageIdentifier& message, NotificationCallback callback, void* userData, Object* target);
    // Removes every registration for the message whose user data matches.
    void RemoveNotification(const MessageIdentifier& message, void* userData);
    // The target reports the message: every matching callback runs, in
    // registration order. Callbacks may add and remove registrations.
    void PostNotification(Object& target, const MessageIdentifier& message);
    // Forgets the registrations whose target is that object.
    void RemoveTarget(int targetInstanceID);

    int GetNotificationCount() const { return m_Live; }

private:
    struct Entry
    {
        int messageID;
        NotificationCallback callback;
        void* userData;
        int targetInstanceID;
        bool removed;
    };

    void Compact();

    std::vector<Entry> m_Entries;
    int m_Live;
    int m_PostDepth;
};

// The notification manager (slot kNotificationManager), created on first use.
NotificationManager& NotificationManagerInstance();
