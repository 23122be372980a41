#pragma once

// One frame of the player.
//
// The frame is a fixed sequence of steps. The steps this module owns (time,
// input, delayed calls, behaviour lists, the managers' hooks) are built in;
// the steps of other subsystems are named slots below, in frame order, that
// those subsystems fill with SetPlayerLoopHook. An empty slot is skipped.
//
// A frame, in order:
//   1. FramePacing, then the time manager's frame update;
//   2. StreamsUpdate, IntegrateBackgroundLoads, SceneBeginFrame;
//   3. SweepTemporaries;
//   4. the input manager's axes, then delayed calls with mask 4;
//   5. the fixed-step loop. While time is stopped: every manager's
//      UpdateWhileTimeStopped. Otherwise every manager's BeginFixedSteps, then
//      for each due fixed step: AudioFixedUpdate (while playing), the
//      fixed-update behaviours, AnimationFixedUpdate, every manager's
//      FixedStep, delayed calls with mask 1; then every manager's EndFixedSteps;
//   6. GUIDispatchQueuedEvents, NavigationUpdate;
//   7. the update behaviours, then delayed calls with mask 2;
//   8. AnimationUpdate, PhysicsInterpolation, NetworkUpdate of the managers
//      in slots 15 and 16;
//   9. ParticleSystemUpdate, the late-update behaviours, AudioUpdate,
//      LegacyParticlesUpdate;
//  10. every manager's PreRender, RendererUpdate, SkinnedMeshUpdate;
//  11. DeliverQueuedMessages (the native message queue, drained once a
//      frame here), GameCenterCallbacks;
//  12. every manager's Update, VideoTextures; then, when the graphics device
//      is in a valid state, RenderOffscreenCameras and RenderCameras,
//      otherwise the frame is not rendered ("Skipped rendering frame because
//      GfxDevice is in invalid state (device lost)") and the device's
//      invalid-state handling runs;
//  13. when rendered: GUIRepaint; then in every frame
//      SceneClearIntermediateRenderers (renderers added for this frame go
//      whether or not it was drawn);
//  14. delayed calls with mask 32, SceneEndFrame;
//  15. when rendered: DevicePresent (the device's end of frame and present);
//  16. ScreenManagerUpdate, the input manager's next frame,
//      MemoryFrameMaintenance.

enum PlayerLoopHook
{
    kHookFramePacing,
    kHookStreamsUpdate,
    kHookIntegrateBackgroundLoads,
    kHookSceneBeginFrame,
    kHookSweepTemporaries,
    kHookAudioFixedUpdate,
    kHookAnimationFixedUpdate,
    kHookGUIDispatchQueuedEvents,
    kHookNavigationUpdate,
    kHookAnimationUpdate,
    kHookPhysicsInterpolation,
    kHookParticleSystemUpdate,
    kHookAudioUpdate,
    kHookLegacyParticlesUpdate,
    kHookRendererUpdate,
    kHookSkinnedMeshUpdate,
    kHookDeliverQueuedMessages,
    kHookGameCenterCallbacks,
    kHookVideoTextures,
    kHookRenderOffscreenCameras,
    kHookRenderCameras,
    kHookGUIRepaint,
    kHookSceneClearIntermediateRenderers,
    kHookSceneEndFrame,
    kHookDevicePresent,
    kHookScreenManagerUpdate,
    kHookMemoryFrameMaintenance,
    kPlayerLoopHookCount
};

typedef void PlayerLoopFunction();

// Fills a slot (null empties it).
void SetPlayerLoopHook(PlayerLoopHook hook, PlayerLoopFunction* function);
PlayerLoopFunction* GetPlayerLoopHook(PlayerLoopHook hook);
// The slot's name ("FramePacing", ...).
const char* GetPlayerLoopHookName(PlayerLoopHook hook);
// Empties every slot.
void ClearPlayerLoopHooks();

// Whether the graphics device can render this frame; without a check it
// can. After a skipped frame the handler lets the device try to recover.
typedef bool GfxDeviceValidityCheck();
typedef void GfxDeviceInvalidStateHandler();
void SetGfxDeviceValidityCheck(GfxDeviceValidityCheck* check);
void SetGfxDeviceInvalidStateHandler(GfxDeviceInvalidStateHandler* handler);

// The frame under way runs its scripts and managers but renders and presents
// nothing: the screen keeps the picture of the frame before. Outside a frame
// it does nothing.
void DrawNothingThisFrame();

// Runs one frame. A call from inside a frame is refused with "PlayerLoop
// called recursively!".
void PlayerLoop();
// True while a frame runs.
bool IsInPlayerLoop();
