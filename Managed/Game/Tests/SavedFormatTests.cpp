// State files written by an earlier build of the game read the same today:
// each file below was written from its room's savables (every savable class
// of the game appears in one of them), and restoring it takes every record
// without a message and saves the very same bytes again.
//
//   ORDEL_WRITE_SAVED_FILES=FOLDER  writes the rooms' files there instead
//                                   (only when the format is meant to change)

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace GameWorld;

namespace
{
const char* const kRooms[] = {"OddRoom",  "KnobRoom", "WindRoom",      "PanelRoom", "ToggleRoom",
                              "HudRoom",  "SliderRoom", "TrackRoom",   "GearRoom",  "ChallengeRoom",
                              "GraphRoom", "ViewRoom", "NodeRoom",     "HubRoom"};

std::string ReadFile(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(&text, path)) << path;
    return text;
}

std::string SavedFile(const std::string& room)
{
    return std::string(SAVED_FILES_DIR) + "/" + room + ".state.xml";
}

class SavedFormatTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        Call("SaveCases", "RemoveUserFiles");
        LoadLevel(GetParam());
        Call("SaveCases", "RegisterAll");
    }
};

TEST_P(SavedFormatTest, AnEarlierFileRestoresQuietlyAndSavesTheSameBytes)
{
    const std::string room = GetParam();
    if (const char* folder = getenv("ORDEL_WRITE_SAVED_FILES"))
    {
        std::ofstream(std::string(folder) + "/" + room + ".state.xml", std::ios::binary)
            << Text(Call("SaveCases", "CapturedText"));
        return;
    }
    const std::string earlier = ReadFile(SavedFile(room));
    ASSERT_NE(std::string::npos, earlier.find("</SaveFileRoot>")) << SavedFile(room);
    LogCapture log;
    EXPECT_TRUE(Bool(Call("SaveCases", "LoadFile", {SavedFile(room)})));
    EXPECT_EQ(0, ErrorLines(log) + WarningLines(log)) << LogText(log);
    EXPECT_EQ(earlier, Text(Call("SaveCases", "CapturedText")));
}

INSTANTIATE_TEST_SUITE_P(Rooms, SavedFormatTest, ::testing::ValuesIn(kRooms));

// A field a later build added to a record is missing from the files written
// before it: such a file restores without a word, the field at its record's
// own value, and saves as a file of today.
TEST(SavedFormatLaterFieldTest, AFileFromBeforeAFieldWasAddedRestoresQuietly)
{
    Call("SaveCases", "RemoveUserFiles");
    LoadLevel("HudRoom");
    Call("SaveCases", "RegisterAll");
    const std::string today = ReadFile(SavedFile("HudRoom"));
    std::string before = today;
    const std::string added = "\n      <inScene>true</inScene>";
    int taken = 0;
    for (size_t at = before.find(added); at != std::string::npos; at = before.find(added, at), ++taken)
        before.erase(at, added.size());
    ASSERT_GT(taken, 0) << "the items' records hold the added field";
    const std::string path = Text(Call("SaveCases", "UserFolder")) + "/Before.state.xml";
    std::ofstream(path, std::ios::binary) << before;
    LogCapture log;
    EXPECT_TRUE(Bool(Call("SaveCases", "LoadFile", {path})));
    EXPECT_EQ(0, ErrorLines(log) + WarningLines(log)) << LogText(log);
    EXPECT_EQ(today, Text(Call("SaveCases", "CapturedText")));
}
} // namespace
