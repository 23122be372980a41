// The save manager in the player program, killed again and again in the
// middle of its writes (SaveStorm asks for a save every frame and slows the
// writer down): the state file is always there and always whole, and the
// next run restores it. On a headless run's virtual clock each frame's save
// is written within that frame, however slow the writer.

#include "Classes/Tests/PlayerRun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Temporaries a killed run left beside the state file: a write it was in the middle of.
int Temporaries(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            count += name.size() > 8 && name.compare(name.size() - 8, 8, ".savetmp") == 0;
        }
        closedir(dir);
    }
    return count;
}

TEST(SaveRunTest, KillingThePlayerMidWriteNeverLeavesABrokenStateFile)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string user = folder / "user";
    std::srand(20240611);
    int lastRestored = -1;
    int killedMidWrite = 0;
    for (int run = 0; run < 50; ++run)
    {
        ChildProcess player({ORDEL_PLAYER, SAVE_STORM_DATA, "--frames", "10000000"}, {"ORDEL_USER_FOLDER=" + user});
        ASSERT_TRUE(player.IsRunning());
        // Each run first restores what the run before left.
        ASSERT_TRUE(player.WaitForOutput(run == 0 ? "SaveStorm: nothing restored" : "SaveStorm: restored ", 60))
            << "run " << run << ":\n" << player.Output();
        ASSERT_TRUE(player.WaitForOutput("SaveStorm: wrote 2 (", 60)) << "run " << run << ":\n" << player.Output();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::rand() % 40));
        player.Kill();
        killedMidWrite += Temporaries(user + "/Documents") > 0;
        const std::string file = ReadFile(user + "/Documents/SaveStorm.state.xml");
        ASSERT_NE(std::string::npos, file.find("</SaveFileRoot>")) << "run " << run << " left:\n" << file;
        EXPECT_EQ(std::string::npos, player.Output().find("cannot be read")) << "run " << run << ":\n" << player.Output();
        std::smatch restored;
        const std::string output = player.Output();
        if (std::regex_search(output, restored, std::regex("SaveStorm: restored ([0-9]+)")))
        {
            const int value = std::atoi(restored[1].str().c_str());
            EXPECT_GT(value, lastRestored) << "run " << run << " restored an older state";
            lastRestored = value;
        }
    }
    EXPECT_GT(killedMidWrite, 0) << "no run was stopped in the middle of a write";
    std::printf("%d of 50 runs were killed in the middle of a write\n", killedMidWrite);
    // The last run's file is whole too: one more run reads it.
    ChildProcess last({ORDEL_PLAYER, SAVE_STORM_DATA, "--frames", "10000000"}, {"ORDEL_USER_FOLDER=" + user});
    EXPECT_TRUE(last.WaitForOutput("SaveStorm: restored ", 60)) << last.Output();
    last.Stop();
}

// The writer's thread takes the machine's time, which is no game time: the
// game sees each save written by the next frame, on every run alike.
TEST(SaveRunTest, OnTheVirtualClockEachFramesSaveIsWrittenWithinIt)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const PlayerRunResult run =
        RunPlayer(folder, std::string(SAVE_STORM_DATA) + " --headless --frames 40");
    ASSERT_EQ(0, run.status) << run.output;
    const std::regex wrote("SaveStorm: wrote ([0-9]+)");
    int expected = 1;
    for (std::sregex_iterator line(run.output.begin(), run.output.end(), wrote), end; line != end; ++line, ++expected)
        ASSERT_EQ(expected, std::atoi((*line)[1].str().c_str())) << "a frame saw no new file:\n" << run.output;
    EXPECT_GE(expected - 1, 39) << "40 frames asked for 40 saves:\n" << run.output;
}

// Whether the file is a whole 16-bit WAV file: its RIFF and data sizes
// are those of the file, and it holds some sound.
bool IsWholeWav(const std::string& file, std::string& problem)
{
    auto le32 = [&](size_t at) {
        return uint32_t(uint8_t(file[at])) | uint32_t(uint8_t(file[at + 1])) << 8 |
               uint32_t(uint8_t(file[at + 2])) << 16 | uint32_t(uint8_t(file[at + 3])) << 24;
    };
    if (file.size() < 44 || file.compare(0, 4, "RIFF") != 0 || file.compare(36, 4, "data") != 0)
        return problem = "no WAV header (" + std::to_string(file.size()) + " bytes)", false;
    if (le32(4) != file.size() - 8 || le32(40) != file.size() - 44)
        return problem = "the header's sizes " + std::to_string(le32(4)) + " and " + std::to_string(le32(40)) +
                         " are not the file's " + std::to_string(file.size()),
               false;
    if (le32(40) == 0)
        return problem = "no samples", false;
    return true;
}

// Ctrl-C and a hang-up end a run as a quit does: its summary, the sound it
// recorded in a whole file, and the save it was writing in place.
TEST(SaveRunTest, CtrlCOrAHangUpQuitsInOrderKeepingTheSoundFileAndTheSave)
{
    for (const int signal : {SIGINT, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        const std::string user = folder / "user", wav = folder / "mix.wav";
        ChildProcess player({ORDEL_PLAYER, SAVE_STORM_DATA, "--frames", "10000000", "--write-audio", wav},
                            {"ORDEL_USER_FOLDER=" + user});
        ASSERT_TRUE(player.WaitForOutput("SaveStorm: wrote 20", 60)) << player.Output();
        EXPECT_EQ(0, player.Stop(signal)) << player.Output();
        player.WaitForOutput("frames per second", 5);
        EXPECT_EQ("", MissingInOrder(player.Output(), {"-> applicationWillTerminate()", " display ticks, "}))
            << player.Output();
        std::string problem;
        EXPECT_TRUE(IsWholeWav(ReadFile(wav), problem)) << problem;
        EXPECT_EQ(0, Temporaries(user + "/Documents"));
        EXPECT_NE(std::string::npos, ReadFile(user + "/Documents/SaveStorm.state.xml").find("</SaveFileRoot>"));
        // What the quit saved is what the next run restores: no less than
        // the frames whose saves were written before it.
        int lastWritten = 0;
        const std::string output = player.Output();
        const std::regex wrote("SaveStorm: wrote ([0-9]+)");
        for (std::sregex_iterator line(output.begin(), output.end(), wrote), end; line != end; ++line)
            lastWritten = std::atoi((*line)[1].str().c_str());
        ChildProcess next({ORDEL_PLAYER, SAVE_STORM_DATA, "--frames", "10000000"}, {"ORDEL_USER_FOLDER=" + user});
        ASSERT_TRUE(next.WaitForOutput("SaveStorm: restored ", 60)) << next.Output();
        std::smatch restored;
        const std::string again = next.Output();
        ASSERT_TRUE(std::regex_search(again, restored, std::regex("SaveStorm: restored ([0-9]+)"))) << again;
        EXPECT_GE(std::atoi(restored[1].str().c_str()), lastWritten) << again;
        next.Stop();
    }
}

// A user folder whose Documents cannot be made (here it is a file) leaves
// the game without a folder for saves: saving is off, said once, and no
// state file is aimed at the root of the file system instead.
TEST(SaveRunTest, WithoutAFolderForSavesSavingIsOffWithOneError)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string notAFolder = WriteTextFile(folder, "user", "a file, not a folder");
    const std::string atTheRoot = "/SaveStorm.state.xml";
    std::remove(atTheRoot.c_str());
    const PlayerRunResult run = RunPlayer(folder, std::string(SAVE_STORM_DATA) + " --frames 30", "ORDEL_USER_FOLDER=" + notAFolder);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(1, CountOccurrences(run.output, "SaveGameManager: there is no folder for saved games")) << run.output;
    EXPECT_EQ(0, CountOccurrences(run.output, "SaveStorm: wrote")) << run.output;
    EXPECT_FALSE(std::ifstream(atTheRoot).good()) << "a state file was written at the root";
    std::remove(atTheRoot.c_str());
}
} // namespace
