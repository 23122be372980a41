/*
 * Checks how components are added, and how objects are cloned and destroyed, including the cases
 * that must be refused. Probe behaviours write their callbacks into the shared trace, so a test
 * clears it just before the step it checks and can then compare the whole list, order included.
 * Refusals are checked twice: by the captured log and by the component count or object lookup
 * afterwards. Objects expected to die are remembered by instance ID, since their pointers can't be
 * used any more.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

using Ordel::Component;
using Ordel::GameObject;

namespace
{
typedef std::vector<std::string> Strings;

class ObjectLifeTest : public GameCodeTest
{
protected:
    static bool InTrace(const std::string& entry)
    {
        return std::find(Trace().begin(), Trace().end(), entry) != Trace().end();
    }
};

TEST_F(ObjectLifeTest, AddComponentAddsTheTransformFirstAndAnnouncesTheNewComponent)
{
    GameObject& gameObject = CreateGameObject("holder", true);
    // The one component is the Transform that CreateGameObject adds.
    ASSERT_EQ(1, gameObject.GetComponentCount());
    // The probe is added first because it is the listener: it can only report components that
    // arrive after it. Clearing the trace then leaves just the announcement of the plain
    // component.
    Component* probe = AddComponent(gameObject, ClassID(ProbeBehaviour));
    ASSERT_NE(nullptr, probe);
    EXPECT_TRUE(static_cast<ProbeBehaviour*>(probe)->IsAddedToManager());
    Trace().clear();
    Component* plain = AddComponent(gameObject, ClassID(ProbeComponent));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(Strings{"OnDidAddComponent:holder:ProbeComponent"}, Trace());

    // A bare game object gets its Transform with the first component.
    GameObject* bare = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    bare->Reset();
    ASSERT_NE(nullptr, AddComponent(*bare, ClassID(ProbeComponent)));
    // The Transform takes index 0 although only ProbeComponent was asked for.
    EXPECT_EQ(ClassID(Transform), bare->GetComponentClassIDAtIndex(0));
    EXPECT_EQ(ClassID(ProbeComponent), bare->GetComponentClassIDAtIndex(1));
}

TEST_F(ObjectLifeTest, ConflictsRequirementsAndBadClassesAreRefused)
{
    GameObject& gameObject = CreateGameObject("holder", true);
    std::string error;
    {
        LogCapture log;
        // Four refusals, one logged error each: a second Transform, a class that is no component,
        // an abstract class and an unknown name. The error text is read right after the call it
        // belongs to, since later calls use the same string.
        EXPECT_EQ(nullptr, AddComponent(gameObject, ClassID(Transform), nullptr, &error));
        EXPECT_NE(std::string::npos, error.find("conflicts with the existing 'Transform'"));
        EXPECT_EQ(nullptr, AddComponent(gameObject, ClassID(GameObject), nullptr, &error));
        EXPECT_EQ(nullptr, AddComponent(gameObject, ClassID(Behaviour), nullptr, &error)); // abstract
        EXPECT_EQ(nullptr, AddComponentByName(gameObject, "NoSuchClass", &error));
        EXPECT_EQ("Can't add component because class 'NoSuchClass' doesn't exist!", error);
        EXPECT_EQ(4, int(log.Count(kError)));
    }
    // Still only the Transform: a refused add leaves nothing behind.
    EXPECT_EQ(1, gameObject.GetComponentCount());

    // ProbeOtherComponent requires ProbeComponent: added with it, and it then
    // can not be removed without force.
    RegisterRequiredComponent(ClassID(ProbeOtherComponent), ClassID(ProbeComponent));
    Component* other = AddComponentByName(gameObject, "ProbeOtherComponent", &error);
    ASSERT_NE(nullptr, other);
    // One call added two components. The order is Transform 0, ProbeComponent 1,
    // ProbeOtherComponent 2, so the required one is in place before the one that needs it.
    ASSERT_EQ(3, gameObject.GetComponentCount());
    Component* required = gameObject.GetComponentPtrAtIndex(1);
    EXPECT_EQ(ClassID(ProbeComponent), required->GetClassID());
    {
        LogCapture log;
        // Both are refused without force: the first because ProbeOtherComponent needs it, the
        // second because it is the Transform. Each logs one error and the count stays at 3.
        DestroyObjectHighLevel(required);
        DestroyObjectHighLevel(gameObject.GetTransformPtr());
        EXPECT_EQ(2, int(log.Count(kError)));
    }
    EXPECT_EQ(3, gameObject.GetComponentCount());
    // The second argument forces the removal, and the component that needed it stays: 3 becomes 2.
    DestroyObjectHighLevel(required, true);
    EXPECT_EQ(2, gameObject.GetComponentCount());
}

TEST_F(ObjectLifeTest, CreateGameObjectWithComponentsPrimitivesAndObjectToString)
{
    // The class names end with nullptr, which marks the end of the list. Transform is named here
    // too and must not be added twice, hence the count of 2.
    GameObject& made = CreateGameObjectWithComponents("Made", "Transform", "ProbeComponent", nullptr);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(2, made.GetComponentCount());
    EXPECT_EQ("Made (OrdelEngine.GameObject)", ObjectToString(&made));
    // A component is shown with the name of its game object and its own class.
    EXPECT_EQ("Made (OrdelEngine.Transform)", ObjectToString(made.GetTransformPtr()));
    EXPECT_EQ("null", ObjectToString(nullptr));

    // Static because the hook is a lambda without captures and could not reach an ordinary local.
    static std::string setup;
    SetPrimitiveSetupHook([](GameObject& gameObject, int type, const char* mesh, const char* material) {
        setup = std::string(gameObject.GetName()) + " " + mesh + " " + material;
    });
    // Both tables are indexed by the primitive type, 0 to 4, so their order must match the order
    // of the types.
    const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane"};
    const char* meshes[] = {"New-Sphere.fbx", "New-Capsule.fbx", "New-Cylinder.fbx", "Cube.fbx", "New-Plane.fbx"};
    for (int type = 0; type < 5; ++type)
    {
        GameObject* primitive = CreatePrimitive(type);
        ASSERT_NE(nullptr, primitive);
        EXPECT_STREQ(names[type], primitive->GetName());
        EXPECT_TRUE(primitive->IsActive());
        EXPECT_EQ(std::string(names[type]) + " " + meshes[type] + " Default-Diffuse.mat", setup);
    }
    // Removed before the test ends, because the hook is global and would otherwise stay set for
    // later tests.
    SetPrimitiveSetupHook(nullptr);
    LogCapture log;
    // 5 is one past the last type and -1 one before the first; both give null and an error.
    EXPECT_EQ(nullptr, CreatePrimitive(5));
    EXPECT_EQ(nullptr, CreatePrimitive(-1));
    EXPECT_EQ(2, int(log.Count(kError)));
}

TEST_F(ObjectLifeTest, CloneCopiesTheHierarchyRemapsInnerReferencesAndDetachesTheRoot)
{
    ProbeBehaviour& rootProbe = MakeProbe("Root");
    ProbeBehaviour& childProbe = MakeProbe("Child");
    ProbeBehaviour& outside = MakeProbe("Outside");
    GameObject* root = rootProbe.GetGameObjectPtr();
    GameObject* child = childProbe.GetGameObjectPtr();
    childProbe.GetGameObjectPtr()->GetTransformPtr()->Reparent(root->GetTransformPtr());
    // The tree is now Outside > Root > Child. Root gets a parent so that the clone's missing
    // parent shows a real detachment.
    root->GetTransformPtr()->Reparent(outside.GetGameObjectPtr()->GetTransformPtr());
    // Child points to Root, inside the cloned hierarchy, and Root points to Outside, beyond it.
    // These are the two cases the clone has to tell apart.
    childProbe.target = PPtr<Object>(root);
    childProbe.value = 7;
    rootProbe.target = PPtr<Object>(outside.GetGameObjectPtr());

    Object* cloneObject = CloneWithPose(*root, Vector3f(1.0f, 2.0f, 3.0f), Quaternionf::identity);
    GameObject* clone = CastToGameObject(cloneObject);
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(root, clone);
    // Only the cloned root gets the "(Clone)" suffix; the child below keeps its plain name.
    EXPECT_STREQ("Root(Clone)", clone->GetName());
    Transform* cloneTransform = clone->GetTransformPtr();
    EXPECT_EQ(nullptr, cloneTransform->GetParent());
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), cloneTransform->GetPosition());
    ASSERT_EQ(1, cloneTransform->GetChildrenCount());
    GameObject* cloneChild = cloneTransform->GetChild(0)->GetGameObjectPtr();
    EXPECT_NE(child, cloneChild);
    EXPECT_STREQ("Child", cloneChild->GetName());

    ProbeBehaviour* cloneChildProbe = cloneChild->QueryComponent<ProbeBehaviour>();
    ProbeBehaviour* cloneRootProbe = clone->QueryComponent<ProbeBehaviour>();
    EXPECT_EQ(clone->GetInstanceID(), cloneChildProbe->target.GetInstanceID());       // inner: remapped
    EXPECT_EQ(outside.GetGameObjectInstanceID(), cloneRootProbe->target.GetInstanceID()); // outer: kept
    EXPECT_EQ(7, cloneChildProbe->value);
    // This form of CloneWithPose takes no queue, so the copies are already awake when it returns.
    EXPECT_TRUE(cloneChildProbe->IsAddedToManager());
    // The original is untouched.
    EXPECT_EQ(outside.GetGameObjectPtr()->GetTransformPtr(), root->GetTransformPtr()->GetParent());
    EXPECT_EQ(1, root->GetTransformPtr()->GetChildrenCount());

    // A component clones with its game object and names it.
    Component* componentClone = CastToComponent(CloneNamed(outside));
    ASSERT_NE(nullptr, componentClone);
    EXPECT_EQ(ClassID(ProbeBehaviour), componentClone->GetClassID());
    EXPECT_STREQ("Outside(Clone)", componentClone->GetGameObjectPtr()->GetName());
    // Outside's hierarchy (Root and Child below it) came along.
    EXPECT_EQ(1, componentClone->GetGameObjectPtr()->GetTransformPtr()->GetChildrenCount());
}

TEST_F(ObjectLifeTest, ClonesWakeOnlyWhenTheQueueRuns)
{
    ProbeBehaviour& probe = MakeProbe("P");
    AwakeFromLoadQueue queue;
    // With a queue passed in, waking is left to the caller: the behaviour exists but is in no
    // update list until AwakeAll.
    Object* clone = CloneWithPose(*probe.GetGameObjectPtr(), Vector3f(0.0f, 0.0f, 0.0f), Quaternionf::identity, queue);
    ProbeBehaviour* cloneProbe = CastToGameObject(clone)->QueryComponent<ProbeBehaviour>();
    EXPECT_FALSE(cloneProbe->IsAddedToManager());
    EXPECT_EQ(3, queue.Size()); // game object, transform, behaviour
    queue.AwakeAll();
    EXPECT_TRUE(cloneProbe->IsAddedToManager());
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(ObjectLifeTest, DestroyingAHierarchyDeactivatesThenDestroysEverything)
{
    ProbeBehaviour& parent = MakeProbe("Parent");
    ProbeBehaviour& child = MakeProbe("Child");
    child.GetGameObjectPtr()->GetTransformPtr()->Reparent(parent.GetGameObjectPtr()->GetTransformPtr());
    // Taken before the destruction, after which parent and child are dangling references.
    int ids[] = {parent.GetInstanceID(), child.GetInstanceID(), parent.GetGameObjectInstanceID(),
                 child.GetGameObjectInstanceID()};
    Trace().clear();
    DestroyObjectHighLevel(parent.GetGameObjectPtr());
    // Two passes in opposite order: the whole hierarchy is deactivated from the parent down, and
    // only then destroyed from the child up. No object is destroyed while another is still active.
    EXPECT_EQ((Strings{"Deactivate3:Parent", "Deactivate3:Child", "WillDestroy:Child", "WillDestroy:Parent"}), Trace());
    for (int id : ids)
        EXPECT_EQ(nullptr, Object::FindLoadedObject(id));
    EXPECT_EQ(0, GetBehaviourManager().GetBehaviourCount());
    // Null is accepted and does nothing.
    DestroyObjectHighLevel(nullptr);
}

TEST_F(ObjectLifeTest, DestroyingAGameObjectTakesOffAComponentThatLinksElsewhereWithoutDestroyingIt)
{
    // A component listed by one game object but linked to another (or to
    // none) would not leave the list when destroyed: the walk must not meet
    // it again.
    GameObject& holder = CreateGameObject("holder", true);
    GameObject& other = CreateGameObject("other", true);
    Component* linkedElsewhere = AddComponent(holder, ClassID(ProbeComponent));
    Component* unlinked = AddComponent(holder, ClassID(ProbeComponent));
    ASSERT_NE(nullptr, linkedElsewhere);
    ASSERT_NE(nullptr, unlinked);
    // This changes only the component's own link. The holder's list still contains both
    // components, which makes the mismatch the test needs.
    linkedElsewhere->SetGameObjectInternal(&other);
    unlinked->SetGameObjectInternal(nullptr);
    const int holderID = holder.GetInstanceID();
    DestroyObjectHighLevel(&holder);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(holderID));
    // Both outlive the holder, because the walk destroys only components that link back to it.
    EXPECT_EQ(linkedElsewhere, Object::FindLoadedObject(linkedElsewhere->GetInstanceID()));
    EXPECT_EQ(unlinked, Object::FindLoadedObject(unlinked->GetInstanceID()));
    // No game object lists these two any more, so the clean-up of game objects would not reach
    // them.
    DestroySingleObject(linkedElsewhere);
    DestroySingleObject(unlinked);
    // The component linked to other but was never in its list, so only the Transform is counted.
    EXPECT_EQ(1, other.GetComponentCount());
}

TEST_F(ObjectLifeTest, DestroyingTwiceOrDuringPhysicsCallbacksIsRefused)
{
    ProbeBehaviour& probe = MakeProbe("P");
    // Destroys the game object again from inside its own deactivation. The inner call is refused
    // with the message, and the outer one still finishes, as the lookup below shows.
    probe.onDeactivate = [](ProbeBehaviour& self) { DestroyObjectHighLevel(self.GetGameObjectPtr()); };
    int id = probe.GetGameObjectInstanceID();
    {
        LogCapture log;
        DestroyObjectHighLevel(probe.GetGameObjectPtr());
        EXPECT_TRUE(log.Contains("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy."));
    }
    EXPECT_EQ(nullptr, Object::FindLoadedObject(id));

    ProbeBehaviour& other = MakeProbe("Q");
    // The switch is global, so it is turned off again right after the check; the component
    // destruction further down needs it off.
    SetDisableImmediateDestruction(true);
    {
        LogCapture log;
        DestroyObjectHighLevel(other.GetGameObjectPtr());
        EXPECT_TRUE(log.Contains("Destroying object immediately is not permitted during physics trigger and contact callbacks. You must use Destroy instead."));
    }
    SetDisableImmediateDestruction(false);
    EXPECT_NE(nullptr, other.GetGameObjectPtr());

    // A lone component of an active game object is deactivated before it goes.
    Trace().clear();
    // Only the behaviour is passed, so only it is destroyed. The mode is 0 here, against 3 when a
    // whole game object goes.
    DestroyObjectHighLevel(&other);
    EXPECT_EQ((Strings{"Deactivate0:Q", "WillDestroy:Q"}), Trace());
}
} // namespace
