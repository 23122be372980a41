/*
 * Turns what Linux reports about the host into the device facts the engine asks for, and holds the
 * few settings the player can override. Readers in the unnamed namespace fetch names, folders and
 * interface flags; separate functions such as DeviceGenerationFromMachineName,
 * SystemLanguageFromCode and ReachabilityFromFlags map raw input to numbers and can be called with
 * any input. The settable strings, the scale and the idle flag share gLock, held for short scopes.
 * Generation and language are fixed at the first call, while user folders and reachability are
 * worked out on every call.
 */
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace
{
// Part of the default path to the saved user data; with another name the player would no longer
// find the files it wrote before.
const char* const kApplicationFolderName = "OrdelPlayer";

// Guards the cached strings and the settable folders; the queries are cheap
// and rare, so one lock serves them all.
Mutex gLock;
// An empty path, user folder or device string counts as not set, and its getter then works out a
// default.
std::string gBundlePath;
std::string gDataFolderPath;
std::string gUserFolder;
std::string gDeviceName;
std::string gDeviceModel;
std::string gCopyBuffer;
float gMainScreenScale = 1.0f;
bool gIdleTimerDisabled = false;

std::string MachineName()
{
    utsname names;
    if (uname(&names) != 0)
        return std::string();
    return names.machine;
}

bool BeginsWithText(const std::string& text, const char* prefix)
{
    return text.compare(0, strlen(prefix), prefix) == 0;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// HOME wins over the password database, and an empty HOME counts as unset. The result is empty
// when neither gives a folder.
std::string HomeFolder()
{
    std::string home = EnvironmentValue("HOME");
    if (!home.empty())
        return home;
    passwd entry;
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when no entry matches and then leaves found null, so both are
    // checked. The text of pw_dir lies in buffer and is copied into the result before buffer goes
    // away.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        return found->pw_dir;
    return std::string();
}

// An XDG base folder: the variable when it holds an absolute path (relative
// values are invalid and ignored), else the fallback under the home folder.
std::string XDGFolder(const char* variable, const char* homeRelativeFallback)
{
    std::string value = EnvironmentValue(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    return AppendPathName(home, homeRelativeFallback);
}

// A folder given to SetUserFolder wins over the environment variable. This takes gLock itself, so
// call it without holding the lock.
std::string UserFolderOverride()
{
    {
        Mutex::AutoLock lock(gLock);
        if (!gUserFolder.empty())
            return gUserFolder;
    }
    return EnvironmentValue("ORDEL_USER_FOLDER");
}

// Builds the path only; GetUserDirectoryPath creates the folder. The result is empty for an
// unknown kind or when no home folder is found. With the user folder /tmp/u the caches lie in
// /tmp/u/Library/Caches; without one they are kept apart from Library, under the XDG cache base.
std::string UserDirectoryPathFor(int kind)
{
    std::string userFolder = UserFolderOverride();
    if (!userFolder.empty())
    {
        switch (kind)
        {
            case kUserDirectoryDocuments: return AppendPathName(userFolder, "Documents");
            case kUserDirectoryLibrary: return AppendPathName(userFolder, "Library");
            case kUserDirectoryCaches: return AppendPathName(userFolder, "Library/Caches");
            default: return std::string();
        }
    }

    switch (kind)
    {
        case kUserDirectoryDocuments:
        case kUserDirectoryLibrary:
        {
            std::string data = XDGFolder("XDG_DATA_HOME", ".local/share");
            if (data.empty())
                return std::string();
            std::string appFolder = AppendPathName(data, kApplicationFolderName);
            return AppendPathName(appFolder, kind == kUserDirectoryDocuments ? "Documents" : "Library");
        }
        case kUserDirectoryCaches:
        {
            std::string cache = XDGFolder("XDG_CACHE_HOME", ".cache");
            return cache.empty() ? std::string() : AppendPathName(cache, kApplicationFolderName);
        }
        default:
            return std::string();
    }
}

std::string ExecutableFolder()
{
    char buffer[4096];
    // readlink does not terminate the text, so one byte is kept free for the zero written below.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    buffer[length] = '\0';
    return DeleteLastPathNameComponent(buffer);
}

std::string TrimmedLine(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Text read from sysfs ends with a line end, hence the trimming. A missing file or a blank name
// falls through to uname, which gives for example "Linux x86_64".
std::string QueryDeviceModel()
{
    std::string product;
    if (ReadStringFromFile(&product, "/sys/class/dmi/id/product_name"))
    {
        product = TrimmedLine(product);
        if (!product.empty())
            return product;
    }
    utsname names;
    if (uname(&names) != 0)
        return std::string();
    return std::string(names.sysname) + " " + names.machine;
}

std::string QueryDeviceName()
{
    utsname names;
    if (uname(&names) != 0)
        return std::string();
    return names.nodename;
}

bool IsCellularInterface(const char* name)
{
    return strncmp(name, "wwan", 4) == 0 || strncmp(name, "ppp", 3) == 0 || strncmp(name, "rmnet", 5) == 0;
}

// The reachability flags of the all-zero address, read from the interfaces:
// any usable interface makes it reachable; when all of them are cellular the
// route goes over the carrier network.
bool ReadReachabilityFlags(uint32_t* flags)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool anyUsable = false;
    bool anyLocal = false;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_name == nullptr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        // The list has one entry per address, including link-level ones, so only an interface with
        // an IPv4 or IPv6 address counts.
        if (family != AF_INET && family != AF_INET6)
            continue;
        const unsigned interfaceFlags = entry->ifa_flags;
        // Up is the administrative state and running means the link works; both are needed, and
        // loopback never leads off the machine.
        if ((interfaceFlags & IFF_UP) == 0 || (interfaceFlags & IFF_RUNNING) == 0 || (interfaceFlags & IFF_LOOPBACK) != 0)
            continue;
        anyUsable = true;
        if (!IsCellularInterface(entry->ifa_name))
            anyLocal = true;
    }
    freeifaddrs(list);

    *flags = 0;
    if (anyUsable)
        *flags |= kReachabilityFlagReachable;
    // With wwan0 alone the flags are 0x40002; with wwan0 and eth0 they are 0x2, since one
    // non-cellular interface is enough.
    if (anyUsable && !anyLocal)
        *flags |= kReachabilityFlagIsWWAN;
    return true;
}

// A run of digits starting at *text, read as a number (saturating), with
// *text moved past it.
unsigned long long ReadDigitRun(const char*& text)
{
    unsigned long long value = 0;
    while (*text >= '0' && *text <= '9')
    {
        // No digit is added once the value reaches 10^18, so it stays below 10^19 and cannot
        // overflow 64 bits. The remaining digits are still skipped, leaving the pointer after the
        // whole run.
        if (value < 1000000000000000000ULL)
            value = value * 10 + (unsigned)(*text - '0');
        ++text;
    }
    return value;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// ---------------------------------------------------------------------------

int DeviceGenerationFromMachineName(const char* machineName)
{
    // In the prefixes below the comma matters: "iPhone3," does not match a longer family number
    // such as "iPhone30,1".
    const std::string name = machineName != nullptr ? machineName : "";
    if (name == "iPhone1,1") return 1;
    if (name == "iPhone1,2") return 2;
    if (name == "iPhone2,1") return 3;
    if (BeginsWithText(name, "iPhone3,")) return 8;
    if (BeginsWithText(name, "iPhone4,")) return 11;
    if (BeginsWithText(name, "iPhone5,")) return 13;
    if (name == "iPod1,1") return 4;
    if (name == "iPod2,1") return 5;
    if (name == "iPod3,1") return 6;
    if (name == "iPod4,1") return 9;
    if (BeginsWithText(name, "iPod5,")) return 14;
    if (name == "iPad1,1") return 7;
    // The number after the comma splits this family; offset 6 is just past "iPad2,". So "iPad2,4"
    // gives 10 and "iPad2,5" gives 15.
    if (BeginsWithText(name, "iPad2,"))
        return StringToInt(name.c_str() + 6) <= 4 ? 10 : 15;
    if (BeginsWithText(name, "iPad3,"))
        return StringToInt(name.c_str() + 6) <= 3 ? 12 : 16;
    // These short prefixes also match the known names, so they must stay after the checks above.
    if (BeginsWithText(name, "iPhone")) return kDeviceGenerationUnknowniPhone;
    if (BeginsWithText(name, "iPad")) return kDeviceGenerationUnknowniPad;
    if (BeginsWithText(name, "iPod")) return kDeviceGenerationUnknowniPod;
    return kDeviceGenerationUnknown;
}

int GetIOSDeviceGeneration()
{
    static const int generation = DeviceGenerationFromMachineName(MachineName().c_str());
    return generation;
}

SystemLanguage SystemLanguageFromCode(const char* code)
{
    // The tests run left to right, so nothing past the terminator is read. The one-letter locale
    // "C" ends here as unknown.
    if (code == nullptr || code[0] == '\0' || code[1] == '\0')
        return kSystemLanguageUnknown;
    struct Entry
    {
        const char* code;
        SystemLanguage language;
    };
    // Order matters only in that the first match wins; "hr" and "sr" share a number.
    static const Entry kTable[] = {
        {"af", kSystemLanguageAfrikaans}, {"ar", kSystemLanguageArabic}, {"eu", kSystemLanguageBasque},
        {"be", kSystemLanguageBelarusian}, {"bg", kSystemLanguageBulgarian}, {"ca", kSystemLanguageCatalan},
        {"zh", kSystemLanguageChinese}, {"hr", kSystemLanguageSerboCroatian}, {"cs", kSystemLanguageCzech},
        {"da", kSystemLanguageDanish}, {"nl", kSystemLanguageDutch}, {"en", kSystemLanguageEnglish},
        {"et", kSystemLanguageEstonian}, {"fo", kSystemLanguageFaroese}, {"fi", kSystemLanguageFinnish},
        {"fr", kSystemLanguageFrench}, {"de", kSystemLanguageGerman}, {"el", kSystemLanguageGreek},
        {"he", kSystemLanguageHebrew}, {"iw", kSystemLanguageHebrew}, {"hu", kSystemLanguageHungarian},
        {"is", kSystemLanguageIcelandic}, {"id", kSystemLanguageIndonesian}, {"in", kSystemLanguageIndonesian},
        {"it", kSystemLanguageItalian}, {"ja", kSystemLanguageJapanese}, {"ko", kSystemLanguageKorean},
        {"lv", kSystemLanguageLatvian}, {"lt", kSystemLanguageLithuanian}, {"no", kSystemLanguageNorwegian},
        {"pl", kSystemLanguagePolish}, {"pt", kSystemLanguagePortuguese}, {"ro", kSystemLanguageRomanian},
        {"ru", kSystemLanguageRussian}, {"sr", kSystemLanguageSerboCroatian}, {"sk", kSystemLanguageSlovak},
        {"sl", kSystemLanguageSlovenian}, {"es", kSystemLanguageSpanish}, {"sv", kSystemLanguageSwedish},
        {"th", kSystemLanguageThai}, {"tr", kSystemLanguageTurkish}, {"uk", kSystemLanguageUkrainian},
        {"vi", kSystemLanguageVietnamese},
    };
    // Only two letters count, so "pt_PT" and "PT" both find Portuguese.
    const char first = ToLower(code[0]);
    const char second = ToLower(code[1]);
    for (const Entry& entry : kTable)
        if (entry.code[0] == first && entry.code[1] == second)
            return entry.language;
    return kSystemLanguageUnknown;
}

SystemLanguage GetSystemLanguage()
{
    static const SystemLanguage language = []
    {
        // LANGUAGE is a preference list ("pt_PT:en"); the others hold one locale.
        std::string languages = EnvironmentValue("LANGUAGE");
        // Without a colon the whole text is taken. An empty first entry, as in ":en", leads on to
        // the locale variables.
        std::string first = languages.substr(0, languages.find(':'));
        const char* const kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (const char* variable : kLocaleVariables)
        {
            // The first variable with any text ends the search, even if its language is unknown:
            // LC_ALL=C hides LANG=de_DE.
            if (!first.empty())
                break;
            first = EnvironmentValue(variable);
        }
        return SystemLanguageFromCode(first.c_str());
    }();
    return language;
}

// ---------------------------------------------------------------------------

std::string GetBundlePath()
{
    Mutex::AutoLock lock(gLock);
    if (gBundlePath.empty())
        gBundlePath = ExecutableFolder();
    return gBundlePath;
}

void SetBundlePath(const std::string& path)
{
    Mutex::AutoLock lock(gLock);
    gBundlePath = path;
}

std::string GetDataFolderPath()
{
    {
        Mutex::AutoLock lock(gLock);
        if (!gDataFolderPath.empty())
            return gDataFolderPath;
    }
    // The inner scope has released gLock by now, because GetBundlePath takes it too. The result is
    // not stored, so it follows a later SetBundlePath.
    return AppendPathName(GetBundlePath(), "Data");
}

void SetDataFolderPath(const std::string& path)
{
    Mutex::AutoLock lock(gLock);
    gDataFolderPath = path;
}

std::string GetUserDirectoryPath(int kind)
{
    std::string path = UserDirectoryPathFor(kind);
    // The sandbox folders always exist on the original device; here they are
    // made on first use. A failure shows up to the caller, whose path builder
    // then answers an empty path.
    if (!path.empty() && !IsDirectoryCreated(path))
        CreateDirectoryRecursive(path);
    return path;
}

std::string GetCachesDirectory()
{
    return GetUserDirectoryPath(kUserDirectoryCaches);
}

std::string GetLibraryDirectory()
{
    return GetUserDirectoryPath(kUserDirectoryLibrary);
}

std::string GetDocumentsDirectory()
{
    return GetUserDirectoryPath(kUserDirectoryDocuments);
}

// Takes effect at the next path query, since the folders are not cached; files in the former
// folder are not moved.
void SetUserFolder(const std::string& folder)
{
    Mutex::AutoLock lock(gLock);
    gUserFolder = folder;
}

// ---------------------------------------------------------------------------

NetworkReachability ReachabilityFromFlags(bool flagsRead, uint32_t flags)
{
    if (!flagsRead || (flags & kReachabilityFlagReachable) == 0)
        return kNotReachable;
    const bool wwan = (flags & kReachabilityFlagIsWWAN) != 0;
    // A connection still to be made rules out the local network but not the carrier one: 0x6 gives
    // kNotReachable, 0x40006 gives kReachableViaCarrierDataNetwork. ReadReachabilityFlags does not
    // set this bit.
    if ((flags & kReachabilityFlagConnectionRequired) != 0 && !wwan)
        return kNotReachable;
    return wwan ? kReachableViaCarrierDataNetwork : kReachableViaLocalAreaNetwork;
}

NetworkReachability GetInternetReachability()
{
    uint32_t flags = 0;
    const bool read = ReadReachabilityFlags(&flags);
    return ReachabilityFromFlags(read, flags);
}

float ScreenDPIForMachine(const char* machineName, int generation, float screenScale)
{
    // Only the first ten characters of the machine name are looked at.
    char name[11] = {};
    // At most ten of the eleven zeroed bytes are written, so the name stays terminated even when
    // strncpy adds no zero.
    if (machineName != nullptr)
        strncpy(name, machineName, 10);
    float dpi = 160.0f;
    // The generation matters for an iPad only: generation 15 at scale 1 gives 167, another iPad at
    // scale 2 gives 260.
    if (strncmp(name, "iPad", 4) == 0)
        dpi = generation == 15 ? 167.0f : 130.0f;
    return dpi * screenScale;
}

float GetScreenDPI()
{
    float scale;
    {
        Mutex::AutoLock lock(gLock);
        scale = gMainScreenScale;
    }
    return ScreenDPIForMachine(MachineName().c_str(), GetIOSDeviceGeneration(), scale);
}

void SetMainScreenScale(float scale)
{
    Mutex::AutoLock lock(gLock);
    gMainScreenScale = scale;
}

int QueryProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? (int)count : 0;
}

int GetPhysicalMemoryMB()
{
    // Threads arriving together may each read the file, but they store the same total, so no lock
    // is needed.
    static std::atomic<int> cachedMB{0};
    if (cachedMB.load(std::memory_order_relaxed) > 0)
        return cachedMB.load(std::memory_order_relaxed);
    FILE* file = fopen("/proc/meminfo", "r");
    if (file == nullptr)
        return 0;
    char line[256];
    unsigned long long totalKB = 0;
    while (fgets(line, sizeof(line), file) != nullptr)
    {
        if (sscanf(line, "MemTotal: %llu kB", &totalKB) == 1)
            break;
    }
    fclose(file);
    const int megabytes = (int)(totalKB >> 10);
    cachedMB.store(megabytes, std::memory_order_relaxed);
    return megabytes;
}

// The string is assigned only while it is empty, so a pointer to a non-empty name stays valid
// after the lock is released. Assigning it again would break callers that kept the pointer.
const char* GetDeviceName()
{
    Mutex::AutoLock lock(gLock);
    if (gDeviceName.empty())
        gDeviceName = QueryDeviceName();
    return gDeviceName.c_str();
}

const char* GetDeviceModel()
{
    Mutex::AutoLock lock(gLock);
    if (gDeviceModel.empty())
        gDeviceModel = QueryDeviceModel();
    return gDeviceModel.c_str();
}

// Walks both texts together: "6.10" is above "6.9" because 10 and 9 compare as numbers, and "6.01"
// equals "6.1". Null counts as empty.
int CompareVersionsNumerically(const char* a, const char* b)
{
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    while (*a != '\0' && *b != '\0')
    {
        if (IsDigit(*a) && IsDigit(*b))
        {
            const unsigned long long left = ReadDigitRun(a);
            const unsigned long long right = ReadDigitRun(b);
            if (left != right)
                return left < right ? -1 : 1;
            continue;
        }
        if (*a != *b)
            return (unsigned char)*a < (unsigned char)*b ? -1 : 1;
        ++a;
        ++b;
    }
    // At least one text has ended here, so equal characters mean both have. The one that goes on
    // is greater: "5.15" is below "5.15.0".
    if (*a == *b)
        return 0;
    return *a == '\0' ? -1 : 1;
}

// The upper end is excluded: release "5.15.0" lies between "5.15" and "5.16". A null lower sets no
// limit, while a null upper gives false, as nothing sorts below an empty text.
bool IsSystemVersionInRange(const char* lower, const char* upper)
{
    utsname names;
    if (uname(&names) != 0)
        return false;
    return CompareVersionsNumerically(names.release, lower) >= 0 && CompareVersionsNumerically(names.release, upper) < 0;
}

void SetScreenSleepAllowed(bool allowed)
{
    Mutex::AutoLock lock(gLock);
    gIdleTimerDisabled = !allowed;
}

bool IsScreenSleepAllowed()
{
    Mutex::AutoLock lock(gLock);
    return !gIdleTimerDisabled;
}

int SetSkipBackupAttribute(const char* path)
{
    if (path == nullptr)
        return -1;
    static const char kValue[] = "false";
    // Writes the five letters without the terminating zero; flag 0 creates the attribute or
    // replaces an existing one.
    return setxattr(path, "user.xdg.robots.backup", kValue, sizeof(kValue) - 1, 0);
}

std::string GetSystemCopyBuffer()
{
    Mutex::AutoLock lock(gLock);
    return gCopyBuffer;
}

void SetSystemCopyBuffer(const std::string& text)
{
    Mutex::AutoLock lock(gLock);
    gCopyBuffer = text;
}

namespace SystemInfo
{
SystemLanguage GetSystemLanguage()
{
    // The leading :: picks the global function; without it the name would find this function again
    // and recurse without end.
    return ::GetSystemLanguage();
}

int GetProcessorCount()
{
    return QueryProcessorCount();
}

int GetSystemMemorySizeMB()
{
    return GetPhysicalMemoryMB();
}
} // namespace SystemInfo
