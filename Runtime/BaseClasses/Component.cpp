#include "Runtime/BaseClasses/Component.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"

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
        notifications.PostNotification(*this, kDestroyedComponent);
        notifications.RemoveTarget(GetInstanceID());
    }

    if (GameObject* gameObject = m_GameObject.FindLoaded())
    {
        int index = gameObject->GetComponentIndex(this);
        if (index >= 0)
            gameObject->RemoveComponentAtIndex(index);
    }
}

template<class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.GetFlags() & kIgnoreComponentGameObject)
        return;
    PPtr<GameObject> gameObject = PPtr<GameObject>::FromInstanceID(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kHideInEditorMask);
    if (gameObject.GetInstanceID() != m_GameObject.GetInstanceID())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
}

bool Component::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

const char* Component::GetName() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->GetComponentIndex(this) < 0)
        m_GameObject.SetObject(nullptr);
}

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
