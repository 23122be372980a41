// Loading a serialized file of large assets (about 64 MB: two 2048 x 2048
// RGBA textures and sixteen meshes of 65,000 vertices with normals and UVs,
// made here with the engine's own objects and file writer in a temporary
// folder) through the persistent manager, against fread of the same file in
// the same run. Prints the load's throughput as a share of fread's, for fread
// into a new buffer (what any loader of the bytes pays: the loaded assets are
// new memory too, and entering new pages is most of the cost on a machine
// where page faults are dear) and, as a yardstick (the load's time over
// fread's), into one buffer whose pages are already in place.

#include "bench/BenchRatio.h"
#include "bench/Serialize/LoadBench.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
enum
{
    kTextureCount = 2,
    kTextureSide = 2048,
    kMeshCount = 16,
    kMeshVertices = 65000
};

std::string gFolder;
const char* kFileName = "sharedassets1.assets";

std::string FilePath()
{
    return gFolder + "/" + kFileName;
}

Texture2D* MakeTexture(int seed)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->SetName(("texture" + std::to_string(seed)).c_str());
    if (!texture->AllocateImage(kTextureSide, kTextureSide, kTexFormatRGBA32, 0))
        return texture;
    uint8_t* pixels = texture->GetRawImageData();
    for (size_t i = 0; i < size_t(kTextureSide) * kTextureSide * 4; ++i)
        pixels[i] = uint8_t(i * 31 + seed);
    return texture;
}

Mesh* MakeMesh(int seed)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->SetName(("mesh" + std::to_string(seed)).c_str());
    std::vector<Vector3f> positions(kMeshVertices), normals(kMeshVertices, Vector3f(0.0f, 1.0f, 0.0f));
    std::vector<Vector2f> uvs(kMeshVertices);
    for (int i = 0; i < kMeshVertices; ++i)
    {
        positions[i] = Vector3f(float(i % 255), float(i / 255), float(seed));
        uvs[i] = Vector2f(float(i % 255) / 255.0f, float(i / 255) / 255.0f);
    }
    mesh->SetVertices(positions.data(), kMeshVertices);
    mesh->SetNormals(normals.data(), kMeshVertices);
    mesh->SetUv(0, uvs.data(), kMeshVertices);
    std::vector<std::int32_t> triangles;
    for (int i = 0; i + 2 < kMeshVertices; ++i)
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
    mesh->SetTrianglesAsSingleList(triangles.data(), int(triangles.size()));
    return mesh;
}

void BuildBenchFile()
{
    char pattern[] = "/tmp/ordel-large-asset-bench-XXXXXX";
    gFolder = mkdtemp(pattern);
    SerializedFileWriter writer;
    std::vector<Object*> made;
    for (int i = 0; i < kTextureCount; ++i)
        made.push_back(MakeTexture(i));
    for (int i = 0; i < kMeshCount; ++i)
        made.push_back(MakeMesh(i));
    for (size_t i = 0; i < made.size(); ++i)
        writer.AddObject(SInt32(i + 1), *made[i]);
    for (Object* object : made)
        DestroySingleObject(object);
    if (!writer.WriteToFile(FilePath()))
    {
        fprintf(stderr, "could not write the benchmark file %s\n", FilePath().c_str());
        exit(1);
    }
}

size_t FileSize()
{
    FILE* file = fopen(FilePath().c_str(), "rb");
    fseek(file, 0, SEEK_END);
    size_t size = size_t(ftell(file));
    fclose(file);
    return size;
}

size_t FreadInto(unsigned char* buffer, size_t size)
{
    FILE* file = fopen(FilePath().c_str(), "rb");
    size_t read = fread(buffer, 1, size, file);
    fclose(file);
    return read;
}

void BM_FreadNewBuffer(benchmark::State& state)
{
    const size_t size = FileSize();
    for (auto _ : state)
    {
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
        benchmark::DoNotOptimize(FreadInto(buffer.get(), size));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_FreadReusedBuffer(benchmark::State& state)
{
    const size_t size = FileSize();
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    // Touched once, so no run pays for entering its pages.
    std::memset(buffer.get(), 0, size);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FreadInto(buffer.get(), size));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void BM_LoadLargeAssets(benchmark::State& state)
{
    std::vector<int> ids;
    RunTimedLoads(state, gFolder, kFileName, false, ids);
    if (ids.size() != size_t(kTextureCount + kMeshCount))
        state.SkipWithError("not every asset loaded");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FileSize()));
}
} // namespace

BENCHMARK(BM_FreadNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadReusedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeAssets)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    RegisterAllClasses();
    Texture2D::ClassRegistrar();
    Mesh::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    BuildBenchFile();
    std::printf("large-asset file: %.1f MB\n", double(FileSize()) / (1024.0 * 1024.0));

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRealTimeSpeedUp("loading a 64 MB file of meshes and textures: throughput / fread's into a new buffer",
                                  "BM_LoadLargeAssets", "BM_FreadNewBuffer", 0.5);
    // A read into a buffer already mapped makes no objects and touches no new
    // pages: a floor for the load, not the same work.
    reporter.PrintRealTimeYardstick("the same load's time / fread's into a reused buffer", "BM_LoadLargeAssets",
                                    "BM_FreadReusedBuffer");

    unlink(FilePath().c_str());
    rmdir(gFolder.c_str());
    CleanupAllClasses();
    benchmark::Shutdown();
    return 0;
}
