#pragma once

// The application shell: the delegate that starts the engine, prepares the
// run loop, drives one engine frame per display-link tick and forwards the
// application's lifecycle, touches and motion. Window, GL view and
// orientation live here too. The platform's application loop, display link,
// view and window are small stand-ins of our own (see RunLoop below and
// DisplayWindow.h); the GL surface is in iPhone_GlesSupport.h.

#include "Classes/InputTimeline.h"
#include "Classes/MousePinch.h"
#include "Classes/ProgressMark.h"
#include "Classes/iPhone_GlesSupport.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GLContext { struct Context; }
class DisplayWindow;
class PlayerWalkthroughWorld;
class WalkthroughRunner;
struct WalkthroughRun;

// The key the host reads as the back gesture (Escape, in the scripts' key codes).
const int kBackKeyCode = 27;

// How the player runs (from its command line).
struct ShellOptions
{
    std::string bundlePath;
    std::string dataFolder;       // empty: <bundle>/Data
    bool window = false;          // a real window instead of the off-screen surface
    bool realtime = false;        // pace the display link by the clock even without a window
    int ticks = -1;               // display-link ticks to run; -1 until quit
    std::string writeFramesFolder;
    int writeEvery = 1;
    std::string timelinePath;
    int screenWidth = 320;        // points, portrait (the screen's bounds: a resized window's later)
    int screenHeight = 480;
    float screenScale = 1.0f;
    int deviceOrientation = 1;    // how the device is held at start (1-4)
    bool gles1 = false;           // the OpenGL ES 1.1 device instead of the 2.0 one
    bool readBackEveryFrame = false; // every presented frame's pixels in the layer (tests read them)
    std::string progressFile;     // touched on display ticks, for a watchdog (Classes/ProgressMark.h)

    // Headless and not paced: the engine's clock is the run loop's virtual
    // clock, one display interval a tick (see RunLoop).
    bool UsesVirtualClock() const { return !realtime && !window; }
};

// The GL view: its layer, its transform for the orientation and the touches
// of the fingers on it.
struct GLView
{
    GLLayer layer;
    float screenScale = 1.0f;
    float contentScaleFactor = 1.0f;
    int transformOrientation = 1;
    std::map<int, std::unique_ptr<PlatformTouch>> touches; // by finger

    void TouchesBegan(const PlatformTouchSet& changed);
    void TouchesMoved(const PlatformTouchSet& changed);
    void TouchesEnded(const PlatformTouchSet& changed);
    void TouchesCancelled(const PlatformTouchSet& changed);
    PlatformTouchSet AllTouches() const;
};

// The display link stand-in: fires every frameInterval refreshes of a 60 Hz display.
struct DisplayLink
{
    int frameInterval = 1;
    bool paused = false;
    long refreshes = 0;
};
// The interval for a target frame rate: the integer part of 60 / rate, at least 1.
int DisplayLinkIntervalForFrameRate(int frameRate);

// The run loop stand-in: timers by their due time; a virtual clock that
// jumps to the next due timer or display refresh, or the monotonic clock when
// pacing in real time. While a virtual run loop lives the engine's monotonic
// clock (MonotonicSeconds) is its virtual clock.
class RunLoop
{
public:
    explicit RunLoop(bool realtime);
    ~RunLoop();
    double Now() const;
    void PerformAfterDelay(double seconds, std::function<void()> work);
    // Runs due timers; false when none was due.
    bool RunDueTimers();
    // Waits (or jumps) to the earlier of the next timer and `deadline`.
    void WaitUntil(double deadline);
    bool HasTimers() const { return !m_Timers.empty(); }
    double NextTimerTime() const;

private:
    struct Timer
    {
        double due;
        std::function<void()> work;
    };
    bool m_Realtime;
    double m_Start;
    double m_VirtualNow = 0.0;
    std::vector<Timer> m_Timers;
};

class AppController
{
public:
    explicit AppController(const ShellOptions& options);
    ~AppController();

    // The launch: "-> applicationDidFinishLaunching()" and startOrdel. False
    // when the engine's start-up failed (it said why and freed what it made).
    bool DidFinishLaunching();
    bool StartOrdel();
    void PrepareRunLoop();
    void RepaintDisplayLink();
    void Repaint();
    void RegisterAccelerometer();
    // The platform keyboard stand-in follows the keyboard and the view once a frame.
    void UpdateKeyboardStandIn();
    void PublishGestureTouches();
    void AccelerometerDidAccelerate(float x, float y, float z, double timestamp);

    // An opened URL; true when something here took it.
    bool HandleOpenURL(const std::string& url);
    void ApplicationDidBecomeActive();
    void ApplicationWillResignActive();
    void ApplicationDidEnterBackground();
    void ApplicationWillEnterForeground();
    void ApplicationDidReceiveMemoryWarning();
    void ApplicationWillTerminate(int status = 0);
    int SupportedInterfaceOrientationsForWindow() const { return 30; }

    // Runs the application loop until the tick count is reached or the
    // engine ends the process. Answers the exit status.
    int Run();
    // From a signal handler (or the network layer's outcome): the loop ends
    // the run at its next turn, as a quit does, with the exit status (only a
    // flag is set here).
    static void RequestTermination(int status = 0);

    // The timeline's and the window's events.
    void DeliverEvent(const TimelineEvent& event);
    // A touch of the mouse's pinch ("down", "move" or "up" of its finger):
    // a gesture touch for the camera alone (MousePinch.h), in the next frame.
    void DeliverGestureTouch(const TimelineEvent& event) { m_GestureTouches.Deliver(event); }
    // A touch of the window's left mouse button: the shell's finger, and the
    // hand a walkthrough played by hand waits for.
    void DeliverMouseTouch(const TimelineEvent& event);
    bool SetTimeline(const std::string& path, std::string& error);
    InputTimeline& GetTimeline() { return m_Timeline; }
    // Plays the walkthrough (Classes/Walkthrough.h) from the first tick on,
    // its pictures into `capturesFolder`; the run ends when it is over.
    bool SetWalkthrough(const WalkthroughRun& run, const std::string& capturesFolder, std::string& error);
    // The exit status of a run that ends with `status`: the walkthrough's
    // verdict, printed, when one is played; else `status`.
    int FinishWalkthrough(int status);

    // Device rotation with the platform's auto-rotation (the root controller's
    // answer decides whether the interface turns).
    void DeviceDidRotate(int orientation);
    // The player resized the window to `width` x `height` pixels: the screen
    // takes its size (within the limits of Classes/WindowScreen.h) and turns
    // with its shape as a device's turn does; the window is given back the
    // screen's size where it does not fit.
    void WindowDidResize(int width, int height);

    DisplayLink* GetDisplayLink() { return m_DisplayLink.get(); }
    RunLoop& GetRunLoop() { return m_RunLoop; }
    GLView& GetView() { return m_View; }
    const ShellOptions& GetOptions() const { return m_Options; }
    bool IsRunLoopPrepared() const { return m_RunLoopPrepared; }
    // The start-up or the first level failed: the player never runs.
    bool HasStartUpFailed() const { return m_StartUpFailed; }
    long GetTicks() const { return m_Ticks; }
    long GetFramesRun() const { return m_FramesRun; }
    void CountFrameRun() { ++m_FramesRun; }
    void LayerPresented(const GLLayer& layer);
    // A software window shows every frame; frame pictures want the frames
    // they write; the option wants them all.
    bool WantsPixelsOf(int presentIndex) const;
    bool HasWindow() const { return m_Window != nullptr; }
    // A window the engine draws into takes the surface's size; the sizes
    // the player may give a window follow the surface's pixels a point.
    void FitWindowToSurface();
    double GetRunSeconds() const;

private:
    ShellOptions m_Options;
    RunLoop m_RunLoop;
    GLView m_View;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    std::unique_ptr<DisplayWindow> m_Window;
    InputTimeline m_Timeline;
    GestureTouches m_GestureTouches;
    std::unique_ptr<PlayerWalkthroughWorld> m_WalkthroughWorld;
    std::unique_ptr<WalkthroughRunner> m_Walkthrough;
    bool m_RunLoopPrepared = false;
    bool m_StartUpFailed = false;
    int m_LeastScreenPoints = 0; // a resized window's least side
    bool m_AccelerometerRegistered = false;
    int m_AccelerometerRetry = 90;
    long m_Ticks = 0;
    long m_FramesRun = 0;
    long m_FramesWritten = 0;
    double m_FirstTickTime = -1.0;
    double m_LinkStart = 0.0;
    // Ended touches stay alive until the engine has freed their slots.
    std::vector<std::unique_ptr<PlatformTouch>> m_EndedTouches;
    double m_LastTickTime = 0.0;
    ProgressMark m_Progress;
};

// A presented frame's picture as a PNG file, written whole or not at all.
bool WriteLayerPNG(const std::string& path, const GLLayer& layer);

// The one application delegate (null outside a run).
AppController* GetAppController();

// The shell's state other parts read.
GLContext::Context* GetShellGLContext();
GlesSurfaceDesc& GetMainSurface();
bool IsShellRebuildingSurface();
bool IsShellInactive();
void ShellLayerPresented(const GLLayer& layer);
// Whether the frame the layer is about to receive is read back.
bool ShellLayerWantsPixels(const GLLayer& layer);

// Window and orientation.
void ApplyScreenOrientation(int orientation);
void CheckOrientationRequest();
int ShellCurrentOrientation();
// The root controller's rotation notifications ("kOrdelViewWillRotate",
// "kOrdelViewDidRotate"), with the interface orientation they carry.
typedef std::function<void(const std::string& name, int orientation)> ViewNotificationObserver;
void AddViewNotificationObserver(ViewNotificationObserver observer);
void RemoveViewNotificationObservers();
// Whether the views animate their changes (off while the platform turns a
// view that still shows the launch picture, or without its auto-rotation).
bool AreViewAnimationsEnabled();
// The root view controller's answers to the platform's rotation questions.
bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation);
int SupportedInterfaceOrientations();
// The platform turned the interface (auto-rotation).
void WillRotateToInterfaceOrientation(int orientation);
void DidRotateFromInterfaceOrientation(int previousOrientation);
// The full-screen movie's controller turned: it keeps the new orientation,
// then hands it to the shell, which applies it in its next orientation check
// (before the scripts' request).
void MovieViewWillRotate(int orientation);
void MovieViewDidRotate();
// Releases what the shell made: surface, context, motion.
void ReleaseShell();

// Registration done by main before the application starts: the managed
// modules table and the named native entry points.
void RegisterAotModules();
// The native entry points managed code imports from the program itself, by name.
void* LookupNativeEntryPoint(const char* name);
int GetNativeEntryPointCount();
const char* GetNativeEntryPointName(int index);
