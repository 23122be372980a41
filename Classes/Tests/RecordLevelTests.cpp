// Scripts' XML record files in a player run: the serializer (derived records
// marked with xsi:type), the reader refusing document type definitions,
// File.Replace and the data folder's application configuration on the main
// thread, and a worker thread and short-lived helper threads writing and
// reading record files while the main thread loads a level 300 times. Before
// the first load two script threads ended, so the loading thread starts where
// one of them was (the case that crashed the loading thread's attach).

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
const char kMainThreadLine[] = "Records on the main thread: read back the same True, document type refused yes, "
                               "setting from the data folder's configuration ";

// The number after `label` in the line that holds it; -1 when there is none.
int NumberAfter(const std::string& text, const std::string& label)
{
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}
} // namespace

TEST(RecordLevel, ScriptThreadsWriteAndReadRecordsWhileTheMainThreadLoadsThreeHundredLevels)
{
    const TempFolder folder;
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 20000 " + std::string(ORDEL_RECORD_DATA));
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(std::string(kMainThreadLine) + "three kinds")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Records: 300 loads, ")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(" 0 mismatches (")) << run.output;
    // Every load waited for a round of the worker's.
    EXPECT_GE(NumberAfter(run.output, "Records: 300 loads, "), 300) << run.output;
    EXPECT_GT(NumberAfter(run.output, " rounds on "), 3) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("Exception")) << run.output;

    // The worker's file, put in place by File.Replace, and nothing left beside it.
    const CommandResult files = RunCommand("find '" + folder / "user" + "' -name 'records.xml*'");
    ASSERT_EQ(1, CountOccurrences(files.output, "records.xml")) << files.output;
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, files.output.substr(0, files.output.find('\n'))));
    EXPECT_NE(std::string::npos, text.find("xsi:type=\"DoorRecord\"")) << text;
    EXPECT_NE(std::string::npos, text.find("xsi:type=\"DialRecord\"")) << text;
}

TEST(RecordLevel, WithoutAConfigurationFileTheScriptsGetAnEmptyOne)
{
    const TempFolder folder;
    const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_RECORD_DATA);
    ASSERT_NE("", bundle);
    ASSERT_EQ(0, std::remove((bundle + "/Data/Managed/app.config").c_str()));
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 3 " + bundle + "/Data");
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(std::string(kMainThreadLine) + " (")) << run.output;
}
