// The title menu: a first start behind the splash (two seconds to black,
// two back, the opening move, the background's clip and then the main page
// faded in), page changes of a quarter second out and in with the input off
// (a change asked for meanwhile only replaces the page to come), the
// chapters opened at once after a level started from them, the main page
// laid out by the progress, the chapter buttons, the intro, erasing the
// progress, and where each device generation goes first. On steps of 1/16 s,
// so a quarter-second fade moves by exact quarters.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
const double kStep = 0.0625;

class MenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Call("MenuCases", "RunTime");
        LoadLevel("MenuRoom");
        ScriptLog();
    }
    void TearDown() override
    {
        Call("MenuCases", "SetProgress", {0, -1, false});
        Call("MenuCases", "TearDown");
        Frames(1);
    }
    static std::string State() { return Text(Call("MenuCases", "State")); }
    static std::string Shown() { return Text(Call("MenuCases", "Shown")); }
    static void Seconds(double seconds) { Frames(int(seconds / kStep + 0.5), kStep); }
    static void UntilTheMainPage() { Seconds(3); }
};

TEST_F(MenuTest, AFirstStartFadesInFromTheSplashAndThenFadesTheMainPageIn)
{
    EXPECT_EQ("splash -", Shown());
    Seconds(1.9);
    EXPECT_EQ("splash -", Shown()) << "two seconds to black";
    Seconds(0.2);
    EXPECT_EQ("- root", Shown());
    EXPECT_EQ(2, Int(Call("MenuCases", "CameraState"))) << "the opening move runs along the rig";
    Seconds(0.6);
    EXPECT_EQ("- root 0", Shown()) << "the background's clip ended and opened the main page";
    EXPECT_EQ("AF ", Text(Call("MenuCases", "Layout"))) << "fresh progress: the first pair of buttons";
    Seconds(0.3);
    EXPECT_EQ("0 0 6 input 1", State());
    Seconds(2);
    EXPECT_EQ(3, Int(Call("MenuCases", "FaderState"))) << "two seconds back from black";
}

TEST_F(MenuTest, APageChangeFadesOutAndInAndAChangeAskedMeanwhileOnlyReplacesThePageToCome)
{
    UntilTheMainPage();
    Call("MenuCases", "SetPage", {4});
    EXPECT_EQ("0 1 4 - 1", State());
    Frames(2, kStep);
    EXPECT_EQ("0 1 4 - 0.5", State());
    Call("MenuCases", "SetPage", {3});
    Frames(1, kStep);
    EXPECT_EQ("0 1 3 - 0.25", State()) << "the fade-out went on from where it was";
    Frames(1, kStep);
    EXPECT_EQ("3 2 6 - 0", State());
    EXPECT_EQ("- root 3", Shown());
    Frames(4, kStep);
    EXPECT_EQ("3 0 6 input 1", State());
}

TEST_F(MenuTest, AfterALevelStartedFromTheChaptersTheChapterPageOpensAtOnce)
{
    Call("MenuCases", "SetMenuPage", {0});
    LoadLevel("MenuRoom");
    EXPECT_EQ("- root 1", Shown()) << "no splash";
    EXPECT_EQ("+.......", Text(Call("MenuCases", "Chapters"))) << "one button for the one level, its collider on";
}

// A button, and a handler, for each level of a list of up to eight.
TEST_F(MenuTest, EachChapterButtonStartsItsOwnLevelAfresh)
{
    UntilTheMainPage();
    Call("MenuCases", "SetLevelCount", {8});
    Call("MenuCases", "ShowChapters");
    EXPECT_EQ("++++++++", Text(Call("MenuCases", "Chapters")));
    for (int button = 0; button < 8; ++button)
        EXPECT_EQ(std::to_string(button) + " 1 1", Text(Call("MenuCases", "SelectChapter", {button})))
            << "button " << button << ": its level, nothing restored, on the way there";
    Call("MenuCases", "SetLevelCount", {3});
    Call("MenuCases", "ShowChapters");
    EXPECT_EQ("+++.....", Text(Call("MenuCases", "Chapters")));
}

TEST_F(MenuTest, TheMainPageIsLaidOutByTheProgress)
{
    UntilTheMainPage();
    struct Case
    {
        int nextLevel, highest;
        bool stateFile;
        const char* layout;
        const char* column;
    };
    // The shown elements close up about the middle of the authored column
    // (50 to -150): a left-out one leaves no gap, a full column stays put.
    const Case cases[] = {
        {0, -1, false, "AF ", "0 -50 -100"},
        {0, -1, true, "CEF menu continue", "25 -25 -75 -125"},
        {1, -1, false, "CEF menu continue", "25 -25 -75 -125"},
        {0, 1, false, "CEF menu play", "25 -25 -75 -125"},
        {0, 3, false, "BDEF menu play", "50 0 -50 -100 -150"},
        {2, 3, false, "BDEF menu continue", "50 0 -50 -100 -150"},
        {0, -1, false, "AF ", "0 -50 -100"},
    };
    for (const Case& c : cases)
    {
        Call("MenuCases", "SetProgress", {c.nextLevel, c.highest, c.stateFile});
        Call("MenuCases", "ShowLayout");
        EXPECT_EQ(c.layout, Text(Call("MenuCases", "Layout"))) << c.nextLevel << " " << c.highest << " " << c.stateFile;
        EXPECT_EQ(c.column, Text(Call("MenuCases", "Column"))) << c.nextLevel << " " << c.highest << " " << c.stateFile;
    }
}

TEST_F(MenuTest, TheIntroGoesBackToTheMainPageWhenItEndsOrIsSkipped)
{
    UntilTheMainPage();
    Call("MenuCases", "Press", {"OnOpenIntro"});
    Seconds(0.3);
    EXPECT_EQ("- root 2", Shown());
    Seconds(1);
    EXPECT_EQ("- root 0", Shown()) << "its half-second animation ended";
    Seconds(0.3);
    Call("MenuCases", "Press", {"OnOpenIntro"});
    Seconds(0.3);
    Call("MenuCases", "SkipIntro");
    Seconds(0.3);
    EXPECT_EQ("- root 0", Shown());
}

TEST_F(MenuTest, ErasingTheProgressLaysTheMainPageOutAfresh)
{
    UntilTheMainPage();
    Call("MenuCases", "SetProgress", {1, 0, true});
    Call("MenuCases", "ShowLayout");
    EXPECT_EQ("CEF menu continue", Text(Call("MenuCases", "Layout")));
    Call("MenuCases", "Press", {"OnErase"});
    Seconds(0.6);
    EXPECT_EQ("AF ", Text(Call("MenuCases", "Layout")));
    EXPECT_EQ("0 0 6 input 1", State());
}

TEST(MenuDevices, EachGenerationGoesWhereItShould)
{
    struct Case
    {
        int generation;
        int route;
    };
    // 0: the old-device page, 1: the notice first, 2: the menu at once.
    const Case cases[] = {{1, 0}, {9, 0}, {10, 1}, {11, 2}, {12, 1}, {13, 2}, {14, 2},
                          {15, 1}, {16, 1}, {17, 2}, {0, 2}, {10002, 1}, {10001, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(c.route, Int(Call("MenuCases", "DeviceRoute", {c.generation}))) << c.generation;
}
} // namespace
