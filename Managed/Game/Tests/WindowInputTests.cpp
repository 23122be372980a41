// The game in a window on a virtual X server, played with the window's own
// mouse, keys and border (xdotool moves them as a player's hand would): a
// walkthrough marks each moment it waits for a hand, the test answers each
// mark, and the walkthrough checks what the game did. Data/Game/Window.walk:
// the desk's close-up view is entered with a double click on the drawer and
// left with the wheel, a right-button drag and Escape, the camera back home
// where it was each time; Escape at home opens the menu, where the wheel and
// a right drag over To the title press nothing, nor over Play on the title.
// Data/Game/WindowResize.walk: the window resized by hand while the room
// plays, the screen and the HUD following every size. Data/Game/RoomEWindow.walk
// and StationWindow.walk: a lens dial turned back from its target by a slow
// drag, and a key dragged from the bar onto a receiver inside a view.
// Data/Game/MenuShort.walk played by hand (--by-hand): each of its taps made
// by the window's mouse where the walkthrough asks, on the in-game menu of a
// window as short as it may be; Data/Graphs/RoomF.walk, the second graph
// room, so played from its opening to its end. Data/Game/WindowDrag.walk: a
// quick stroke of the mouse from the item bar, off its slot within the frame
// it was pressed, drags the item.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A virtual X server of its own and the player in a window on it.
struct WindowedGame
{
    std::unique_ptr<VirtualXServer> server;
    std::unique_ptr<ChildProcess> player; // after the server: it goes first
    std::string display;
    std::string window; // the player's, as xdotool names it
    std::string skip;   // why the test cannot run here

    WindowedGame(const std::string& screen, std::vector<std::string> arguments, const std::string& userFolder,
                 const std::string& data = ORDEL_GAME_DATA)
    {
        if (RunCommand("command -v xdotool").status != 0)
        {
            skip = "no xdotool (Tools/install-deps.sh installs it)";
            return;
        }
        server.reset(new VirtualXServer(screen));
        display = server->Display();
        if (display.empty())
        {
            skip = "no virtual X server (Xvfb) could be started";
            return;
        }
        arguments.insert(arguments.begin(), {ORDEL_PLAYER, data, "--window"});
        player.reset(new ChildProcess(arguments, {"DISPLAY=" + display, "ORDEL_USER_FOLDER=" + userFolder}));
        const CommandResult found =
            RunCommand("DISPLAY=" + display + " xdotool search --sync --onlyvisible --name '^OrdelPlayer$' | head -n 1");
        if (found.status == 0)
            window = found.output.substr(0, found.output.find('\n'));
    }

    // What xdotool, run on the display, answered; its words after "xdotool",
    // with WINDOW standing for the player's window.
    CommandResult Ask(std::string words) const
    {
        for (size_t at = words.find("WINDOW"); at != std::string::npos; at = words.find("WINDOW"))
            words.replace(at, 6, window);
        return RunCommand("DISPLAY=" + display + " xdotool " + words);
    }

    // Whether xdotool did what it was told.
    bool Hand(const std::string& words) const
    {
        const CommandResult run = Ask(words);
        EXPECT_EQ(0, run.status) << words << ": " << run.output;
        return run.status == 0;
    }
};

// A wheel notch each way, then a right-button drag up and one down, at a
// point of the window (as slow as a hand, as below).
std::string WheelAndRightDrag(int x, int y)
{
    const auto at = [x](int atY) { return Format("mousemove --window WINDOW %d %d ", x, atY); };
    return at(y) + "click 4 sleep 0.4 click 5 sleep 0.4 mousedown 3 sleep 0.4 " + at(y - 20) + "sleep 0.4 " + at(y - 40) +
           "sleep 0.4 mouseup 3 sleep 0.4 " + at(y) + "mousedown 3 sleep 0.4 " + at(y + 20) + "sleep 0.4 " + at(y + 40) +
           "sleep 0.4 mouseup 3";
}

TEST(WindowInput, TheMouseAndKeysLeaveACloseUpViewAsAPinchDoes)
{
    const TempFolder folder;
    WindowedGame game("800x800x24", {"--walkthrough", WINDOW_WALKTHROUGH, "--captures", folder / "captures"},
                      folder / "user");
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ChildProcess& player = *game.player;
    ASSERT_FALSE(game.window.empty()) << player.Output();
    ASSERT_TRUE(game.Hand("windowfocus --sync WINDOW"));

    // Each mark of the walkthrough, and what the hand does then (view points
    // are the window's pixels: the desk's view and the drawer as the home
    // camera shows them).
    const struct
    {
        const char* mark;
        std::string hand;
    } steps[] = {
        {"1 click Play", "mousemove --window WINDOW 160 240 click 1"},
        {"2 double-click the drawer", "mousemove --window WINDOW 252 281 click --repeat 2 --delay 80 1"},
        {"3 a wheel notch toward the player", "mousemove --window WINDOW 160 300 click 5"},
        {"4 double-click the drawer", "mousemove --window WINDOW 252 281 click --repeat 2 --delay 80 1"},
        // As slow as a hand: each move a few frames apart even in a slow
        // build, or the press, the moves and the release come in one frame.
        {"5 a right-button drag down", "mousemove --window WINDOW 160 300 mousedown 3 sleep 0.4 mousemove --window WINDOW "
                                       "160 320 sleep 0.4 mousemove --window WINDOW 160 340 sleep 0.4 mousemove --window "
                                       "WINDOW 160 360 sleep 0.4 mouseup 3"},
        {"6 double-click the drawer", "mousemove --window WINDOW 252 281 click --repeat 2 --delay 80 1"},
        {"7 Escape", "key Escape"},
        {"8 Escape at home", "key Escape"},
        // Over a menu entry the wheel and the right button press nothing.
        {"9 the wheel and a right drag over To the title", WheelAndRightDrag(160, 218)},
        {"10 click To the title", "mousemove --window WINDOW 160 218 click 1"},
        {"11 the wheel and a right drag over Play", WheelAndRightDrag(160, 240)},
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE(player.WaitForOutput(std::string("Walkthrough: ") + step.mark, 90)) << player.Output();
        ASSERT_TRUE(game.Hand(step.hand)) << player.Output();
    }
    EXPECT_TRUE(player.WaitForOutput("Window.walk: 38 steps held in", 90)) << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("Window\\.walk:[0-9]+: "))) << "a step failed:\n"
                                                                                           << player.Output();
}

// A drag with the left button as slow as a hand: each move a few frames
// apart, so the game sees the finger travel.
std::string SlowDrag(int fromX, int fromY, int toX, int toY)
{
    std::string hand = Format("mousemove --window WINDOW %d %d mousedown 1 sleep 0.3 ", fromX, fromY);
    const int moves = 10;
    for (int i = 1; i <= moves; ++i)
        hand += Format("mousemove --window WINDOW %d %d sleep 0.1 ", fromX + (toX - fromX) * i / moves,
                       fromY + (toY - fromY) * i / moves);
    return hand + "sleep 0.3 mouseup 1";
}

// Plays a windowed walkthrough, answering each of its marks with the hand's
// move, and expects every step to have held.
void PlayMarks(const WindowedGame& game, const std::string& walkthrough,
               std::initializer_list<std::pair<const char*, std::string>> steps)
{
    ChildProcess& player = *game.player;
    ASSERT_TRUE(game.Hand("windowfocus --sync WINDOW"));
    for (const auto& step : steps)
    {
        ASSERT_TRUE(player.WaitForOutput(std::string("Walkthrough: ") + step.first, 240)) << player.Output();
        ASSERT_TRUE(game.Hand(step.second)) << player.Output();
    }
    EXPECT_TRUE(player.WaitForOutput(" steps held in ", 120)) << player.Output();
    EXPECT_NE(std::string::npos, player.Output().find("Walkthrough " + walkthrough + ": ")) << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("\\.walk:[0-9]+: "))) << "a step failed:\n" << player.Output();
}

// The lens turned far and set in its socket, the game saved at the eyepiece:
// examined again, its dial sits at its target, and a slow drag of the
// window's mouse turns it back to the start (the dial lets go only of the
// finger that brings it to its target).
TEST(WindowInput, ASlowDragTurnsTheLensDialBackFromItsTarget)
{
    const TempFolder folder;
    const std::string upToEyepiece = WriteTextFile(folder, "eyepiece.walk",
                                                   "play " ROOM_WALKTHROUGH "\nplay " ROOM_E_WALKTHROUGH "\n");
    const PlayerRunResult before = RunPlayer(folder, std::string(ORDEL_GAME_DATA) + " --headless --walkthrough " +
                                                         upToEyepiece + " --to-checkpoint eyepiece --captures " +
                                                         (folder / "before"));
    ASSERT_EQ(0, before.status) << before.output;
    WindowedGame game("800x800x24", {"--walkthrough", ROOM_E_WINDOW_WALKTHROUGH, "--captures", folder / "captures"},
                      folder / "user");
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ASSERT_FALSE(game.window.empty()) << game.player->Output();
    // The lens's slot, then its dial's handle at the top (its target) down
    // round to the right (its start), as the examined lens shows them.
    PlayMarks(game, ROOM_E_WINDOW_WALKTHROUGH,
              {{"1 click the lens's slot", "mousemove --window WINDOW 90 444 click 1"},
               {"2 drag the dial back", SlowDrag(160, 170, 235, 240)}});
}

// In the plinth's view of the station, the bolt slid to its far end, the
// brass key dragged from the bar onto the key plate at the view's right edge.
TEST(WindowInput, AKeyDraggedFromTheBarDropsOnAReceiverInsideAView)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The window's run keeps real time, and the walkthrough's double taps on
    // the way to the bolt are two taps in four frames: a sanitizer build's
    // frames on a busy machine outlast the double tap's 0.4 s.
    GTEST_SKIP() << "a sanitizer build's frames outlast a double tap in a real-time window";
#endif
    const TempFolder folder;
    WindowedGame game("800x800x24", {"--walkthrough", STATION_WINDOW_WALKTHROUGH, "--captures", folder / "captures"},
                      folder / "user", ORDEL_STATION_FIRST_DATA);
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ASSERT_FALSE(game.window.empty()) << game.player->Output();
    PlayMarks(game, STATION_WINDOW_WALKTHROUGH,
              {{"1 drag the brass key onto the key plate", SlowDrag(160, 444, 308, 212)}});
}

// Waits until the window is `width` x `height` (the player gives a window
// smaller than the least size its size back).
bool WindowIs(const WindowedGame& game, int width, int height, std::string& geometry)
{
    const std::string wanted = Format("Geometry: %dx%d", width, height);
    for (int attempt = 0; attempt < 600; ++attempt)
    {
        geometry = game.Ask("getwindowgeometry WINDOW").output;
        if (geometry.find(wanted) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(WindowInput, AWindowResizedByHandGivesTheScreenItsSizeAndTheHudItsCorners)
{
    // The pictures stay in the build folder, to be looked at.
    const std::string captures = WINDOW_RESIZE_CAPTURES;
    std::filesystem::remove_all(captures);
    const TempFolder folder;
    WindowedGame game("2000x1200x24", {"--walkthrough", WINDOW_RESIZE_WALKTHROUGH, "--captures", captures},
                      folder / "user");
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ChildProcess& player = *game.player;
    ASSERT_FALSE(game.window.empty()) << player.Output();

    // The border dragged for a while: a few sizes a frame, then the tablet's.
    std::string drag;
    for (int step = 0; step < 40; ++step)
        drag += Format("windowsize WINDOW %d %d sleep 0.02 ", 330 + step * 17, 330 + step * 11);
    drag += "windowsize WINDOW 1024 768";
    // Each mark of the walkthrough, what the hand does then and the size the
    // window has once the game has taken it.
    const struct
    {
        const char* mark;
        std::string hand;
        int width, height;
    } steps[] = {
        {"1 size 480x320", "windowmove WINDOW 0 0 windowsize WINDOW 480 320", 480, 320},
        {"2 size 200x150", "windowsize WINDOW 200 150", 320, 320},
        {"3 drag to 1024x768", drag, 1024, 768},
        {"4 size 1920x1080", "windowsize WINDOW 1920 1080", 1920, 1080},
        {"5 size 768x1024", "windowsize WINDOW 768 1024", 768, 1024},
    };
    const char* marks[] = {"2 size 200x150", "3 drag to 1024x768", "4 size 1920x1080", "5 size 768x1024", "6 Escape"};
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
    {
        ASSERT_TRUE(player.WaitForOutput(std::string("Walkthrough: ") + steps[i].mark, 120)) << player.Output();
        ASSERT_TRUE(game.Hand(steps[i].hand)) << player.Output();
        // The walkthrough goes on once the screen has the size.
        ASSERT_TRUE(player.WaitForOutput(std::string("Walkthrough: ") + marks[i], 120)) << player.Output();
        std::string geometry;
        EXPECT_TRUE(WindowIs(game, steps[i].width, steps[i].height, geometry)) << steps[i].mark << ": " << geometry;
    }
    // The keys still reach the game: Escape closes the menu and the walkthrough ends.
    ASSERT_TRUE(game.Hand("windowfocus --sync WINDOW key Escape")) << player.Output();
    EXPECT_TRUE(player.WaitForOutput(" steps held in ", 60)) << player.Output();
    EXPECT_TRUE(std::regex_search(player.Output(), std::regex("WindowResize\\.walk: [0-9]+ steps held in")))
        << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("WindowResize\\.walk:[0-9]+: "))) << "a step failed:\n"
                                                                                                 << player.Output();
    EXPECT_EQ(std::string::npos, player.Output().find("OpenGLES error")) << player.Output();

    // Every picture is the whole window at its size.
    const struct
    {
        const char* name;
        int width, height;
    } pictures[] = {
        {"320x480", 320, 480},         {"480x320", 480, 320},   {"480x320-menu", 480, 320},
        {"320x320", 320, 320},         {"1024x768", 1024, 768}, {"1024x768-menu", 1024, 768},
        {"1920x1080", 1920, 1080},     {"1920x1080-menu", 1920, 1080}, {"768x1024", 768, 1024},
    };
    for (const auto& picture : pictures)
    {
        Frame frame;
        EXPECT_TRUE(LoadFrame(AppendPathName(captures, std::string(picture.name) + ".png"), frame)) << picture.name;
        EXPECT_EQ(picture.width, frame.width) << picture.name;
        EXPECT_EQ(picture.height, frame.height) << picture.name;
    }
}

// The key dragged onto the lock box in one quick stroke: the first move
// comes with the press, in one frame, off the slot's 48 points (the bar's
// first slot at 90 445, the lock box at 199 214).
TEST(WindowInput, AQuickStrokeFromTheItemBarDragsTheItemItWasPressedOn)
{
    const TempFolder folder;
    WindowedGame game("800x800x24", {"--walkthrough", WINDOW_DRAG_WALKTHROUGH, "--captures", folder / "captures"},
                      folder / "user");
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ASSERT_FALSE(game.window.empty()) << game.player->Output();
    std::string stroke = "mousemove --window WINDOW 90 445 mousedown 1 mousemove --window WINDOW 112 396 ";
    for (int step = 1; step <= 4; ++step)
        stroke += Format("sleep 0.05 mousemove --window WINDOW %d %d ", 112 + (199 - 112) * step / 4,
                         396 + (214 - 396) * step / 4);
    PlayMarks(game, WINDOW_DRAG_WALKTHROUGH,
              {{"1 drag the key onto the lock box in one stroke", stroke + "sleep 0.3 mouseup 1"}});
}

// Answers every 'Walkthrough hand:' line of the player's output with the
// window's mouse, line by line, until the walkthrough's summary comes or the
// output ends.
void PlayByHand(const WindowedGame& game, ChildProcess& player, const std::string& summary)
{
    const std::regex asked("^Walkthrough hand: (down|move|up) (-?[0-9]+) (-?[0-9]+)");
    size_t from = 0;
    while (player.Output().find(summary) == std::string::npos)
    {
        if (!player.WaitForOutput("Walkthrough ", 120, from))
            return;
        const size_t at = player.Output().find("Walkthrough ", from);
        if (!player.WaitForOutput("\n", 120, at))
            return;
        const size_t end = player.Output().find('\n', at);
        const std::string line = player.Output().substr(at, end - at);
        from = end;
        std::smatch found;
        if (!std::regex_search(line, found, asked))
            continue;
        const std::string kind = found[1], button = kind == "down" ? " mousedown 1" : kind == "up" ? " mouseup 1" : "";
        ASSERT_TRUE(game.Hand("mousemove --window WINDOW " + found[2].str() + " " + found[3].str() + button))
            << player.Output();
    }
}

// The second graph room played by hand from its opening to its end: the
// turns, the double taps into views, the drops from the bar and the lens's
// dial turned far and then back near, each by the window's mouse.
TEST(WindowInput, AGraphRoomPlaysByHandFromItsOpeningToItsEnd)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer build's frames outlast a double tap in a real-time window";
#endif
    const TempFolder folder;
    WindowedGame game("800x800x24",
                      {"--walkthrough", ROOM_F_WALKTHROUGH, "--by-hand", "--captures", folder / "captures"},
                      folder / "user", ROOM_F_DATA);
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ChildProcess& player = *game.player;
    ASSERT_FALSE(game.window.empty()) << player.Output();
    PlayByHand(game, player, " steps held in ");
    EXPECT_NE(std::string::npos, player.Output().find("RoomF.walk: ")) << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("\\.walk:[0-9]+: "))) << "a step failed:\n"
                                                                                     << player.Output();
}

TEST(WindowInput, AWalkthroughPlayedByHandTakesEachTapFromTheWindowsMouse)
{
    const TempFolder folder;
    WindowedGame game("800x800x24",
                      {"--size", "320x320", "--walkthrough", MENU_SHORT_WALKTHROUGH, "--by-hand", "--captures",
                       folder / "captures"},
                      folder / "user");
    if (!game.skip.empty())
        GTEST_SKIP() << game.skip;
    ChildProcess& player = *game.player;
    ASSERT_FALSE(game.window.empty()) << player.Output();
    PlayByHand(game, player, "MenuShort.walk: 21 steps held in");
    EXPECT_NE(std::string::npos, player.Output().find("MenuShort.walk: 21 steps held in")) << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("MenuShort\\.walk:[0-9]+: "))) << "a step failed:\n"
                                                                                             << player.Output();
    // Every tap of the walkthrough was the mouse's: a press and a release each.
    const std::string output = player.Output();
    const std::regex press("Walkthrough hand: down ");
    const std::ptrdiff_t presses =
        std::distance(std::sregex_iterator(output.begin(), output.end(), press), std::sregex_iterator());
    EXPECT_EQ(5, presses) << output;
}
} // namespace
