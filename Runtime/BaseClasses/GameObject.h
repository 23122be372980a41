#pragma once

// Game objects (class 1): a named, tagged, layered holder of components.
//
// Active game objects are kept in two process-wide lists, the tagged list
// (tag != 0) and the untagged list (tag 0); inactive game objects are in
// neither. Searches by tag walk these lists; a search by path starts from
// the name table, which files each listed game object under its name in the
// lists' order.

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Behaviour;
class Transform;

namespace Ordel
{
class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(GameObject)

    // (class ID, component) in component order.
    typedef std::pair<int, LazyPtr<Component>> ComponentPair;
    typedef std::vector<ComponentPair> Container;

    GameObject(MemLabelId label, ObjectCreationMode mode);
    // Detaches the components still listed (their game-object link becomes
    // null) and leaves the active lists.
    ~GameObject() override;

    // Files the game object in the active lists by its loaded state and marks
    // its supported messages stale.
    void PostLoad(int mode) override;
    // Removes (and reports) the component entries that name no component,
    // a component linked to another game object, or one already listed, and
    // corrects an entry's class ID to its component's class.
    void CheckConsistency() override;

    // Components.
    int GetComponentCount() const { return int(m_Components.size()); }
    // The component at an index, resolved; null for an index out of range
    // or a component that no longer exists.
    Component* GetComponentPtrAtIndex(int index) const;
    int GetComponentClassIDAtIndex(int index) const;
    // Index of the component in the list, or -1.
    int GetComponentIndex(const Component* component) const;
    const Container& GetComponentContainer() const { return m_Components; }
    // First component whose class equals the class ID, or null.
    Component* QueryComponentExactClassID(int classID) const;
    // First component whose class derives from the class ID, or null.
    Component* QueryComponentImplementation(int classID) const;
    template<class T>
    T* QueryComponent() const { return static_cast<T*>(QueryComponentImplementation(T::GetClassIDStatic())); }
    Transform* GetTransformPtr() const;

    // The primitives AddComponent and component removal build on: append the
    // component (and link it to this game object) / remove the entry at an
    // index (and unlink it). Both mark the supported messages dirty; neither
    // sends messages nor runs post-loads.
    void AddComponentInternal(Component* component);
    void RemoveComponentAtIndex(int index);

    // Activation.
    bool IsActive() const { return m_IsActive != 0; }
    // Nothing when already active. A prefab or a game object stored in an
    // asset can not be made active (error). Otherwise marks it active, points
    // every component back at it, post-loads them for activation (mode 8) and
    // adds the game object to the active lists.
    void Activate();
    // Clears the active byte, deactivates every component with the mode and
    // takes the game object out of the active lists; nothing when inactive.
    void Deactivate(int mode = kNormalDeactivate);
    // Marks this game object and its whole subtree; afterwards, deepest
    // first, each game object that actually changed has its components
    // activated (post-load mode 8) or deactivated (mode 0).
    void SetActiveRecursively(bool state);
    // Only sets the byte (serialized data, construction helpers).
    void SetActiveByteInternal(bool active) { m_IsActive = active ? 1 : 0; }

    // Set while the game object is being destroyed.
    bool IsDestroying() const { return m_IsDestroying; }
    void SetIsDestroying(bool destroying) { m_IsDestroying = destroying; }

    int GetLayer() const { return int(m_Layer); }
    UInt32 GetLayerMask() const { return 1u << m_Layer; }
    // 0..31; anything else reports an error and changes nothing. Sends
    // "OnLayersChanged" to the components.
    void SetLayer(int layer);

    int GetTag() const { return m_Tag; }
    // Stores the tag, refiles the game object in the active lists and sends
    // "OnLayersChanged" to the components.
    void SetTag(int tag);

    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    // Also sets the hide flags of every component.
    void SetHideFlags(int flags) override;

    // Messages.
    // The OR of the components' supported-message bits, cached; recomputed
    // when stale (-1).
    int UpdateSupportedMessages();
    // Inline when fresh: every transform change of a scripted object asks.
    int GetSupportedMessages() { return m_SupportedMessages != -1 ? m_SupportedMessages : UpdateSupportedMessages(); }
    // Marks the bits stale; for an active game object recomputes them and,
    // when they changed, tells every component.
    void SetSupportedMessagesDirty();
    // True when some component handles the message (natively or by script).
    bool WillHandleMessage(const MessageIdentifier& message);
    // Delivers the message to every component that handles it, in order.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    template<class T>
    void SendMessage(const MessageIdentifier& message, T value, int parameterClassId)
    {
        MessageData data(value, parameterClassId);
        SendMessageAny(message, data);
    }
    void SendMessage(const MessageIdentifier& message)
    {
        MessageData data;
        SendMessageAny(message, data);
    }

    // Removes the game object from the active lists, then, if it is active
    // and no prefab, re-adds it to the list matching its tag (untagged = 0).
    void RefileActiveLists();

    typedef List<GameObject> ActiveList;
    static ActiveList& GetActiveTaggedList();
    static ActiveList& GetActiveUntaggedList();

    // The listed game objects of one name, each part in the order of its
    // active list: walking the tagged part, then the untagged one, meets
    // them as a walk of the two lists would.
    struct ActiveNamed
    {
        ActiveList tagged;
        ActiveList untagged;
    };
    // Those named exactly `name`, or null when no listed game object is.
    static const ActiveNamed* FindActiveNamed(std::string_view name);
    struct NameEntry;

private:
    // Files the game object, just appended to an active list, under its name
    // (as the last of that name), or after a rename at its place in the list.
    void FileName();
    // Off the name's list; the entry stays held for the next listing.
    void UnfileName();
    // Off the list and lets go of the entry (destruction, a new name).
    void ReleaseName();
    // After the name changed: a new entry, and filed again if it was listed.
    void Refile();

    Container m_Components;
    ListNode<GameObject> m_ActiveNode;
    ListNode<GameObject> m_NameNode;
    NameEntry* m_NameEntry;
    // Rises with every append to an active list: the lists' order.
    UInt64 m_ListedOrder;
    bool m_ListedTagged;
    std::string m_Name;
    int m_SupportedMessages;
    UInt32 m_Layer;
    UInt16 m_Tag;
    UInt8 m_IsActive;
    bool m_IsDestroying;
};

template<class T>
T* Component::QueryComponent() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<T>() : nullptr;
}
} // namespace Ordel

// First game object of the active tagged list with the tag, or null.
Ordel::GameObject* FindGameObjectWithTagNumber(int tag);
// Appends every game object of the active tagged list with the tag.
void FindGameObjectsWithTagNumber(int tag, std::vector<Ordel::GameObject*>& out);

enum { kMainCameraTag = 5 };  // "MainCamera"

// The first game object of the tagged list with tag 5 ("MainCamera") whose
// camera component (class 20) exists and is enabled; that camera, or null.
Behaviour* FindMainCamera();

