// The game in a window on a virtual X server, played with the window's own
// mouse and keys (xdotool moves them as a player's hand would): the
// walkthrough Data/Game/Window.walk marks each moment it waits for a hand,
// the test answers each mark, and the walkthrough checks what the game did.
// The desk's close-up view is entered with a double click and left with the
// wheel, a right-button drag and Escape; Escape at home opens the menu.

#include "Classes/Tests/PlayerRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// Whether xdotool, run on the display, did what it was told; its words
// after "xdotool", with WINDOW standing for the player's window.
bool Hand(const std::string& display, const std::string& window, std::string words)
{
    for (size_t at = words.find("WINDOW"); at != std::string::npos; at = words.find("WINDOW"))
        words.replace(at, 6, window);
    const CommandResult run = RunCommand("DISPLAY=" + display + " xdotool " + words);
    EXPECT_EQ(0, run.status) << words << ": " << run.output;
    return run.status == 0;
}

TEST(WindowInput, TheMouseAndKeysLeaveACloseUpViewAsAPinchDoes)
{
    if (RunCommand("command -v xdotool").status != 0)
        GTEST_SKIP() << "no xdotool (Tools/install-deps.sh installs it)";
    ChildProcess server({"Xvfb", "-displayfd", "1", "-screen", "0", "800x800x24", "-nolisten", "tcp"}, {});
    if (!server.WaitForOutput("\n", 15.0))
        GTEST_SKIP() << "no virtual X server (Xvfb) could be started: " << server.Output();
    const std::string display = ":" + server.Output().substr(0, server.Output().find('\n'));

    const TempFolder folder;
    ChildProcess player({ORDEL_PLAYER, ORDEL_GAME_DATA, "--window", "--walkthrough", WINDOW_WALKTHROUGH, "--captures",
                         folder / "captures"},
                        {"DISPLAY=" + display, "ORDEL_USER_FOLDER=" + (folder / "user")});
    const CommandResult found =
        RunCommand("DISPLAY=" + display + " xdotool search --sync --onlyvisible --name '^OrdelPlayer$' | head -n 1");
    ASSERT_EQ(0, found.status) << found.output;
    const std::string window = found.output.substr(0, found.output.find('\n'));
    ASSERT_FALSE(window.empty()) << player.Output();
    ASSERT_TRUE(Hand(display, window, "windowfocus --sync WINDOW"));

    // Each mark of the walkthrough, and what the hand does then (view points
    // are the window's pixels: the desk's view and the drawer as the home
    // camera shows them).
    const struct
    {
        const char* mark;
        const char* hand;
    } steps[] = {
        {"1 click Play", "mousemove --window WINDOW 160 190 click 1"},
        {"2 double-click the drawer", "mousemove --window WINDOW 252 281 click --repeat 2 --delay 80 1"},
        {"3 a wheel notch toward the player", "mousemove --window WINDOW 160 300 click 5"},
        {"4 double-click the desk's view", "mousemove --window WINDOW 213 310 click --repeat 2 --delay 80 1"},
        {"5 a right-button drag down", "mousemove --window WINDOW 160 300 mousedown 3 sleep 0.1 mousemove --window WINDOW "
                                       "160 320 sleep 0.1 mousemove --window WINDOW 160 360 sleep 0.1 mouseup 3"},
        {"6 double-click the desk's view", "mousemove --window WINDOW 213 310 click --repeat 2 --delay 80 1"},
        {"7 Escape", "key Escape"},
        {"8 Escape at home", "key Escape"},
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE(player.WaitForOutput(std::string("Walkthrough: ") + step.mark, 90)) << player.Output();
        ASSERT_TRUE(Hand(display, window, step.hand)) << player.Output();
    }
    EXPECT_TRUE(player.WaitForOutput("Window.walk: 26 steps held in", 90)) << player.Output();
    EXPECT_FALSE(std::regex_search(player.Output(), std::regex("Window\\.walk:[0-9]+: "))) << "a step failed:\n"
                                                                                           << player.Output();
    player.Stop();
    server.Stop();
}
} // namespace
