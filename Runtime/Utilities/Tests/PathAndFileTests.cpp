/*
 * Checks the path helpers, which work on text alone, and the file helpers, which need a real disk.
 * The path tests are tables of inputs and exact results. The file tests share the FileTest
 * fixture: SetUp makes a new folder under /tmp, the tests build what they need below m_Root, and
 * TearDown deletes the whole tree. Failure cases matter as much as successes here, above all what
 * is left in the output string and on disk afterwards.
 */
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct PathCase
{
    const char* a;
    const char* b;
    const char* joined;
};

TEST(AppendPathName, JoinsWithExactlyOneSlash)
{
    // When one side is empty the other comes back unchanged, so "" and "/b" give "/b" and "a/"
    // keeps its slash. Otherwise the slashes at the joint become one. Doubled slashes already
    // inside a part are not tidied: "a//" and "b" give "a//b".
    const PathCase cases[] = {
        {"", "b", "b"},
        {"a", "", "a"},
        {"", "", ""},
        {"", "/b", "/b"},
        {"a/", "", "a/"},
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "/b", "a/b"},
        {"a/", "/b", "a/b"},
        {"/", "b", "/b"},
        {"/", "/b", "/b"},
        {"a", "/", "a/"},
        {"/data/app", "Data", "/data/app/Data"},
        {"Data", "Raw/file.txt", "Data/Raw/file.txt"},
        {"a//", "b", "a//b"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(c.joined, AppendPathName(c.a, c.b)) << '"' << c.a << "\" + \"" << c.b << '"';
}

// A path with n slashes gives n + 1 parts, and empty ones are kept. "a//b/" has three slashes and
// gives four parts; the empty path still gives one empty part, not an empty list.
TEST(PathComponents, SplitKeepsEveryPartInOrder)
{
    const struct
    {
        const char* path;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"UI/List/Item 4", {"UI", "List", "Item 4"}},
        {"/Room/Lever", {"", "Room", "Lever"}},
        {"a//b/", {"a", "", "b", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parts, SplitPathName(c.path)) << c.path;
}

// The path is cut at its last slash, which belongs to neither half. "a" and "/a" both give "" and
// "a", so the two halves cannot tell a relative path from one in the root folder.
TEST(PathComponents, DeleteAndGetLast)
{
    struct Case
    {
        const char* path;
        const char* withoutLast;
        const char* last;
    } cases[] = {
        {"a/b/c", "a/b", "c"},
        {"a", "", "a"},
        {"", "", ""},
        {"/a", "", "a"},
        {"a/b/", "a/b", ""},
        {"/", "", ""},
        {"/data/app/level0", "/data/app", "level0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.withoutLast, DeleteLastPathNameComponent(c.path)) << c.path;
        EXPECT_EQ(c.last, GetLastPathNameComponent(c.path)) << c.path;
    }
}

// The last dot after the last slash counts. "a.b/c" has no extension because its dot is in the
// folder's name, and ".hidden" is all extension with nothing left before it.
TEST(PathComponents, ExtensionOfTheLastComponent)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* without;
    } cases[] = {
        {"Textures/crate.png", "png", "Textures/crate"},
        {"Levels/Main.level.json", "json", "Levels/Main.level"},
        {"a.b/c", "", "a.b/c"},
        {"plain", "", "plain"},
        {".hidden", "hidden", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.extension, GetPathNameExtension(c.path)) << c.path;
        EXPECT_EQ(c.without, DeletePathNameExtension(c.path)) << c.path;
    }
}

// Has the signature nftw asks for. A result other than 0, as remove gives on failure, ends the
// walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array and not a pointer to a literal, because mkdtemp replaces the six X's in
        // place with the name it has chosen.
        char pattern[] = "/tmp/ordel-file-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Root = pattern;
    }
    void TearDown() override
    {
        // FTW_DEPTH visits the contents before their folder, which remove needs since it cannot
        // delete a folder that is not empty. FTW_PHYS keeps the walk from following links, so a
        // link is deleted and its target left alone.
        nftw(m_Root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    // Writes by size in binary mode, so zero bytes inside the data are kept. A failed ASSERT
    // leaves this helper but not the test that called it.
    void WriteFile(const std::string& path, const std::string& data)
    {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        fwrite(data.data(), 1, data.size(), file);
        fclose(file);
    }
    std::string m_Root;
};

TEST_F(FileTest, CreateDirectoryRecursiveMakesMissingParents)
{
    std::string deep = m_Root + "/one/two/three";
    EXPECT_FALSE(IsDirectoryCreated(deep));
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    EXPECT_TRUE(IsDirectoryCreated(m_Root + "/one/two"));
    EXPECT_TRUE(IsDirectoryCreated(deep));
    // An existing folder is fine; so is a trailing slash.
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    EXPECT_TRUE(CreateDirectoryRecursive(m_Root + "/four/"));
    EXPECT_TRUE(IsDirectoryCreated(m_Root + "/four"));
}

// A file in the way is an error both as the last part of the path and as a parent of it. The empty
// path is refused too.
TEST_F(FileTest, CreateDirectoryRecursiveFailsOnAFile)
{
    WriteFile(m_Root + "/file", "x");
    EXPECT_FALSE(CreateDirectoryRecursive(m_Root + "/file"));
    EXPECT_FALSE(CreateDirectoryRecursive(m_Root + "/file/below"));
    EXPECT_FALSE(IsDirectoryCreated(m_Root + "/file/below"));
    EXPECT_FALSE(CreateDirectoryRecursive(""));
}

TEST_F(FileTest, IsFileCreatedOnlyForRegularFiles)
{
    WriteFile(m_Root + "/data.bin", "abc");
    EXPECT_TRUE(IsFileCreated(m_Root + "/data.bin"));
    EXPECT_FALSE(IsFileCreated(m_Root));
    EXPECT_FALSE(IsFileCreated(m_Root + "/missing"));
    EXPECT_TRUE(IsDirectoryCreated(m_Root));
    EXPECT_FALSE(IsDirectoryCreated(m_Root + "/data.bin"));
}

TEST_F(FileTest, ReadStringFromFileReadsEveryByte)
{
    // The length is given because a plain literal would end at the first zero byte. The text has 4
    // + 1 + 6 + 1 + 5 = 17 characters, and the 18th is the literal's own terminating zero.
    std::string data("head\0middle\xff tail", 18);
    data += std::string(200000, 'z'); // more than one read chunk
    WriteFile(m_Root + "/blob", data);
    std::string read = "old";
    ASSERT_TRUE(ReadStringFromFile(&read, m_Root + "/blob"));
    EXPECT_EQ(data, read);

    WriteFile(m_Root + "/empty", "");
    // An empty file is a success, and the string still holds the large blob, so this also shows
    // that old contents are replaced.
    ASSERT_TRUE(ReadStringFromFile(&read, m_Root + "/empty"));
    EXPECT_TRUE(read.empty());
}

TEST_F(FileTest, ReadStringFromFileFailsOnMissingFileOrFolder)
{
    std::string read = "old";
    EXPECT_FALSE(ReadStringFromFile(&read, m_Root + "/missing"));
    // The string is emptied on failure as well, so a caller that ignores the result does not go on
    // with old text.
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadStringFromFile(&read, m_Root));
}

TEST_F(FileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    // A FIFO with no writer, a character device that never ends, a link to
    // it and a folder are refused at once; so is a file over the limit.
    WriteFile(m_Root + "/small", "12345");
    // Opening a FIFO for reading normally waits for a writer. With none here, a reader that did
    // not check the type first could hang the test.
    ASSERT_EQ(0, mkfifo((m_Root + "/fifo").c_str(), 0600));
    ASSERT_EQ(0, symlink("/dev/zero", (m_Root + "/zero-link").c_str()));
    ASSERT_EQ(0, symlink((m_Root + "/small").c_str(), (m_Root + "/small-link").c_str()));
    struct Case
    {
        std::string path;
        size_t limit;
        FileReadResult result;
        const char* description;
    };
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4. Links are judged
    // by their target, and a path below a regular file counts as missing.
    const Case cases[] = {
        {m_Root + "/small", 5, kFileRead, "was read"},
        {m_Root + "/small-link", 5, kFileRead, "was read"},
        {m_Root + "/small", 4, kFileTooLarge, "is larger than 4 bytes"},
        {m_Root + "/missing", 100, kFileMissing, "does not exist"},
        {m_Root + "/small/below", 100, kFileMissing, "does not exist"},
        {m_Root + "/fifo", 100, kFileNotRegular, "is not a regular file"},
        {"/dev/zero", 100, kFileNotRegular, "is not a regular file"},
        {m_Root + "/zero-link", 100, kFileNotRegular, "is not a regular file"},
        {m_Root, 100, kFileNotRegular, "is not a regular file"},
    };
    for (const Case& c : cases)
    {
        // Starts with old text so that a failure which left the string alone would be caught.
        std::string read = "old";
        int error = 0;
        const FileReadResult result = ReadRegularFile(c.path, c.limit, &read, &error);
        EXPECT_EQ(c.result, result) << c.path;
        EXPECT_EQ(result == kFileRead ? std::string("12345") : std::string(), read) << c.path;
        EXPECT_EQ("'" + c.path + "' " + c.description, DescribeFileReadResult(result, c.path, c.limit, error));
    }
    // Root can read a file whatever its permission bits say, so the refusal can be tested only as
    // another user.
    if (geteuid() != 0)
    {
        chmod((m_Root + "/small").c_str(), 0);
        std::string read;
        int error = 0;
        EXPECT_EQ(kFileUnreadable, ReadRegularFile(m_Root + "/small", 100, &read, &error));
        EXPECT_EQ(EACCES, error);
    }
}

TEST_F(FileTest, PathToAbsolutePathUsesTheBaseFolder)
{
    // The base folder is shared by the whole process, so it is saved here and put back at the end.
    // The checks between are EXPECTs, which do not leave the test early.
    std::string previous = GetBaseFolder();
    SetBaseFolder(m_Root + "/Data");
    EXPECT_EQ(m_Root + "/Data/level0", PathToAbsolutePath("level0"));
    EXPECT_EQ(m_Root + "/Data/Raw/a.txt", PathToAbsolutePath("Raw/a.txt"));
    EXPECT_EQ("/etc/hosts", PathToAbsolutePath("/etc/hosts"));
    EXPECT_EQ(m_Root + "/Data", PathToAbsolutePath(""));
    SetBaseFolder(previous);
}

// A set of files is replaced whole or not at all: when one cannot be
// written, the others keep their old contents and no temporary file stays.
TEST_F(FileTest, WriteFilesReplacingChangesAllOrNothing)
{
    WriteFile(m_Root + "/a", "old a");
    WriteFile(m_Root + "/b", "old b");
    std::string error;
    // Named strings, because FileContents is given a pointer and a size, and the bytes have to
    // live through the calls.
    const std::string newA = "new a", newB = "new b";
    // The first file could be written, but the second lies in a folder that does not exist. The
    // failure of one must hold back the other.
    EXPECT_FALSE(WriteFilesReplacing({FileContents{m_Root + "/a", newA.data(), newA.size()},
                                      FileContents{m_Root + "/missing/b", newB.data(), newB.size()}},
                                     error));
    EXPECT_EQ("'" + m_Root + "/missing/b' could not be written", error);
    std::string read;
    ASSERT_TRUE(ReadStringFromFile(&read, m_Root + "/a"));
    EXPECT_EQ("old a", read);
    int entries = 0;
    DIR* folder = opendir(m_Root.c_str());
    // Counts names that do not begin with a dot, which leaves out "." and "..". Only a and b may
    // remain; a temporary file with an ordinary name would make it three.
    while (dirent* entry = readdir(folder))
        entries += entry->d_name[0] != '.';
    closedir(folder);
    EXPECT_EQ(2, entries);

    ASSERT_TRUE(WriteFilesReplacing({FileContents{m_Root + "/a", newA.data(), newA.size()},
                                     FileContents{m_Root + "/b", newB.data(), newB.size()}},
                                    error));
    ASSERT_TRUE(ReadStringFromFile(&read, m_Root + "/b"));
    EXPECT_EQ("new b", read);
}
}
