#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/PPtr.h"

namespace Ordel
{
class GameObject;

// Bits of the supported-message word of a component and of its game object
// (GameObject::UpdateSupportedMessages).
enum SupportedMessageBits
{
    kSupportsCollisionStay = 1 << 0,       // "OnCollisionStay"
    kSupportsCollisionEnterExit = 1 << 1,  // "OnCollisionEnter" or "OnCollisionExit"
    kSupportsTransformChanged = 1 << 3,    // "OnTransformChanged"
    kSupportsWillRenderObject = 1 << 4     // "OnWillRenderObject"
};

// Modes of Component::Deactivate.
enum DeactivateOperation
{
    kNormalDeactivate = 0,
    kDeactivateForLevelLoad = 1,   // the player's level loading
    kWillDestroyDeactivate = 3     // the game object is about to be destroyed
};

// Everything attached to a game object (class 2). Serializes "m_GameObject"
// before the subclass fields, except in passes with kIgnoreComponentGameObject.
class Component : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Component, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(Component)

    Component(MemLabelId label, ObjectCreationMode mode);
    // Reports "OnDestroyedComponent" to the notification manager and leaves
    // its game object's component list.
    ~Component() override;

    // The game object, or null (resolved on first use).
    GameObject* GetGameObjectPtr() const { return m_GameObject.Resolve(); }
    int GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    // The component has a game object, its active byte is set and it is
    // not a prefab (a prefab's components never come alive).
    bool IsGameObjectActive() const;

    // The game object's name; the class name without a game object.
    const char* GetName() const override;
    // Names the game object; nothing without one.
    void SetName(const char* name) override;
    void PostLoad(int mode) override { Super::PostLoad(mode); }
    // Drops (and reports) a game-object link that names no game object or a
    // game object that does not list this component.
    void CheckConsistency() override;

    // The supported-message bits of this component (SupportedMessageBits),
    // from its class's message handlers.
    virtual int GetSupportedMessages();
    // The combined bits of the game object changed.
    virtual void SupportedMessagesChanged(int messages) {}
    // The component is about to be destroyed (after Deactivate).
    virtual void WillDestroy() {}
    // Its game object is being deactivated (DeactivateOperation).
    virtual void Deactivate(int mode) {}

    // First component of the same game object whose class derives from T, or null.
    template<class T>
    T* QueryComponent() const;

    // Only for GameObject: sets the game-object link without touching the
    // game object's component list.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject.SetObject(gameObject); }

private:
    LazyPtr<GameObject> m_GameObject;
};
} // namespace Ordel
