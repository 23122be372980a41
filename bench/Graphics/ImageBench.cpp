// Image conversion, bilinear reduction and PVRTC decoding of a 1024 x 1024
// picture, each against a plain copy of the same 4 MB as the baseline.
// Prints every ratio (time / copy time).

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/PVRTCDecompressor.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Fills one shared set of pictures with repeatable noise and times four operations on it. Each
// benchmark fetches the set before its timed loop, reads a source that stays unchanged after
// construction, and overwrites its whole destination on each pass. Once all have run, main divides
// the three image operations' times by the copy's.
const int kSize = 1024;

struct Data
{
    Image rgba{ kSize, kSize, kTexFormatRGBA32 };
    Image argb{ kSize, kSize, kTexFormatARGB32 };
    Image copy{ kSize, kSize, kTexFormatRGBA32 };
    Image half{ kSize / 2, kSize / 2, kTexFormatRGBA32 };
    std::vector<uint8_t> pvrtc;

    // The fixed seed gives the same bytes on every run, so timings compare like with like.
    // Unsigned overflow wraps by definition, which the generator relies on.
    Data() : pvrtc(ComputeTextureSurfaceSize(kSize, kSize, kTexFormatPVRTC_RGBA4))
    {
        uint32_t state = 12345;
        for (int i = 0; i < kSize * kSize * 4; ++i)
        {
            state = state * 1664525u + 1013904223u;
            // Takes the top byte because the low bits of a generator modulo 2^32 repeat after
            // short periods.
            rgba.GetImageData()[i] = (uint8_t)(state >> 24);
        }
        for (size_t i = 0; i < pvrtc.size(); ++i)
        {
            state = state * 1664525u + 1013904223u;
            pvrtc[i] = (uint8_t)(state >> 24);
        }
    }
};

Data& GetData()
{
    // Built on the first call, which falls outside the timed loops.
    static Data data;
    return data;
}

void BM_Copy(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        std::memcpy(d.copy.GetImageData(), d.rgba.GetImageData(), (size_t)kSize * kSize * 4);
        // Makes the compiler treat the written pixels as observed, so the copy can't be dropped as
        // dead work.
        benchmark::ClobberMemory();
    }
}

void BM_ConvertRGBA32ToARGB32(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        BlitImage(d.argb, d.rgba, kImageBlitCopy);
        benchmark::ClobberMemory();
    }
}

void BM_BilinearHalf(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        BlitImage(d.half, d.rgba, kImageBlitBilinear);
        benchmark::ClobberMemory();
    }
}

void BM_PvrtcDecode4bpp(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        // Shares its destination with BM_Copy; neither reads it, so their order doesn't matter.
        PvrtcSoftwareDecoder(kTexFormatPVRTC_RGBA4, kSize, kSize, d.pvrtc.data(), d.copy.GetImageData());
        benchmark::ClobberMemory();
    }
}

}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertRGBA32ToARGB32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilinearHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PvrtcDecode4bpp)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These strings must match the registered function names, as results are looked up by them.
    for (const char* name : {"BM_ConvertRGBA32ToARGB32", "BM_BilinearHalf", "BM_PvrtcDecode4bpp"})
        reporter.PrintYardstick((std::string(name) + " / plain copy of 1024x1024 RGBA32").c_str(), name, "BM_Copy");
    benchmark::Shutdown();
    return 0;
}
