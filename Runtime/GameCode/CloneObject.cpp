/*
 * Copies live objects by writing each one to a memory buffer and reading it back into a newly
 * produced object of the same class. CloneObject does the core work in fixed stages: collect the
 * originals, produce blank copies, copy the fields, remap references, then queue the copies for
 * waking. The stages can't be merged per object, because remapping needs the finished table from
 * original to copy instance IDs. The named and posed variants wrap it, and either wake the copies
 * themselves or leave that to the owner of the AwakeFromLoadQueue.
 */
#include "Runtime/GameCode/CloneObject.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <string>
#include <unordered_map>

using Ordel::Component;
using Ordel::GameObject;

namespace
{
typedef std::unordered_map<int, int> RemapTable;

// Translates the instance IDs met during a remap. With a table holding 10 -> -4, a reference to 10
// becomes -4, while 99, which was not copied, stays 99. It holds the table by reference, so the
// table must outlive it.
class CloneRemapFunctor : public GenerateIDFunctor
{
public:
    explicit CloneRemapFunctor(const RemapTable& table) : m_Table(table) {}
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        RemapTable::const_iterator found = m_Table.find(oldInstanceID);
        return found != m_Table.end() ? found->second : oldInstanceID;
    }

private:
    const RemapTable& m_Table;
};

// The objects a clone of the original copies: for a game object (or a
// component's game object) every game object of the hierarchy, parents
// first, each followed by its components.
void CollectObjectsToClone(Object& original, std::vector<Object*>& objects, GameObject*& rootGameObject)
{
    rootGameObject = dynamic_pptr_cast<GameObject>(&original);
    if (rootGameObject == nullptr)
        if (Component* component = dynamic_pptr_cast<Component>(&original))
            rootGameObject = component->GetGameObjectPtr();
    if (rootGameObject == nullptr)
    {
        // Neither a game object nor a component attached to one: it is copied alone and
        // rootGameObject stays null, which later skips the detaching from a parent.
        objects.push_back(&original);
        return;
    }
    std::vector<GameObject*> gameObjects(1, rootGameObject);
    // The list grows while it is walked, so the order is breadth first: a root A with children B
    // and C, and D below B, gives A, B, C, D. The index stays valid when push_back reallocates,
    // where an iterator would not.
    for (size_t next = 0; next < gameObjects.size(); ++next)
    {
        GameObject& gameObject = *gameObjects[next];
        objects.push_back(&gameObject);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (Component* component = gameObject.GetComponentPtrAtIndex(i))
                objects.push_back(component);
        Transform* transform = gameObject.GetTransformPtr();
        if (transform == nullptr)
            continue;
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
                gameObjects.push_back(childObject);
        }
    }
}

// Round trip through a byte buffer. References arrive still holding the original's IDs, so Remap
// has to follow. Hide flags are set separately, after the read.
void CopyFields(Object& source, Object& destination)
{
    std::vector<UInt8> buffer;
    {
        MemoryCacheWriter cacher(buffer);
        BinaryWriteTransfer writer;
        writer.SetupWrite(cacher);
        source.TransferWrite(writer);
        // Finishes the write before the buffer's address and size are taken below; the scope also
        // ends the writer's use of the buffer.
        writer.CompleteWriting();
    }
    MemoryCacheReader cacher(buffer.data(), buffer.size());
    BinaryReadTransfer reader;
    reader.SetupRead(cacher, 0, buffer.size());
    destination.TransferRead(reader);
    reader.EndRead();
    destination.SetHideFlags(source.GetHideFlags());
}

void Remap(Object& object, const RemapTable& table)
{
    CloneRemapFunctor functor(table);
    ReferenceRemapTransfer remap;
    remap.SetGenerateIDFunctor(&functor);
    remap.SetReadPPtrs(true);
    object.TransferRemap(remap);
}

Transform* CloneTransform(Object* clone)
{
    if (GameObject* gameObject = CastToGameObject(clone))
        return gameObject->GetTransformPtr();
    if (Component* component = CastToComponent(clone))
        if (GameObject* gameObject = component->GetGameObjectPtr())
            return gameObject->GetTransformPtr();
    return nullptr;
}

Object* CloneAndName(Object& original, AwakeFromLoadQueue& queue)
{
    Object* clone = CloneObject(original, queue);
    if (clone != nullptr)
        clone->SetName((std::string(original.GetName()) + "(Clone)").c_str());
    return clone;
}
} // namespace

void AwakeFromLoadQueue::AwakeAll()
{
    // Moved to a local list first, so a PostLoad that adds to this queue can't disturb the loop;
    // what it adds waits for the next AwakeAll. IDs are looked up one by one because waking one
    // object may destroy a later one.
    std::vector<int> instanceIDs;
    instanceIDs.swap(m_InstanceIDs);
    for (int instanceID : instanceIDs)
        if (Object* object = Object::FindLoadedObject(instanceID))
            object->PostLoad(kPostLoadCreated);
}

Object* CloneObject(Object& original, AwakeFromLoadQueue& queue)
{
    std::vector<Object*> originals;
    GameObject* rootGameObject = nullptr;
    CollectObjectsToClone(original, originals, rootGameObject);

    std::vector<Object*> clones;
    RemapTable table;
    // First stage: every copy must exist before any reference is remapped, since an early object
    // may refer to a later one.
    for (Object* source : originals)
    {
        Object* clone = Object::Produce(source->GetClassID());
        if (clone == nullptr)
        {
            ErrorStringWithInstanceID(Format("Could not clone an object of class %s", source->GetClassName()),
                                      original.GetInstanceID());
            // Nothing has been queued yet, so destroying the copies made so far undoes the whole
            // attempt and leaves the caller's queue as it was.
            for (Object* made : clones)
                DestroySingleObject(made);
            return nullptr;
        }
        clones.push_back(clone);
        table[source->GetInstanceID()] = clone->GetInstanceID();
    }

    for (size_t i = 0; i < originals.size(); ++i)
        CopyFields(*originals[i], *clones[i]);

    // The root's copy does not belong to the original's parent.
    Transform* rootTransform = rootGameObject != nullptr ? rootGameObject->GetTransformPtr() : nullptr;
    int rootParentID = 0;
    if (rootTransform != nullptr && rootTransform->GetParent() != nullptr)
        rootParentID = rootTransform->GetParent()->GetInstanceID();
    for (size_t i = 0; i < clones.size(); ++i)
    {
        if (rootParentID != 0 && originals[i] == rootTransform)
        {
            // Only the root transform's copy gets the extra entry. If the parent has ID 50, that
            // copy's reference to 50 becomes 0, while another component's reference to 50 is kept.
            RemapTable detached(table);
            detached[rootParentID] = 0;
            Remap(*clones[i], detached);
        }
        else
            Remap(*clones[i], table);
        clones[i]->ClearAfterCopy();
    }

    // Queued only once all copies are filled and remapped, so no copy is woken while it still
    // points at originals.
    for (Object* clone : clones)
        queue.Add(*clone);
    // Looked up by the original's own ID, so cloning a component returns the component's copy even
    // though the list starts with its game object.
    return Object::FindLoadedObject(table[original.GetInstanceID()]);
}

Object* CloneNamed(Object& original)
{
    AwakeFromLoadQueue queue;
    Object* clone = CloneAndName(original, queue);
    queue.AwakeAll();
    return clone;
}

Object* CloneWithPose(Object& original, const Vector3f& position, const Quaternionf& rotation, AwakeFromLoadQueue& queue)
{
    Object* clone = CloneAndName(original, queue);
    // The pose is set while the copies are still only queued, so wake-up code already sees the
    // final position and rotation.
    if (Transform* transform = CloneTransform(clone))
        transform->SetPositionAndRotationSilently(position, rotation);
    return clone;
}

Object* CloneWithPose(Object& original, const Vector3f& position, const Quaternionf& rotation)
{
    AwakeFromLoadQueue queue;
    Object* clone = CloneWithPose(original, position, rotation, queue);
    queue.AwakeAll();
    return clone;
}
