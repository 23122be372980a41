/*
 * Checks that the screen manager turns a requested size to match the orientation and stores the
 * result in the player preferences. The fixture binds the process-wide preferences to a temporary
 * file before each test and rebinds them afterwards, since the stored size is read back through
 * that shared store.
 */
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/ScreenManagerIPhone.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
class ScreenManagerIPhoneTest : public ::testing::Test
{
protected:
    // A preferences file of this test's own, so test processes running at
    // the same time never share one.
    void SetUp() override
    {
        PlayerPrefs::SetBackend(&GetProcessPlayerPrefs());
        ProcessPlayerPrefs::SetFilePath(m_Temp / "PlayerPrefs");
    }
    void TearDown() override
    {
        // Clears the values while the store is still bound to the test's file; after the next line
        // it would clear the default file instead.
        PlayerPrefs::DeleteAll();
        ProcessPlayerPrefs::SetFilePath("");
        PlayerPrefs::SetBackend(nullptr);
    }
    TempFolder m_Temp;
    // Built before SetUp and destroyed after TearDown, so its constructor and destructor run
    // without this test's file bound.
    ScreenManagerIPhone m_Screen;
};

TEST_F(ScreenManagerIPhoneTest, ResolutionFollowsTheOrientation)
{
    const struct
    {
        int orientation;
        int width, height;
    } cases[] = {{1, 320, 480}, {2, 320, 480}, {3, 480, 320}, {4, 480, 320}};
    for (const auto& c : cases)
    {
        ScreenManagerIPhone screen;
        screen.SetScreenOrientation(c.orientation);
        // The same 480x320 request in each round: orientations 1 and 2 must turn it into 320x480,
        // while 3 and 4 keep it.
        screen.SetResolutionImmediate(480, 320, true, 60);
        EXPECT_EQ(c.width, screen.GetWidth()) << c.orientation;
        EXPECT_EQ(c.height, screen.GetHeight()) << c.orientation;
    }
}

TEST_F(ScreenManagerIPhoneTest, TurningToLandscapeSwapsAndRemembersTheSize)
{
    m_Screen.SetScreenSurfaceSize(320, 480);
    m_Screen.SetScreenOrientation(3);
    EXPECT_EQ(480, m_Screen.GetWidth());
    EXPECT_EQ(320, m_Screen.GetHeight());
    EXPECT_EQ(480, PlayerPrefs::GetInt("Screenmanager Resolution Width", 0));
    EXPECT_EQ(320, PlayerPrefs::GetInt("Screenmanager Resolution Height", 0));
    EXPECT_TRUE(PlayerPrefs::HasKey("Screenmanager Is Fullscreen mode"));
    EXPECT_EQ(60, m_Screen.GetCurrentResolution().refreshRate);

    m_Screen.SetScreenOrientation(6); // not an orientation
    EXPECT_EQ(3, m_Screen.GetScreenOrientation());
    m_Screen.SetScreenOrientation(5); // auto-rotation keeps the size
    EXPECT_EQ(480, m_Screen.GetWidth());
}

TEST_F(ScreenManagerIPhoneTest, SleepTimeout)
{
    m_Screen.SetPlatformValue(-1);
    EXPECT_EQ(-1, m_Screen.GetPlatformValue());
    // Unlike -1, this value does not come back as given: 30 reads back as 15.
    m_Screen.SetPlatformValue(30);
    EXPECT_EQ(15, m_Screen.GetPlatformValue());
}
} // namespace
