// The cost of one movie frame: decoding a 320 x 240 Theora frame with the
// video kit, against copying the same frame's three planes (what an upload
// of them reads), in the same run.

#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/VideoKit.h"
#include "bench/BenchRatio.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const int kFrames = 120;
std::string gPath;

// Every frame gets its own flat colour, and over the 120 frames the values stay within a byte:
// frame 119 gives 135, 69 and 187.
YCbCr Frame(int i)
{
    return YCbCr{uint8_t(16 + i), uint8_t(128 - i / 2), uint8_t(128 + i / 2)};
}

void BM_DecodeFrame(benchmark::State& state)
{
    VideoStream stream;
    if (!stream.Open(gPath))
        return state.SkipWithError("the movie could not be opened");
    int frame = 0;
    for (auto _ : state)
    {
        // Frame times only ever move forward, 0 to 119/30 s. After the last one the movie is
        // reopened with the clock paused, so the reopening is not counted as decoding.
        if (frame == kFrames)
        {
            state.PauseTiming();
            stream.Open(gPath);
            frame = 0;
            state.ResumeTiming();
        }
        stream.DecodeFrameAt(double(frame) / 30.0);
        ++frame;
        benchmark::DoNotOptimize(stream.GetPlane(0).data);
    }
}

void BM_CopyFramePlanes(benchmark::State& state)
{
    VideoStream stream;
    // One frame is decoded before the loop, so only the copying is timed.
    if (!stream.Open(gPath) || !stream.DecodeFrameAt(0.0))
        return state.SkipWithError("the movie could not be decoded");
    // Room for a full-size plane and two of half the width and height: 76800 + 2 * 19200 = 115200
    // bytes.
    std::vector<uint8_t> target(320 * 240 * 3 / 2);
    for (auto _ : state)
    {
        uint8_t* out = target.data();
        for (int p = 0; p < 3; ++p)
        {
            const VideoPlane plane = stream.GetPlane(p);
            // Rows are copied one by one because the stride can exceed the width; the target is
            // packed without that padding.
            for (int row = 0; row < plane.height; ++row, out += plane.width)
                std::memcpy(out, plane.data + size_t(row) * size_t(plane.stride), size_t(plane.width));
        }
        benchmark::DoNotOptimize(target.data());
    }
}
} // namespace

BENCHMARK(BM_DecodeFrame);
BENCHMARK(BM_CopyFramePlanes);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    // The process id keeps runs at the same time from sharing a movie.
    gPath = "/tmp/ordel-videobench-" + std::to_string(getpid()) + ".ogv";
    if (!WriteTheoraTestMovie(gPath, 320, 240, 30, kFrames, &Frame))
    {
        std::fprintf(stderr, "VideoDecodeBench: the movie could not be written\n");
        return 1;
    }
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintYardstick("Theora frame 320x240, decode / copy of its planes", "BM_DecodeFrame", "BM_CopyFramePlanes");
    benchmark::Shutdown();
    std::remove(gPath.c_str());
    return 0;
}
