#pragma once

// Small platform queries the engine asks of the host: device generation,
// language, user folders, reachability, screen DPI, processor count, device
// name and model, OS version window, idle timer, backup exclusion and the
// in-process copy buffer. The player runs on Linux, so each query is answered
// from what Linux offers (uname, sysconf, /proc/meminfo, the XDG base folders,
// getifaddrs, the locale environment).
//
// Values computed lazily are cached for good once asked for; ask for them
// first from the main thread while starting up.

#include "Runtime/Utilities/Clock.h" // MonotonicSeconds: the engine's monotonic clock

#include <cstdint>
#include <string>

// Script-visible language numbers; 40 stands for a language outside the table.
enum SystemLanguage
{
    kSystemLanguageAfrikaans = 0,
    kSystemLanguageArabic = 1,
    kSystemLanguageBasque = 2,
    kSystemLanguageBelarusian = 3,
    kSystemLanguageBulgarian = 4,
    kSystemLanguageCatalan = 5,
    kSystemLanguageChinese = 6,
    kSystemLanguageCzech = 7,
    kSystemLanguageDanish = 8,
    kSystemLanguageDutch = 9,
    kSystemLanguageEnglish = 10,
    kSystemLanguageEstonian = 11,
    kSystemLanguageFaroese = 12,
    kSystemLanguageFinnish = 13,
    kSystemLanguageFrench = 14,
    kSystemLanguageGerman = 15,
    kSystemLanguageGreek = 16,
    kSystemLanguageHebrew = 17,
    kSystemLanguageHungarian = 18,
    kSystemLanguageIcelandic = 19,
    kSystemLanguageIndonesian = 20,
    kSystemLanguageItalian = 21,
    kSystemLanguageJapanese = 22,
    kSystemLanguageKorean = 23,
    kSystemLanguageLatvian = 24,
    kSystemLanguageLithuanian = 25,
    kSystemLanguageNorwegian = 26,
    kSystemLanguagePolish = 27,
    kSystemLanguagePortuguese = 28,
    kSystemLanguageRomanian = 29,
    kSystemLanguageRussian = 30,
    kSystemLanguageSerboCroatian = 31,
    kSystemLanguageSlovak = 32,
    kSystemLanguageSlovenian = 33,
    kSystemLanguageSpanish = 34,
    kSystemLanguageSwedish = 35,
    kSystemLanguageThai = 36,
    kSystemLanguageTurkish = 37,
    kSystemLanguageUkrainian = 38,
    kSystemLanguageVietnamese = 39,
    kSystemLanguageUnknown = 40,
};

// Script-visible reachability numbers.
enum NetworkReachability
{
    kNotReachable = 0,
    kReachableViaCarrierDataNetwork = 1,
    kReachableViaLocalAreaNetwork = 2,
};

// The search-path kinds the engine asks for.
enum UserDirectoryKind
{
    kUserDirectoryLibrary = 5,
    kUserDirectoryDocuments = 9,
    kUserDirectoryCaches = 13,
};

// Reachability flag bits (the answer for the all-zero IPv4 address).
enum
{
    kReachabilityFlagReachable = 0x2,
    kReachabilityFlagConnectionRequired = 0x4,
    kReachabilityFlagIsWWAN = 0x40000,
};

// Device generation numbers for hardware the table does not know.
enum
{
    kDeviceGenerationUnknown = 0,
    kDeviceGenerationUnknowniPhone = 10001,
    kDeviceGenerationUnknowniPad = 10002,
    kDeviceGenerationUnknowniPod = 10003,
};

// ---------------------------------------------------------------------------
// Device generation: computed once from the machine name (uname's machine on
// this host, which is never a phone's, so the answer there is 0).
int GetIOSDeviceGeneration();
// The generation table itself, for any machine name (null counts as empty).
int DeviceGenerationFromMachineName(const char* machineName);

// System language: computed once from the first preferred language of the
// user (LANGUAGE's first entry, else LC_ALL, LC_MESSAGES, LANG).
SystemLanguage GetSystemLanguage();
// The language table itself: the first two characters of the code, compared
// without regard to case; null, short or unknown codes give 40.
SystemLanguage SystemLanguageFromCode(const char* code);

// ---------------------------------------------------------------------------
// The application bundle: the folder that holds "Data". By default the folder
// of the running executable; the player sets it from its command line.
std::string GetBundlePath();
void SetBundlePath(const std::string& path);
// The data folder: the bundle's "Data" unless the player was given a data
// folder of another name (a test's "TestData", a game's build folder); its
// "Raw" folder holds the streaming assets and movies.
std::string GetDataFolderPath();
void SetDataFolderPath(const std::string& path);

// The user's folders, laid out like the per-application sandbox the engine
// expects: "Documents" and "Library" under the application's user folder and
// a caches folder. By default the user folder is
// $XDG_DATA_HOME/OrdelPlayer (or ~/.local/share/OrdelPlayer) and the caches
// folder $XDG_CACHE_HOME/OrdelPlayer (or ~/.cache/OrdelPlayer). When a user
// folder is set (SetUserFolder, else the environment variable
// ORDEL_USER_FOLDER) everything lies inside it: Documents, Library and
// Library/Caches. Each folder is created when first asked for; the path is
// returned even when that fails, and an empty string means no home folder.
std::string GetUserDirectoryPath(int kind);
std::string GetCachesDirectory();
std::string GetLibraryDirectory();
std::string GetDocumentsDirectory();
// An empty folder returns to the environment variable or the XDG default.
void SetUserFolder(const std::string& folder);

// ---------------------------------------------------------------------------
// Internet reachability, asked again on every call: reachable when a network
// interface other than loopback is up and running with an address; over the
// carrier network when every such interface is a cellular one.
NetworkReachability GetInternetReachability();
// The decision on flags already read (flagsRead false gives 0).
NetworkReachability ReachabilityFromFlags(bool flagsRead, uint32_t flags);

// Screen dots per inch: 160 for a phone-sized device, 130 for an iPad (167 for
// generation 15), times the main screen's scale.
float GetScreenDPI();
float ScreenDPIForMachine(const char* machineName, int generation, float screenScale);
// The window layer tells the main screen's scale (1 until it does).
void SetMainScreenScale(float scale);

// Number of processors online; 0 when the system does not say.
int QueryProcessorCount();

// Total physical memory in megabytes, read once from /proc/meminfo; 0 (and
// asked again next time) when it cannot be read.
int GetPhysicalMemoryMB();

// The device's user-given name (the host name) and its model (the machine's
// product name, else the system and machine names). The text stays owned by
// the cache; an empty answer is asked again on the next call.
const char* GetDeviceName();
const char* GetDeviceModel();

// True when the running system's version (uname's release) is not below
// `lower` and below `upper`, compared numerically.
bool IsSystemVersionInRange(const char* lower, const char* upper);
// Numeric comparison of two version texts: runs of digits compare by value,
// other characters by code; -1, 0 or 1.
int CompareVersionsNumerically(const char* a, const char* b);

// Screen idle timer: allowed unless the engine disabled it.
void SetScreenSleepAllowed(bool allowed);
bool IsScreenSleepAllowed();

// Marks a cached file so backup tools leave it out (the extended attribute
// "user.xdg.robots.backup" set to "false"). Returns setxattr's result, 0 on
// success; callers may ignore it.
int SetSkipBackupAttribute(const char* path);

// The immediate-mode GUI's copy buffer: a process-wide string, not the
// desktop clipboard.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);

// The engine's system-information service, answered by the queries above.
namespace SystemInfo
{
SystemLanguage GetSystemLanguage();
int GetProcessorCount();
int GetSystemMemorySizeMB();
}
