#pragma once

// The narrow boundary between the application shell (Classes/) and the
// engine. The shell calls the Host* functions to start the engine, run frames,
// feed input, pause and shut down, and to read the few player settings it
// needs; the engine calls back into the shell through the functions of the
// second half (present, display frame rate, re-rotation, window and context).
// Neither side sees the other's types: the shell needs no engine header but
// this one, and the engine no windowing code. Main thread only.

#include <string>

class GfxDevice;

// --- Shell to engine: start-up and frames

// Starts the scripting runtime and the engine over "<bundle>/Data", then
// graphics through the shell. On a failure prints its line ("   mono
// intialization failed\n", "   engine intialization failed\n", "   gfx device
// intialization failed\n", "   gfx intialization failed\n"), frees what the
// start-up made so far, once and in the reverse order, and answers false:
// the shell then ends the process with status 1 (an in-process player gives
// up without ending it).
bool HostInitApplication(const char* bundlePath);
// The same with the data folder given apart from the bundle (the player's
// command line may name any folder).
bool HostInitApplicationWithDataFolder(const char* bundlePath, const char* dataFolder);
// Asks the shell for window and context, stores the surface size and makes
// the device matching the context's API. Null without a context.
GfxDevice* HostInitGraphics();
// False when the first level cannot be read ("   first level loading
// failed\n"): the start-up's making is then freed as a failed start-up's.
bool HostLoadFirstLevel();
// One player-loop frame unless paused. When the scripts asked to quit, shuts
// down and ends the process with status 0.
void HostRunFrame();
// Motion sample and touch bookkeeping before a frame, unless paused.
void HostProcessInput();
void HostFinishRendering();
// The device's present: hands the frame to the shell.
void HostPresentFrame();
// Pauses (2) or resumes (0) the player and writes the preferences.
void HostSetPaused(bool paused);
void HostShutdown();

// How the process ends: std::exit unless replaced (the player cleans up first).
typedef void (*HostExitFunction)(int status);
void HostSetExitFunction(HostExitFunction function);
void HostExit(int status);

// --- Shell to engine: settings

// The scripts' target frame rate: 30 for 0 or less, at most 60.
int HostTargetFrameRate();
// The current quality level's anti-aliasing samples clamped to 0..4, or the
// default before the first level is loaded.
int HostMSAASampleCount(int defaultValue);
// The current quality level's vertical sync count (0-2), 0 before the first
// level is loaded.
int HostVSyncCount();
int HostAccelerometerFrequency();
int HostActivityIndicatorStyle();
bool HostUseOSAutorotation();
bool HostUse32BitDisplayBuffer();
int HostTargetResolution();
void HostSetContentScale(float scale);
float HostContentScale();
bool HostIsGLESAPISupported(int api);
bool HostQueryGLExtension(const char* name);
int HostScreenshotRequested();
void HostCaptureScreenshot();

// --- Shell to engine: orientation (codes 1 portrait, 2 upside down,
// 3 landscape left, 4 landscape right, 5 auto-rotation, 0 none; codes 1-4
// are enabled by mask bit 1 << (code - 1))
int HostRequestedOrientation();
void HostSetRequestedOrientation(int orientation);
void HostSetOrientation(int orientation);
int HostCurrentOrientation();
bool HostIsOrientationEnabled(int enableBit);
void HostSetOrientationEnabled(int enableBit, bool enabled);
// 2, 3 and 4 unchanged, 1 for everything else; the enable bit through `bit`.
int HostOrientationFromInterface(int interfaceOrientation, int* bit = nullptr);
// The requested orientation for the player setting defaultScreenOrientation.
int OrientationFromDefaultScreenOrientation(int setting);

// The screen's size in pixels, as the shell's surface has it.
void HostSetScreenSurfaceSize(int width, int height);
int HostScreenWidthPixels();
int HostScreenHeightPixels();

// Whether the first level was loaded (settings that need data answer
// defaults before).
bool HostIsPlayerStarted();

// The shell lost its drawable (or is told so by the input timeline): frames
// skip rendering until the device's invalid-state handling reports it usable.
void HostMarkDeviceLost();

// --- Engine to shell (Classes/)

void* GetRootViewController();
void* GetGLView();
// Window, view and GL context: the width and height of the surface and the
// context's API (1 or 2). False when no context could be made.
bool CreateWindowAndContext(void** window, int* width, int* height, int* api);
// Its reverse, for a start-up that failed: surface, context and launch view go.
void ReleaseWindowAndContext();
void PresentMainSurface();
// The display link's interval becomes 60 / fps (fps below 1 counts as 60), at least 1.
void SetDisplayFrameRate(int fps);
void RequestAutorotation();
bool NeedsMSAAResolve(unsigned framebuffer);
bool ResolveMSAAToTarget(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                         unsigned depthTexture, unsigned depthRenderbuffer);
