// A player whose start-up fails part-way frees what it made, once, in the
// reverse order, and says why in one line: each row damages one thing the
// start-up needs (or fails one device call), starts the player in-process on
// a copy of the default data, destroys it and ends the process as a program
// that gives up would (its static objects destroyed). Each row runs in a
// process of its own (the runtime starts once a process). A player that gave
// up has nothing of its start-up left (runtime, managers, objects, device,
// context); the sanitizer builds catch a block freed twice or one no
// allocation gave. The player program on the same copy tells the same lines
// and ends with status 1 when it gave up.

#include "Classes/Tests/InProcessPlayer.h"
#include "Classes/Tests/PlayerRun.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct StartUpFailure
{
    const char* name;
    const char* damage;            // run in the copied data folder
    const char* environment;       // NAME=VALUE set before the start, or null
    bool audioFails;               // the sound goes to a WAV writer given no file
    bool starts;                   // whether the player still comes up
    std::vector<const char*> told; // lines the log holds, in this order
    // The player program's line where it refuses the data before starting.
    const char* playerTold = nullptr;
};

// The told lines in order, as a death test's pattern.
std::string InOrderPattern(const std::vector<const char*>& told)
{
    std::string pattern;
    for (const char* line : told)
        pattern += (pattern.empty() ? "" : "(.|\n)*") + std::string(line);
    return pattern;
}

// A player that gave up: the start-up came back to its caller rather than
// ending the process.
const int kGaveUp = 3;

// What a start-up makes that is still there, by name ("" when nothing is).
std::string LeftOver()
{
    std::string left;
    auto check = [&left](bool there, const char* name) {
        if (there)
            left += std::string(left.empty() ? "" : ", ") + name;
    };
    check(IsScriptingRuntimeRunning(), "the scripting runtime");
    check(GetScreenManagerPtr() != nullptr, "the screen manager");
    check(GetPersistentManagerPtr() != nullptr, "the persistent manager");
    check(GetPlayerDataLoader() != nullptr, "the data loader");
    check(Object::GetLoadedObjectCount() != 0, "objects");
    bool managers = false;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        managers = managers || GetGlobalManagerPtr(slot) != nullptr;
    check(managers, "managers");
    check(IsGfxDevice(), "the graphics device");
    check(GetShellGLContext() != nullptr, "the GL context");
    return left;
}

// The log's lines reach the test on standard error, in order; the
// preferences a quit writes land in the test's folder.
void PrepareChild(const std::string& userFolder)
{
    dup2(2, 1);
    setvbuf(stdout, nullptr, _IONBF, 0);
    setenv("ORDEL_USER_FOLDER", userFolder.c_str(), 1);
}

// The row's player, started and destroyed; the process then ends as a
// program's main returns. The exit status says whether it came up.
void StartAndDestroy(const std::string& dataFolder, const std::string& userFolder, const StartUpFailure& row)
{
    PrepareChild(userFolder);
    if (row.environment != nullptr)
        putenv(const_cast<char*>(row.environment));
    ShellOptions options;
    options.dataFolder = dataFolder;
    std::unique_ptr<AppController> app =
        row.audioFails ? StartInProcessPlayer(options, AudioKit::kOutputWavWriterNRT) : StartInProcessPlayer(options);
    const bool started = app != nullptr;
    if (started)
        app->RepaintDisplayLink();
    app.reset();
    if (started)
        std::exit(0);
    // A player that gave up has freed what its start-up made.
    const std::string left = LeftOver();
    if (!left.empty())
    {
        std::fprintf(stderr, "left over: %s\n", left.c_str());
        std::exit(1);
    }
    std::exit(kGaveUp);
}

TEST(StartUpFailure, AHalfStartedPlayerFreesWhatItMadeAndSaysWhy)
{
    // A failed step's reason, then the start-up's own line for the step.
    const StartUpFailure rows[] = {
        {"as built", "true", nullptr, false, true, {"Spinner: started"}},
        {"no data folder", "cd .. && rm -r Data", nullptr, false, false,
         {"No mainData file was found", "   engine intialization failed"}, "the data folder '"},
        {"a damaged mainData", "head -c 200 mainData > cut && mv cut mainData", nullptr, false, false,
         {"is truncated", "could not be loaded from \"mainData\"", "   engine intialization failed"}},
        {"no engine assembly", "rm Managed/OrdelEngine.dll", nullptr, false, false,
         {"The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable", "   engine assembly missing"}},
        {"a garbage engine assembly", "head -c 4096 mainData > Managed/OrdelEngine.dll", nullptr, false, false,
         {"The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable", "   engine assembly missing"}},
        {"no game assembly", "rm Managed/OrdelDefaultGame.dll", nullptr, false, true,
         {"Script assembly \"Managed/OrdelDefaultGame.dll\" is missing; its scripts will not run"}},
        {"no audio device", "true", nullptr, true, true, {"Audio kit failed to initialize", "Spinner: started"}},
        {"no GL driver", "true", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl.json", false, false,
         {"no EGL display could be initialised", "   gfx device intialization failed"}},
    };
    for (const StartUpFailure& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        const std::string data = folder / "Data";
        ASSERT_EQ(0, RunCommand("cp -R '" ORDEL_DEFAULT_DATA "' '" + data + "' && cd '" + data + "' && " + row.damage)
                         .status);
        EXPECT_EXIT(StartAndDestroy(data, folder / "user", row), ::testing::ExitedWithCode(row.starts ? 0 : kGaveUp),
                    InOrderPattern(row.told));
        // The player program on the same data says the same and ends with
        // status 1 when it gave up (its sound device cannot be taken away).
        if (row.audioFails)
            continue;
        const PlayerRunResult run = RunPlayer(folder, "--headless --frames 3 " + data,
                                              row.environment != nullptr ? row.environment : "");
        EXPECT_EQ(row.starts ? 0 : 1, run.status) << run.output;
        EXPECT_EQ("", MissingInOrder(run.output, row.playerTold != nullptr ? std::vector<const char*>{row.playerTold} : row.told))
            << run.output;
    }
}

// The runtime starts once a process: a player started after one that gave
// up gives up too, with a line, and does not end the process.
void StartTwice(const std::string& dataFolder, const std::string& userFolder)
{
    PrepareChild(userFolder);
    ShellOptions options;
    options.dataFolder = dataFolder + "/missing";
    if (StartInProcessPlayer(options) != nullptr)
        std::exit(1);
    options.dataFolder = dataFolder;
    std::exit(StartInProcessPlayer(options) == nullptr ? kGaveUp : 0);
}

TEST(StartUpFailure, APlayerStartedAgainInTheProcessGivesUpWithALine)
{
    const TempFolder folder;
    EXPECT_EXIT(StartTwice(ORDEL_DEFAULT_DATA, folder / "user"), ::testing::ExitedWithCode(kGaveUp),
                "cannot be started again(.|\n)*   mono intialization failed");
}
} // namespace
