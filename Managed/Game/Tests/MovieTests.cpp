// Movies: the movie texture on the game's clock (pauses, ends, loops, sizes
// that are no powers of two, files it cannot open), the movie overlay drawn
// over the screen and closed by a touch that goes no further, the
// wide-screen variants, the interlude between fades, and the playback
// toggle's button.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace GameWorld;

namespace
{
// Each channel may be off by up to 8, as the colours went through lossy video and a conversion
// from YCbCr: 247 passes for 255, 246 does not.
bool Near(const WidgetWorld::Pixel& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}

// Gives the movie texture's state as one text: its flags, its position in seconds, the picture's
// size and the textures of its three planes, the two chroma ones half as wide and high. Tests that
// don't care about the sizes compare only the front of it.
std::string Describe(const char* holder)
{
    return Text(Call("MovieCases", "Describe", {holder}));
}

// The tests share one loaded level, so what one leaves behind reaches the next unless SetUp undoes
// it.
class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded only when another level is in place, which is why the overlay, aspect, fader and
        // log are put back by hand below.
        if (Text(Call("SaveCases", "LoadedLevel")) != "Stage")
            LoadLevel("Stage");
        Call("MovieCases", "Stop", {"Overlay"});
        Call("MovieCases", "SetAspect", {0.0f});
        // Whatever an earlier test left capturing the touches ends first.
        for (int i = 0; i < 80 && Bool(Call("MovieCases", "Capturing")); ++i)
            Frames(1, 0.25);
        // Comes after the wait above, since an interlude still running moves the fader itself.
        Call("MovieCases", "ResetFader");
        Frames(2, 0.1);
        // Reading the log also empties it, so each test starts with none of the earlier events.
        ScriptLog();
    }
};

// 3 frames at 10 a second: the last is due at 0.2 s, the movie ends at 0.3 s.
TEST_F(MovieTest, TheMovieTexturePlaysOnTheGamesClockAndEndsOnce)
{
    Call("MovieCases", "Play", {"Overlay", "Movies/short.ogv", false});
    EXPECT_EQ("playing True stopped False flag True at 0 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    Frames(1, 0.1);
    EXPECT_EQ("playing True stopped False flag True at 0.1 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    Frames(1, 0.1);
    EXPECT_EQ("playing True stopped False flag True at 0.2 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    EXPECT_EQ("", ScriptLog());
    Frames(1, 0.1);
    EXPECT_EQ("finished Movies/short.ogv at 0.3", ScriptLog());
    // At its end the movie keeps its position, its play flag and its plane textures; only the
    // picture's size drops to 0 x 0.
    EXPECT_EQ("playing False stopped True flag True at 0.3 | 0 x 0 | planes 32x16 16x8 16x8", Describe("Overlay"));
    Frames(3, 0.1);
    EXPECT_EQ("", ScriptLog()) << "one end, one event";
}

// The five paused frames last 0.5 s, longer than the whole 0.3 s movie, so a clock that ran on
// would show as an end. A paused movie is not a stopped one: stopped stays False.
TEST_F(MovieTest, ClearingThePlayFlagPausesWhereTheMovieIsAndSettingItResumes)
{
    Call("MovieCases", "Play", {"Overlay", "Movies/short.ogv", false});
    Frames(1, 0.1);
    Call("MovieCases", "SetPlayFlag", {"Overlay", false});
    Frames(5, 0.1);
    EXPECT_EQ("playing False stopped False flag False at 0.1 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    Call("MovieCases", "SetPlayFlag", {"Overlay", true});
    Frames(1, 0.1);
    EXPECT_EQ("playing True stopped False flag True at 0.2 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    EXPECT_EQ("", ScriptLog());
}

// The third frame reaches the end at 0.3 s and the position reads 0 again in that same frame, with
// no finished event.
TEST_F(MovieTest, ALoopingMovieStartsAgainAtItsEndWithoutFinishing)
{
    Call("MovieCases", "Play", {"Overlay", "Movies/short.ogv", true});
    Frames(3, 0.1);
    EXPECT_EQ("playing True stopped False flag True at 0 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    Frames(1, 0.1);
    EXPECT_EQ("playing True stopped False flag True at 0.1 | 32 x 16 | planes 32x16 16x8 16x8", Describe("Overlay"));
    EXPECT_EQ("", ScriptLog());
}

TEST_F(MovieTest, PlayStartsAgainFromTheBeginningAndPlanesGoIntoPowerOfTwoTextures)
{
    Call("MovieCases", "Play", {"Overlay", "Movies/odd.ogv", false});
    // These frames take the 0.3 s movie to its end, so the restart acts on one that has already
    // finished.
    Frames(3, 0.1);
    Call("MovieCases", "Restart", {"Overlay"});
    // Each side grows to the next power of two: 48 becomes 64 and 24 becomes 32, while 32 and 16
    // stay.
    EXPECT_EQ("playing True stopped False flag True at 0 | 48 x 32 | planes 64x32 32x16 32x16", Describe("Overlay"));
}

TEST_F(MovieTest, AMovieThatCannotBeOpenedStaysStoppedWithOneMessage)
{
    const struct
    {
        const char* path;
        const char* message;
    } cases[] = {{"Movies/missing.ogv", "could not be opened"}, {"", "Overlay has no movie to play"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        LogCapture log;
        Call("MovieCases", "Play", {"Overlay", c.path, false});
        // Further frames would repeat the message if opening were tried again on each update.
        Frames(3, 0.1);
        EXPECT_EQ(1, LinesWith(log, c.message));
        // The first 41 characters stop after the position, leaving the sizes out. The play flag
        // stays True though nothing plays.
        EXPECT_EQ("playing False stopped True flag True at 0", Describe("Overlay").substr(0, 41));
        EXPECT_EQ(0, ErrorLines(log, "Exception"));
    }
}

TEST_F(MovieTest, TheOverlayShowsTheMovieOverTheScreenUntilATouchThatGoesNoFurther)
{
    // The touch is aimed at a button that lies under the overlay; anywhere else, a touch let
    // through would go unnoticed.
    const Point button = PointOf("Interlude Button");
    Call("MovieCases", "OpenOverlay", {"Overlay", "Movies/overlay.ogv"});
    EXPECT_EQ("open True | movie Movies/overlay.ogv playing True enabled True | capturing True",
              Text(Call("MovieCases", "Overlay", {"Overlay"})));
    // The four points read below lie in the middle of the screen's quarters, away from the edges
    // where colours blend. Padding drawn by mistake would shift the quadrants.
    Frames(2, 0.1);
    // Red and green above, blue and white below, the whole screen.
    EXPECT_TRUE(Near(WidgetWorld::PixelAt(80, 120), 255, 0, 0));
    EXPECT_TRUE(Near(WidgetWorld::PixelAt(240, 120), 0, 255, 0));
    EXPECT_TRUE(Near(WidgetWorld::PixelAt(80, 360), 0, 0, 255));
    EXPECT_TRUE(Near(WidgetWorld::PixelAt(240, 360), 255, 255, 255));
    LogCapture log;
    Down(0, button);
    Frames(1, 0.1);
    Up(0, button);
    // Goes on past the lift, because a button acts when the finger is lifted.
    Frames(2, 0.1);
    EXPECT_EQ("closed Overlay", ScriptLog());
    EXPECT_EQ("open False | movie Movies/overlay.ogv playing False enabled False | capturing False",
              Text(Call("MovieCases", "Overlay", {"Overlay"})));
    EXPECT_FALSE(Logged(log, "Stage: interlude button")) << "the touch reached the game";
    EXPECT_FALSE(Near(WidgetWorld::PixelAt(80, 120), 255, 0, 0)) << "the overlay is still drawn";
}

// A movie playing over the screen decodes and draws a new picture in many
// of these frames, through cached calls that make nothing.
TEST_F(MovieTest, SteadyFramesOfAPlayingOverlayMakeNoManagedObjects)
{
    // Without the hook the count would be zero whatever the frames made, and the test would pass
    // for nothing.
    ASSERT_TRUE(InstallManagedAllocationHook()) << "the hook went in after the runtime started";
    Call("MovieCases", "OpenOverlay", {"Overlay", "Movies/overlay.ogv"});
    // Opening the overlay and filling the caches may make objects, so these frames run before the
    // counting starts.
    Frames(30);
    size_t objects = 0;
    {
        // The count is read inside this block, before the state is asked for below, as that call
        // builds a managed string.
        ManagedAllocationCounter counter;
        Frames(120);
        objects = counter.Objects();
    }
    EXPECT_EQ(0u, objects) << objects / 120.0 << " managed objects per frame";
    // Shows that the 4 s movie (40 pictures at 10 a second) was still playing, so the counted
    // frames were not idle ones.
    EXPECT_EQ("open True | movie Movies/overlay.ogv playing True enabled True | capturing True",
              Text(Call("MovieCases", "Overlay", {"Overlay"})));
    Call("MovieCases", "CloseOverlay", {"Overlay"});
}

// The wide variant is the same path under Wide. The 1.5 case, between 4:3 and 16:9, must still
// take the ordinary movie.
TEST_F(MovieTest, OnSixteenByNineScreensBothMoviePlayersTakeTheWideVariant)
{
    const struct
    {
        float aspect;
        const char* overlay;
        const char* interlude;
    } cases[] = {{16.0f / 9.0f, "Wide/Movies/short.ogv playing True", "Wide/Movies/interlude.ogv"},
                 {4.0f / 3.0f, "Movies/short.ogv playing True", "Movies/interlude.ogv"},
                 {1.5f, "Movies/short.ogv playing True", "Movies/interlude.ogv"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(c.aspect, Float(Call("MovieCases", "SetAspect", {c.aspect})), 0.01f);
        Call("MovieCases", "OpenOverlay", {"Overlay", "Movies/short.ogv"});
        EXPECT_NE(std::string::npos, Text(Call("MovieCases", "Overlay", {"Overlay"})).find(c.overlay));
        Call("MovieCases", "CloseOverlay", {"Overlay"});
        LogCapture log;
        Call("MovieCases", "PlayInterlude", {"Interlude", "Movies/interlude.ogv"});
        for (int i = 0; i < 40 && !Logged(log, "Stage: interlude elapsed"); ++i)
            Frames(1, 0.25);
        // This line names the path that was picked; it does not show that the file opened.
        EXPECT_TRUE(Logged(log, std::string("TimerBehaviour: playing the movie ") + c.interlude));
        // Waits for the fade back to end, so that the next aspect does not start on an interlude
        // still running.
        for (int i = 0; i < 20 && Bool(Call("MovieCases", "Capturing")); ++i)
            Frames(1, 0.25);
    }
    Call("MovieCases", "SetAspect", {0.0f});
}

TEST_F(MovieTest, AnOverlayWithoutAMovieSaysSoAndStillClosesOnATouch)
{
    LogCapture log;
    Call("MovieCases", "OpenOverlay", {"Bare Overlay", "Movies/overlay.ogv"});
    EXPECT_EQ(1, LinesWith(log, "ScreenOverlay: Bare Overlay has no movie texture"));
    Frames(1, 0.1);
    Down(0, 160, 240);
    Frames(1, 0.1);
    Up(0, 160, 240);
    Frames(1, 0.1);
    EXPECT_EQ("closed Bare Overlay", ScriptLog());
    // The missing texture is reported as a plain message, not as an error.
    EXPECT_EQ(0, ErrorLines(log));
}

// Half a second out, the movie (the game stands still), a second's wait,
// Elapsed on the black screen, half a second back in, then the touches.
TEST_F(MovieTest, TheInterludePlaysBetweenFadesAndRaisesElapsedWhileTheScreenIsBlack)
{
    // The state reads phase, wait, fader mode and blackness, volume. The volume is one minus the
    // blackness, so sound and picture fade together.
    Call("MovieCases", "PlayInterlude", {"Interlude", "Movies/interlude.ogv"});
    EXPECT_EQ("phase 1 | fader 0 0 | volume 1 | capturing True", Text(Call("MovieCases", "Interlude", {"Interlude"})));
    Frames(2, 0.25);
    EXPECT_EQ("phase 1 | fader 0 1 | volume 0 | capturing True", Text(Call("MovieCases", "Interlude", {"Interlude"})));
    // Set up before the next frame, which starts the movie: the screen is black by now but the
    // phase is still 1.
    LogCapture log;
    Frames(1, 0.25);
    EXPECT_TRUE(Logged(log, "TimerBehaviour: playing the movie Movies/interlude.ogv"));
    // The movie plays while the game stands still: the wait has not begun.
    for (int i = 0; i < 20 && !Logged(log, "Stage: paused False"); ++i)
    {
        EXPECT_EQ("phase 2 wait 1 | fader 1 1 | volume 0 | capturing True",
                  Text(Call("MovieCases", "Interlude", {"Interlude"})));
        Frames(1, 0.25);
    }
    ASSERT_TRUE(Logged(log, "Stage: paused True"));
    ASSERT_TRUE(Logged(log, "Stage: paused False"));
    // The countdown may not start in the frame the game resumes, so this steps until the wait
    // first leaves 1 and reads 0.75.
    for (int i = 0; i < 20 && Text(Call("MovieCases", "Interlude", {"Interlude"})).find("phase 2 wait 1 ") == 0; ++i)
        Frames(1, 0.25);
    // Three steps take the wait from 0.75 to exactly 0, which is not yet enough: Elapsed comes
    // only when it falls below zero, at -0.25 a frame later.
    Frames(3, 0.25);
    EXPECT_EQ("phase 2 wait 0 | fader 1 1 | volume 0 | capturing True", Text(Call("MovieCases", "Interlude", {"Interlude"})));
    EXPECT_EQ("", ScriptLog());
    Frames(1, 0.25);
    // Elapsed is raised before the fader steps back, so the handler still sees 1 where the state
    // below already reads 0.5.
    EXPECT_EQ("elapsed at 1 capturing True", ScriptLog());
    // The fader took its first step back in the same frame.
    EXPECT_EQ("phase 3 wait -0.25 | fader 2 0.5 | volume 0.5 | capturing True",
              Text(Call("MovieCases", "Interlude", {"Interlude"})));
    Frames(1, 0.25);
    EXPECT_EQ("phase 3 wait -0.25 | fader 2 0 | volume 1 | capturing True",
              Text(Call("MovieCases", "Interlude", {"Interlude"})))
        << "touches stay captured until the fade has ended";
    Frames(1, 0.25);
    EXPECT_EQ("phase 3 wait -0.25 | fader 3 0 | volume 1 | capturing False",
              Text(Call("MovieCases", "Interlude", {"Interlude"})));
}

class MovieRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "Props")
            LoadLevel("Props");
        Call("MovieCases", "ResetFader");
        Frames(2, 0.1);
        ScriptLog();
    }

    // Takes 0.2 s of game time, which the positions expected after it include.
    static void Press()
    {
        Down(0, 20, 20);
        Frames(1, 0.1);
        Up(0, 20, 20);
        Frames(1, 0.1);
    }
};

TEST_F(MovieRoomTest, WithoutATouchRouterTheOverlayClosesAtOnceAndTheInterludePlaysThrough)
{
    LogCapture log;
    Call("MovieCases", "OpenOverlay", {"Lonely Overlay", "Movies/short.ogv"});
    // No frame has run since the overlay was opened: it closes within that very call.
    EXPECT_EQ("closed Lonely Overlay", ScriptLog());
    EXPECT_EQ(1, ErrorLines(log, "ScreenOverlay: no touch router in the scene; Lonely Overlay closes at once"));
    Call("MovieCases", "PlayInterlude", {"Lonely Interlude", "Movies/short.ogv"});
    // Elapsed is the first event to fill the log, which ends the loop. The frames after it finish
    // the half-second fade and release the touches.
    for (int i = 0; i < 40 && ScriptLog().empty(); ++i)
        Frames(1, 0.25);
    Frames(3, 0.25);
    EXPECT_EQ("phase 3 wait -0.25 | fader 3 0 | volume 1 | capturing False",
              Text(Call("MovieCases", "Interlude", {"Lonely Interlude"})));
    EXPECT_EQ(1, ErrorLines(log));
}

// A press takes two frames: the finger comes down, then lifts, and the
// button acts on the lift before the movie's update of that frame.
TEST_F(MovieRoomTest, TheToggleButtonPausesResumesAndStartsAnEndedMovieAgain)
{
    Call("MovieCases", "Play", {"Toggle Movie", "Movies/overlay.ogv", false});
    Frames(1, 0.1);
    // The frame with the finger down still plays, from 0.1 to 0.2; the lift pauses before that
    // frame's update, so the position stays at 0.2.
    Press();
    EXPECT_EQ("playing False stopped False flag False at 0.2", Describe("Toggle Movie").substr(0, 45));
    Frames(3, 0.1);
    EXPECT_EQ("playing False stopped False flag False at 0.2", Describe("Toggle Movie").substr(0, 45));
    // The lift resumes before the update, so its frame already counts and the position reads 0.3.
    Press();
    EXPECT_EQ("playing True stopped False flag True at 0.3", Describe("Toggle Movie").substr(0, 43))
        << "it goes on from where it stopped";

    LogCapture log;
    Call("MovieCases", "Play", {"Toggle Movie", "Movies/short.ogv", false});
    Frames(3, 0.1);
    EXPECT_EQ(1, LinesWith(log, "Movies/short.ogv has finished playing"));
    EXPECT_EQ("playing False stopped True flag True", Describe("Toggle Movie").substr(0, 36));
    Press();
    // The space after the 0 is part of the comparison and rules out a position such as 0.1.
    EXPECT_EQ("playing True stopped False flag True at 0 ", Describe("Toggle Movie").substr(0, 42))
        << "started again from the beginning";
    Frames(3, 0.1);
    EXPECT_EQ(2, LinesWith(log, "Movies/short.ogv has finished playing"));
}
} // namespace
