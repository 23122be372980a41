// Reading data whose stored type tree differs from the reading type's own:
// fields are matched by name or registered old name, missing ones keep their
// values, unknown ones are skipped, basic numbers are converted.

#include "Tests/World/SerializeTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
class StoredTreeRead : public ::testing::TestWithParam<size_t>
{
protected:
    void SetUp() override { ClearAllRenames(); }
    void TearDown() override { ClearAllRenames(); }

    // Writes `from`, then reads the bytes into `into` following from's tree.
    template<class From, class Into>
    bool Convert(From& from, Into& into, size_t* bytesRead = nullptr, size_t* bytesWritten = nullptr)
    {
        std::vector<UInt8> bytes = WriteToBytes(from, GetParam());
        TypeTree stored = TypeTreeOf(from);
        if (bytesWritten)
            *bytesWritten = bytes.size();
        return ReadFromBytes(bytes, into, GetParam(), 0, &stored, bytesRead);
    }
};

struct CameraV1
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(CameraV1, "Camera")
    float fov = 60.0F;
    int isOrtho = 0;
    std::vector<std::string> dropped;
    SInt16 depth = 0;
};
template<class TransferFunction>
void CameraV1::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(fov, "field of view");
    transfer.Transfer(dropped, "dropped");
    transfer.Transfer(isOrtho, "is ortho graphic");
    transfer.Transfer(depth, "m_Depth");
    transfer.Align();
}

struct CameraV2
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(CameraV2, "Camera")
    bool orthographic = false;
    float fov = 60.0F;
    int added = 77;
    float depth = 0.0F;
};
template<class TransferFunction>
void CameraV2::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(fov, "field of view");
    TRANSFER(added);
    transfer.Transfer(depth, "m_Depth");
}

TEST_P(StoredTreeRead, RenamedFieldLandsInTheNewFieldAndUnknownOnesAreSkipped)
{
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    CameraV1 old;
    old.fov = 35.0F;
    old.isOrtho = 1;
    old.dropped = {"a long string that is not read", "x"};
    old.depth = -3;

    CameraV2 read;
    size_t bytesRead = 0, bytesWritten = 0;
    LogCapture log;
    ASSERT_TRUE(Convert(old, read, &bytesRead, &bytesWritten));
    EXPECT_TRUE(read.orthographic);
    EXPECT_EQ(35.0F, read.fov);
    EXPECT_EQ(77, read.added);  // not in the stored data: keeps its value
    EXPECT_EQ(-3.0F, read.depth);
    // The stored object's full size counts as read, skipped fields included.
    EXPECT_EQ(bytesWritten, bytesRead);
    EXPECT_EQ(0u, log.Size());
}

TEST_P(StoredTreeRead, WithoutTheRenameTheOldKeyIsIgnored)
{
    CameraV1 old;
    old.isOrtho = 1;
    old.fov = 10.0F;
    CameraV2 read;
    ASSERT_TRUE(Convert(old, read));
    EXPECT_FALSE(read.orthographic);
    EXPECT_EQ(10.0F, read.fov);
}

TEST_P(StoredTreeRead, RenamesOfBaseClassesApplyAtTheRoot)
{
    RegisterFieldRename("Behaviour", "is ortho graphic", "orthographic");
    CameraV1 old;
    old.isOrtho = 1;
    std::vector<UInt8> bytes = WriteToBytes(old, GetParam());
    TypeTree stored = TypeTreeOf(old);
    MemoryCacheReader cacher(bytes.data(), bytes.size(), GetParam());
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    transfer.SetStoredTypeTree(stored, {"Behaviour"});
    CameraV2 read;
    // An object's root: its fields are transferred without a "Base" node.
    read.Transfer(transfer);
    EXPECT_TRUE(read.orthographic);
}

struct ItemV1
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(ItemV1, "Item")
    std::string name;
    int value = 0;
    bool operator<(const ItemV1& o) const { return value < o.value; }
};
template<class TransferFunction>
void ItemV1::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(value);
}

struct ItemV2
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(ItemV2, "Item")
    SInt64 value = 0;
    std::string name;
    float extra = 5.0F;
    std::vector<int> tags{9};
};
template<class TransferFunction>
void ItemV2::Transfer(TransferFunction& transfer)
{
    TRANSFER(value);
    TRANSFER(name);
    TRANSFER(extra);
    TRANSFER(tags);
}

struct BagV1
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(BagV1, "Bag")
    std::vector<ItemV1> items;
    std::map<int, ItemV1> byId;
    std::string label;
    int tail = 0;
};
template<class TransferFunction>
void BagV1::Transfer(TransferFunction& transfer)
{
    TRANSFER(items);
    TRANSFER(byId);
    TRANSFER(label);
    TRANSFER(tail);
}

struct BagV2
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(BagV2, "Bag")
    int tail = -1;
    std::vector<ItemV2> items;
    std::map<int, ItemV2> byId;
    std::vector<int> label{1, 2};  // stored as a string: different type, skipped
};
template<class TransferFunction>
void BagV2::Transfer(TransferFunction& transfer)
{
    TRANSFER(tail);
    TRANSFER(items);
    TRANSFER(byId);
    TRANSFER(label);
}

TEST_P(StoredTreeRead, ArraysOfChangedRecordsAreReadElementByElement)
{
    BagV1 old;
    old.items = {{"alpha", 1}, {"", 2}, {"gamma ray", 3}};
    old.byId[7] = {"seven", 70};
    old.byId[-1] = {"minus", -10};
    old.label = "label";
    old.tail = 1234;

    BagV2 read;
    size_t bytesRead = 0, bytesWritten = 0;
    ASSERT_TRUE(Convert(old, read, &bytesRead, &bytesWritten));
    EXPECT_EQ(1234, read.tail);
    ASSERT_EQ(3u, read.items.size());
    const char* names[] = {"alpha", "", "gamma ray"};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(i + 1, read.items[i].value);
        EXPECT_EQ(names[i], read.items[i].name);
        EXPECT_EQ(5.0F, read.items[i].extra);
        EXPECT_EQ(std::vector<int>{9}, read.items[i].tags);
    }
    ASSERT_EQ(2u, read.byId.size());
    EXPECT_EQ("seven", read.byId[7].name);
    EXPECT_EQ(70, read.byId[7].value);
    EXPECT_EQ(-10, read.byId[-1].value);
    EXPECT_EQ((std::vector<int>{1, 2}), read.label);
    EXPECT_EQ(bytesWritten, bytesRead);
}

struct InnerOld
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(InnerOld, "OldInner")
    int a = 0;
};
template<class TransferFunction>
void InnerOld::Transfer(TransferFunction& transfer) { TRANSFER(a); }

struct InnerNew
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(InnerNew, "Inner")
    int a = -1;
};
template<class TransferFunction>
void InnerNew::Transfer(TransferFunction& transfer) { TRANSFER(a); }

struct LodMeshRef
{
    SInt32 instanceID = 0;
    static const char* GetTypeString() { return "PPtr<LodMesh>"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, GetTypeString(), transfer); }
};

struct MeshFilterOld
{
    DECLARE_SERIALIZE_WITH_NAME(MeshFilterOld, "MeshFilter")
    InnerOld inner;
    LodMeshRef lodMesh;
};
template<class TransferFunction>
void MeshFilterOld::Transfer(TransferFunction& transfer)
{
    TRANSFER(inner);
    transfer.Transfer(lodMesh, "m_LodMesh");
}

struct MeshFilterNew
{
    DECLARE_SERIALIZE_WITH_NAME(MeshFilterNew, "MeshFilter")
    InnerNew inner;
    TestMeshRef mesh;
};
template<class TransferFunction>
void MeshFilterNew::Transfer(TransferFunction& transfer)
{
    TRANSFER(inner);
    transfer.Transfer(mesh, "m_Mesh", 0x800);
}

TEST_P(StoredTreeRead, TypeRenamesLetRenamedTypesBeRead)
{
    MeshFilterOld old;
    old.inner.a = 5;
    old.lodMesh.instanceID = 44;
    TypeTree stored = TypeTreeOf(old);
    EXPECT_EQ("PPtr<LodMesh>", stored.FindChild("m_LodMesh")->m_Type);
    std::vector<UInt8> bytes = WriteToBytes(old, GetParam());

    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    {
        MeshFilterNew read;
        ASSERT_TRUE(ReadFromBytes(bytes, read, GetParam(), 0, &stored));
        EXPECT_EQ(-1, read.inner.a);  // "OldInner" is not "Inner": skipped
        EXPECT_EQ(44, read.mesh.instanceID);
    }
    RegisterTypeRename("OldInner", "Inner");
    RegisterTypeRename("PPtr<LodMesh>", "PPtr<Mesh>");
    {
        MeshFilterNew read;
        ASSERT_TRUE(ReadFromBytes(bytes, read, GetParam(), 0, &stored));
        EXPECT_EQ(5, read.inner.a);
        EXPECT_EQ(44, read.mesh.instanceID);
    }
}

template<class T>
struct One
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(One, "One")
    T value{};
};
template<class T>
template<class TransferFunction>
void One<T>::Transfer(TransferFunction& transfer)
{
    TRANSFER(value);
}

template<class From, class Into>
Into ConvertOne(From value, Into initial)
{
    One<From> from;
    from.value = value;
    One<Into> into;
    into.value = initial;
    std::vector<UInt8> bytes = WriteToBytes(from);
    TypeTree stored = TypeTreeOf(from);
    EXPECT_TRUE(ReadFromBytes(bytes, into, 7, 0, &stored));
    return into.value;
}

TEST(StoredTreeConversion, BasicNumbersConvertAndSaturate)
{
    EXPECT_EQ(-5.0F, (ConvertOne<int, float>(-5, 0)));
    EXPECT_EQ(3, (ConvertOne<float, int>(3.75F, 0)));
    EXPECT_EQ(-3, (ConvertOne<double, int>(-3.75, 0)));
    EXPECT_EQ(INT_MAX, (ConvertOne<float, int>(1e20F, 0)));
    EXPECT_EQ(INT_MIN, (ConvertOne<double, int>(-1e300, 0)));
    EXPECT_EQ(0, (ConvertOne<float, int>(std::nanf(""), 7)));
    EXPECT_EQ(0, (ConvertOne<int, UInt8>(-1, 9)));
    EXPECT_EQ(255, (ConvertOne<int, UInt8>(300, 9)));
    EXPECT_EQ(INT_MAX, (ConvertOne<unsigned int, int>(4000000000u, 0)));
    EXPECT_EQ(-2, (ConvertOne<SInt16, SInt64>(-2, 0)));
    EXPECT_EQ(65535, (ConvertOne<UInt16, int>(65535, 0)));
    EXPECT_TRUE((ConvertOne<UInt8, bool>(200, false)));
    EXPECT_FALSE((ConvertOne<float, bool>(0.0F, true)));
    EXPECT_EQ(1.0F, (ConvertOne<bool, float>(true, 0)));
    EXPECT_EQ(-7, (ConvertOne<char, int>(-7, 0)));
    EXPECT_EQ(UINT64_C(18446744073709551615), (ConvertOne<UInt64, UInt64>(UINT64_C(18446744073709551615), 0)));
    EXPECT_EQ(SInt64(1) << 40, (ConvertOne<UInt64, SInt64>(UInt64(1) << 40, 0)));
    EXPECT_EQ((double)(UInt64(1) << 63), (ConvertOne<UInt64, double>(UInt64(1) << 63, 0)));
    // A compound stored where a number is expected: skipped.
    EXPECT_EQ(12, (ConvertOne<Vector2f, int>(Vector2f(1, 2), 12)));
    EXPECT_EQ(std::string("keep"), (ConvertOne<int, std::string>(5, std::string("keep"))));
}

struct ScaleV1
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(ScaleV1, "Scale")
    int scale = 0;  // percent
};
template<class TransferFunction>
void ScaleV1::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(1);
    TRANSFER(scale);
}

struct ScaleV2
{
    DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(ScaleV2, "Scale")
    float scale = 1.0F;
    bool sawOld = false;
    bool sawCurrent = false;
};
template<class TransferFunction>
void ScaleV2::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(scale);
    sawOld = transfer.IsOldVersion(1);
    sawCurrent = transfer.IsCurrentVersion();
    if (transfer.IsReading() && sawOld)
        scale /= 100.0F;
}

TEST_P(StoredTreeRead, OldVersionsAreRecognised)
{
    ScaleV1 old;
    old.scale = 250;
    ScaleV2 read;
    ASSERT_TRUE(Convert(old, read));
    EXPECT_TRUE(read.sawOld);
    EXPECT_FALSE(read.sawCurrent);
    EXPECT_EQ(2.5F, read.scale);

    ScaleV2 current;
    current.scale = 4.0F;
    ScaleV2 back;
    ASSERT_TRUE(Convert(current, back));
    EXPECT_FALSE(back.sawOld);
    EXPECT_TRUE(back.sawCurrent);
    EXPECT_EQ(4.0F, back.scale);

    // The direct reader always reads the current layout.
    ScaleV2 direct;
    ASSERT_TRUE(ReadFromBytes(WriteToBytes(current, GetParam()), direct, GetParam()));
    EXPECT_FALSE(direct.sawOld);
    EXPECT_TRUE(direct.sawCurrent);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, StoredTreeRead, ::testing::Values(size_t(7), size_t(16), size_t(1) << 20));
}
