#pragma once

// Engine classes used only by the tests, and the start-up every test binary
// of this module runs once: the player's classes, these, then the class
// initialisation.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Tests/World/CoreWorld.h"

#include <string>
#include <vector>

enum
{
    CLASS_TestAsset = 210,
    CLASS_TestBehaviour = 211,
    CLASS_TestListener = 212,
    CLASS_TestDerivedListener = 213,
    CLASS_TestScript = 214,
    CLASS_TestPlain = 215,
    CLASS_TestDestroyer = 217,
    CLASS_TestManager = 218
};

// An asset with one extra field.
class TestAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TestAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TestAsset)

    TestAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int value = 0;
    PPtr<Object> reference;
};

// Records everything the object model tells a behaviour, in one shared log.
class TestBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(TestBehaviour, Behaviour)

    TestBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void PostLoad(int mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static std::vector<std::string>& Log();
};

// Handles "OnTransformChanged" and "OnLayersChanged"; records what arrives.
class TestListener : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(TestListener, Component)

    TestListener(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}

    void TransformChanged(int mask) { masks.push_back(mask); }
    void LayersChanged() { ++layersChanged; }
    void SupportedMessagesChanged(int messages) override { supportedChanges.push_back(messages); }

    std::vector<int> masks;
    int layersChanged = 0;
    std::vector<int> supportedChanges;
};

// Inherits TestListener's handlers and adds "OnCollisionEnter".
class TestDerivedListener : public TestListener
{
    REGISTER_DERIVED_CLASS(TestDerivedListener, TestListener)

    TestDerivedListener(MemLabelId label, ObjectCreationMode mode) : TestListener(label, mode) {}

    static void InitializeClass();

    void CollisionEnter() { ++collisions; }
    int collisions = 0;
};

// A catch-all receiver like a script behaviour: takes the messages whose
// name is in its accepted list.
class TestScript : public Behaviour
{
    REGISTER_DERIVED_CLASS(TestScript, Behaviour)

    TestScript(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    static void InitializeClass();

    // Like a script behaviour: it never asks for transform changes.
    int GetSupportedMessages() override { return 0; }

    std::vector<std::string> accepted;
    std::vector<std::string> received;
    std::vector<int> receivedValues;
    // The names of the receivers, in delivery order, over all scripts.
    static std::vector<std::string>& Order();
};

// A component without handlers.
class TestPlain : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(TestPlain, Component)

    TestPlain(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

// Destroys its own game object (and itself) when it receives
// "OnLayersChanged", or when activated with destroyOnActivate set.
class TestDestroyer : public Ordel::Component
{
    REGISTER_DERIVED_CLASS(TestDestroyer, Component)

    TestDestroyer(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    static void InitializeClass();
    void PostLoad(int mode) override;
    void DestroyOwner();

    bool destroyOnActivate = false;
};

// A global manager; its registration brings GlobalGameManager (6) with it.
class TestManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TestManager, GlobalGameManager)

    TestManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void Update() override { ++updates; }
    int updates = 0;
};

// A stand-in for the camera class (20), so FindMainCamera can be tested
// before the camera module exists.
class Camera : public Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Behaviour)

    Camera(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};

// Helpers.
Ordel::GameObject* MakeGameObject(const char* name, bool active = true);
// Transforms, components and hierarchies: the test world's
// (MakeTestTransform, AddTestComponent, DestroyTestHierarchy).
