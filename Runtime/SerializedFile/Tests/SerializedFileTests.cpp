// The serialized file format: header and metadata layout, refused and damaged
// files, the per-object byte-count check and unknown classes.

#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{
// Shared fixture: tests build a file image from JSON in memory, often damage bytes at known
// offsets, then open the result and check what was read and logged. The offsets follow the 20-byte
// header these tests rely on: metadata size at 0, file size at 4, format version at 8, data offset
// at 12 and the endianness byte at 16, with the metadata starting at 20.
class SerializedFileTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the test classes are registered before a
    // test builds objects by class name or calls Object::Produce.
    static void SetUpTestSuite() { RegisterPersistenceTestClasses(); }

    // A failed build is recorded with the builder's error text, and the bytes are returned
    // regardless. EXPECT is needed here because the fatal ASSERT macros can be used only in
    // functions returning void.
    static std::vector<UInt8> Build(const std::string& json)
    {
        DataBuilder::BuiltFile built;
        std::string error;
        EXPECT_TRUE(DataBuilder::BuildSerializedFile(json, built, error)) << error;
        return built.bytes;
    }

    // The caller must make sure that offset + 4 does not pass the end; nothing is checked here.
    static UInt32 BigEndianAt(const std::vector<UInt8>& bytes, size_t offset)
    {
        // Each byte is widened to UInt32 before the shift, since a plain UInt8 would promote to
        // signed int and a top byte of 0x80 or more would not fit after shifting by 24. Bytes 00
        // 00 00 09 give 9.
        return (UInt32(bytes[offset]) << 24) | (UInt32(bytes[offset + 1]) << 16) | (UInt32(bytes[offset + 2]) << 8) |
               UInt32(bytes[offset + 3]);
    }
    // Inverse of BigEndianAt, with the same precondition on the offset. It patches the bytes in
    // place, so callers pass a copy when they still need the intact image.
    static void SetBigEndianAt(std::vector<UInt8>& bytes, size_t offset, UInt32 value)
    {
        bytes[offset] = UInt8(value >> 24);
        bytes[offset + 1] = UInt8(value >> 16);
        bytes[offset + 2] = UInt8(value >> 8);
        bytes[offset + 3] = UInt8(value);
    }

    // Reads every object of the file and frees it again.
    static int ReadAll(SerializedFile& file)
    {
        // Counts the objects that could be produced. A null result is skipped without failing,
        // because damaged files and unknown classes are read through here too.
        int count = 0;
        // The identifiers are copied out first, so the loop below does not hold an iterator into
        // the table while objects are being read.
        std::vector<SInt32> ids;
        for (const auto& entry : file.GetObjects())
            ids.push_back(entry.first);
        for (SInt32 id : ids)
        {
            // Derives a distinct instance ID from each file identifier: 1 becomes 0x100002 and 7
            // becomes 0x10000E.
            Object* object = file.ReadObject(id, 0x100000 + 2 * id, 0);
            if (object != nullptr)
            {
                ++count;
                // ReadObject hands the object to the caller, so it is freed here. This also lets a
                // second file with the same identifiers be read afterwards under the same instance
                // IDs.
                DeleteObjectLocked(object);
            }
        }
        return count;
    }

    // Identifiers 1 and 7 leave a gap on purpose for lookups of an absent object, and the two
    // objects set different fields. The single external gives the reference table something to
    // round-trip.
    const std::string kTwoAssets = R"({
        "externals": [{"path": "sharedassets0.assets", "guid": "00112233445566778899aabbccddeeff", "type": 3}],
        "objects": [
          {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "first", "m_Value": 5, "m_Numbers": [1, 2, 3]}},
          {"class": "PersistTestAsset", "id": 7, "fields": {"m_Name": "second", "m_Reference": {"file": 1, "id": 9}}}
        ]})";
};

TEST_F(SerializedFileTest, HeaderIsBigEndianAndMetadataRoundTrips)
{
    std::vector<UInt8> bytes = Build(kTwoAssets);
    // The header reads below index the bytes directly, so a shorter image has to stop the test
    // here.
    ASSERT_GE(bytes.size(), 20u);
    UInt32 metadataSize = BigEndianAt(bytes, 0);
    EXPECT_EQ(bytes.size(), BigEndianAt(bytes, 4));
    EXPECT_EQ(9u, BigEndianAt(bytes, 8));
    UInt32 dataOffset = BigEndianAt(bytes, 12);
    EXPECT_EQ(0u, dataOffset % kSerializedFileDataAlignment);
    // Metadata follows the 20-byte header directly, so the object data may not begin before 20 +
    // metadataSize. Alignment can leave a gap between the two.
    EXPECT_GE(dataOffset, 20 + metadataSize);
    EXPECT_EQ(0, bytes[16]);
    // Eight bytes are compared: the seven characters of the version and its terminating zero,
    // which is part of the stored string.
    EXPECT_EQ(0, std::memcmp(bytes.data() + 20, "3.5.7f6\0", 8));

    SerializedFile file;
    LogCapture log;
    ASSERT_TRUE(file.InitializeReadFromMemory("test.assets", bytes, false));
    EXPECT_EQ(0u, log.Size());
    EXPECT_EQ("3.5.7f6", file.GetEngineVersion());
    EXPECT_EQ(int(kSerializedFilePlatform), file.GetPlatform());
    ASSERT_EQ(1u, file.GetExternalRefs().size());
    EXPECT_EQ("sharedassets0.assets", file.GetExternalRefs()[0].pathName);
    // The last byte of the GUID text "…eeff" must land in the last of the 16 bytes, which would
    // catch a reversed or shortened GUID.
    EXPECT_EQ(0xff, file.GetExternalRefs()[0].guid[15]);
    EXPECT_EQ(3, file.GetExternalRefs()[0].type);
    ASSERT_EQ(2u, file.GetObjects().size());
    EXPECT_EQ(CLASS_PersistTestAsset, file.GetClassID(7));
    // Identifier 2 lies between the two stored ones; an absent object gives -1 instead of an
    // error.
    EXPECT_EQ(-1, file.GetClassID(2));
    for (const auto& entry : file.GetObjects())
        EXPECT_EQ(0u, entry.second.byteStart % kSerializedFileObjectAlignment);

    PersistTestAsset* asset = static_cast<PersistTestAsset*>(file.ReadObject(1, 4000, 0));
    ASSERT_NE(nullptr, asset);
    EXPECT_STREQ("first", asset->GetName());
    EXPECT_EQ(5, asset->m_Value);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), asset->m_Numbers);
    EXPECT_EQ(4000, asset->GetInstanceID());
    // Made for the loader: not in the instance-ID map yet.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(4000));
    DeleteObjectLocked(asset);

    // The stored tree is the class's own (in-memory offsets are not stored).
    PersistTestAsset* fresh = static_cast<PersistTestAsset*>(Object::Produce(CLASS_PersistTestAsset));
    TypeTree own;
    // The tree is generated from a live instance, which is why an object is produced first and
    // destroyed once the tree exists.
    GenerateTypeTree(*fresh, own);
    DestroySingleObject(fresh);
    const TypeTree* stored = file.GetStoredTypeTree(CLASS_PersistTestAsset);
    ASSERT_NE(nullptr, stored);
    // The node count is compared besides compatibility, so a stored tree with missing or
    // additional nodes is noticed as well.
    EXPECT_EQ(own.CountNodes(), stored->CountNodes());
    EXPECT_TRUE(IsStreamedBinaryCompatible(*stored, own));
}

// One way to spoil a valid file. The damage function edits a private copy in place and may also
// resize or replace it, and the expected text must occur in the single error that follows.
struct RefusedCase
{
    const char* name;
    std::function<void(std::vector<UInt8>&)> damage;
    const char* expected; // part of the error text
};

TEST_F(SerializedFileTest, RefusedFilesReportAClearErrorNamingTheFile)
{
    std::vector<UInt8> good = Build(kTwoAssets);
    std::vector<UInt8> otherVersion = Build(R"({"engineVersion": "3.5.6f1", "objects": []})");
    // The layout cases break one relation each. Setting the metadata size to the data offset makes
    // the metadata end 20 bytes inside the data. The huge size 0xfffffff0 plus the 20-byte header
    // wraps to 4 in 32 bits, so a check made on the wrapped sum would accept it. Cutting five
    // bytes leaves the stated file size larger than what is there.
    const RefusedCase cases[] = {
        {"shorter than the header", [](std::vector<UInt8>& b) { b.resize(12); }, "truncated"},
        {"empty", [](std::vector<UInt8>& b) { b.clear(); }, "truncated"},
        {"format version 10", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 8, 10); }, "format version 10"},
        {"format version 0", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 8, 0); }, "format version 0"},
        {"big endian", [](std::vector<UInt8>& b) { b[16] = 1; }, "big endian"},
        {"cut off at the end", [](std::vector<UInt8>& b) { b.resize(b.size() - 5); }, "truncated"},
        {"data offset past the end", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 12, BigEndianAt(b, 4) + 16); }, "invalid layout"},
        {"metadata over the data", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 0, BigEndianAt(b, 12)); }, "invalid layout"},
        {"huge metadata", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 0, 0xfffffff0u); }, "invalid layout"},
        {"other engine version", [&](std::vector<UInt8>& b) { b = otherVersion; }, "'3.5.6f1'; this player reads only files of version '3.5.7f6'"},
        {"no metadata", [](std::vector<UInt8>& b) { SetBigEndianAt(b, 0, 0); }, "engine version is missing"},
        {"version string not terminated", [](std::vector<UInt8>& b) {
             // Filling exactly the stated metadata size removes every zero from it, so the search
             // for the end of the version string has to stop at the metadata's end and not run on
             // into the data.
             UInt32 size = BigEndianAt(b, 0);
             std::memset(b.data() + 20, 'x', size);
         }, "engine version is missing"},
    };
    // Each damaged file from memory, from disk through its mapping and from
    // disk through the block cache.
    TemporaryFolder folder;
    const std::string path = folder / "level7";
    for (const RefusedCase& c : cases)
    {
        // Starts from the intact image each time, so one case's damage does not carry over into
        // the next.
        std::vector<UInt8> bytes = good;
        c.damage(bytes);
        ASSERT_TRUE(DataBuilder::WriteBytesToFile(path, bytes));
        for (int source = 0; source < 3; ++source)
        {
            SCOPED_TRACE(std::string(c.name) + (source == 0 ? " (memory)" : source == 1 ? " (mapped)" : " (block cache)"));
            // A fresh capture per source makes the count below exact: one refusal gives one error,
            // with no follow-up errors.
            LogCapture log;
            SerializedFile file;
            EXPECT_FALSE(source == 0 ? file.InitializeReadFromMemory("level7", bytes, false)
                                     : file.InitializeRead(path, source == 1));
            ASSERT_EQ(1u, log.Count(kError));
            std::string message = log.Messages()[0];
            // The closing quote is part of the searched text. It matches both the bare name given
            // for memory and the full path given for disk, as both end in level7.
            EXPECT_NE(std::string::npos, message.find("level7'")) << message;
            EXPECT_NE(std::string::npos, message.find(c.expected)) << message;
        }
    }
}

TEST_F(SerializedFileTest, FilesOnDiskReadTheSameMappedAndThroughTheBlockCache)
{
    TemporaryFolder folder;
    const std::string path = folder / "sharedassets1.assets";
    ASSERT_TRUE(DataBuilder::WriteBytesToFile(path, Build(kTwoAssets)));
    // Both routes must give identical results, so the same expectations run twice on one file and
    // only the way of reading changes.
    for (bool mapped : {true, false})
    {
        SCOPED_TRACE(mapped ? "mapped" : "block cache");
        LogCapture log;
        SerializedFile file;
        ASSERT_TRUE(file.InitializeRead(path, mapped));
        EXPECT_EQ(mapped, file.IsMapped());
        ASSERT_EQ(2u, file.GetObjects().size());
        ASSERT_EQ(1u, file.GetExternalRefs().size());
        EXPECT_EQ("sharedassets0.assets", file.GetExternalRefs()[0].pathName);
        PersistTestAsset* first = static_cast<PersistTestAsset*>(file.ReadObject(1, 4100, 0));
        PersistTestAsset* second = static_cast<PersistTestAsset*>(file.ReadObject(7, 4102, 0));
        // Both pointers are checked together before either is used, since the lines below
        // dereference them.
        ASSERT_TRUE(first != nullptr && second != nullptr);
        EXPECT_STREQ("first", first->GetName());
        EXPECT_EQ((std::vector<int>{1, 2, 3}), first->m_Numbers);
        EXPECT_STREQ("second", second->GetName());
        EXPECT_EQ(0u, log.Size());
        DeleteObjectLocked(first);
        DeleteObjectLocked(second);
    }
    // A file that cannot be mapped (no bytes) falls back to the block cache,
    // which reports it as truncated.
    const std::string empty = folder / "empty.assets";
    ASSERT_TRUE(DataBuilder::WriteBytesToFile(empty, {}));
    LogCapture log;
    SerializedFile file;
    EXPECT_FALSE(file.InitializeRead(empty));
    EXPECT_FALSE(file.IsMapped());
    ASSERT_EQ(1u, log.Count(kError));
    EXPECT_NE(std::string::npos, log.Messages()[0].find("truncated"));
}

TEST_F(SerializedFileTest, ObjectOutsideTheDataIsSkippedAndTheRestLoads)
{
    std::vector<UInt8> bytes = Build(R"({"typeTrees": false, "objects": [
        {"class": "PersistTestAsset", "id": 1, "fields": {"m_Value": 1}},
        {"class": "PersistTestAsset", "id": 2, "fields": {"m_Value": 2}}]})");
    // Without type trees the object table starts after the version string,
    // platform, type-tree flag, type count and object count.
    const size_t firstEntry = 20 + 8 + 4 + 4 + 4 + 4;
    // The first table entry starts at 20 + 8 + 4 + 4 + 4 + 4 = 44, and its byte size stands 8
    // bytes into the entry, at 52. The value is copied in host byte order, unlike the big-endian
    // header fields.
    UInt32 hugeSize = 0xfffffff0u;
    std::memcpy(bytes.data() + firstEntry + 8, &hugeSize, 4);

    LogCapture log;
    SerializedFile file;
    ASSERT_TRUE(file.InitializeReadFromMemory("sharedassets3.assets", bytes, false));
    // The damage costs one object, not the file: opening succeeds, and a single error names both
    // the file and the object.
    ASSERT_EQ(1u, log.Count(kError));
    EXPECT_NE(std::string::npos, log.Messages()[0].find("'sharedassets3.assets'"));
    EXPECT_NE(std::string::npos, log.Messages()[0].find("object 1 "));
    EXPECT_FALSE(file.IsAvailable(1));
    PersistTestAsset* second = static_cast<PersistTestAsset*>(file.ReadObject(2, 5000, 0));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, second->m_Value);
    DeleteObjectLocked(second);
}

// The object table as a file may list it: identifiers out of order, listed
// twice, reserved or negative. Each identifier keeps its first entry, the
// table stays sorted, and every refused entry is reported.
TEST_F(SerializedFileTest, ObjectTableEntriesInAnyOrderKeepTheFirstOfEachIdentifier)
{
    // Each object's value equals its position in the table, so after the identifiers are rewritten
    // the value read still tells which of the five entries survived.
    const std::vector<UInt8> built = Build(R"({"typeTrees": false, "objects": [
        {"class": "PersistTestAsset", "id": 1, "fields": {"m_Value": 1}},
        {"class": "PersistTestAsset", "id": 2, "fields": {"m_Value": 2}},
        {"class": "PersistTestAsset", "id": 3, "fields": {"m_Value": 3}},
        {"class": "PersistTestAsset", "id": 4, "fields": {"m_Value": 4}},
        {"class": "PersistTestAsset", "id": 5, "fields": {"m_Value": 5}}]})");
    // Offset 44 as in the test above. Entries are 16 bytes long and begin with the identifier, so
    // the fifth identifier is at 44 + 4 * 16 = 108.
    const size_t firstEntry = 20 + 8 + 4 + 4 + 4 + 4;
    struct Case
    {
        std::vector<SInt32> listed;                   // the identifiers the five entries are given
        std::vector<std::pair<SInt32, int>> kept;     // identifier and value read, in table order
        size_t errors;
    };
    // In the second case the entries with values 1 to 5 are renamed 5, 3, 3, 0, 7. The second 3
    // and the reserved 0 are refused, giving two errors, and sorting leaves 3 with value 2, 5 with
    // value 1 and 7 with value 5. The third case shows that a negative identifier is accepted and
    // sorts first.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, 0},
        {{5, 3, 3, 0, 7}, {{3, 2}, {5, 1}, {7, 5}}, 2},
        {{-4, 2, 1, 6, 6}, {{-4, 1}, {1, 3}, {2, 2}, {6, 4}}, 1},
        {{9, 8, 7, 6, 10}, {{6, 4}, {7, 3}, {8, 2}, {9, 1}, {10, 5}}, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<UInt8> bytes = built;
        for (size_t i = 0; i < c.listed.size(); ++i)
            std::memcpy(bytes.data() + firstEntry + 16 * i, &c.listed[i], 4);
        LogCapture log;
        SerializedFile file;
        ASSERT_TRUE(file.InitializeReadFromMemory("sharedassets3.assets", bytes, false));
        EXPECT_EQ(c.errors, log.Count(kError)) << c.listed[1];
        std::vector<std::pair<SInt32, int>> kept;
        for (const auto& entry : file.GetObjects())
        {
            // The instance ID comes from the running count and not from the identifier, which can
            // be negative here.
            PersistTestAsset* asset = static_cast<PersistTestAsset*>(file.ReadObject(entry.first, 0x100000 + 2 * int(kept.size()), 0));
            ASSERT_NE(nullptr, asset);
            kept.emplace_back(entry.first, asset->m_Value);
            DeleteObjectLocked(asset);
        }
        EXPECT_EQ(c.kept, kept) << c.listed[1];
    }
}

// Exhaustive damage test: each shorter length and each single inverted byte is opened, and
// whatever still opens is read in full. The results are deliberately not checked, because many
// damaged files remain readable; what matters is that reading returns.
TEST_F(SerializedFileTest, EveryTruncationAndByteFlipIsReadSafely)
{
    std::vector<UInt8> good = Build(kTwoAssets);
    // One capture covers both loops, as only the presence of errors is checked at the end.
    LogCapture log;
    for (size_t length = 0; length < good.size(); ++length)
    {
        std::vector<UInt8> bytes(good.begin(), good.begin() + length);
        // Keep the stated size consistent so the damage reaches the tables.
        if (length >= 8)
            SetBigEndianAt(bytes, 4, UInt32(length));
        SerializedFile file;
        if (file.InitializeReadFromMemory("cut.assets", bytes, false))
            ReadAll(file);
    }
    for (size_t offset = 0; offset < good.size(); ++offset)
    {
        std::vector<UInt8> bytes = good;
        // XOR with 0xff inverts all eight bits, so the byte is guaranteed to differ from the
        // original.
        bytes[offset] ^= 0xff;
        SerializedFile file;
        if (file.InitializeReadFromMemory("flipped.assets", bytes, false))
            ReadAll(file);
    }
    // Length 0 alone is enough to produce an error, so an empty log would mean that damage goes
    // unreported.
    EXPECT_GT(log.Count(kError), 0u);
}

// Pairs a class with the wording used for its kind. The format goes to snprintf with two ints, so
// it must hold exactly two %d.
struct MismatchCase
{
    const char* className;
    const char* expectedFormat; // %d read, %d expected
};

TEST_F(SerializedFileTest, ByteCountMismatchIsReportedPerClassKind)
{
    const MismatchCase cases[] = {
        {"PersistTestAsset", "Mismatched serialization in the builtin class 'PersistTestAsset'. (Read %d bytes but expected %d bytes)"},
        {"PersistTestScript", "A script behaviour has a different serialization layout when loading. (Read %d bytes but expected %d bytes)\n"
                              "Did you #ifdef ORDEL_EDITOR a section of your serialized properties in any of your scripts?"},
    };
    for (const MismatchCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        // The JSON is left open after the identifier, so the two builds below differ only in how
        // the object is closed: as it is, or with four extra bytes appended.
        std::string object = std::string(R"({"objects": [{"class": ")") + c.className + R"(", "id": 3)";
        std::vector<UInt8> exact = Build(object + "}]}");
        std::vector<UInt8> longer = Build(object + R"(, "appendHex": "01020304"}]})");

        SerializedFile exactFile, longerFile;
        ASSERT_TRUE(exactFile.InitializeReadFromMemory("exact", exact, false));
        ASSERT_TRUE(longerFile.InitializeReadFromMemory("longer", longer, false));
        // The size of the undamaged object is taken from the file rather than written as a number,
        // so the test survives changes to the class's fields.
        int size = int(exactFile.GetObjects().at(3).byteSize);
        EXPECT_EQ(size + 4, int(longerFile.GetObjects().at(3).byteSize));

        LogCapture log;
        EXPECT_EQ(1, ReadAll(exactFile));
        EXPECT_EQ(0u, log.Size());
        // The mismatch is reported, yet the object is still returned and counted. The reader
        // consumes size bytes while the table states size + 4, which are the two numbers in the
        // message.
        EXPECT_EQ(1, ReadAll(longerFile));
        char expected[512];
        snprintf(expected, sizeof(expected), c.expectedFormat, size, size + 4);
        EXPECT_EQ((std::vector<std::string>{expected}), log.Messages());
    }
}

TEST_F(SerializedFileTest, UnknownClassCannotBeProduced)
{
    std::vector<UInt8> bytes = Build(R"({"objects": [
        {"class": 199, "id": 1, "raw": "01000000"},
        {"class": "PersistTestAsset", "id": 2}]})");
    SerializedFile file;
    // A class that cannot be produced does not stop the file from opening; the failure shows when
    // that object is read.
    ASSERT_TRUE(file.InitializeReadFromMemory("crafted", bytes, false));
    LogCapture log;
    EXPECT_EQ(nullptr, file.ReadObject(1, 6000, 0));
    EXPECT_EQ((std::vector<std::string>{"Could not produce class with ID 199"}), log.Messages());
    // ReadAll tries object 1 again, so the log is compared before this call. The count of 1 shows
    // that the object after the unknown one is still readable.
    EXPECT_EQ(1, ReadAll(file));
}
} // namespace

namespace
{
TEST_F(SerializedFileTest, DataStoredWithAnotherLayoutIsReadThroughItsTypeTree)
{
    // The settings class as an older build stored it: its fields in the other
    // order and one more field the class no longer has.
    PersistTestSettings* fresh = static_cast<PersistTestSettings*>(Object::Produce(CLASS_PersistTestSettings));
    TypeTree stored;
    GenerateTypeTree(*fresh, stored);
    DestroySingleObject(fresh);
    ASSERT_EQ(2u, stored.m_Children.size());
    // Splicing the first child to the end of the same list moves the node without copying it,
    // which swaps the two fields.
    stored.m_Children.splice(stored.m_Children.end(), stored.m_Children, stored.m_Children.begin()); // m_Label, m_Setting
    TypeTree extra;
    extra.m_Type = "int";
    extra.m_Name = "m_Extra";
    extra.m_ByteSize = 4;
    extra.m_Father = &stored;
    // Inserted after the first child, giving the stored order m_Label, m_Extra, m_Setting. The
    // data below must be written in exactly this order.
    stored.m_Children.insert(std::next(stored.m_Children.begin()), extra);
    // Indices are assigned again once the children have their final order.
    stored.AssignIndices();

    std::vector<UInt8> data;
    auto appendInt = [&data](SInt32 value) {
        UInt8 bytes[4];
        std::memcpy(bytes, &value, 4);
        data.insert(data.end(), bytes, bytes + 4);
    };
    // A string is stored as its length, its characters and padding to four bytes: 3, then "old"
    // and one zero. The next int therefore starts at offset 8.
    appendInt(3);
    data.insert(data.end(), {'o', 'l', 'd', 0});
    appendInt(77);  // m_Extra
    appendInt(12);  // m_Setting

    SerializedFileWriter writer;
    writer.AddObjectData(1, CLASS_PersistTestSettings, data, &stored);
    SerializedFile file;
    ASSERT_TRUE(file.InitializeReadFromMemory("older.assets", writer.Write(), false));
    LogCapture log;
    PersistTestSettings* settings = static_cast<PersistTestSettings*>(file.ReadObject(1, 8000, 0));
    ASSERT_NE(nullptr, settings);
    // Reading these bytes in the class's own order would take the string length 3 as m_Setting.
    // Getting 12 proves that fields were matched by the stored tree and that the 77 of m_Extra was
    // skipped.
    EXPECT_EQ(12, settings->m_Setting);
    EXPECT_EQ("old", settings->m_Label);
    EXPECT_EQ(0u, log.Size());
    DeleteObjectLocked(settings);
}

// Objects of one class whose layouts are their own (script behaviours: each
// script adds its fields) keep one type entry per layout, so a file mixing
// them reads each through its own tree.
TEST_F(SerializedFileTest, ObjectsOfOneClassWithTwoLayoutsKeepATreeEach)
{
    PersistTestSettings* fresh = static_cast<PersistTestSettings*>(Object::Produce(CLASS_PersistTestSettings));
    TypeTree plain;
    GenerateTypeTree(*fresh, plain);
    DestroySingleObject(fresh);
    // The second layout has one more field before m_Setting.
    TypeTree longer = plain;
    TypeTree extra;
    extra.m_Type = "int";
    extra.m_Name = "m_Extra";
    extra.m_ByteSize = 4;
    extra.m_Father = &longer;
    longer.m_Children.insert(longer.m_Children.begin(), extra);
    longer.AssignIndices();

    // Builds the bytes for either layout: 12 bytes as setting, length 2 and "ab" with two zeros,
    // or 16 bytes with 77 in front. Read through the wrong tree, a longer object would give
    // m_Setting 77, so a mix-up cannot pass unnoticed.
    auto settingsData = [](bool withExtra, SInt32 setting) {
        std::vector<UInt8> data;
        auto appendInt = [&data](SInt32 value) {
            UInt8 bytes[4];
            std::memcpy(bytes, &value, 4);
            data.insert(data.end(), bytes, bytes + 4);
        };
        if (withExtra)
            appendInt(77);
        appendInt(setting);
        appendInt(2);
        data.insert(data.end(), {'a', 'b', 0, 0});
        return data;
    };
    SerializedFileWriter writer;
    // Two objects of each layout: the first of a layout decides how the next is read.
    writer.AddObjectData(1, CLASS_PersistTestSettings, settingsData(false, 11), &plain, "plain");
    // The layouts alternate, so a reader that kept using the previous object's tree would fail.
    // The last argument is the layout's name, and objects sharing it share one type entry.
    writer.AddObjectData(2, CLASS_PersistTestSettings, settingsData(true, 12), &longer, "longer");
    writer.AddObjectData(3, CLASS_PersistTestSettings, settingsData(false, 13), &plain, "plain");
    writer.AddObjectData(4, CLASS_PersistTestSettings, settingsData(true, 14), &longer, "longer");
    SerializedFile file;
    ASSERT_TRUE(file.InitializeReadFromMemory("layouts.assets", writer.Write(), false));
    // The two layouts get the negative IDs -1 and -2 in the type table, so looking up the class ID
    // itself finds no tree, while GetClassID still returns the real class for each object.
    ASSERT_NE(nullptr, file.GetStoredTypeTree(-1));
    ASSERT_NE(nullptr, file.GetStoredTypeTree(-2));
    EXPECT_EQ(nullptr, file.GetStoredTypeTree(CLASS_PersistTestSettings));
    LogCapture log;
    for (SInt32 id = 1; id <= 4; ++id)
    {
        EXPECT_EQ(CLASS_PersistTestSettings, file.GetClassID(id));
        PersistTestSettings* settings = static_cast<PersistTestSettings*>(file.ReadObject(id, 9000 + 2 * id, 0));
        ASSERT_NE(nullptr, settings);
        // The settings were written as 11 to 14 for objects 1 to 4, hence 10 + id.
        EXPECT_EQ(10 + id, settings->m_Setting) << id;
        EXPECT_EQ("ab", settings->m_Label) << id;
        DeleteObjectLocked(settings);
    }
    EXPECT_EQ(0u, log.Size());

    // An object naming a layout the type table does not hold is skipped as damaged.
    SerializedFileWriter unnamed;
    unnamed.SetTypeTreesEnabled(false);
    unnamed.AddObjectData(5, CLASS_PersistTestSettings, settingsData(false, 15), &plain, "plain");
    std::vector<UInt8> damaged = unnamed.Write();
    // Without type trees the class ID stands in the table; make it a layout ID.
    SInt32 classID = CLASS_PersistTestSettings, layoutID = -1;
    // The search starts after the 20-byte header, so a header field that happens to hold the same
    // bytes is not overwritten.
    auto at = std::search(damaged.begin() + 20, damaged.end(), reinterpret_cast<UInt8*>(&classID),
                          reinterpret_cast<UInt8*>(&classID) + 4);
    // Must stop the test when nothing was found, because the next line writes through the
    // iterator.
    ASSERT_NE(damaged.end(), at);
    std::memcpy(&*at, &layoutID, 4);
    SerializedFile broken;
    ASSERT_TRUE(broken.InitializeReadFromMemory("broken.assets", damaged, false));
    EXPECT_FALSE(broken.IsAvailable(5));
    EXPECT_TRUE(log.Contains("Serialized file 'broken.assets' is damaged: object 5 names the layout -1, which the type table does not hold"));
}
} // namespace

namespace
{
// The object table keeps one entry per identifier in identifier order,
// whatever order they come in; an identifier listed twice is refused.
TEST(SerializedObjectTable, KeepsOneEntryPerIdentifierInOrder)
{
    SerializedObjectTable table;
    // The last two identifiers repeat earlier ones, and the rest arrive unsorted with a negative
    // among them. The two arrays run in parallel: entry i of the second is the result expected
    // from inserting entry i of the first.
    const SInt32 identifiers[] = {3, 7, 1, 9, -4, 5, 7, 1};
    const bool added[] = {true, true, true, true, true, true, false, false};
    for (size_t i = 0; i < sizeof(identifiers) / sizeof(identifiers[0]); ++i)
    {
        SerializedObjectInfo info;
        info.localIdentifier = identifiers[i];
        // The class ID serves as a marker for the insertion position. 7 is inserted at position 1
        // and again at 6, so finding 1 later shows that the refused insert did not overwrite the
        // entry.
        info.classID = int(i);
        EXPECT_EQ(added[i], table.Insert(info)) << identifiers[i];
    }
    std::vector<SInt32> order;
    for (const auto& entry : table)
        order.push_back(entry.first);
    EXPECT_EQ((std::vector<SInt32>{-4, 1, 3, 5, 7, 9}), order);
    EXPECT_EQ(1, table.at(7).classID); // the first listing stays
    // Absent keys are tried in two places: 2 falls in the gap between 1 and 3, and 10 lies past
    // the largest entry, where an ordered search ends at the table's end.
    EXPECT_EQ(0u, table.count(2));
    EXPECT_TRUE(table.find(10) == table.end());
    EXPECT_EQ(1u, table.count(-4));
}
} // namespace
