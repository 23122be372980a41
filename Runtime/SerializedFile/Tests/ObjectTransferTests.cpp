// Whole-object copies and type trees through Object's four transfer entry
// points.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Not entered in the class registry: the copy only relies on the virtual
// transfer entry points and on both objects answering the same class ID.
class CopyTestObject : public Object
{
public:
    // The default 219 is the ID under which the type tree test registers this class. A test can
    // pass another ID, such as 218, to get two objects of one C++ type that answer different class
    // IDs.
    explicit CopyTestObject(int classID = 219) : Object(kMemBaseObject, kCreateObjectDefault), m_ClassID(classID) {}

    int GetClassID() const override { return m_ClassID; }
    // True only if the copy clears before it post-loads: postLoadMode is still -1 then, and
    // PostLoad overwrites it.
    void ClearAfterCopy() override { clearedBeforePostLoad = postLoadMode < 0; }
    void PostLoad(int mode) override { postLoadMode = mode; }

    // One field list serves all four entry points, so the reader meets the fields in the order the
    // writer stored them. Adding or moving a field here changes the stream and the type tree
    // together.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Value);
        transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
        TRANSFER(m_Flag);
        // Applies to the field transferred just before it. It pads the stream after the bool, and
        // in the type tree it shows up as kAlignBytesFlag on m_Flag, so it has to stay directly
        // behind that field.
        transfer.Align();
        TRANSFER(m_Position);
        TRANSFER(m_Target);
        TRANSFER(m_Others);
    }
    void TransferWrite(BinaryWriteTransfer& transfer) override { Transfer(transfer); }
    void TransferRead(BinaryReadTransfer& transfer) override { Transfer(transfer); }
    void TransferRemap(ReferenceRemapTransfer& transfer) override { Transfer(transfer); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { Transfer(transfer); }

    int m_ClassID;
    int m_Value = 0;
    std::string m_Name;
    bool m_Flag = false;
    Vector3f m_Position;
    PPtr<Object> m_Target;
    std::vector<PPtr<Object>> m_Others;

    // -1 means PostLoad has not run on this object.
    int postLoadMode = -1;
    bool clearedBeforePostLoad = false;
};

TEST(CopySerialized, CopiesFieldsKeepsReferencesAndPostLoadsAsCreated)
{
    CopyTestObject source;
    source.m_Value = 42;
    source.m_Name = "original";
    source.m_Flag = true;
    source.m_Position = Vector3f(1, 2, 3);
    // The references are bare instance IDs with no object made for them here, so the copy must
    // carry the numbers over without resolving them.
    source.m_Target = PPtr<Object>::FromInstanceID(-8);
    source.m_Others = {PPtr<Object>::FromInstanceID(-2), PPtr<Object>::FromInstanceID(1234)};

    CopyTestObject destination;
    // Longer than "original", so any remainder of the old name would show up in the comparison.
    destination.m_Name = "a longer name that is replaced";
    LogCapture log;
    CopySerialized(source, destination);
    EXPECT_EQ(42, destination.m_Value);
    EXPECT_EQ("original", destination.m_Name);
    EXPECT_TRUE(destination.m_Flag);
    EXPECT_EQ(Vector3f(1, 2, 3), destination.m_Position);
    EXPECT_EQ(-8, destination.m_Target.GetInstanceID());
    ASSERT_EQ(2u, destination.m_Others.size());
    EXPECT_EQ(1234, destination.m_Others[1].GetInstanceID());
    EXPECT_TRUE(destination.clearedBeforePostLoad);
    EXPECT_EQ(kPostLoadCreated, destination.postLoadMode);
    // Post-loading belongs to the destination; the source keeps its initial -1.
    EXPECT_EQ(-1, source.postLoadMode);
    EXPECT_EQ(0u, log.Size());
}

TEST(CopySerialized, RefusesObjectsOfDifferentClasses)
{
    CopyTestObject source(219);
    source.m_Value = 5;
    CopyTestObject destination(218);
    LogCapture log;
    CopySerializedData(source, destination);
    // The refusal comes before any field is touched: the value stays 0 rather than 5, PostLoad is
    // not run, and one error is logged.
    EXPECT_EQ(0, destination.m_Value);
    EXPECT_EQ(-1, destination.postLoadMode);
    EXPECT_EQ(1u, log.Count(kError));
}

TEST(GenerateTypeTree, RootIsBaseWithFieldOffsetsInsideTheObject)
{
    // The class's instance size bounds the offsets; it comes from the registry.
    if (GetHighestClassID() < 219)
        SetHighestClassID(221);
    RegisterClassType(ClassID(Object), -1, "Object", sizeof(Object), nullptr, true);
    RegisterClassType(219, ClassID(Object), "CopyTestObject", sizeof(CopyTestObject), nullptr, true);

    CopyTestObject object;
    TypeTree tree;
    GenerateTypeTree(object, tree);
    EXPECT_EQ("Base", tree.m_Name);
    EXPECT_EQ("CopyTestObject", tree.m_Type);
    EXPECT_EQ(0, tree.m_ByteOffset);
    const TypeTree* value = tree.FindChild("m_Value");
    ASSERT_NE(nullptr, value);
    // The expected offset is measured on the live object, from its start to the member, so it
    // includes the base class part and is not a position in the stream.
    EXPECT_EQ((int)(reinterpret_cast<char*>(&object.m_Value) - reinterpret_cast<char*>(&object)), value->m_ByteOffset);
    EXPECT_EQ("PPtr<Object>", tree.FindChild("m_Target")->m_Type);
    EXPECT_EQ("SInt32", tree.FindChild("m_Target.m_PathID")->m_Type);
    // Dotted names walk down the tree: the vector's node holds an Array node, whose data node
    // describes one element.
    EXPECT_EQ("PPtr<Object>", tree.FindChild("m_Others.Array.data")->m_Type);
    EXPECT_EQ(kAlignBytesFlag, tree.FindChild("m_Flag")->m_MetaFlag);
    // The name and the vector vary in length, so the root has no fixed size and reports -1.
    EXPECT_EQ(-1, tree.m_ByteSize);
    CleanupAllClasses();
}
}
