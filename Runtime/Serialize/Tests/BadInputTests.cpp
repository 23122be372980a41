// Corrupt or short streams: every bad read stops with one error report, never
// reads outside the data, never allocates for a count the data cannot hold,
// and leaves the fields it could not read as they were.

#include "Tests/World/SerializeTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
struct Entry
{
    DECLARE_SERIALIZE(Entry)
    std::string key;
    std::vector<float> values;
    TestMeshRef mesh;
    bool operator==(const Entry& o) const { return key == o.key && values == o.values && mesh == o.mesh; }
};
template<class TransferFunction>
void Entry::Transfer(TransferFunction& transfer)
{
    TRANSFER(key);
    TRANSFER(values);
    TRANSFER(mesh);
}

struct Record
{
    DECLARE_SERIALIZE(Record)
    int first = 1;
    std::string text = "default";
    std::vector<Entry> entries;
    std::map<int, std::string> names;
    std::set<int> ids;
    Matrix4x4f matrix;
    Vector3f position;
    std::vector<UInt8> bytes;
    bool flag = false;
    int last = 2;
};
template<class TransferFunction>
void Record::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(text);
    TRANSFER(entries);
    TRANSFER(names);
    TRANSFER(ids);
    TRANSFER(matrix);
    TRANSFER(position);
    TRANSFER(bytes);
    TRANSFER(flag);
    transfer.Align();
    TRANSFER(last);
}

Record MakeRecord()
{
    Record r;
    r.first = 10;
    r.text = "hello";
    Entry e;
    e.key = "k";
    e.values = {1, 2, 3};
    e.mesh = MeshRef(-4);
    r.entries = {e, e};
    r.names = {{1, "one"}, {2, "two"}};
    r.ids = {3, 4};
    r.matrix.m_Data[5] = 9.0F;
    r.position = Vector3f(1, 2, 3);
    r.bytes = {1, 2, 3, 4, 5};
    r.flag = true;
    r.last = 20;
    return r;
}

struct Mode
{
    size_t blockSize;
    bool storedTree;
};

class Truncation : public ::testing::TestWithParam<Mode>
{
};

// Every prefix of a valid stream: the read fails with exactly one error and
// the last field, which lies in the missing part, keeps its value.
TEST_P(Truncation, EveryPrefixFailsCleanly)
{
    Record written = MakeRecord();
    std::vector<UInt8> full = WriteToBytes(written);
    TypeTree stored = TypeTreeOf(written);
    for (size_t length = 0; length < full.size(); length++)
    {
        // An exact-size heap copy, so that any read past its end is caught by
        // the address sanitizer.
        std::unique_ptr<UInt8[]> data(new UInt8[length > 0 ? length : 1]);
        memcpy(data.get(), full.data(), length);
        MemoryCacheReader cacher(data.get(), length, GetParam().blockSize);
        BinaryReadTransfer transfer;
        transfer.SetupRead(cacher, 0, length);
        if (GetParam().storedTree)
            transfer.SetStoredTypeTree(stored);

        LogCapture log;
        Record read;
        transfer.Transfer(read, "Base");
        EXPECT_TRUE(transfer.HasError()) << length;
        EXPECT_EQ(1u, log.Count(kError)) << length;
        EXPECT_EQ(2, read.last) << length;
    }
}

TEST_P(Truncation, FieldsAfterTheBreakKeepTheirValues)
{
    Record written = MakeRecord();
    std::vector<UInt8> full = WriteToBytes(written);
    // Cut inside "hello": first is read, everything from text on is not.
    std::vector<UInt8> cut(full.begin(), full.begin() + 4 + 4 + 2);
    TypeTree stored = TypeTreeOf(written);
    LogCapture log;
    Record read;
    EXPECT_FALSE(ReadFromBytes(cut, read, GetParam().blockSize, 0, GetParam().storedTree ? &stored : nullptr));
    EXPECT_EQ(10, read.first);
    EXPECT_EQ("default", read.text);
    EXPECT_TRUE(read.entries.empty());
    EXPECT_FALSE(read.flag);
    EXPECT_EQ(2, read.last);
}

INSTANTIATE_TEST_SUITE_P(Modes, Truncation,
                         ::testing::Values(Mode{7, false}, Mode{16, false}, Mode{0, false}, Mode{7, true}, Mode{0, true}));

struct Ints
{
    DECLARE_SERIALIZE_NO_PPTR(Ints)
    std::vector<int> values{11, 12};
    std::string text = "keep";
    std::map<int, int> map{{1, 1}};
    std::vector<Entry> entries;
    int after = 5;
};
template<class TransferFunction>
void Ints::Transfer(TransferFunction& transfer)
{
    TRANSFER(values);
    TRANSFER(text);
    TRANSFER(map);
    TRANSFER(entries);
    TRANSFER(after);
}

struct BadCount
{
    const char* what;
    const char* hex;
    const char* message;
    const char* text;  // the string field afterwards
};

class BadCounts : public ::testing::TestWithParam<bool>
{
};

TEST_P(BadCounts, AreRefusedBeforeAnythingIsAllocated)
{
    const BadCount cases[] = {
        {"negative vector count", "ffffffff 00000000", "Invalid array size -1 in serialized data at offset 0 (4 bytes left)", "keep"},
        {"huge vector count", "ffffff7f 01000000 02000000", "Invalid array size 2147483647 in serialized data at offset 0 (8 bytes left)", "keep"},
        {"vector count one past the data", "03000000 01000000 02000000", "Invalid array size 3 in serialized data at offset 0 (8 bytes left)", "keep"},
        {"string length past the end", "00000000 10000000 61626364", "Invalid array size 16 in serialized data at offset 4 (4 bytes left)", "keep"},
        {"negative string length", "00000000 f0ffffff", "Invalid array size -16 in serialized data at offset 4 (0 bytes left)", "keep"},
        {"huge map count", "00000000 00000000 00000080", "Invalid array size -2147483648 in serialized data at offset 8 (0 bytes left)", ""},
        {"huge record array count", "00000000 00000000 00000000 ffffff0f 00000000", "Invalid array size 268435455 in serialized data at offset 12 (4 bytes left)", ""},
    };
    for (const BadCount& c : cases)
    {
        Ints written;
        TypeTree stored = TypeTreeOf(written);
        LogCapture log;
        Ints read;
        const int* before = read.values.data();
        EXPECT_FALSE(ReadFromBytes(FromHex(c.hex), read, 16, 0, GetParam() ? &stored : nullptr)) << c.what;
        ASSERT_EQ(1u, log.Count(kError)) << c.what;
        if (!GetParam())
        {
            EXPECT_EQ(std::string(c.message) + " (test.assets)", log.Messages()[0]) << c.what;
        }
        EXPECT_EQ(5, read.after) << c.what;
        EXPECT_EQ(c.text, read.text) << c.what;
        if (read.values.size() == 2)
        {
            EXPECT_EQ(before, read.values.data()) << c.what;
        }
        EXPECT_TRUE(read.entries.empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(DirectAndStoredTree, BadCounts, ::testing::Bool());

TEST(BadInput, VectorKeepsItsContentsOnABadCount)
{
    Ints read;
    LogCapture log;
    EXPECT_FALSE(ReadFromBytes(FromHex("ffffff7f"), read));
    EXPECT_EQ((std::vector<int>{11, 12}), read.values);
    EXPECT_EQ(2u, read.values.capacity());
}

TEST(BadInput, DeclaredSizeLongerThanTheSourceStopsAtTheSourceEnd)
{
    std::vector<UInt8> bytes = FromHex("01000000 02000000");
    MemoryCacheReader cacher(bytes.data(), bytes.size(), 3);
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, 1000);
    LogCapture log;
    int a = 0, b = 0, c = 77;
    transfer.Transfer(a, "a");
    transfer.Transfer(b, "b");
    transfer.Transfer(c, "c");
    EXPECT_EQ(1, a);
    EXPECT_EQ(2, b);
    EXPECT_EQ(77, c);
    EXPECT_TRUE(transfer.HasError());
    EXPECT_EQ(1u, log.Count(kError));
    EXPECT_EQ("Serialized data is truncated: 4 bytes requested at offset 8, 0 bytes left", log.Messages()[0]);
}

TEST(BadInput, ReadsStayInsideAnInnerRange)
{
    // Three ints; read only the middle one as a 4-byte range.
    std::vector<UInt8> bytes = FromHex("01000000 02000000 03000000");
    MemoryCacheReader cacher(bytes.data(), bytes.size(), 5);
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 4, 4);
    LogCapture log;
    int a = 0, b = 9;
    transfer.Transfer(a, "a");
    transfer.Transfer(b, "b");
    EXPECT_EQ(2, a);
    EXPECT_EQ(9, b);
    EXPECT_TRUE(transfer.HasError());
    EXPECT_EQ(4u, transfer.GetBytesRead());
}

TEST(BadInput, StoredTreeThatDoesNotMatchTheDataFails)
{
    // The stored tree claims a 64-byte matrix but only 8 bytes follow.
    Record written = MakeRecord();
    TypeTree stored = TypeTreeOf(written);
    std::vector<UInt8> bytes = FromHex("0a000000 00000000 00000000 00000000 00000000 00000000");
    LogCapture log;
    Record read;
    EXPECT_FALSE(ReadFromBytes(bytes, read, 0, 0, &stored));
    EXPECT_EQ(10, read.first);
    EXPECT_EQ(2, read.last);
    EXPECT_EQ(1u, log.Count(kError));
}

TEST(BadInput, TypelessDataCountIsChecked)
{
    std::vector<UInt8> bytes = FromHex("ffffff7f 00");
    MemoryCacheReader cacher(bytes.data(), bytes.size());
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    LogCapture log;
    unsigned size = 123;
    transfer.TransferTypeless(&size, "blob");
    EXPECT_EQ(0u, size);
    transfer.TransferTypelessData(size, nullptr);
    EXPECT_TRUE(transfer.HasError());
    EXPECT_EQ(1u, log.Count(kError));
}

// ---------------------------------------------------------------- resource images

class TestImage : public ResourceImage
{
public:
    TestImage(const std::string& path, std::vector<UInt8> data) : m_Path(path), m_Data(std::move(data)) {}
    const UInt8* GetData(UInt32 offset, UInt32 size) override
    {
        if (offset > m_Data.size() || size > m_Data.size() - offset)
            return nullptr;
        return m_Data.data() + offset;
    }
    const std::string& GetPathName() const override { return m_Path; }

private:
    std::string m_Path;
    std::vector<UInt8> m_Data;
};

struct ImageRecord
{
    DECLARE_SERIALIZE_NO_PPTR(ImageRecord)
    std::vector<int> fromImage{-1};
    std::vector<int> inline_;
    int after = 0;
};
template<class TransferFunction>
void ImageRecord::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(fromImage, "fromImage");
    transfer.Transfer(inline_, "inline");
    TRANSFER(after);
}

TEST(ResourceImage, ArrayReadTakesSizeAndOffsetAndLeavesTheContainer)
{
    TestImage image("level1.res", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ResourceImageGroup group;
    group.images[kResourceImage] = &image;
    // ri_size 4, ri_offset 6; then an ordinary array {7}; then after = 9.
    std::vector<UInt8> bytes = FromHex("04000000 06000000 01000000 07000000 09000000");
    MemoryCacheReader cacher(bytes.data(), bytes.size(), 7, "level1");
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    transfer.SetResourceImageGroup(group);
    transfer.SetActiveResourceImage(kResourceImage);
    LogCapture log;
    ImageRecord read;
    transfer.Transfer(read, "Base");
    EXPECT_FALSE(transfer.HasError());
    EXPECT_EQ(std::vector<int>{-1}, read.fromImage);
    EXPECT_EQ(std::vector<int>{7}, read.inline_);
    EXPECT_EQ(9, read.after);
    EXPECT_EQ(kResourceImageInactive, transfer.GetActiveResourceImage());
    EXPECT_EQ(0u, log.Size());
}

TEST(ResourceImage, RangeIsReturnedFromTheImage)
{
    TestImage image("level1.resS", {10, 11, 12, 13, 14});
    ResourceImageGroup group;
    group.images[kStreamingResourceImage] = &image;
    std::vector<UInt8> bytes = FromHex("02000000 03000000");
    MemoryCacheReader cacher(bytes.data(), bytes.size());
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    transfer.SetResourceImageGroup(group);
    EXPECT_EQ(&image, transfer.GetResourceImage(kStreamingResourceImage));
    EXPECT_EQ(nullptr, transfer.GetResourceImage(kGPUResourceImage));
    transfer.SetActiveResourceImage(kStreamingResourceImage);
    UInt32 size = 0, offset = 0;
    const UInt8* data = transfer.ReadResourceImageRange(size, offset);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(2u, size);
    EXPECT_EQ(3u, offset);
    EXPECT_EQ(13, data[0]);
    EXPECT_EQ(14, data[1]);
    EXPECT_EQ(kResourceImageInactive, transfer.GetActiveResourceImage());
}

TEST(ResourceImage, MissingImageOrRangeIsReported)
{
    struct Case
    {
        const char* what;
        bool withImage;
        const char* hex;
        const char* message;
    };
    const Case cases[] = {
        {"no image loaded", false, "04000000 00000000", "Resource image for 'sharedassets0.assets.resG' couldn't be loaded!"},
        {"range outside the image", true, "04000000 08000000", "Resource image for 'sharedassets0.assets.resG' couldn't be loaded!"},
    };
    for (const Case& c : cases)
    {
        TestImage image("sharedassets0.assets.resG", {1, 2, 3, 4, 5, 6, 7, 8, 9});
        ResourceImageGroup group;
        if (c.withImage)
            group.images[kGPUResourceImage] = &image;
        std::vector<UInt8> bytes = FromHex(c.hex);
        MemoryCacheReader cacher(bytes.data(), bytes.size(), 0, "sharedassets0.assets");
        BinaryReadTransfer transfer;
        transfer.SetupRead(cacher, 0, bytes.size());
        transfer.SetResourceImageGroup(group);
        transfer.SetActiveResourceImage(kGPUResourceImage);
        LogCapture log;
        std::vector<int> values{5};
        transfer.Transfer(values, "values");
        EXPECT_EQ(std::vector<int>{5}, values) << c.what;
        EXPECT_EQ(std::vector<std::string>{c.message}, log.Messages()) << c.what;
        EXPECT_FALSE(transfer.HasError()) << c.what;
    }
}
}
