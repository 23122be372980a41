/*
 * Drives game objects and their components through activation, enabling, tagging, queries,
 * notifications and destruction, then checks the resulting state and the order of the callbacks.
 * TestBehaviour writes its callbacks to a shared log as lines such as "Hero.Add", and many tests
 * compare that log whole, so an extra or missing call fails as well. The log is cleared after the
 * setup steps so that a comparison covers just the step under test. Objects made through the
 * fixture are cleaned up by instance ID, which lets a test destroy them early.
 */
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using Ordel::GameObject;

namespace
{
// Holds root objects by instance ID, not by pointer, because a test may destroy them itself.
// TearDown looks each ID up again, and one that is gone comes back as null, which is passed on to
// DestroyTestHierarchy.
class GameObjectTest : public ::testing::Test
{
protected:
    // The log is static and outlives a test, so it is emptied before and after each one.
    void SetUp() override { TestBehaviour::Log().clear(); }
    void TearDown() override
    {
        // A root may have been destroyed with another hierarchy.
        for (int instanceID : m_Roots)
            DestroyTestHierarchy(dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)));
        TestBehaviour::Log().clear();
    }
    GameObject* Root(const char* name, bool active = true)
    {
        GameObject* gameObject = MakeGameObject(name, active);
        m_Roots.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    // Only the root is recorded; children that a test attaches to it are destroyed along with its
    // hierarchy.
    Transform* RootTransform(const char* name, bool active = true)
    {
        Transform* transform = MakeTestTransform(name, nullptr, active);
        m_Roots.push_back(transform->GetGameObjectPtr()->GetInstanceID());
        return transform;
    }

    std::vector<int> m_Roots;
};

typedef std::vector<std::string> Lines;

TEST_F(GameObjectTest, ActivationPostLoadsComponentsAndEntersManagers)
{
    GameObject* go = Root("Hero", false);
    TestBehaviour* behaviour = AddTestComponent<TestBehaviour>(*go);
    EXPECT_EQ(go, behaviour->GetGameObjectPtr());
    EXPECT_FALSE(behaviour->IsAddedToManager());
    // A component added to an inactive object is post-loaded at once, with 4, but stays out of the
    // managers until activation post-loads it again with 8.
    EXPECT_EQ(Lines({"Hero.PostLoad4"}), TestBehaviour::Log());

    TestBehaviour::Log().clear();
    go->Activate();
    EXPECT_TRUE(go->IsActive());
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(Lines({"Hero.PostLoad8", "Hero.Add"}), TestBehaviour::Log());

    TestBehaviour::Log().clear();
    go->Activate();  // already active: nothing
    EXPECT_TRUE(TestBehaviour::Log().empty());

    go->Deactivate(Ordel::kDeactivateForLevelLoad);
    EXPECT_FALSE(go->IsActive());
    EXPECT_FALSE(behaviour->IsAddedToManager());
    // The number after Deactivate is the reason passed in; other tests call Deactivate without one
    // and see 0. The component is told first and leaves its manager after that.
    EXPECT_EQ(Lines({"Hero.Deactivate1", "Hero.Remove"}), TestBehaviour::Log());
}

TEST_F(GameObjectTest, EnablingFollowsTheEffectiveState)
{
    GameObject* go = Root("Lamp");
    TestBehaviour* behaviour = AddTestComponent<TestBehaviour>(*go);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    TestBehaviour::Log().clear();

    // The second call changes nothing and must not log a second Remove.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(false);
    EXPECT_FALSE(behaviour->IsActiveAndEnabled());
    go->Deactivate();
    behaviour->SetEnabled(true);  // inactive game object: stays out
    EXPECT_FALSE(behaviour->IsAddedToManager());
    go->Activate();
    EXPECT_TRUE(behaviour->IsActiveAndEnabled());
    // Deactivate finds the component already out of its manager, so "Lamp.Deactivate0" has no
    // Remove after it. Enabling while the object is inactive logs nothing; the Add comes when
    // Activate runs.
    EXPECT_EQ(Lines({"Lamp.Remove", "Lamp.Deactivate0", "Lamp.PostLoad8", "Lamp.Add"}), TestBehaviour::Log());
}

TEST_F(GameObjectTest, PrefabsAndAssetsCanNotBeActivated)
{
    struct Case
    {
        bool prefab;
        bool persistent;
        const char* message;
    };
    // When both flags are set, the prefab message is the one reported, as the second row shows.
    const Case table[] = {
        {true, false, "Prefab GameObject's can not be made active! (Crate)"},
        {true, true, "Prefab GameObject's can not be made active! (Crate)"},
        {false, true, "GameObjects stored in assets can not be made active! (Crate)"},
    };
    for (const Case& c : table)
    {
        GameObject* go = Root("Crate", false);
        go->SetIsPrefabParent(c.prefab);
        go->SetIsPersistent(c.persistent);
        LogCapture log;
        go->Activate();
        EXPECT_FALSE(go->IsActive());
        ASSERT_EQ(1u, log.Size());
        EXPECT_EQ(c.message, log.Entries()[0].message);
        // The log entry carries the object's ID, so the message can be traced to the object that
        // was refused.
        EXPECT_EQ(go->GetInstanceID(), log.Entries()[0].instanceID);

        log.Clear();
        // The recursive path has to apply the same check; otherwise it would be a way around
        // Activate.
        go->SetActiveRecursively(true);
        EXPECT_FALSE(go->IsActive());
        EXPECT_TRUE(log.Contains(c.message));
        // The persistent mark is taken off again before TearDown destroys the object.
        go->SetIsPersistent(false);
    }
}

TEST_F(GameObjectTest, SetActiveRecursivelyHandlesChildrenFirst)
{
    Transform* root = RootTransform("Root", false);
    Transform* a = MakeTestTransform("A", root, false);
    Transform* b = MakeTestTransform("B", root, false);
    Transform* a1 = MakeTestTransform("A1", a, false);
    for (Transform* t : {root, a, b, a1})
        AddTestComponent<TestBehaviour>(*t->GetGameObjectPtr());
    // B is already active: it is left alone.
    b->GetGameObjectPtr()->Activate();
    TestBehaviour::Log().clear();

    root->GetGameObjectPtr()->SetActiveRecursively(true);
    // Depth first, with each parent after its children: A1, A, Root. B has no lines since it was
    // active before the call.
    EXPECT_EQ(Lines({"A1.PostLoad8", "A1.Add", "A.PostLoad8", "A.Add", "Root.PostLoad8", "Root.Add"}), TestBehaviour::Log());
    for (Transform* t : {root, a, b, a1})
        EXPECT_TRUE(t->GetGameObjectPtr()->IsActive());

    TestBehaviour::Log().clear();
    root->GetGameObjectPtr()->SetActiveRecursively(false);
    // Switching off uses the same order, and B now takes part because it is active: A1, A, B,
    // Root.
    EXPECT_EQ(Lines({"A1.Deactivate0", "A1.Remove", "A.Deactivate0", "A.Remove", "B.Deactivate0", "B.Remove",
                     "Root.Deactivate0", "Root.Remove"}),
              TestBehaviour::Log());
    EXPECT_FALSE(b->GetGameObjectPtr()->IsActive());
}

TEST_F(GameObjectTest, LayerMustBeInRange)
{
    GameObject* go = Root("Wall");
    TestListener* listener = AddTestComponent<TestListener>(*go);
    go->SetLayer(8);
    EXPECT_EQ(8, go->GetLayer());
    // The mask has the single bit of the layer set, so layer 8 gives 256.
    EXPECT_EQ(1u << 8, go->GetLayerMask());
    EXPECT_EQ(1, listener->layersChanged);

    // The values just outside both ends of the range, -1 and 32, and one far beyond it.
    for (int bad : {-1, 32, 1000})
    {
        LogCapture log;
        go->SetLayer(bad);
        EXPECT_TRUE(log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
        EXPECT_EQ(8, go->GetLayer());
    }
    // Still one: a refused layer sends no change message to the components.
    EXPECT_EQ(1, listener->layersChanged);
}

TEST_F(GameObjectTest, TagsFileGameObjectsInTheActiveLists)
{
    GameObject* go = Root("Cam");
    GameObject* other = Root("Other");
    EXPECT_EQ(nullptr, FindGameObjectWithTagNumber(kMainCameraTag));
    go->SetTag(kMainCameraTag);
    other->SetTag(kMainCameraTag);
    EXPECT_EQ(go, FindGameObjectWithTagNumber(kMainCameraTag));
    std::vector<GameObject*> all;
    FindGameObjectsWithTagNumber(kMainCameraTag, all);
    // Objects come back in the order in which they were tagged here, and the single lookup gives
    // the first of them.
    EXPECT_EQ((std::vector<GameObject*>{go, other}), all);

    go->Deactivate();
    // Deactivating takes an object off the list of its tag, but it keeps the tag; that is why
    // Activate below puts it back without another SetTag.
    EXPECT_EQ(other, FindGameObjectWithTagNumber(kMainCameraTag));
    other->SetTag(0);
    EXPECT_EQ(nullptr, FindGameObjectWithTagNumber(kMainCameraTag));
    go->Activate();
    EXPECT_EQ(go, FindGameObjectWithTagNumber(kMainCameraTag));
}

TEST_F(GameObjectTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera)
{
    EXPECT_EQ(nullptr, FindMainCamera());
    GameObject* first = Root("First");
    GameObject* second = Root("Second");
    Camera* firstCamera = AddTestComponent<Camera>(*first);
    Camera* secondCamera = AddTestComponent<Camera>(*second);
    // This object gets the tag before either camera does, so the search meets it first and has to
    // go on past an object without a Camera.
    Root("NoCamera")->SetTag(kMainCameraTag);
    EXPECT_EQ(nullptr, FindMainCamera());  // untagged cameras do not count
    first->SetTag(kMainCameraTag);
    second->SetTag(kMainCameraTag);
    EXPECT_EQ(firstCamera, FindMainCamera());
    // A disabled camera is passed over although its game object stays active and tagged.
    firstCamera->SetEnabled(false);
    EXPECT_EQ(secondCamera, FindMainCamera());
}

TEST_F(GameObjectTest, QueriesByExactClassAndByDerivation)
{
    GameObject* go = Root("Q");
    Transform* transform = AddTestComponent<Transform>(*go);
    TestDerivedListener* derived = AddTestComponent<TestDerivedListener>(*go);
    TestListener* listener = AddTestComponent<TestListener>(*go);

    EXPECT_EQ(transform, go->GetTransformPtr());
    EXPECT_EQ(transform, go->QueryComponent<Transform>());
    EXPECT_EQ(listener, go->QueryComponentExactClassID(ClassID(TestListener)));
    // The derived listener was added before the plain one, so the search by derivation meets it
    // first, while the exact search skips it.
    EXPECT_EQ(derived, go->QueryComponentImplementation(ClassID(TestListener)));
    EXPECT_EQ(nullptr, go->QueryComponentImplementation(ClassID(Behaviour)));
    EXPECT_EQ(transform, derived->QueryComponent<Transform>());
    EXPECT_EQ(3, go->GetComponentCount());
    // Indices follow the order of adding: Transform 0, TestDerivedListener 1, TestListener 2.
    // Index 3 is therefore the first one out of range, answered with null, or with -1 when the
    // class ID is asked for.
    EXPECT_EQ(ClassID(TestDerivedListener), go->GetComponentClassIDAtIndex(1));
    EXPECT_EQ(nullptr, go->GetComponentPtrAtIndex(3));
    EXPECT_EQ(-1, go->GetComponentClassIDAtIndex(-1));

    // A component names its game object.
    EXPECT_STREQ("Q", listener->GetName());
    listener->SetName("Renamed");
    EXPECT_STREQ("Renamed", go->GetName());

    // Hide flags set on the game object are passed on to its components.
    go->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(13, transform->GetHideFlags());
    EXPECT_EQ(13, listener->GetHideFlags());
}

TEST_F(GameObjectTest, DestroyedComponentsLeaveTheirGameObject)
{
    GameObject* go = Root("D");
    TestPlain* plain = AddTestComponent<TestPlain>(*go);
    TestListener* listener = AddTestComponent<TestListener>(*go);
    // The ID is read first, since the pointer can't be used after the destruction.
    int id = plain->GetInstanceID();
    DestroySingleObject(plain);
    EXPECT_EQ(1, go->GetComponentCount());
    // The later component moves down to index 0; the list keeps no gap.
    EXPECT_EQ(listener, go->GetComponentPtrAtIndex(0));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(id));

    // A component without a game object answers its class name.
    TestPlain* loose = CreateObjectFromCode<TestPlain>();
    EXPECT_STREQ("TestPlain", loose->GetName());
    EXPECT_FALSE(loose->IsGameObjectActive());
    // With no game object there is nothing to rename and no link to check, so both calls have to
    // do nothing.
    loose->SetName("ignored");
    loose->CheckConsistency();
    DestroySingleObject(loose);
}

TEST_F(GameObjectTest, DestroyedGameObjectLeavesNoDanglingLinks)
{
    GameObject* go = MakeGameObject("Gone");
    TestPlain* plain = AddTestComponent<TestPlain>(*go);
    go->SetTag(3);
    EXPECT_EQ(go, FindGameObjectWithTagNumber(3));
    DestroySingleObject(go);
    // DestroySingleObject takes the game object alone. The component lives on with its link
    // cleared, falls back to its class name, and has to be destroyed separately.
    EXPECT_EQ(nullptr, plain->GetGameObjectPtr());
    EXPECT_FALSE(plain->IsGameObjectActive());
    EXPECT_EQ(nullptr, FindGameObjectWithTagNumber(3));
    EXPECT_STREQ("TestPlain", plain->GetName());
    DestroySingleObject(plain);
}

TEST_F(GameObjectTest, ConsistencyCheckDropsAGameObjectThatDoesNotListTheComponent)
{
    GameObject* go = Root("C");
    TestPlain* plain = AddTestComponent<TestPlain>(*go);
    go->RemoveComponentAtIndex(0);
    EXPECT_EQ(nullptr, plain->GetGameObjectPtr());
    // Sets up a one-sided link: the component points at the game object, whose list no longer
    // holds it. CheckConsistency must clear the pointer.
    plain->SetGameObjectInternal(go);
    plain->CheckConsistency();
    EXPECT_EQ(nullptr, plain->GetGameObjectPtr());
    go->RemoveComponentAtIndex(5);  // out of range: nothing
    // The component is no longer listed by the fixture's object, so tearing that object down
    // wouldn't reach it.
    DestroySingleObject(plain);
}

int gDestroyedNotifications = 0;
void CountDestroyed(void* userData)
{
    // The user data is the address of the counter to raise, which also serves as the key for
    // removing a notification.
    ++*static_cast<int*>(userData);
}

TEST_F(GameObjectTest, DestroyingAComponentReportsOnDestroyedComponent)
{
    GameObject* go = Root("N");
    TestPlain* watched = AddTestComponent<TestPlain>(*go);
    TestPlain* other = AddTestComponent<TestPlain>(*go);
    NotificationManager& notifications = NotificationManagerInstance();
    int otherCount = 0;
    gDestroyedNotifications = 0;
    notifications.AddNotification(kDestroyedComponent, &CountDestroyed, &gDestroyedNotifications, watched);
    notifications.AddNotification(kDestroyedComponent, &CountDestroyed, &otherCount, other);
    // Registered twice on purpose: the single RemoveNotification below must drop both entries, or
    // otherCount would be raised when the component is destroyed.
    notifications.AddNotification(kDestroyedComponent, &CountDestroyed, &otherCount, other);
    notifications.RemoveNotification(kDestroyedComponent, &otherCount);

    DestroySingleObject(watched);
    EXPECT_EQ(1, gDestroyedNotifications);
    DestroySingleObject(other);
    EXPECT_EQ(0, otherCount);
    // Nothing is left, although the entry for the watched component was never removed by hand: it
    // goes away with the component.
    EXPECT_EQ(0, notifications.GetNotificationCount());
}

TEST_F(GameObjectTest, CallbacksMayDestroyTheirOwnGameObject)
{
    // A message handler destroys the game object while it is being messaged.
    GameObject* messaged = Root("Messaged");
    AddTestComponent<TestDestroyer>(*messaged);
    AddTestComponent<TestListener>(*messaged);
    int messagedID = messaged->GetInstanceID();
    // The layer change messages the components, and TestDestroyer destroys the object before the
    // listener's turn. The pointer is dead after this call, so the test goes on with the saved ID.
    messaged->SetLayer(3);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(messagedID));

    // An activation post-load destroys it in the middle of Activate.
    GameObject* activated = Root("Activated", false);
    TestDestroyer* destroyer = AddTestComponent<TestDestroyer>(*activated);
    destroyer->destroyOnActivate = true;
    // Added after the destroyer, so there is still a component to process when the object
    // disappears in the middle of Activate.
    AddTestComponent<TestBehaviour>(*activated);
    int activatedID = activated->GetInstanceID();
    activated->Activate();
    EXPECT_EQ(nullptr, Object::FindLoadedObject(activatedID));
    EXPECT_EQ(nullptr, FindGameObjectWithTagNumber(0));

    // The same inside SetActiveRecursively, for a child.
    Transform* root = RootTransform("Root", false);
    Transform* child = MakeTestTransform("Child", root, false);
    AddTestComponent<TestDestroyer>(*child->GetGameObjectPtr())->destroyOnActivate = true;
    AddTestComponent<TestBehaviour>(*child->GetGameObjectPtr());
    root->GetGameObjectPtr()->SetActiveRecursively(true);
    // Losing a child on the way must neither stop the root's own activation nor leave a stale
    // entry in its list of children.
    EXPECT_TRUE(root->GetGameObjectPtr()->IsActive());
    EXPECT_EQ(0, root->GetChildrenCount());
}

TEST_F(GameObjectTest, ManagersTable)
{
    // A slot that was never filled, a negative index and the index one past the last slot are all
    // answered with null.
    EXPECT_EQ(nullptr, GetGlobalManagerPtr(ManagerContext::kTimeManager));
    EXPECT_EQ(nullptr, GetGlobalManagerPtr(-1));
    EXPECT_EQ(nullptr, GetGlobalManagerPtr(ManagerContext::kManagerCount));
    TestManager* manager = CreateObjectFromCode<TestManager>();
    EXPECT_TRUE(manager->IsDerivedFrom<GlobalGameManager>());
    SetGlobalManager(ManagerContext::kTimeManager, manager);
    EXPECT_EQ(manager, GetGlobalManager(ManagerContext::kTimeManager));
    EXPECT_EQ(manager, GetGameManager(ManagerContext::kTimeManager));
    GetGameManager(ManagerContext::kTimeManager)->Update();
    EXPECT_EQ(1, manager->updates);
    EXPECT_FALSE(manager->Raycast(Vector3f::zero, Vector3f::zAxis, 10.0F, -1));
    {
        LogCapture log;
        // A slot number that isn't accepted must be reported and must not write outside the table.
        SetGlobalManager(40, manager);
        EXPECT_EQ(1u, log.Count(kError));
    }
    DestroySingleObject(manager);
    // A destroyed manager clears its own slot, so later lookups get null and not a dead pointer.
    EXPECT_EQ(nullptr, GetGlobalManagerPtr(ManagerContext::kTimeManager));
    EXPECT_TRUE(ManagerContext::IsLevelManagerSlot(ManagerContext::kScene));
    EXPECT_FALSE(ManagerContext::IsLevelManagerSlot(ManagerContext::kNavMeshLayers));
}
} // namespace
