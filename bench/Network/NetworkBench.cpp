// State sync of 100 transform views for one client and one tick: the state
// messages (time stamp, ID, view ID, state) built in the reliable delta form,
// where 10 of the 100 objects moved since the last tick, against the same
// messages in the unreliable plain form, which sends every value each tick.
// Prints the bytes per client per tick of each, and the ratios delta / plain
// of the bytes and of the CPU time.

#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/StatePacker.h"
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

using PeerKit::BitStream;

namespace
{
const int kViews = 100;
const int kMovedPerTick = 10;

struct View
{
    NetworkViewID id;
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale = Vector3f(1, 1, 1);
    std::vector<uint8_t> lastSent;
    std::vector<uint8_t> next;
};

struct World
{
    std::vector<View> views;
    BitStream message;
    int tick = 0;

    World() : views(kViews)
    {
        for (int i = 0; i < kViews; ++i)
        {
            views[i].id = NetworkViewID::Allocated(uint32_t(i + 1));
            views[i].position = Vector3f(float(i), 0.5f * float(i), 2.0f);
            views[i].rotation = Quaternionf(0, 0, 0, 1);
        }
    }

    // One tick: a tenth of the objects move; every view builds its message.
    // Returns the bytes that go out to the client.
    size_t Tick(bool delta)
    {
        ++tick;
        for (int m = 0; m < kMovedPerTick; ++m)
            views[(tick * kMovedPerTick + m) % kViews].position.x += 0.25f;
        size_t bytes = 0;
        for (View& view : views)
        {
            message.Reset();
            NetworkMessage::WriteTimestamp(message, uint64_t(tick) * 66);
            message.WriteU8(NetworkMessage::kStateUpdate);
            view.id.Write(message);
            bool changed;
            if (delta)
            {
                view.next.clear();
                StatePacker packer(message, &view.next, view.lastSent.data(), int(view.lastSent.size()), false);
                packer.Serialize(view.position, 1e-5f);
                packer.Serialize(view.rotation, 1e-4f);
                packer.Serialize(view.scale, 1e-5f);
                changed = packer.HasChanged();
                if (changed)
                    view.lastSent.swap(view.next);
            }
            else
            {
                StatePacker packer(message, false);
                packer.Serialize(view.position, 1e-5f);
                packer.Serialize(view.rotation, 1e-4f);
                packer.Serialize(view.scale, 1e-5f);
                changed = packer.HasChanged();
            }
            if (changed)
                bytes += message.GetNumberOfBytesUsed();
        }
        return bytes;
    }
};

void Run(benchmark::State& state, bool delta)
{
    World world;
    world.Tick(delta); // the first tick sends everything in both forms
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = world.Tick(delta);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_per_client_tick"] = double(bytes);
}

void BM_PlainStateTick(benchmark::State& state)
{
    Run(state, false);
}

void BM_DeltaStateTick(benchmark::State& state)
{
    Run(state, true);
}
} // namespace

BENCHMARK(BM_PlainStateTick);
BENCHMARK(BM_DeltaStateTick);

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    World plain, delta;
    plain.Tick(false), delta.Tick(true);
    const size_t plainBytes = plain.Tick(false), deltaBytes = delta.Tick(true);
    std::printf("state bytes per client per tick, 100 views, 10 moving: plain %zu, delta %zu\n", plainBytes, deltaBytes);
    // Both build the messages of the same 100 views; the delta form leaves
    // out the 90 that did not move, so it sends (and should cost) less.
    if (plainBytes > 0)
        std::printf("ratio delta / plain state bytes per client per tick: %.2fx (goal <= 0.25x)\n",
                    double(deltaBytes) / double(plainBytes));
    reporter.PrintRatio("delta / plain state tick CPU", "BM_DeltaStateTick", "BM_PlainStateTick", 1.0);
    return 0;
}
