#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/VideoKit.h"
#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/Tests/LoopbackHTTPServer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Utilities/File.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace
{
std::string gPauses;
void RecordPause(int mode)
{
    gPauses += std::to_string(mode);
}

class FullScreenMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPauses.clear();
        SetMoviePauseFunction(&RecordPause);
        m_OldBundle = GetBundlePath();
        SetBundlePath(m_Bundle.Path());
        mkdir((m_Bundle / "Data").c_str(), 0700);
        mkdir((m_Bundle / "Data/Raw").c_str(), 0700);
        // 6 frames at 10 per second: the movie lasts 0.6 s.
        ASSERT_TRUE(WriteTheoraTestMovie(m_Bundle / "Data/Raw/intro.ogv", 32, 32, 10, 6,
                                         [](int i) { return YCbCr{uint8_t(50 + 30 * i), 128, 128}; }));
    }
    void TearDown() override
    {
        StopFullScreenMovie();
        SetMoviePauseFunction(nullptr);
        SetBundlePath(m_OldBundle);
    }
    TemporaryFolder m_Bundle;
    std::string m_OldBundle;
};
} // namespace

TEST(FullScreenMoviePaths, DataRawFolderRootedPathsAndURLs)
{
    EXPECT_EQ("/b/TestData/Raw/intro.mp4", ResolveMoviePath("/b", "/b/TestData", "intro.mp4", false));
    EXPECT_EQ("/b/Movies/x.mp4", ResolveMoviePath("/b", "/b/TestData", "/Movies/x.mp4", false));
    EXPECT_EQ("http://host/a.mp4", ResolveMoviePath("/b", "/b/Data", "http://host/a.mp4", true));
    EXPECT_EQ("", ResolveMoviePath("/b", "/b/Data", "", false));
}

double gFixedNow = 100.0;
double FixedClock()
{
    return gFixedNow;
}

TEST_F(FullScreenMovieTest, PlaysWhilePausedAndEndsByItself)
{
    // The movie starts on a clock that stands still, so a busy machine cannot move its frames.
    SetMovieClock(&FixedClock);
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    ASSERT_TRUE(IsFullScreenMoviePlaying());
    EXPECT_EQ("2", gPauses);
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false); // ignored while playing
    EXPECT_EQ("2", gPauses);
    // The movie's time starts with the first host frame that shows it.
    const double start = gFixedNow + 0.05;
    UpdateFullScreenMovie(start);
    UpdateFullScreenMovie(start + 0.25);
    ASSERT_NE(nullptr, GetFullScreenMovieStream());
    const VideoPlane y = GetFullScreenMovieStream()->GetPlane(0);
    ASSERT_NE(nullptr, y.data);
    EXPECT_NEAR(50 + 30 * 2, y.data[5 * y.stride + 5], 3); // frame 2 is due at 0.2 s
    FullScreenMovieTouchEnded(start + 0.6); // control mode 0: touches do not end it
    EXPECT_TRUE(IsFullScreenMoviePlaying());
    UpdateFullScreenMovie(start + 5.0);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    EXPECT_EQ("20", gPauses);
    EXPECT_GT(GetLastMovieEndTime(), 0.0);
    SetMovieClock(nullptr);
}

// The host's frames on the 30 Hz clock of a headless run: the movie starts
// from a script in the middle of one, and the next shows its frame 0.
TEST_F(FullScreenMovieTest, EveryFrameOfAThirtyFramesASecondMovieIsShownAtItsTime)
{
    ASSERT_TRUE(WriteTheoraTestMovie(m_Bundle / "Data/Raw/thirty.ogv", 32, 32, 30, 6,
                                     [](int i) { return YCbCr{uint8_t(50 + 30 * i), 128, 128}; }));
    double now = 100.0;
    gFixedNow = now;
    SetMovieClock(&FixedClock);
    StartFullScreenMovie("thirty.ogv", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    for (int frame = 0; frame < 6; ++frame)
    {
        now += 1.0 / 30.0;
        UpdateFullScreenMovie(now);
        const VideoStream* stream = GetFullScreenMovieStream();
        ASSERT_NE(nullptr, stream) << frame;
        EXPECT_EQ(frame + 1, stream->GetDecodedFrameCount()) << frame;
        const VideoPlane y = stream->GetPlane(0);
        ASSERT_NE(nullptr, y.data);
        EXPECT_NEAR(50 + 30 * frame, y.data[5 * y.stride + 5], 3) << frame;
    }
    UpdateFullScreenMovie(now + 1.0 / 30.0);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    SetMovieClock(nullptr);
}

TEST_F(FullScreenMovieTest, CancelOnInputIgnoresTouchesOfTheFirstHalfSecond)
{
    StartFullScreenMovie("intro.ogv", ColorRGBA32(0, 0, 0, 255), 2, 1, false);
    const double start = MonotonicSeconds();
    FullScreenMovieTouchEnded(start + 0.1);
    EXPECT_TRUE(IsFullScreenMoviePlaying());
    FullScreenMovieTouchEnded(start + 0.7);
    EXPECT_FALSE(IsFullScreenMoviePlaying());
    EXPECT_EQ("20", gPauses);
}

TEST_F(FullScreenMovieTest, MovieThatCannotStartResumesThePlayer)
{
    const struct
    {
        const char* path;
        bool isURL;
    } cases[] = {{"missing.ogv", false}, {"ftp://127.0.0.1/a.ogv", true}, {"file:///etc/passwd", true}};
    for (const auto& entry : cases)
    {
        gPauses.clear();
        LogCapture log;
        StartFullScreenMovie(entry.path, ColorRGBA32(0, 0, 0, 255), 0, 1, entry.isURL);
        EXPECT_FALSE(IsFullScreenMoviePlaying()) << entry.path;
        EXPECT_EQ("20", gPauses) << entry.path;
        EXPECT_EQ(1u, log.Size()) << entry.path;
    }
    gPauses.clear();
    StartFullScreenMovie("", ColorRGBA32(0, 0, 0, 255), 0, 1, false);
    EXPECT_EQ("", gPauses); // an empty path does nothing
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

// Frames of the host until the movie ends or 10 s pass; the movie's clock
// moves 0.1 s a frame.
void PlayUntilTheEnd(double start)
{
    double now = start;
    for (int i = 0; i < 1000 && IsFullScreenMoviePlaying(); ++i)
    {
        now += 0.1;
        UpdateFullScreenMovie(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
} // namespace

// Movies from web URLs are fetched into a file of the caches folder, play
// from it and leave nothing behind; a failed download ends the movie as a
// missing file does.
TEST_F(FullScreenMovieTest, MoviesFromURLsDownloadThenPlayAndFailedDownloadsResumeThePlayer)
{
    std::string movie;
    ASSERT_TRUE(ReadStringFromFile(&movie, m_Bundle / "Data/Raw/intro.ogv"));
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
    ConnectWebRequests();
    SetUserFolder(m_Bundle.Path());
    const std::string caches = m_Bundle / "Library/Caches";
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
        gPauses.clear();
        LogCapture log;
        StartFullScreenMovie(server.URL(entry.path), ColorRGBA32(0, 0, 0, 255), 0, 1, true);
        ASSERT_TRUE(IsFullScreenMoviePlaying()) << entry.path; // downloading
        EXPECT_EQ("2", gPauses);
        const double start = MonotonicSeconds();
        bool decoded = false;
        for (int i = 0; i < 1000 && IsFullScreenMoviePlaying() && !decoded; ++i)
        {
            UpdateFullScreenMovie(start + 0.01 * i);
            const VideoStream* stream = GetFullScreenMovieStream();
            decoded = stream != nullptr && stream->GetDecodedFrameCount() > 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(entry.plays, decoded) << entry.path;
        if (entry.plays)
        {
            EXPECT_EQ(1, CountFiles(caches)) << "the downloaded movie plays from its file";
        }
        PlayUntilTheEnd(start + 10.0);
        EXPECT_FALSE(IsFullScreenMoviePlaying()) << entry.path;
        EXPECT_EQ("20", gPauses) << entry.path;
        EXPECT_EQ(0, CountFiles(caches)) << entry.path;
        EXPECT_EQ(entry.plays ? 0u : 1u, log.Size()) << entry.path;
        const std::vector<std::string> messages = log.Messages();
        if (!entry.plays && !messages.empty())
        {
            EXPECT_NE(std::string::npos, messages[0].find(entry.logged)) << messages[0];
        }
    }
    DisconnectWebRequests();
    SetUserFolder("");
}
