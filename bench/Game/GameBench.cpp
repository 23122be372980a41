// A game's data in the player in-process, headless, on a clock of its own
// that each display tick moves by a 60 Hz frame (so every run plays alike):
// - start-up to the first frame, in fresh processes of this program (the
//   runtime starts once per process), against reading the same bytes;
// - every level change from the first level into each other one and back:
//   its longest frame (the median of three rounds; and the first entry into
//   each level on its own, in a fresh process that goes from the first level
//   straight to it, the median over three such processes), as the main
//   thread's CPU time (on this fixed clock a tick waits for a level's
//   reading, then unloads the last level and integrates the shared assets
//   with no end to its budget, and the next brings the level's own objects:
//   at least what a frame of the change does on the main thread in a window,
//   where the reading runs beside the frames and the shared assets may spread
//   further); for the first entries also the longest wall-clock interval
//   between two presented frames around the entry, with the level read
//   beside the frames as in a window (there the tick does not wait for the
//   reading), which is what the screen shows: the main thread's waits for
//   other threads and the machine's other work count in it, as they do not
//   in the CPU time;
// - each level's steady frames: the main thread's CPU time, the draws and
//   uniform uploads per frame, the main thread's time per draw, and the heap
//   calls and managed bytes per frame.
// Built twice: GameBench on the game's data, GalleryBench on the item
// gallery's (one level: no change).
//
// The fresh processes are this program again: `--start-up-only` prints the
// start-up alone; `--first-entry N [landscape]` starts, runs 30 frames of the
// first level and changes into level N, printing its longest frame; with
// GAME_BENCH_FRAMES set in the environment it prints every frame of that
// change as well, with its monotonic start and end, to match a profiler's
// record to the frame that is long.

#include "Classes/Tests/HeapCallCounter.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/AotImages.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Utilities/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kStartUps = 5;
const int kChangeRounds = 3;
const int kFirstEntryProcesses = 3;
const int kSteadyFrames = 120;
const double kFrameBudgetMs = 1000.0 / 60.0;
const double kStartUpBudgetMs = 500.0;

std::unique_ptr<AppController> gApp;
double gClock = 0.0;
// The monotonic time the last frame was presented at.
double gPresented = 0.0;
// A 480 x 320 screen rather than 320 x 480 (the player's --size 480x320).
bool gLandscape = false;

double Seconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One display tick; the main thread's CPU milliseconds it took.
double Frame()
{
    gClock += 1.0 / 60.0;
    SetMonotonicSecondsOverride(gClock);
    const double start = Seconds(CLOCK_THREAD_CPUTIME_ID);
    gApp->RepaintDisplayLink();
    const double cpu = (Seconds(CLOCK_THREAD_CPUTIME_ID) - start) * 1000.0;
    gPresented = Seconds(CLOCK_MONOTONIC);
    return cpu;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Reads every file below the folder into memory; the bytes read. Links (the
// way to the build's machine code) are not the folder's data and not read.
size_t ReadFolder(const std::string& folder)
{
    size_t total = 0;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    std::vector<char> buffer;
    while (dirent* entry = readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode))
        {
            total += ReadFolder(path);
            continue;
        }
        if (FILE* file = std::fopen(path.c_str(), "rb"))
        {
            buffer.resize(size_t(info.st_size));
            total += std::fread(buffer.data(), 1, buffer.size(), file);
            std::fclose(file);
        }
    }
    closedir(dir);
    return total;
}

// The player started on the data folder, its first frame presented; the
// milliseconds from the call to that frame's end.
double StartPlayer()
{
    const double start = Seconds(CLOCK_MONOTONIC);
    SetMonotonicSecondsOverride(gClock);
    ShellOptions options;
    options.dataFolder = BENCH_GAME_DATA;
    if (gLandscape)
        std::swap(options.screenWidth, options.screenHeight);
    gApp = StartInProcessPlayer(options);
    if (gApp == nullptr)
        return -1.0;
    Frame();
    return (Seconds(CLOCK_MONOTONIC) - start) * 1000.0;
}

// This program again with `option`: each line it prints, to `read`.
template<class Read>
void RunFreshProcess(const char* self, const char* option, Read read)
{
    const std::string command = std::string("'") + self + "' " + option + " 2>/dev/null";
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr)
        return;
    char line[256];
    while (std::fgets(line, sizeof(line), output) != nullptr)
        read(line);
    pclose(output);
}

// This program again, told to start the player, print its start-up and quit.
double StartUpInAFreshProcess(const char* self)
{
    double ms = -1.0;
    RunFreshProcess(self, "--start-up-only", [&ms](const char* line) {
        if (std::strncmp(line, "start-up ms ", 12) == 0)
            ms = std::atof(line + 12);
    });
    return ms;
}

void PrintStartUp(const char* self)
{
    std::vector<double> startUps;
    for (int i = 0; i < kStartUps; ++i)
    {
        const double ms = StartUpInAFreshProcess(self);
        if (ms > 0.0)
            startUps.push_back(ms);
    }
    std::vector<double> reads;
    for (int i = 0; i < kStartUps; ++i)
    {
        const double start = Seconds(CLOCK_MONOTONIC);
        ReadFolder(BENCH_GAME_DATA);
        reads.push_back((Seconds(CLOCK_MONOTONIC) - start) * 1000.0);
    }
    const size_t bytes = ReadFolder(BENCH_GAME_DATA);
    const double startUp = Median(startUps);
    if (startUp <= 0.0)
        return;
    std::printf("figure start-up to the first frame (median of %d processes): %.0f ms (goal <= %.0f ms)\n",
                int(startUps.size()), startUp, kStartUpBudgetMs);
    // The size on a line of its own: the row keeps its name as the data grows.
    std::printf("yardstick start-up to the first frame / reading all its data: %.2fx\n",
                startUp / std::max(1e-3, Median(reads)));
    std::printf("  its data: %.1f MB\n", bytes / 1e6);
}

// Loads the level (non-additive, in the background, as scripts do) and runs
// frames until it is in and has run a few frames; the longest frame's main
// thread CPU milliseconds, negative when the level did not load. With
// `longestInterval`, also the longest wall-clock time in milliseconds between
// two presented frames from the one before the change to the last.
double ChangeLevel(int index, bool printFrames = false, double* longestInterval = nullptr)
{
    std::string levelFile, sharedAssetsFile;
    int resolved = -1;
    if (!LoadPlayerLevel(std::string(), index, levelFile, sharedAssetsFile, resolved))
        return -1.0;
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync(levelFile, sharedAssetsFile, resolved, false, false);
    if (operation == nullptr)
        return -1.0;
    double longest = 0.0;
    double longestGap = 0.0;
    int after = 0;
    // Where the tick does not wait for the reading, a change takes as many
    // frames as the reading lasts: a minute at most.
    const double giveUp = Seconds(CLOCK_MONOTONIC) + 60.0;
    for (int frame = 0; after < 10 && (frame < 2000 || (!operation->IsDone() && Seconds(CLOCK_MONOTONIC) < giveUp));
         ++frame)
    {
        const double began = Seconds(CLOCK_MONOTONIC);
        const double presentedBefore = gPresented;
        const double ms = Frame();
        longest = std::max(longest, ms);
        if (presentedBefore > 0.0)
            longestGap = std::max(longestGap, (gPresented - presentedBefore) * 1000.0);
        // With the monotonic clock's times of its start and end, for a
        // profiler's record taken on that clock.
        if (printFrames)
        {
            std::printf("frame %d %.3f ms (%.6f-%.6f)%s\n", frame, ms, began, Seconds(CLOCK_MONOTONIC),
                        operation->IsDone() ? " done" : "");
            std::fflush(stdout);
        }
        if (operation->IsDone())
            ++after;
    }
    const bool done = operation->IsDone();
    operation->Release();
    if (longestInterval != nullptr)
        *longestInterval = done ? longestGap : -1.0;
    return done ? longest : -1.0;
}

struct SteadyLevel
{
    double cpuMs = 0.0;
    double draws = 0.0;
    double uniformCalls = 0.0;
    double heapCalls = 0.0;
    double managedBytes = 0.0;
};

// After ten seconds of the level: its fades, music and first timers done (the
// outer shell starts its last widget after eight and a half). The managed
// bytes are the collector's count, which moves as a thread takes a new run of
// free blocks: a one-off object in the window shows as some bytes a frame or
// as none.
SteadyLevel MeasureSteadyFrames()
{
    for (int i = 0; i < 600; ++i)
        Frame();
    SteadyLevel level;
    std::vector<double> cpu;
    cpu.reserve(kSteadyFrames); // before the count: its heap calls are the frames'
    GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    // The live record counts on from frame to frame: the frames' share is
    // the difference.
    const int drawsBefore = stats.GetDraws().calls;
    const int uniformsBefore = stats.GetState().uniformCalls;
    const size_t heapBefore = HeapCallCount();
    const size_t bytesBefore = GC_get_total_bytes();
    for (int i = 0; i < kSteadyFrames; ++i)
        cpu.push_back(Frame());
    level.heapCalls = double(HeapCallCount() - heapBefore) / kSteadyFrames;
    level.managedBytes = double(GC_get_total_bytes() - bytesBefore) / kSteadyFrames;
    level.draws = double(stats.GetDraws().calls - drawsBefore) / kSteadyFrames;
    level.uniformCalls = double(stats.GetState().uniformCalls - uniformsBefore) / kSteadyFrames;
    level.cpuMs = Median(cpu);
    return level;
}

void PrintSteady(const char* levelName, const SteadyLevel& level)
{
    std::printf("figure %s, steady frame on the main thread: %.2f ms (goal <= %.1f ms)\n", levelName, level.cpuMs,
                kFrameBudgetMs);
    // What the frame draws, and its time a draw: amounts that say where the
    // frame's time goes, not costs with a bound of their own.
    std::printf("%s: %.0f draws, %.0f uniform uploads a steady frame", levelName, level.draws, level.uniformCalls);
    if (level.draws > 0.0)
        std::printf(", %.1f us main thread per draw", level.cpuMs * 1000.0 / level.draws);
    std::printf("\n");
    std::printf("figure %s, heap calls per steady frame: %.2f (goal 0)\n", levelName, level.heapCalls);
    std::printf("figure %s, managed bytes per steady frame: %.0f (goal 0)\n", levelName, level.managedBytes);
}

// The levels of the build settings.
int LevelCount()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr ? settings->GetLevelCount() : 1;
}

// Every level change from the first level into each other one and back, in
// order, and each level's rows.
void RunLevels()
{
    const int levels = LevelCount();
    for (int i = 0; i < 30; ++i)
        Frame();
    char name[64];
    std::snprintf(name, sizeof(name), "level 0");
    PrintSteady(name, MeasureSteadyFrames());
    for (int level = 1; level < levels; ++level)
    {
        std::vector<double> into, back;
        SteadyLevel steady;
        for (int round = 0; round < kChangeRounds; ++round)
        {
            into.push_back(ChangeLevel(level));
            if (round == 0)
                steady = MeasureSteadyFrames();
            back.push_back(ChangeLevel(0));
        }
        std::snprintf(name, sizeof(name), "level %d", level);
        PrintSteady(name, steady);
        std::printf("figure the change from level 0 into level %d, longest frame (median of %d): %.1f ms (goal <= %.1f ms)\n",
                    level, kChangeRounds, Median(into), kFrameBudgetMs);
        std::printf("figure the change from level %d back to level 0, longest frame (median of %d): %.1f ms (goal <= %.1f ms)\n",
                    level, kChangeRounds, Median(back), kFrameBudgetMs);
    }
}

// A level's first entries, one of each fresh process: the longest frame's
// main-thread CPU time and the longest wall-clock interval between two
// presented frames, in milliseconds.
struct FirstEntries
{
    std::vector<double> cpu;
    std::vector<double> presented;
};

// This program again, told to enter the one level from the first and print
// the longest frame of that entry and the longest interval between two
// presented frames around it; adds them to `firsts` (by level).
void FirstEntryInAFreshProcess(const char* self, int level, bool landscape, std::vector<FirstEntries>& firsts)
{
    const std::string option = "--first-entry " + std::to_string(level) + (landscape ? " landscape" : "");
    RunFreshProcess(self, option.c_str(), [&firsts, level](const char* line) {
        double ms = 0.0;
        double interval = 0.0;
        if (std::sscanf(line, "first entry %lf %lf", &ms, &interval) == 2 && ms >= 0.0 && interval >= 0.0)
        {
            firsts[size_t(level)].cpu.push_back(ms);
            firsts[size_t(level)].presented.push_back(interval);
        }
    });
}

// The first entry runs a level's code and draws its objects for the first time
// in a process, apart from the median that hides it: its longest frame's
// main-thread CPU time, and the longest wall-clock interval between two
// presented frames, the stall the screen shows on coming to the level from
// the menu. Each is measured in a process of its own that
// went from the first level straight to it, so no level before it has warmed
// what it shares with them; one process gives one such frame, so the row is
// the median over fresh processes.
void PrintFirstEntries(const char* self, int levels)
{
    for (bool landscape : {true, false})
    {
        std::vector<FirstEntries> firsts(size_t(std::max(levels, 1)));
        for (int level = 1; level < levels; ++level)
            for (int i = 0; i < kFirstEntryProcesses; ++i)
                FirstEntryInAFreshProcess(self, level, landscape, firsts);
        for (size_t level = 1; level < firsts.size(); ++level)
        {
            const FirstEntries& entry = firsts[level];
            if (entry.cpu.empty())
                continue;
            const char* size = landscape ? "480x320" : "320x480";
            std::printf("figure the first change from level 0 into level %d at %s in a fresh process, longest "
                        "frame's main-thread CPU time (median of %d processes): %.1f ms (goal <= %.1f ms)\n",
                        int(level), size, int(entry.cpu.size()), Median(entry.cpu), kFrameBudgetMs);
            std::printf("figure the first change from level 0 into level %d at %s in a fresh process, longest "
                        "wall-clock interval between two presented frames (median of %d processes): %.1f ms "
                        "(goal <= %.1f ms)\n",
                        int(level), size, int(entry.presented.size()), Median(entry.presented), kFrameBudgetMs);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Its preferences and saves in a folder of its own, whatever the caller's.
    static TempFolder user;
    setenv("ORDEL_USER_FOLDER", user.Path().c_str(), 1);
    const bool startUpOnly = argc > 1 && std::strcmp(argv[1], "--start-up-only") == 0;
    const int firstEntry = argc > 2 && std::strcmp(argv[1], "--first-entry") == 0 ? std::atoi(argv[2]) : 0;
    gLandscape = argc > 3 && std::strcmp(argv[3], "landscape") == 0;
    const bool printFrames = std::getenv("GAME_BENCH_FRAMES") != nullptr;
    const double startUp = StartPlayer();
    if (startUp < 0.0)
    {
        std::fprintf(stderr, "the player could not start on %s\n", BENCH_GAME_DATA);
        return 1;
    }
    // Scripts compiled as they run would be timed in place of the build's
    // images: a build folder whose images are older than its assemblies (or
    // lack one) is no place to measure in.
    if (GetScriptingAotImagesRefused() != 0 || GetScriptingAotImagesMissing() != 0)
    {
        std::fprintf(stderr,
                     "the data's ahead-of-time images do not match its assemblies (%d refused, %d missing, named "
                     "above): build the data again before measuring\n",
                     GetScriptingAotImagesRefused(), GetScriptingAotImagesMissing());
        std::fflush(stdout);
        std::_Exit(1);
    }
    if (startUpOnly)
    {
        std::printf("start-up ms %.3f\n", startUp);
        // The runtime's figures for the start-up alone, when MONO_ENV_OPTIONS asks.
        PrintScriptingRuntimeStatistics();
        std::fflush(stdout);
        std::_Exit(0);
    }
    if (firstEntry > 0)
    {
        for (int i = 0; i < 30; ++i)
            Frame();
        // A headless player's tick waits for a level's reading, so that a
        // load takes the same frames on every run; a windowed player's reads
        // beside its frames. Without the virtual clock the level's reading
        // runs as in a window, and the interval is the stall a screen shows.
        StopVirtualMonotonicClock();
        double interval = -1.0;
        const double cpu = ChangeLevel(firstEntry, printFrames, &interval);
        std::printf("first entry %.3f %.3f\n", cpu, interval);
        std::fflush(stdout);
        std::_Exit(0);
    }
    PrintStartUp(argv[0]);
    PrintFirstEntries(argv[0], LevelCount());
    RunLevels();
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
