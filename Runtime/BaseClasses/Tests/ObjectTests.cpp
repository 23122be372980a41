/*
 * Exercises the life of engine objects: getting an instance ID, being found by ID or class, being
 * loaded on demand through PPtr and LazyObjectPtr, and giving back memory on destruction. Storage
 * and scripting are replaced by hooks that write to logs, so the tests can compare which calls
 * were made and in what order. Hooks, live objects and memory counts are global to the process.
 * Tests therefore measure against a count taken at their start, destroy what they make and clear
 * the hooks they set.
 */
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace
{
// Installs a persistent manager stand-in for one test.
class PersistentStorageFixture : public ::testing::Test
{
protected:
    // The hooks are static functions with no fixture to write to, so the logs are static too. They
    // outlive a test, which is why SetUp empties them.
    static std::vector<int>& Reads()
    {
        static std::vector<int> reads;
        return reads;
    }
    static std::vector<int>& Destroyed()
    {
        static std::vector<int> destroyed;
        return destroyed;
    }
    // The stand-in "loads" positive IDs by making a test asset under that ID.
    static Object* Read(int instanceID)
    {
        // The ID is logged before the refusal below, so a failed load counts as a read as well.
        Reads().push_back(instanceID);
        if (instanceID == 9999)
            return nullptr;  // cannot be loaded
        Object* object = Object::Produce(ClassID(TestAsset), instanceID);
        if (object != nullptr)
            object->SetIsPersistent(true);
        return object;
    }
    // The ID is read from the object itself, so this hook has to run while the object is still
    // intact.
    static void ObjectDestroyed(Object& object) { Destroyed().push_back(object.GetInstanceID()); }

    void SetUp() override
    {
        Reads().clear();
        Destroyed().clear();
        // Both read slots get the same function, so Reads() shows that a read took place but not
        // which of the two slots was used.
        SetPersistentStorageHooks({&Read, &Read, &ObjectDestroyed});
    }
    // Hooks left in place would let later tests load positive IDs, and the test that expects null
    // without a persistent manager would fail.
    void TearDown() override { SetPersistentStorageHooks({nullptr, nullptr, nullptr}); }
};

TEST(Object, RuntimeInstanceIDsAreNegativeEvenAndCountDownByTwo)
{
    TestAsset* a = CreateObjectFromCode<TestAsset>();
    TestAsset* b = CreateObjectFromCode<TestAsset>();
    EXPECT_LT(a->GetInstanceID(), 0);
    EXPECT_EQ(0, a->GetInstanceID() % 2);
    // If the first object gets -10, the second gets -12. This holds as long as nothing else
    // creates an object between the two calls.
    EXPECT_EQ(a->GetInstanceID() - 2, b->GetInstanceID());
    EXPECT_EQ(a, Object::FindLoadedObject(a->GetInstanceID()));
    EXPECT_EQ(kMemBaseObject, a->GetMemoryLabel());

    // The ID is copied first, because the object can no longer be asked once it is destroyed.
    int id = a->GetInstanceID();
    DestroySingleObject(a);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(id));
    DestroySingleObject(b);
    // Both ways of destroying must put up with null; later cleanup loops rely on this for slots
    // that hold no object.
    DestroySingleObject(nullptr);
    DeleteObjectLocked(nullptr);
}

TEST(Object, DestroyingFreesTheMemoryOfItsLabel)
{
    size_t before = GetMemoryManager().GetAllocatedMemory(kMemAnimation);
    TestAsset* asset = AllocateRuntimeInstanceID(NewObject<TestAsset>(kMemAnimation));
    // An allocation may carry some overhead, so this is a lower bound. After destruction the count
    // must be exactly what it was.
    EXPECT_GE(GetMemoryManager().GetAllocatedMemory(kMemAnimation), before + sizeof(TestAsset));
    DestroySingleObject(asset);
    EXPECT_EQ(before, GetMemoryManager().GetAllocatedMemory(kMemAnimation));
}

TEST(ObjectStorageBlock, ObjectsOfABlockAreDestroyedOneByOneAndTheBlockGoesWithTheLast)
{
    const size_t before = GetMemoryManager().GetAllocatedMemory(kMemAnimation);
    const size_t slot = ObjectStorageBlock::SlotSize(*Object::ClassIDToRTTI(ClassID(TestAsset)));
    ASSERT_GE(slot, sizeof(TestAsset));
    EXPECT_EQ(0u, ObjectStorageBlock::SlotSize(*Object::ClassIDToRTTI(ClassID(NamedObject))));  // abstract

    // There is room for exactly two objects, so that the third has to go elsewhere.
    ObjectStorageBlock* block = ObjectStorageBlock::Create(2 * slot, kMemAnimation);
    // ID 0 means that no ID was asked for. Three objects can be made with it, as each receives one
    // of its own.
    Object* first = Object::Produce(ClassID(TestAsset), 0, kMemAnimation, kCreateObjectDefault, block);
    Object* second = Object::Produce(ClassID(TestAsset), 0, kMemAnimation, kCreateObjectDefault, block);
    // The block is full: the next object gets a heap block of its own.
    Object* third = Object::Produce(ClassID(TestAsset), 0, kMemAnimation, kCreateObjectDefault, block);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    EXPECT_EQ(slot, size_t(reinterpret_cast<char*>(second) - reinterpret_cast<char*>(first)));
    // The third object did not fit, and the failed attempt must not count as used space.
    EXPECT_EQ(2 * slot, block->GetUsed());
    EXPECT_EQ(first, Object::FindLoadedObject(first->GetInstanceID()));
    // The name is written now and read back after the neighbour is gone, to show that destroying
    // one slot leaves the next one untouched.
    static_cast<TestAsset*>(second)->SetName("kept while its neighbour goes");

    // The loader lets go; the objects keep the block.
    block->Release();
    const size_t withBlock = GetMemoryManager().GetAllocatedMemory(kMemAnimation);
    // Releasing the block freed nothing yet: its two slots and the separate third object are all
    // still counted.
    EXPECT_GE(withBlock, before + 2 * slot + sizeof(TestAsset));
    const int firstID = first->GetInstanceID();
    DestroySingleObject(third);
    DestroySingleObject(first);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(firstID));
    EXPECT_STREQ("kept while its neighbour goes", second->GetName());
    // With the first and third gone, the second still keeps the whole block allocated, including
    // the free slot.
    EXPECT_GT(GetMemoryManager().GetAllocatedMemory(kMemAnimation), before);
    DestroySingleObject(second);
    EXPECT_EQ(before, GetMemoryManager().GetAllocatedMemory(kMemAnimation));
}

// Objects may go while the loader still holds their block (code a nested
// read runs destroys them): the block stays until both the loader and every
// object are done with it, in whichever order they let go.
TEST(ObjectStorageBlock, TheBlockGoesWhenTheLoaderAndEveryObjectHaveLetGo)
{
    struct Case
    {
        const char* name;
        int made;
        int destroyedBeforeRelease; // the first ones made; the rest go after Release
    };
    // In the third row, object 0 goes while the loader holds the block, and objects 1 and 2 go
    // after Release. The block must then fall with object 2.
    const Case cases[] = {
        {"nothing made", 0, 0},
        {"all destroyed while held", 3, 3},
        {"some destroyed while held", 3, 1},
        {"all destroyed after release", 3, 0},
    };
    const size_t slot = ObjectStorageBlock::SlotSize(*Object::ClassIDToRTTI(ClassID(TestAsset)));
    for (const Case& c : cases)
    {
        const size_t before = GetMemoryManager().GetAllocatedMemory(kMemAnimation);
        // Three slots hold the largest case, so no object falls back to the heap and the memory
        // count reflects the block alone.
        ObjectStorageBlock* block = ObjectStorageBlock::Create(3 * slot, kMemAnimation);
        std::vector<Object*> objects;
        for (int i = 0; i < c.made; ++i)
            objects.push_back(Object::Produce(ClassID(TestAsset), 0, kMemAnimation, kCreateObjectDefault, block));
        for (int i = 0; i < c.destroyedBeforeRelease; ++i)
        {
            DestroySingleObject(objects[i]);
            // The loader still holds the block: it is not freed under it.
            EXPECT_GT(GetMemoryManager().GetAllocatedMemory(kMemAnimation), before) << c.name;
        }
        // With no objects left this is the last hold on the block, so in the first two rows it is
        // this call that frees it.
        block->Release();
        for (int i = c.destroyedBeforeRelease; i < c.made; ++i)
        {
            // This is checked before the destruction, when at least objects[i] still holds the
            // block. After the last pass the check below expects nothing to be left.
            EXPECT_GT(GetMemoryManager().GetAllocatedMemory(kMemAnimation), before) << c.name;
            DestroySingleObject(objects[i]);
        }
        EXPECT_EQ(before, GetMemoryManager().GetAllocatedMemory(kMemAnimation)) << c.name;
    }
}

TEST(Object, FindAllDerivedObjectsCountsLiveObjectsByClass)
{
    // Other live objects may exist already, so the counts are compared with these baselines and
    // not with fixed numbers.
    int before = Object::FindAllDerivedObjectIDs(ClassID(NamedObject), nullptr);
    int beforeAll = Object::FindAllDerivedObjectIDs(ClassID(Object), nullptr);
    TestAsset* a = CreateObjectFromCode<TestAsset>();
    TestAsset* b = CreateObjectFromCode<TestAsset>();
    Transform* t = CreateObjectFromCode<Transform>();

    std::vector<int> ids;
    EXPECT_EQ(before + 2, Object::FindAllDerivedObjectIDs(ClassID(NamedObject), &ids, true));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), a->GetInstanceID()));
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), b->GetInstanceID()));
    // The transform is counted here but not above: it derives from Object without being a
    // NamedObject, hence 3 against 2.
    EXPECT_EQ(beforeAll + 3, Object::FindAllDerivedObjectIDs(ClassID(Object), nullptr));

    std::vector<Object*> objects;
    EXPECT_EQ(before + 2, Object::FindAllDerivedObjects(ClassID(NamedObject), &objects, true));
    EXPECT_NE(objects.end(), std::find(objects.begin(), objects.end(), static_cast<Object*>(b)));
    // The vector still holds the finds of the previous call. The result counts what this call
    // found, not the size of the vector.
    EXPECT_EQ(0, Object::FindAllDerivedObjects(183, &objects));  // no class derives from it

    DestroySingleObject(a);
    DestroySingleObject(b);
    DestroySingleObject(t);
    EXPECT_EQ(before, Object::FindAllDerivedObjectIDs(ClassID(NamedObject), nullptr));
}

// The answers in ID order (and the counts) come from the lists by class; the
// walk of the map in its own order is the yardstick they must match after
// every way an object enters or leaves.
void ExpectSearchesByClassMatchTheMap(const char* step)
{
    SCOPED_TRACE(step);
    // The list mixes base classes, whose answer must gather several derived classes, with leaf
    // classes and with 183, which must give an empty answer.
    const int classes[] = {ClassID(Object), ClassID(NamedObject), CLASS_TestAsset, ClassID(Component),
                           CLASS_TestListener, CLASS_TestDerivedListener, ClassID(GameObject), 183};
    for (int classID : classes)
    {
        std::vector<Object*> walked;
        // Without the third argument the objects come in the order of the map, so they are sorted
        // here before they can be compared with the ordered answers.
        Object::FindAllDerivedObjects(classID, &walked);
        std::sort(walked.begin(), walked.end(),
                  [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        std::vector<int> walkedIDs;
        for (Object* object : walked)
            walkedIDs.push_back(object->GetInstanceID());

        // The null entry is a marker already in the vector. With three matches the call must
        // return 3 while the vector holds 4 entries, and the marker must still be in front when it
        // is erased below.
        std::vector<Object*> objects = {nullptr};  // appended to, never replaced
        EXPECT_EQ(int(walked.size()), Object::FindAllDerivedObjects(classID, &objects, true)) << classID;
        objects.erase(objects.begin());
        EXPECT_EQ(walked, objects) << classID;
        std::vector<int> ids;
        EXPECT_EQ(int(walked.size()), Object::FindAllDerivedObjectIDs(classID, &ids, true)) << classID;
        EXPECT_EQ(walkedIDs, ids) << classID;
        EXPECT_EQ(int(walked.size()), Object::FindAllDerivedObjectIDs(classID, nullptr)) << classID;
    }
}

TEST(Object, SearchesByClassFollowObjectsMadeLoadedAndDestroyed)
{
    LogCapture log;
    const int before = Object::FindAllDerivedObjectIDs(ClassID(Object), nullptr);
    std::vector<Object*> made;
    // The assets sit at 0, 2 and 5, between objects of other classes. The destroy steps further
    // down pick them by these indices.
    const int madeClasses[] = {CLASS_TestAsset,         CLASS_TestListener,        CLASS_TestAsset,
                               CLASS_TestDerivedListener, ClassID(GameObject), CLASS_TestAsset,
                               CLASS_TestDerivedListener};
    for (int classID : madeClasses)
        made.push_back(Object::Produce(classID));
    ExpectSearchesByClassMatchTheMap("made at run time");

    // Read on the loading thread, then entered in one batch; one ID is taken.
    std::vector<Object*> batch;
    // Objects made with this flag are not searchable until they are registered, so the list can
    // name 7004 twice. The clash is settled in RegisterInstanceIDs.
    for (int instanceID : {7002, 7004, 7006, 7004, 7010})
        batch.push_back(Object::Produce(instanceID == 7006 ? CLASS_TestListener : CLASS_TestAsset, instanceID,
                                        kMemBaseObject, kCreateObjectFromNonMainThread));
    Object::RegisterInstanceIDs(batch.data(), batch.size());
    // The batch array is written back: the first object with ID 7004 stays at index 1, and the
    // later one is replaced by null.
    EXPECT_EQ(nullptr, batch[3]);
    ExpectSearchesByClassMatchTheMap("loaded in a batch");
    Object* single = Object::Produce(CLASS_TestDerivedListener, 7100, kMemBaseObject, kCreateObjectFromNonMainThread);
    EXPECT_TRUE(Object::RegisterInstanceID(single));
    EXPECT_TRUE(Object::RegisterInstanceID(single));  // entered once only
    // Here the clash is with a live, registered object, so Produce itself gives null.
    EXPECT_EQ(nullptr, Object::Produce(CLASS_TestAsset, 7002));  // its ID is taken
    ExpectSearchesByClassMatchTheMap("loaded one by one");

    // The first, a middle and the last of a class's objects, and a loaded one.
    DestroySingleObject(made[0]);
    DestroySingleObject(made[2]);
    DestroySingleObject(made[5]);
    // Entry 1 is the asset with ID 7004. Its destruction frees the ID, which is then given to a
    // new object below.
    DestroySingleObject(batch[1]);
    ExpectSearchesByClassMatchTheMap("destroyed");
    made.push_back(Object::Produce(CLASS_TestAsset));
    // The new object takes the old slot, so that the cleanup loop destroys it in place of the
    // dangling pointer.
    batch[1] = Object::Produce(CLASS_TestAsset, 7004);
    ExpectSearchesByClassMatchTheMap("made again");

    // Entries 0, 2 and 5 were destroyed above and must not be touched again; 7 is the asset added
    // afterwards.
    for (size_t i : {size_t(1), size_t(3), size_t(4), size_t(6), size_t(7)})
        DestroySingleObject(made[i]);
    for (Object* object : batch)
        DestroySingleObject(object);
    DestroySingleObject(single);
    ExpectSearchesByClassMatchTheMap("all destroyed");
    EXPECT_EQ(before, Object::FindAllDerivedObjectIDs(ClassID(Object), nullptr));
}

TEST(Object, NamedObjectKeepsItsName)
{
    TestAsset* asset = CreateObjectFromCode<TestAsset>();
    EXPECT_STREQ("", asset->GetName());
    asset->SetName("Rock");
    EXPECT_STREQ("Rock", asset->GetName());
    // A null name is stored as an empty one, so callers of GetName still get a string.
    asset->SetName(nullptr);
    EXPECT_STREQ("", asset->GetName());
    // The extra 0x30 sets bits 4 and 5, which do not fit the stored field. They are dropped, and
    // 13 is what remains of the lower bits.
    asset->SetHideFlags(kHideAndDontSave | 0x30);
    EXPECT_EQ(13, asset->GetHideFlags());
    DestroySingleObject(asset);
}

TEST_F(PersistentStorageFixture, PPtrResolvesLoadedObjectsAndLoadsPositiveIDs)
{
    TestAsset* asset = CreateObjectFromCode<TestAsset>();
    PPtr<TestAsset> toAsset(asset);
    EXPECT_EQ(asset, toAsset.Resolve());
    EXPECT_EQ(asset, static_cast<TestAsset*>(toAsset));

    // Another class gives null.
    PPtr<Transform> wrongClass = PPtr<Transform>::FromInstanceID(asset->GetInstanceID());
    // The object is alive under this ID, but a typed pointer checks the class and must not hand
    // out an asset as a Transform.
    EXPECT_EQ(nullptr, wrongClass.Resolve());

    EXPECT_EQ(nullptr, PPtr<Object>().Resolve());
    EXPECT_EQ(nullptr, PPtr<Object>::FromInstanceID(-123456).Resolve());  // not live, not loadable
    // Neither the null pointer nor the unknown negative ID may reach the read hook, since runtime
    // IDs have nothing to load.
    EXPECT_TRUE(Reads().empty());

    // A positive ID that is not loaded goes through the persistent manager.
    PPtr<TestAsset> onDisk = PPtr<TestAsset>::FromInstanceID(4000);
    TestAsset* loaded = onDisk.Resolve();
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(4000, loaded->GetInstanceID());
    EXPECT_EQ(std::vector<int>{4000}, Reads());
    EXPECT_EQ(loaded, onDisk.Resolve());  // now loaded: no second read
    EXPECT_EQ(1u, Reads().size());

    EXPECT_EQ(nullptr, PPtr<Object>::FromInstanceID(9999).Resolve());  // cannot be loaded

    // Destroying a persistent object tells the persistent manager first.
    DestroySingleObject(loaded);
    EXPECT_EQ(std::vector<int>{4000}, Destroyed());
    // This asset was made at run time and is not persistent, so its destruction is not reported
    // and the count stays at 1.
    DestroySingleObject(asset);
    EXPECT_EQ(1u, Destroyed().size());
}

TEST_F(PersistentStorageFixture, ReadObjectFromPersistentStorageOnlyForPositiveIDs)
{
    // Zero and negative IDs are turned away before the hook is called, which the empty log
    // confirms.
    EXPECT_EQ(nullptr, ReadObjectFromPersistentStorage(0));
    EXPECT_EQ(nullptr, ReadObjectFromPersistentStorage(-4));
    EXPECT_TRUE(Reads().empty());
    Object* object = ReadObjectFromPersistentStorage(4002);
    ASSERT_NE(nullptr, object);
    DestroySingleObject(object);

    // From another thread the threaded read is used.
    Object* fromThread = nullptr;
    std::thread reader([&] { fromThread = InstanceIDToObjectThreadSafe(4004); });
    // The join comes before the result is looked at, as the other thread writes it without a lock.
    reader.join();
    ASSERT_NE(nullptr, fromThread);
    EXPECT_EQ(fromThread, InstanceIDToObjectThreadSafe(4004));
    EXPECT_EQ(nullptr, InstanceIDToObjectThreadSafe(0));
    DestroySingleObject(fromThread);
}

// This uses no fixture on purpose: it needs the storage hooks to be unset, as the fixture's
// TearDown leaves them.
TEST(Object, WithoutAPersistentManagerPositiveIDsResolveToNull)
{
    EXPECT_EQ(nullptr, PPtr<Object>::FromInstanceID(4006).Resolve());
    EXPECT_EQ(nullptr, ReadObjectFromPersistentStorage(4006));
}

TEST(LazyObjectPtr, ResolvesATaggedIDOnceAndStoresThePointer)
{
    TestAsset* asset = CreateObjectFromCode<TestAsset>();
    LazyObjectPtr lazy;
    EXPECT_TRUE(lazy.IsNull());
    EXPECT_EQ(nullptr, lazy.Resolve());
    lazy.SetInstanceID(asset->GetInstanceID());
    // Setting an ID does not look the object up; that waits until Resolve.
    EXPECT_FALSE(lazy.IsResolved());
    EXPECT_EQ(asset->GetInstanceID(), lazy.GetInstanceID());
    EXPECT_EQ(asset, lazy.Resolve());
    EXPECT_TRUE(lazy.IsResolved());
    // The pointer has replaced the stored ID by now, yet the same ID must still be reported.
    EXPECT_EQ(asset->GetInstanceID(), lazy.GetInstanceID());

    // IDs of either parity and sign survive the tag.
    const int ids[] = {1, 3, -1, 2147483647, -2147483647, 4096};
    // The values near the ends of the int range catch a tag that costs the ID one of its bits, the
    // negative ones a lost sign, and the odd ones a tag mistaken for part of the ID.
    for (int id : ids)
    {
        LazyObjectPtr tagged;
        tagged.SetInstanceID(id);
        EXPECT_EQ(id, tagged.GetInstanceID());
        EXPECT_FALSE(tagged.IsResolved());
    }

    // An ID without an object resolves to null and keeps the ID.
    LazyObjectPtr gone;
    gone.SetInstanceID(-88888);
    EXPECT_EQ(nullptr, gone.Resolve());
    EXPECT_EQ(-88888, gone.GetInstanceID());

    // The typed form refuses another class.
    LazyPtr<Transform> typed;
    typed.SetInstanceID(asset->GetInstanceID());
    // The class check fails without storing the pointer, so the ID can still be read back
    // afterwards.
    EXPECT_EQ(nullptr, typed.Resolve());
    EXPECT_EQ(asset->GetInstanceID(), typed.GetInstanceID());
    DestroySingleObject(asset);
}

struct ScriptingHookLog
{
    std::vector<std::string> calls;
};
// The hooks below are lambdas without captures, so they need a global to write their calls to.
ScriptingHookLog gHookLog;

TEST(Object, ManagedTwinIsPinnedReleasedAndUnlinkedOnDestruction)
{
    gHookLog.calls.clear();
    SetScriptingObjectHooks({
        [](ScriptingObjectPtr object) -> ScriptingGCHandle {
            gHookLog.calls.push_back("pin");
            return 77;
        },
        [](ScriptingGCHandle handle) { gHookLog.calls.push_back("release " + std::to_string(handle)); },
        [](ScriptingObjectPtr object) { gHookLog.calls.push_back("unlink"); },
    });
    // The address of a local int is enough as a twin, since the hooks here do not look at what it
    // points to.
    int twin = 0;
    TestAsset* asset = CreateObjectFromCode<TestAsset>();
    asset->SetCachedScriptingObject(&twin);
    EXPECT_EQ(&twin, asset->GetCachedScriptingObject());
    EXPECT_EQ(77u, asset->GetScriptingGCHandle());
    asset->SetCachedScriptingObject(nullptr);
    EXPECT_EQ(nullptr, asset->GetCachedScriptingObject());
    EXPECT_EQ(0u, asset->GetScriptingGCHandle());
    // Clearing the twin by hand releases its handle but does not unlink it; unlinking belongs to
    // destruction.
    EXPECT_EQ((std::vector<std::string>{"pin", "release 77"}), gHookLog.calls);

    gHookLog.calls.clear();
    asset->SetCachedScriptingObject(&twin);
    DestroySingleObject(asset);
    // The twin is unlinked before its handle is released, so it is still pinned while the link to
    // the dying object is cut.
    EXPECT_EQ((std::vector<std::string>{"pin", "unlink", "release 77"}), gHookLog.calls);
    SetScriptingObjectHooks({nullptr, nullptr, nullptr});
}

TEST(Object, GlobalFlags)
{
    EXPECT_TRUE(IsPlaying());
    EXPECT_FALSE(IsImmediateDestroyDisallowed());
    SetDisableImmediateDestruction(true);
    EXPECT_TRUE(IsImmediateDestroyDisallowed());
    // The flag is global and would stay set for later tests, so it is switched off again.
    SetDisableImmediateDestruction(false);
    EXPECT_FALSE(IsImmediateDestroyDisallowed());
}

TEST(Object, ConcurrentCreationGetsDistinctIDs)
{
    // Each thread fills a list of its own, so the lists need no lock, and they are read after the
    // joins.
    std::vector<int> ids[4];
    std::vector<std::thread> threads;
    for (auto& list : ids)
        threads.emplace_back([&list] {
            for (int i = 0; i < 500; ++i)
            {
                TestAsset* asset = AllocateRuntimeInstanceID(NewObject<TestAsset>());
                list.push_back(asset->GetInstanceID());
                EXPECT_EQ(asset, Object::FindLoadedObject(asset->GetInstanceID()));
                // Objects die at once, so their memory may be handed out again. The IDs must stay
                // distinct over all 4 * 500 = 2000 creations even so, which is why IDs are
                // compared and not pointers.
                DestroySingleObject(asset);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int> all;
    for (auto& list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    // Sorting puts equal IDs next to each other, so finding no equal neighbours proves that none
    // was given out twice.
    EXPECT_EQ(all.end(), std::adjacent_find(all.begin(), all.end()));
}
} // namespace
