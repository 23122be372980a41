/*
 * Destroys objects at once or after a delay, and refuses a second destruction of something already
 * on its way out. DestroyObjectHighLevel makes the checks, then branches to a whole hierarchy, a
 * single component or a plain object. Each branch records instance IDs in a shared set before
 * callbacks can run and takes them out at the end, which is how nested requests are recognised.
 * Delayed requests go through the delayed-call manager and come back to the same entry point.
 */
#include "Runtime/GameCode/DestroyObject.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <set>
#include <vector>

using Ordel::Component;
using Ordel::GameObject;

namespace
{
// Instance IDs of objects whose destruction is under way. IDs rather than pointers, so an entry
// can still be erased after its object is gone.
std::set<int> gBeingDestroyed;

// The game objects below and including the root, parents before children,
// walked without recursion.
void CollectHierarchy(GameObject& root, std::vector<int>& preorder)
{
    preorder.push_back(root.GetInstanceID());
    for (size_t next = 0; next < preorder.size(); ++next)
    {
        GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(preorder[next]));
        Transform* transform = gameObject != nullptr ? gameObject->GetTransformPtr() : nullptr;
        if (transform == nullptr)
            continue;
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            // Children already being destroyed belong to an outer call still on the stack; leaving
            // them out keeps this call from marking, destroying or unmarking them.
            if (childObject != nullptr && !childObject->IsDestroying())
                preorder.push_back(childObject->GetInstanceID());
        }
    }
}

void DestroyGameObjectHierarchy(GameObject& root)
{
    std::vector<int> hierarchy;
    CollectHierarchy(root, hierarchy);
    std::vector<int> marked;
    for (int instanceID : hierarchy)
    {
        // No null check is needed: no callback has run since the IDs were collected from live
        // objects.
        GameObject* gameObject = static_cast<GameObject*>(Object::FindLoadedObject(instanceID));
        gameObject->SetIsDestroying(true);
        marked.push_back(instanceID);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (Component* component = gameObject->GetComponentPtrAtIndex(i))
                marked.push_back(component->GetInstanceID());
    }
    // Must come before the deactivation below: its callbacks may ask to destroy these same
    // objects, and the set is what gets such a request refused.
    gBeingDestroyed.insert(marked.begin(), marked.end());

    // Deactivation runs callbacks that may destroy other objects; everything
    // is looked up again afterwards.
    for (int instanceID : hierarchy)
        if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)))
            gameObject->Deactivate(Ordel::kWillDestroyDeactivate);

    // Backwards, so children go before their parents: a hierarchy collected as A, B, C, D is
    // destroyed as D, C, B, A.
    for (std::vector<int>::reverse_iterator it = hierarchy.rbegin(); it != hierarchy.rend(); ++it)
    {
        GameObject* gameObject = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(*it));
        if (gameObject == nullptr)
            continue;
        // The count is read afresh on each turn, since destroying a component shortens the list.
        // Taking the last one removes three components in the order 2, 1, 0.
        while (gameObject->GetComponentCount() > 0)
        {
            int last = gameObject->GetComponentCount() - 1;
            Component* component = gameObject->GetComponentPtrAtIndex(last);
            // A component that does not link back would not leave the list
            // when destroyed; it is only taken off it.
            if (component == nullptr || component->GetGameObjectInstanceID() != gameObject->GetInstanceID())
            {
                gameObject->RemoveComponentAtIndex(last);
                continue;
            }
            component->WillDestroy();
            DestroySingleObject(component);
        }
        DestroySingleObject(gameObject);
    }
    for (int instanceID : marked)
        gBeingDestroyed.erase(instanceID);
}

void DestroyComponent(Component& component, bool forceDestroy)
{
    // Without force, a component that may not be removed is left untouched; the test comes before
    // marking, so there is nothing to undo.
    if (!forceDestroy && !CanRemoveComponent(component))
        return;
    int instanceID = component.GetInstanceID();
    gBeingDestroyed.insert(instanceID);
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        component.Deactivate(Ordel::kNormalDeactivate);
    // The callbacks may have destroyed it already.
    if (Object::FindLoadedObject(instanceID) == &component)
    {
        component.WillDestroy();
        DestroySingleObject(&component);
    }
    gBeingDestroyed.erase(instanceID);
}

void DelayedDestroyCallback(Object* object, void* /*userData*/)
{
    DestroyObjectHighLevel(object);
}
} // namespace

void DestroyObjectHighLevel(Object* object, bool forceDestroy)
{
    if (object == nullptr)
        return;
    // An error is logged and the object stays alive. DestroyObjectDelayed isn't subject to this
    // test when it is called, only when its callback runs.
    if (IsImmediateDestroyDisallowed())
    {
        ErrorStringWithInstanceID("Destroying object immediately is not permitted during physics trigger and contact callbacks. You must use Destroy instead.",
                                  object->GetInstanceID());
        return;
    }
    // A component is also refused when its game object is being destroyed, which covers one
    // attached after the hierarchy's IDs were marked.
    GameObject* owner = nullptr;
    if (Component* component = dynamic_pptr_cast<Component>(object))
        owner = component->GetGameObjectPtr();
    if (gBeingDestroyed.count(object->GetInstanceID()) != 0 || (owner != nullptr && owner->IsDestroying()))
    {
        ErrorStringWithInstanceID("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.",
                                  object->GetInstanceID());
        return;
    }

    if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(object))
    {
        if (gameObject->IsDestroying())
        {
            ErrorStringWithInstanceID("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.",
                                      object->GetInstanceID());
            return;
        }
        DestroyGameObjectHierarchy(*gameObject);
    }
    else if (Component* component = dynamic_pptr_cast<Component>(object))
        DestroyComponent(*component, forceDestroy);
    else
    {
        int instanceID = object->GetInstanceID();
        gBeingDestroyed.insert(instanceID);
        DestroySingleObject(object);
        gBeingDestroyed.erase(instanceID);
    }
}

void DestroyObjectDelayed(Object* object, float delay)
{
    if (object == nullptr)
        return;
    // Registered by instance ID, so if the object dies earlier the call is dropped instead of
    // reaching a stale pointer. Repeat rate 0 makes it run once: with a delay of 2 registered at
    // time 10, it runs in the first fixed-step or dynamic pass from time 12 on.
    CallDelayed(&DelayedDestroyCallback, object->GetInstanceID(), delay, nullptr, 0.0f, nullptr,
                DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate);
}

bool IsObjectDestroyPending(int instanceID)
{
    // Before the managers exist nothing can be pending, so the answer is false. Matching on the
    // callback's address counts only calls registered by DestroyObjectDelayed, not the object's
    // other delayed calls.
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    return calls != nullptr && calls->HasDelayedCall(instanceID, &DelayedDestroyCallback);
}

bool IsObjectBeingDestroyed(int instanceID)
{
    // True only while a destroy call for the object is on the stack, as when asked from its
    // deactivation callbacks; a destruction still waiting for its delay doesn't count.
    return gBeingDestroyed.count(instanceID) != 0;
}
