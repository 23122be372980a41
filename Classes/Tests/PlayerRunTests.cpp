// The player program run as a user runs it: start-up order, frames, pause,
// frame pictures and refusals, on the default data built with it.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives npos when the text is absent, which the tests compare against for both presence and
// absence.
size_t Find(const std::string& text, const char* what)
{
    return text.find(what);
}

TEST(PlayerRun, LaunchesInOrderRunsTheFramesAndExitsCleanly)
{
    const TempFolder folder;
    // Five display ticks give seven frames, because start-up runs two frames of its own before the
    // first tick.
    const PlayerRunResult run = RunPlayer(folder, std::string("--headless --frames 5 ") + ORDEL_DEFAULT_DATA);
    EXPECT_EQ(0, run.status) << run.output;
    // The helper returns the first line that is missing or out of order, so a failure names it in
    // place of the expected empty string.
    EXPECT_EQ("", MissingInOrder(run.output, {"-> registered mono modules",
                                                         "-> applicationDidFinishLaunching()",
                                                         "-> applicationDidBecomeActive()",
                                                         "-> applicationWillTerminate()",
                                                         "OrdelPlayer: 5 display ticks, 7 frames run"}))
        << run.output;
    EXPECT_EQ(std::string::npos, Find(run.output, "OpenGLES error")) << run.output;
}

TEST(PlayerRun, WindowModeShowsFramesInAWindow)
{
    const TempFolder folder;
    // SDL's display-less video driver still gives the window a surface.
    const PlayerRunResult run = RunPlayer(folder, std::string("--window --frames 3 ") + ORDEL_DEFAULT_DATA, "SDL_VIDEODRIVER=dummy ");
    EXPECT_EQ(0, run.status) << run.output;
    // The frame count alone would not show that a window was really opened, so the message for a
    // failed one must be absent too.
    EXPECT_EQ(std::string::npos, Find(run.output, "no window could be opened")) << run.output;
    EXPECT_NE(std::string::npos, Find(run.output, "3 display ticks, 5 frames run")) << run.output;
}

TEST(PlayerRun, PausedApplicationRunsNoFrames)
{
    const TempFolder folder;
    // Each timeline line starts with the tick at which its event happens, counted from 0. Tick 0
    // runs, 1 to 3 are paused, and 4 and 5 run again.
    const std::string timeline = WriteTextFile(folder, "pause.txt", "1 resign\n4 activate\n");
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 6 --timeline " + timeline + " " + ORDEL_DEFAULT_DATA);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, Find(run.output, "-> applicationWillResignActive()")) << run.output;
    // Ticks 1, 2 and 3 are paused: 2 start-up frames + 3 of the 6 ticks.
    EXPECT_NE(std::string::npos, Find(run.output, "6 display ticks, 5 frames run")) << run.output;
}

TEST(PlayerRun, WritesFramePictures)
{
    const TempFolder folder;
    const std::string frames = folder / "frames";
    // Of the pictures, --every 2 keeps those with even numbers, so 0 and 2 must exist and 1 must
    // not.
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 4 --write-frames " + frames + " --every 2 " + ORDEL_DEFAULT_DATA);
    EXPECT_EQ(0, run.status) << run.output;
    std::string png;
    ASSERT_TRUE(ReadStringFromFile(&png, AppendPathName(frames, "frame-00000.png"))) << run.output;
    // Stops the test on a truncated picture before its first eight bytes, the PNG signature, are
    // compared.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    EXPECT_TRUE(IsFileCreated(AppendPathName(frames, "frame-00002.png")));
    EXPECT_FALSE(IsFileCreated(AppendPathName(frames, "frame-00001.png")));
}

// Width and height from a PNG's header.
std::pair<int, int> PNGSize(const std::string& png)
{
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 64 make 256 + 64 = 320.
    auto word = [&](size_t at) {
        return int((unsigned char)png[at]) << 24 | int((unsigned char)png[at + 1]) << 16 |
               int((unsigned char)png[at + 2]) << 8 | int((unsigned char)png[at + 3]);
    };
    // The signature takes 8 bytes and the header chunk's length and type another 8, so width
    // stands at 16 and height at 20, ending at 24. Shorter data gives 0 by 0, which matches no
    // expected size.
    return png.size() >= 24 ? std::make_pair(word(16), word(20)) : std::make_pair(0, 0);
}

TEST(PlayerRun, LandscapeRequestRebuildsTheSurfaceWithWidthAndHeightSwapped)
{
    const TempFolder folder;
    const std::string frames = folder / "rotated";
    // The request comes at tick 2, after two start-up frames and ticks 0 and 1. The rebuild then
    // presents frame 4 and ticks 2 to 4 present 5 to 7, so frame 6 lies well behind the change.
    const std::string timeline = WriteTextFile(folder, "rotate.txt", "2 orientation 3\n");
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 5 --size 320x480 --write-frames " + frames +
                                          " --timeline " + timeline + " " + ORDEL_DEFAULT_DATA);
    EXPECT_EQ(0, run.status) << run.output;
    std::string before, after;
    ASSERT_TRUE(ReadStringFromFile(&before, AppendPathName(frames, "frame-00000.png"))) << run.output;
    // Frames 0-3 before the request; the rebuild presents one fresh frame, then the rest follow.
    ASSERT_TRUE(ReadStringFromFile(&after, AppendPathName(frames, "frame-00006.png"))) << run.output;
    EXPECT_EQ(std::make_pair(320, 480), PNGSize(before));
    EXPECT_EQ(std::make_pair(480, 320), PNGSize(after));
}

TEST(PlayerRun, RefusesMissingOrDamagedDataAndBadOptions)
{
    const TempFolder folder;
    const std::string damaged = folder / "damaged";
    // The folder has to exist before the file is written into it, since opening a stream creates
    // no folders.
    CreateDirectoryRecursive(damaged);
    WriteTextFile(folder, "damaged/mainData", "not a serialized file at all");
    const std::string empty = folder / "empty";
    CreateDirectoryRecursive(empty);
    // Every case must fail with its own message, so one refusal cannot stand in for another. The
    // width 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and pass the range check. Inputs
    // with trailing text, such as 3junk, catch a parser that stops at the first character that is
    // no digit.
    const struct
    {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--headless /nonexistent/Data", "OrdelPlayer: the data folder '/nonexistent/Data' does not exist"},
        {"--headless " + empty, "holds no mainData file"},
        {"--headless --frames 2 " + damaged, "   engine intialization failed"},
        {"--frames zero", "--frames needs a positive number"},
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "OrdelPlayer: --frames needs a value"},
        {"--headless --walkthrough", "OrdelPlayer: --walkthrough needs a value"},
        {"--headless " + damaged + "/mainData", "the data folder '" + damaged + "/mainData' is a file, not a folder"},
        {"--headless --timeline /nonexistent/t.txt " + std::string(ORDEL_DEFAULT_DATA),
         "input timeline '/nonexistent/t.txt' does not exist"},
        // Each ends at once: no endless read, no overflowing size.
        {"--headless --timeline /dev/zero " + std::string(ORDEL_DEFAULT_DATA),
         "input timeline '/dev/zero' is not a regular file"},
        {"--headless --size 4294967297x10", "--size needs WIDTHxHEIGHT, each from 1 to 8192"},
        {"--headless --size 100x100junk", "--size needs WIDTHxHEIGHT, each from 1 to 8192"},
        {"--frames 3junk", "--frames needs a positive number"},
        {"--orientation 5", "--orientation needs a code from 1 to 4"},
        {"--location 91,0", "--location needs LATITUDE,LONGITUDE[,ALTITUDE]"},
        {"--location 10", "--location needs LATITUDE,LONGITUDE[,ALTITUDE]"},
        {"--web-deadline 0", "--web-deadline needs a positive number of seconds"},
        {"--to-checkpoint lamp", "--to-checkpoint, --from-checkpoint and --resume need --walkthrough"},
        {"--walkthrough w.walk --to-checkpoint a --from-checkpoint a --resume r",
         "--to-checkpoint and --from-checkpoint exclude each other"},
        {"--walkthrough w.walk --from-checkpoint lamp", "--from-checkpoint and --resume go together"},
    };
    // The checks in the loop are EXPECTs, so one wrong case does not hide those after it. Any
    // status but 0 will do here; the message tells the cases apart.
    for (const auto& c : cases)
    {
        const PlayerRunResult run = RunPlayer(folder, c.arguments);
        EXPECT_NE(0, run.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(std::string::npos, Find(run.output, c.message.c_str())) << c.arguments << "\n" << run.output;
    }
}

// An option that only shapes another one changes nothing alone: the run is
// refused at once, in one line, as a wrong argument is (exit status 2).
TEST(PlayerRun, OptionsThatShapeAnotherAreRefusedWithoutIt)
{
    const TempFolder folder;
    // The data folder added to each run is a good one, so the lone option is the only reason to
    // refuse. An empty password, which the shell passes on as an empty argument, still counts as
    // given.
    const struct
    {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--headless --frames 2 --every 3", "OrdelPlayer: --every needs --write-frames\n"},
        {"--headless --frames 2 --captures pictures", "OrdelPlayer: --captures needs --walkthrough\n"},
        {"--headless --frames 2 --password secret", "OrdelPlayer: --password needs --server or --connect\n"},
        {"--headless --frames 2 --password ''", "OrdelPlayer: --password needs --server or --connect\n"},
    };
    for (const auto& c : cases)
    {
        const PlayerRunResult run = RunPlayer(folder, std::string(c.arguments) + " " + ORDEL_DEFAULT_DATA);
        EXPECT_EQ(2, run.status) << c.arguments << "\n" << run.output;
        // Compares the whole output, not a part of it: a start-up line printed before the refusal
        // would fail the test.
        EXPECT_EQ(run.output, c.message) << c.arguments;
    }
}

// A data folder without a file its first level refers to (its shared assets,
// the built-in resources) ends the start-up in one line naming the file,
// with exit status 1: the level would play with holes, each look-up saying
// so again.
TEST(PlayerRun, AFileTheFirstLevelNeedsMissingEndsTheStartUp)
{
    for (const char* file : {"sharedassets0.assets", "ordel default resources"})
    {
        SCOPED_TRACE(file);
        // A new folder for each file, so the second run starts from a full copy and lacks only the
        // file under test.
        const TempFolder folder;
        const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEFAULT_DATA);
        ASSERT_FALSE(bundle.empty());
        const std::string data = AppendPathName(bundle, "Data");
        // A result of 0 also proves that the file was there under this name; otherwise the run
        // would test an undamaged level.
        ASSERT_EQ(0, remove(AppendPathName(data, file).c_str()));
        const PlayerRunResult run = RunPlayer(folder, "--headless --frames 5 " + data);
        EXPECT_EQ(1, run.status) << run.output;
        // Counts rather than searches, because the message must appear exactly once.
        EXPECT_EQ(1, CountOccurrences(run.output, "The level file 'mainData' needs the file '" + std::string(file) +
                                                      "', which the data folder '" + data + "' lacks"))
            << run.output;
        EXPECT_EQ(1, CountOccurrences(run.output, "   first level loading failed")) << run.output;
        // Said once: not again as each object of the file is looked for.
        EXPECT_EQ(0, CountOccurrences(run.output, "could not be found")) << run.output;
        EXPECT_EQ(0, CountOccurrences(run.output, "could not be loaded from the resource file")) << run.output;
    }
}

// Every option the player reads (each `arg == "--..."` of its parser) has
// its line in --help.
TEST(PlayerRun, HelpDescribesEveryOption)
{
    std::string source;
    ASSERT_TRUE(ReadStringFromFile(&source, ORDEL_PLAYER_MAIN));
    std::vector<std::string> options;
    // Reads the option names from the parser's own source, so a new option is checked without
    // being listed here. It relies on the parser writing each comparison in exactly this form.
    for (size_t at = source.find("arg == \"-"); at != std::string::npos; at = source.find("arg == \"-", at + 1))
    {
        // The text up to and including the opening quote is 8 characters long, so start is the
        // option's first dash and end its closing quote: arg == "--every" yields --every.
        const size_t start = at + 8, end = source.find('"', start);
        options.push_back(source.substr(start, end - start));
    }
    // Guards the search itself: if the parser were written differently, the list could be empty
    // and the loop below would pass without checking anything.
    ASSERT_GT(options.size(), 20u);
    const TempFolder folder;
    const PlayerRunResult run = RunPlayer(folder, "--help");
    EXPECT_EQ(0, run.status) << run.output;
    // The option as a word of its own (not a part of a longer one).
    auto described = [&](const std::string& option) {
        for (size_t at = run.output.find(" " + option); at != std::string::npos; at = run.output.find(" " + option, at + 1))
        {
            // The 1 is for the leading space. Looking for --frame in " --frames 5" finds an 's'
            // here, so the search goes on. At the very end of the output the index equals the
            // size, which std::string allows and reads as a null character, so no match is taken
            // there.
            const char next = run.output[at + 1 + option.size()];
            if (next == ' ' || next == ',' || next == '\n')
                return true;
        }
        return false;
    };
    for (const std::string& option : options)
        EXPECT_TRUE(described(option)) << option << " is not described\n" << run.output;
}

// A run without a frame count, stopped from outside, ends as a quit does.
TEST(PlayerRun, StoppedBySigtermItPrintsItsSummaryAndExitsCleanly)
{
    const TempFolder folder;
    // Without --frames the player does not end by itself, so RunPlayer would not return; a child
    // process can be signalled while it runs.
    ChildProcess player({ORDEL_PLAYER, "--headless", ORDEL_DEFAULT_DATA}, {"ORDEL_USER_FOLDER=" + folder.Path()});
    // The signal must wait for this line: sent earlier, it could reach the player before its
    // start-up is done, and the run would not show how a running application ends.
    ASSERT_TRUE(player.WaitForOutput("-> applicationDidBecomeActive()", 60)) << player.Output();
    // Stop gives 0 only for a normal exit with status 0. Death by the signal itself, or by the
    // SIGKILL that follows after five seconds, gives -1.
    EXPECT_EQ(0, player.Stop()) << player.Output();
    // Stop reads no output, so what the player printed while ending is still in the pipe and is
    // drained here. The result is not checked, as the next comparison decides.
    player.WaitForOutput("frames per second", 5);
    EXPECT_EQ("", MissingInOrder(player.Output(), {"-> applicationWillTerminate()", " display ticks, "})) << player.Output();
}

// The driver's extensions and the assembly loads only when asked for; the
// version is the engine's.
TEST(PlayerRun, VerboseAddsTheDriversExtensionsAndAssemblyLoadsAndVersionSaysTheEngines)
{
    const TempFolder folder;
    const PlayerRunResult plain = RunPlayer(folder, std::string("--headless --frames 2 ") + ORDEL_DEFAULT_DATA);
    // The two runs differ only in --verbose, so a line found in one and not the other is due to
    // that option.
    const PlayerRunResult verbose = RunPlayer(folder, std::string("--headless --frames 2 --verbose ") + ORDEL_DEFAULT_DATA);
    ASSERT_EQ(0, plain.status) << plain.output;
    ASSERT_EQ(0, verbose.status) << verbose.output;
    for (const char* line : {"GL_OES_", "into Ordel Child Domain", "Mono path[0]"})
    {
        EXPECT_EQ(std::string::npos, Find(plain.output, line)) << line << "\n" << plain.output;
        EXPECT_NE(std::string::npos, Find(verbose.output, line)) << line << "\n" << verbose.output;
    }
    EXPECT_NE(std::string::npos, Find(plain.output, "Renderer: ")) << "the driver is still named";
    const PlayerRunResult version = RunPlayer(folder, "--version");
    EXPECT_EQ(0, version.status);
    // An exact comparison: --version prints this one line and nothing of a start-up.
    EXPECT_EQ("OrdelPlayer, engine version 3.5.7f6\n", version.output);
}

// MONO_ENV_OPTIONS passes the runtime's reporting options on: --stats prints
// its figures as the player ends; an option that would change how scripts
// are compiled is refused with a line and the run goes on.
TEST(PlayerRun, MonoEnvOptionsStatsPrintsTheRuntimesFiguresAndOthersAreRefused)
{
    const TempFolder folder;
    const std::string arguments = std::string("--headless --frames 2 ") + ORDEL_DEFAULT_DATA;
    const PlayerRunResult plain = RunPlayer(folder, arguments);
    // The inner quotes make both options one value for the shell. The accepted and the refused
    // option share a run, which shows that refusing one does not drop the other.
    const PlayerRunResult stats = RunPlayer(folder, arguments, "MONO_ENV_OPTIONS='--stats --optimize=all'");
    ASSERT_EQ(0, plain.status) << plain.output;
    ASSERT_EQ(0, stats.status) << stats.output;
    EXPECT_EQ(std::string::npos, Find(plain.output, "Mono runtime statistics")) << plain.output;
    // The order matters as well: the refusal comes before the application ends, and the figures
    // fall between its termination and the player's summary.
    EXPECT_EQ("", MissingInOrder(stats.output, {"MONO_ENV_OPTIONS: '--optimize=all' is not taken by the player",
                                                "-> applicationWillTerminate()", "Mono runtime statistics",
                                                "Compiled methods", "OrdelPlayer: 2 display ticks"}))
        << stats.output;
}

TEST(PlayerRun, WindowWithoutADisplayIsRefused)
{
    const TempFolder folder;
    // Here the environment is a command that runs the player without these variables.
    // SDL_VIDEODRIVER goes too, since an inherited dummy driver would provide a window without any
    // display.
    const PlayerRunResult run = RunPlayer(folder, std::string("--window --frames 2 ") + ORDEL_DEFAULT_DATA,
                                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(1, run.status) << run.output;
    EXPECT_NE(std::string::npos, Find(run.output, "--window needs a display")) << run.output;
    // The refusal has to come before the application launches, not after a start-up that then
    // finds no window.
    EXPECT_EQ(std::string::npos, Find(run.output, "applicationDidFinishLaunching")) << run.output;
}

TEST(PlayerRun, TimelineErrorNamesTheLine)
{
    const TempFolder folder;
    // The first event is valid and the second is not, so the message must give 2 as the line; a
    // reader that always reported the first line would fail.
    const std::string timeline = WriteTextFile(folder, "bad.txt", "0 tap 0 1 1\n2 wave\n");
    const PlayerRunResult run = RunPlayer(folder, "--headless --timeline " + timeline + " " + ORDEL_DEFAULT_DATA);
    EXPECT_NE(0, run.status);
    EXPECT_NE(std::string::npos, Find(run.output, (timeline + ":2: unknown event 'wave'").c_str())) << run.output;
}
} // namespace
