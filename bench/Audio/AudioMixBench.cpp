// Mixing thirty-two voices (Ogg and MP3 decoding, resampling, 3D panning,
// doppler and rolloff) one block at a time, against a plain sum of the same
// PCM into a stereo block. Prints the mix's cost as a fraction of real time
// and as a ratio to the plain sum.

#include "External/audiokit/Tests/VoiceScene.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdio>
#include <vector>

namespace
{
const int kBlock = KitTest::VoiceScene::kBlock;
const int kVoices = KitTest::VoiceScene::kVoices;

KitTest::VoiceScene& Scene()
{
    static KitTest::VoiceScene scene;
    static bool started = scene.Start(AUDIO_BENCH_MEDIA);
    if (!started)
        fprintf(stderr, "AudioBench: the reference sounds in %s could not be played\n", AUDIO_BENCH_MEDIA);
    return scene;
}

// The reference sound as stereo floats.
const std::vector<float>& ReferencePCM()
{
    static std::vector<float> samples = [] {
        std::vector<float> pcm;
        SF_INFO info = {};
        SNDFILE* file = sf_open(AUDIO_BENCH_MEDIA "/reference.wav", SFM_READ, &info);
        if (file != nullptr)
        {
            pcm.resize(size_t(info.frames) * 2);
            sf_readf_float(file, pcm.data(), info.frames);
            sf_close(file);
        }
        return pcm;
    }();
    return samples;
}


void BM_Mix32Voices(benchmark::State& state)
{
    KitTest::VoiceScene& scene = Scene();
    for (auto _ : state)
        scene.MixBlock();
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// The same voices' PCM added into one stereo block, nothing else.
__attribute__((noinline)) void PlainSum(const std::vector<float>& pcm, int* cursors, float* out)
{
    const int frames = int(pcm.size() / 2);
    for (int f = 0; f < kBlock * 2; ++f)
        out[f] = 0.0f;
    for (int v = 0; v < kVoices; ++v)
    {
        int at = cursors[v];
        for (int f = 0; f < kBlock; ++f)
        {
            out[f * 2] += pcm[size_t(at) * 2] * (1.0f / kVoices);
            out[f * 2 + 1] += pcm[size_t(at) * 2 + 1] * (1.0f / kVoices);
            at = at + 1 == frames ? 0 : at + 1;
        }
        cursors[v] = at;
    }
}

void BM_PlainSum(benchmark::State& state)
{
    const std::vector<float>& pcm = ReferencePCM();
    std::vector<float> out(size_t(kBlock) * 2);
    int cursors[kVoices];
    for (int v = 0; v < kVoices; ++v)
        cursors[v] = v * 97;
    for (auto _ : state)
    {
        PlainSum(pcm, cursors, out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

} // namespace

BENCHMARK(BM_Mix32Voices);
BENCHMARK(BM_PlainSum);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double mixSeconds = reporter.RealTime("BM_Mix32Voices") / 1e9;
    const double blockSeconds = double(kBlock) / double(KitTest::VoiceScene::kRate);
    if (mixSeconds > 0.0)
        printf("32-voice mix: %.4f of real time (%.1f us for a %.1f ms block)\n", mixSeconds / blockSeconds,
               mixSeconds * 1e6, blockSeconds * 1e3);
    reporter.PrintYardstick("32-voice mix / plain sum of the same PCM", "BM_Mix32Voices", "BM_PlainSum");
    benchmark::Shutdown();
    return 0;
}
