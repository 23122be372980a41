/*
 * Runs one player frame as a fixed sequence that mixes built-in steps with function slots filled
 * by other subsystems. PlayerLoop guards against re-entry and hands over to RunFrame, which calls
 * the slots, the three behaviour lists, the delayed calls and the global managers in turn. The
 * slots, the two device callbacks and the frame flags are file-level state shared by the setters
 * and the frame. An empty slot or absent manager is passed over, so a frame can run with only part
 * of the engine set up.
 */
#include "Runtime/GameCode/PlayerLoop.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
PlayerLoopFunction* gHooks[kPlayerLoopHookCount];
GfxDeviceValidityCheck* gDeviceValidityCheck = nullptr;
GfxDeviceInvalidStateHandler* gDeviceInvalidStateHandler = nullptr;
bool gInPlayerLoop = false;
bool gDrawNothing = false;

// Indexed by PlayerLoopHook, so the order must match the enum exactly: entry 7 is
// "GUIDispatchQueuedEvents" because kHookGUIDispatchQueuedEvents is 7. A name left out would shift
// those after it and leave a null pointer at the end.
const char* const kHookNames[kPlayerLoopHookCount] = {
    "FramePacing", "StreamsUpdate", "IntegrateBackgroundLoads", "SceneBeginFrame", "SweepTemporaries",
    "AudioFixedUpdate", "AnimationFixedUpdate", "GUIDispatchQueuedEvents", "NavigationUpdate", "AnimationUpdate",
    "PhysicsInterpolation", "ParticleSystemUpdate", "AudioUpdate", "LegacyParticlesUpdate", "RendererUpdate",
    "SkinnedMeshUpdate", "DeliverQueuedMessages", "GameCenterCallbacks", "VideoTextures", "RenderOffscreenCameras",
    "RenderCameras", "GUIRepaint", "SceneClearIntermediateRenderers", "SceneEndFrame", "DevicePresent",
    "ScreenManagerUpdate", "MemoryFrameMaintenance"};

inline void RunHook(PlayerLoopHook hook)
{
    if (PlayerLoopFunction* function = gHooks[hook])
        function();
}

// Calls the member on every manager, slots in order.
template<void (GameManager::*Method)()>
void ForEachManager()
{
    // Each slot is looked up just before its call, so a manager removed by an earlier manager's
    // call is skipped here.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
            (manager->*Method)();
}

void RunDelayedCalls(int mask)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->RunDue(mask);
}

void FixedStepLoop(TimeManager* time)
{
    // Without a time manager neither the fixed steps nor UpdateWhileTimeStopped run.
    if (time == nullptr)
        return;
    if (time->IsTimeStopped())
    {
        ForEachManager<&GameManager::UpdateWhileTimeStopped>();
        return;
    }
    time->BeginFixedStepLoop();
    ForEachManager<&GameManager::BeginFixedSteps>();
    // StepFixedTime decides before each step whether another is due. If it returns true twice and
    // then false, the body runs twice; if false at once, the Begin and End calls still run as a
    // pair around no steps.
    while (time->StepFixedTime())
    {
        // Asked again in each step, so a change of play state during one step takes effect in the
        // next.
        if (IsPlaying())
            RunHook(kHookAudioFixedUpdate);
        GetFixedBehaviourManager().Update();
        RunHook(kHookAnimationFixedUpdate);
        ForEachManager<&GameManager::FixedStep>();
        RunDelayedCalls(DelayedCallManager::kRunFixedFrameRate);
    }
    ForEachManager<&GameManager::EndFixedSteps>();
    time->EndFixedStepLoop();
}

void NetworkUpdate()
{
    const int slots[] = {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface};
    for (int slot : slots)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
            manager->NetworkUpdate();
}

void RunFrame()
{
    // 1. Pacing and time.
    RunHook(kHookFramePacing);
    TimeManager* time = GetTimeManagerPtr();
    if (time != nullptr)
        time->UpdateFrameTime();

    // 2-3. Streams, background loads, scene frame start; temporaries.
    RunHook(kHookStreamsUpdate);
    RunHook(kHookIntegrateBackgroundLoads);
    RunHook(kHookSceneBeginFrame);
    RunHook(kHookSweepTemporaries);

    // 4. Input.
    if (InputManager* input = GetInputManagerPtr())
        input->ProcessInput();
    // Comes after ProcessInput, so these calls see this frame's input.
    RunDelayedCalls(DelayedCallManager::kRunStartupFrame);

    // 5. Fixed steps.
    FixedStepLoop(time);

    // 6. Queued GUI events and navigation.
    RunHook(kHookGUIDispatchQueuedEvents);
    RunHook(kHookNavigationUpdate);

    // 7. Update behaviours.
    GetBehaviourManager().Update();
    RunDelayedCalls(DelayedCallManager::kRunDynamicFrameRate);

    // 8. Animation, physics interpolation, networking.
    RunHook(kHookAnimationUpdate);
    RunHook(kHookPhysicsInterpolation);
    NetworkUpdate();

    // 9. Particles, late update, audio.
    RunHook(kHookParticleSystemUpdate);
    GetLateBehaviourManager().Update();
    RunHook(kHookAudioUpdate);
    RunHook(kHookLegacyParticlesUpdate);

    // 10. Renderers.
    ForEachManager<&GameManager::PreRender>();
    RunHook(kHookRendererUpdate);
    RunHook(kHookSkinnedMeshUpdate);

    // 11. Messages queued by native code.
    RunHook(kHookDeliverQueuedMessages);
    RunHook(kHookGameCenterCallbacks);

    // 12-13. Managers, video, cameras and GUI.
    ForEachManager<&GameManager::Update>();
    RunHook(kHookVideoTextures);
    // The check runs once per frame and its result is kept, so rendering and the later present
    // always agree.
    bool deviceValid = gDeviceValidityCheck == nullptr || gDeviceValidityCheck();
    // The draw-nothing request is read here. One made later in the frame, for instance by an
    // end-of-frame delayed call, no longer stops this frame's drawing, and PlayerLoop clears it
    // before the next.
    const bool draw = deviceValid && !gDrawNothing;
    if (draw)
    {
        RunHook(kHookRenderOffscreenCameras);
        RunHook(kHookRenderCameras);
        RunHook(kHookGUIRepaint);
    }
    else if (!deviceValid)
    {
        // Reached only for an invalid device. A frame skipped by DrawNothingThisFrame on a valid
        // device takes neither branch, so it logs nothing and calls no handler.
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
        if (gDeviceInvalidStateHandler != nullptr)
            gDeviceInvalidStateHandler();
    }
    RunHook(kHookSceneClearIntermediateRenderers);

    // 14. End of frame.
    RunDelayedCalls(DelayedCallManager::kEndOfFrame);
    RunHook(kHookSceneEndFrame);

    // 15. Present.
    if (draw)
        RunHook(kHookDevicePresent);

    // 16. Screen, input and memory for the next frame.
    RunHook(kHookScreenManagerUpdate);
    // Looked up afresh, since scripts and managers have run since the input step.
    if (InputManager* input = GetInputManagerPtr())
        input->NextFrame();
    RunHook(kHookMemoryFrameMaintenance);
}
} // namespace

void SetPlayerLoopHook(PlayerLoopHook hook, PlayerLoopFunction* function)
{
    // kPlayerLoopHookCount is a count and not a slot, so it is refused like any other index
    // outside the array.
    if (hook < 0 || hook >= kPlayerLoopHookCount)
        return;
    gHooks[hook] = function;
}

PlayerLoopFunction* GetPlayerLoopHook(PlayerLoopHook hook)
{
    return hook >= 0 && hook < kPlayerLoopHookCount ? gHooks[hook] : nullptr;
}

const char* GetPlayerLoopHookName(PlayerLoopHook hook)
{
    return hook >= 0 && hook < kPlayerLoopHookCount ? kHookNames[hook] : "";
}

void ClearPlayerLoopHooks()
{
    // The loop variable is a reference to the pointer; a plain copy would leave the array
    // unchanged.
    for (PlayerLoopFunction*& hook : gHooks)
        hook = nullptr;
}

void SetGfxDeviceValidityCheck(GfxDeviceValidityCheck* check)
{
    gDeviceValidityCheck = check;
}

void SetGfxDeviceInvalidStateHandler(GfxDeviceInvalidStateHandler* handler)
{
    gDeviceInvalidStateHandler = handler;
}

void DrawNothingThisFrame()
{
    // Outside a frame it is forgotten as the next frame begins.
    gDrawNothing = true;
}

bool IsInPlayerLoop()
{
    return gInPlayerLoop;
}

void PlayerLoop()
{
    // Tested before the flags are touched, so a refused inner call leaves the outer frame's
    // draw-nothing request in place.
    if (gInPlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return;
    }
    gInPlayerLoop = true;
    gDrawNothing = false;
    RunFrame();
    gInPlayerLoop = false;
}
