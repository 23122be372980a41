// The data builder: any registered class built from JSON through its type
// tree, companion resource images, and descriptions it refuses.

#include "Runtime/Web/WebStreamFormat.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/File.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>

namespace
{
// Builds serialized files, data folders and web stream containers from JSON descriptions, then
// reads them back or checks the text of the refusal. Tests of single objects go through
// BuildAndRead, which builds in memory and reads object 1 through m_File; the others call the
// builder directly, in memory or in a TemporaryFolder. The classes named in the JSON have to be
// registered before a build, which the suite's set-up does. An object read back belongs to the
// test, which deletes it once its fields are compared. Errors are compared as text, so rewording a
// message in the builder means changing the expected strings here.
class DataBuilderTest : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test, so the
    // registration is shared by the whole suite.
    static void SetUpTestSuite() { RegisterPersistenceTestClasses(); }

    // Builds one object and reads it back without a persistent manager.
    template<class T>
    T* BuildAndRead(const std::string& fields, DataBuilder::BuiltFile* built = nullptr)
    {
        // Takes the build when the caller wants only the object; binding out to one or the other
        // spares the rest of the function a null test.
        DataBuilder::BuiltFile local;
        DataBuilder::BuiltFile& out = built != nullptr ? *built : local;
        std::string error;
        // The class name in the JSON comes from T, so the object made matches the cast at the end.
        // For a class named Transform and fields {} the text is {"objects": [{"class":
        // "Transform", "id": 1, "fields": {}}]}.
        std::string json = std::string(R"({"objects": [{"class": ")") + T::GetClassStringStatic() +
                           R"(", "id": 1, "fields": )" + fields + "}]}";
        // ASSERT_TRUE would not compile in a function that returns a value. A failure is only
        // recorded and the code goes on, so callers test the pointer for null before using it.
        EXPECT_TRUE(DataBuilder::BuildSerializedFile(json, out, error)) << error;
        m_File.reset(new SerializedFile());
        EXPECT_TRUE(m_File->InitializeReadFromMemory("built", out.bytes, false));
        // The 1 is the id written in the JSON above. The cast itself checks nothing: it is right
        // only because the class was named from T.
        return static_cast<T*>(m_File->ReadObject(1, 7000, 0));
    }

    // A member, so the file is still open when BuildAndRead has returned. The next call replaces
    // it, and it goes with the fixture at the end of the test.
    std::unique_ptr<SerializedFile> m_File;
};

// A field the JSON leaves out keeps what the class itself sets: the scale is not written and reads
// (1, 1, 1), and m_Value reads 0.
TEST_F(DataBuilderTest, FieldsAreSetThroughTheTypeTreeAndOthersKeepDefaults)
{
    // A struct can be written by member names, as the position is, or as a plain list in member
    // order, as the rotation is.
    Transform* transform = BuildAndRead<Transform>(R"({"m_LocalPosition": {"x": 1, "y": 2, "z": 3},
                                                      "m_LocalRotation": [0, 0, 0, 1]})");
    ASSERT_NE(nullptr, transform);
    EXPECT_EQ(Vector3f(1, 2, 3), transform->GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 1, 1), transform->GetLocalScale());
    DeleteObjectLocked(transform);

    // -1 and 2147483647 test the sign and the top of a 32-bit int; a narrower type on the way
    // would change one of them.
    PersistTestAsset* asset = BuildAndRead<PersistTestAsset>(R"({"m_Name": "named", "m_Numbers": [-1, 2147483647],
                                                               "m_Enabled": true, "m_Scale": 2.5})");
    ASSERT_NE(nullptr, asset);
    EXPECT_STREQ("named", asset->GetName());
    EXPECT_EQ((std::vector<int>{-1, 2147483647}), asset->m_Numbers);
    EXPECT_TRUE(asset->m_Enabled);
    EXPECT_FLOAT_EQ(2.5f, asset->m_Scale);
    EXPECT_EQ(0, asset->m_Value);
    DeleteObjectLocked(asset);
}

// Objects' bytes follow the image's own starting bytes in the order of the objects: "head" takes
// bytes 0 to 3 of "res", object 1 bytes 4 to 6, object 2 bytes 7 and 8.
TEST_F(DataBuilderTest, ResourceImageBytesAreAppendedAndReferencedBySizeAndOffset)
{
    const char* json = R"({"resourceImages": {"res": {"text": "head"}, "resS": {"hex": "0102"}},
        "objects": [
          {"class": "PersistTestImage", "id": 1, "fields": {"m_ImageData": {"resourceImage": "res", "hex": "aabbcc"}}},
          {"class": "PersistTestImage", "id": 2, "fields": {"m_ImageData": {"resourceImage": "res", "text": "xy"}}}]})";
    TemporaryFolder folder;
    std::string error;
    // An image is written beside the main file, under its path plus a dot and the image's key,
    // which gives the two names read below.
    ASSERT_TRUE(DataBuilder::BuildSerializedFileToPath(json, folder / "sharedassets1.assets", error)) << error;
    std::string image, streamed;
    ASSERT_TRUE(ReadStringFromFile(&image, folder / "sharedassets1.assets.res"));
    EXPECT_EQ(std::string("head\xaa\xbb\xcc" "xy"), image);
    ASSERT_TRUE(ReadStringFromFile(&streamed, folder / "sharedassets1.assets.resS"));
    // Hex text takes two digits for a byte, so "0102" is two bytes.
    EXPECT_EQ(2u, streamed.size());

    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(folder / "sharedassets1.assets"));
    EXPECT_EQ(folder / "sharedassets1.assets.resS", file.GetResourceImagePath(kStreamingResourceImage));
    // The streaming image is known by its path alone: its bytes are not in memory, so the pointer
    // is null although the file exists.
    EXPECT_EQ(nullptr, file.GetResourceImage(kStreamingResourceImage));
    // Object 2 is read because its bytes do not start the image: a lost offset would give "he"
    // instead of "xy".
    PersistTestImage* second = static_cast<PersistTestImage*>(file.ReadObject(2, 7002, 0));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("xy", std::string(second->m_ImageData.begin(), second->m_ImageData.end()));
    DeleteObjectLocked(second);
}

// Runs four ways of writing bytes, each with the source folder given in two ways, which makes
// eight builds.
TEST_F(DataBuilderTest, TextFilesAndTypedNumbersFillTextFieldsAndByteArrays)
{
    TemporaryFolder folder;
    // The newline at the end is part of the test: a text file's bytes are taken untrimmed, both
    // for the name and for the image.
    DataBuilder::WriteBytesToFile(folder / "name.txt", std::vector<UInt8>{'S', 'h', 'a', 'd', 'e', 'r', '\n'});
    struct Case
    {
        // A piece of JSON, not a whole value: it is pasted into the open m_ImageData object below.
        const char* bytes;
        std::vector<UInt8> expected;
    };
    const float half = 0.5f;
    std::vector<UInt8> floats(4);
    // Copied in the machine's own byte order, while the -1.0f after it is spelled low byte first,
    // so the list holds on a little-endian machine.
    std::memcpy(floats.data(), &half, 4);
    floats.insert(floats.end(), {0, 0, 0x80, 0xbf}); // -1.0f
    // Integers are stored low byte first: 258 is 1 x 256 + 2 and gives 2, 1, 0, 0, and 65535 is
    // the largest a uint16 takes.
    const Case cases[] = {
        {R"("textFile": "name.txt")", {'S', 'h', 'a', 'd', 'e', 'r', '\n'}},
        {R"("float32": [0.5, -1])", floats},
        {R"("uint16": [1, 65535])", {1, 0, 0xff, 0xff}},
        {R"("uint32": [258])", {2, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        // The folder comes from the caller, or from the description itself.
        for (bool inDescription : {false, true})
        {
            // The text stops after the objects array with the outermost brace still open, so that
            // a sourceFolder member can be added before it is closed.
            std::string json = std::string(R"({"objects": [
                {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": {"textFile": "name.txt"}}},
                {"class": "PersistTestImage", "id": 2, "fields": {"m_ImageData": {"resourceImage": "res", )") +
                               c.bytes + "}}}]";
            json += inDescription ? R"(, "sourceFolder": ")" + folder.Path() + "\"}" : std::string("}");
            DataBuilder::BuiltFile built;
            std::string error;
            // The caller's "/nowhere" holds no name.txt, so that build succeeds only if the folder
            // in the description wins over the caller's.
            ASSERT_TRUE(DataBuilder::BuildSerializedFile(json, built, error, inDescription ? "/nowhere" : folder.Path())) << error;
            EXPECT_EQ(c.expected, built.resourceImages["res"]);
            SerializedFile file;
            ASSERT_TRUE(file.InitializeReadFromMemory("built", built.bytes, false));
            PersistTestAsset* asset = static_cast<PersistTestAsset*>(file.ReadObject(1, 7010, 0));
            ASSERT_NE(nullptr, asset);
            EXPECT_STREQ("Shader\n", asset->GetName());
            DeleteObjectLocked(asset);
        }
    }
}

// One description and a part of the message it must give; the test searches for that part, so a
// case may leave out the place or the wording around it.
struct RefusedDescription
{
    const char* json;
    const char* expected;
};

TEST_F(DataBuilderTest, RefusedDescriptionsSayWhatIsWrong)
{
    const RefusedDescription cases[] = {
        {"{", "description:1:2: not valid JSON: syntax error while parsing object key"},
        {"{\n  \"objects\": [\n    {\"class\": \"GameObject\" \"id\": 1}\n  ]\n}",
         // The column is where the parser stopped: the last character of the token it did not expect.
         "description:3:31: not valid JSON: syntax error while parsing object - unexpected string literal"},
        {"{\"objects\": [], // a comment\n \"levels\": ]}", "description:2:12: not valid JSON"},
        {R"({"objects": [{"class": "NoSuchClass", "id": 1}]})", "description:1: object 1: unknown class \"NoSuchClass\""},
        {R"({"objects": [{"class": "Component", "id": 1}]})", "cannot be made"},
        {R"({"objects": [{"class": "GameObject", "id": 0}]})", "non-zero 32-bit \"id\""},
        {R"({"objects": [{"class": "GameObject", "id": 1}, {"class": "GameObject", "id": 1}]})", "used twice"},
        {R"({"objects": [{"class": "GameObject", "id": 1, "fields": {"m_Nmae": "x"}}]})", "object 1 (GameObject): field \"m_Nmae\": \"GameObject\" has no such field"},
        {R"({"objects": [{"class": "GameObject", "id": 1, "fields": {"m_Tag": 70000}}]})", "field \"m_Tag\": the value is out of the field's range"},
        {R"({"objects": [{"class": "GameObject", "id": 1, "fields": {"m_Name": 5}}]})", "field \"m_Name\": expected a string, not an integer"},
        {R"({"objects": [{"class": "Transform", "id": 1, "fields": {"m_LocalPosition": [1, 2]}}]})", "expected 3 values"},
        {R"({"objects": [{"class": "Transform", "id": 1, "fields": {"m_Father": {"file": 1, "id": 2}}}]})",
         "file 1 is not one of the external references"},
        {R"({"objects": [{"class": 4, "id": 1, "raw": "0g"}]})", "invalid \"raw\""},
        {R"({"externals": [{"path": "a", "guid": "12"}]})", "32 hex digits"},
        {R"({"objects": [{"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": {"textFile": "/no/such/file"}}}]})",
         "field \"m_Name\": the text file \"/no/such/file\" cannot be read"},
        {R"({"objects": [{"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": {"textFile": "/dev/zero"}}}]})",
         "field \"m_Name\": the text file \"/dev/zero\" cannot be read"},
        {R"({"objects": [{"class": "PersistTestImage", "id": 1, "fields": {"m_ImageData": {"resourceImage": "res", "uint16": [65536]}}}]})",
         "field \"m_ImageData\": expected integers in the range of the type"},
        {R"({"objects": [{"class": "PersistTestImage", "id": 1, "fields": {"m_ImageData": {"resourceImage": "res", "float32": ["x"]}}}]})",
         "expected numbers"},
        {R"({"objects": [{"class": "PersistTestAsset", "id": 1, "fields": {"m_Numbers": {"uint16": [1]}}}]})",
         "bytes or text can only fill an array of bytes"},
    };
    for (const RefusedDescription& c : cases)
    {
        SCOPED_TRACE(c.json);
        DataBuilder::BuiltFile built;
        std::string error;
        EXPECT_FALSE(DataBuilder::BuildSerializedFile(c.json, built, error));
        // On a mismatch the whole message is printed, which is usually enough to tell a changed
        // wording from a wrong refusal.
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
    }
}

// A data folder is built whole before any file is written: a description
// whose second file fails leaves the first file of the folder as it was.
TEST_F(DataBuilderTest, RefusedDataFolderLeavesEveryFileAsItWas)
{
    TemporaryFolder folder;
    std::string error;
    // A good build first, so there is a file "a" with m_Setting 1 for the refused build to leave
    // alone.
    ASSERT_TRUE(DataBuilder::BuildDataFolder(R"({"files": {
        "a": {"objects": [{"class": "PersistTestSettings", "id": 1, "fields": {"m_Setting": 1}}]},
        "b": {"objects": []}}})", folder.Path(), error)) << error;
    std::string before;
    ASSERT_TRUE(ReadStringFromFile(&before, folder / "a"));
    // Here "a" is valid and differs from the one on disk. Were files written as they are built,
    // "a" would hold 2 by the time "b" fails on its string.
    EXPECT_FALSE(DataBuilder::BuildDataFolder(R"({"files": {
        "a": {"objects": [{"class": "PersistTestSettings", "id": 1, "fields": {"m_Setting": 2}}]},
        "b": {"objects": [{"class": "PersistTestSettings", "id": 1, "fields": {"m_Setting": "two"}}]}}})",
                                              folder.Path(), error));
    // The whole message is compared. The line is 3 because the raw string's first line holds only
    // the opening of "files", "a" is on the second and "b" on the third.
    EXPECT_EQ("description:3: file \"b\", object 1 (PersistTestSettings): field \"m_Setting\": expected an integer, not the string \"two\"",
              error);
    std::string after;
    ASSERT_TRUE(ReadStringFromFile(&after, folder / "a"));
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the message when the files
    // differ.
    EXPECT_TRUE(after == before);
}

TEST_F(DataBuilderTest, DataFolderDescriptionWritesEveryFile)
{
    TemporaryFolder folder;
    std::string error;
    // The test does not make the folder "Data" itself, so the build has to create it before it
    // writes the two files.
    ASSERT_TRUE(DataBuilder::BuildFromDescription(R"({"files": {
        "mainData": {"objects": [{"class": "PersistTestSettings", "id": 1, "fields": {"m_Setting": 3}}]},
        "level0": {"objects": []}}})", folder / "Data", error)) << error;
    EXPECT_TRUE(IsFileCreated(folder / "Data/mainData"));
    EXPECT_TRUE(IsFileCreated(folder / "Data/level0"));
    EXPECT_FALSE(DataBuilder::BuildFromDescription(R"({"files": {
        "level0": {"objects": 3}}})", folder / "Data", error));
    EXPECT_EQ("description:2: file \"level0\": \"objects\" must be an array", error);
}
} // namespace

namespace
{
// The outer list holds levels and the inner ones their files: two levels with one and two files,
// so a count of files would give 3 where 2 is expected.
TEST_F(DataBuilderTest, WebStreamDescriptionBuildsAContainerLevelByLevel)
{
    std::vector<UInt8> bytes;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildWebStream(R"({"webStream": {"compressed": false, "levels": [
        [{"name": "BuildPlayer-A", "file": {"objects": [{"class": "PersistTestAsset", "id": 1}]}}],
        [{"name": "BuildPlayer-B", "file": {"objects": []}}, {"name": "BuildPlayer-C", "file": {"objects": []}}]]}})",
                                            bytes, error)) << error;
    WebStreamHeader header;
    // Asserted, since the checks after it read header fields that mean nothing if the parse
    // failed.
    ASSERT_EQ(kWebStreamHeaderParsed, ParseWebStreamHeader(header, bytes.data(), bytes.data() + bytes.size()));
    EXPECT_FALSE(header.compressed);
    ASSERT_EQ(2u, header.levelCount);
    // Ends are counted from the start of the data and not per level, so the second level's end
    // lies beyond the first's.
    EXPECT_LT(header.levels[0].dataEnd, header.levels[1].dataEnd);
    // With compression off, the header and the body up to the last level's end account for the
    // whole container, with no byte left over.
    EXPECT_EQ(bytes.size(), header.headerSize + header.levels[1].bodyEnd);

    EXPECT_FALSE(DataBuilder::BuildWebStream(R"({"webStream": {"levels": [[{"name": "X", "file": {"objects": 1}}]]}})", bytes, error));
    EXPECT_EQ("description:1: file \"X\": \"objects\" must be an array", error);
}

// A file built before goes into a container as it is ("copy", a path from
// the source folder); one that cannot be read is named.
TEST_F(DataBuilderTest, WebStreamFileCanBeACopyOfAFileBuiltBefore)
{
    TemporaryFolder folder;
    // These bytes are no serialized file, and they include a zero and 0xff, so parsing them or
    // treating them as text would fail or change them.
    const std::vector<UInt8> level = {'l', 'e', 'v', 'e', 'l', 0, 1, 2, 0xff};
    DataBuilder::WriteBytesToFile(folder / "level0", level);
    std::vector<UInt8> bytes;
    std::string error;
    // Compression has to be off for the search below to find the file's bytes unchanged in the
    // container.
    ASSERT_TRUE(DataBuilder::BuildWebStream(R"({"webStream": {"compressed": false, "levels": [
        [{"name": "BuildPlayer-Copy", "copy": "level0"}]]}})", bytes, error, folder.Path())) << error;
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), level.begin(), level.end()));
    EXPECT_FALSE(DataBuilder::BuildWebStream(R"({"webStream": {"levels": [[{"name": "X", "copy": "gone"}]]}})", bytes,
                                             error, folder.Path()));
    // The message gives the path already joined to the source folder, not the bare "gone" of the
    // description.
    EXPECT_NE(std::string::npos, error.find("cannot read the file \"" + (folder / "gone") + "\" to copy")) << error;
}
} // namespace
