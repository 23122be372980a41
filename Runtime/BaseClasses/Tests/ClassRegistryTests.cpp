/*
 * Checks the class registry through Object's static queries: what a registered class records, how
 * unknown IDs are answered, how ancestry is decided and how objects are produced and entered under
 * instance IDs. The tests share one registry that is already filled when they run, and some add to
 * it or try to. For that reason the counts are taken at run time or as differences, and the
 * hand-made classes use IDs of their own. Objects made by a test are destroyed by it, so their
 * instance IDs become free again.
 */
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(ClassRegistry, SecondRegistrationOfAClassIDReportsTheDuplicate)
{
    LogCapture log;
    // Transform already holds ID 4, so this call must report an error and leave the existing
    // record as it was.
    RegisterClassCallbacks(ClassID(Transform), &Transform::RegisterClass, nullptr, nullptr);
    ASSERT_EQ(1u, log.Size());
    EXPECT_EQ("ClassID: 4 is already registered. ClassID's have to be unique", log.Entries()[0].message);
    // The mode is a set of bits, so the error bit is masked out and not compared with the whole
    // value.
    EXPECT_EQ(kError, log.Entries()[0].mode & kError);
    // The first registration stays.
    EXPECT_STREQ("Transform", Object::ClassIDToString(ClassID(Transform)));
}

TEST(ClassRegistry, BaseClassesAreRegisteredThroughTheirDerivedClasses)
{
    // Object (0) and GlobalGameManager (6) have no registrar of their own.
    struct Expected
    {
        int classID;
        const char* name;
        int base;
        bool isAbstract;
    };
    // Each row gives the direct base, not the root: Transform answers 2 (Component), whose own row
    // answers 18, whose row answers 0. Object names itself as its base, which ends the chain.
    const Expected table[] = {
        {0, "Object", 0, true},
        {1, "GameObject", 18, false},
        {2, "Component", 18, true},
        {3, "LevelGameManager", 9, true},
        {4, "Transform", 2, false},
        {6, "GlobalGameManager", 9, true},
        {8, "Behaviour", 2, true},
        {9, "GameManager", 0, true},
        {18, "EditorExtension", 0, true},
        {130, "NamedObject", 18, true},
    };
    for (const Expected& e : table)
    {
        SCOPED_TRACE(e.name);
        RTTI* rtti = Object::ClassIDToRTTI(e.classID);
        ASSERT_NE(nullptr, rtti);
        EXPECT_EQ(e.name, rtti->className);
        EXPECT_EQ(e.base, Object::GetSuperClassID(e.classID));
        EXPECT_EQ(e.isAbstract, rtti->isAbstract);
        // Abstract classes are those without a factory; the flag and the pointer must agree, since
        // Produce has nothing to call for such a class.
        EXPECT_EQ(e.isAbstract, rtti->factory == nullptr);
        EXPECT_EQ(e.classID, Object::StringToClassID(e.name));
    }
    // The upper bound of the ID range; RegisteringBeforeTheBaseIsRefused uses 400 to go past it.
    EXPECT_EQ(221, GetHighestClassID());
}

TEST(ClassRegistry, UnknownClassesAnswerEmpty)
{
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(185));  // no record is entered for it
    // IDs below zero and far past the highest one must be answered with null and not index outside
    // the table.
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(-1));
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(100000));
    EXPECT_STREQ("", Object::ClassIDToString(185));
    EXPECT_EQ(-1, Object::StringToClassID("ProceduralMaterial"));
    EXPECT_EQ(-1, Object::StringToClassID(static_cast<const char*>(nullptr)));
    // An unknown class gives the same 0 as Object does, so this result alone can't tell whether an
    // ID is registered.
    EXPECT_EQ(0, Object::GetSuperClassID(185));
    EXPECT_EQ(0, Object::GetSuperClassID(0));
    EXPECT_EQ(nullptr, Object::Produce(185));
    EXPECT_EQ(nullptr, Object::Produce(ClassID(Component)));  // abstract
}

// A class counts as derived from itself, and ancestry is followed over several steps: Transform
// reaches Object through Component and EditorExtension. An ID that isn't registered is derived
// from nothing, not even Object, and nothing is derived from it.
TEST(ClassRegistry, DerivedFromMatrixFollowsTheBaseChain)
{
    struct Case
    {
        int classID;
        int base;
        bool derived;
    };
    const Case table[] = {
        {ClassID(Transform), ClassID(Transform), true},
        {ClassID(Transform), ClassID(Component), true},
        {ClassID(Transform), ClassID(EditorExtension), true},
        {ClassID(Transform), ClassID(Object), true},
        {ClassID(Transform), ClassID(Behaviour), false},
        {ClassID(Component), ClassID(Transform), false},
        {ClassID(TestDerivedListener), ClassID(TestListener), true},
        {ClassID(TestListener), ClassID(TestDerivedListener), false},
        {ClassID(Camera), ClassID(Behaviour), true},
        {ClassID(GlobalGameManager), ClassID(GameManager), true},
        {ClassID(LevelGameManager), ClassID(GlobalGameManager), false},
        {ClassID(GameObject), ClassID(Component), false},
        {185, ClassID(Object), false},       // not registered
        {ClassID(Transform), 185, false},
        {-1, ClassID(Object), false},
        {ClassID(Transform), 5000, false},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(testing::Message() << c.classID << " from " << c.base);
        EXPECT_EQ(c.derived, Object::IsDerivedFromClassID(c.classID, c.base));
    }
}

TEST(ClassRegistry, FindAllDerivedClassesWithClassZeroListsEveryClass)
{
    std::vector<int> all;
    Object::FindAllDerivedClasses(ClassID(Object), all, false);
    int registered = 0;
    // Counting the records one ID at a time gives the expected total without a fixed number, which
    // would break whenever a test class is added. The highest ID is itself valid, hence <=.
    for (int id = 0; id <= GetHighestClassID(); ++id)
        registered += Object::ClassIDToRTTI(id) != nullptr ? 1 : 0;
    EXPECT_EQ(size_t(registered), all.size());
    // The class asked about is part of its own result.
    EXPECT_TRUE(Contains(all, 0));
    EXPECT_TRUE(Contains(all, ClassID(GlobalGameManager)));

    std::vector<int> concrete;
    // With the last argument true, abstract classes are left out, the starting class included.
    Object::FindAllDerivedClasses(ClassID(Object), concrete, true);
    EXPECT_FALSE(Contains(concrete, 0));
    EXPECT_FALSE(Contains(concrete, ClassID(Behaviour)));
    EXPECT_TRUE(Contains(concrete, ClassID(Transform)));
    EXPECT_TRUE(Contains(concrete, ClassID(GameObject)));

    std::vector<int> components;
    Object::FindAllDerivedClasses(ClassID(Component), components, false);
    EXPECT_TRUE(Contains(components, ClassID(Component)));
    EXPECT_TRUE(Contains(components, ClassID(Transform)));
    EXPECT_TRUE(Contains(components, ClassID(TestDerivedListener)));
    EXPECT_FALSE(Contains(components, ClassID(GameObject)));

    std::vector<int> none;
    // An unregistered base gives an empty list and doesn't even list itself.
    Object::FindAllDerivedClasses(185, none, false);
    EXPECT_TRUE(none.empty());
}

TEST(ClassRegistry, ProduceMakesRegisteredClassesWithTheirIDs)
{
    Object* object = Object::Produce(ClassID(Transform));
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(ClassID(Transform), object->GetClassID());
    EXPECT_STREQ("Transform", object->GetClassName());
    // Without a given ID the object gets a negative one, which keeps run-time objects apart from
    // the positive IDs passed in below.
    EXPECT_LT(object->GetInstanceID(), 0);
    EXPECT_EQ(object, Object::FindLoadedObject(object->GetInstanceID()));
    EXPECT_EQ(int(sizeof(Transform)), object->GetRuntimeMemorySize());
    DestroySingleObject(object);

    // A given ID is taken as it is; a taken ID is refused.
    Object* loaded = Object::Produce(ClassID(GameObject), 1000, kMemBaseObject);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(1000, loaded->GetInstanceID());
    EXPECT_EQ(loaded, Object::FindLoadedObject(1000));
    {
        LogCapture log;
        // The refusal returns null and reports; the holder of ID 1000 must still be found under it
        // afterwards.
        EXPECT_EQ(nullptr, Object::Produce(ClassID(GameObject), 1000));
        EXPECT_TRUE(log.Contains("Instance ID 1000 is already used by another object"));
    }
    EXPECT_EQ(loaded, Object::FindLoadedObject(1000));

    // Made for the loading thread: the loader enters it later.
    Object* threaded = Object::Produce(ClassID(GameObject), 1002, kMemBaseObject, kCreateObjectFromNonMainThread);
    ASSERT_NE(nullptr, threaded);
    // The creation mode leaves the object out of the lookup although it already has its ID;
    // RegisterInstanceID makes it findable.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(1002));
    EXPECT_TRUE(Object::RegisterInstanceID(threaded));
    EXPECT_EQ(threaded, Object::FindLoadedObject(1002));
    // Entering it again changes nothing and reports nothing.
    {
        LogCapture log;
        EXPECT_TRUE(Object::RegisterInstanceID(threaded));
        EXPECT_EQ(0u, log.Size());
    }
    EXPECT_EQ(threaded, Object::FindLoadedObject(1002));

    DestroySingleObject(loaded);
    DestroySingleObject(threaded);
    // Destroying an object also removes its instance ID from the lookup.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(1000));
}

// Entering many objects at once (a loader's batch): runs of free IDs, nulls,
// an object already entered under its ID, an ID another object holds, odd
// and far IDs (kept apart from the flat part) all get what one at a time would.
TEST(ClassRegistry, ManyObjectsAreEnteredAsEachWouldBeAlone)
{
    // Two IDs are occupied beforehand: 3002 by an object the batch must not displace, and 3004 by
    // an object that is itself passed again in the batch.
    Object* holder = Object::Produce(ClassID(GameObject), 3002, kMemBaseObject);
    ASSERT_NE(nullptr, holder);
    Object* entered = Object::Produce(ClassID(GameObject), 3004, kMemBaseObject);
    ASSERT_NE(nullptr, entered);
    struct Case
    {
        int instanceID; // 0: a null entry
        bool kept;
    };
    // Even and positive like the IDs of the flat part, but 40 past 2 + 2 * kMaxFlatIndex, so it
    // has to be stored elsewhere.
    const int farID = 2 + 2 * int(InstanceIDTable::kMaxFlatIndex) + 40;
    const Case cases[] = {{3010, true}, {3012, true}, {0, false},    {3014, true}, {3004, true},
                          {3002, false}, {3016, true}, {3017, true}, {farID, true}, {-3020, true}, {3018, true}};
    // Other objects may be loaded already, so the batch is measured as a difference.
    const int loadedBefore = Object::GetLoadedObjectCount();
    std::vector<Object*> objects;
    for (const Case& c : cases)
    {
        Object* object = c.instanceID == 3004 ? entered : nullptr;
        // The objects are made in the non-main-thread mode so that they have their IDs but aren't
        // entered yet. This also lets a second object carry the taken ID 3002, which Produce would
        // otherwise refuse.
        if (c.instanceID != 0 && object == nullptr)
            object = Object::Produce(ClassID(GameObject), c.instanceID, kMemBaseObject, kCreateObjectFromNonMainThread);
        // One entry is pushed per case, nulls included, so objects[i] and cases[i] stay paired for
        // the checks below.
        objects.push_back(object);
    }
    {
        LogCapture log;
        Object::RegisterInstanceIDs(objects.data(), objects.size());
        // The taken ID is the one error; the null entry and the object already entered are passed
        // over silently.
        EXPECT_EQ(1u, log.Count(kError));
        EXPECT_TRUE(log.Contains("Instance ID 3002 is already used by another object"));
    }
    // Of the eleven entries, the null, the already entered 3004 and the refused 3002 add nothing,
    // which leaves eight.
    EXPECT_EQ(loadedBefore + 8, Object::GetLoadedObjectCount());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const Case& c = cases[i];
        // RegisterInstanceIDs writes to the caller's array: the entry of a refused object is set
        // to null, while kept entries stay as they were.
        EXPECT_EQ(c.kept, objects[i] != nullptr) << c.instanceID;
        if (c.instanceID != 0)
        {
            EXPECT_EQ(c.kept ? objects[i] : (c.instanceID == 3002 ? holder : nullptr), Object::FindLoadedObject(c.instanceID))
                << c.instanceID;
        }
    }
    // Null entries have nothing to destroy, and the object with ID 3004 is destroyed once, by its
    // own pointer below.
    for (Object* object : objects)
        if (object != nullptr && object != entered)
            DestroySingleObject(object);
    DestroySingleObject(holder);
    DestroySingleObject(entered);
}

TEST(ClassRegistry, RegisteringBeforeTheBaseIsRefused)
{
    LogCapture log;
    // Base 220 isn't registered, so class 216 can't be linked into the hierarchy and gets no
    // record.
    RegisterClassType(216, 220, "Orphan", 8, nullptr, true);
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(216));
    EXPECT_EQ(1u, log.Count(kError));
    // The base is fine here, but the ID lies above the highest class ID. The log is not cleared in
    // between, so the error count goes from one to two.
    RegisterClassType(400, 0, "TooHigh", 8, nullptr, true);
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(400));
    EXPECT_EQ(2u, log.Count(kError));
}

bool gLateInitialized = false;
void LateRegister()
{
    // Abstract and without a factory: the test needs its place in the hierarchy, not instances.
    RegisterClassType(219, ClassID(TestListener), "LateListener", int(sizeof(TestListener)), nullptr, true);
}
void LateInitialize()
{
    gLateInitialized = true;
}

TEST(ClassRegistry, ALateClassIsRegisteredAndInitialisedAtOnce)
{
    // The registry has already been started, so both callbacks run inside this call; no separate
    // start-up pass follows.
    RegisterClassCallbacks(219, &LateRegister, &LateInitialize, nullptr);
    ASSERT_NE(nullptr, Object::ClassIDToRTTI(219));
    EXPECT_TRUE(gLateInitialized);
    EXPECT_TRUE(Object::IsDerivedFromClassID(219, ClassID(Component)));
    // It inherits its base class's message handlers.
    EXPECT_TRUE(GetMessageHandler().HasMessageCallback(219, kTransformChanged.messageID));
}
} // namespace

// A load skips the post-load steps of a class only when neither it nor any
// class between it and Object overrides one of them.
TEST(ClassRegistry, PostLoadStepsAreKnownPerClassThroughItsBases)
{
    // The flag has to be true when a base class overrides a step, even if the class itself adds
    // none, as the TestScript and TestPlain rows show. A false answer there would make a load skip
    // work the base relies on.
    const struct
    {
        int classID;
        bool hasSteps;
    } cases[] = {
        {ClassID(Object), false},
        {ClassID(NamedObject), false},
        {TestAsset::GetClassIDStatic(), false},     // only fields of its own
        {ClassID(GameObject), true},                // overrides PostLoad and CheckConsistency
        {TestBehaviour::GetClassIDStatic(), true},  // overrides PostLoad itself
        {TestScript::GetClassIDStatic(), true},     // inherits Behaviour's
        {TestPlain::GetClassIDStatic(), true},      // inherits Component's
    };
    for (const auto& c : cases)
    {
        const RTTI* rtti = Object::ClassIDToRTTI(c.classID);
        ASSERT_NE(nullptr, rtti) << c.classID;
        EXPECT_EQ(c.hasSteps, rtti->hasPostLoadSteps) << rtti->className;
    }
}
