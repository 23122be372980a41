// The reference-remap pass: the functor sees every object reference in
// transfer order with the meta flags of its enclosing fields, plain values are
// never visited, and results are stored only when the pass writes back.

#include "Tests/World/SerializeTestUtilities.h"

#include <gtest/gtest.h>

namespace
{
struct Holder
{
    DECLARE_SERIALIZE(Holder)
    TestMeshRef inner;
    int plain = 3;
};
template<class TransferFunction>
void Holder::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(inner, "inner", kHideInEditorMask);
    TRANSFER(plain);
}

struct Refs
{
    DECLARE_SERIALIZE(Refs)
    int plain = 7;
    std::string text = "text";
    TestMeshRef single;
    std::vector<TestMeshRef> list;
    Holder holder;
    std::set<TestMeshRef> set;
    std::map<TestMeshRef, int> byRef;
    std::map<int, TestMeshRef> toRef;
    std::vector<Vector3f> points{Vector3f(1, 2, 3)};
};
template<class TransferFunction>
void Refs::Transfer(TransferFunction& transfer)
{
    TRANSFER(plain);
    TRANSFER(text);
    TRANSFER(single);
    transfer.Transfer(list, "list", kSimpleEditorMask);
    transfer.Transfer(holder, "holder", kSimpleEditorMask);
    TRANSFER(set);
    TRANSFER(byRef);
    TRANSFER(toRef);
    TRANSFER(points);
}

class Recorder : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override
    {
        calls.push_back(std::make_pair(oldInstanceID, (int)metaFlags));
        return oldInstanceID * 10;
    }
    std::vector<std::pair<SInt32, int>> calls;
};

Refs MakeRefs()
{
    Refs r;
    r.single = MeshRef(1);
    r.list = {MeshRef(2), MeshRef(3)};
    r.holder.inner = MeshRef(4);
    r.set = {MeshRef(6), MeshRef(5)};
    r.byRef = {{MeshRef(7), 70}};
    r.toRef = {{1, MeshRef(8)}};
    return r;
}

TEST(ReferenceRemap, VisitsEveryReferenceInOrderWithItsMetaFlags)
{
    Refs r = MakeRefs();
    Recorder recorder;
    ReferenceRemapTransfer transfer;
    transfer.SetGenerateIDFunctor(&recorder);
    transfer.Transfer(r, "Base");

    const std::vector<std::pair<SInt32, int>> expected = {
        {1, 0}, {2, kSimpleEditorMask}, {3, kSimpleEditorMask}, {4, kSimpleEditorMask | kHideInEditorMask},
        {5, 0}, {6, 0}, {7, 0}, {8, 0}};
    EXPECT_EQ(expected, recorder.calls);
    // Without write-back nothing changes.
    EXPECT_EQ(1, r.single.instanceID);
    EXPECT_EQ(4, r.holder.inner.instanceID);
    EXPECT_EQ(0, transfer.GetMetaFlags());
}

TEST(ReferenceRemap, WriteBackStoresTheFunctorsResults)
{
    Refs r = MakeRefs();
    Recorder recorder;
    ReferenceRemapTransfer transfer;
    transfer.SetGenerateIDFunctor(&recorder);
    transfer.SetReadPPtrs(true);
    EXPECT_TRUE(transfer.IsReadingPPtr());
    transfer.Transfer(r, "Base");

    EXPECT_EQ(10, r.single.instanceID);
    EXPECT_EQ((std::vector<TestMeshRef>{MeshRef(20), MeshRef(30)}), r.list);
    EXPECT_EQ(40, r.holder.inner.instanceID);
    EXPECT_EQ((std::set<TestMeshRef>{MeshRef(50), MeshRef(60)}), r.set);
    ASSERT_EQ(1u, r.byRef.size());
    EXPECT_EQ(70, r.byRef.begin()->first.instanceID);
    EXPECT_EQ(70, r.byRef.begin()->second);
    EXPECT_EQ(80, r.toRef[1].instanceID);
    // Plain values are untouched.
    EXPECT_EQ(7, r.plain);
    EXPECT_EQ("text", r.text);
    EXPECT_EQ(3, r.holder.plain);
}

TEST(ReferenceRemap, MetaFlagStackOrsAndRestores)
{
    ReferenceRemapTransfer transfer;
    EXPECT_EQ(0, transfer.GetMetaFlags());
    transfer.PushMetaFlag(kHideInEditorMask);
    transfer.PushMetaFlag(kSimpleEditorMask);
    EXPECT_EQ(kHideInEditorMask | kSimpleEditorMask, transfer.GetMetaFlags());
    transfer.PushMetaFlag(kHideInEditorMask);
    EXPECT_EQ(kHideInEditorMask | kSimpleEditorMask, transfer.GetMetaFlags());
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();
    EXPECT_EQ(kHideInEditorMask, transfer.GetMetaFlags());
    transfer.PopMetaFlag();
    EXPECT_EQ(0, transfer.GetMetaFlags());
}

TEST(ReferenceRemap, WithoutAFunctorNothingChanges)
{
    Refs r = MakeRefs();
    ReferenceRemapTransfer transfer;
    transfer.SetReadPPtrs(true);
    transfer.Transfer(r, "Base");
    EXPECT_EQ(1, r.single.instanceID);
    EXPECT_EQ(2u, r.set.size());
}
}
