// What a frame costs as a game grows: the player in-process, headless, on the
// fixed clock (1/60 s a display tick), on a level of prototypes (static
// cubes, animated cubes, rigid bodies, small particle systems, script
// behaviours, widget-kit labels) cloned 100, 1,000 and 10,000 times. Prints
// the milliseconds per frame of each row (wall clock, and the main thread's
// CPU time), its managed bytes, draws, kilobytes uploaded into meshes' own
// vertex buffers (a scaled copy's, each frame its scale changes) and
// main-thread page faults a frame (the bodies' row: each pile's mean), then
// ratio lines from the main thread's time:
//  - each kind's 10,000 row over ten times its 1,000 row (1.00 is linear in
//    N; the goal is within 1.5), the animated cubes' too: each keeps a
//    private scaled copy of its mesh, remade each frame its scale changes,
//    and 10,000 of them outgrow the cache (see the README), which costs
//    them less than the goal's margin;
//  - as a yardstick too, 10,000 animated cubes over 10,000 static cubes plus
//    the animation of 10,000 objects on its own (the animation manager's
//    pass timed alone): the static cubes make no scaled copies;
//  - each kind's draws a frame, 10,000 over ten times 1,000: a row that
//    draws more or less than N times one clone's draws (clones out of view,
//    or drawn by two cameras) does other work than its name says;
//  - the rigid bodies against the same pile stepped by Bullet directly: the
//    engine's fixed steps of the frame (simulation, poses written back,
//    reports) over Bullet's steps of the same ticks, and, to show both did
//    the same work, the fixed steps each took and the bodies asleep at the
//    end in each.
// A row's frames are the median of at least three, over at least the
// --benchmark_min_time given (0.1 s by default); the bodies' row covers the
// pile's fall and settling (60 frames) and is a mean, of one pile of 10,000
// and, for the smaller sizes, the median of five piles (one pile of 1,000 is
// a tenth of a second of steps, which the machine's other work sways).

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Clock.h"

#include "bench/BulletScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

// The collector's count of bytes allocated, and of collections, since the
// runtime started.
extern "C" size_t GC_get_total_bytes(void);
extern "C" int mono_gc_collection_count(int generation);

namespace
{
const double kTick = 1.0 / 60.0;
const double kFixedStep = 0.02;
const int kSizes[] = {100, 1000, 10000};
// --sizes=1000 runs only the rows of those sizes (profiling).
std::vector<int> gSizeFilter;
const int kPileFrames = 60;

std::unique_ptr<AppController> gApp;
double gClock = 0.0;
double gMinTime = 0.1;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long ThreadPageFaults()
{
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ThreadCpuNow()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What a frame did besides taking time: its draws, the kilobytes it uploaded
// into meshes' own vertex buffers and the main thread's page faults.
struct FrameCounts
{
    double draws = 0.0, vertexKB = 0.0, faults = 0.0;

    void Add(const FrameCounts& other)
    {
        draws += other.draws;
        vertexKB += other.vertexKB;
        faults += other.faults;
    }
};

// The main thread's CPU milliseconds of the last Frame, and its counts.
double gLastFrameCpu = 0.0;
FrameCounts gLastFrameCounts;
// Managed bytes allocated and collections per frame over the last steady row
// (the animation pass timed alone included).
double gLastRowBytes = 0.0;
double gLastRowCollections = 0.0;
// The medians of the last steady row's counts a frame (a median leaves out
// the few frames whose memory first grows to its peak).
FrameCounts gLastRowCounts;

// The frame's fixed steps (physics: the simulation, the poses written back,
// the reports), timed on the main thread's CPU clock between the player
// loop's hooks around them: from the end of the temporaries' sweep (the
// input step follows, then the fixed steps) to the queued GUI events.
PlayerLoopFunction* gSweep = nullptr;
PlayerLoopFunction* gGuiEvents = nullptr;
double gFixedStart = 0.0;
double gFixedMs = 0.0; // summed until read
int gFixedFrames = 0;

void AfterSweep()
{
    if (gSweep != nullptr)
        gSweep();
    gFixedStart = ThreadCpuNow();
}

void BeforeGuiEvents()
{
    gFixedMs += (ThreadCpuNow() - gFixedStart) * 1000.0;
    ++gFixedFrames;
    if (gGuiEvents != nullptr)
        gGuiEvents();
}

// The engine's fixed steps, counted at the hook each step runs, so that the
// bodies' row can show both sides took the same steps.
PlayerLoopFunction* gAnimationFixedUpdate = nullptr;
int gEngineSteps = 0;

void CountFixedStep()
{
    ++gEngineSteps;
    if (gAnimationFixedUpdate != nullptr)
        gAnimationFixedUpdate();
}

void TimeFixedSteps()
{
    gAnimationFixedUpdate = GetPlayerLoopHook(kHookAnimationFixedUpdate);
    SetPlayerLoopHook(kHookAnimationFixedUpdate, &CountFixedStep);
    gSweep = GetPlayerLoopHook(kHookSweepTemporaries);
    gGuiEvents = GetPlayerLoopHook(kHookGUIDispatchQueuedEvents);
    SetPlayerLoopHook(kHookSweepTemporaries, &AfterSweep);
    SetPlayerLoopHook(kHookGUIDispatchQueuedEvents, &BeforeGuiEvents);
}

// One display tick; its wall-clock milliseconds.
double Frame()
{
    gClock += kTick;
    SetMonotonicSecondsOverride(gClock);
    // The counters are read outside the timed part.
    GetGfxDevice().ResetFrameStats();
    const long faultsBefore = ThreadPageFaults();
    const double start = Now();
    const double cpuStart = ThreadCpuNow();
    gApp->RepaintDisplayLink();
    gLastFrameCpu = (ThreadCpuNow() - cpuStart) * 1000.0;
    const double wallMs = (Now() - start) * 1000.0;
    const GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    gLastFrameCounts.faults = double(ThreadPageFaults() - faultsBefore);
    gLastFrameCounts.draws = double(stats.GetDraws().calls);
    gLastFrameCounts.vertexKB = double(stats.GetChanges().vboUploadBytes) / 1024.0;
    return wallMs;
}

Ordel::GameObject* FindPrototype(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::strcmp(object->GetName(), name) == 0)
            return static_cast<Ordel::GameObject*>(object);
    return nullptr;
}

// Point i of n on a square grid in the x-z plane.
Vector3f GridPoint(int i, int n, float spacing)
{
    const int side = int(std::ceil(std::sqrt(float(n))));
    return Vector3f(float(i % side) * spacing, 0.0f, float(i / side) * spacing);
}

Vector3f OnPile(int i, int n)
{
    const btVector3 p = PilePoint(i, n);
    return Vector3f(p.x(), p.y(), p.z());
}

struct Kind
{
    const char* name;      // the row's name
    const char* prototype; // the level's object
    Vector3f (*place)(int i, int n);
    const char* parent;    // the clones' parent, or none
};

Vector3f OnGrid(int i, int n)
{
    return GridPoint(i, n, 1.5f);
}

// Labels spread over the 320 x 480 screen of the UI camera.
Vector3f OnScreen(int i, int n)
{
    return Vector3f(float((i * 37) % 300) - 150.0f, float((i * 53) % 460) - 230.0f, 0.0f);
}

const Kind kKinds[] = {
    {"static cubes", "StaticCube", &OnGrid, nullptr},
    {"animated cubes", "AnimatedCube", &OnGrid, nullptr},
    {"rigid bodies", "Crate", &OnPile, nullptr},
    {"particle systems", "Sparks", &OnGrid, nullptr},
    {"script behaviours", "Scripted", &OnGrid, nullptr},
    {"widget-kit labels", "Label", &OnScreen, "UI"},
};

// A parent (a widget panel) holds at most this many clones: a panel's
// geometry is one mesh.
const int kClonesPerParent = 1000;

// The clones, and the parents made for them, to destroy after the row. The
// parents are cloned before any clone is put under one: a copy of a parent
// that already holds clones brings copies of them too (10,000 labels were
// 19,000).
std::vector<Ordel::GameObject*> Clone(const Kind& kind, int n)
{
    std::vector<Ordel::GameObject*> clones;
    Ordel::GameObject* prototype = FindPrototype(kind.prototype);
    if (prototype == nullptr)
        return clones;
    std::vector<Ordel::GameObject*> parents;
    if (Ordel::GameObject* parentPrototype = kind.parent != nullptr ? FindPrototype(kind.parent) : nullptr)
    {
        parents.push_back(parentPrototype);
        for (int made = kClonesPerParent; made < n; made += kClonesPerParent)
        {
            parents.push_back(static_cast<Ordel::GameObject*>(CloneNamed(*parentPrototype)));
            clones.push_back(parents.back());
        }
    }
    for (int i = 0; i < n; ++i)
    {
        Object* clone = CloneWithPose(*prototype, kind.place(i, n), prototype->GetTransformPtr()->GetRotation());
        Ordel::GameObject* gameObject = static_cast<Ordel::GameObject*>(clone);
        if (gameObject == nullptr)
            continue;
        if (!parents.empty())
        {
            gameObject->GetTransformPtr()->Reparent(parents[size_t(i / kClonesPerParent)]->GetTransformPtr(), 0);
            gameObject->GetTransformPtr()->SetLocalPosition(kind.place(i, n));
        }
        gameObject->Activate();
        clones.push_back(gameObject);
    }
    return clones;
}

// The active copies of the kind's prototype in the scene: a row that holds
// more or fewer than its N times other work than its name says.
int ActiveCopies(const Kind& kind)
{
    const std::string copy = std::string(kind.prototype) + "(Clone)";
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    int count = 0;
    for (Object* object : objects)
        if (static_cast<Ordel::GameObject*>(object)->IsActive() && copy == object->GetName())
            ++count;
    return count;
}

std::vector<Ordel::GameObject*> CloneChecked(const Kind& kind, int n)
{
    std::vector<Ordel::GameObject*> clones = Clone(kind, n);
    const int active = ActiveCopies(kind);
    if (active != n)
    {
        std::fprintf(stderr, "ScalingBench: the %s row of %d holds %d active copies of %s\n", kind.name, n, active,
                     kind.prototype);
        std::_Exit(1);
    }
    return clones;
}

void Destroy(std::vector<Ordel::GameObject*>& clones)
{
    // By ID: a parent destroyed first takes its children with it.
    std::vector<int> ids;
    for (Ordel::GameObject* gameObject : clones)
        ids.push_back(gameObject->GetInstanceID());
    for (int id : ids)
        if (Object* object = Object::FindLoadedObject(id))
            DestroyObjectHighLevel(object);
    clones.clear();
    Frame();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

FrameCounts Median(const std::vector<FrameCounts>& counts)
{
    auto median = [&counts](double FrameCounts::*count) {
        std::vector<double> values;
        for (const FrameCounts& each : counts)
            values.push_back(each.*count);
        return Median(values);
    };
    FrameCounts result;
    result.draws = median(&FrameCounts::draws);
    result.vertexKB = median(&FrameCounts::vertexKB);
    result.faults = median(&FrameCounts::faults);
    return result;
}

// The median frame of at least three, over at least the minimum time; the
// median of the main thread's CPU time in *cpuMs. Its own function, for a
// profiler to count.
__attribute__((noinline)) double SteadyFrames(double* cpuMs, double* animationMs = nullptr)
{
    std::vector<double> frames, cpu, animation;
    std::vector<FrameCounts> counts;
    double spent = 0.0;
    const size_t bytesBefore = GC_get_total_bytes();
    const size_t collectionsBefore = size_t(mono_gc_collection_count(0));
    while (frames.size() < 3 || spent < gMinTime * 1000.0)
    {
        frames.push_back(Frame());
        cpu.push_back(gLastFrameCpu);
        counts.push_back(gLastFrameCounts);
        spent += frames.back();
        if (animationMs != nullptr)
        {
            // The same objects' animation pass alone, at the frame's own
            // game time, on the clock the frame's main-thread time is taken
            // by (the ratio adds the two).
            const double start = ThreadCpuNow();
            GetAnimationManagerPtr()->AdvanceAnimations();
            animation.push_back((ThreadCpuNow() - start) * 1000.0);
        }
        if (frames.size() >= 1000)
            break;
    }
    if (animationMs != nullptr)
        *animationMs = Median(animation);
    *cpuMs = Median(cpu);
    gLastRowCounts = Median(counts);
    gLastRowBytes = double(GC_get_total_bytes() - bytesBefore) / double(frames.size());
    gLastRowCollections = double(size_t(mono_gc_collection_count(0)) - collectionsBefore) / double(frames.size());
    return Median(frames);
}

int Sleeping(const std::vector<Ordel::GameObject*>& clones)
{
    int count = 0;
    for (Ordel::GameObject* gameObject : clones)
        if (Rigidbody* body = gameObject->QueryComponent<Rigidbody>())
            count += body->IsSleeping() ? 1 : 0;
    return count;
}

// The pile of the bodies' row in Bullet alone, with the kit's settings
// (bench/BulletScene.h), stepped by the same fixed steps over the same ticks:
// it starts with the engine's backlog of fixed time, and a step is due as the
// engine's is (within a microsecond), so both piles take each step on the
// same tick.
struct BulletPile : BulletScene
{
    BulletPile(int n, double backlog) : pending(backlog)
    {
        AddStatic(new btBoxShape(btVector3(200, 0.5f, 200)), btVector3(75, -0.5f, 75));
        for (int i = 0; i < n; ++i)
            Body(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), PilePoint(i, n));
    }

    // One display tick's fixed steps; its milliseconds of this thread's CPU
    // time (the clock the engine's fixed steps are timed by).
    double Tick()
    {
        const double start = ThreadCpuNow();
        for (pending += kTick; pending >= kFixedStep - 1e-6; pending -= kFixedStep)
        {
            Step(float(kFixedStep));
            ++steps;
        }
        return (ThreadCpuNow() - start) * 1000.0;
    }

    double pending;
    int steps = 0;
};

struct Results
{
    std::map<std::string, double> ms;          // "kind/N", wall clock
    std::map<std::string, double> cpu;         // "kind/N", the main thread's
    std::map<std::string, double> bytes;       // "kind/N", managed bytes per frame
    std::map<std::string, double> collections; // "kind/N", collections per frame
    std::map<std::string, FrameCounts> counts; // "kind/N", a frame
    std::map<int, double> animationMs;         // N
    std::map<int, double> bulletMs;            // N
    std::map<int, double> fixedMs;             // N: the bodies' row's fixed steps
    std::map<int, double> staticFixedMs;       // N: the static cubes' row's (no bodies)
    std::map<int, std::pair<int, int>> asleep; // N: engine, Bullet
    std::map<int, std::pair<int, int>> steps;  // N: fixed steps taken, engine and Bullet
};

std::string Key(const char* kind, int n)
{
    return std::string(kind) + "/" + std::to_string(n);
}

// The engine's fixed time not yet stepped.
double FixedBacklog()
{
    const TimeManager& time = GetTimeManager();
    return time.GetFrameTime().m_CurFrameTime - time.GetFixedTime().m_CurFrameTime;
}

struct PileTimes
{
    double wall = 0.0, cpu = 0.0, bullet = 0.0;
    FrameCounts counts;
};

// The timed frames of the bodies' row (its own function, for a profiler to
// count).
__attribute__((noinline)) PileTimes TimePile(BulletPile& pile)
{
    PileTimes times;
    gFixedMs = 0.0;
    for (int i = 0; i < kPileFrames; ++i)
    {
        times.wall += Frame();
        times.cpu += gLastFrameCpu;
        times.counts.Add(gLastFrameCounts);
        times.bullet += pile.Tick();
    }
    return times;
}

// One pile's figures, per frame.
struct PileFigures
{
    double fixedMs = 0.0, wallMs = 0.0, cpuMs = 0.0, bulletMs = 0.0;
    FrameCounts counts;
    int engineAsleep = 0, bulletAsleep = 0, engineSteps = 0, bulletSteps = 0;
};

// The engine's pile and Bullet's step tick for tick, one after the other:
// each finds its data where the other's tick (and the engine's drawing) left
// the caches, as a game's physics does between frames.
PileFigures RunPile(int n)
{
    std::vector<Ordel::GameObject*> clones = CloneChecked(kKinds[2], n);
    BulletPile pile(n, FixedBacklog());
    // The first frames after cloning build the renderers' caches and
    // batches, as in the other rows; Bullet steps the same ticks untimed.
    const int kWarmUp = 3;
    gEngineSteps = 0;
    for (int i = 0; i < kWarmUp; ++i)
    {
        Frame();
        pile.Tick();
    }
    const PileTimes times = TimePile(pile);
    PileFigures figures;
    figures.fixedMs = gFixedMs / kPileFrames;
    figures.wallMs = times.wall / kPileFrames;
    figures.cpuMs = times.cpu / kPileFrames;
    figures.bulletMs = times.bullet / kPileFrames;
    figures.counts.draws = times.counts.draws / kPileFrames;
    figures.counts.vertexKB = times.counts.vertexKB / kPileFrames;
    figures.counts.faults = times.counts.faults / kPileFrames;
    figures.engineAsleep = Sleeping(clones);
    figures.bulletAsleep = pile.Sleeping();
    figures.engineSteps = gEngineSteps;
    figures.bulletSteps = pile.steps;
    Destroy(clones);
    return figures;
}

void RunBodies(int n, Results& results)
{
    const int piles = n < 10000 ? 5 : 1;
    std::vector<PileFigures> runs;
    for (int i = 0; i < piles; ++i)
        runs.push_back(RunPile(n));
    auto median = [&runs](double PileFigures::*figure) {
        std::vector<double> values;
        for (const PileFigures& run : runs)
            values.push_back(run.*figure);
        return Median(values);
    };
    results.fixedMs[n] = median(&PileFigures::fixedMs);
    results.ms[Key(kKinds[2].name, n)] = median(&PileFigures::wallMs);
    results.cpu[Key(kKinds[2].name, n)] = median(&PileFigures::cpuMs);
    results.bulletMs[n] = median(&PileFigures::bulletMs);
    std::vector<FrameCounts> counts;
    for (const PileFigures& run : runs)
        counts.push_back(run.counts);
    results.counts[Key(kKinds[2].name, n)] = Median(counts);
    // The counts must agree in every pile: the first that does not is shown.
    const PileFigures* shown = &runs.front();
    for (const PileFigures& run : runs)
        if (run.engineAsleep != run.bulletAsleep || run.engineSteps != run.bulletSteps)
        {
            shown = &run;
            break;
        }
    results.asleep[n] = {shown->engineAsleep, shown->bulletAsleep};
    results.steps[n] = {shown->engineSteps, shown->bulletSteps};
}

// --kinds=animated,static runs the rows whose names start so (profiling).
std::vector<std::string> gKindFilter;

bool Wanted(const Kind& kind)
{
    if (gKindFilter.empty())
        return true;
    for (const std::string& prefix : gKindFilter)
        if (std::strncmp(kind.name, prefix.c_str(), prefix.size()) == 0)
            return true;
    return false;
}

void RunRows(Results& results)
{
    for (const Kind& kind : kKinds)
        for (int n : kSizes)
        {
            if (!Wanted(kind) ||
                (!gSizeFilter.empty() && std::find(gSizeFilter.begin(), gSizeFilter.end(), n) == gSizeFilter.end()))
                continue;
            if (&kind == &kKinds[2])
            {
                RunBodies(n, results);
                continue;
            }
            std::vector<Ordel::GameObject*> clones = CloneChecked(kind, n);
            for (int i = 0; i < 3; ++i) // the first frames build caches and batches
                Frame();
            const bool animated = &kind == &kKinds[1];
            double animation = 0.0, cpu = 0.0;
            gFixedMs = 0.0;
            gFixedFrames = 0;
            results.ms[Key(kind.name, n)] = SteadyFrames(&cpu, animated ? &animation : nullptr);
            if (&kind == &kKinds[0])
                results.staticFixedMs[n] = gFixedMs / std::max(1, gFixedFrames);
            results.cpu[Key(kind.name, n)] = cpu;
            results.bytes[Key(kind.name, n)] = gLastRowBytes;
            results.collections[Key(kind.name, n)] = gLastRowCollections;
            results.counts[Key(kind.name, n)] = gLastRowCounts;
            if (animated)
                results.animationMs[n] = animation;
            Destroy(clones);
        }
}

template<class Map, class Key>
double Get(const Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : 0.0;
}

// A goal of 0: a yardstick.
void PrintRatio(const char* what, double a, double b, double goal)
{
    if (a <= 0.0 || b <= 0.0)
        return;
    if (goal > 0.0)
        std::printf("ratio %s: %.2fx (goal <= %.2fx)\n", what, a / b, goal);
    else
        std::printf("yardstick %s: %.2fx\n", what, a / b);
}

void PrintTable(const char* title, const std::map<std::string, double>& rows)
{
    std::printf("\n%-24s %12s %12s %12s\n", title, "100", "1,000", "10,000");
    for (const Kind& kind : kKinds)
    {
        std::printf("%-24s", kind.name);
        for (int n : kSizes)
            std::printf(" %12.3f", Get(rows, Key(kind.name, n)));
        std::printf("\n");
    }
}

void PrintExtras(const Results& results)
{
    std::printf("%-24s", "  (animation alone)");
    for (int n : kSizes)
        std::printf(" %12.3f", Get(results.animationMs, n));
    std::printf("\n%-24s", "  (bodies' fixed steps)");
    for (int n : kSizes)
        std::printf(" %12.3f", Get(results.fixedMs, n));
    std::printf("\n%-24s", "  (cubes' fixed steps)");
    for (int n : kSizes)
        std::printf(" %12.3f", Get(results.staticFixedMs, n));
    std::printf("\n%-24s", "  (Bullet directly)");
    for (int n : kSizes)
        std::printf(" %12.3f", Get(results.bulletMs, n));
    std::printf("\n%-24s", "  (bodies asleep: engine)");
    for (int n : kSizes)
        std::printf(" %12d", results.asleep.count(n) != 0 ? results.asleep.at(n).first : 0);
    std::printf("\n%-24s", "  (bodies asleep: Bullet)");
    for (int n : kSizes)
        std::printf(" %12d", results.asleep.count(n) != 0 ? results.asleep.at(n).second : 0);
    std::printf("\n\n");
}

// The ratios compare the main thread's CPU time: the engine's own work, which
// the rasterizer's threads (busy with the same pixels either way) and the
// other processes on the machine leave alone.
void PrintRatios(const Results& results)
{
    const std::map<std::string, double>& cpu = results.cpu;
    for (const Kind& kind : kKinds)
    {
        const double big = Get(cpu, Key(kind.name, 10000));
        const double small = Get(cpu, Key(kind.name, 1000));
        const std::string what = std::string(kind.name) + ": 10,000 / 10 x 1,000, main thread (1.00 is linear)";
        PrintRatio(what.c_str(), big, 10.0 * small, 1.5);
        // A superlinear row says what grows with it: the collector's work
        // (each collection scans the whole heap, which grows with N), the
        // per-object work itself, or for the bodies Bullet's own.
        if (&kind != &kKinds[2] && small > 0.0 && big / (10.0 * small) > 1.5)
        {
            const double collections = Get(results.collections, Key(kind.name, 10000));
            std::printf("  %s: %.2f us an object at 1,000, %.2f at 10,000; %.0f and %.0f managed bytes and %.2f and "
                        "%.2f collections a frame: %s\n",
                        kind.name, 1000.0 * small / 1000.0, 1000.0 * big / 10000.0,
                        Get(results.bytes, Key(kind.name, 1000)), Get(results.bytes, Key(kind.name, 10000)),
                        Get(results.collections, Key(kind.name, 1000)), collections,
                        collections > 0.0 ? "each collection scans the whole managed heap, which grows with N"
                                          : "not the collector's; the work per object itself grows with N");
        }
        if (&kind == &kKinds[2] && small > 0.0 && big / (10.0 * small) > 1.5)
            std::printf("  the pile's cost follows Bullet's own: Bullet directly 10,000 / 10 x 1,000 = %.2fx\n",
                        Get(results.bulletMs, 10000) / (10.0 * Get(results.bulletMs, 1000)));
    }
    for (const Kind& kind : kKinds)
    {
        const std::string what = std::string(kind.name) + ": draws a frame, 10,000 / 10 x 1,000";
        const auto small = results.counts.find(Key(kind.name, 1000));
        const auto large = results.counts.find(Key(kind.name, 10000));
        if (small != results.counts.end() && large != results.counts.end() && small->second.draws > 0.0)
            std::printf("ratio %s: %.2fx (goal 1.00x)\n", what.c_str(), large->second.draws / (10.0 * small->second.draws));
    }
    const double statics = Get(cpu, Key("static cubes", 10000));
    if (statics > 0.0)
        PrintRatio("10,000 animated cubes / (10,000 static cubes + their animation alone), main thread",
                   Get(cpu, Key("animated cubes", 10000)), statics + Get(results.animationMs, 10000), 0.0);
    for (int n : {1000, 10000})
    {
        const std::string what = std::to_string(n) + " rigid bodies, the frame's fixed steps / Bullet directly";
        PrintRatio(what.c_str(), Get(results.fixedMs, n), Get(results.bulletMs, n), 1.3);
        const std::string asleep = std::to_string(n) + " rigid bodies asleep at the end: engine / Bullet directly";
        if (results.asleep.count(n) != 0 && results.asleep.at(n).second > 0)
            std::printf("ratio %s: %.2fx (goal 1.00x)\n", asleep.c_str(),
                        double(results.asleep.at(n).first) / double(results.asleep.at(n).second));
        const std::string steps = std::to_string(n) + " rigid bodies, fixed steps taken: engine / Bullet directly";
        if (results.steps.count(n) != 0 && results.steps.at(n).second > 0)
            std::printf("ratio %s: %.2fx (goal 1.00x)\n", steps.c_str(),
                        double(results.steps.at(n).first) / double(results.steps.at(n).second));
    }
}

void Print(const Results& results)
{
    PrintTable("ms per frame (wall)", results.ms);
    PrintTable("ms main thread CPU", results.cpu);
    PrintTable("managed bytes a frame", results.bytes);
    auto column = [&results](double FrameCounts::*count) {
        std::map<std::string, double> rows;
        for (const auto& entry : results.counts)
            rows[entry.first] = entry.second.*count;
        return rows;
    };
    PrintTable("draws a frame", column(&FrameCounts::draws));
    PrintTable("mesh vertex KB a frame", column(&FrameCounts::vertexKB));
    PrintTable("page faults a frame", column(&FrameCounts::faults));
    PrintExtras(results);
    PrintRatios(results);
}
} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0)
            gMinTime = std::max(0.0, std::atof(argv[i] + 21));
        if (std::strncmp(argv[i], "--kinds=", 8) == 0)
            for (const char* at = argv[i] + 8; *at != '\0';)
            {
                const char* comma = std::strchr(at, ',');
                const size_t length = comma != nullptr ? size_t(comma - at) : std::strlen(at);
                gKindFilter.emplace_back(at, length);
                at += length + (comma != nullptr ? 1 : 0);
            }
        if (std::strncmp(argv[i], "--sizes=", 8) == 0)
            for (const char* at = argv[i] + 8; *at != '\0';)
            {
                char* end = nullptr;
                gSizeFilter.push_back(int(std::strtol(at, &end, 10)));
                at = *end == ',' ? end + 1 : end + std::strlen(end);
            }
    }
    SetMonotonicSecondsOverride(gClock);
    ShellOptions options;
    options.dataFolder = SCALING_BENCH_DATA;
    gApp = StartInProcessPlayer(options);
    if (gApp == nullptr)
    {
        std::fprintf(stderr, "ScalingBench: the player could not start on %s\n", SCALING_BENCH_DATA);
        return 1;
    }
    TimeFixedSteps();
    for (int i = 0; i < 10; ++i)
        Frame();
    Results results;
    RunRows(results);
    Print(results);
    std::fflush(stdout);
    // The engine stays up; the process ends without tearing the runtime down.
    std::_Exit(0);
}
