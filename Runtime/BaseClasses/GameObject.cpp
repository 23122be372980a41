/*
 * Implements a game object's component list, its activation, its message dispatch and its filing
 * for searches by tag and name. A component entry pairs a class ID with a lazy reference, so class
 * queries can pass over an entry without resolving it. Switching an object on or off changes the
 * active byte first, then runs the component callbacks, and last refiles the object in the static
 * tagged or untagged list and in the name table. Callbacks can destroy objects, so the loops that
 * run them watch for the object's survival, and walks over several objects hold instance IDs and
 * look each one up again.
 */
#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace
{
// A component entry as it is stored: (class ID, reference).
typedef std::pair<int, PPtr<Ordel::Component>> StoredComponentPair;

// The prefab test comes first, so an object that is both a prefab parent and persistent gets the
// prefab message.
void ReportActivationRefused(const Ordel::GameObject& gameObject)
{
    if (gameObject.IsPrefabParent())
        ErrorStringWithInstanceID(Format("Prefab GameObject's can not be made active! (%s)", gameObject.GetName()),
                                  gameObject.GetInstanceID());
    else
        ErrorStringWithInstanceID(Format("GameObjects stored in assets can not be made active! (%s)", gameObject.GetName()),
                                  gameObject.GetInstanceID());
}

// The game objects below a transform as instance IDs, the transform's own
// first, children in child order, depth first: in preorder and in postorder
// (children before their parent). Walked without recursion so deep
// hierarchies cannot exhaust the stack.
void CollectHierarchy(Transform& root, std::vector<int>& preorder, std::vector<int>& postorder)
{
    // A transform whose subtree is being walked, and the index of the child to visit when the walk
    // comes back to it.
    struct Frame
    {
        Transform* transform;
        int nextChild;
    };
    std::vector<Frame> stack;
    if (Ordel::GameObject* gameObject = root.GetGameObjectPtr())
        preorder.push_back(gameObject->GetInstanceID());
    stack.push_back({&root, 0});
    while (!stack.empty())
    {
        // This reference is good only until the push_back below, which may move the stack's
        // storage. The child index is therefore advanced through it before the push, so the parent
        // resumes at the next sibling.
        Frame& frame = stack.back();
        if (frame.nextChild < frame.transform->GetChildrenCount())
        {
            Transform* child = frame.transform->GetChild(frame.nextChild++);
            if (child == nullptr)
                continue;
            if (Ordel::GameObject* childObject = child->GetGameObjectPtr())
                preorder.push_back(childObject->GetInstanceID());
            stack.push_back({child, 0});
        }
        else
        {
            // The children are done, so the parent follows them in postorder. For A with children
            // B and C, and D below B, preorder is A B D C and postorder is D B C A. A transform
            // without a game object adds no ID, but its children are still walked.
            if (Ordel::GameObject* gameObject = frame.transform->GetGameObjectPtr())
                postorder.push_back(gameObject->GetInstanceID());
            stack.pop_back();
        }
    }
}

// Without a transform there is no hierarchy to follow, so both orders hold just the object itself.
void CollectHierarchy(Ordel::GameObject& root, std::vector<int>& preorder, std::vector<int>& postorder)
{
    if (Transform* transform = root.GetTransformPtr())
        return CollectHierarchy(*transform, preorder, postorder);
    preorder.push_back(root.GetInstanceID());
    postorder.push_back(root.GetInstanceID());
}

// Gives null when the ID names no loaded object or one that is not a game object. Callers use this
// to skip objects destroyed since their ID was collected.
Ordel::GameObject* FindLoadedGameObject(int instanceID)
{
    return dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(instanceID));
}
} // namespace

namespace Ordel
{
// The -1 marks the message bits as not yet computed, since 0 is a valid result for components that
// handle none of the messages.
GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_ActiveNode(this), m_NameNode(this), m_NameEntry(nullptr), m_ListedOrder(0),
      m_ListedTagged(false), m_SupportedMessages(-1), m_Layer(0), m_Tag(0), m_IsActive(0), m_IsDestroying(false)
{
}

GameObject::~GameObject()
{
    for (ComponentPair& pair : m_Components)
    {
        // FindLoaded keeps destruction from loading components. The link is cleared only where it
        // still names this object, so a component that now belongs to another game object keeps
        // its owner.
        Component* component = pair.second.FindLoaded();
        if (component != nullptr && component->GetGameObjectInstanceID() == GetInstanceID())
            component->SetGameObjectInternal(nullptr);
    }
    m_Components.clear();
    m_ActiveNode.RemoveFromList();
    // Gives up the hold on the name entry, which unlinking alone would keep.
    ReleaseName();
}

template<class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);

    // Serves both directions: it is filled from the current list, then either written out or
    // changed by the transfer and copied back below.
    std::vector<StoredComponentPair> stored;
    stored.reserve(m_Components.size());
    for (const ComponentPair& pair : m_Components)
        stored.push_back(StoredComponentPair(pair.first, PPtr<Component>::FromInstanceID(pair.second.GetInstanceID())));
    transfer.Transfer(stored, "m_Component", kHideInEditorMask);
    if (!transfer.IsWriting())
    {
        // Reading replaces the list; a remap pass rewrites the references it changed.
        if (stored.size() != m_Components.size())
            m_Components.resize(stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
        {
            // The reference is set only when its ID differs, so an unchanged entry's lazy
            // reference is left alone.
            m_Components[i].first = stored[i].first;
            if (m_Components[i].second.GetInstanceID() != stored[i].second.GetInstanceID())
                m_Components[i].second.SetInstanceID(stored[i].second.GetInstanceID());
        }
    }

    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Name, "m_Name");
    // A listed game object read again keeps its place; only its name entry
    // follows the name it read.
    if (transfer.IsReading())
        Refile();
    transfer.Transfer(m_Tag, "m_Tag");
    // The active byte is stored as a bool, and reading it back leaves exactly 0 or 1.
    bool active = m_IsActive != 0;
    transfer.Transfer(active, "m_IsActive");
    if (transfer.IsReading())
    {
        m_IsActive = active ? 1 : 0;
        m_SupportedMessages = -1;
        // Keeps the 0 to 31 range that SetLayer enforces, so a stored layer of 32 becomes 0.
        if (m_Layer > 31)
            m_Layer = 0;
    }
}

void GameObject::PostLoad(int mode)
{
    Super::PostLoad(mode);
    m_SupportedMessages = -1;
    // Tag and active byte are both known by now, so the object goes into the list that fits them.
    RefileActiveLists();
}

// Walks the list once, dropping entries that cannot be used and correcting wrong class IDs. Of two
// entries for the same component the earlier stays, since each entry is compared only with those
// before it: in a list T, A, A the one at index 2 goes.
void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    for (size_t i = 0; i < m_Components.size();)
    {
        // Taken before resolving, so the error can name the entry even when no component comes
        // back.
        const int componentID = m_Components[i].second.GetInstanceID();
        Component* component = m_Components[i].second.Resolve();
        const char* problem = nullptr;
        if (component == nullptr)
            problem = "a component that is missing or not a component";
        else if (component->GetGameObjectInstanceID() != GetInstanceID())
            problem = "a component that does not link back to it";
        else
            for (size_t j = 0; j < i && problem == nullptr; ++j)
                if (m_Components[j].second.Is(component))
                    problem = "a component twice";
        if (problem != nullptr)
        {
            ErrorStringWithInstanceID(Format("The game object '%s' lists %s (instance %d); the entry was removed.",
                                             GetName(), problem, componentID),
                                      GetInstanceID());
            m_Components.erase(m_Components.begin() + i);
            // The index stays put, because the erase moved the next entry into this position.
            continue;
        }
        // Queries by class trust the entry's class ID.
        if (m_Components[i].first != component->GetClassID())
        {
            ErrorStringWithInstanceID(Format("The game object '%s' lists its %s (instance %d) as class %d; the entry was corrected.",
                                             GetName(), component->GetClassName(), componentID, m_Components[i].first),
                                      GetInstanceID());
            m_Components[i].first = component->GetClassID();
        }
        ++i;
    }
    m_SupportedMessages = -1;
}

Component* GameObject::GetComponentPtrAtIndex(int index) const
{
    if (index < 0 || index >= int(m_Components.size()))
        return nullptr;
    return m_Components[index].second.Resolve();
}

// Answers from the entry alone, without resolving the component; -1 means the index is out of
// range.
int GameObject::GetComponentClassIDAtIndex(int index) const
{
    if (index < 0 || index >= int(m_Components.size()))
        return -1;
    return m_Components[index].first;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    if (component == nullptr)
        return -1;
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (m_Components[i].second.Is(component))
            return int(i);
    return -1;
}

// Matches the stored class ID exactly, so subclasses do not count. A matching entry that does not
// resolve is passed over and the search goes on.
Component* GameObject::QueryComponentExactClassID(int classID) const
{
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (m_Components[i].first != classID)
            continue;
        if (Component* component = m_Components[i].second.Resolve())
            return component;
    }
    return nullptr;
}

// Like the exact query, but also accepts classes derived from the given one. With several matches,
// the first in list order that resolves wins.
Component* GameObject::QueryComponentImplementation(int classID) const
{
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (!Object::IsDerivedFromClassID(m_Components[i].first, classID))
            continue;
        if (Component* component = m_Components[i].second.Resolve())
            return component;
    }
    return nullptr;
}

Transform* GameObject::GetTransformPtr() const
{
    // The cast relies on the entry's class ID being right, which CheckConsistency restores for
    // loaded data.
    return static_cast<Transform*>(QueryComponentExactClassID(ClassID(Transform)));
}

void GameObject::AddComponentInternal(Component* component)
{
    if (component == nullptr || GetComponentIndex(component) >= 0)
        return;
    m_Components.push_back(ComponentPair(component->GetClassID(), LazyPtr<Component>(component)));
    // The link is set before the message bits are refreshed, because that step may call back into
    // the components, which then already find their game object.
    component->SetGameObjectInternal(this);
    SetSupportedMessagesDirty();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || index >= int(m_Components.size()))
        return;
    // Never load here: this also runs from the component's destructor.
    Component* component = m_Components[index].second.FindLoaded();
    // The component pointer was fetched first because the entry holding it goes away here. The
    // refresh of the message bits comes last, so the bits no longer include the removed component.
    m_Components.erase(m_Components.begin() + index);
    if (component != nullptr && component->GetGameObjectInstanceID() == GetInstanceID())
        component->SetGameObjectInternal(nullptr);
    SetSupportedMessagesDirty();
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    if (IsPrefabParent() || IsPersistent())
    {
        ReportActivationRefused(*this);
        return;
    }
    // Set before the post-loads, so components see their game object as active while they come
    // alive.
    m_IsActive = 1;
    // Post-loads may add or remove components, or destroy this game object:
    // walk by index and stop when it is gone.
    ObjectSurvivalWatch watch(*this);
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        Component* component = m_Components[i].second.Resolve();
        if (component == nullptr)
            continue;
        component->SetGameObjectInternal(this);
        component->PostLoad(kPostLoadActivate);
        // After this point no member may be touched if the object is gone, so the refiling is
        // skipped too; the destructor has already unlinked it.
        if (watch.IsGone())
            return;
    }
    // Searches find the object only from here on. The active byte is read again inside, so an
    // object that a callback switched off meanwhile stays unlisted.
    RefileActiveLists();
}

void GameObject::Deactivate(int mode)
{
    if (!IsActive())
        return;
    // The byte is cleared before the callbacks run, but the object stays in the search lists until
    // the refiling at the end.
    m_IsActive = 0;
    ObjectSurvivalWatch watch(*this);
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (Component* component = m_Components[i].second.Resolve())
        {
            component->Deactivate(mode);
            if (watch.IsGone())
                return;
        }
    }
    RefileActiveLists();
}

void GameObject::SetActiveRecursively(bool state)
{
    // A prefab parent is refused in both directions, while a persistent object is refused only
    // when switching on.
    if (IsPrefabParent() || (state && IsPersistent()))
    {
        ReportActivationRefused(*this);
        return;
    }

    std::vector<int> preorder, postorder;
    CollectHierarchy(*this, preorder, postorder);

    // First every active byte, so a component activated below already sees
    // its whole hierarchy in the new state.
    std::vector<int> changed;
    for (int instanceID : preorder)
    {
        GameObject* gameObject = FindLoadedGameObject(instanceID);
        // Objects already in the requested state are left out of the changed list, so their
        // components get no second callback. Switching on A when its child B has its byte set
        // already post-loads only A's components.
        if (gameObject == nullptr || gameObject->IsActive() == state)
            continue;
        gameObject->m_IsActive = state ? 1 : 0;
        changed.push_back(instanceID);
    }
    // Sorted for the binary searches below; the order of the callbacks comes from postorder, not
    // from this list.
    std::sort(changed.begin(), changed.end());

    // Then the components, children first. Callbacks may destroy objects,
    // so each game object is looked up again.
    for (int instanceID : postorder)
    {
        if (!std::binary_search(changed.begin(), changed.end(), instanceID))
            continue;
        GameObject* gameObject = FindLoadedGameObject(instanceID);
        // The state is tested again because an earlier callback may have switched this object
        // back, and its components must not then be told the opposite.
        if (gameObject == nullptr || gameObject->IsActive() != state)
            continue;
        ObjectSurvivalWatch watch(*gameObject);
        bool gone = false;
        for (size_t i = 0; !gone && i < gameObject->m_Components.size(); ++i)
        {
            Component* component = gameObject->m_Components[i].second.Resolve();
            if (component == nullptr)
                continue;
            if (state)
            {
                component->SetGameObjectInternal(gameObject);
                component->PostLoad(kPostLoadActivate);
            }
            else
                component->Deactivate(kNormalDeactivate);
            // Must be tested before the loop condition runs again, since that reads the component
            // list of an object that may be gone.
            gone = watch.IsGone();
        }
        if (!gone)
            gameObject->RefileActiveLists();
    }
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        ErrorStringWithInstanceID("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                                  GetInstanceID());
        return;
    }
    // Stored before the message goes out, so receivers read the new layer.
    m_Layer = UInt32(layer);
    SendMessage(kLayersChanged);
}

void GameObject::SetTag(int tag)
{
    m_Tag = UInt16(tag);
    // Moves the object to the list that fits the new tag before receivers hear of it. Refiling
    // also makes it the newest of that list, even when the tag stays the same.
    RefileActiveLists();
    SendMessage(kLayersChanged);
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (Component* component = m_Components[i].second.Resolve())
            component->SetHideFlags(flags);
    }
}

// Combines the components' bits and caches them until something resets the cache to -1. A
// component with kSupportsCollisionStay (1) and one with kSupportsTransformChanged (8) give 9.
int GameObject::UpdateSupportedMessages()
{
    if (m_SupportedMessages == -1)
    {
        int bits = 0;
        for (size_t i = 0; i < m_Components.size(); ++i)
        {
            if (Component* component = m_Components[i].second.Resolve())
                bits |= component->GetSupportedMessages();
        }
        m_SupportedMessages = bits;
    }
    return m_SupportedMessages;
}

// An inactive object is only marked, and its bits are computed at the next request. An active one
// is recomputed at once, and its components are told only if the value differs. Going from 1 to 9
// informs them; removing a component whose bits another one also supplies does not. An old value
// of -1 counts as a difference.
void GameObject::SetSupportedMessagesDirty()
{
    int old = m_SupportedMessages;
    m_SupportedMessages = -1;
    if (!IsActive())
        return;
    int now = UpdateSupportedMessages();
    if (now == old)
        return;
    ObjectSurvivalWatch watch(*this);
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        if (Component* component = m_Components[i].second.Resolve())
        {
            component->SupportedMessagesChanged(now);
            if (watch.IsGone())
                return;
        }
    }
}

// Stops at the first component that would handle the message, so a false answer means each entry
// was tried.
bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    MessageHandler& handler = GetMessageHandler();
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        Component* component = m_Components[i].second.Resolve();
        if (component != nullptr && handler.WillHandleMessage(component, message.messageID))
            return true;
    }
    return false;
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    MessageHandler& handler = GetMessageHandler();
    // Handlers may add or remove components, or destroy this game object:
    // walk by index and stop when it is gone.
    ObjectSurvivalWatch watch(*this);
    for (size_t i = 0; i < m_Components.size(); ++i)
    {
        // The entry's class ID answers first, as it does for queries by
        // class: a component whose class takes no such message is not
        // touched (a transform change reaches every moved object's
        // components, most of which ignore it).
        if (!handler.HasMessageCallback(m_Components[i].first, message.messageID))
            continue;
        Component* component = m_Components[i].second.Resolve();
        // The survival check runs only after a handler reports that it handled the message.
        if (component != nullptr && handler.HandleMessage(component, message.messageID, data) && watch.IsGone())
            return;
    }
}

// Game objects filed with a nonzero tag, in the order they were listed. The tag searches and
// FindMainCamera walk this list alone.
GameObject::ActiveList& GameObject::GetActiveTaggedList()
{
    static ActiveList list;
    return list;
}

GameObject::ActiveList& GameObject::GetActiveUntaggedList()
{
    static ActiveList list;
    return list;
}

void GameObject::RefileActiveLists()
{
    // Unlinking first lets this run on an object that is already listed, which then moves to the
    // end. The hold on the name entry is kept.
    m_ActiveNode.RemoveFromList();
    UnfileName();
    // A prefab keeps its stored active byte for its clones but is never in the scene.
    if (!IsActive() || IsPrefabParent())
        return;
    // One counter serves both lists, so the numbers rise along each of them. FileName uses them to
    // restore an object's position under a new name.
    static UInt64 listedOrder = 0;
    m_ListedOrder = ++listedOrder;
    // Remembers which list was chosen, since reading can change m_Tag while the object stays where
    // it is. A renaming before the next refiling then still uses the matching name list.
    m_ListedTagged = m_Tag != 0;
    if (m_ListedTagged)
        GetActiveTaggedList().PushBack(m_ActiveNode);
    else
        GetActiveUntaggedList().PushBack(m_ActiveNode);
    // Comes last because it reads the order and the tagged flag set above.
    FileName();
}

// ---------------------------------------------------------------------------
// The name table

// An entry owns its name, which its table key views. It lives as long as some
// game object holds it: one listed under the name, or one switched off since,
// so that switching an object off and on again (as scripts do in steady
// frames) never touches the heap. Destruction and renaming let go of it.
struct GameObject::NameEntry
{
    // Must not change while the entry is in the table, as the key points at these characters.
    std::string name;
    ActiveNamed objects;
    // Counts the game objects whose m_NameEntry points here; ReleaseName erases the entry when it
    // reaches 0.
    int holders = 0;
};

namespace
{
typedef std::unordered_map<std::string_view, std::unique_ptr<GameObject::NameEntry>> NameTable;

// Never destroyed: game objects that outlive static destruction still unfile
// themselves.
NameTable& GetNameTable()
{
    static NameTable* table = new NameTable();
    return *table;
}
} // namespace

// Null means that no game object holds the name. A result that is not null can still have both
// lists empty, when the holders are all switched off.
const GameObject::ActiveNamed* GameObject::FindActiveNamed(std::string_view name)
{
    const NameTable& table = GetNameTable();
    NameTable::const_iterator found = table.find(name);
    return found != table.end() ? &found->second->objects : nullptr;
}

// Expects the name node to be out of its list. An entry still held from an earlier listing is
// reused without a table lookup.
void GameObject::FileName()
{
    if (m_NameEntry == nullptr)
    {
        // The name as a search reads it: up to its first NUL.
        const std::string_view name(m_Name.c_str());
        NameTable& table = GetNameTable();
        NameTable::iterator found = table.find(name);
        if (found == table.end())
        {
            std::unique_ptr<NameEntry> entry(new NameEntry());
            entry->name.assign(name.data(), name.size());
            // The key views the entry's own copy, not m_Name, which a renaming would change under
            // the table. Moving the unique_ptr leaves the entry where it is, so the view stays
            // good.
            const std::string_view key(entry->name);
            found = table.emplace(key, std::move(entry)).first;
        }
        m_NameEntry = found->second.get();
        ++m_NameEntry->holders;
    }
    ActiveList& list = m_ListedTagged ? m_NameEntry->objects.tagged : m_NameEntry->objects.untagged;
    // Mostly the newest of its list; a renamed one goes before the first
    // listed after it.
    ActiveList::iterator position = list.end();
    // Steps back past entries listed later than this one. With orders 3, 7 and 9 in the list, an
    // object of order 5 passes 9 and 7, stops at 3 and goes in before 7. A newly listed object
    // stops at once and stays at the end.
    while (position != list.begin())
    {
        ActiveList::iterator previous = position;
        --previous;
        if ((*previous)->m_ListedOrder < m_ListedOrder)
            break;
        position = previous;
    }
    // The end position has no node to insert before, so that case is a push to the back.
    if (position == list.end())
        list.PushBack(m_NameNode);
    else
        list.InsertBefore(*position, m_NameNode);
}

// Leaves m_NameEntry and its holder count alone, unlike ReleaseName.
void GameObject::UnfileName()
{
    m_NameNode.RemoveFromList();
}

void GameObject::ReleaseName()
{
    // The node leaves before the entry can be erased, because the entry contains the list it is
    // linked into.
    m_NameNode.RemoveFromList();
    NameEntry* entry = m_NameEntry;
    if (entry == nullptr)
        return;
    m_NameEntry = nullptr;
    if (--entry->holders == 0)
        GetNameTable().erase(std::string_view(entry->name));
}

void GameObject::Refile()
{
    // Compares up to the first NUL, the same part of the name that FileName files under.
    if (m_NameEntry != nullptr && m_NameEntry->name == std::string_view(m_Name.c_str()))
        return;
    // Read before ReleaseName, which unlinks the node. An object that was not listed only lets go
    // of its old entry and takes a new one when it is next listed.
    const bool listed = m_NameNode.IsInList();
    ReleaseName();
    if (listed)
        FileName();
}

void GameObject::SetName(const char* name)
{
    // A null name is stored as the empty string.
    m_Name = name != nullptr ? name : "";
    Refile();
}

IMPLEMENT_CLASS(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)
} // namespace Ordel

using Ordel::GameObject;

// Returns the match that was listed earliest. Objects filed as untagged are not looked at, even
// for tag 0.
GameObject* FindGameObjectWithTagNumber(int tag)
{
    for (ListNode<GameObject>& node : GameObject::GetActiveTaggedList())
        if (node->GetTag() == tag)
            return node.GetData();
    return nullptr;
}

// Appends in listing order and does not clear what the vector already holds.
void FindGameObjectsWithTagNumber(int tag, std::vector<GameObject*>& out)
{
    for (ListNode<GameObject>& node : GameObject::GetActiveTaggedList())
        if (node->GetTag() == tag)
            out.push_back(node.GetData());
}

// Returns the first enabled camera in listing order. Only the first camera component of each
// object is considered, and if that one is disabled the search moves on to the next object.
Behaviour* FindMainCamera()
{
    for (ListNode<GameObject>& node : GameObject::GetActiveTaggedList())
    {
        if (node->GetTag() != kMainCameraTag)
            continue;
        // The camera class is a behaviour; nothing matches until it is registered.
        Ordel::Component* camera = node->QueryComponentImplementation(ClassID(Camera));
        // The class is checked before the cast, as GetEnabled belongs to Behaviour.
        if (camera != nullptr && camera->IsDerivedFrom(ClassID(Behaviour)) && static_cast<Behaviour*>(camera)->GetEnabled())
            return static_cast<Behaviour*>(camera);
    }
    return nullptr;
}

// Does nothing for a component without a game object.
void SendMessageToComponentGameObject(Ordel::Component& component, const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* gameObject = component.GetGameObjectPtr())
        gameObject->SendMessageAny(message, data);
}

// Parents receive the message before their children. The targets are fixed before the first send,
// so objects destroyed by an earlier receiver are skipped, while inactive ones still get the
// message.
void SendMessageToHierarchy(Transform& transform, const MessageIdentifier& message, MessageData& data)
{
    std::vector<int> preorder, postorder;
    CollectHierarchy(transform, preorder, postorder);
    for (int instanceID : preorder)
        if (GameObject* gameObject = FindLoadedGameObject(instanceID))
            gameObject->SendMessageAny(message, data);
}

void BroadcastToAllGameObjects(const MessageIdentifier& message, int parameterClassId, int value)
{
    // Receivers may activate, deactivate or destroy game objects; take the
    // list first and skip what is gone or inactive by the time it is reached.
    std::vector<int> targets;
    // Tagged objects are reached before untagged ones, each group in listing order. Objects
    // activated during the broadcast are not added.
    for (ListNode<GameObject>& node : GameObject::GetActiveTaggedList())
        targets.push_back(node->GetInstanceID());
    for (ListNode<GameObject>& node : GameObject::GetActiveUntaggedList())
        targets.push_back(node->GetInstanceID());

    // The same data object is passed by reference to each receiver. A class ID of 0 sends the
    // message without setting a value.
    MessageData data;
    if (parameterClassId != 0)
        data.SetData(value, parameterClassId);
    for (int instanceID : targets)
    {
        GameObject* gameObject = FindLoadedGameObject(instanceID);
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageAny(message, data);
    }
}
