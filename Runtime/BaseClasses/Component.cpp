/*
 * Ties a component to its game object through the m_GameObject link. Serialization carries the
 * link, the consistency step after loading cuts it when the two sides disagree, and destruction
 * follows it to leave the game object's list. Name and active state come through the same link, so
 * each has an answer for a component without a game object.
 */
#include "Runtime/BaseClasses/Component.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Ordel
{
Component::Component(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}

Component::~Component()
{
    // Nobody can have registered for this component without the manager.
    if (GameManager* manager = GetGlobalManagerPtr(ManagerContext::kNotificationManager))
    {
        NotificationManager& notifications = *static_cast<NotificationManager*>(manager);
        // Posted before the target is removed below. The derived parts are already destroyed here,
        // so virtual calls on the component resolve to this class's versions.
        notifications.PostNotification(*this, kDestroyedComponent);
        notifications.RemoveTarget(GetInstanceID());
    }

    if (GameObject* gameObject = m_GameObject.FindLoaded())
    {
        int index = gameObject->GetComponentIndex(this);
        // A negative index means the game object does not list this component, so there is nothing
        // to remove.
        if (index >= 0)
            gameObject->RemoveComponentAtIndex(index);
    }
}

template<class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // With this flag the base fields are still transferred, but the link is neither passed on nor
    // changed.
    if (transfer.GetFlags() & kIgnoreComponentGameObject)
        return;
    // The archive works on a local copy, and the member is set only if the ID changed: a link of
    // 12 read as 40 is stored, while one that stays 12 is left untouched.
    PPtr<GameObject> gameObject = PPtr<GameObject>::FromInstanceID(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kHideInEditorMask);
    if (gameObject.GetInstanceID() != m_GameObject.GetInstanceID())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
}

bool Component::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    // A prefab parent counts as inactive, which keeps behaviours on it out of the update managers.
    return gameObject != nullptr && gameObject->IsActive() && !gameObject->IsPrefabParent();
}

const char* Component::GetName() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    // Without a game object the name is dropped.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_GameObject.IsNull())
        return;
    // Destruction relies on a component leaving the list of the game object
    // it links to: a link that names no game object, or one that does not
    // list this component, is cut here.
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        ErrorStringWithInstanceID(Format("The %s component (instance %d) links to an object that is not a game object; it was detached.",
                                         GetClassName(), GetInstanceID()),
                                  GetInstanceID());
    else if (gameObject->GetComponentIndex(this) < 0)
        ErrorStringWithInstanceID(Format("The %s component (instance %d) links to the game object '%s', which does not list it; it was detached.",
                                         GetClassName(), GetInstanceID(), gameObject->GetName()),
                                  GetInstanceID());
    else
        return;
    m_GameObject.SetObject(nullptr);
}

// The bits depend on the object's actual class, through the virtual GetClassID. A class handling
// only kCollisionExit still gets kSupportsCollisionEnterExit, since enter and exit share one bit.
int Component::GetSupportedMessages()
{
    MessageHandler& handler = GetMessageHandler();
    int classID = GetClassID();
    int bits = 0;
    if (handler.HasMessageCallback(classID, kCollisionStay.messageID))
        bits |= kSupportsCollisionStay;
    if (handler.HasMessageCallback(classID, kCollisionEnter.messageID) ||
        handler.HasMessageCallback(classID, kCollisionExit.messageID))
        bits |= kSupportsCollisionEnterExit;
    if (handler.HasMessageCallback(classID, kTransformChanged.messageID))
        bits |= kSupportsTransformChanged;
    if (handler.HasMessageCallback(classID, kWillRenderObject.messageID))
        bits |= kSupportsWillRenderObject;
    return bits;
}

IMPLEMENT_CLASS(Component)
IMPLEMENT_OBJECT_SERIALIZE(Component)
} // namespace Ordel
