// A player whose start-up fails part-way frees what it made, once, in the
// reverse order, and says why in one line: each row damages one thing the
// start-up needs (or fails one device call), starts the player in-process on
// a copy of the default data, destroys it and ends the process as a program
// that gives up would (its static objects destroyed). Each row runs in a
// process of its own (the runtime starts once a process); the sanitizer
// builds catch a block freed twice or one no allocation gave.

#include "Classes/Tests/InProcessPlayer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
struct StartUpFailure
{
    const char* name;
    const char* damage;      // run in the copied data folder
    const char* environment; // NAME=VALUE set before the start, or null
    bool audioFails;         // the sound goes to a WAV writer given no file
    bool starts;             // whether the player still comes up
    const char* told;        // a line the log holds
};

// A player that gave up: the start-up came back to its caller rather than
// ending the process.
const int kGaveUp = 3;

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
    std::exit(started ? 0 : kGaveUp);
}

TEST(StartUpFailure, AHalfStartedPlayerFreesWhatItMadeAndSaysWhy)
{
    // A failed step's reason, then the start-up's own line for the step.
    const StartUpFailure rows[] = {
        {"as built", "true", nullptr, false, true, "Spinner: started"},
        {"no data folder", "cd .. && rm -r Data", nullptr, false, false,
         "No mainData file was found(.|\n)*   engine intialization failed"},
        {"a damaged mainData", "head -c 200 mainData > cut && mv cut mainData", nullptr, false, false,
         "is truncated(.|\n)*could not be loaded from \"mainData\"(.|\n)*   engine intialization failed"},
        {"no engine assembly", "rm Managed/OrdelEngine.dll", nullptr, false, false,
         "The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable(.|\n)*   engine assembly missing"},
        {"a garbage engine assembly", "head -c 4096 mainData > Managed/OrdelEngine.dll", nullptr, false, false,
         "The engine assembly \"Managed/OrdelEngine.dll\" is missing or unusable(.|\n)*   engine assembly missing"},
        {"no game assembly", "rm Managed/OrdelDefaultGame.dll", nullptr, false, true,
         "Script assembly \"Managed/OrdelDefaultGame.dll\" is missing; its scripts will not run"},
        {"no audio device", "true", nullptr, true, true,
         "Audio kit failed to initialize(.|\n)*Spinner: started"},
        {"no GL driver", "true", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl.json", false, false,
         "no EGL display could be initialised(.|\n)*   gfx device intialization failed"},
    };
    for (const StartUpFailure& row : rows)
    {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        const std::string data = folder / "Data";
        ASSERT_EQ(0, RunCommand("cp -R '" ORDEL_DEFAULT_DATA "' '" + data + "' && cd '" + data + "' && " + row.damage)
                         .status);
        EXPECT_EXIT(StartAndDestroy(data, folder / "user", row), ::testing::ExitedWithCode(row.starts ? 0 : kGaveUp), row.told);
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
