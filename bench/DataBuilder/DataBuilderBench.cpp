// The orrery (307 named objects from templates, 378 script behaviours of
// three scripts with every field kind): the builder's time for it, as the
// tool runs, against the tool building a level with one empty object (the
// tool's start-up and the runtime's); and the player's load of the built
// level against reading the same bytes. Prints both ratios.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/Tests/OrreryLevel.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace
{
// Main writes the level with this many systems and BM_LoadOrrery expects the object count that
// follows from it, so both must use the one constant.
const int kSystems = 18;
// Points at a local of main, set before the benchmarks run and valid until main returns.
TemporaryFolder* gSource = nullptr;

// Makes the parent folders first, so a path under Managed works in a fresh data folder. False when
// either step fails; the error text is dropped.
bool Write(const std::string& path, const std::string& bytes)
{
    std::string error;
    return CreateDirectoryRecursive(DeleteLastPathNameComponent(path)) && WriteFileReplacing(path, bytes.data(), bytes.size(), error);
}

bool Copy(const std::string& from, const std::string& to)
{
    std::string bytes;
    return ReadStringFromFile(&bytes, from) && Write(to, bytes);
}

// A data folder ready for the builder: the assemblies and the built-in resources.
bool PrepareDataFolder(const std::string& folder)
{
    for (const char* file : {"OrdelEngine.dll", "BuilderTestScripts.dll"})
        if (!Copy(AppendPathName(BUILDER_BENCH_DATA "/Managed", file), AppendPathName(folder, std::string("Managed/") + file)))
            return false;
    return Copy(ORDEL_DEFAULT_RESOURCES_FILE, AppendPathName(folder, "ordel default resources"));
}

// The shell runs the tool, with the paths quoted so that spaces survive. Its output is thrown
// away, so the exit status is the one sign of failure: anything but 0 gives false.
bool RunTool(const std::string& description, const std::string& output)
{
    const std::string command = std::string(ORDEL_DATABUILDER) + " '" + description + "' '" + output + "' > /dev/null 2>&1";
    return system(command.c_str()) == 0;
}

// Times the tool by the wall clock and hands the seconds over as manual time, since the work is
// done in a child process that this thread's CPU time does not cover.
void BuildWithTheTool(benchmark::State& state, const char* description)
{
    // A folder apart from Data, so that rebuilding does not touch the files that the reading and
    // loading benchmarks use.
    const std::string output = *gSource / "Built";
    if (!PrepareDataFolder(output))
        state.SkipWithError("the data folder cannot be prepared");
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        if (!RunTool(*gSource / description, output))
            state.SkipWithError("the builder refused the description");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_BuildOrrery(benchmark::State& state)
{
    BuildWithTheTool(state, "Build.json");
}

void BM_BuildOneObject(benchmark::State& state)
{
    BuildWithTheTool(state, "Small.json");
}

void BM_ReadOrreryBytes(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state)
    {
        // Reset on each pass, so it ends as the size of the two files read once; the iteration
        // count multiplies it below.
        bytes = 0;
        for (const char* file : {"mainData", "sharedassets0.assets"})
        {
            std::string data;
            ReadStringFromFile(&data, AppendPathName(*gSource / "Data", file));
            bytes += data.size();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_LoadOrrery(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A load has to start without the last one's objects, and clearing them is not part of
        // what is measured.
        state.PauseTiming();
        PlayerUnloadLevelObjects();
        state.ResumeTiming();
        if (!PlayerLoadFirstLevel())
            state.SkipWithError("the level did not load");
    }
    // The last iteration's level is still loaded here, so its objects can be counted; a load that
    // reports success but comes up short is still marked as an error.
    int objects = Object::FindAllDerivedObjectIDs(ClassID(GameObject), nullptr);
    if (objects != OrreryLevel::ObjectCount(kSystems))
        state.SkipWithError("not every game object loaded");
    state.SetItemsProcessed(int64_t(state.iterations()) * objects);
}

// The engine as the player starts it, without graphics, on the built folder.
bool StartPlayer(const std::string& data)
{
    // Needs the folder already built, with its Managed assemblies. The player's registrars are
    // installed before RegisterAllClasses, and the persistent manager and its loader are in place
    // before the engine starts.
    RegisterExportInternalCalls();
    if (!InitializeScriptingRuntime({data + "/Managed"}, data + "/Managed"))
        return false;
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    InitializeAllClasses();
    InstallScriptingObjectHooks();
    InitPersistentManager(data);
    InstallPersistentDataLoader();
    return PlayerInitEngineNoGraphics(data, data);
}

} // namespace

// A build starts the tool and its runtime: three repetitions are enough.
BENCHMARK(BM_BuildOrrery)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);
// The same unit as the benchmark above, as the reporter divides the two times in the units they
// are reported in; the pair below shares microseconds for the same reason.
BENCHMARK(BM_BuildOneObject)->UseManualTime()->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOrreryBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadOrrery)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    TemporaryFolder source;
    gSource = &source;
    const std::string data = source / "Data";
    if (!Write(source / "Build.json", OrreryLevel::Build()) ||
        !Write(source / "Orrery.json", OrreryLevel::Level(kSystems)) ||
        !Write(source / "Small.json", R"({"assemblies": ["BuilderTestScripts.dll"], "levels": [{"name": "Small", "objects": {"One": {}}}]})") ||
        !PrepareDataFolder(data))
    {
        fprintf(stderr, "DataBuilderBench: the sources cannot be written\n");
        return 1;
    }
    // The orrery's one picture.
    std::string crate;
    // Goes left to right and stops at the first failure: the picture must be there before the tool
    // runs, and the tool must have filled the folder before the player starts on it.
    if (!ReadStringFromFile(&crate, PROJECT_SOURCE_DIR "/Data/Default/Textures/Crate.png") || !Write(source / "pebbles.png", crate) ||
        !RunTool(source / "Build.json", data) || !StartPlayer(data))
    {
        fprintf(stderr, "DataBuilderBench: the orrery cannot be built or the player cannot start\n");
        return 1;
    }

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Already in milliseconds, the unit set on the benchmark, so it is printed unconverted. The
    // reporter also keys its results by function name alone, so the repetition and manual-time
    // parts of the full name do not matter.
    const double build = reporter.RealTime("BM_BuildOrrery");
    if (build > 0.0)
        printf("Building the orrery (%d objects, %d behaviours) with the tool: %.0f ms\n",
               OrreryLevel::ObjectCount(kSystems), OrreryLevel::BehaviourCount(kSystems), build);
    reporter.PrintRealTimeYardstick("building the orrery with the tool / a one-object level", "BM_BuildOrrery",
                                    "BM_BuildOneObject");
    reporter.PrintYardstick("loading the orrery in the player / reading the same bytes", "BM_LoadOrrery",
                            "BM_ReadOrreryBytes");
    UninstallPersistentDataLoader();
    benchmark::Shutdown();
    return 0;
}
