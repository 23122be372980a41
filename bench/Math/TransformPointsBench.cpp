// TransformPoints over a million points against a plain per-point loop that
// calls Matrix4x4f::MultiplyPoint3. Prints the ratio naive / TransformPoints.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
const int kPointCount = 1000000;

struct Data
{
    Matrix4x4f matrix;
    std::vector<Vector3f> in;
    std::vector<Vector3f> out;

    Data() : in(kPointCount), out(kPointCount)
    {
        matrix.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.3F, 0.5F, 0.7F)), Vector3f(2, 2, 2));
        for (int i = 0; i < kPointCount; ++i)
            in[i] = Vector3f(float(i % 1000), float(i % 777) * 0.5F, float(i % 333) * 0.25F);
    }
};

Data& GetData()
{
    static Data data;
    return data;
}

// The loop a caller would write without the batch routine. Kept out of line
// so the matrix is read through memory as a caller's code would.
__attribute__((noinline)) void NaiveTransform(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = m.MultiplyPoint3(in[i]);
}


void BM_NaiveLoop(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        NaiveTransform(d.matrix, d.in.data(), d.out.data(), kPointCount);
        benchmark::DoNotOptimize(d.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}

void BM_TransformPoints(benchmark::State& state)
{
    Data& d = GetData();
    for (auto _ : state)
    {
        TransformPoints(d.matrix, d.in.data(), sizeof(Vector3f), d.out.data(), sizeof(Vector3f), kPointCount);
        benchmark::DoNotOptimize(d.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}

}

BENCHMARK(BM_NaiveLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformPoints)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSpeedUp("TransformPoints speed-up over the naive loop (naive / TransformPoints)", "BM_TransformPoints",
                          "BM_NaiveLoop", 1.2);
    benchmark::Shutdown();
    return 0;
}
