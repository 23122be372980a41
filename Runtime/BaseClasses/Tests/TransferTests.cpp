// The serialized form of the base classes through the four archives.

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Tests/TestClasses.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

using Ordel::GameObject;

namespace
{
// Returns the object's binary form. CompleteWriting runs before the vector is returned, so the
// transfer is finished by the time a caller looks at the bytes.
std::vector<UInt8> Write(Object& object, int flags = 0)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter cacher(bytes, 16);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(cacher, flags);
    object.TransferWrite(transfer);
    transfer.CompleteWriting();
    return bytes;
}

bool Read(const std::vector<UInt8>& bytes, Object& object, int flags = 0)
{
    MemoryCacheReader cacher(bytes.data(), bytes.size(), 7);
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size(), flags);
    object.TransferRead(transfer);
    // Success needs both no error and every byte used: a reader that stops early fails just like
    // one that runs over. The result is taken before EndRead closes the transfer.
    bool ok = !transfer.HasError() && transfer.GetBytesRead() == bytes.size();
    transfer.EndRead();
    return ok;
}

std::string Hex(const std::vector<UInt8>& bytes)
{
    std::string out;
    // Two hex digits and the terminator need three characters, so four are enough for any byte.
    char buffer[4];
    for (UInt8 b : bytes)
    {
        std::snprintf(buffer, sizeof(buffer), "%02x", b);
        out += buffer;
    }
    return out;
}

// Gives the four bytes in memory order, to be spliced into an expected dump. On a little-endian
// machine 7 gives "07000000" and -40 gives "d8ffffff".
std::string Hex32(int value)
{
    std::vector<UInt8> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return Hex(bytes);
}

// "type name size flags" per node, indented by depth (offsets left out: they
// follow the memory layout).
void Describe(const TypeTree& node, int depth, std::string& out)
{
    char line[256];
    // The empty string printed with width depth * 2 makes the indent: none for the root, four
    // spaces at depth 2. A line longer than the buffer is cut by snprintf instead of overrunning
    // it.
    std::snprintf(line, sizeof(line), "%*s%s %s %d 0x%x\n", depth * 2, "", node.m_Type.c_str(), node.m_Name.c_str(),
                  node.m_ByteSize, node.m_MetaFlag);
    out += line;
    for (const TypeTree& child : node.m_Children)
        Describe(child, depth + 1, out);
}

// Builds the tree from a live object and prints it from depth 0. The flags reach GenerateTypeTree,
// so a pass that skips a field shows a tree without it.
std::string Describe(Object& object, int flags = 0)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, flags);
    std::string out;
    Describe(tree, 0, out);
    return out;
}

// Maps every reference through a table.
class TableFunctor : public GenerateIDFunctor
{
public:
    std::map<int, int> table;
    std::vector<int> seen;
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        // The old id is noted before the lookup, so seen holds the references in the order they
        // were visited, null ones included as 0. An id without a table entry comes back unchanged.
        seen.push_back(oldInstanceID);
        auto it = table.find(oldInstanceID);
        return it != table.end() ? it->second : oldInstanceID;
    }
};

// Runs the object's references through the functor and stores the answers back in the object. The
// functor is passed by address, so it has to live until the call returns.
void Remap(Object& object, TableFunctor& functor)
{
    ReferenceRemapTransfer transfer;
    transfer.SetGenerateIDFunctor(&functor);
    transfer.SetReadPPtrs(true);
    object.TransferRemap(transfer);
}

// The root sizes include padding after the one-byte m_Enabled: 8 for the reference, 1 and 3 of
// padding make 12, and without the reference 1 and 3 make 4.
TEST(BaseClassTransfer, BehaviourTypeTreeHasTheGameObjectThenTheEnabledByte)
{
    TestBehaviour* behaviour = CreateObjectFromCode<TestBehaviour>();
    EXPECT_EQ("TestBehaviour Base 12 0x8000\n"
              "  PPtr<GameObject> m_GameObject 8 0x1\n"
              "    SInt32 m_FileID 4 0x1\n"
              "    SInt32 m_PathID 4 0x1\n"
              "  UInt8 m_Enabled 1 0x4101\n",
              Describe(*behaviour));
    // Passes that ignore the game-object reference leave it out.
    EXPECT_EQ("TestBehaviour Base 4 0x8000\n"
              "  UInt8 m_Enabled 1 0x4101\n",
              Describe(*behaviour, kIgnoreComponentGameObject));
    DestroySingleObject(behaviour);
}

TEST(BaseClassTransfer, BehaviourBytesAndRoundTrip)
{
    GameObject* go = MakeGameObject("B");
    TestBehaviour* behaviour = AddTestComponent<TestBehaviour>(*go);
    behaviour->SetEnabled(false);
    std::vector<UInt8> bytes = Write(*behaviour);
    // The reference is written as the instance id followed by four zero bytes. The disabled flag
    // is a single zero byte padded to four, which is why the dump ends in eight zeros.
    EXPECT_EQ(Hex32(go->GetInstanceID()) + "00000000" + "00000000", Hex(bytes));
    EXPECT_EQ("00000000", Hex(Write(*behaviour, kIgnoreComponentGameObject)));

    // This copy is made without a game object, so the id compared below can only have come from
    // the bytes.
    TestBehaviour* copy = CreateObjectFromCode<TestBehaviour>();
    ASSERT_TRUE(Read(bytes, *copy));
    EXPECT_EQ(go->GetInstanceID(), copy->GetGameObjectInstanceID());
    EXPECT_FALSE(copy->GetEnabled());
    // The copy is not in the game object's list; the consistency check drops the link.
    copy->CheckConsistency();
    EXPECT_EQ(nullptr, copy->GetGameObjectPtr());
    DestroySingleObject(copy);
    DestroyTestHierarchy(go);
}

TEST(BaseClassTransfer, NamedObjectNameIsALengthPrefixedPaddedString)
{
    TestAsset* asset = CreateObjectFromCode<TestAsset>();
    asset->SetName("abcde");
    asset->value = 7;
    asset->reference = PPtr<Object>::FromInstanceID(-40);
    // The length 5, the five characters and three zero bytes fill 12 bytes, so value starts on a
    // four-byte boundary. With 4 bytes for value and 8 for the reference the whole asset takes 24.
    EXPECT_EQ("05000000" "6162636465" "000000" "07000000" + Hex32(-40) + "00000000", Hex(Write(*asset)));
    // Size -1 marks a node whose length depends on its content. The string has it, and so has the
    // root that contains the string.
    EXPECT_EQ("TestAsset Base -1 0x8000\n"
              "  string m_Name -1 0x8001\n"
              "    Array Array -1 0x4001\n"
              "      SInt32 size 4 0x1\n"
              "      char data 1 0x1\n"
              "  int value 4 0x0\n"
              "  PPtr<Object> reference 8 0x0\n"
              "    SInt32 m_FileID 4 0x1\n"
              "    SInt32 m_PathID 4 0x1\n",
              Describe(*asset));

    TestAsset* copy = CreateObjectFromCode<TestAsset>();
    CopySerialized(*asset, *copy);
    EXPECT_STREQ("abcde", copy->GetName());
    EXPECT_EQ(7, copy->value);
    // Only the id is compared, so no object with id -40 has to exist.
    EXPECT_EQ(-40, copy->reference.GetInstanceID());
    DestroySingleObject(asset);
    DestroySingleObject(copy);
}

TEST(BaseClassTransfer, GameObjectRoundTripKeepsComponentsAndState)
{
    GameObject* go = MakeGameObject("Box");
    Transform* transform = AddTestComponent<Transform>(*go);
    TestPlain* plain = AddTestComponent<TestPlain>(*go);
    go->SetLayer(5);
    go->SetTag(7);
    std::vector<UInt8> bytes = Write(*go);
    // Each component takes 12 bytes, a class id and then an eight-byte reference. The count, two
    // pairs, layer, padded name, tag and active byte add up to 4 + 24 + 4 + 8 + 2 + 1 = 43, with
    // no padding after the last byte.
    EXPECT_EQ("02000000"                                                  // two components
              "04000000" + Hex32(transform->GetInstanceID()) + "00000000"  // (4, Transform)
              "d7000000" + Hex32(plain->GetInstanceID()) + "00000000"      // (215, TestPlain)
              "05000000"                                                  // m_Layer
              "03000000" "426f78" "00"                                    // m_Name "Box", padded
              "0700"                                                      // m_Tag
              "01",                                                       // m_IsActive
              Hex(bytes));

    // The copy is never activated by hand, so the active state checked below comes from the bytes,
    // and PostLoad is called explicitly further down.
    GameObject* copy = dynamic_pptr_cast<GameObject>(Object::Produce(ClassID(GameObject)));
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(Read(bytes, *copy));
    EXPECT_STREQ("Box", copy->GetName());
    EXPECT_EQ(5, copy->GetLayer());
    EXPECT_EQ(7, copy->GetTag());
    EXPECT_TRUE(copy->IsActive());
    ASSERT_EQ(2, copy->GetComponentCount());
    EXPECT_EQ(ClassID(TestPlain), copy->GetComponentClassIDAtIndex(1));
    // The references resolve lazily to the same components.
    EXPECT_EQ(plain, copy->GetComponentPtrAtIndex(1));
    EXPECT_EQ(transform, copy->GetTransformPtr());

    // A copy read as active files itself in the active lists when post-loaded.
    copy->PostLoad(kPostLoadFromFile);
    // Both objects now carry tag 7 and the original was listed first, so it wins. Once it is
    // deactivated, the copy is the one left to find.
    EXPECT_EQ(go, FindGameObjectWithTagNumber(7));
    go->Deactivate();
    EXPECT_EQ(copy, FindGameObjectWithTagNumber(7));

    // The copy lists the components without owning them: unlink before destroying.
    copy->RemoveComponentAtIndex(1);
    copy->RemoveComponentAtIndex(0);
    // The component still names the original as its owner, so taking it off the copy's list did
    // not touch that link.
    EXPECT_EQ(go, plain->GetGameObjectPtr());
    DestroySingleObject(copy);
    DestroyTestHierarchy(go);
}

// A listed game object read again under another name is found by that name
// only (the search by name goes through a table the read must keep right).
TEST(BaseClassTransfer, GameObjectReadAgainIsFoundByTheNameItRead)
{
    Transform* transform = MakeTestTransform("Crate");
    GameObject* go = transform->GetGameObjectPtr();
    // The bytes are taken while the name is still "Crate". The rename that follows makes the read
    // change the name back on an object that is already listed.
    const std::vector<UInt8> bytes = Write(*go);
    go->SetName("Box");
    ASSERT_EQ(transform, FindTransformWithPath("Box"));
    ASSERT_TRUE(Read(bytes, *go));
    EXPECT_EQ(transform, FindTransformWithPath("Crate"));
    EXPECT_EQ(nullptr, FindTransformWithPath("Box"));
    DestroyTestHierarchy(go);
    // Destroying the object has to drop the entry that the read put in, not just the one made by
    // SetName.
    EXPECT_EQ(nullptr, FindTransformWithPath("Crate"));
}

TEST(BaseClassTransfer, TransformRoundTripAndRemap)
{
    Transform* root = MakeTestTransform("Root");
    Transform* child = MakeTestTransform("Child", root);
    // The rotation has unit length, since 0.36 + 0.64 = 1, so its components can be compared with
    // the written bytes as they stand.
    child->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0.6F, 0, 0.8F), Vector3f(4, 5, 6));
    std::vector<UInt8> bytes = Write(*child);
    EXPECT_EQ(Hex32(child->GetGameObjectInstanceID()) + "00000000" +
                  "00000000" "9a99193f" "00000000" "cdcc4c3f"  // m_LocalRotation x y z w
                  "0000803f" "00000040" "00004040"            // m_LocalPosition
                  "00008040" "0000a040" "0000c040"            // m_LocalScale
                  "00000000" +                                // m_Children: none
                  Hex32(root->GetInstanceID()) + "00000000",  // m_Father
              Hex(bytes));

    Transform* copy = CreateObjectFromCode<Transform>();
    ASSERT_TRUE(Read(bytes, *copy));
    EXPECT_EQ(Vector3f(1, 2, 3), copy->GetLocalPosition());
    EXPECT_EQ(Vector3f(4, 5, 6), copy->GetLocalScale());
    // The scale kind is not among the written fields, so it has to be worked out again from the
    // scale (4, 5, 6) after the read.
    EXPECT_EQ(kNonUniformScaleTransform, copy->GetLocalScaleKind());
    // The parent reference resolves although the root's child list has no entry for the copy. That
    // one-sided link is what the consistency check then removes.
    EXPECT_EQ(root, copy->GetParent());
    copy->CheckConsistency();  // the root does not list the copy
    EXPECT_EQ(nullptr, copy->GetParent());

    // Remapping rewrites the hierarchy references and the game object.
    TableFunctor functor;
    // The entry for the root goes unused, because none of the root's own references names the
    // root. Its game object has no entry either and keeps its id.
    functor.table[root->GetInstanceID()] = -1000;
    functor.table[child->GetInstanceID()] = -1002;
    Remap(*root, functor);
    // The order is that of the fields: game object, children, parent. The root has no parent, yet
    // the null reference is still passed on as 0.
    EXPECT_EQ(std::vector<int>({root->GetGameObjectInstanceID(), child->GetInstanceID(), 0}), functor.seen);
    ASSERT_EQ(1, root->GetChildrenCount());
    // The stored id is compared directly, so the reference does not have to resolve to an object.
    EXPECT_EQ(-1002, root->GetChildrenInternal()[0].GetInstanceID());

    // Repair so the hierarchy can be torn down.
    root->GetChildrenForWrite()[0].SetObject(child);
    // The copy was unlinked from the root above, so it is destroyed separately and the hierarchy
    // teardown does not cover it.
    DestroySingleObject(copy);
    DestroyTestHierarchy(root->GetGameObjectPtr());
}

// Pins the field order that the round trip above depends on. A pair takes 12 bytes, 4 for the
// class id and 8 for the reference, while the vector, the name and the root have no fixed size.
TEST(BaseClassTransfer, GameObjectTypeTree)
{
    GameObject* go = CreateObjectFromCode<GameObject>();
    EXPECT_EQ("GameObject Base -1 0x8000\n"
              "  vector m_Component -1 0x1\n"
              "    Array Array -1 0x1\n"
              "      SInt32 size 4 0x1\n"
              "      pair data 12 0x1\n"
              "        int first 4 0x1\n"
              "        PPtr<Component> second 8 0x1\n"
              "          SInt32 m_FileID 4 0x1\n"
              "          SInt32 m_PathID 4 0x1\n"
              "  UInt32 m_Layer 4 0x0\n"
              "  string m_Name -1 0x8000\n"
              "    Array Array -1 0x4001\n"
              "      SInt32 size 4 0x1\n"
              "      char data 1 0x1\n"
              "  UInt16 m_Tag 2 0x0\n"
              "  bool m_IsActive 1 0x0\n",
              Describe(*go));
    DestroySingleObject(go);
}
} // namespace
