// Movies in the player started in-process on a copy of the movie level (whose
// script plays "clip.ogv" once, at its start), as scripts start them: the
// player pauses while a full-screen one plays and resumes at its end; the
// frames come on the engine's clock, which the tests hold (MonotonicSeconds'
// override), one by one through the shell's display tick, and the mix is
// recorded on the same clock.

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Classes/Tests/PlayerRun.h"
#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/VideoKit.h"
#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Kept to the end of the process, as main keeps it; its bundle with it.
std::unique_ptr<AppController> gApp;
std::unique_ptr<TempFolder> gFolder;
std::string gRaw;
// The clock at start-up, where the recorded mix begins.
const double kStartClock = 1000.0;
double gClock = kStartClock;

class FullScreenMovieTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (gApp != nullptr)
            return;
        SetMonotonicSecondsOverride(gClock);
        gFolder.reset(new TempFolder());
        const std::string bundle = CopyLevelIntoBundle(*gFolder, ORDEL_MOVIE_DATA);
        ASSERT_NE("", bundle);
        gRaw = bundle + "/Data/Raw";
        ASSERT_TRUE(CreateDirectoryRecursive(gRaw));
        // 6 frames at 10 per second: the movie lasts 0.6 s.
        ASSERT_TRUE(WriteTheoraTestMovie(gRaw + "/intro.ogv", 32, 32, 10, 6,
                                         [](int i) { return YCbCr{uint8_t(50 + 30 * i), 128, 128}; }));
        ASSERT_TRUE(WriteTheoraTestMovie(gRaw + "/thirty.ogv", 32, 32, 30, 6,
                                         [](int i) { return YCbCr{uint8_t(50 + 30 * i), 128, 128}; }));
        ASSERT_TRUE(WriteTheoraTestMovie(gRaw + "/clip.ogv", 32, 32, 10, 2, [](int) { return YCbCr{128, 128, 128}; }));
        // 0.4 s of pictures and of a 441 Hz tone at half of full scale.
        TheoraTestMovieExtras tone;
        tone.soundRate = 44100;
        ASSERT_TRUE(WriteTheoraTestPicture(gRaw + "/tone.ogv", 32, 32, 10, 4, [](int, int, int) { return YCbCr{128, 128, 128}; },
                                           tone));
        // Downloaded movies go under the user folder's caches.
        setenv("ORDEL_USER_FOLDER", (gFolder->Path() + "/user").c_str(), 1);
        ShellOptions options;
        options.dataFolder = bundle + "/Data";
        gApp = StartInProcessPlayer(options, AudioKit::kOutputWavWriterNRT, MixFile());
        ASSERT_NE(nullptr, gApp);
        // The level's own movie, played and over.
        for (int i = 0; i < 60 && (i < 5 || IsFullScreenMoviePlaying()); ++i)
            Frames(1, 1.0 / 30.0);
        ASSERT_FALSE(IsFullScreenMoviePlaying());
    }

    static std::string MixFile() { return gFolder->Path() + "/mix.wav"; }

    void SetUp() override
    {
        ASSERT_NE(nullptr, gApp);
        Frames(2, 1.0 / 30.0);
        ASSERT_EQ(0, GetPlayerPauseState());
    }
    void TearDown() override
    {
        StopFullScreenMovie();
        Frames(1, 1.0 / 30.0);
    }

    // Display ticks of the shell, the clock moved by `step` before each.
    static void Frames(int count, double step)
    {
        for (int i = 0; i < count; ++i)
        {
            MoveClock(step);
            gApp->RepaintDisplayLink();
        }
    }
    // The clock alone: what is done before the tick is done at its time, as
    // a script does it in the tick's frame before the frame's mix.
    static void MoveClock(double step)
    {
        gClock += step;
        SetMonotonicSecondsOverride(gClock);
    }

    // What was logged besides the level script's word of each pause and resume.
    static std::vector<std::string> MoviesMessages(const LogCapture& log)
    {
        std::vector<std::string> messages;
        for (const std::string& message : log.Messages())
            if (message.compare(0, 11, "MOVIE PAUSE") != 0)
                messages.push_back(message);
        return messages;
    }

    static int Luma()
    {
        const VideoStream* stream = GetFullScreenMovieStream();
        if (stream == nullptr || stream->GetPlane(0).data == nullptr)
            return -1;
        const VideoPlane y = stream->GetPlane(0);
        return y.data[5 * y.stride + 5];
    }
};
} // namespace

TEST(FullScreenMoviePaths, DataRawFolderRootedPathsAndURLs)
{
    EXPECT_EQ("/b/TestData/Raw/intro.mp4", ResolveMoviePath("/b", "/b/TestData", "intro.mp4", false));
    EXPECT_EQ("/b/Movies/x.mp4", ResolveMoviePath("/b", "/b/TestData", "/Movies/x.mp4", false));
    EXPECT_EQ("http://host/a.mp4", ResolveMoviePath("/b", "/b/Data", "http://host/a.mp4", true));
    EXPECT_EQ("", ResolveMoviePath("/b", "/b/Data", "", false));
}

TEST_F(FullScreenMovieTest, PlaysWhileThePlayerPausesAndEndsByItself)
{
    LogCapture log;
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    ASSERT_TRUE(IsFullScreenMoviePlaying());
    EXPECT_EQ(2, GetPlayerPauseState());
    // The scripts hear of the pause.
    EXPECT_EQ(std::vector<std::string>{"MOVIE PAUSE True"}, log.Messages());
    const VideoStream* stream = GetFullScreenMovieStream();
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false); // ignored while playing
    EXPECT_EQ(stream, GetFullScreenMovieStream());
    // The movie's time starts with the first frame that shows it: frame 0,
    // then frame 2 a quarter of a second later (due at 0.2 s).
    Frames(1, 0.05);
    EXPECT_NEAR(50, Luma(), 3);
    Frames(1, 0.25);
    EXPECT_NEAR(50 + 30 * 2, Luma(), 3);
    FullScreenMovieTouchEnded(MonotonicSeconds() + 1.0); // control mode 0: touches do not end it
    EXPECT_TRUE(IsFullScreenMoviePlaying());
    Frames(1, 5.0);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    EXPECT_EQ(0, GetPlayerPauseState());
    EXPECT_EQ(MonotonicSeconds(), GetLastMovieEndTime());
    EXPECT_EQ((std::vector<std::string>{"MOVIE PAUSE True", "MOVIE PAUSE False"}), log.Messages());
}

// The shell's frames on a 30 Hz clock: the movie starts from a script in the
// middle of one, and the next shows its frame 0.
TEST_F(FullScreenMovieTest, EveryFrameOfAThirtyFramesASecondMovieIsShownAtItsTime)
{
    StartFullScreenMovie("thirty.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    for (int frame = 0; frame < 6; ++frame)
    {
        Frames(1, 1.0 / 30.0);
        const VideoStream* stream = GetFullScreenMovieStream();
        ASSERT_NE(nullptr, stream) << frame;
        EXPECT_EQ(frame + 1, stream->GetDecodedFrameCount()) << frame;
        EXPECT_NEAR(50 + 30 * frame, Luma(), 3) << frame;
    }
    Frames(1, 1.0 / 30.0);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    EXPECT_EQ(0, GetPlayerPauseState());
}

TEST_F(FullScreenMovieTest, CancelOnInputIgnoresTouchesOfTheFirstHalfSecond)
{
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 2, 1, false);
    const double start = MonotonicSeconds();
    FullScreenMovieTouchEnded(start + 0.1);
    EXPECT_TRUE(IsFullScreenMoviePlaying());
    EXPECT_EQ(2, GetPlayerPauseState());
    FullScreenMovieTouchEnded(start + 0.7);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    EXPECT_EQ(0, GetPlayerPauseState());
}

TEST_F(FullScreenMovieTest, AMovieThatCannotStartResumesThePlayer)
{
    const struct
    {
        const char* path;
        bool isURL;
    } cases[] = {{"missing.ogv", false}, {"ftp://127.0.0.1/a.ogv", true}, {"file:///etc/passwd", true}};
    for (const auto& entry : cases)
    {
        LogCapture log;
        StartFullScreenMovie(entry.path, ColorRGBA32(0, 0, 0, 255), 0, 1, entry.isURL);
        EXPECT_FALSE(IsFullScreenMoviePlaying()) << entry.path;
        EXPECT_EQ(0, GetPlayerPauseState()) << entry.path;
        EXPECT_EQ(1u, MoviesMessages(log).size()) << entry.path;
    }
    const double lastEnd = GetLastMovieEndTime();
    Frames(1, 1.0);
    StartFullScreenMovie("", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    EXPECT_EQ(lastEnd, GetLastMovieEndTime()) << "an empty path does nothing";
}

namespace
{
int CountFiles(const std::string& folder)
{
    int count = 0;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}
} // namespace

// Movies from web URLs are fetched into a file of the caches folder, play
// from it and leave nothing behind; a failed download ends the movie as a
// missing file does. The download's bytes come on the machine's time, so
// the frames wait for them (without moving the engine's clock).
TEST_F(FullScreenMovieTest, MoviesFromURLsDownloadThenPlayAndFailedDownloadsResumeThePlayer)
{
    std::string movie;
    ASSERT_TRUE(ReadStringFromFile(&movie, gRaw + "/intro.ogv"));
    LoopbackHTTPServer server([&movie](const LoopbackRequest& request) {
        LoopbackResponse response;
        if (request.target == "/intro.ogv")
            response.body = movie;
        else if (request.target == "/broken.ogv")
            response.body = "not a movie";
        else
            response.status = 404, response.reason = "Not Found";
        return response;
    });
    const std::string caches = GetCachesDirectory();
    const struct
    {
        const char* path;
        bool plays;
        const char* logged;
    } cases[] = {{"/intro.ogv", true, ""},
                 {"/missing.ogv", false, "404 Not Found"},
                 {"/broken.ogv", false, "could not be played"}};
    for (const auto& entry : cases)
    {
        LogCapture log;
        StartFullScreenMovie(server.URL(entry.path), ColorRGBA32(0, 0, 0, 255), 0, 1, true);
        ASSERT_TRUE(IsFullScreenMoviePlaying()) << entry.path; // downloading
        EXPECT_EQ(2, GetPlayerPauseState());
        bool decoded = false;
        for (int i = 0; i < 1000 && IsFullScreenMoviePlaying() && !decoded; ++i)
        {
            Frames(1, 0.0);
            const VideoStream* stream = GetFullScreenMovieStream();
            decoded = stream != nullptr && stream->GetDecodedFrameCount() > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(entry.plays, decoded) << entry.path;
        if (entry.plays)
        {
            EXPECT_EQ(1, CountFiles(caches)) << "the downloaded movie plays from its file";
        }
        for (int i = 0; i < 100 && IsFullScreenMoviePlaying(); ++i)
            Frames(1, 0.1);
        EXPECT_FALSE(IsFullScreenMoviePlaying()) << entry.path;
        EXPECT_EQ(0, GetPlayerPauseState()) << entry.path;
        EXPECT_EQ(0, CountFiles(caches)) << entry.path;
        const std::vector<std::string> messages = MoviesMessages(log);
        EXPECT_EQ(entry.plays ? 0u : 1u, messages.size()) << entry.path;
        if (!entry.plays && !messages.empty())
        {
            EXPECT_NE(std::string::npos, messages[0].find(entry.logged)) << messages[0];
        }
    }
}

namespace
{
template <typename Function>
Function* Entry(const char* name)
{
    return reinterpret_cast<Function*>(LookupNativeEntryPoint(name));
}

// The frame of the recorded mix that plays at a reading of the engine's clock.
long MixFrame(double seconds)
{
    return std::lround((seconds - kStartClock) * 44100.0);
}

// The first and one past the last frame of the mix from `from` on whose left
// side is louder than `floor`, within a run of at most `gap` quiet frames.
std::pair<long, long> Sounding(const std::vector<short>& mix, long from, int gap, int floor = 64)
{
    const long frames = long(mix.size() / 2);
    long first = from;
    while (first < frames && std::abs(mix[size_t(first) * 2]) <= floor)
        ++first;
    long end = first, quiet = 0;
    for (long f = first; f < frames && quiet <= gap; ++f)
    {
        quiet = std::abs(mix[size_t(f) * 2]) > floor ? 0 : quiet + 1;
        if (quiet == 0)
            end = f + 1;
    }
    return std::make_pair(first, end);
}
} // namespace

// The sound tracks of movies on the mix's frames of their pictures: a
// full-screen movie's from its first picture on, for the movie's 0.4 s; a
// movie texture's from its opening to its closing (a stop halfway through).
// The mix is read once the audio system has shut down: after this test the
// program's player has no sound.
TEST_F(FullScreenMovieTest, MovieSoundsStartAndEndOnTheFramesOfTheirPictures)
{
    StartFullScreenMovie("tone.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    Frames(1, 1.0 / 30.0);
    const double shown = MonotonicSeconds();
    for (int i = 0; i < 30 && IsFullScreenMoviePlaying(); ++i)
        Frames(1, 1.0 / 30.0);
    ASSERT_FALSE(IsFullScreenMoviePlaying());
    Frames(5, 1.0 / 30.0);

    // The texture's entries as its script calls them, in a frame.
    MoveClock(1.0 / 30.0);
    void* stream = Entry<void*(const char*)>("OpenStream")("tone.ogv");
    ASSERT_NE(nullptr, stream);
    const double opened = MonotonicSeconds();
    gApp->RepaintDisplayLink();
    Frames(6, 1.0 / 30.0);
    MoveClock(1.0 / 30.0);
    const double closed = MonotonicSeconds();
    Entry<void(void*)>("CloseStream")(stream);
    gApp->RepaintDisplayLink();
    Frames(5, 1.0 / 30.0);

    GetAudioManager().ShutdownAudioSystem();
    std::vector<short> mix;
    int channels = 0;
    ASSERT_TRUE(LoadWav(MixFile(), mix, channels));
    ASSERT_EQ(2, channels);
    // The tone starts at 0 and crosses it every 50 frames: a frame's
    // tolerance at the start, quiet runs shorter than a crossing's inside.
    const std::pair<long, long> movie = Sounding(mix, MixFrame(shown) - 2000, 8);
    EXPECT_NEAR(MixFrame(shown), movie.first, 1);
    EXPECT_NEAR(MixFrame(shown) + 17640, movie.second, 1);
    const std::pair<long, long> texture = Sounding(mix, movie.second + 100, 8);
    EXPECT_NEAR(MixFrame(opened), texture.first, 1);
    EXPECT_NEAR(MixFrame(closed), texture.second, 1);
}
