/*
 * Checks single calls of PlayerLoop by the trace of names they leave behind. The fixture puts a
 * name-recording function into every hook and registers a probe manager; Frame then moves the
 * clock, empties the trace, runs the loop and hands back what was recorded. The tests compare a
 * whole trace, count its entries or compare their positions. Trace, hooks and device state live
 * outside the fixture, so a replaced hook or handler stays in force for later frames until
 * something puts it back.
 */
#include "Runtime/GameCode/Tests/GameCodeTestSupport.h"

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <algorithm>
#include <utility>

namespace
{
// A hook is a plain function without arguments and cannot be told which step called it. Making the
// number a template argument gives each hook its own function that knows its name.
template<int N>
void TraceHook()
{
    Trace().push_back(GetPlayerLoopHookName(PlayerLoopHook(N)));
}

// The fold over the comma operator makes one SetPlayerLoopHook call for each N, from 0 up to the
// count less one.
template<int... N>
void InstallTraceHooks(std::integer_sequence<int, N...>)
{
    (SetPlayerLoopHook(PlayerLoopHook(N), &TraceHook<N>), ...);
}

// The user data must still be valid when the call fires, which may be several frames later; the
// string literals passed below live for the whole run.
void TraceDelayed(Object*, void* userData)
{
    Trace().push_back(static_cast<const char*>(userData));
}

// A namespace variable, because DeviceValid and the handlers that change it are functions without
// captures.
bool gDeviceValid = true;
bool DeviceValid() { return gDeviceValid; }

class PlayerLoopTest : public GameCodeTest
{
protected:
    void SetUp() override
    {
        GameCodeTest::SetUp();
        // Installing the full set before each test also undoes any hook that the previous test
        // replaced.
        InstallTraceHooks(std::make_integer_sequence<int, kPlayerLoopHookCount>());
        manager = static_cast<ProbeManager*>(Object::Produce(ClassID(ProbeManager)));
        SetGlobalManager(ManagerContext::kNetworkManager, manager);
    }

    // Runs one frame `seconds` after the previous one and returns its trace.
    std::vector<std::string> Frame(double seconds)
    {
        AdvanceClock(seconds);
        // Emptied just before the loop runs, so whatever was recorded while a test set things up
        // is not taken for part of the frame.
        Trace().clear();
        PlayerLoop();
        return Trace();
    }

    ProbeManager* manager = nullptr;
};

TEST_F(PlayerLoopTest, OneFrameRunsEveryStepInOrder)
{
    ProbeBehaviour& probe = MakeProbe("b");
    Frame(0.0); // the first frame after a reset has no time step
    DelayedCallManager& calls = GetDelayedCallManager();
    // Every frame (negative repeat rate) in the passes 4, 2 and 32; every fixed step in pass 1.
    calls.CallDelayed(&TraceDelayed, probe.GetInstanceID(), 0.0f, (void*)"Delayed4", -1.0f, nullptr, 4);
    // The repeat rate equals the fixed delta of 0.02, so this call comes due once in each fixed
    // step.
    calls.CallDelayed(&TraceDelayed, probe.GetInstanceID(), 0.0f, (void*)"Delayed1", 0.02f, nullptr, 1);
    calls.CallDelayed(&TraceDelayed, probe.GetInstanceID(), 0.0f, (void*)"Delayed2", -1.0f, nullptr, 2);
    calls.CallDelayed(&TraceDelayed, probe.GetInstanceID(), 0.0f, (void*)"Delayed32", -1.0f, nullptr, 32);

    // A frame of 0.04 seconds holds two fixed steps of 0.02, which is why the run from
    // AudioFixedUpdate to Delayed1 stands here twice between BeginFixedSteps and EndFixedSteps.
    const std::vector<std::string> expected = {
        "FramePacing", "StreamsUpdate", "IntegrateBackgroundLoads", "SceneBeginFrame", "SweepTemporaries",
        "Delayed4", "Manager.BeginFixedSteps",
        "AudioFixedUpdate", "FixedUpdate:b", "AnimationFixedUpdate", "Manager.FixedStep", "Delayed1",
        "AudioFixedUpdate", "FixedUpdate:b", "AnimationFixedUpdate", "Manager.FixedStep", "Delayed1",
        "Manager.EndFixedSteps", "GUIDispatchQueuedEvents", "NavigationUpdate", "Update:b", "Delayed2",
        "AnimationUpdate", "PhysicsInterpolation", "Manager.NetworkUpdate", "ParticleSystemUpdate", "LateUpdate:b",
        "AudioUpdate", "LegacyParticlesUpdate", "Manager.PreRender", "RendererUpdate", "SkinnedMeshUpdate",
        "DeliverQueuedMessages", "GameCenterCallbacks", "Manager.Update", "VideoTextures", "RenderOffscreenCameras",
        "RenderCameras", "GUIRepaint", "SceneClearIntermediateRenderers", "Delayed32", "SceneEndFrame",
        "DevicePresent", "ScreenManagerUpdate", "MemoryFrameMaintenance"};
    // Comparing the whole list makes a missing, additional or swapped step fail; a step added to
    // the loop on purpose needs its entry above.
    EXPECT_EQ(expected, Frame(0.04));
}

TEST_F(PlayerLoopTest, FixedStepCountsFollowTheFrameTimes)
{
    MakeProbe("b");
    Frame(0.0);
    struct Case { double seconds; int steps; };
    // Fixed delta 0.02, maximum delta 1/3.
    const Case cases[] = {{0.05, 2}, {0.05, 3}, {0.01, 0}, {0.01, 1}, {0.1, 5}, {2.0, 16}};
    // The cases depend on their order, because unused time carries over. 0.05 gives 2 steps and
    // leaves 0.01; the next 0.05 makes 0.06, so 3; 0.01 is too short, and another 0.01 completes a
    // step; 2.0 is cut to 1/3, which holds 16 steps.
    for (const Case& c : cases)
    {
        std::vector<std::string> trace = Frame(c.seconds);
        int steps = int(std::count(trace.begin(), trace.end(), "FixedUpdate:b"));
        EXPECT_EQ(c.steps, steps) << c.seconds;
        EXPECT_EQ(c.steps, int(std::count(trace.begin(), trace.end(), "Manager.FixedStep")));
    }
    // Stopped time: the managers' stopped update instead of fixed steps.
    GetTimeManager().SetTimeScale(0.0f);
    // At normal speed 0.1 seconds would give five steps, so the zero below comes from the time
    // scale alone.
    std::vector<std::string> trace = Frame(0.1);
    EXPECT_EQ(0, int(std::count(trace.begin(), trace.end(), "FixedUpdate:b")));
    EXPECT_EQ(1, int(std::count(trace.begin(), trace.end(), "Manager.UpdateWhileTimeStopped")));
    EXPECT_EQ(0, int(std::count(trace.begin(), trace.end(), "Manager.BeginFixedSteps")));
}

TEST_F(PlayerLoopTest, ARecursiveFrameIsRefused)
{
    SetPlayerLoopHook(kHookRenderCameras, [] {
        Trace().push_back("inner");
        // Calls the loop directly, since Frame would empty the trace that the outer frame is still
        // filling.
        PlayerLoop();
    });
    LogCapture log;
    std::vector<std::string> trace = Frame(0.0);
    EXPECT_TRUE(log.Contains("PlayerLoop called recursively!"));
    // The single entry belongs to the outer frame; a second one would mean that the inner call had
    // got past its check.
    EXPECT_EQ(1, int(std::count(trace.begin(), trace.end(), "FramePacing")));
    EXPECT_FALSE(IsInPlayerLoop());
}

TEST_F(PlayerLoopTest, ALostDeviceSkipsRenderingThenTriesToRecover)
{
    gDeviceValid = false;
    SetGfxDeviceValidityCheck(&DeviceValid);
    // The device recovers when it handles its invalid state.
    SetGfxDeviceInvalidStateHandler([] {
        Trace().push_back("HandleInvalidState");
        gDeviceValid = true;
    });
    LogCapture log;
    std::vector<std::string> trace = Frame(0.0);
    // Only the handler is removed. The validity check stays for the next frame and now answers
    // true, because the handler set the flag.
    SetGfxDeviceInvalidStateHandler(nullptr);
    EXPECT_TRUE(gDeviceValid);
    EXPECT_TRUE(log.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
    for (const char* skipped : {"RenderOffscreenCameras", "RenderCameras", "GUIRepaint", "DevicePresent"})
        EXPECT_EQ(0, int(std::count(trace.begin(), trace.end(), skipped))) << skipped;
    // Renderers added for the skipped frame are cleared all the same, after
    // the device had its chance to recover.
    auto at = [&](const char* step) { return std::find(trace.begin(), trace.end(), step) - trace.begin(); };
    // Both counts are asserted first because at() gives the trace's length for a step that is
    // absent, and a comparison with that could pass by accident.
    ASSERT_EQ(1, int(std::count(trace.begin(), trace.end(), "HandleInvalidState")));
    ASSERT_EQ(1, int(std::count(trace.begin(), trace.end(), "SceneClearIntermediateRenderers")));
    EXPECT_LT(at("HandleInvalidState"), at("SceneClearIntermediateRenderers"));
    EXPECT_LT(at("SceneClearIntermediateRenderers"), at("SceneEndFrame"));
    EXPECT_EQ(1, int(std::count(trace.begin(), trace.end(), "MemoryFrameMaintenance")));

    // The next frame renders again.
    trace = Frame(0.0);
    EXPECT_EQ(1, int(std::count(trace.begin(), trace.end(), "RenderCameras")));
    EXPECT_EQ(0, int(std::count(trace.begin(), trace.end(), "HandleInvalidState")));
}

TEST_F(PlayerLoopTest, AFrameToldToDrawNothingRunsAllButItsDrawsAndPresent)
{
    const char* const draws[] = {"RenderOffscreenCameras", "RenderCameras", "GUIRepaint", "DevicePresent"};
    auto count = [](const std::vector<std::string>& trace, const char* step) {
        return int(std::count(trace.begin(), trace.end(), step));
    };
    MakeProbe("b");
    Frame(0.0);
    // Asked from a step before the draws (where a level's objects come in);
    // outside a frame the request is no request.
    SetPlayerLoopHook(kHookIntegrateBackgroundLoads, [] { DrawNothingThisFrame(); });
    DrawNothingThisFrame();
    std::vector<std::string> quiet = Frame(0.02);
    // The replacement hook records nothing, so tracing is restored here for the drawn frame. That
    // is also why this one name is erased from the drawn trace before the two are compared.
    SetPlayerLoopHook(kHookIntegrateBackgroundLoads, &TraceHook<kHookIntegrateBackgroundLoads>);
    std::vector<std::string> drawn = Frame(0.02);
    for (const char* step : draws)
    {
        EXPECT_EQ(0, count(quiet, step)) << step;
        // One entry each in the following frame shows that the request holds for a single frame.
        EXPECT_EQ(1, count(drawn, step)) << step;
    }
    // Everything else runs as in a drawn frame.
    for (const char* step : draws)
        drawn.erase(std::remove(drawn.begin(), drawn.end(), step), drawn.end());
    drawn.erase(std::remove(drawn.begin(), drawn.end(), "IntegrateBackgroundLoads"), drawn.end());
    // Both frames last 0.02 seconds and so hold one fixed step each; with different lengths the
    // traces could not be equal.
    EXPECT_EQ(drawn, quiet);

    // A lost device still gets its chance to recover in such a frame.
    gDeviceValid = false;
    SetGfxDeviceValidityCheck(&DeviceValid);
    SetGfxDeviceInvalidStateHandler([] { gDeviceValid = true; });
    SetPlayerLoopHook(kHookIntegrateBackgroundLoads, [] { DrawNothingThisFrame(); });
    LogCapture log;
    Frame(0.02);
    SetGfxDeviceInvalidStateHandler(nullptr);
    SetGfxDeviceValidityCheck(nullptr);
    EXPECT_TRUE(gDeviceValid);
    EXPECT_TRUE(log.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
}

TEST_F(PlayerLoopTest, BehavioursRunByOrderKeyAndSurviveChangesDuringTheWalk)
{
    // Created first but given the highest key, so that order of creation cannot pass for order by
    // key.
    MakeProbe("late", 10);
    ProbeBehaviour& first = MakeProbe("first", -5);
    ProbeBehaviour& second = MakeProbe("second", 0);
    // "first" destroys "second" and adds "added" (order key 0, after the
    // list being walked) and "again" (order key -5, the list being walked):
    // the walk goes on safely; "added" runs in this walk, "again" from the
    // next one on.
    static int secondID;
    secondID = second.GetInstanceID();
    first.onUpdate = [](ProbeBehaviour& self) {
        DestroyObjectHighLevel(Object::FindLoadedObject(secondID));
        // Looked up again by ID, since the reference to the destroyed object must not be used. The
        // lookup has to fail at once, within the same update.
        ProbeBehaviour* added = static_cast<ProbeBehaviour*>(Object::FindLoadedObject(secondID));
        EXPECT_EQ(nullptr, added);
        for (const char* name : {"added", "again"})
        {
            Ordel::GameObject& gameObject = CreateGameObject(name, false);
            ProbeBehaviour* added = static_cast<ProbeBehaviour*>(AddComponent(gameObject, ClassID(ProbeBehaviour)));
            // The key is set before activation, so it is already in place when the game object
            // becomes active.
            added->orderKey = std::string(name) == "added" ? 0 : -5;
            gameObject.Activate();
        }
    };
    std::vector<std::string> trace = Frame(0.0);
    // Keeps only names that begin with "Update:"; "FixedUpdate:" and "LateUpdate:" entries contain
    // that text but do not start with it.
    std::vector<std::string> updates;
    for (const std::string& entry : trace)
        if (entry.rfind("Update:", 0) == 0)
            updates.push_back(entry);
    EXPECT_EQ((std::vector<std::string>{"Update:first", "Update:added", "Update:late"}), updates);
    trace = Frame(0.0);
    updates.clear();
    for (const std::string& entry : trace)
        if (entry.rfind("Update:", 0) == 0)
            updates.push_back(entry);
    EXPECT_EQ((std::vector<std::string>{"Update:first", "Update:again", "Update:added", "Update:late"}), updates);
    // The four are first, again, added and late. The count also requires that the callback creates
    // its two objects in the first frame only.
    EXPECT_EQ(4, GetBehaviourManager().GetBehaviourCount());
}
} // namespace
