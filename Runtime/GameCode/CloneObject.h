#pragma once

// Cloning objects at run time (instantiation).
//
// A game object is cloned with its whole hierarchy and every component; a
// component is cloned together with its game object (and that game object's
// hierarchy); any other object alone. Each object is copied through the
// serialization archives into a new run-time object, then the references
// between the copied objects are remapped to the copies (references to
// anything else are kept). The clone of the root is detached from the
// original's parent and named after the original plus "(Clone)".
//
// The copies are woken (post-loaded as created objects: game objects enter
// the active lists, behaviours their update lists) in hierarchy order, game
// object before its components, either at once or later through an
// AwakeFromLoadQueue.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <vector>

class AwakeFromLoadQueue
{
public:
    void Add(Object& object) { m_InstanceIDs.push_back(object.GetInstanceID()); }
    // Wakes the queued objects that still exist, in order, and empties the queue.
    void AwakeAll();
    bool IsEmpty() const { return m_InstanceIDs.empty(); }
    int Size() const { return int(m_InstanceIDs.size()); }

private:
    std::vector<int> m_InstanceIDs;
};

// The clone of the original (for a component, the component's copy) with its
// copies queued for waking; null when a copy could not be made.
Object* CloneObject(Object& original, AwakeFromLoadQueue& queue);
// Clones, names the clone "<name>(Clone)" and wakes the copies.
Object* CloneNamed(Object& original);
// The same, with the world position and rotation of the clone's transform
// (its game object's transform for a component) set before waking.
Object* CloneWithPose(Object& original, const Vector3f& position, const Quaternionf& rotation);
// The same, leaving the copies in the queue; the caller runs AwakeAll.
Object* CloneWithPose(Object& original, const Vector3f& position, const Quaternionf& rotation, AwakeFromLoadQueue& queue);

// The clone as a game object / as a component, or null.
inline Ordel::GameObject* CastToGameObject(Object* object) { return dynamic_pptr_cast<Ordel::GameObject>(object); }
inline Ordel::Component* CastToComponent(Object* object) { return dynamic_pptr_cast<Ordel::Component>(object); }
