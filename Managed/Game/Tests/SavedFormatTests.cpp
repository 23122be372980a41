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
} // namespace
