// The test runs' watchdogs (Tools/run-watched.sh, and a test's wait for a
// program's words): a run is stuck when it shows no progress, not when it
// is slow, and the player marks its progress on its display ticks.
#include "Classes/Tests/PlayerRun.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace
{
CommandResult RunWatched(int seconds, const std::string& command)
{
    return RunCommand("bash " ORDEL_RUN_WATCHED " " + std::to_string(seconds) + " " + command);
}

TEST(Watchdog, StopsARunWithoutProgressAndLeavesASlowOneThatMarksIt)
{
    const struct
    {
        const char* what;
        int limit;
        std::string command;
        int status;
        bool stuck;
    } cases[] = {
        // Five seconds in all against a limit of three, marking each second.
        {"slow but marking", 3,
         "bash -c 'for i in 1 2 3 4 5; do touch \"$ORDEL_PROGRESS_FILE\"; sleep 1; done; exit 3'", 3, false},
        {"quiet and quick", 5, "bash -c 'exit 7'", 7, false},
        {"quiet for good", 2, "sleep 60", 124, true},
        // Marks for a while, then hangs.
        {"marking, then hanging", 2, "bash -c 'touch \"$ORDEL_PROGRESS_FILE\"; sleep 1; touch \"$ORDEL_PROGRESS_FILE\"; sleep 60'",
         124, true},
    };
    for (const auto& c : cases)
    {
        const CommandResult run = RunWatched(c.limit, c.command);
        EXPECT_EQ(c.status, run.status) << c.what << "\n" << run.output;
        const bool said = run.output.find("has shown no progress for " + std::to_string(c.limit) + " s") != std::string::npos;
        EXPECT_EQ(c.stuck, said) << c.what << "\n" << run.output;
    }
}

// A test's wait for a program's words (ChildProcess::WaitForOutput) holds
// out while the program shows progress, its output or its marks, and gives
// up on one that shows none for the wait's seconds.
TEST(Watchdog, AWaitForOutputLastsWhileTheProgramShowsProgress)
{
    const struct
    {
        const char* what;
        std::string script;
        bool found;
    } cases[] = {
        // Five seconds in all against a wait of two.
        {"printing each second", "for i in 1 2 3 4 5; do echo tick; sleep 1; done; echo done", true},
        {"marking each second", "for i in 1 2 3 4 5; do touch \"$ORDEL_PROGRESS_FILE\"; sleep 1; done; echo done", true},
        {"quiet for good", "sleep 60; echo done", false},
        {"printing, then hanging", "echo tick; sleep 1; echo tick; sleep 60; echo done", false},
        {"ending without the words", "echo tick; exit 0", false},
    };
    for (const auto& c : cases)
    {
        ChildProcess program({"bash", "-c", c.script}, {});
        ASSERT_TRUE(program.IsRunning()) << c.what;
        EXPECT_EQ(c.found, program.WaitForOutput("done", 2)) << c.what << "\n" << program.Output();
    }
}

TEST(Watchdog, ThePlayerMarksItsProgressOnDisplayTicks)
{
    const TempFolder folder;
    const std::string mark = WriteTextFile(folder, "progress", "");
    ASSERT_EQ(0, RunCommand("touch -d 2000-01-01 '" + mark + "'").status);
    const PlayerRunResult run =
        RunPlayer(folder, std::string("--headless --frames 3 ") + ORDEL_DEFAULT_DATA, "ORDEL_PROGRESS_FILE='" + mark + "'");
    ASSERT_EQ(0, run.status) << run.output;
    struct stat info;
    ASSERT_EQ(0, stat(mark.c_str(), &info));
    // Marked in this run: well after the year 2000.
    EXPECT_GT(info.st_mtime, 1700000000) << run.output;
}
} // namespace
