/*
 * Exercises the script-facing queries and messages on a small game object hierarchy: class-to-ID
 * mapping, message delivery, component lookup, object search, comparison and destruction. Most
 * tests share a fixture that builds the hierarchy with a script on each object. Calls go through
 * the bridge functions, and their effect is read back from the return value, from the managed
 * objects or from the script log. Draining the log also empties it, so each log expectation covers
 * what ran since the previous drain.
 */
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <algorithm>

using Ordel::GameObject;

namespace
{
// Tests change this hierarchy freely by deactivating, destroying or adding scripts, since gtest
// constructs a new fixture object and runs SetUp again for each test.
class ScriptingQueryTest : public ScriptingTest
{
protected:
    // root -> child -> grandchild, each with a Receiver.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        root = &MakeGameObject("Root");
        child = &MakeGameObject("Child");
        grandchild = &MakeGameObject("Grandchild");
        child->GetTransformPtr()->Reparent(root->GetTransformPtr());
        grandchild->GetTransformPtr()->Reparent(child->GetTransformPtr());
        for (GameObject* gameObject : {root, child, grandchild})
            AddScript(*gameObject, "Receiver");
        // Whatever the scripts logged while being added is thrown away here, so a test's first log
        // comparison starts from an empty log.
        DrainScriptLog();
    }

    // Raw pointers that do not follow destruction: a test that destroys the root sets its pointer
    // to null afterwards.
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};
} // namespace

TEST(ScriptingClassToClassID, MapsManagedClassesToEngineClasses)
{
    struct Case
    {
        MonoClass* klass;
        int classID;
    };
    const CommonScriptingClasses& common = MonoManagerInstance()->GetCommonClasses();
    // Script classes of the game map to the ID of the engine class behind them, so Lifecycle gives
    // MonoBehaviour. Classes with no engine counterpart, such as object, string and the plain
    // Record, give -1, and so does a null class.
    const Case cases[] = {
        {TestClass("Lifecycle"), ClassID(MonoBehaviour)},
        {TestClass("Settings"), ClassID(MonoBehaviour)}, // ScriptableObject reads as MonoBehaviour
        {common.component, ClassID(Component)},
        {MonoManagerInstance()->FindClass("OrdelEngine", "Transform"), ClassID(Transform)},
        {mono_get_object_class(), -1},
        {mono_get_string_class(), -1},
        {TestClass("Record"), -1},
        {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.classID, ScriptingClassToClassID(c.klass));
}

TEST_F(ScriptingQueryTest, SendMessageReachesOnlyActiveGameObjects)
{
    EXPECT_TRUE(SendScriptMessage(*child, "Ping", nullptr));
    EXPECT_EQ("Ping", DrainScriptLog());
    // A message that no script handles returns false; the empty log checked further down covers
    // this call as well as the one to the inactive object.
    EXPECT_FALSE(SendScriptMessage(*child, "NoSuchMethod", nullptr));
    child->Deactivate();
    EXPECT_FALSE(SendScriptMessage(*child, "Ping", nullptr));
    EXPECT_EQ("", DrainScriptLog());
}

TEST_F(ScriptingQueryTest, UpwardsAndBroadcastWalkTheHierarchy)
{
    // Upwards includes the starting object: from the grandchild that is grandchild, child and
    // root, so three Pings, while from the root it is one. Broadcast goes down from the child and
    // reaches child and grandchild, so two.
    EXPECT_TRUE(SendScriptMessageUpwards(*grandchild, "Ping", nullptr));
    EXPECT_EQ("Ping|Ping|Ping", DrainScriptLog());
    EXPECT_TRUE(SendScriptMessageUpwards(*root, "Ping", nullptr));
    EXPECT_EQ("Ping", DrainScriptLog());
    EXPECT_TRUE(BroadcastScriptMessage(*child, "Ping", nullptr));
    EXPECT_EQ("Ping|Ping", DrainScriptLog());
    int value = 5;
    // The argument travels as a managed object, so the int is boxed; the script logs the unboxed
    // 5.
    MonoObject* boxed = mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
    EXPECT_TRUE(SendMessageFromScripting(*root, CreateScriptingString("TakeInt"), boxed));
    EXPECT_EQ("TakeInt 5", DrainScriptLog());
}

// A script whose message methods are private methods of its base class
// receives them, with and without an argument.
TEST_F(ScriptingQueryTest, MessagesReachPrivateMethodsOfTheBaseClass)
{
    GameObject& host = MakeGameObject("Host");
    AddScript(host, "DerivedReceiver");
    EXPECT_TRUE(SendScriptMessage(host, "Ping", nullptr));
    EXPECT_EQ("Ping", DrainScriptLog());
    int value = 7;
    MonoObject* boxed = mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
    EXPECT_TRUE(SendMessageFromScripting(host, CreateScriptingString("TakeInt"), boxed));
    EXPECT_EQ("TakeInt 7", DrainScriptLog());
}

TEST_F(ScriptingQueryTest, SendMessageStartsCoroutines)
{
    EXPECT_TRUE(SendScriptMessage(*root, "Routine", nullptr));
    // The coroutine runs up to its first yield inside the send itself, before any frame has
    // passed. The two frames that follow add just one more entry.
    EXPECT_EQ("Routine0", DrainScriptLog());
    RunFrames(2);
    EXPECT_EQ("Routine1", DrainScriptLog());
}

TEST_F(ScriptingQueryTest, ComponentQueriesByScriptAndEngineType)
{
    MonoObject* receiver = GetComponentOfScriptingType(*root, TestClass("Receiver"));
    ASSERT_NE(nullptr, receiver);
    EXPECT_EQ(TestClass("Receiver"), mono_object_get_class(receiver));
    // A class that no script on the object has gives null and not an error.
    EXPECT_EQ(nullptr, GetComponentOfScriptingType(*root, TestClass("Lifecycle")));
    // A script base class finds derived scripts.
    GameObject& host = MakeGameObject("Host");
    AddScript(host, "DerivedUpdater");
    EXPECT_NE(nullptr, GetComponentOfScriptingType(host, TestClass("BaseUpdater")));

    MonoClass* transformClass = MonoManagerInstance()->FindClass("OrdelEngine", "Transform");
    MonoObject* transform = GetComponentOfScriptingType(*root, transformClass);
    EXPECT_EQ(root->GetTransformPtr(), ScriptingObjectToObject(transform));

    // The search from the root covers the whole hierarchy: one Receiver each on root, child and
    // grandchild makes 3.
    MonoArray* all = GetComponentsOfScriptingType(*root, TestClass("Receiver"), true, true, false);
    EXPECT_EQ(3, GetScriptingArrayLength(all));
    // An inactive game object is skipped, its active children are not.
    child->Deactivate();
    // With the first flag now false the child's Receiver drops out, leaving those of root and
    // grandchild: 2.
    all = GetComponentsOfScriptingType(*root, TestClass("Receiver"), false, true, false);
    EXPECT_EQ(2, GetScriptingArrayLength(all));
    // The array's element type is Component even though Receiver was asked for, so managed code
    // has to cast the elements.
    EXPECT_EQ(MonoManagerInstance()->GetCommonClasses().component,
              mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(all))));

    // Lookup by name returns the very same managed object as lookup by class, for scripts and
    // engine components alike.
    EXPECT_EQ(receiver, GetComponentByTypeName(*root, "Receiver"));
    EXPECT_EQ(transform, GetComponentByTypeName(*root, "Transform"));
    EXPECT_EQ(nullptr, GetComponentByTypeName(*root, "Nothing"));
}

TEST_F(ScriptingQueryTest, FindAllObjectsOfTypeSkipsInactiveInSceneMode)
{
    child->Deactivate();
    // Mode 1 leaves out the Receiver on the deactivated child and finds 2; mode 2 counts it and
    // finds 3.
    MonoArray* found = FindAllObjectsOfType(TestClass("Receiver"), 1);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(2, GetScriptingArrayLength(found));
    EXPECT_EQ(3, GetScriptingArrayLength(FindAllObjectsOfType(TestClass("Receiver"), 2)));

    LogCapture log;
    // Both invalid requests return null along with a log message, unlike a valid class without
    // instances, which yields an empty array.
    EXPECT_EQ(nullptr, FindAllObjectsOfType(nullptr, 1));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
    EXPECT_EQ(nullptr, FindAllObjectsOfType(TestClass("Record"), 1));
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: The type has to be derived from OrdelEngine.Object. Type is Record."));
}

// A search for a script class meets the behaviours of every class: it takes
// those of the class and of its subclasses, in instance ID order.
TEST_F(ScriptingQueryTest, FindAllObjectsOfTypeTakesAScriptClassAndItsSubclassesOnly)
{
    MonoBehaviour* derived = AddScript(*child, "DerivedReceiver");
    MonoBehaviour* other = AddScript(*root, "VoidStart");
    ASSERT_NE(nullptr, derived);
    ASSERT_NE(nullptr, other);
    std::vector<MonoBehaviour*> receivers;
    for (GameObject* gameObject : {root, child, grandchild})
        receivers.push_back(static_cast<MonoBehaviour*>(ScriptingObjectToObject(GetComponentByTypeName(*gameObject, "Receiver"))));
    struct Case
    {
        MonoClass* klass;
        std::vector<MonoBehaviour*> expected;
    };
    // The derived receiver is expected under its own class, under Receiver and under
    // MonoBehaviour. Lifecycle is a valid class that nobody instantiated, so its row expects an
    // empty array.
    const Case cases[] = {
        {TestClass("Receiver"), {receivers[0], receivers[1], receivers[2], derived}},
        {TestClass("DerivedReceiver"), {derived}},
        {TestClass("VoidStart"), {other}},
        {TestClass("Lifecycle"), {}},
        {MonoManagerInstance()->FindClass("OrdelEngine", "MonoBehaviour"),
         {receivers[0], receivers[1], receivers[2], derived, other}},
    };
    for (const Case& c : cases)
    {
        std::vector<MonoBehaviour*> expected = c.expected;
        // The table lists behaviours in a convenient order; sorting by instance ID gives the order
        // the search promises, without assuming that IDs rise with creation.
        std::sort(expected.begin(), expected.end(),
                  [](MonoBehaviour* a, MonoBehaviour* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        std::vector<MonoObject*> twins;
        for (MonoBehaviour* behaviour : expected)
            twins.push_back(behaviour->GetInstance());
        MonoArray* found = FindAllObjectsOfType(c.klass, 1);
        ASSERT_NE(nullptr, found) << mono_class_get_name(c.klass);
        std::vector<MonoObject*> got;
        for (int i = 0; i < GetScriptingArrayLength(found); ++i)
            got.push_back(mono_array_get(found, MonoObject*, i));
        EXPECT_EQ(twins, got) << mono_class_get_name(c.klass);
    }
    // Of the class, the behaviour on an inactive object is passed over.
    grandchild->Deactivate();
    // Four behaviours matched Receiver before: three plain ones and the derived one on the child.
    // Losing the grandchild's leaves 3.
    EXPECT_EQ(3, GetScriptingArrayLength(FindAllObjectsOfType(TestClass("Receiver"), 1)));
}

TEST_F(ScriptingQueryTest, CompareTreatsDestroyedObjectsAsNull)
{
    MonoObject* a = ObjectToScriptingObject(root);
    // A second managed object is given the root's instance ID by hand. It compares equal to the
    // first although the pointers differ, so identity rests on the ID.
    MonoObject* other = mono_object_new(mono_domain_get(), mono_object_get_class(a));
    SetScriptingObjectHeader(other, root->GetInstanceID(), nullptr);
    EXPECT_TRUE(CompareScriptingObjects(a, other));
    EXPECT_FALSE(CompareScriptingObjects(a, nullptr));
    DestroyObjectHighLevel(root, true);
    root = nullptr;
    // The managed object outlives the engine object; the same comparison with null was false
    // before the destruction and is true now.
    EXPECT_TRUE(CompareScriptingObjects(a, nullptr));
}

TEST_F(ScriptingQueryTest, DestroyWithoutDelayDisablesDirectChildrenAtOnce)
{
    std::vector<Ordel::Component*> behaviours;
    FindComponentsOnGameObject(*root, ClassID(MonoBehaviour), nullptr, behaviours, false, true, false);
    ASSERT_EQ(3u, behaviours.size());
    // The ID is taken while the root still exists, because after the frame below the pointer can
    // no longer be used to ask for it.
    const int rootID = root->GetInstanceID();
    DestroyObjectFromScripting(rootID, 0.0f);
    // The behaviours come in the order root, child, grandchild. The first two are disabled by the
    // call itself, while the grandchild's stays enabled until the frame runs. These states have to
    // be read before that frame, which removes the root.
    EXPECT_FALSE(static_cast<Behaviour*>(behaviours[0])->GetEnabled());
    EXPECT_FALSE(static_cast<Behaviour*>(behaviours[1])->GetEnabled());
    EXPECT_TRUE(static_cast<Behaviour*>(behaviours[2])->GetEnabled());
    RunFrames(1);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(rootID));
    root = nullptr;
}
