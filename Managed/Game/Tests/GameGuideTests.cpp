// The level authors' guide (docs/Game.md) builds and plays as written: its
// blocks that name a file are the example game's files (the blocks of one
// file, in order, make it); they are written beside the tree's own game data
// (the guide's paths name it), built by the data builder, and played by the
// guide's walkthroughs in turn on one user folder, so the second finds what
// the first saved; then as its user runs it, from the tree, twice.

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tests/World/PersistenceTestUtilities.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

struct GuideFiles
{
    std::vector<std::string> order;           // as they first appear
    std::map<std::string, std::string> text;  // by path
};

// "```json Data/Workshop/Workshop.json" opens a block of that file, "```"
// closes it; a block without a path is an illustration only.
GuideFiles ReadGuide(const std::string& path)
{
    GuideFiles files;
    std::ifstream guide(path);
    std::string line, current;
    bool inBlock = false;
    while (std::getline(guide, line))
    {
        const bool fence = line.compare(0, 3, "```") == 0;
        if (inBlock)
        {
            if (fence)
                inBlock = false;
            else if (!current.empty())
                files.text[current] += line + "\n";
            continue;
        }
        if (!fence)
            continue;
        inBlock = true;
        const std::string::size_type space = line.find(' ');
        current = space != std::string::npos ? line.substr(space + 1) : std::string();
        if (!current.empty() && files.text.count(current) == 0)
            files.order.push_back(current);
    }
    return files;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(GameGuide, TheExampleGameBuildsFromTheGuideAndPlaysToItsSaveAndBack)
{
    const GuideFiles guide = ReadGuide(AppendPathName(ORDEL_SOURCE_DIR, "docs/Game.md"));
    ASSERT_EQ(1u, guide.text.count("Data/Workshop/Workshop.json")) << "the guide gives the build description";

    // The guide's files stand beside the game's data, as in the tree.
    TemporaryFolder folder;
    const std::string tree = folder / "Tree";
    ASSERT_TRUE(CreateDirectoryRecursive(tree + "/Data"));
    for (const char* shared : {"Data/Game", "Data/WidgetKit", "Managed"})
        ASSERT_EQ(0, symlink(AppendPathName(ORDEL_SOURCE_DIR, shared).c_str(), AppendPathName(tree, shared).c_str())) << shared;
    std::vector<std::string> walkthroughs;
    for (const std::string& path : guide.order)
    {
        ASSERT_EQ(0u, path.compare(0, 14, "Data/Workshop/")) << "the guide's example lives in Data/Workshop: " << path;
        const std::string file = AppendPathName(tree, path);
        ASSERT_TRUE(CreateDirectoryRecursive(DeleteLastPathNameComponent(file))) << file;
        const std::string& text = guide.text.at(path);
        std::string error;
        ASSERT_TRUE(WriteFileReplacing(file, text.data(), text.size(), error)) << error;
        if (EndsWith(path, ".walk"))
            walkthroughs.push_back(file);
    }
    ASSERT_EQ(2u, walkthroughs.size()) << "the play, then the restored play";

    const std::string data = folder / "Workshop";
    CommandResult build = RunCommand(std::string(ORDEL_DATABUILDER) + " " + Quoted(tree + "/Data/Workshop/Workshop.json") + " " +
                                     Quoted(data));
    ASSERT_EQ(0, build.status) << build.output;
    EXPECT_EQ(std::string::npos, build.output.find("warning:")) << build.output;

    for (const std::string& walkthrough : walkthroughs)
    {
        CommandResult run = RunCommand("ORDEL_USER_FOLDER=" + Quoted(folder / "User") + " " + ORDEL_PLAYER + " " + Quoted(data) +
                                       " --headless --walkthrough " + Quoted(walkthrough) + " --captures " +
                                       Quoted(folder / "Captures"));
        EXPECT_EQ(0, run.status) << walkthrough << "\n" << run.output;
    }

    // As the guide runs it, from the tree's root with no user folder named:
    // twice in a row, each run from the start (the first one's save does
    // not greet the second), and nothing written into the tree; the
    // pictures are under the user's caches.
    const std::string home = folder / "Home";
    const std::string before = RunCommand("cd " + Quoted(tree) + " && find . | sort").output;
    for (int round = 1; round <= 2; ++round)
    {
        CommandResult run = RunCommand("cd " + Quoted(tree) + " && env -u ORDEL_USER_FOLDER HOME=" + Quoted(home) +
                                       " XDG_DATA_HOME= XDG_CACHE_HOME= " + ORDEL_PLAYER + " " + Quoted(data) +
                                       " --headless --walkthrough Data/Workshop/Workshop.walk");
        EXPECT_EQ(0, run.status) << "round " << round << "\n" << run.output;
    }
    EXPECT_EQ(before, RunCommand("cd " + Quoted(tree) + " && find . | sort").output);
    EXPECT_TRUE(IsFileCreated(home + "/.cache/OrdelPlayer/walkthroughs/Workshop/captures/workshop.png"));
    EXPECT_FALSE(IsDirectoryCreated(home + "/.local/share/OrdelPlayer"));
}
} // namespace
