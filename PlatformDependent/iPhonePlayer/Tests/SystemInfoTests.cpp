/*
 * Tests the device, language, network, version and folder queries of the player. Pure lookup
 * functions are checked with tables of inputs and results, while functions that ask the host are
 * compared with the same facts fetched directly from the system. Several settings, such as the
 * screen scale, bundle path and copy buffer, are process-wide, so tests that change them put them
 * back at the end; later tests count on the starting values. The user folder tests save and
 * restore the environment variables they change.
 */
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// The returned string is a copy, so it outlives the local struct.
std::string UnameMachine()
{
    utsname names;
    uname(&names);
    return names.machine;
}

// ---------------------------------------------------------------------------
// Tables

TEST(SystemInfo, DeviceGenerationTable)
{
    struct Case
    {
        const char* machine;
        int generation;
    };
    // A known name maps to its own number. The number after the comma matters too: "iPad2,4" gives
    // 10 but "iPad2,5" gives 15. An unlisted model still counts by its prefix, 10001 for iPhone,
    // 10002 for iPad and 10003 for iPod, and a name with none of these prefixes gives 0.
    const Case cases[] = {
        {"iPhone1,1", 1}, {"iPhone1,2", 2}, {"iPhone2,1", 3}, {"iPhone3,1", 8}, {"iPhone3,3", 8},
        {"iPhone4,1", 11}, {"iPhone5,2", 13}, {"iPod1,1", 4}, {"iPod2,1", 5}, {"iPod3,1", 6},
        {"iPod4,1", 9}, {"iPod5,1", 14}, {"iPad1,1", 7},
        {"iPad2,1", 10}, {"iPad2,4", 10}, {"iPad2,5", 15}, {"iPad2,7", 15},
        {"iPad3,1", 12}, {"iPad3,3", 12}, {"iPad3,4", 16},
        {"iPhone6,1", 10001}, {"iPhone1,3", 10001}, {"iPad4,1", 10002}, {"iPod7,1", 10003},
        {"iPod1,2", 10003}, {"AppleTV2,1", 0}, {"x86_64", 0}, {"aarch64", 0}, {"", 0}, {nullptr, 0},
        {"iPad2,", 10}, // no number after the prefix reads as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.generation, DeviceGenerationFromMachineName(c.machine)) << (c.machine ? c.machine : "(null)");
}

TEST(SystemInfo, DeviceGenerationOfThisHostComesFromItsMachineName)
{
    const int generation = GetIOSDeviceGeneration();
    // Holds on whatever machine runs the test: a host that reports "x86_64" gives 0 on both sides.
    EXPECT_EQ(DeviceGenerationFromMachineName(UnameMachine().c_str()), generation);
    EXPECT_EQ(generation, GetIOSDeviceGeneration());
}

TEST(SystemInfo, SystemLanguageTable)
{
    struct Case
    {
        const char* code;
        SystemLanguage language;
    };
    // Letter case does not matter ("HR", "De"), and neither does what follows the two-letter code
    // ("pt-PT", "en_US.UTF-8"). The older codes "iw" and "in" give the same languages as "he" and
    // "id", and Croatian and Serbian share one value. Text that is too short or matches no code is
    // unknown, as is null.
    const Case cases[] = {
        {"af", kSystemLanguageAfrikaans}, {"ar", kSystemLanguageArabic}, {"eu", kSystemLanguageBasque},
        {"be", kSystemLanguageBelarusian}, {"bg", kSystemLanguageBulgarian}, {"ca", kSystemLanguageCatalan},
        {"zh-Hans", kSystemLanguageChinese}, {"HR", kSystemLanguageSerboCroatian}, {"cs", kSystemLanguageCzech},
        {"da", kSystemLanguageDanish}, {"nl", kSystemLanguageDutch}, {"en_US.UTF-8", kSystemLanguageEnglish},
        {"et", kSystemLanguageEstonian}, {"fo", kSystemLanguageFaroese}, {"fi", kSystemLanguageFinnish},
        {"fr", kSystemLanguageFrench}, {"De", kSystemLanguageGerman}, {"el", kSystemLanguageGreek},
        {"he", kSystemLanguageHebrew}, {"iw", kSystemLanguageHebrew}, {"hu", kSystemLanguageHungarian},
        {"is", kSystemLanguageIcelandic}, {"id", kSystemLanguageIndonesian}, {"in", kSystemLanguageIndonesian},
        {"it", kSystemLanguageItalian}, {"ja", kSystemLanguageJapanese}, {"ko", kSystemLanguageKorean},
        {"lv", kSystemLanguageLatvian}, {"lt", kSystemLanguageLithuanian}, {"no", kSystemLanguageNorwegian},
        {"pl", kSystemLanguagePolish}, {"pt-PT", kSystemLanguagePortuguese}, {"ro", kSystemLanguageRomanian},
        {"ru", kSystemLanguageRussian}, {"sr", kSystemLanguageSerboCroatian}, {"sk", kSystemLanguageSlovak},
        {"sl", kSystemLanguageSlovenian}, {"es", kSystemLanguageSpanish}, {"sv", kSystemLanguageSwedish},
        {"th", kSystemLanguageThai}, {"tr", kSystemLanguageTurkish}, {"uk", kSystemLanguageUkrainian},
        {"vi", kSystemLanguageVietnamese},
        {"sw", kSystemLanguageUnknown}, {"C.UTF-8", kSystemLanguageUnknown}, {"POSIX", kSystemLanguageUnknown},
        {"e", kSystemLanguageUnknown}, {"", kSystemLanguageUnknown}, {nullptr, kSystemLanguageUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.language, SystemLanguageFromCode(c.code)) << (c.code ? c.code : "(null)");
}

TEST(SystemInfo, SystemLanguageIsComputedOnceAndValid)
{
    const SystemLanguage language = GetSystemLanguage();
    // The language depends on the host, so only the range and the agreement between the two entry
    // points can be checked.
    EXPECT_GE((int)language, 0);
    EXPECT_LE((int)language, 40);
    EXPECT_EQ(language, GetSystemLanguage());
    EXPECT_EQ(language, SystemInfo::GetSystemLanguage());
}

TEST(SystemInfo, ReachabilityFromFlagsTable)
{
    struct Case
    {
        bool read;
        uint32_t flags;
        NetworkReachability expected;
    };
    const uint32_t reachable = kReachabilityFlagReachable;
    const uint32_t required = kReachabilityFlagConnectionRequired;
    const uint32_t wwan = kReachabilityFlagIsWWAN;
    // Without a successful read or the reachable flag the answer is not reachable, even if the
    // WWAN flag is set. A required connection rules out the local network, but not the carrier
    // network: reachable | required is unreachable, and adding wwan makes it reachable by carrier.
    const Case cases[] = {
        {false, reachable, kNotReachable},
        {true, 0, kNotReachable},
        {true, wwan, kNotReachable},
        {true, reachable, kReachableViaLocalAreaNetwork},
        {true, reachable | required, kNotReachable},
        {true, reachable | wwan, kReachableViaCarrierDataNetwork},
        {true, reachable | wwan | required, kReachableViaCarrierDataNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ReachabilityFromFlags(c.read, c.flags)) << c.read << " " << std::hex << c.flags;
}

TEST(SystemInfo, InternetReachabilityIsAScriptValue)
{
    const int reachability = GetInternetReachability();
    // The result is a plain int and depends on the host's network, so the test accepts the whole
    // range of valid values.
    EXPECT_GE(reachability, 0);
    EXPECT_LE(reachability, 2);
}

TEST(SystemInfo, ScreenDPITable)
{
    struct Case
    {
        const char* machine;
        int generation;
        float scale;
        float dpi;
    };
    // The result is a base density times the scale: 130 * 2 = 260 for "iPad3,4" and 160 * 2 = 320
    // for "iPhone4,1". The iPad mini has a base of its own, 167, and machines that are not iPads
    // use 160, a null name included.
    const Case cases[] = {
        {"iPad2,5", 15, 1.0f, 167.0f}, // iPad mini
        {"iPad2,1", 10, 1.0f, 130.0f},
        {"iPad3,4", 16, 2.0f, 260.0f},
        {"iPhone4,1", 11, 2.0f, 320.0f}, // retina iPhone
        {"iPod3,1", 6, 1.0f, 160.0f},
        {"x86_64", 0, 1.0f, 160.0f},
        {nullptr, 0, 1.0f, 160.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.dpi, ScreenDPIForMachine(c.machine, c.generation, c.scale)) << (c.machine ? c.machine : "(null)");
}

TEST(SystemInfo, ScreenDPIFollowsTheMainScreenScale)
{
    // Assumes that the scale is 1 when the test starts, so a test that changes it has to set it
    // back, as the end of this one does.
    const float atScaleOne = GetScreenDPI();
    EXPECT_GT(atScaleOne, 0.0f);
    SetMainScreenScale(2.0f);
    EXPECT_EQ(2.0f * atScaleOne, GetScreenDPI());
    SetMainScreenScale(1.0f);
    EXPECT_EQ(atScaleOne, GetScreenDPI());
}

TEST(SystemInfo, VersionComparisonTable)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
    };
    // Parts are compared as numbers, not as text: "4.10" is above "4.9" because 10 > 9, and "007"
    // equals "7". When one version is a prefix of the other, the longer one is greater.
    // "6.1.0-18-amd64" against "5.0" is settled by the first part, so a kernel release string can
    // be compared. Null counts as empty.
    const Case cases[] = {
        {"4.3", "5.0", -1}, {"5.0", "4.3", 1}, {"4.3", "4.3", 0}, {"10.0", "9.9", 1},
        {"4.10", "4.9", 1}, {"4.3.1", "4.3", 1}, {"4.3", "4.3.1", -1}, {"6.1.0-18-amd64", "5.0", 1},
        {"", "", 0}, {"", "1", -1}, {"a", "b", -1}, {"007", "7", 0}, {nullptr, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, CompareVersionsNumerically(c.a, c.b)) << (c.a ? c.a : "(null)") << " vs " << c.b;
}

TEST(SystemInfo, SystemVersionWindow)
{
    // The bounds are far enough apart to hold for whatever version the host reports; a window from
    // 0 to 0 leaves no room for one.
    EXPECT_TRUE(IsSystemVersionInRange("0", "100000"));
    EXPECT_FALSE(IsSystemVersionInRange("100000", "100001"));
    EXPECT_FALSE(IsSystemVersionInRange("0", "0"));
}

// ---------------------------------------------------------------------------
// Values of this host

TEST(SystemInfo, HostValuesArePlausibleAndStable)
{
    // The number of online processors is read directly, so the count must leave out processors
    // that are switched off.
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    EXPECT_GE(QueryProcessorCount(), 1);
    EXPECT_EQ(online, QueryProcessorCount());
    EXPECT_EQ(QueryProcessorCount(), SystemInfo::GetProcessorCount());

    const int memory = GetPhysicalMemoryMB();
    EXPECT_GT(memory, 16);
    EXPECT_EQ(memory, GetPhysicalMemoryMB());
    EXPECT_EQ(memory, SystemInfo::GetSystemMemorySizeMB());
    // The product is formed before the shift, which turns bytes into megabytes: 2097152 pages of
    // 4096 bytes give 8192. The cast makes the multiplication 64 bits wide even where long is not.
    const long long pagesMB = (long long)sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20;
    // The tolerance of 2 MB allows for a different source or rounding of the same amount.
    EXPECT_NEAR((double)pagesMB, (double)memory, 2.0);

    // gethostname need not terminate a name it cuts off. Zeroing the buffer and passing one byte
    // less keeps a terminator at the end.
    char hostName[256] = {};
    gethostname(hostName, sizeof(hostName) - 1);
    const std::string name = GetDeviceName();
    EXPECT_EQ(std::string(hostName), name);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(GetDeviceName(), GetDeviceName());

    const std::string model = GetDeviceModel();
    EXPECT_FALSE(model.empty());
    EXPECT_EQ(model, GetDeviceModel());
}

TEST(SystemInfo, BundlePathDefaultsToTheExecutableFolder)
{
    // readlink adds no terminator, so the zeroed buffer and the size less one provide it.
    char executable[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof(executable) - 1), 0);
    const std::string folder = std::string(executable).substr(0, std::string(executable).rfind('/'));

    // Expects that no earlier test left a bundle path set, which is why this one ends by going
    // back to the default.
    EXPECT_EQ(folder, GetBundlePath());
    SetBundlePath("/srv/game");
    EXPECT_EQ("/srv/game", GetBundlePath());
    SetBundlePath("");
    EXPECT_EQ(folder, GetBundlePath());
}

TEST(SystemInfo, DataFolderIsTheBundlesDataUnlessTheFolderOfAnotherNameIsGiven)
{
    SetBundlePath("/srv/game");
    EXPECT_EQ("/srv/game/Data", GetDataFolderPath());
    // An explicit data folder takes the place of the bundle path plus "/Data". Both settings are
    // reset at the end because they outlive the test.
    SetDataFolderPath("/srv/game/TestData");
    EXPECT_EQ("/srv/game/TestData", GetDataFolderPath());
    SetDataFolderPath("");
    SetBundlePath("");
}

TEST(SystemInfo, CopyBufferStaysInTheProcess)
{
    EXPECT_EQ("", GetSystemCopyBuffer());
    SetSystemCopyBuffer("abc");
    EXPECT_EQ("abc", GetSystemCopyBuffer());
    // The explicit length 3 keeps the nul and the "b" after it. A buffer that handled the text as
    // a C string would give back only "a".
    const std::string binary("a\0b", 3);
    SetSystemCopyBuffer(binary);
    EXPECT_EQ(binary, GetSystemCopyBuffer());
    SetSystemCopyBuffer("");
}

TEST(SystemInfo, ScreenSleepFlag)
{
    // Sleep is allowed at the start, so the test ends by allowing it again.
    EXPECT_TRUE(IsScreenSleepAllowed());
    SetScreenSleepAllowed(false);
    EXPECT_FALSE(IsScreenSleepAllowed());
    SetScreenSleepAllowed(true);
    EXPECT_TRUE(IsScreenSleepAllowed());
}

TEST(SystemInfo, SkipBackupAttributeMarksTheFile)
{
    TempFolder temp;
    const std::string path = temp / "cached";
    // The unnamed stream is destroyed at the end of this statement, so the data is written and the
    // file closed before the attribute is set.
    std::ofstream(path) << "data";

    const int result = SetSkipBackupAttribute(path.c_str());
    // errno is read straight after the call, since another library call in between could change
    // it. A file system without user attributes skips the test instead of failing it.
    if (result != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    ASSERT_EQ(0, result);
    char value[16] = {};
    // getxattr returns the value's length: 5 for "false", so no terminator is stored. The zeroed
    // array supplies the one that the string comparison needs.
    ASSERT_EQ(5, getxattr(path.c_str(), "user.xdg.robots.backup", value, sizeof(value)));
    EXPECT_STREQ("false", value);

    EXPECT_NE(0, SetSkipBackupAttribute((temp / "missing").c_str()));
    EXPECT_NE(0, SetSkipBackupAttribute(nullptr));
}

// ---------------------------------------------------------------------------
// User folders under the different environments.

class UserFolderTest : public ::testing::Test
{
protected:
    // Remembers whether each variable was set as well as its value, because a variable that is
    // unset differs from one that is set to nothing. The text is copied, as the pointer from
    // getenv may not stay valid once the environment changes.
    void SetUp() override
    {
        for (const char* name : kVariables)
        {
            const char* value = getenv(name);
            m_Saved.push_back(value != nullptr ? std::make_pair(true, std::string(value)) : std::make_pair(false, std::string()));
        }
    }
    void TearDown() override
    {
        // m_Saved was filled in the order of kVariables, so the same index names the same
        // variable.
        for (size_t i = 0; i < m_Saved.size(); ++i)
        {
            if (m_Saved[i].first)
                setenv(kVariables[i], m_Saved[i].second.c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        SetUserFolder("");
    }

    // A test in this fixture that changes another variable has to add it here, or the change leaks
    // into later tests.
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ORDEL_USER_FOLDER"};
    std::vector<std::pair<bool, std::string>> m_Saved;
    TempFolder m_Temp;
};

TEST_F(UserFolderTest, FoldersFollowTheEnvironmentAndAreCreated)
{
    struct Case
    {
        const char* name;
        const char* home;
        const char* dataHome;  // null: unset
        const char* cacheHome; // null: unset
        const char* userFolder; // ORDEL_USER_FOLDER, null: unset
        const char* documents; // expected, relative to the temporary folder
        const char* library;
        const char* caches;
    };
    // HOME alone gives the folders under .local/share and .cache. Absolute XDG folders replace
    // these, relative ones are ignored, and ORDEL_USER_FOLDER wins over both and also moves the
    // caches into "user/Library/Caches".
    const Case cases[] = {
        {"home only", "home", nullptr, nullptr, nullptr,
         "home/.local/share/OrdelPlayer/Documents", "home/.local/share/OrdelPlayer/Library", "home/.cache/OrdelPlayer"},
        {"XDG folders", "home", "data", "cache", nullptr,
         "data/OrdelPlayer/Documents", "data/OrdelPlayer/Library", "cache/OrdelPlayer"},
        {"relative XDG folders are ignored", "home", "relative/data", "relative/cache", nullptr,
         "home/.local/share/OrdelPlayer/Documents", "home/.local/share/OrdelPlayer/Library", "home/.cache/OrdelPlayer"},
        {"user folder variable", "home", "data", "cache", "user",
         "user/Documents", "user/Library", "user/Library/Caches"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first letter decides the form: a name starting with 'r' is passed on as a relative
        // path, other names are placed in the temporary folder. A new row that means an absolute
        // folder must not start with 'r'.
        auto setOrUnset = [this](const char* variable, const char* relative)
        {
            if (relative == nullptr)
                unsetenv(variable);
            else if (relative[0] == 'r') // kept relative on purpose
                setenv(variable, relative, 1);
            else
                setenv(variable, (m_Temp / relative).c_str(), 1);
        };
        setOrUnset("HOME", c.home);
        setOrUnset("XDG_DATA_HOME", c.dataHome);
        setOrUnset("XDG_CACHE_HOME", c.cacheHome);
        setOrUnset("ORDEL_USER_FOLDER", c.userFolder);

        EXPECT_EQ(m_Temp / c.documents, GetDocumentsDirectory());
        EXPECT_EQ(m_Temp / c.library, GetLibraryDirectory());
        EXPECT_EQ(m_Temp / c.caches, GetCachesDirectory());
        // Checked after the getters ran, because asking for a folder is what creates it.
        EXPECT_TRUE(IsDirectoryCreated(m_Temp / c.documents));
        EXPECT_TRUE(IsDirectoryCreated(m_Temp / c.library));
        EXPECT_TRUE(IsDirectoryCreated(m_Temp / c.caches));
        // Asking again gives the same folders.
        EXPECT_EQ(m_Temp / c.documents, GetUserDirectoryPath(kUserDirectoryDocuments));
        EXPECT_EQ(m_Temp / c.caches, GetUserDirectoryPath(kUserDirectoryCaches));
    }
}

TEST_F(UserFolderTest, SetUserFolderWinsOverTheEnvironment)
{
    // Both sources are set at once, so the first answers show which one wins and those after the
    // reset show that the variable takes over again.
    setenv("ORDEL_USER_FOLDER", (m_Temp / "from-env").c_str(), 1);
    SetUserFolder(m_Temp / "set");
    EXPECT_EQ(m_Temp / "set/Documents", GetDocumentsDirectory());
    EXPECT_EQ(m_Temp / "set/Library/Caches", GetCachesDirectory());
    SetUserFolder("");
    EXPECT_EQ(m_Temp / "from-env/Documents", GetDocumentsDirectory());
    EXPECT_EQ("", GetUserDirectoryPath(1)); // a kind the engine never asks for
}

TEST_F(UserFolderTest, FolderThatCannotBeMadeIsStillNamed)
{
    // A file in the way: the path is answered and the caller finds no folder.
    const std::string blocker = m_Temp / "blocker";
    std::ofstream(blocker) << "x";
    // The folder would have to lie below a regular file, so creating it fails for every user, root
    // included.
    SetUserFolder(blocker);
    EXPECT_EQ(blocker + "/Documents", GetDocumentsDirectory());
    EXPECT_FALSE(IsDirectoryCreated(blocker + "/Documents"));
}
} // namespace
