/*
 * Checks the link between native objects and their managed twins: the class table, conversion in
 * both directions, lookup by instance ID, and two threads asking at once. The twin tests produce
 * native objects, ask for their twins and compare pointers, since a second twin for the same
 * object would be a different pointer. They destroy what they produced at the end, and some then
 * check what is left of the link.
 */
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"

#include <gtest/gtest.h>

#include <thread>

// Runs in the MonoTests process, whose environment starts the runtime, loads
// the engine assembly, registers the engine classes, builds the class table
// and installs the object hooks.

namespace
{
// Returns a std::string so that EXPECT_EQ compares the text; with the char pointer Mono returns it
// would compare addresses.
std::string ClassNameOf(MonoObject* object)
{
    return mono_class_get_name(mono_object_get_class(object));
}
}

TEST(ScriptingClassTable, EveryClassMapsToItsNearestManagedClass)
{
    struct Case
    {
        int classID;
        const char* managedName;
    };
    const Case cases[] = {
        {ClassID(Object), "Object"},
        {ClassID(GameObject), "GameObject"},
        {ClassID(Component), "Component"},
        {ClassID(Transform), "Transform"},
        {ClassID(EditorExtension), "Object"}, // the nearest base with a managed class
    };
    for (const Case& c : cases)
    {
        MonoClass* klass = GetScriptingClassForClassID(c.classID);
        // An ASSERT, because the name calls below need a class; a null one ends the test at this
        // row, and the rows after it are not tried.
        ASSERT_NE(nullptr, klass) << c.classID;
        EXPECT_STREQ(c.managedName, mono_class_get_name(klass)) << c.classID;
        EXPECT_STREQ("OrdelEngine", mono_class_get_namespace(klass)) << c.classID;
        EXPECT_NE(nullptr, GetScriptingVTableForClassID(c.classID)) << c.classID;
    }
    // IDs outside the table, one negative and one far too large (1 << 20 is 1048576), must give
    // null from the lookup and from object creation alike.
    EXPECT_EQ(nullptr, GetScriptingClassForClassID(-1));
    EXPECT_EQ(nullptr, GetScriptingClassForClassID(1 << 20));
    EXPECT_EQ(nullptr, NewScriptingObjectForClassID(1 << 20));
}

TEST(ScriptingTwins, LinkedOnDemandAndUnlinkedWhenTheObjectGoes)
{
    Object* gameObject = Object::Produce(ClassID(GameObject));
    ASSERT_NE(nullptr, gameObject);
    // Read now because the object is gone by the time the ID is compared for the last time.
    const int instanceID = gameObject->GetInstanceID();

    MonoObject* twin = ObjectToScriptingObject(gameObject);
    ASSERT_NE(nullptr, twin);
    EXPECT_EQ("GameObject", ClassNameOf(twin));
    EXPECT_EQ(instanceID, GetScriptingObjectInstanceID(twin));
    EXPECT_EQ(gameObject, GetScriptingObjectCachedPtr(twin));
    EXPECT_EQ(twin, ObjectToScriptingObject(gameObject)) << "one twin per object";
    EXPECT_EQ(gameObject, ScriptingObjectToObject(twin));

    const ScriptingGCHandle handle = gameObject->GetScriptingGCHandle();
    ASSERT_NE(0u, handle);
    // Asking for the highest generation makes this a full collection, so the handle is tested
    // against more than a pass over young objects.
    mono_gc_collect(mono_gc_max_generation());
    EXPECT_EQ(twin, GetScriptingHandleTarget(handle)) << "the native object pins its twin";

    // From here gameObject dangles, so the checks below use just the twin and the saved ID.
    DestroySingleObject(gameObject);
    EXPECT_EQ(nullptr, GetScriptingObjectCachedPtr(twin));
    EXPECT_EQ(instanceID, GetScriptingObjectInstanceID(twin)) << "the instance ID stays";
    EXPECT_EQ(nullptr, ScriptingObjectToObject(twin)) << "a destroyed run-time object converts to null";
    EXPECT_EQ(nullptr, ObjectToScriptingObject(NULL));
}

// Clears the cached address in the twin's header by hand to force the slower path through the
// instance ID, then converts the same twin to three types.
TEST(ScriptingTwins, ResolvedObjectsAreClassChecked)
{
    Object* transform = Object::Produce(ClassID(Transform));
    ASSERT_NE(nullptr, transform);
    MonoObject* twin = ObjectToScriptingObject(transform);
    ASSERT_NE(nullptr, twin);
    EXPECT_EQ("Transform", ClassNameOf(twin));

    // With the cached address the object comes back without a lookup.
    EXPECT_EQ(transform, ScriptingObjectToObject<Transform>(twin));
    // Without it the instance ID is resolved and the class checked.
    SetScriptingObjectHeader(twin, transform->GetInstanceID(), NULL);
    EXPECT_EQ(transform, ScriptingObjectToObject<Transform>(twin));
    // A Transform is a Component, so the base type is accepted; it is not a GameObject, so the
    // next line gets null from the same ID.
    EXPECT_EQ(transform, ScriptingObjectToObject<Ordel::Component>(twin));
    EXPECT_EQ(nullptr, ScriptingObjectToObject<Ordel::GameObject>(twin));
    // Restores the address cleared above, so the twin is linked as usual when its object is
    // destroyed.
    SetScriptingObjectHeader(twin, transform->GetInstanceID(), transform);

    EXPECT_EQ(nullptr, ScriptingObjectToObject<Transform>(NULL));
    DestroySingleObject(transform);
}

TEST(ScriptingTwins, FoundByInstanceID)
{
    Object* gameObject = Object::Produce(ClassID(GameObject));
    const int instanceID = gameObject->GetInstanceID();
    // Nothing in this test has asked for a twin before, so this call has to supply one from the ID
    // alone; the two calls after it must return that same twin.
    MonoObject* twin = InstanceIDToScriptingObject(instanceID, false);
    ASSERT_NE(nullptr, twin);
    EXPECT_EQ(twin, InstanceIDToScriptingObject(instanceID, true));
    EXPECT_EQ(twin, InstanceIDToScriptingObjectResolve(instanceID));
    for (bool threaded : {false, true})
    {
        EXPECT_EQ(nullptr, InstanceIDToScriptingObject(0, threaded));
        EXPECT_EQ(nullptr, InstanceIDToScriptingObject(-999998, threaded)) << "an unknown run-time ID";
    }
    DestroySingleObject(gameObject);
    // The ID outlives the object as a number but must no longer lead to a twin.
    EXPECT_EQ(nullptr, InstanceIDToScriptingObject(instanceID, false));
}

TEST(ScriptingTwins, ArrayOfTwins)
{
    Object* gameObject = Object::Produce(ClassID(GameObject));
    MonoClass* objectClass = GetScriptingClassForClassID(ClassID(Object));
    // A null entry keeps its place: two inputs give length 2, with the twin at index 0 and null at
    // index 1.
    MonoArray* array = CreateScriptingArrayOfTwins({gameObject, NULL}, objectClass);
    ASSERT_EQ(2, GetScriptingArrayLength(array));
    EXPECT_EQ(ObjectToScriptingObject(gameObject), mono_array_get(array, MonoObject*, 0));
    EXPECT_EQ(nullptr, mono_array_get(array, MonoObject*, 1));
    DestroySingleObject(gameObject);
}

// Both threads walk the same 300 objects in the same order, so they are likely to ask for the same
// missing twin at nearly the same time.
TEST(ScriptingTwins, TwoThreadsAskingAtOnceGetOneTwin)
{
    const int kCount = 300;
    std::vector<Object*> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(Object::Produce(ClassID(GameObject)));

    // Each thread writes to a vector of its own, sized beforehand, so the test needs no lock and
    // the one thing contended is the creation of twins.
    std::vector<MonoObject*> first(kCount, NULL), second(kCount, NULL);
    auto ask = [&](std::vector<MonoObject*>* out) {
        // A thread has to be attached before it touches managed objects. In a lambda ASSERT leaves
        // just the lambda, so a failed attach leaves nulls that the loop at the end also reports.
        ASSERT_NE(nullptr, AttachScriptingThread(mono_get_root_domain()));
        for (int i = 0; i < kCount; ++i)
            (*out)[i] = ObjectToScriptingObject(objects[i]);
        EXPECT_TRUE(DetachScriptingThread());
    };
    std::thread a(ask, &first);
    std::thread b(ask, &second);
    // Both joins come before the results are read; destroying a std::thread that is still joinable
    // would also terminate the process.
    a.join();
    b.join();

    for (int i = 0; i < kCount; ++i)
    {
        ASSERT_NE(nullptr, first[i]) << i;
        EXPECT_EQ(first[i], second[i]) << i;
        // Equal answers are not enough: the twin recorded on the native object must be the one
        // both threads received.
        EXPECT_EQ(first[i], objects[i]->GetCachedScriptingObject()) << i;
        DestroySingleObject(objects[i]);
    }
}
