// Bad data never crashes the player. The corruption sweep makes a few hundred
// damaged copies of the default data folder (a fixed seed) and runs each
// through load, a few frames and quit in a child process with a time limit:
// every variant must end with a message or run on; none may crash (end by a
// signal, or a sanitizer report) or hang. Among them: damaged assemblies
// (blocks zeroed too) and their record, and the sound file an audio clip
// holds. The named reproducers of the faults the sweep found run the same
// way and must end with their message. A failing variant's folder and
// output are kept and named.
//
//   ORDEL_SWEEP_ONLY=N     runs variant N alone
//   ORDEL_SWEEP_LIMIT=N    runs at most N variants (default 300)
//   ORDEL_SWEEP_SEED=N     another seed, to look further than CI does
//   ORDEL_SWEEP_FLIPS=N    variants with bits flipped anywhere in each assembly (default 10)

#include "Classes/Tests/CorruptDataFolder.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/FileDigest.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace
{
const uint32_t kSweepSeed = 18;
const double kTimeLimitSeconds = 90.0;

// One player run: a data folder variant, and what the user folder holds.
struct PlayerJob
{
    DataFolderVariant variant;
    std::function<void(const std::string& userFolder)> prepareUserFolder;
    std::string sourceFolder = ORDEL_DEFAULT_DATA; // the folder the variant is a copy of
    // The copy without the build's record of its assemblies, as a folder
    // made by hand is: their images are checked alone.
    bool withoutDigestRecord = false;
};

struct PlayerRun
{
    int status = 0;
    bool timedOut = false;
    std::string output;
    std::string problem; // empty when the run ended with a message or ran on
    std::string keptFolder;
};

size_t EnvironmentNumber(const char* name, size_t fallback)
{
    const char* text = getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    char* end = nullptr;
    const unsigned long value = strtoul(text, &end, 10);
    return *end == '\0' ? size_t(value) : fallback;
}

pid_t StartPlayer(const std::string& folder)
{
    const std::string output = AppendPathName(folder, "output.txt");
    const std::string data = AppendPathName(folder, "Data");
    const std::string user = AppendPathName(folder, "user");
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child: its own process group, so a hang is ended with everything it started.
    setpgid(0, 0);
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
    {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    setenv("ORDEL_USER_FOLDER", user.c_str(), 1);
    execl(ORDEL_PLAYER, ORDEL_PLAYER, "--headless", "--frames", "4", data.c_str(), (char*)nullptr);
    _exit(127);
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Tail(const std::string& text, size_t lines)
{
    size_t at = text.size();
    while (lines-- > 0 && at > 0)
    {
        const size_t newline = text.rfind('\n', at - 1);
        if (newline == std::string::npos)
            return text;
        at = newline;
    }
    return text.substr(at);
}

// A problem with the finished child, or empty when it ended well.
std::string Judge(int status, bool timedOut, const std::string& output)
{
    if (timedOut)
        return "did not end within the time limit";
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status));
    if (output.find("ERROR: AddressSanitizer") != std::string::npos ||
        output.find("runtime error:") != std::string::npos)
        return "a sanitizer reported an error";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        return "the player could not be started";
    return std::string();
}

// Runs the jobs, a few players at a time, each in a folder of its own that is
// removed afterwards unless the run failed.
std::vector<PlayerRun> RunPlayers(const std::vector<PlayerJob>& jobs)
{
    struct Child
    {
        pid_t pid = -1;
        size_t index = 0;
        std::shared_ptr<TempFolder> folder;
        std::chrono::steady_clock::time_point started;
    };
    const size_t parallel = std::max<size_t>(1, std::min<size_t>(4, std::thread::hardware_concurrency() / 2));
    std::vector<PlayerRun> runs(jobs.size());
    std::vector<Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty())
    {
        while (next < jobs.size() && running.size() < parallel)
        {
            Child child;
            child.index = next;
            child.folder = std::make_shared<TempFolder>();
            const PlayerJob& job = jobs[next++];
            if (!WriteDataFolderVariant(job.sourceFolder, *child.folder / "Data", job.variant))
            {
                runs[child.index].problem = "the variant could not be written";
                continue;
            }
            if (job.withoutDigestRecord)
                std::remove((*child.folder / "Data/" + kAssemblyDigestRecordPath).c_str());
            if (job.prepareUserFolder)
                job.prepareUserFolder(*child.folder / "user");
            child.pid = StartPlayer(child.folder->Path());
            child.started = std::chrono::steady_clock::now();
            running.push_back(child);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (size_t i = 0; i < running.size();)
        {
            Child& child = running[i];
            PlayerRun& run = runs[child.index];
            if (waitpid(child.pid, &run.status, WNOHANG) == 0)
            {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - child.started).count();
                if (seconds < kTimeLimitSeconds)
                {
                    ++i;
                    continue;
                }
                kill(-child.pid, SIGKILL);
                waitpid(child.pid, &run.status, 0);
                run.timedOut = true;
            }
            run.output = ReadText(*child.folder / "output.txt");
            run.problem = Judge(run.status, run.timedOut, run.output);
            if (!run.problem.empty())
            {
                // The folder stays for inspection: moved out of the temporary folder.
                run.keptFolder = std::string(testing::TempDir()) + "ordel-sweep-" + std::to_string(getpid()) +
                                 "-variant-" + std::to_string(child.index);
                rename(child.folder->Path().c_str(), run.keptFolder.c_str());
            }
            running.erase(running.begin() + i);
        }
    }
    return runs;
}

std::string Describe(const PlayerJob& job, const PlayerRun& run)
{
    return job.variant.description + ": " + run.problem + (run.keptFolder.empty() ? "" : "; kept in " + run.keptFolder) +
           "\n" + Tail(run.output, 12);
}

TEST(CorruptionSweep, DamagedDataFoldersEndWithAMessageOrRunOn)
{
    const size_t only = EnvironmentNumber("ORDEL_SWEEP_ONLY", SIZE_MAX);
    const size_t limit = EnvironmentNumber("ORDEL_SWEEP_LIMIT", 300);
    std::vector<DataFolderVariant> variants =
        MakeDataFolderVariants(ORDEL_DEFAULT_DATA, uint32_t(EnvironmentNumber("ORDEL_SWEEP_SEED", kSweepSeed)), limit,
                               int(EnvironmentNumber("ORDEL_SWEEP_FLIPS", 10)));
    // Some edits do not apply to every data folder: the limit is a ceiling, half of it a floor.
    ASSERT_GE(variants.size(), std::min<size_t>(limit / 2, 100)) << "the default data folder gave too few variants";
    std::vector<PlayerJob> jobs;
    for (size_t i = 0; i < variants.size(); ++i)
        if (only == SIZE_MAX || only == i)
            jobs.push_back(PlayerJob{variants[i], nullptr});

    const std::vector<PlayerRun> runs = RunPlayers(jobs);
    size_t failed = 0;
    for (size_t i = 0; i < runs.size(); ++i)
        if (!runs[i].problem.empty())
        {
            ++failed;
            ADD_FAILURE() << "variant " << (only == SIZE_MAX ? i : only) << " (" << Describe(jobs[i], runs[i]);
        }
    printf("corruption sweep: %zu variants run, %zu failed\n", runs.size(), failed);
}

// ---------------------------------------------------------------------------
// The faults the sweep found, one variant each: before they were mended each
// crashed the player (at quit for the data, while loading or running for the
// assemblies); each now ends with its message.

DataFolderVariant EditFile(const std::string& description, const std::string& file,
                           const std::function<bool(std::vector<uint8_t>&)>& edit,
                           const std::string& folder = ORDEL_DEFAULT_DATA)
{
    DataFolderVariant variant;
    variant.description = description;
    variant.file = file;
    EXPECT_TRUE(ReadFileBytes(AppendPathName(folder, file), variant.bytes)) << file;
    EXPECT_TRUE(edit(variant.bytes)) << description;
    return variant;
}

DataFolderVariant Unchanged(const std::string& description)
{
    DataFolderVariant variant;
    variant.description = description;
    return variant;
}

DataFolderVariant RemoveFile(const std::string& file)
{
    DataFolderVariant variant;
    variant.description = file + " missing";
    variant.file = file;
    variant.remove = true;
    return variant;
}

// The first object of the class in "mainData".
StoredObject FindStoredObject(int classID)
{
    for (const StoredObject& object : ListStoredObjects(AppendPathName(ORDEL_DEFAULT_DATA, "mainData")))
        if (object.classID == classID)
            return object;
    ADD_FAILURE() << "no object of class " << classID;
    return StoredObject{0, 0, 0, 0};
}

// The game object (local ID) of a component: its first reference (file 0,
// then the local ID).
int32_t OwnerOf(const std::vector<uint8_t>& bytes, const StoredObject& component)
{
    int32_t owner = 0;
    if (component.size >= 8 && component.offset + 8 <= bytes.size())
        memcpy(&owner, &bytes[component.offset + 4], 4);
    return owner;
}

// Sets the game-object link of the transform of the box collider's game
// object (a component that places itself by that transform) to another
// local ID.
bool RelinkColliderTransform(std::vector<uint8_t>& bytes, int32_t gameObject)
{
    const int32_t owner = OwnerOf(bytes, FindStoredObject(65));
    for (const StoredObject& transform : ListStoredObjects(AppendPathName(ORDEL_DEFAULT_DATA, "mainData")))
        if (transform.classID == 4 && owner != 0 && OwnerOf(bytes, transform) == owner)
            return memcpy(&bytes[transform.offset + 4], &gameObject, 4), true;
    return false;
}

// The metadata tables' row count of type definitions set past their stream.
bool OverstateTypeRows(std::vector<uint8_t>& bytes)
{
    const std::string image(bytes.begin(), bytes.end());
    const size_t root = image.find("BSJB");
    const size_t tables = image.find(std::string("#~\0", 3), root);
    if (root == std::string::npos || tables == std::string::npos)
        return false;
    uint32_t offset;
    memcpy(&offset, &bytes[tables - 8], 4);
    const uint32_t rows = 0x00FFFFFF;
    memcpy(&bytes[root + offset + 24 + 8], &rows, 4);
    return true;
}

// An internal call's method name run on, through the names after it in the
// string heap, to well over the runtime's lookup buffer.
bool LengthenInternalCallName(std::vector<uint8_t>& bytes)
{
    const std::string image(bytes.begin(), bytes.end());
    const size_t root = image.find("BSJB");
    const size_t header = image.find(std::string("#Strings\0", 9), root);
    if (root == std::string::npos || header == std::string::npos)
        return false;
    uint32_t offset, size;
    memcpy(&offset, &bytes[header - 8], 4);
    memcpy(&size, &bytes[header - 4], 4);
    const size_t heap = root + offset, end = heap + size - 1;
    const size_t name = image.find(std::string("\0INTERNAL_get_position\0", 23), heap);
    if (name == std::string::npos || name >= end)
        return false;
    for (size_t at = name + 1; at < end && at < name + 1 + 2100; ++at)
        bytes[at] = 'x';
    return true;
}

// The assembly of the folder's Managed files (the engine's aside) that
// another one names: the widget kit's, which the menu's scripts use.
std::string ReferencedScriptAssembly(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* managed = opendir(AppendPathName(folder, "Managed").c_str()))
    {
        while (dirent* entry = readdir(managed))
        {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0 && name != "OrdelEngine.dll")
                names.push_back(name);
        }
        closedir(managed);
    }
    for (const std::string& name : names)
        for (const std::string& other : names)
        {
            std::vector<uint8_t> bytes;
            const std::string stem = std::string(1, '\0') + name.substr(0, name.size() - 4) + '\0';
            if (other != name && ReadFileBytes(AppendPathName(folder, "Managed/" + other), bytes) &&
                std::search(bytes.begin(), bytes.end(), stem.begin(), stem.end()) != bytes.end())
                return "Managed/" + name;
        }
    return std::string();
}

// 8 KB zeroed at the offset of the damage first found (178,911 in the
// engine assembly); in a smaller file, its second half but the last byte.
bool ZeroBlock(std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 1024)
        return false;
    const size_t at = std::min<size_t>(178911, bytes.size() / 2);
    std::fill(bytes.begin() + at, bytes.begin() + at + std::min<size_t>(8192, bytes.size() - at - 1), 0);
    return true;
}

void MakePreferences(const std::string& userFolder, const std::function<void(const std::string&)>& make)
{
    const std::string folder = AppendPathName(userFolder, "Library/Preferences");
    CreateDirectoryRecursive(folder);
    make(AppendPathName(folder, "PlayerPrefs"));
}

TEST(CorruptionSweep, ReproducersEndWithTheirMessage)
{
    struct Reproducer
    {
        PlayerJob job;
        int status;
        const char* message;
    };
    const std::string game = "Managed/OrdelDefaultGame.dll";
    const std::string engine = "Managed/OrdelEngine.dll";
    const int32_t otherGameObject = [] {
        std::vector<uint8_t> bytes;
        ReadFileBytes(AppendPathName(ORDEL_DEFAULT_DATA, "mainData"), bytes);
        const int32_t owner = OwnerOf(bytes, FindStoredObject(65));
        for (const StoredObject& object : ListStoredObjects(AppendPathName(ORDEL_DEFAULT_DATA, "mainData")))
            if (object.classID == 1 && object.localID != owner)
                return object.localID;
        return int32_t(0);
    }();
    const std::string kit = ReferencedScriptAssembly(WIDGET_MENU_DATA);
    ASSERT_FALSE(kit.empty()) << "the widget menu's kit assembly";
    std::vector<uint8_t> gameBytes;
    ASSERT_TRUE(ReadFileBytes(AppendPathName(ORDEL_DEFAULT_DATA, game), gameBytes));

    const Reproducer reproducers[] = {
        // A shader whose text no longer parses was freed twice at quit.
        {{EditFile("a shader text that no longer parses", "sharedassets0.assets",
                   [](std::vector<uint8_t>& bytes) {
                       const std::string text(bytes.begin(), bytes.end());
                       const size_t at = text.find("SubShader");
                       return at != std::string::npos && (bytes[at] = '}', true);
                   }),
          nullptr},
         0, "Unsupported: "},
        // A transform whose game-object link does not point back crashed the
        // hierarchy's destruction at quit; the collider beside it, placed by
        // a transform its game object no longer lists, crashed at load.
        {{EditFile("a transform's game-object link zeroed", "mainData",
                   [](std::vector<uint8_t>& bytes) { return RelinkColliderTransform(bytes, 0); }),
          nullptr},
         0, "'Cube' has no Transform; its collider stays out of the physics world."},
        {{EditFile("a transform's game-object link pointed at another game object", "mainData",
                   [&](std::vector<uint8_t>& bytes) { return otherGameObject != 0 && RelinkColliderTransform(bytes, otherGameObject); }),
          nullptr},
         0, "which does not list it; it was detached"},

        // Damaged assemblies aborted the runtime's image loader (their
        // images are checked alone here: the folders have no record).
        {{EditFile("the game assembly's type rows overstated", game, &OverstateTypeRows), nullptr, ORDEL_DEFAULT_DATA, true},
         0, "Script assembly \"Managed/OrdelDefaultGame.dll\" was refused: the metadata tables run past their stream."},
        {{RemoveFile(game), nullptr}, 0, "Script assembly \"Managed/OrdelDefaultGame.dll\" is missing"},
        {{RemoveFile(engine), nullptr}, 1, "The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable"},
        {{EditFile("the engine assembly replaced by the game assembly", engine,
                   [&](std::vector<uint8_t>& bytes) { return bytes = gameBytes, true; }),
          nullptr, ORDEL_DEFAULT_DATA, true},
         1, "The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable"},
        {{EditFile("the engine assembly's type rows overstated", engine, &OverstateTypeRows), nullptr, ORDEL_DEFAULT_DATA, true},
         1, "The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable"},
        // An engine assembly whose internal call has an over-long name
        // smashed the stack of the runtime's lookup, which copied it.
        {{EditFile("the engine assembly's internal-call name too long", engine, &LengthenInternalCallName), nullptr,
          ORDEL_DEFAULT_DATA, true},
         1, "Script assembly \"Managed/OrdelEngine.dll\" was refused: a metadata name is longer"},
        // A refused kit assembly was loaded by the runtime all the same, from
        // its file, as a reference of the game assembly that uses it.
        {{EditFile("the widget kit's assembly damaged", kit, &OverstateTypeRows, WIDGET_MENU_DATA), nullptr,
          WIDGET_MENU_DATA, true},
         0, "it references the assembly"},
        // A block of a method body zeroed kept the image's form and aborted
        // the runtime's compiler as a behaviour's constructor ran: the
        // build's digest refuses the copy before it loads.
        {{EditFile("8192 bytes of the engine assembly zeroed at 178911", engine, &ZeroBlock), nullptr},
         1, "Script assembly \"Managed/OrdelEngine.dll\" was refused: its bytes are not those the data builder "
            "recorded in Managed/assemblies.sha256"},
        {{EditFile("8192 bytes of the engine assembly zeroed at 178911, no record", engine, &ZeroBlock), nullptr,
          ORDEL_DEFAULT_DATA, true},
         1, "Script assembly \"Managed/OrdelEngine.dll\" was refused: "},
        {{EditFile("a block of the game assembly zeroed", game, &ZeroBlock), nullptr},
         0, "Script assembly \"Managed/OrdelDefaultGame.dll\" was refused: its bytes are not those the data builder "
            "recorded in Managed/assemblies.sha256"},
        // A folder without the record (made by hand) loads as it is.
        {{RemoveFile(kAssemblyDigestRecordPath), nullptr}, 0, "Spinner: started"},
        {{EditFile("the record of the assemblies cut short", kAssemblyDigestRecordPath,
                   [](std::vector<uint8_t>& bytes) { return bytes.resize(bytes.size() / 2), true; }),
          nullptr},
         0, "The record of the script assemblies \"Managed/assemblies.sha256\" is damaged: its line "},
        // Preferences that are no file hung the player or filled its memory.
        {{Unchanged("a preferences file that is a FIFO"),
          [](const std::string& user) {
              MakePreferences(user, [](const std::string& path) { mkfifo(path.c_str(), 0600); });
          }},
         0, "is not a regular file; it is left as it is"},
        {{Unchanged("a preferences file that is a link to /dev/zero"),
          [](const std::string& user) {
              MakePreferences(user, [](const std::string& path) { symlink("/dev/zero", path.c_str()); });
          }},
         0, "is not a regular file; it is left as it is"},
    };
    std::vector<PlayerJob> jobs;
    for (const Reproducer& reproducer : reproducers)
        jobs.push_back(reproducer.job);
    const std::vector<PlayerRun> runs = RunPlayers(jobs);
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const Reproducer& reproducer = reproducers[i];
        EXPECT_EQ("", runs[i].problem) << Describe(jobs[i], runs[i]);
        EXPECT_TRUE(WIFEXITED(runs[i].status) && WEXITSTATUS(runs[i].status) == reproducer.status)
            << jobs[i].variant.description << "\n" << Tail(runs[i].output, 12);
        EXPECT_NE(std::string::npos, runs[i].output.find(reproducer.message))
            << jobs[i].variant.description << "\n" << Tail(runs[i].output, 12);
    }
}
} // namespace
