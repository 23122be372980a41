/*
 * Checks how engine messages are numbered, looked up and delivered to components. The tests start
 * at the handler's table of identifiers and its bit matrix of class against message, then send
 * real messages to one component, a game object, a hierarchy and the whole scene. Listener
 * components log what reaches them, and the expectations compare those logs. The message handler
 * and the order log of TestScript are shared by the tests in a process, so a test that changes the
 * matrix puts it back and one that reads the order log clears it first.
 */
#include "Runtime/BaseClasses/Tests/TestClasses.h"

#include <gtest/gtest.h>

#include <cstring>

using Ordel::GameObject;

namespace
{
// Roots are remembered by instance ID and not by pointer, because a test may destroy one itself.
// TearDown looks the ID up again, so a root that is gone is not reached through a dangling
// pointer.
class MessageTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A root may have been destroyed with another hierarchy.
        for (int instanceID : m_Roots)
            DestroyTestHierarchy(dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)));
    }
    GameObject* Root(const char* name, bool active = true)
    {
        GameObject* gameObject = MakeGameObject(name, active);
        m_Roots.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    Transform* RootTransform(const char* name)
    {
        Transform* transform = MakeTestTransform(name);
        // The ID kept is that of the game object, since TearDown casts what it finds to
        // GameObject. A transform's own ID would fail that cast and leave the hierarchy alive.
        m_Roots.push_back(transform->GetGameObjectPtr()->GetInstanceID());
        return transform;
    }
    std::vector<int> m_Roots;
};

TEST(MessageList, RecordsAreInMessageIDOrder)
{
    MessageHandler& handler = GetMessageHandler();
    ASSERT_EQ(int(kEngineMessageCount), handler.GetMessageCount());
    for (int id = 0; id < handler.GetMessageCount(); ++id)
    {
        // An ID doubles as the index into the table, and the name must lead back to the same ID.
        // Two messages sharing a name would fail here for at least one of them.
        const MessageIdentifier& message = handler.MessageIDToMessageIdentifier(id);
        EXPECT_EQ(id, message.messageID);
        EXPECT_EQ(id, handler.MessageNameToMessageID(message.messageName));
    }
    // Unknown and null names both give -1; 0 could not signal a miss, as it is the ID of the first
    // message.
    EXPECT_EQ(-1, handler.MessageNameToMessageID("OnNothing"));
    EXPECT_EQ(-1, handler.MessageNameToMessageID(nullptr));

    struct Expected
    {
        const MessageIdentifier& message;
        const char* name;
        int parameterClass;
        int options;
    };
    // These rows pin literal values, so a changed parameter class or option of a listed message
    // shows up here even if the table is still consistent in itself.
    const Expected table[] = {
        {kTransformChanged, "OnTransformChanged", 100000, 0},
        {kDestroyedComponent, "OnDestroyedComponent", 0, 2},
        {kDidAddComponent, "OnDidAddComponent", 0, 2},
        {kTriggerEnter, "OnTriggerEnter", 56, 1},
        {kCollisionStay, "OnCollisionStay", 100004, 1},
        {kJointBreak, "OnJointBreak", 100002, 1},
        {kControllerColliderHit, "OnControllerColliderHit", 100003, 1},
        {kApplicationPause, "OnApplicationPause", 100001, 1},
        {kPreRender, "OnPreRender", 0, 5},
        {kDidModifyMeshDelete, "OnDidModifyMeshDelete", 0, 0},
    };
    for (const Expected& e : table)
    {
        EXPECT_STREQ(e.name, e.message.messageName);
        EXPECT_EQ(e.parameterClass, e.message.parameterClassId);
        EXPECT_EQ(e.options, e.message.options);
    }
    EXPECT_STREQ("Collision", kCollisionEnter.scriptParamName);
    EXPECT_EQ(nullptr, kTransformChanged.scriptParamName);
}

TEST(MessageHandlerMatrix, BitIndexIsClassPlusMessageTimesClassCount)
{
    // The matrix is laid out message by message, with one bit per class in each run. With 222
    // classes, class 10 and message 2 meet at bit 10 + 2 * 222 = 454.
    MessageHandler& handler = GetMessageHandler();
    int classCount = handler.GetClassCount();
    ASSERT_EQ(222, classCount);
    const DynamicBitset& bits = handler.GetSupportedMessages();
    EXPECT_EQ(size_t(classCount) * kEngineMessageCount, bits.size());

    struct Case
    {
        int classID;
        const MessageIdentifier& message;
        bool handles;
    };
    const Case table[] = {
        {ClassID(TestListener), kTransformChanged, true},
        {ClassID(TestListener), kLayersChanged, true},
        {ClassID(TestListener), kCollisionEnter, false},
        {ClassID(TestDerivedListener), kTransformChanged, true},  // inherited
        {ClassID(TestDerivedListener), kCollisionEnter, true},
        {ClassID(TestPlain), kTransformChanged, false},
        {ClassID(Transform), kTransformChanged, false},
        {ClassID(TestScript), kApplicationQuit, true},  // the catch-all covers every message
        {ClassID(TestScript), kTransformChanged, true},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(testing::Message() << c.classID << " " << c.message.messageName);
        // The raw bit and HasMessageCallback must agree, which ties the public query to the
        // layout. The operands are widened before the multiplication, so the index is computed in
        // size_t.
        EXPECT_EQ(c.handles, BitSetTest(bits, size_t(c.classID) + size_t(c.message.messageID) * size_t(classCount)));
        EXPECT_EQ(c.handles, handler.HasMessageCallback(c.classID, c.message.messageID));
    }
    // Both calls lie just outside the valid range. Class -1 would index before the first bit, and
    // a message ID equal to the count would index past the last one, so the answer has to be false
    // without a lookup.
    EXPECT_FALSE(handler.HasMessageCallback(-1, 0));
    EXPECT_FALSE(handler.HasMessageCallback(ClassID(TestListener), kEngineMessageCount));
}

TEST_F(MessageTest, DeliveryFollowsTheHandlersAndTheMatrix)
{
    GameObject* go = Root("M");
    TestListener* listener = AddTestComponent<TestListener>(*go);
    TestDerivedListener* derived = AddTestComponent<TestDerivedListener>(*go);
    TestPlain* plain = AddTestComponent<TestPlain>(*go);

    MessageData data(5, ClassID(int));
    // The result tells whether the component took the message: the plain one has no handlers at
    // all, and the base listener has none for collisions.
    EXPECT_TRUE(SendMessageToObject(*listener, kTransformChanged, data));
    EXPECT_FALSE(SendMessageToObject(*plain, kTransformChanged, data));
    EXPECT_FALSE(SendMessageToObject(*listener, kCollisionEnter, data));
    EXPECT_EQ(std::vector<int>{5}, listener->masks);

    MessageData none;
    // The plain component is just the way in. The message goes to its game object and from there
    // to the sibling that handles collisions.
    SendMessageToComponentGameObject(*plain, kCollisionEnter, none);
    EXPECT_EQ(1, derived->collisions);
    EXPECT_TRUE(go->WillHandleMessage(kCollisionEnter));
    EXPECT_FALSE(go->WillHandleMessage(kJointBreak));

    // A cleared bit stops delivery to that class only.
    GetMessageHandler().SetClassHandlesMessage(ClassID(TestDerivedListener), kTransformChanged.messageID, false);
    // The base listener still gets 7, so the inherited handler has a bit of its own for the
    // derived class and clearing that one leaves the base class alone.
    go->SendMessage(kTransformChanged, 7, ClassID(int));
    EXPECT_EQ((std::vector<int>{5, 7}), listener->masks);
    EXPECT_TRUE(derived->masks.empty());
    // The bit belongs to the shared handler, not to this game object, so leaving it cleared would
    // break other tests that expect the inherited handler.
    GetMessageHandler().SetClassHandlesMessage(ClassID(TestDerivedListener), kTransformChanged.messageID, true);
    go->SendMessage(kTransformChanged, 9, ClassID(int));
    EXPECT_EQ(std::vector<int>{9}, derived->masks);

    // A component without a game object sends nowhere.
    TestPlain* loose = CreateObjectFromCode<TestPlain>();
    SendMessageToComponentGameObject(*loose, kCollisionEnter, none);
    EXPECT_EQ(1, derived->collisions);
    DestroySingleObject(loose);
}

TEST_F(MessageTest, CatchAllHandlerAsksItsAcceptTest)
{
    GameObject* go = Root("S");
    TestScript* script = AddTestComponent<TestScript>(*go);
    // The matrix says yes to every message for this class, so this list is what decides both
    // WillHandleMessage and delivery.
    script->accepted = {"OnLevelWasLoaded"};
    EXPECT_TRUE(go->WillHandleMessage(kLevelWasLoaded));
    EXPECT_FALSE(go->WillHandleMessage(kApplicationQuit));
    go->SendMessage(kApplicationQuit);
    go->SendMessage(kLevelWasLoaded, 3, ClassID(int));
    EXPECT_EQ(std::vector<std::string>{"OnLevelWasLoaded"}, script->received);
    EXPECT_EQ(std::vector<int>{3}, script->receivedValues);
}

TEST_F(MessageTest, BroadcastReachesActiveGameObjectsOnly)
{
    GameObject* active = Root("Active");
    GameObject* tagged = Root("Tagged");
    GameObject* inactive = Root("Inactive", false);
    // The tag differs from that of the other objects to show that a broadcast does not select by
    // tag.
    tagged->SetTag(7);
    TestScript* a = AddTestComponent<TestScript>(*active);
    TestScript* t = AddTestComponent<TestScript>(*tagged);
    TestScript* i = AddTestComponent<TestScript>(*inactive);
    for (TestScript* s : {a, t, i})
        s->accepted = {"OnPlayerConnected", "OnApplicationQuit"};

    BroadcastToAllGameObjects(kPlayerConnected, ClassID(int), 42);
    BroadcastToAllGameObjects(kApplicationQuit);
    EXPECT_EQ((std::vector<std::string>{"OnPlayerConnected", "OnApplicationQuit"}), a->received);
    // The quit message was broadcast without data, which the script records as 0 after the 42.
    EXPECT_EQ((std::vector<int>{42, 0}), a->receivedValues);
    EXPECT_EQ(2u, t->received.size());
    EXPECT_TRUE(i->received.empty());
}

TEST_F(MessageTest, HierarchyMessagesGoDepthFirst)
{
    Transform* root = RootTransform("Root");
    Transform* a = MakeTestTransform("A", root);
    Transform* b = MakeTestTransform("B", root);
    Transform* a1 = MakeTestTransform("A1", a);
    std::vector<TestScript*> scripts;
    // Scripts are added in the order Root, A, B, A1, which is also what a breadth-first walk would
    // give. The expected Root, A, A1, B can therefore come from a depth-first walk alone.
    for (Transform* t : {root, a, b, a1})
    {
        TestScript* s = AddTestComponent<TestScript>(*t->GetGameObjectPtr());
        s->accepted = {"OnApplicationFocus"};
        scripts.push_back(s);
    }
    MessageData data(true, ClassID(bool));
    TestScript::Order().clear();
    // Starting at A must leave out both its parent and its sibling B.
    SendMessageToHierarchy(*a, kApplicationFocus, data);
    EXPECT_EQ((std::vector<std::string>{"A", "A1"}), TestScript::Order());
    TestScript::Order().clear();
    SendMessageToHierarchy(*root, kApplicationFocus, data);
    EXPECT_EQ((std::vector<std::string>{"Root", "A", "A1", "B"}), TestScript::Order());
}

TEST_F(MessageTest, SupportedMessagesAreCachedAndRecomputedWhenDirty)
{
    GameObject* go = Root("Bits");
    AddTestComponent<TestPlain>(*go);
    EXPECT_EQ(0, go->UpdateSupportedMessages());
    TestListener* listener = AddTestComponent<TestListener>(*go);
    // The getter is enough here, as adding the component to an active game object has already
    // refreshed the cached bits.
    EXPECT_EQ(Ordel::kSupportsTransformChanged, go->GetSupportedMessages());
    // Adding a component changed the bits: every component was told.
    EXPECT_EQ(std::vector<int>{Ordel::kSupportsTransformChanged}, listener->supportedChanges);

    TestDerivedListener* derived = AddTestComponent<TestDerivedListener>(*go);
    EXPECT_EQ(Ordel::kSupportsTransformChanged | Ordel::kSupportsCollisionEnterExit, go->GetSupportedMessages());
    EXPECT_EQ(2u, listener->supportedChanges.size());
    EXPECT_EQ(Ordel::kSupportsTransformChanged | Ordel::kSupportsCollisionEnterExit, derived->supportedChanges.back());

    // Unchanged bits tell nobody.
    go->SetSupportedMessagesDirty();
    EXPECT_EQ(2u, listener->supportedChanges.size());

    // Inactive: only marked stale, recomputed on demand.
    go->Deactivate();
    DestroySingleObject(derived);
    EXPECT_EQ(2u, listener->supportedChanges.size());
    // The collision bit came from the destroyed component alone, so the fresh result keeps just
    // the transform bit of the remaining listener.
    EXPECT_EQ(Ordel::kSupportsTransformChanged, go->UpdateSupportedMessages());
}
} // namespace
