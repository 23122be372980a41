/*
 * Backs the engine test classes with bodies that record or react to what the object model sends
 * them. TestBehaviour and TestScript append to function-local static vectors shared by all their
 * instances, which nothing here clears. Message handlers are bound per class in InitializeClass,
 * and the gWorld initialiser at the bottom passes the listed classes to the test world during
 * static initialisation. A class left out of that list is not passed on.
 */
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Tests/World/CoreWorld.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"

#include <gtest/gtest.h>

template<class TransferFunction>
void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The call order is the serialized order, and the strings become the node names in the type
    // tree, so a change here changes the bytes and text that the transfer tests expect.
    transfer.Transfer(value, "value");
    transfer.Transfer(reference, "reference");
}

IMPLEMENT_CLASS(TestAsset)
IMPLEMENT_OBJECT_SERIALIZE(TestAsset)

std::vector<std::string>& TestBehaviour::Log()
{
    static std::vector<std::string> log;
    return log;
}

void TestBehaviour::PostLoad(int mode)
{
    // Logged before the base call, so an entry made while that call runs lands after this one.
    Log().push_back(std::string(GetName()) + ".PostLoad" + std::to_string(mode));
    Super::PostLoad(mode);
}

void TestBehaviour::Deactivate(int mode)
{
    Log().push_back(std::string(GetName()) + ".Deactivate" + std::to_string(mode));
    Super::Deactivate(mode);
}

void TestBehaviour::AddToManager()
{
    Log().push_back(std::string(GetName()) + ".Add");
}

void TestBehaviour::RemoveFromManager()
{
    Log().push_back(std::string(GetName()) + ".Remove");
}

IMPLEMENT_CLASS(TestBehaviour)

void TestListener::InitializeClass()
{
    REGISTER_MESSAGE(TestListener, kTransformChanged, TransformChanged, int);
    REGISTER_MESSAGE_VOID(TestListener, kLayersChanged, LayersChanged);
}

IMPLEMENT_CLASS_HAS_INIT(TestListener)

void TestDerivedListener::InitializeClass()
{
    REGISTER_MESSAGE_VOID(TestDerivedListener, kCollisionEnter, CollisionEnter);
}

IMPLEMENT_CLASS_INIT_ONLY(TestDerivedListener)

void TestScript::InitializeClass()
{
    // The first lambda delivers a message to a script and the second decides, by name, whether the
    // script takes it.
    RegisterAllMessagesHandler(
        ClassID(TestScript),
        [](Object* receiver, int messageID, MessageData& data) {
            TestScript* script = static_cast<TestScript*>(receiver);
            script->received.push_back(GetMessageHandler().MessageIDToMessageIdentifier(messageID).messageName);
            // A payload that is not an int is stored as 0, which keeps receivedValues the same
            // length as received.
            script->receivedValues.push_back(data.GetType() == ClassID(int) ? data.GetData<int>() : 0);
            Order().push_back(script->GetName());
        },
        [](Object* receiver, int messageID) {
            TestScript* script = static_cast<TestScript*>(receiver);
            const char* name = GetMessageHandler().MessageIDToMessageIdentifier(messageID).messageName;
            // An empty accepted list takes nothing.
            for (const std::string& accepted : script->accepted)
                if (accepted == name)
                    return true;
            return false;
        });
}

std::vector<std::string>& TestScript::Order()
{
    static std::vector<std::string> order;
    return order;
}

IMPLEMENT_CLASS_INIT_ONLY(TestScript)
IMPLEMENT_CLASS(TestPlain)

void TestDestroyer::InitializeClass()
{
    REGISTER_MESSAGE_VOID(TestDestroyer, kLayersChanged, DestroyOwner);
}

void TestDestroyer::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (destroyOnActivate && mode == kPostLoadActivate)
        DestroyOwner();  // nothing of this object may be touched afterwards
}

void TestDestroyer::DestroyOwner()
{
    DestroyTestHierarchy(GetGameObjectPtr());
}

IMPLEMENT_CLASS_INIT_ONLY(TestDestroyer)
IMPLEMENT_CLASS(Camera)
IMPLEMENT_CLASS(TestManager)

Ordel::GameObject* MakeGameObject(const char* name, bool active)
{
    // The name is set before activation, so the object already carries it when it becomes active.
    Ordel::GameObject* gameObject = CreateObjectFromCode<Ordel::GameObject>();
    gameObject->SetName(name);
    if (active)
        gameObject->Activate();
    return gameObject;
}

namespace
{
::testing::Environment* const gWorld = AddClassWorld(ClassesOf<TestAsset, TestBehaviour, TestListener, TestDerivedListener,
                                                               TestScript, TestPlain, TestDestroyer, Camera, TestManager>());
} // namespace
