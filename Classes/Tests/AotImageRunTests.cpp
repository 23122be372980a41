// The player on its default data with the build's ahead-of-time images: as
// built it loads them and says nothing of them; an image made for another
// assembly, or none at all, is told once and the scripts run compiled as they
// go; a data folder without images runs the same without a word.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const char kRefused[] = "Ahead-of-time image ";
const char kMissing[] = "No ahead-of-time image for ";

int ImagesLoaded(const std::string& output)
{
    const char kLoaded[] = "Ahead-of-time images loaded: ";
    const size_t at = output.find(kLoaded);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + sizeof(kLoaded) - 1);
}

struct ImageCase
{
    const char* name;
    const char* change;    // run in the copied Managed folder
    const char* told;      // the one line expected, or null
    bool imagesLoaded;
};

TEST(AotImageRun, ImagesAreLoadedAndABadOrMissingOneIsToldOnceAndRunsCompiledAsItGoes)
{
    const ImageCase cases[] = {
        {"as built", "true", nullptr, true},
        {"an image of another assembly", "cp OrdelEngine.dll.so.keep OrdelDefaultGame.dll.so",
         "Ahead-of-time image ", true},
        {"no image", "rm own/lib/mono/aot-cache/amd64/OrdelDefaultGame.dll.so",
         "No ahead-of-time image for OrdelDefaultGame.dll: its code is compiled as it runs.", true},
        {"no image folder", "rm Aot", nullptr, false},
    };
    for (const ImageCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const TempFolder folder;
        const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEFAULT_DATA);
        ASSERT_FALSE(bundle.empty());
        const std::string managed = bundle + "/Data/Managed";
        // The data's image folder copied (its links kept), so that a case
        // changes only its own; and a valid image of a different assembly.
        ASSERT_EQ(0, RunCommand("cd '" + managed + "' && cp -R \"$(readlink Aot)\" own && ln -sfn \"$PWD/own\" Aot && "
                                "cp Aot/lib/mono/aot-cache/amd64/OrdelEngine.dll.so OrdelEngine.dll.so.keep && " + test.change).status);
        const PlayerRunResult run = RunPlayer(folder, "--headless --frames 3 --verbose " + bundle + "/Data");
        EXPECT_EQ(0, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("3 display ticks, 5 frames run")) << run.output;
        if (test.told == nullptr)
        {
            EXPECT_EQ(0, CountOccurrences(run.output, kRefused)) << run.output;
            EXPECT_EQ(0, CountOccurrences(run.output, kMissing)) << run.output;
        }
        else
        {
            EXPECT_EQ(1, CountOccurrences(run.output, test.told)) << run.output;
        }
        // The class library and the engine at least, or nothing without a folder.
        if (test.imagesLoaded)
            EXPECT_GE(ImagesLoaded(run.output), 2) << run.output;
        else
            EXPECT_EQ(0, ImagesLoaded(run.output)) << run.output;
    }
}

TEST(AotImageRun, ARefusedImageNamesItsFileAndWhy)
{
    const TempFolder folder;
    const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEFAULT_DATA);
    ASSERT_FALSE(bundle.empty());
    const std::string managed = bundle + "/Data/Managed";
    ASSERT_EQ(0, RunCommand("cd '" + managed + "' && cp Aot/lib/mono/aot-cache/amd64/OrdelEngine.dll.so OrdelDefaultGame.dll.so").status);
    const PlayerRunResult run = RunPlayer(folder, "--headless --frames 2 " + bundle + "/Data");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_EQ(1, CountOccurrences(run.output, "Ahead-of-time image " + managed +
                                                  "/OrdelDefaultGame.dll.so refused (doesn't match assembly): "
                                                  "its assembly is compiled as it runs.")) << run.output;
}
}
