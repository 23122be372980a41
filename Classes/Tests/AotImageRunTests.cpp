// The player on its default data with the build's ahead-of-time images: as
// built it loads them and says nothing of them; an image made for another
// assembly, or none at all, is told once and the scripts run compiled as they
// go; a data folder without images runs the same without a word.

#include "Classes/Tests/PlayerRun.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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
    const char* change;            // run in the copied Managed folder
    std::vector<const char*> told; // the lines expected, once each; none: nothing told
    int leastImages;               // images loaded at least; 0: none at all
    bool otherEngineBuild = false; // the engine assembly given another build's identity
};

// The assembly's build identity (the first GUID of its metadata's #GUID
// heap) changed, as a rebuild changes it: the images made for the old
// build, and those of the assemblies that call into it, no longer fit.
bool GiveAssemblyAnotherBuild(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> bytes(read);
    const std::string text(bytes.begin(), bytes.end());
    const size_t root = text.find("BSJB");
    auto word = [&bytes](size_t at, int size) {
        uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | (at + i < bytes.size() ? bytes[at + i] : 0);
        return value;
    };
    if (root == std::string::npos)
        return false;
    size_t at = root + 16 + word(root + 12, 4) + 2;
    const uint32_t streams = word(at, 2);
    at += 2;
    for (uint32_t i = 0; i < streams && at + 8 < bytes.size(); ++i)
    {
        const uint32_t offset = word(at, 4);
        const size_t name = at + 8;
        const size_t end = text.find('\0', name);
        if (end == std::string::npos)
            return false;
        if (text.compare(name, end - name, "#GUID") == 0 && root + offset < bytes.size())
        {
            bytes[root + offset] ^= 0xff;
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            return bool(out);
        }
        at = (end + 1 + 3) / 4 * 4;
    }
    return false;
}

TEST(AotImageRun, ImagesAreLoadedAndABadOrMissingOneIsToldOnceAndRunsCompiledAsItGoes)
{
    const ImageCase cases[] = {
        {"as built", "true", {}, 2},
        {"an image of another assembly", "cp OrdelEngine.dll.so.keep OrdelDefaultGame.dll.so", {kRefused}, 2},
        {"no image", "rm own/lib/mono/aot-cache/amd64/OrdelDefaultGame.dll.so",
         {"No ahead-of-time image for OrdelDefaultGame.dll: its code is compiled as it runs."}, 2},
        {"no image folder", "rm Aot", {}, 0},
        // Each stale image told by its assembly's name, once: the engine's
        // own, and the game's, which calls into the engine's old build.
        {"another build of the engine assembly", "true",
         {"Managed/OrdelEngine.dll refused (doesn't match assembly): its assembly is compiled as it runs.",
          "Managed/OrdelDefaultGame.dll refused (GUID of dependent assembly OrdelEngine doesn't match"},
         1, true},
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
        // The new build recorded as the data build records it (sha256sum's form).
        if (test.otherEngineBuild)
        {
            ASSERT_TRUE(GiveAssemblyAnotherBuild(managed + "/OrdelEngine.dll"));
            ASSERT_EQ(0, RunCommand("cd '" + managed + "' && sha256sum *.dll > assemblies.sha256").status);
        }
        const PlayerRunResult run = RunPlayer(folder, "--headless --frames 3 --verbose " + bundle + "/Data");
        EXPECT_EQ(0, run.status) << run.output;
        EXPECT_NE(std::string::npos, run.output.find("3 display ticks, 5 frames run")) << run.output;
        if (test.told.empty())
        {
            EXPECT_EQ(0, CountOccurrences(run.output, kRefused)) << run.output;
            EXPECT_EQ(0, CountOccurrences(run.output, kMissing)) << run.output;
        }
        for (const char* told : test.told)
            EXPECT_EQ(1, CountOccurrences(run.output, told)) << run.output;
        // The class library and the engine at least (the class library alone
        // when the engine's is refused), or nothing without a folder.
        if (test.leastImages > 0)
            EXPECT_GE(ImagesLoaded(run.output), test.leastImages) << run.output;
        else
            EXPECT_EQ(0, ImagesLoaded(run.output)) << run.output;
    }
}

// The methods the runtime compiled as the player ran, as its verbose level
// lists them: "Method <signature> emitted at ...".
std::vector<std::string> CompiledMethods(const std::string& output)
{
    std::vector<std::string> methods;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t end = line.find(" emitted at ");
        if (line.compare(0, 7, "Method ") == 0 && end != std::string::npos)
            methods.push_back(line.substr(7, end - 7));
    }
    return methods;
}

// With the build's images no method of the scripts or the class libraries
// is compiled as the player runs, and the generic instances the engine's code makes of the
// class libraries' collections come from the images too; the runtime still
// makes its wrappers. Without the images the same methods are compiled, so
// the check sees them.
TEST(AotImageRun, ScriptsAndTheGenericInstancesTheyUseComeFromTheImages)
{
    struct Case
    {
        const char* name;
        const char* change;
        bool fromImages;
    };
    const Case cases[] = {{"as built", "true", true}, {"no image folder", "rm Aot", false}};
    // Made by the engine's GUI code at start-up over its own value type.
    const std::string instance = "System.Collections.Generic.Dictionary`2<int, OrdelEngine.Rect>:.ctor ()";
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const TempFolder folder;
        const std::string bundle = CopyLevelIntoBundle(folder, ORDEL_DEFAULT_DATA);
        ASSERT_FALSE(bundle.empty());
        ASSERT_EQ(0, RunCommand("cd '" + bundle + "/Data/Managed' && " + test.change).status);
        const PlayerRunResult run = RunPlayer(folder, "--headless --frames 3 " + bundle + "/Data", "MONO_ENV_OPTIONS=-v");
        EXPECT_EQ(0, run.status) << run.output;
        const std::vector<std::string> compiled = CompiledMethods(run.output);
        ASSERT_FALSE(compiled.empty()) << "the runtime listed no compiled method:\n" << run.output;
        std::vector<std::string> scripts;
        bool instanceCompiled = false;
        for (const std::string& method : compiled)
        {
            // A wrapper names its kind first; a generic instance has its
            // type arguments in angle brackets.
            if (method.find("(wrapper ") == std::string::npos && method.find('<') == std::string::npos)
                scripts.push_back(method);
            instanceCompiled = instanceCompiled || method.find(instance) != std::string::npos;
        }
        if (test.fromImages)
        {
            EXPECT_TRUE(scripts.empty()) << scripts.size() << " methods compiled, the first: " << scripts[0];
            EXPECT_FALSE(instanceCompiled) << instance << " was compiled as it ran";
        }
        else
        {
            EXPECT_FALSE(scripts.empty());
            EXPECT_TRUE(instanceCompiled) << instance << " was not compiled: the check would not see it";
        }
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
