// Loading a serialized file of 10,000 small objects through the persistent
// manager (read, entered in the instance-ID map, post-loaded), against
// reading the same bytes with fread, in the same run. Prints the ratio (load
// time / fread time). Each object holds about 50 bytes.

#include "bench/BenchRatio.h"
#include "bench/Serialize/LoadBench.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Writes a throwaway serialized file of chained objects, times the persistent manager loading it
// with and without a memory mapping, times fread of the same file, then deletes it. The object
// count here is both how many objects the file gets and how many a load has to return. BenchAsset
// has to be registered and the classes initialised before the file is built, because the JSON asks
// for it by class name. The folder and file name are shared globals, so the build, both benchmarks
// and the cleanup reach the same path.
enum { CLASS_BenchAsset = 219, kObjectCount = 10000 };

// A small asset: a name, a few numbers and a reference to its neighbour.
class BenchAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(BenchAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(BenchAsset)

    BenchAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int m_Value = 0;
    float m_Weight = 0.0f;
    Vector3f m_Position;
    PPtr<Object> m_Next;
};

template<class TransferFunction>
void BenchAsset::Transfer(TransferFunction& transfer)
{
    // The JSON in BuildBenchFile spells its field names like these members, so a rename has to be
    // made in both places.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Weight);
    TRANSFER(m_Position);
    TRANSFER(m_Next);
}
} // namespace

IMPLEMENT_CLASS(BenchAsset)
IMPLEMENT_OBJECT_SERIALIZE(BenchAsset)

namespace
{
std::string gFolder;
const char* kFileName = "sharedassets0.assets";

void BuildBenchFile()
{
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/ordel-serialize-bench-XXXXXX";
    gFolder = mkdtemp(pattern);
    std::string json = R"({"objects": [)";
    for (int i = 1; i <= kObjectCount; ++i)
    {
        if (i > 1)
            json += ",";
        // The references close into a ring with no null and no missing target: object 1 points to
        // 2, 9999 to 9999 % 10000 + 1 = 10000, and 10000 to 0 + 1 = 1.
        json += "{\"class\": \"BenchAsset\", \"id\": " + std::to_string(i) + ", \"fields\": {\"m_Name\": \"asset" +
                std::to_string(i) + "\", \"m_Value\": " + std::to_string(i) + ", \"m_Weight\": 0.5, \"m_Position\": [1, 2, 3], \"m_Next\": " +
                std::to_string(i % kObjectCount + 1) + "}}";
    }
    json += "]}";
    std::string error;
    if (!DataBuilder::BuildSerializedFileToPath(json, gFolder + "/" + kFileName, error))
    {
        fprintf(stderr, "could not build the benchmark file: %s\n", error.c_str());
        exit(1);
    }
}

void BM_FreadFile(benchmark::State& state)
{
    std::string path = gFolder + "/" + kFileName;
    // Kept across iterations, so only the first resize allocates; later ones find the size already
    // right.
    std::vector<unsigned char> buffer;
    for (auto _ : state)
    {
        FILE* file = fopen(path.c_str(), "rb");
        fseek(file, 0, SEEK_END);
        buffer.resize(size_t(ftell(file)));
        fseek(file, 0, SEEK_SET);
        size_t read = fread(buffer.data(), 1, buffer.size(), file);
        fclose(file);
        benchmark::DoNotOptimize(read);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(buffer.size()));
}

// state.range(0): 1 reads the file through a memory mapping.
void BM_LoadFile(benchmark::State& state)
{
    std::vector<int> ids;
    RunTimedLoads(state, gFolder, kFileName, state.range(0) != 0, ids);
    // A load that dropped objects would look fast, so a short count voids the result.
    if (ids.size() != size_t(kObjectCount))
        state.SkipWithError("not every object loaded");
    state.SetItemsProcessed(int64_t(state.iterations()) * kObjectCount);
}

} // namespace

BENCHMARK(BM_FreadFile)->Unit(benchmark::kMicrosecond);
// ArgName and Arg make the names "BM_LoadFile/mapped:0" and "BM_LoadFile/mapped:1", which main
// looks up by exact text.
BENCHMARK(BM_LoadFile)->ArgName("mapped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    RegisterAllClasses();
    BenchAsset::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    BuildBenchFile();

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRealTimeYardstick("loading 10,000 objects of about 50 bytes / fread of the same file", "BM_LoadFile/mapped:0",
                                    "BM_FreadFile");
    reporter.PrintRealTimeYardstick("the same load through a memory mapping / fread of the same file", "BM_LoadFile/mapped:1",
                                    "BM_FreadFile");

    std::string path = gFolder + "/" + kFileName;
    // rmdir only removes an empty folder, so the file goes first.
    unlink(path.c_str());
    rmdir(gFolder.c_str());
    CleanupAllClasses();
    benchmark::Shutdown();
    return 0;
}
