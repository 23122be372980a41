/*
 * Checks how transforms keep, convert and announce their poses, and how they are found by path and
 * by name. Most tests build a small hierarchy through the TransformTest fixture, whose Root method
 * notes the game object's instance id so that TearDown can destroy the hierarchy afterwards.
 * Children made with MakeTestTransform are parented to such a root and go with it. Change messages
 * are observed through the listener and script classes from TestClasses, and the search by name is
 * compared with a direct walk of the active lists.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>

using Ordel::GameObject;

namespace
{
// The tolerance is absolute and applies to each component separately, so tests with larger
// intermediate values pass a wider one.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float epsilon = 1e-4F)
{
    EXPECT_NEAR(expected.x, actual.x, epsilon);
    EXPECT_NEAR(expected.y, actual.y, epsilon);
    EXPECT_NEAR(expected.z, actual.z, epsilon);
}

void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual)
{
    EXPECT_TRUE(CompareApproximately(expected, actual, 1e-4F))
        << expected.x << " " << expected.y << " " << expected.z << " " << expected.w << " vs " << actual.x << " "
        << actual.y << " " << actual.z << " " << actual.w;
}

// Elements are compared in storage order, so the number in a failure message is an index into
// m_Data and not a row and column.
void ExpectNear(const Matrix4x4f& expected, const Matrix4x4f& actual, float epsilon = 1e-4F)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m_Data[i], actual.m_Data[i], epsilon) << "element " << i;
}

// Takes degrees for readable test tables and converts them, since EulerToQuaternion works in
// radians.
Quaternionf Euler(float x, float y, float z)
{
    return EulerToQuaternion(Vector3f(Deg2Rad(x), Deg2Rad(y), Deg2Rad(z)));
}

// Keeps instance ids instead of pointers. A root may be reparented under another root or destroyed
// by the test itself, and a stored pointer would then dangle, while an id is looked up afresh in
// TearDown.
class TransformTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A root may have been destroyed with another hierarchy.
        for (int instanceID : m_Roots)
            DestroyTestHierarchy(dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(instanceID)));
    }
    Transform* Root(const char* name, bool active = true)
    {
        Transform* transform = MakeTestTransform(name, nullptr, active);
        // The id is the game object's and not the transform's, because TearDown casts the object
        // it finds to GameObject.
        m_Roots.push_back(transform->GetGameObjectPtr()->GetInstanceID());
        return transform;
    }
    std::vector<int> m_Roots;
};

TEST_F(TransformTest, ReparentKeepsTheWorldPose)
{
    struct Case
    {
        Vector3f parentPosition;
        Quaternionf parentRotation;
        Vector3f parentScale;
        Quaternionf childRotation;
    };
    // Under a non-uniformly scaled parent a rotated child's world shape is
    // skewed and no local pose holds it; the table keeps to poses a child can have.
    const Case table[] = {
        {Vector3f(1, 2, 3), Euler(0, 90, 0), Vector3f(2, 2, 2), Euler(10, 20, 30)},
        {Vector3f(-4, 0, 1), Euler(30, 45, 60), Vector3f(1, 1, 1), Euler(10, 20, 30)},
        {Vector3f(0, 5, 0), Euler(0, 0, 0), Vector3f(1, 3, 0.5F), Euler(0, 0, 0)},
        {Vector3f(2, 0, 0), Euler(0, 0, 90), Vector3f(-1, -1, -1), Euler(0, 45, 0)},
    };
    for (const Case& c : table)
    {
        Transform* parent = Root("Parent");
        parent->SetLocalTRS(c.parentPosition, c.parentRotation, c.parentScale);
        Transform* child = Root("Child");
        // The child's own scale is uniform, so its rotation adds no skew of its own.
        child->SetLocalTRS(Vector3f(5, 0, -2), c.childRotation, Vector3f(1.5F, 1.5F, 1.5F));
        // The child is still a root here, so these world values are also its local ones. That is
        // why they can be compared with the local pose once the child is unparented again.
        Vector3f position = child->GetPosition();
        Quaternionf rotation = child->GetRotation();
        Vector3f scale = child->GetLossyScale();

        ASSERT_TRUE(child->Reparent(parent, Transform::kKeepWorldPose));
        EXPECT_EQ(parent, child->GetParent());
        // The link has to hold from both sides: the child names the parent and the parent lists
        // the child once.
        ASSERT_EQ(1, parent->GetChildrenCount());
        EXPECT_EQ(child, parent->GetChild(0));
        ExpectNear(position, child->GetPosition());
        ExpectSameRotation(rotation, child->GetRotation());
        ExpectNear(scale, child->GetLossyScale());

        // And back to the root.
        ASSERT_TRUE(child->Reparent(nullptr, Transform::kKeepWorldPose));
        EXPECT_EQ(nullptr, child->GetParent());
        EXPECT_EQ(0, parent->GetChildrenCount());
        ExpectNear(position, child->GetLocalPosition());
        ExpectSameRotation(rotation, child->GetLocalRotation());
        ExpectNear(scale, child->GetLocalScale());
    }
}

TEST_F(TransformTest, ReparentWithoutTheFlagKeepsTheLocalValues)
{
    Transform* parent = Root("Parent");
    parent->SetLocalPosition(Vector3f(10, 0, 0));
    Transform* child = Root("Child");
    child->SetLocalPosition(Vector3f(1, 0, 0));
    // With flags 0 the local position (1, 0, 0) stays as it is and the world position becomes 10 +
    // 1 = 11 on x.
    ASSERT_TRUE(child->Reparent(parent, 0));
    ExpectNear(Vector3f(1, 0, 0), child->GetLocalPosition());
    ExpectNear(Vector3f(11, 0, 0), child->GetPosition());
    // Depth counts the ancestors, so a root has 0 and its direct child 1.
    EXPECT_EQ(1, child->GetDepth());
    EXPECT_EQ(parent, &child->GetRoot());
}

TEST_F(TransformTest, ReparentRefusesCyclesDestroyingObjectsAndPrefabs)
{
    Transform* root = Root("Root");
    Transform* child = MakeTestTransform("Child", root);
    Transform* grandChild = MakeTestTransform("GrandChild", child);

    // Accepting either call would make the root its own ancestor, and walks up the parent chain
    // would not end. The two checks after them show that a refused call leaves the links as they
    // were.
    EXPECT_FALSE(root->Reparent(grandChild));
    EXPECT_FALSE(root->Reparent(root));
    EXPECT_EQ(nullptr, root->GetParent());
    EXPECT_EQ(child, grandChild->GetParent());

    Transform* other = Root("Other");
    other->GetGameObjectPtr()->SetIsDestroying(true);
    EXPECT_FALSE(grandChild->Reparent(other));
    // The flag is put back so that the refusals below can come only from the prefab flag.
    other->GetGameObjectPtr()->SetIsDestroying(false);

    other->GetGameObjectPtr()->SetIsPrefabParent(true);
    {
        LogCapture log;
        EXPECT_FALSE(grandChild->Reparent(other));
        EXPECT_TRUE(log.Contains("Setting the parent of a transform which resides in a prefab is disabled to prevent data corruption."));
        // The prefab is refused in both roles, as the new parent above and as the transform being
        // moved here. Each refusal logs once, hence the two entries.
        EXPECT_FALSE(other->Reparent(root));
        EXPECT_EQ(2u, log.Size());
    }
    other->GetGameObjectPtr()->SetIsPrefabParent(false);
    EXPECT_EQ(child, grandChild->GetParent());
    EXPECT_TRUE(grandChild->IsChildOf(*root));
    // A transform counts as a child of itself, so a caller that wants strict descendants has to
    // exclude that case.
    EXPECT_TRUE(grandChild->IsChildOf(*grandChild));
    EXPECT_FALSE(root->IsChildOf(*grandChild));
    EXPECT_EQ(2, grandChild->GetDepth());
}

TEST_F(TransformTest, FindFollowsNamesParentsAndRootPaths)
{
    Transform* root = Root("Root");
    Transform* a = MakeTestTransform("A", root);
    Transform* b = MakeTestTransform("B", a);
    // C sits only under this second A. The search settles on the first A and does not come back to
    // try the next one, so "A/C" finds nothing.
    Transform* secondA = MakeTestTransform("A", root);  // the first child of a name wins
    MakeTestTransform("C", secondA);

    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    // An empty element is skipped, so "A//B" equals "A/B". Each ".." goes one parent up: from B,
    // two of them reach Root and a third has nowhere to go and gives null. A leading slash starts
    // again at the root objects, whatever transform the call is made on.
    const Case table[] = {
        {root, "A", a},
        {root, "A/B", b},
        {root, "A/B/..", a},
        {b, "..", a},
        {b, "../..", root},
        {b, "../../..", nullptr},
        {root, "A/C", nullptr},
        {root, "A//B", b},
        {root, "", root},
        {root, "Missing", nullptr},
        {b, "/Root/A/B", b},
        {b, "/Root", root},
        {b, "/A", nullptr},  // A is not a root object
        {root, "a", nullptr},  // names match exactly
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.expected, c.from->Find(c.path));
    }
    // A null path gives null, unlike the empty path, which gives the starting transform.
    EXPECT_EQ(nullptr, root->Find(nullptr));
}

TEST_F(TransformTest, FindStopsAfterTwoThousandLevels)
{
    // The root has depth 0, so chain[0] lies one level down, chain[1999] is at level 2000 and the
    // last entry is at level 2001.
    Transform* root = Root("Deep");
    Transform* current = root;
    std::vector<Transform*> chain;
    for (int i = 0; i < 2001; ++i)
    {
        current = MakeTestTransform("n", current);
        chain.push_back(current);
    }
    // The loop adds 1999 elements to the first one, which makes a path of exactly 2000, the
    // longest that still resolves.
    std::string path = "n";
    for (int i = 1; i < 2000; ++i)
        path += "/n";
    EXPECT_EQ(chain[1999], root->Find(path.c_str()));
    path += "/n";
    // The object for element 2001 exists, as the depth check below shows, so the null comes from
    // the limit and not from a missing child.
    EXPECT_EQ(nullptr, root->Find(path.c_str()));
    EXPECT_EQ(2001, chain.back()->GetDepth());
}

TEST_F(TransformTest, FindTransformWithPathSearchesActiveGameObjects)
{
    Transform* level = Root("Level");
    Transform* door = MakeTestTransform("Door", level);
    Transform* hinge = MakeTestTransform("Hinge", door);
    Transform* inactive = Root("Hidden", false);
    MakeTestTransform("Inner", inactive);

    // Here an empty path finds nothing, since there is no starting transform to return.
    EXPECT_EQ(nullptr, FindTransformWithPath(""));
    EXPECT_EQ(nullptr, FindTransformWithPath("/"));
    EXPECT_EQ(nullptr, FindTransformWithPath(nullptr));
    EXPECT_EQ(level, FindTransformWithPath("Level"));
    EXPECT_EQ(hinge, FindTransformWithPath("Level/Door/Hinge"));
    // Without a leading slash the first element may match any active game object, so the path can
    // begin at Door. With the slash it has to match a root object, which Door is not.
    EXPECT_EQ(hinge, FindTransformWithPath("Door/Hinge"));
    EXPECT_EQ(nullptr, FindTransformWithPath("/Door/Hinge"));
    EXPECT_EQ(hinge, FindTransformWithPath("/Level/Door/Hinge"));
    EXPECT_EQ(nullptr, FindTransformWithPath("Hidden"));
    // The path starts at an inactive game object, so it fails before its child matters.
    EXPECT_EQ(nullptr, FindTransformWithPath("Hidden/Inner"));

    // Names that begin alike are told apart; an empty first element under
    // the root slash names a root without a name.
    Transform* doorway = Root("Doorway");
    Transform* d = Root("D");
    Transform* nameless = Root("");
    Transform* under = MakeTestTransform("Under", nameless);
    // "Doo" is shorter and "Doorways" longer than a listed name, so a comparison that stops at a
    // common prefix would wrongly find something for them.
    const std::pair<const char*, Transform*> alike[] = {
        {"Door", door}, {"Doorway", doorway}, {"D", d}, {"Doo", nullptr}, {"Doorways", nullptr}, {"//Under", under},
    };
    for (const std::pair<const char*, Transform*>& c : alike)
        EXPECT_EQ(c.second, FindTransformWithPath(c.first)) << c.first;

    // A match whose result is inactive is dropped and the search goes on.
    hinge->GetGameObjectPtr()->Deactivate();
    // Level and Door are still active and still match. The path fails because the one object it
    // leads to is not active.
    EXPECT_EQ(nullptr, FindTransformWithPath("Level/Door/Hinge"));

    // Tagged game objects are tried first.
    Transform* untagged = Root("Twin");
    // This twin is created second, so by age the other one would be found. The tag alone puts it
    // ahead.
    Transform* tagged = Root("Twin");
    tagged->GetGameObjectPtr()->SetTag(2);
    EXPECT_EQ(tagged, FindTransformWithPath("Twin"));
    (void)untagged;
}

// The search by name starts from the name table; after every change that
// moves a game object in or out of the active lists, or renames one, it must
// still answer as a walk of the two lists does: the first listed (tagged
// before untagged, oldest listing first) active game object of that name.
TEST_F(TransformTest, FindByNameAnswersAsTheActiveListsDo)
{
    // "Cog" is the beginning of "Cog Rack", so the two names also test that entries are compared
    // in full. The empty name is left out of the starting set and comes in through the random
    // renames.
    const char* const names[] = {"Cog", "Cog Rack", "Lever", ""};
    // The reference answer, taken straight from the lists: tagged before untagged, front to back.
    // The active check is needed because a step below clears the active byte of an object that
    // stays listed.
    auto walk = [](const char* name) -> Transform* {
        GameObject::ActiveList* lists[2] = {&GameObject::GetActiveTaggedList(), &GameObject::GetActiveUntaggedList()};
        for (GameObject::ActiveList* list : lists)
            for (ListNode<GameObject>& node : *list)
                if (std::strcmp(node->GetName(), name) == 0 && node->IsActive() && node->GetTransformPtr() != nullptr)
                    return node->GetTransformPtr();
        return nullptr;
    };
    std::vector<Transform*> objects;
    // Names repeat every three objects and every fourth object starts inactive, so duplicates and
    // unlisted objects are present from the first step.
    for (int i = 0; i < 8; ++i)
        objects.push_back(Root(names[i % 3], i % 4 != 3));
    // The seed is fixed, so a given build repeats the same sequence and the step number in a
    // failure message leads back to the same state.
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        // Unsigned arithmetic wraps without undefined behaviour. The result uses the upper bits,
        // because the low bits of such a generator repeat after short cycles.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int step = 0; step < 600; ++step)
    {
        // A reference to the slot, so that the destroying step can put a new transform in the
        // place of the old one.
        Transform*& picked = objects[next(unsigned(objects.size()))];
        GameObject& gameObject = *picked->GetGameObjectPtr();
        // Values 0 to 4 rename, move between the tagged and untagged lists, switch off or on,
        // replace, and clear the active byte. Value 5 changes nothing, so the same questions are
        // asked again of an unchanged state.
        const unsigned what = next(6);
        if (what == 0)
            gameObject.SetName(names[next(4)]);
        else if (what == 1)
            gameObject.SetTag(gameObject.GetTag() != 0 ? 0 : 3);
        else if (what == 2 && gameObject.IsActive())
            gameObject.Deactivate();
        else if (what == 2)
            gameObject.Activate();
        else if (what == 3)
        {
            // From here on gameObject refers to a destroyed object, and the rest of the step works
            // only with the names. The old id stays in m_Roots, where TearDown looks it up again.
            DestroyTestHierarchy(&gameObject);
            picked = Root(names[next(4)], next(2) == 0);
        }
        else if (what == 4)
        {
            // The byte cleared behind the lists' back: still listed, never found.
            gameObject.SetActiveByteInternal(false);
        }
        // Every name is asked after every step, not just the one that changed, so an edit that
        // harms another name's entry shows at once. All objects here are roots, so the path with a
        // slash must give the same answer as the one without.
        for (const char* name : names)
        {
            // An empty path finds nothing, rooted or not.
            Transform* expected = name[0] != '\0' ? walk(name) : nullptr;
            const std::string rooted = std::string("/") + name;
            ASSERT_EQ(expected, FindTransformWithPath(name)) << "step " << step << " name '" << name << "'";
            ASSERT_EQ(expected, FindTransformWithPath(rooted.c_str())) << "step " << step << " " << rooted;
        }
    }
}

// Scripts switch objects off and on in steady frames: a switched-off object
// keeps its name's entry, so neither way touches the heap, and it is found by
// its name again once it is back. A new name while it is off is the one found.
TEST_F(TransformTest, SwitchingAGameObjectOffAndOnLeavesTheHeapAlone)
{
    // Adds up the live allocations of all allocators, so it does not matter which one a block
    // would come from. The figure is a net count, taken before and after each switch.
    auto liveBlocks = [] {
        size_t blocks = 0;
        for (int i = 0; i < MemoryManager::GetAllocatorCount(); ++i)
            blocks += GetMemoryManager().GetAllocatorAllocationCount(i);
        return blocks;
    };
    Transform* lever = Root("Lone Lever");
    GameObject& gameObject = *lever->GetGameObjectPtr();
    // Taken after the object has been created, named and activated, so the cost of its first entry
    // is already included.
    const size_t before = liveBlocks();
    gameObject.Deactivate();
    EXPECT_EQ(before, liveBlocks());
    EXPECT_EQ(nullptr, FindTransformWithPath("Lone Lever"));
    gameObject.Activate();
    EXPECT_EQ(before, liveBlocks());
    EXPECT_EQ(lever, FindTransformWithPath("Lone Lever"));

    gameObject.Deactivate();
    // The object is renamed while it is unlisted. Reactivation must not bring back the entry kept
    // for the old name.
    gameObject.SetName("Bent Lever");
    gameObject.Activate();
    EXPECT_EQ(nullptr, FindTransformWithPath("Lone Lever"));
    EXPECT_EQ(lever, FindTransformWithPath("Bent Lever"));
}

TEST_F(TransformTest, ChangeMasksReachOnlyGameObjectsThatAskedForThem)
{
    Transform* root = Root("Root");
    Transform* child = MakeTestTransform("Child", root);
    Transform* grandChild = MakeTestTransform("GrandChild", child);
    // Listeners sit on the top and bottom objects but not on the one between, so the message has
    // to reach the grandchild past a game object that did not ask for it.
    TestListener* rootListener = AddTestComponent<TestListener>(*root->GetGameObjectPtr());
    TestListener* grandListener = AddTestComponent<TestListener>(*grandChild->GetGameObjectPtr());
    // A script that would take the message, on a game object that never asked.
    TestScript* script = AddTestComponent<TestScript>(*child->GetGameObjectPtr());
    // The script would accept this message by name, so its empty record below shows that the game
    // object was skipped.
    script->accepted = {"OnTransformChanged"};

    struct Case
    {
        const char* what;
        int rootMask;
        int childMask;
    };
    // The root gets just the bits of its own change. Turning, scaling or animating an ancestor can
    // also move what hangs below it, so descendants get the position bit 1 as well: 2 becomes 3, 8
    // becomes 9 and 16 becomes 17. The combined change is 1 + 2 + 8 = 11 and already contains it.
    const Case table[] = {
        {"position", 1, 1},
        {"rotation", 2, 3},
        {"scale", 8, 9},
        {"trs", 11, 11},
        {"animate", 16, 17},
        {"rotateLocal", 2, 3},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because the comparison is with a list of exactly one mask. A
        // setter that changes three values at once still has to send a single message.
        rootListener->masks.clear();
        grandListener->masks.clear();
        std::string what = c.what;
        if (what == "position")
            root->SetLocalPosition(Vector3f(1, 0, 0));
        else if (what == "rotation")
            root->SetLocalRotation(Euler(0, 30, 0));
        else if (what == "scale")
            root->SetLocalScale(Vector3f(2, 2, 2));
        else if (what == "trs")
            root->SetLocalTRS(Vector3f(0, 1, 0), Quaternionf::identity, Vector3f::one);
        else if (what == "animate")
            root->NotifyChanged(kAnimatePhysics);
        else if (what == "rotateLocal")
            root->RotateAroundLocal(Vector3f::yAxis, 0.5F);
        EXPECT_EQ(std::vector<int>{c.rootMask}, rootListener->masks);
        EXPECT_EQ(std::vector<int>{c.childMask}, grandListener->masks);
    }
    EXPECT_TRUE(script->received.empty());

    // Reparenting announces the parent change with the pose bits.
    grandListener->masks.clear();
    grandChild->Reparent(root);
    EXPECT_EQ(std::vector<int>{kPositionChanged | kRotationChanged | kScaleChanged | kParentingChanged},
              grandListener->masks);

    // Silent moves and no-op rotations send nothing.
    rootListener->masks.clear();
    root->SetPositionSilently(Vector3f(3, 3, 3));
    root->SetPositionAndRotationSilently(Vector3f(4, 4, 4), Quaternionf::identity);
    // The axis is too short to give a direction, so this counts as no rotation, as does the zero
    // axis on the next line.
    root->RotateAround(Vector3f(0.001F, 0, 0), 1.0F);
    root->RotateAroundLocal(Vector3f::zero, 1.0F);
    EXPECT_TRUE(rootListener->masks.empty());
    // Moving silently leaves out the message but not the move itself: the world matrix still has
    // to show the last position.
    ExpectNear(Vector3f(4, 4, 4), root->GetLocalToWorldMatrix().GetPosition());

    // Once the child's game object asks for the message, its script gets it too.
    AddTestComponent<TestListener>(*child->GetGameObjectPtr());
    // Position and rotation in one call give 1 + 2 = 3. The script's list holds just this value,
    // which also confirms that none of the earlier changes reached it.
    root->SetPositionAndRotation(Vector3f(1, 1, 1), Euler(0, 10, 0));
    EXPECT_EQ(std::vector<int>{3}, rootListener->masks);
    EXPECT_EQ(std::vector<int>{3}, script->receivedValues);
}

TEST_F(TransformTest, ScaleKinds)
{
    struct Case
    {
        Vector3f scale;
        int kind;
    };
    // The kind depends on whether the three components are equal and on how many are negative. One
    // or three negative signs mirror the shape and set the odd-negative bit, while two cancel, so
    // (-1, -1, 1) is merely non-uniform. Differences of 0.00001 from one still count as no scale,
    // and zero on all axes counts as uniform.
    const Case table[] = {
        {Vector3f(1, 1, 1), kNoScaleTransform},
        {Vector3f(1.00001F, 1, 0.99999F), kNoScaleTransform},
        {Vector3f(2, 2, 2), kUniformScaleTransform},
        {Vector3f(1, 2, 1), kNonUniformScaleTransform},
        {Vector3f(-1, -1, -1), kUniformScaleTransform | kOddNegativeScaleTransform},
        {Vector3f(-1, 1, 1), kNonUniformScaleTransform | kOddNegativeScaleTransform},
        {Vector3f(-1, -1, 1), kNonUniformScaleTransform},
        {Vector3f(0, 0, 0), kUniformScaleTransform},
    };
    Transform* t = Root("Scaled");
    for (const Case& c : table)
    {
        SCOPED_TRACE(testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        t->SetLocalScale(c.scale);
        EXPECT_EQ(c.kind, t->GetLocalScaleKind());
        Matrix4x4f matrix;
        // The object has no parent, so the kind returned with its world matrix has to equal its
        // local kind.
        EXPECT_EQ(c.kind, t->GetLocalToWorldMatrix(matrix));
    }

    // World kinds combine down the hierarchy: scale bits accumulate, mirroring toggles.
    Transform* parent = Root("Parent");
    Transform* child = MakeTestTransform("Child", parent);
    parent->SetLocalScale(Vector3f(2, 2, 2));
    child->SetLocalScale(Vector3f(1, 3, 1));
    // Both bits stay set: the parent's uniform 2 and the child's (1, 3, 1) are each recorded, and
    // neither replaces the other.
    EXPECT_EQ(kUniformScaleTransform | kNonUniformScaleTransform, child->GetTransformKind());
    parent->SetLocalScale(Vector3f(-1, 1, 1));
    child->SetLocalScale(Vector3f(1, 1, -1));
    // Parent and child are mirrored once each, so the mirroring cancels out and just the
    // non-uniform bit is left.
    EXPECT_EQ(kNonUniformScaleTransform, child->GetTransformKind());
    child->SetLocalScale(Vector3f::one);
    // The child no longer scales at all, so both bits are inherited from the parent.
    EXPECT_EQ(kNonUniformScaleTransform | kOddNegativeScaleTransform, child->GetTransformKind());

    // A scale written in place is reclassified on request.
    Transform* raw = Root("Raw");
    // Writing through the cast goes around SetLocalScale, so the stored kind still describes the
    // old scale until RecalculateScaleKind runs.
    const_cast<Vector3f&>(raw->GetLocalScale()) = Vector3f(3, 3, 3);
    raw->RecalculateScaleKind();
    EXPECT_EQ(kUniformScaleTransform, raw->GetLocalScaleKind());
}

TEST_F(TransformTest, CachedWorldMatricesFollowAncestorMoves)
{
    Transform* root = Root("Root");
    Transform* child = MakeTestTransform("Child", root);
    Transform* grandChild = MakeTestTransform("GrandChild", child);
    child->SetLocalTRS(Vector3f(0, 1, 0), Euler(0, 90, 0), Vector3f(2, 2, 2));
    grandChild->SetLocalPosition(Vector3f(1, 0, 0));
    // The offset (1, 0, 0) is doubled to (2, 0, 0), turned a quarter around y to (0, 0, -2) and
    // raised by the child's (0, 1, 0). Asking for the matrix here also lets it be cached before
    // the root moves.
    ExpectNear(Vector3f(0, 1, -2), grandChild->GetLocalToWorldMatrix().GetPosition());

    root->SetLocalPosition(Vector3f(10, 0, 0));
    // Only the root was changed, two levels up, so a cached matrix that missed the move would
    // still have x at 0.
    ExpectNear(Vector3f(10, 1, -2), grandChild->GetLocalToWorldMatrix().GetPosition());
    ExpectNear(grandChild->GetPosition(), grandChild->GetLocalToWorldMatrix().GetPosition());

    Matrix4x4f expected;
    Matrix4x4f local;
    // The parent's world matrix goes on the left and the child's local one on the right, so a
    // point passes through the child's pose first.
    MultiplyMatrices4x4(root->GetLocalToWorldMatrix(),
                        local.SetTRS(child->GetLocalPosition(), child->GetLocalRotation(), child->GetLocalScale()), expected);
    ExpectNear(expected, child->GetLocalToWorldMatrix());
}

TEST_F(TransformTest, WorldQueriesAgreeWithEachOther)
{
    Transform* root = Root("Root");
    Transform* child = MakeTestTransform("Child", root);
    // The non-uniform scale under a rotated child is deliberate: it makes the world matrix skewed,
    // so point conversion has to follow the full chain to agree with the matrix.
    root->SetLocalTRS(Vector3f(1, 2, 3), Euler(20, 40, 60), Vector3f(1, 2, 3));
    child->SetLocalTRS(Vector3f(-1, 0.5F, 2), Euler(5, 10, 15), Vector3f(0.5F, 0.5F, 0.5F));

    Vector3f point(0.3F, -0.7F, 1.1F);
    ExpectNear(child->GetLocalToWorldMatrix().MultiplyPoint3(point), child->TransformPoint(point));
    // There and back must return the same point even through the skew, since no scale in the chain
    // is zero.
    ExpectNear(point, child->InverseTransformPoint(child->TransformPoint(point)));
    ExpectNear(point, child->GetWorldToLocalMatrix().MultiplyPoint3(child->TransformPoint(point)));
    Matrix4x4f product;
    MultiplyMatrices4x4(child->GetWorldToLocalMatrix(), child->GetLocalToWorldMatrix(), product);
    ExpectNear(Matrix4x4f::identity, product);

    Vector3f direction = Normalize(Vector3f(1, 2, 3));
    ExpectNear(direction, child->InverseTransformDirection(child->TransformDirection(direction)));
    // Directions are rotated and not scaled, so the world rotation alone gives the same result and
    // the unit length is kept.
    ExpectNear(RotateVectorByQuat(child->GetRotation(), direction), child->TransformDirection(direction));

    Vector3f position;
    Quaternionf rotation;
    child->GetPositionAndRotation(position, rotation);
    ExpectNear(child->GetPosition(), position);
    ExpectSameRotation(child->GetRotation(), rotation);

    Matrix4x4f noScale = child->GetLocalToWorldMatrixNoScale();
    ExpectNear(child->GetPosition(), noScale.GetPosition());
    // Without scale just rotation and translation are left, and the two matrices still have to be
    // inverses of each other.
    MultiplyMatrices4x4(child->GetWorldToLocalMatrixNoScale(), noScale, product);
    ExpectNear(Matrix4x4f::identity, product);

    // Split scale: the rotation-translation matrix times the scale matrix is the world matrix.
    Matrix4x4f matrix, scale;
    float uniform = 0;
    int kind = child->GetTransformMatrixSplitScale(matrix, scale, uniform);
    EXPECT_TRUE(kind & kNonUniformScaleTransform);
    // In the non-uniform case the scale goes into the scale matrix and the single factor stays 1,
    // so a caller does not apply it twice.
    EXPECT_EQ(1.0F, uniform);
    MultiplyMatrices4x4(matrix, scale, product);
    ExpectNear(child->GetLocalToWorldMatrix(), product, 1e-3F);

    Transform* uniformRoot = Root("Uniform");
    uniformRoot->SetLocalScale(Vector3f(3, 3, 3));
    kind = uniformRoot->GetTransformMatrixSplitScale(matrix, scale, uniform);
    EXPECT_EQ(kUniformScaleTransform, kind);
    EXPECT_NEAR(3.0F, uniform, 1e-5F);
    // The uniform case is the reverse: the factor carries the 3 and the scale matrix is the
    // identity.
    ExpectNear(Matrix4x4f::identity, scale);
    ExpectNear(Vector3f(3, 3, 3), uniformRoot->GetLossyScale());
    Matrix4x4f worldScale;
    EXPECT_EQ(kUniformScaleTransform, uniformRoot->GetWorldScaleMatrix(worldScale));
    EXPECT_NEAR(3.0F, worldScale.Get(1, 1), 1e-5F);
}

TEST_F(TransformTest, WorldSettersConvertIntoTheParentSpace)
{
    Transform* root = Root("Root");
    Transform* child = MakeTestTransform("Child", root);
    root->SetLocalTRS(Vector3f(5, 0, 0), Euler(0, 90, 0), Vector3f(2, 2, 2));
    // The parent is moved, turned and doubled, so writing the world value straight into the local
    // position would miss the target.
    child->SetPosition(Vector3f(1, 2, 3));
    ExpectNear(Vector3f(1, 2, 3), child->GetPosition());
    child->SetRotation(Euler(10, 0, 0));
    ExpectSameRotation(Euler(10, 0, 0), child->GetRotation());
    Vector3f offset(0, 1, 0);
    // The difference of the two points is the offset as a world vector, free of the child's
    // current position. With a world rotation of 10 degrees around x and a world scale of 2 it is
    // about (0, 1.97, 0.35), so the expected position is near (7, 1.97, 0.35).
    Vector3f expected = Vector3f(7, 0, 0) + child->TransformPoint(offset) - child->GetPosition();
    child->SetPositionWithLocalOffset(Vector3f(7, 0, 0), offset);
    ExpectNear(expected, child->GetPosition());

    child->SetLocalEulerAngles(Vector3f(10, 20, 30));
    // The angles go through a quaternion and come back in degrees, so the tolerance is wider than
    // the default.
    ExpectNear(Vector3f(10, 20, 30), child->GetLocalEulerAngles(), 1e-3F);
    child->SetLocalRotation(Quaternionf(0, 0, 0, 0));  // a zero quaternion becomes the identity
    ExpectSameRotation(Quaternionf::identity, child->GetLocalRotation());

    child->SetLocalRotation(Quaternionf::identity);
    // The local rotation was reset just above, so the result is this one quarter turn and nothing
    // else. The parent is itself turned around y, which leaves that axis where it was.
    child->RotateAround(Vector3f::yAxis, kPI / 2);  // world y is the parent's y
    ExpectSameRotation(AxisAngleToQuaternion(Vector3f::yAxis, kPI / 2), child->GetLocalRotation());
}

TEST_F(TransformTest, DestroyingAParentLeavesItsChildrenAsRoots)
{
    // Made without the fixture's Root, because the test destroys this object itself. The child
    // goes through Root, since it is meant to outlive its parent and needs the teardown.
    Transform* parent = MakeTestTransform("Parent");
    Transform* child = Root("Child");
    child->Reparent(parent, 0);
    parent->SetLocalPosition(Vector3f(5, 0, 0));
    // Reading the matrix now fills the cache with the parent's offset, so the check after the
    // destruction also shows that the cached value was dropped.
    ExpectNear(Vector3f(5, 0, 0), child->GetLocalToWorldMatrix().GetPosition());
    {
        GameObject* parentObject = parent->GetGameObjectPtr();
        // The game object is switched off first, then its transform is destroyed and then the
        // object itself. DestroySingleObject is used instead of the hierarchy helper because the
        // child has to survive.
        parentObject->Deactivate();
        DestroySingleObject(parent);
        DestroySingleObject(parentObject);
    }
    EXPECT_EQ(nullptr, child->GetParent());
    // The child keeps its local position of zero, so without the parent its world position goes
    // from (5, 0, 0) back to the origin.
    ExpectNear(Vector3f(0, 0, 0), child->GetLocalToWorldMatrix().GetPosition());
    EXPECT_EQ(0, child->GetDepth());
}

TEST_F(TransformTest, AnimationMarkUsesBitsFourToEleven)
{
    Transform* t = Root("Marked");
    // Sets the bits on both sides of the mark and clears those inside it. The mark 0xAB moves up
    // four bits to 0x0AB0, and together with 0xF00F that gives 0xFABF, so a write that spilled
    // over or erased a neighbour would show.
    t->SetFlags(0xF00F);
    t->SetAnimationMark(0xAB);
    EXPECT_EQ(0xAB, t->GetAnimationMark());
    EXPECT_EQ(0xFABF, t->GetFlags());
}
} // namespace
