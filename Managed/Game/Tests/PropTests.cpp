// The screen-rectangle camera fitted to its markers, the localized sign's
// picture by language and material, and the editor-only helper.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
class PropRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Text(Call("SaveCases", "LoadedLevel")) != "Props")
            LoadLevel("Props");
        Call("PropCases", "SwapMarkers", {false});
        Frames(1, 0.1);
        ScriptLog();
    }
};

// The main camera 10 in front of the markers, 60 degrees high on a 2:3
// screen, sees 5.774 up and 3.849 across from the middle: (-2, 3) at
// 0.24, 0.76 of the screen and (1, -1) at 0.63, 0.413. The size is ten
// times the height.
TEST_F(PropRoomTest, TheCameraTakesTheScreenRectangleItsMarkersSpan)
{
    EXPECT_EQ("0.24 0.413 0.39 0.346 | size 3.464", Text(Call("PropCases", "Viewport", {"Rect Camera"})));
    Call("PropCases", "SwapMarkers", {true});
    Frames(1, 0.1);
    EXPECT_EQ("0.63 0.76 -0.39 -0.346 | size -3.464", Text(Call("PropCases", "Viewport", {"Rect Camera"})))
        << "swapped markers give a rectangle turned inside out, as it is";
    EXPECT_EQ("0 0 1 1 | size 5", Text(Call("PropCases", "Viewport", {"Markerless Camera"})));
}

TEST_F(PropRoomTest, TheSignsPictureFollowsTheLanguageAndOthersReadEnglish)
{
    const struct
    {
        int language;
        const char* name;
    } cases[] = {{10, "SignEnglish"}, {14, "SignFrench"},     {21, "SignItalian"}, {15, "SignGerman"},
                 {28, "SignPortuguese"}, {34, ""}, {22, "SignEnglish"}, {0, "SignEnglish"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, Text(Call("PropCases", "NameFor", {c.language}))) << c.language;

    EXPECT_EQ("Sign (Instance): SignFrench | Frame (Instance): SignFrench",
              Text(Call("PropCases", "ApplyLanguage", {"Sign", 14})));
    // Japanese has no picture of its own.
    EXPECT_EQ("Sign (Instance): SignEnglish | Frame (Instance): SignEnglish",
              Text(Call("PropCases", "ApplyLanguage", {"Sign", 22})));
    LogCapture log;
    EXPECT_EQ("Sign (Instance): - | Frame (Instance): -", Text(Call("PropCases", "ApplyLanguage", {"Sign", 34})));
    EXPECT_EQ(1, LinesWith(log, "LocalizedTexture: Sign names no picture for the device's language"));
    EXPECT_EQ(0, ErrorLines(log));
}

TEST_F(PropRoomTest, WithAMaterialFilterOnlyThatMaterialTakesThePicture)
{
    LogCapture log;
    EXPECT_EQ("Sign (Instance): SignEnglish | Frame (Instance): -",
              Text(Call("PropCases", "ApplyLanguage", {"Framed Sign", 10})));
    EXPECT_EQ(1, LinesWith(log, "LocalizedTexture: leaves the material Frame (Instance)"));
    Call("PropCases", "DestroySign", {"Framed Sign"});
    Frames(1, 0.1);
    EXPECT_EQ(0, ErrorLines(log));
    LoadLevel("Props");
}

TEST_F(PropRoomTest, TheEditorHelperSwitchesItselfOffAndFindsNumberedSlotsActiveOrNot)
{
    EXPECT_FALSE(Bool(Call("PropCases", "EditorHelperEnabled")));
    EXPECT_EQ("Slot2Sprite", Text(Call("PropCases", "NumberedSprite", {1})));
    EXPECT_EQ("none", Text(Call("PropCases", "NumberedSprite", {0})));
}
} // namespace
