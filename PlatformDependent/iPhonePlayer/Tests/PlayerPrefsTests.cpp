/*
 * Exercises a key-value preferences store on real files in temporary folders, first as separate
 * store objects and then through the process-wide PlayerPrefs interface. Setters change memory and
 * Sync writes the file, so a restart is played by opening a second store on the same path and
 * reading what reached the disk. Problems are checked through captured log messages together with
 * the folder's contents. The small file helpers plant and read raw bytes without going through the
 * store. In the process-wide tests, binding another file path and then the old one again takes the
 * place of the second store.
 */
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Reads in binary so that bytes can be compared exactly. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The path must contain a slash: the part before the last one is created as a folder, and without
// a slash the whole path would be. The stream closes when the function returns, so a store opened
// next sees the full contents.
void WriteFile(const std::string& path, const std::string& contents)
{
    CreateDirectoryRecursive(path.substr(0, path.rfind('/')));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
}

// Names come in the order readdir gives, which is unspecified, so a caller expecting more than one
// entry has to sort them first. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
            if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, ".."))
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

class PlayerPrefsStoreTest : public ::testing::Test
{
protected:
    // The fixture does not create this folder, so a first Sync has to make it; WriteFile makes it
    // for tests that plant a file beforehand.
    std::string Folder() const { return m_Temp / "Preferences"; }
    std::string FilePath() const { return Folder() + "/PlayerPrefs"; }

    // googletest builds a new fixture object for each test, so tests do not see each other's
    // files.
    TempFolder m_Temp;
};

// ---------------------------------------------------------------------------
// Typed reads: each kind reads back only through its own getter; every other
// getter (and a missing key) gives the caller's default. Checked on the live
// store and again on a second store opened on the saved file (a restart).

enum StoredKind
{
    kStoreNothing,
    kStoreInt,
    kStoreFloat,
    kStoreString,
    kStoreBoolTrue,
    kStoreBoolFalse,
};

// What the getters must give for key "k" after one kind was stored. The defaults differ from the
// stored values (7 against 42, -2.5 against 1.5), so a fallback cannot pass as a real read. A bool
// has no column of its own: it is expected through GetInt as 1 or 0, and a stored false is still
// told apart from the default 7.
struct TypedReadCase
{
    StoredKind stored;
    bool hasKey;
    int expectedInt;          // GetInt(key, 7)
    float expectedFloat;      // GetFloat(key, -2.5f)
    const char* expectedText; // GetString(key, "dflt")
};

const TypedReadCase kTypedReadCases[] = {
    {kStoreNothing, false, 7, -2.5f, "dflt"},
    {kStoreInt, true, 42, -2.5f, "dflt"},
    {kStoreFloat, true, 7, 1.5f, "dflt"},
    {kStoreString, true, 7, -2.5f, "abc"},
    {kStoreBoolTrue, true, 1, -2.5f, "dflt"},
    {kStoreBoolFalse, true, 0, -2.5f, "dflt"},
};

void StoreCase(PlayerPrefsStore& store, StoredKind kind)
{
    switch (kind)
    {
        case kStoreNothing: break;
        case kStoreInt: store.SetInt("k", 42); break;
        case kStoreFloat: store.SetFloat("k", 1.5f); break;
        case kStoreString: store.SetString("k", "abc"); break;
        case kStoreBoolTrue: store.SetBool("k", true); break;
        case kStoreBoolFalse: store.SetBool("k", false); break;
    }
}

void ExpectTypedReads(const PlayerPrefsStore& store, const TypedReadCase& c, const char* when)
{
    SCOPED_TRACE(::testing::Message() << "kind " << c.stored << " " << when);
    EXPECT_EQ(c.hasKey, store.HasKey("k"));
    EXPECT_EQ(c.expectedInt, store.GetInt("k", 7));
    // Exact comparison works because 1.5 and -2.5 have exact binary forms.
    EXPECT_EQ(c.expectedFloat, store.GetFloat("k", -2.5f));
    EXPECT_EQ(c.expectedText, store.GetString("k", "dflt"));
}

TEST_F(PlayerPrefsStoreTest, ReadsAreStrictlyTypedBeforeAndAfterRestart)
{
    for (const TypedReadCase& c : kTypedReadCases)
    {
        // Without this, the file saved by the previous row would be loaded and "k" could exist
        // before StoreCase runs. In the first row there is no file and the call has no effect.
        remove(FilePath().c_str());
        {
            PlayerPrefsStore store(FilePath());
            StoreCase(store, c.stored);
            ExpectTypedReads(store, c, "before saving");
            // Nothing stored leaves nothing to save; otherwise the file appears.
            store.SetInt("other", 1);
            ASSERT_TRUE(store.Sync());
        }
        // The first store is already destroyed. The key "other" made sure that a file exists even
        // for the row that stores nothing.
        PlayerPrefsStore restarted(FilePath());
        ExpectTypedReads(restarted, c, "after restart");
    }
}

// A key holds one value of one kind. After SetString the integer 3 must be gone, so GetInt falls
// back to 7 instead of finding a leftover.
TEST_F(PlayerPrefsStoreTest, SettingAnotherKindReplacesTheValue)
{
    PlayerPrefsStore store(FilePath());
    store.SetInt("k", 3);
    store.SetString("k", "x");
    EXPECT_EQ(7, store.GetInt("k", 7));
    EXPECT_EQ("x", store.GetString("k", ""));
    store.SetFloat("k", 2.0f);
    EXPECT_EQ("", store.GetString("k", ""));
    EXPECT_EQ(2.0f, store.GetFloat("k", 0.0f));
}

TEST_F(PlayerPrefsStoreTest, ExtremeNumbersRoundTripExactly)
{
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN, 1920};
    // -0.0f compares equal to 0.0f, and 1e-45f rounds to the smallest denormal. A text form that
    // drops the sign or the last bits would be caught here, which is why the check below compares
    // bytes and not values.
    const float floats[] = {0.0f, -0.0f, FLT_MIN, FLT_MAX, -FLT_MAX, 1e-45f, 0.1f, INFINITY, -INFINITY};
    {
        PlayerPrefsStore store(FilePath());
        for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
            store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < sizeof(floats) / sizeof(floats[0]); ++i)
            store.SetFloat("f" + std::to_string(i), floats[i]);
        // Kept out of the array because the bits of a NaN may vary; it is checked with isnan,
        // since a NaN is not equal even to itself.
        store.SetFloat("nan", NAN);
        ASSERT_TRUE(store.Sync());
    }
    PlayerPrefsStore restarted(FilePath());
    // The default 12345 is in neither list, so a key lost in the file shows up as a mismatch.
    for (size_t i = 0; i < sizeof(ints) / sizeof(ints[0]); ++i)
        EXPECT_EQ(ints[i], restarted.GetInt("i" + std::to_string(i), 12345)) << i;
    for (size_t i = 0; i < sizeof(floats) / sizeof(floats[0]); ++i)
    {
        const float read = restarted.GetFloat("f" + std::to_string(i), 12345.0f);
        EXPECT_EQ(0, memcmp(&floats[i], &read, sizeof(float))) << i << ": " << read;
    }
    EXPECT_TRUE(std::isnan(restarted.GetFloat("nan", 0.0f)));
}

TEST_F(PlayerPrefsStoreTest, KeysAndStringsWithAnyBytesRoundTrip)
{
    // Texts that clash with the file's own syntax: percent escapes, separating spaces, line
    // breaks, the header and the end line. They serve both as keys and as parts of values. The
    // explicit length 10 keeps the nul byte and what follows it, which a plain literal would cut
    // off.
    const std::string oddTexts[] = {
        "",
        " ",
        "a b",
        "  leading and trailing  ",
        "%",
        "%41",
        "100%",
        "line\nbreak",
        "\r\n",
        std::string("nul\0inside", 10),
        std::string(1, '\0'),
        "\xff\xfe\x80",
        "\xc3\xbc\xe2\x82\xac", // UTF-8 text
        "end",
        "OrdelPlayerPrefs 1",
        "s k v",
        "Screenmanager Resolution Width",
        std::string(5000, 'x'),
    };
    {
        PlayerPrefsStore store(FilePath());
        for (const std::string& text : oddTexts)
        {
            // The "s:" prefix keeps the string entries apart from the integer entries stored under
            // the bare text. None of the texts starts with it, so 18 texts give 36 different keys.
            store.SetString("s:" + text, text + "|value");
            store.SetInt(text, (int)text.size());
        }
        ASSERT_TRUE(store.Sync());
    }
    // Every entry is one line: the header, the entries and the end line.
    const std::string file = ReadFile(FilePath());
    const size_t entryCount = 2 * (sizeof(oddTexts) / sizeof(oddTexts[0]));
    // 36 entries plus header and end line make 38 newlines. A raw line break from "line\nbreak" in
    // a key or value would raise the count.
    EXPECT_EQ(entryCount + 2, (size_t)std::count(file.begin(), file.end(), '\n'));

    // The capture has to start before the store opens, because a damaged file is reported while
    // loading.
    LogCapture log;
    PlayerPrefsStore restarted(FilePath());
    EXPECT_EQ(0u, log.Size());
    for (const std::string& text : oddTexts)
    {
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(text + "|value", restarted.GetString("s:" + text, "missing"));
        EXPECT_EQ((int)text.size(), restarted.GetInt(text, -1));
    }
}

TEST_F(PlayerPrefsStoreTest, DeleteKeyAndDeleteAllRemoveEveryKind)
{
    PlayerPrefsStore store(FilePath());
    store.SetInt("Screenmanager Resolution Width", 320);
    store.SetInt("OrdelGraphicsQuality", 2);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "player");
    store.SetBool("kHasRatedApp", true);

    store.DeleteKey("volume");
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(-1.0f, store.GetFloat("volume", -1.0f));
    EXPECT_TRUE(store.HasKey("name"));
    store.DeleteKey("never stored"); // no effect, no complaint

    // Puts the remaining four values on disk, so that the second Sync has to write their removal.
    // Without this save the restarted store would find nothing even if DeleteAll had not reached
    // the file.
    ASSERT_TRUE(store.Sync());
    store.DeleteAll();
    for (const char* key : {"Screenmanager Resolution Width", "OrdelGraphicsQuality", "name", "kHasRatedApp"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    ASSERT_TRUE(store.Sync());

    PlayerPrefsStore restarted(FilePath());
    for (const char* key : {"Screenmanager Resolution Width", "OrdelGraphicsQuality", "name", "kHasRatedApp", "volume"})
        EXPECT_FALSE(restarted.HasKey(key)) << key;
}

TEST_F(PlayerPrefsStoreTest, ValuesNotSyncedAreVisibleButNotOnDisk)
{
    {
        PlayerPrefsStore store(FilePath());
        store.SetInt("saved", 1);
        ASSERT_TRUE(store.Sync());
        // Destroying the store must not save: a destructor that wrote the file would make this key
        // appear after the restart.
        store.SetInt("unsaved", 2);
        EXPECT_EQ(2, store.GetInt("unsaved", 0));
    } // the process "dies" here without another Sync
    PlayerPrefsStore restarted(FilePath());
    EXPECT_EQ(1, restarted.GetInt("saved", 0));
    EXPECT_FALSE(restarted.HasKey("unsaved"));
}

// ---------------------------------------------------------------------------
// Damaged files: reported, kept aside byte for byte under a numbered name,
// replaced at the next Sync.

struct DamagedCase
{
    const char* name;
    std::string contents;
};

TEST_F(PlayerPrefsStoreTest, DamagedFileIsReportedKeptAsideAndReplaced)
{
    const std::string header = "OrdelPlayerPrefs 1\n";
    // The rows with a body each break the format in one place, so a refusal can be pinned on that
    // rule. For instance, 2147483648 is INT_MAX + 1, the short float has seven hex digits where a
    // 32-bit value fills eight, and the repeated key is refused although its two entries are of
    // different kinds.
    const DamagedCase cases[] = {
        {"garbage", "\x01\x02 not a preferences file at all"},
        {"empty file", ""},
        {"foreign header", "OrdelPlayerPrefs 2\ni k 1\nend\n"},
        {"end line missing", header + "i k 1\n"},
        {"last line cut off", header + "i k 1\nen"},
        {"line after the end", header + "i k 1\nend\ni j 2\n"},
        {"integer with letters", header + "i k 12x\nend\n"},
        {"integer overflow", header + "i k 2147483648\nend\n"},
        {"integer with a plus sign", header + "i k +1\nend\n"},
        {"short float", header + "f k 3FC0000\nend\n"},
        {"bad escape", header + "s k %G1\nend\n"},
        {"cut escape", header + "s k %4\nend\n"},
        {"raw byte in key", header + "i k\x80 1\nend\n"},
        {"space in value", header + "s k a b\nend\n"},
        {"unknown kind", header + "x k 1\nend\n"},
        {"bool not 0 or 1", header + "b k 2\nend\n"},
        {"repeated key", header + "i k 1\ns k a\nend\n"},
        {"missing value separator", header + "i k\nend\n"},
    };
    int number = 0;
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each damaged file is kept under the next number: none overwrites another.
        const std::string aside = FilePath() + ".corrupt." + std::to_string(++number);
        // From the second round on, this overwrites the good file that the previous round's Sync
        // wrote.
        WriteFile(FilePath(), c.contents);

        LogCapture log;
        PlayerPrefsStore store(FilePath());
        // An ASSERT, because the next line reads the first message and there must be one.
        ASSERT_EQ(1u, log.Count(kError));
        const std::string message = log.Messages()[0];
        EXPECT_NE(std::string::npos, message.find(FilePath() + "' is damaged")) << message;
        EXPECT_NE(std::string::npos, message.find("moved to '" + aside + "'")) << message;

        // Loading is all or nothing. In "line after the end" a well-formed "i k 1" comes before
        // the damage, and still "k" must be absent.
        EXPECT_FALSE(store.HasKey("k"));
        EXPECT_FALSE(IsFileCreated(FilePath()));
        EXPECT_EQ(c.contents, ReadFile(aside));

        // The replacement is written even though nothing new was stored.
        ASSERT_TRUE(store.Sync());
        EXPECT_TRUE(IsFileCreated(FilePath()));
        // Cleared so that the zero below counts what the reopened store logs, not this round's
        // damage report.
        log.Clear();
        PlayerPrefsStore reopened(FilePath());
        EXPECT_EQ(0u, log.Size());
        EXPECT_EQ(c.contents, ReadFile(aside)); // the damaged copy is left alone
    }
    EXPECT_EQ(cases[0].contents, ReadFile(FilePath() + ".corrupt.1"));
}

// Files that cannot be read are not damaged: they are reported and left
// exactly as they are, and the store never writes over them. A FIFO or a link
// to /dev/zero is refused at once instead of hanging or filling memory.
TEST_F(PlayerPrefsStoreTest, FilesThatCannotBeReadAreReportedAndLeftAlone)
{
    struct Case
    {
        const char* name;
        // Puts the obstacle at the given path. The path must be free, since mkfifo and symlink
        // fail on an existing name; the new temporary folder of each round sees to that.
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // The size row uses kMaxPlayerPrefsBytes + 1, the smallest file over the limit.
    const Case cases[] = {
        {"a folder", [](const std::string& path) { CreateDirectoryRecursive(path); }, "is not a regular file"},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "is not a regular file"},
        {"a link to /dev/zero", [](const std::string& path) { symlink("/dev/zero", path.c_str()); },
         "is not a regular file"},
        {"a file over the size limit",
         [](const std::string& path) { WriteFile(path, std::string(kMaxPlayerPrefsBytes + 1, 'x')); },
         "is larger than"},
    };
    // Copied into a vector so that the permission row can be added at run time. Its mode 0200 lets
    // the owner write but not read; root could read the file anyway and the expected error would
    // not come.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Rights only bind a user other than root.
    if (geteuid() != 0)
        all.push_back({"a file without read permission",
                       [](const std::string& path) { WriteFile(path, "x"), chmod(path.c_str(), 0200); },
                       "could not be read (Permission denied)"});
    for (const Case& c : all)
    {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string path = temp / "PlayerPrefs";
        c.make(path);
        struct stat before;
        // lstat describes the link itself. stat would follow it to /dev/zero and miss a link that
        // had been replaced.
        ASSERT_EQ(0, lstat(path.c_str(), &before));

        LogCapture log;
        PlayerPrefsStore store(path);
        ASSERT_EQ(1u, log.Count(kError));
        EXPECT_NE(std::string::npos, log.Messages()[0].find(c.reason)) << log.Messages()[0];
        EXPECT_NE(std::string::npos, log.Messages()[0].find("left as it is")) << log.Messages()[0];
        // The store still works in memory although it has no file it may write.
        store.SetInt("k", 5);
        EXPECT_EQ(5, store.GetInt("k", 0));
        EXPECT_FALSE(store.Sync());
        EXPECT_EQ(1u, log.Count(kError)); // reported once, when the store opened

        struct stat after;
        ASSERT_EQ(0, lstat(path.c_str(), &after));
        EXPECT_EQ(before.st_mode, after.st_mode);
        // The same inode means the entry is the original one and not a new file with the same
        // mode.
        EXPECT_EQ(before.st_ino, after.st_ino);
        EXPECT_EQ(std::vector<std::string>{"PlayerPrefs"}, FolderEntries(temp.Path()));
    }
}

// Replacing a file by rename needs rights on the folder, not on the file, so the file's own mode
// has to be respected separately. Root gets no exception here, unlike in the permission row above.
TEST_F(PlayerPrefsStoreTest, ReadOnlyFileIsReadButNeverReplaced)
{
    {
        PlayerPrefsStore store(FilePath());
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Sync());
    }
    ASSERT_EQ(0, chmod(FilePath().c_str(), 0444));
    const std::string before = ReadFile(FilePath());

    PlayerPrefsStore store(FilePath());
    EXPECT_EQ(1, store.GetInt("k", 0));
    store.SetInt("k", 2);
    LogCapture log;
    EXPECT_FALSE(store.Sync());
    ASSERT_EQ(1u, log.Count(kError));
    EXPECT_NE(std::string::npos, log.Messages()[0].find("the file is read-only")) << log.Messages()[0];
    EXPECT_EQ(before, ReadFile(FilePath()));
    struct stat info;
    ASSERT_EQ(0, stat(FilePath().c_str(), &info));
    // The mask drops the file type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(0444u, info.st_mode & 07777);
    EXPECT_EQ(std::vector<std::string>{"PlayerPrefs"}, FolderEntries(Folder()));
}

// A save puts a new file in place of the old one, so the mode 0640 survives only if it is carried
// over to the replacement.
TEST_F(PlayerPrefsStoreTest, ReplacedFileKeepsItsPermissions)
{
    {
        PlayerPrefsStore store(FilePath());
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Sync());
    }
    ASSERT_EQ(0, chmod(FilePath().c_str(), 0640));
    PlayerPrefsStore store(FilePath());
    store.SetInt("k", 2);
    ASSERT_TRUE(store.Sync());
    struct stat info;
    ASSERT_EQ(0, stat(FilePath().c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777);
}

TEST_F(PlayerPrefsStoreTest, TemporaryFilesOfAKilledSaveAreRemovedWhenTheStoreOpens)
{
    {
        PlayerPrefsStore store(FilePath());
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Sync());
    }
    // What a save killed before its rename leaves; other files stay.
    WriteFile(FilePath() + ".saving-Ab12Cd", "OrdelPlayerPrefs 1\ni k 9\n");
    WriteFile(FilePath() + ".saving-Zz99Yy", "");
    // The leftovers to remove have six characters after ".saving-", as in Ab12Cd. "notmine" has
    // seven, and "Other" belongs to another base name, so a looser match would delete files that
    // are not the store's.
    WriteFile(Folder() + "/PlayerPrefs.saving-notmine", "x");
    WriteFile(Folder() + "/Other.saving-Ab12Cd", "x");

    PlayerPrefsStore store(FilePath());
    // Still 1: the leftover that says 9 has no end line and must not be taken as the newer value.
    EXPECT_EQ(1, store.GetInt("k", 0));
    std::vector<std::string> entries = FolderEntries(Folder());
    std::sort(entries.begin(), entries.end());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"Other.saving-Ab12Cd", "PlayerPrefs", "PlayerPrefs.saving-notmine"}), entries);
}

// ---------------------------------------------------------------------------
// Write failures: reported, never silent, the old file untouched, retried.

TEST_F(PlayerPrefsStoreTest, UnwritableFolderIsReportedAndRetriedLater)
{
    // A regular file where the folder should be: no one can create the folder.
    const std::string blocker = m_Temp / "blocker";
    WriteFile(blocker, "x");
    const std::string path = blocker + "/Preferences/PlayerPrefs";

    LogCapture openLog;
    PlayerPrefsStore store(path);
    EXPECT_EQ(0u, openLog.Size()); // no file yet is not an error
    store.SetFloat("k", 1.5f);
    {
        LogCapture log;
        // A failed Sync must keep its values marked as unsaved, because the retry below has to
        // write 1.5 with no setter called in between.
        EXPECT_FALSE(store.Sync());
        ASSERT_EQ(1u, log.Count(kError));
        EXPECT_NE(std::string::npos, log.Messages()[0].find("could not be saved to '" + path + "'")) << log.Messages()[0];
    }

    // Once the folder can be made, the next Sync writes what is still unsaved.
    remove(blocker.c_str());
    LogCapture log;
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(0u, log.Size());
    PlayerPrefsStore restarted(path);
    EXPECT_EQ(1.5f, restarted.GetFloat("k", 0.0f));
}

TEST_F(PlayerPrefsStoreTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    {
        PlayerPrefsStore store(FilePath());
        store.SetString("k", "old");
        ASSERT_TRUE(store.Sync());
    }
    const std::string before = ReadFile(FilePath());
    ASSERT_EQ(std::vector<std::string>{"PlayerPrefs"}, FolderEntries(Folder()));

    PlayerPrefsStore store(FilePath());
    // Far larger than the 4096-byte limit set below, so the write is bound to fail partway.
    store.SetString("k", std::string(100000, 'n'));

    // Limit the size of any file this process writes, so the temporary file
    // cannot be completed (the write fails with "File too large").
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &previousLimit));
    rlimit limit = previousLimit;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges.
    limit.rlim_cur = 4096;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    // The results are kept in variables and checked after the limit is lifted, because it applies
    // to every file the process writes, including a test report.
    bool synced;
    size_t errors;
    {
        LogCapture log;
        synced = store.Sync();
        errors = log.Count(kError);
    }
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(synced);
    EXPECT_EQ(1u, errors);
    EXPECT_EQ(before, ReadFile(FilePath()));
    EXPECT_EQ(std::vector<std::string>{"PlayerPrefs"}, FolderEntries(Folder()));

    // Without the limit the same store saves what it holds.
    EXPECT_TRUE(store.Sync());
    PlayerPrefsStore restarted(FilePath());
    EXPECT_EQ(std::string(100000, 'n'), restarted.GetString("k", ""));
    EXPECT_EQ(std::vector<std::string>{"PlayerPrefs"}, FolderEntries(Folder()));
}

// ---------------------------------------------------------------------------
// The process-wide store.

class PlayerPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static PlayerPrefs calls go to this backend, so it is set before a test uses them.
        PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
        ProcessPlayerPrefs::SetFilePath(FilePath());
    }
    void TearDown() override
    {
        // Rebinding first saves pending values to the old path, so it is done while the temporary
        // folder still exists and a user folder set by the test is still in force.
        ProcessPlayerPrefs::SetFilePath(m_Temp / "discarded");
        PlayerPrefs::SetBackend(nullptr);
        SetUserFolder("");
    }
    std::string FilePath() const { return m_Temp / "PlayerPrefs"; }

    TempFolder m_Temp;
};

TEST_F(PlayerPrefsTest, FloatReadAsIntGivesDefaultAndSurvivesRestart)
{
    EXPECT_TRUE(PlayerPrefs::SetFloat("k", 1.5f));
    EXPECT_EQ(7, PlayerPrefs::GetInt("k", 7));
    EXPECT_TRUE(PlayerPrefs::Sync());

    // Reopening the file is what a new process does.
    ProcessPlayerPrefs::SetFilePath(m_Temp / "elsewhere");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ProcessPlayerPrefs::SetFilePath(FilePath());
    EXPECT_EQ(1.5f, PlayerPrefs::GetFloat("k"));
    EXPECT_EQ("", PlayerPrefs::GetString("k"));
}

TEST_F(PlayerPrefsTest, RebindingSavesTheUnsavedValuesFirst)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("OrdelGraphicsQuality", 3));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "a b"));
    // Set on the store object itself but read back below through the static GetInt as 1, which
    // shows that both reach the same values.
    EXPECT_TRUE(GetProcessPlayerPrefs().SetBool("kHasRatedApp", true));
    // No Sync was called, so the values can return only if rebinding wrote them to the old file.
    ProcessPlayerPrefs::SetFilePath(m_Temp / "elsewhere");
    ProcessPlayerPrefs::SetFilePath(FilePath());
    EXPECT_EQ(3, PlayerPrefs::GetInt("OrdelGraphicsQuality"));
    EXPECT_EQ("a b", PlayerPrefs::GetString("name"));
    EXPECT_EQ(1, PlayerPrefs::GetInt("kHasRatedApp"));

    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("OrdelGraphicsQuality"));
    EXPECT_FALSE(PlayerPrefs::HasKey("kHasRatedApp"));
}

TEST_F(PlayerPrefsTest, DefaultFileLivesInTheUserLibraryFolder)
{
    // Set before the default path is asked for, because that path is built from the user folder.
    SetUserFolder(m_Temp / "user");
    EXPECT_EQ(m_Temp / "user/Library/Preferences/PlayerPrefs", ProcessPlayerPrefs::GetDefaultFilePath());

    ProcessPlayerPrefs::SetFilePath("");
    PlayerPrefs::SetInt("k", 9);
    EXPECT_TRUE(PlayerPrefs::Sync());
    EXPECT_TRUE(IsFileCreated(m_Temp / "user/Library/Preferences/PlayerPrefs"));
}
} // namespace
