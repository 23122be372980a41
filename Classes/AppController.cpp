#include "Classes/AppController.h"

#include "Classes/DisplayWindow.h"
#include "Classes/LaunchScreen.h"
#include "Classes/SocialNetworkPlugin.h"
#include "Classes/WalkthroughScene.h"
#include "Classes/WindowScreen.h"
#include "External/gamecenter/GameCenterService.h"
#include "PlatformDependent/iPhonePlayer/AdBanners.h"
#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "External/GLContext/GLContext.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/NotificationStore.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/Export/ScriptRandom.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// glibc gives the top of the heap back to the system once more than 128 KB
// is free there. The memory a frame frees (the GL driver's among it) then
// went back and was faulted in again by the next frame: with 10,000
// renderers whose scaled copies change, the heap shrank and grew back about
// ten times a frame, with 800 page faults. The heap keeps up to 256 MB of
// its top instead: pages the process had used already, the reserve the
// first level load brings in among them (ResidentHeapReserve).
void KeepFreedHeapTop()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// A level's first frames take what the orrery's take, 70 MB, from fresh heap
// pages (the GL driver's vertices of the frames in flight): 2,600 page faults
// a frame on the main thread for its first eight frames, as long as the draws
// themselves. The first level change brings that much in on the loading
// thread instead, and a little more: with 96 MB the heap, split by what the
// level keeps, still grew ten frames in. Sanitizer builds bring allocators of
// their own, which hold freed blocks back.
void ReserveLevelHeap()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    SetLevelHeapReserve(128u << 20);
#endif
}

AppController* gApp = nullptr;
GLContext::Context* gContext = nullptr;
GlesSurfaceDesc gMainSurface;
bool gSurfaceReady = false;
bool gRebuildingSurface = false;
bool gInactive = false;
int gCurrentOrientation = 0;
bool gAutorotationRequested = false;
int gPendingMovieOrientation = 0;
// The movie controller's turn between its will- and did-rotate (0: none).
int gMovieTargetOrientation = 0;
bool gViewAnimationsEnabled = true;
int gSurfaceBuilds = 0; // how often the surface was rebuilt at a new size
std::vector<ViewNotificationObserver> gViewObservers;
// The system the shell runs on offers everything the shell asks a version for.
bool gOSAtLeast30 = false, gOSAtLeast31 = false, gOSAtLeast50 = false, gOSAtLeast60 = false;

const double kRefreshSeconds = 1.0 / 60.0;
const uint32_t kVirtualClockRandomSeed = 20100101;

bool IsLandscape(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// The view's bounds for an orientation, from the screen's portrait bounds.
void SetViewBoundsFor(GLView& view, int orientation, const ShellOptions& options)
{
    const bool landscape = IsLandscape(orientation);
    view.layer.boundsWidth = float(landscape ? options.screenHeight : options.screenWidth);
    view.layer.boundsHeight = float(landscape ? options.screenWidth : options.screenHeight);
    view.transformOrientation = orientation >= 1 && orientation <= 4 ? orientation : 1;
}

void PostViewNotification(const char* name, int orientation)
{
    for (const ViewNotificationObserver& observer : gViewObservers)
        observer(name, orientation);
}

LaunchImageDevice LaunchDevice(const ShellOptions& options)
{
    LaunchImageDevice device;
    device.iPad = strncmp(GetDeviceModel(), "iPad", 4) == 0;
    device.screenHeightPoints = float(options.screenHeight);
    device.screenScale = options.screenScale;
    device.portraitSupported = HostIsOrientationEnabled(1) || HostIsOrientationEnabled(2);
    device.landscapeSupported = HostIsOrientationEnabled(4) || HostIsOrientationEnabled(8);
    return device;
}

// The launch picture for the current orientation, upright on the device
// (except on an iPad, whose launch view turns with the interface).
void ShowLaunchImageFor(int orientation, const ShellOptions& options)
{
    const int code = orientation >= 1 && orientation <= 4 ? orientation : 1;
    SetLaunchImage(options.bundlePath, LaunchImageName(code, LaunchDevice(options)));
}

// Releases and re-creates the surface at the view's new size, which the
// screen takes; after the run loop is prepared, two frames render into it
// and the second is presented.
void RebuildSurface(bool renderFrames)
{
    ReleaseSurface(&gMainSurface);
    CreateSurface(&gApp->GetView(), &gMainSurface);
    ++gSurfaceBuilds;
    HostSetScreenSurfaceSize(int(gMainSurface.width), int(gMainSurface.height));
    gApp->FitWindowToSurface();
    if (!renderFrames)
        return;
    gRebuildingSurface = true;
    HostRunFrame();
    HostRunFrame();
    HostFinishRendering();
    gRebuildingSurface = false;
    PresentSurface(&gMainSurface);
}

} // namespace

// The layer holds the top row first; images keep the bottom row first.
bool WriteLayerPNG(const std::string& path, const GLLayer& layer)
{
    const int width = layer.presentedWidth, height = layer.presentedHeight;
    Image image(width, height, kTexFormatRGBA32);
    if (!image.HasPixels())
        return false;
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        memcpy(image.GetRowPtr(height - 1 - y), &layer.presentedPixels[size_t(y) * row], row);
    dynamic_array<uint8_t> png;
    std::string error;
    return EncodeImagePNG(image, png) && WriteFileReplacing(path, png.data(), png.size(), error);
}

// ---------------------------------------------------------------------------
// Display link and run loop

int DisplayLinkIntervalForFrameRate(int frameRate)
{
    if (frameRate < 1)
        frameRate = 60;
    return std::max(1, int(60.0 / frameRate));
}

void SetDisplayFrameRate(int fps)
{
    if (gApp != nullptr && gApp->GetDisplayLink() != nullptr)
        gApp->GetDisplayLink()->frameInterval = DisplayLinkIntervalForFrameRate(fps);
}

namespace
{
// The virtual clock starts before the loop takes its start from it.
bool StartVirtualClockUnless(bool realtime)
{
    if (!realtime)
        StartVirtualMonotonicClock();
    return realtime;
}
} // namespace

RunLoop::RunLoop(bool realtime)
    : m_Realtime(StartVirtualClockUnless(realtime))
    , m_Start(MonotonicSeconds())
{
}

RunLoop::~RunLoop()
{
    if (!m_Realtime)
        StopVirtualMonotonicClock();
}

double RunLoop::Now() const
{
    return m_Realtime ? MonotonicSeconds() - m_Start : m_VirtualNow;
}

void RunLoop::PerformAfterDelay(double seconds, std::function<void()> work)
{
    m_Timers.push_back(Timer{Now() + seconds, std::move(work)});
}

double RunLoop::NextTimerTime() const
{
    double next = 1e300;
    for (const Timer& timer : m_Timers)
        next = std::min(next, timer.due);
    return next;
}

bool RunLoop::RunDueTimers()
{
    bool ran = false;
    for (size_t i = 0; i < m_Timers.size();)
    {
        if (m_Timers[i].due <= Now())
        {
            std::function<void()> work = std::move(m_Timers[i].work);
            m_Timers.erase(m_Timers.begin() + i);
            work();
            ran = true;
            i = 0;
        }
        else
            ++i;
    }
    return ran;
}

void RunLoop::WaitUntil(double deadline)
{
    const double target = std::min(deadline, NextTimerTime());
    if (!m_Realtime)
    {
        m_VirtualNow = std::max(m_VirtualNow, target);
        AdvanceVirtualMonotonicClock(m_Start + m_VirtualNow);
        return;
    }
    const double wait = target - Now();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// ---------------------------------------------------------------------------
// GL view

PlatformTouchSet GLView::AllTouches() const
{
    PlatformTouchSet all;
    for (const auto& entry : touches)
        all.push_back(entry.second.get());
    return all;
}

void GLView::TouchesBegan(const PlatformTouchSet& changed)
{
    HostTouchesBegan(changed, AllTouches());
}

void GLView::TouchesMoved(const PlatformTouchSet& changed)
{
    HostTouchesMoved(changed, AllTouches());
}

void GLView::TouchesEnded(const PlatformTouchSet& changed)
{
    HostTouchesEnded(changed, AllTouches());
}

void GLView::TouchesCancelled(const PlatformTouchSet& changed)
{
    HostTouchesCancelled(changed, AllTouches());
}

// ---------------------------------------------------------------------------
// Shell state

AppController* GetAppController()
{
    return gApp;
}

GLContext::Context* GetShellGLContext()
{
    return gContext;
}

GlesSurfaceDesc& GetMainSurface()
{
    return gMainSurface;
}

bool IsShellRebuildingSurface()
{
    return gRebuildingSurface;
}

bool IsShellInactive()
{
    return gInactive;
}

void ShellLayerPresented(const GLLayer& layer)
{
    if (gApp != nullptr)
        gApp->LayerPresented(layer);
}

bool ShellLayerWantsPixels(const GLLayer& layer)
{
    return gApp != nullptr && gApp->WantsPixelsOf(layer.presentCount);
}

void* GetRootViewController()
{
    return gApp;
}

void* GetGLView()
{
    return gApp != nullptr ? &gApp->GetView() : nullptr;
}

// ---------------------------------------------------------------------------
// Window, context and orientation

void AddViewNotificationObserver(ViewNotificationObserver observer)
{
    gViewObservers.push_back(std::move(observer));
}

void RemoveViewNotificationObservers()
{
    gViewObservers.clear();
}

bool AreViewAnimationsEnabled()
{
    return gViewAnimationsEnabled;
}

// The interface orientation the window starts in: the one the player
// settings ask for; with auto-rotation the device's, when enabled; else portrait.
int InitialInterfaceOrientation()
{
    const int requested = HostRequestedOrientation();
    if (requested >= 1 && requested <= 4)
        return requested;
    const int device = GetDeviceOrientation();
    if (requested == 5 && device >= 1 && device <= 4 && ShouldAutorotateToInterfaceOrientation(device))
        return device;
    return 1;
}

bool CreateWindowAndContext(void** window, int* width, int* height, int* api)
{
    if (gApp == nullptr)
        return false;
    GLView& view = gApp->GetView();
    const ShellOptions& options = gApp->GetOptions();
    view.screenScale = options.screenScale;
    const float screenWidth = float(options.screenWidth), screenHeight = float(options.screenHeight);
    CreateLaunchView(screenWidth, screenHeight, HostActivityIndicatorStyle());
    if (gCurrentOrientation == 0)
        gCurrentOrientation = InitialInterfaceOrientation();
    SetViewBoundsFor(view, 1, options);
    ShowLaunchImageFor(gCurrentOrientation, options);
    HostSetOrientation(gCurrentOrientation);
    if (gCurrentOrientation != 1)
    {
        const int code = gCurrentOrientation;
        gCurrentOrientation = 1;
        ApplyScreenOrientation(code);
        if (!LaunchDevice(options).iPad)
            TurnLaunchViewUpright(code, screenWidth, screenHeight);
    }
    CentreActivityIndicator(view.layer.boundsWidth, view.layer.boundsHeight);

    if (gContext == nullptr)
    {
        // The context's own drawable is never shown: the engine draws into
        // the surface's framebuffer.
        GLContext::SurfaceDesc desc;
        desc.width = desc.height = 16;
        // With a window the context draws straight into it.
        // The 2.0 device unless the 1.1 one was asked for; the other when that fails.
        const GLContext::GLESAPI first = options.gles1 ? GLContext::kGLES1 : GLContext::kGLES2;
        const GLContext::GLESAPI apis[2] = {first, first == GLContext::kGLES1 ? GLContext::kGLES2 : GLContext::kGLES1};
        for (GLContext::GLESAPI candidate : apis)
            if (HostIsGLESAPISupported(candidate) &&
                (gContext = gApp->HasWindow() ? GLContext::CreateWindowContext(candidate, desc)
                                              : GLContext::CreateContext(candidate, desc)) != nullptr)
                break;
        if (gContext == nullptr)
            return false;
    }
    if (!GLContext::MakeCurrent(gContext))
    {
        GLContext::DestroyContext(gContext);
        gContext = nullptr;
        return false;
    }

    gMainSurface.use32bitColor = HostUse32BitDisplayBuffer();
    gMainSurface.format = 0;
    gMainSurface.depthFormat = 0x81A5; // GL_DEPTH_COMPONENT16
    gMainSurface.samples = IsMultisampleSupported() ? unsigned(HostMSAASampleCount(0)) : 0;
    gMainSurface.layer = &view.layer;
    gMainSurface.inWindow = GLContext::HasWindowSurface(gContext);
    CreateSurface(&view, &gMainSurface);
    gApp->FitWindowToSurface();
    glViewport(0, 0, int(gMainSurface.width), int(gMainSurface.height));

    *window = gApp;
    *width = int(gMainSurface.width);
    *height = int(gMainSurface.height);
    *api = int(GLContext::GetAPI(gContext));
    gSurfaceReady = true;
    // The launch picture is on the screen before the first frame.
    PresentLaunchFrame(&gMainSurface);
    return true;
}

void ApplyScreenOrientation(int orientation)
{
    if (gApp == nullptr)
        return;
    if (gApp->IsRunLoopPrepared())
        HostFinishRendering();
    HideKeyboardViews();
    GLView& view = gApp->GetView();
    SetViewBoundsFor(view, orientation, gApp->GetOptions());
    HostSetOrientation(orientation >= 1 && orientation <= 4 ? orientation : 1);
    const bool aspectChanged = IsLandscape(orientation) != IsLandscape(gCurrentOrientation);
    if (gSurfaceReady && aspectChanged)
        RebuildSurface(true);
    ShowKeyboardViews();
    gCurrentOrientation = orientation;
}

void CheckOrientationRequest()
{
    const int requested = HostRequestedOrientation();
    if (requested == 5 && gAutorotationRequested)
    {
        if (gApp != nullptr)
            gApp->DeviceDidRotate(GetDeviceOrientation());
        gAutorotationRequested = false;
    }
    if (gPendingMovieOrientation != 0)
    {
        if (gPendingMovieOrientation != gCurrentOrientation)
            ApplyScreenOrientation(gPendingMovieOrientation);
        gPendingMovieOrientation = 0;
    }
    else if (requested != 5 && requested != 0 && requested != gCurrentOrientation)
        ApplyScreenOrientation(requested);
}

int ShellCurrentOrientation()
{
    return gCurrentOrientation;
}

void RequestAutorotation()
{
    gAutorotationRequested = true;
}

bool ShouldAutorotateToInterfaceOrientation(int interfaceOrientation)
{
    int bit = 1;
    const int code = HostOrientationFromInterface(interfaceOrientation, &bit);
    const int requested = HostRequestedOrientation();
    if (requested == 5)
        return HostIsOrientationEnabled(bit);
    return code == requested;
}

int SupportedInterfaceOrientations()
{
    int mask = 0;
    if (HostIsOrientationEnabled(1))
        mask |= 2;
    if (HostIsOrientationEnabled(2))
        mask |= 4;
    if (HostIsOrientationEnabled(4))
        mask |= 8;
    if (HostIsOrientationEnabled(8))
        mask |= 16;
    return mask;
}

void WillRotateToInterfaceOrientation(int orientation)
{
    AdBannersWillRotate();
    gCurrentOrientation = orientation;
    if (gApp != nullptr)
        SetViewBoundsFor(gApp->GetView(), orientation, gApp->GetOptions());
    PostViewNotification("kOrdelViewWillRotate", orientation);
    if (GetLaunchView().exists || !HostUseOSAutorotation())
        gViewAnimationsEnabled = false;
    if (GetLaunchView().exists && gApp != nullptr && LaunchDevice(gApp->GetOptions()).iPad)
        ShowLaunchImageFor(orientation, gApp->GetOptions());
}

void DidRotateFromInterfaceOrientation(int previousOrientation)
{
    if (gApp != nullptr)
    {
        const ShellOptions& options = gApp->GetOptions();
        if (GetLaunchView().exists && !LaunchDevice(options).iPad)
            TurnLaunchViewUpright(gCurrentOrientation, float(options.screenWidth), float(options.screenHeight));
        CentreActivityIndicator(gApp->GetView().layer.boundsWidth, gApp->GetView().layer.boundsHeight);
    }
    HostSetOrientation(gCurrentOrientation);
    if (IsLandscape(gCurrentOrientation) != IsLandscape(previousOrientation) && gSurfaceReady)
        RebuildSurface(gApp != nullptr && gApp->IsRunLoopPrepared());
    AdBannersDidRotate(gCurrentOrientation);
    if (GetLaunchView().exists || !HostUseOSAutorotation())
        gViewAnimationsEnabled = true;
    PostViewNotification("kOrdelViewDidRotate", gCurrentOrientation);
}

void ReleaseWindowAndContext()
{
    if (gContext != nullptr)
    {
        ReleaseSurface(&gMainSurface);
        GLContext::MakeCurrent(nullptr);
        GLContext::DestroyContext(gContext);
        gContext = nullptr;
    }
    RemoveLaunchView();
    gSurfaceReady = false;
}

void ReleaseShell()
{
    if (gContext != nullptr)
    {
        ReleaseSurface(&gMainSurface);
        GLContext::MakeCurrent(nullptr);
    }
    HostStopMotion();
    RemoveLaunchView();
    gSurfaceReady = false;
    gCurrentOrientation = 0;
    gPendingMovieOrientation = gMovieTargetOrientation = 0;
}

// ---------------------------------------------------------------------------
// Application delegate

AppController::AppController(const ShellOptions& options)
    : m_Options(options)
    , m_RunLoop(!options.UsesVirtualClock())
    , m_Progress(options.progressFile)
{
    gApp = this;
}

AppController::~AppController()
{
    ReleaseShell();
    if (gApp == this)
        gApp = nullptr;
}

bool AppController::DidFinishLaunching()
{
    printf("-> applicationDidFinishLaunching()\n");
    fflush(stdout);
    SetDeviceOrientation(m_Options.deviceOrientation);
    return StartOrdel();
}

bool AppController::StartOrdel()
{
    gOSAtLeast30 = gOSAtLeast31 = gOSAtLeast50 = gOSAtLeast60 = true;
    KeepFreedHeapTop();
    ReserveLevelHeap();
    if (m_Options.window)
    {
        m_LeastScreenPoints = std::min({kLeastScreenPoints, m_Options.screenWidth, m_Options.screenHeight});
        m_Window.reset(new DisplayWindow());
        if (!m_Window->Open(m_Options.screenWidth, m_Options.screenHeight))
        {
            fprintf(stderr, "OrdelPlayer: no window could be opened; running without one\n");
            m_Window.reset();
        }
    }
    // On the virtual clock a run plays the same every time, the scripts'
    // random draws too.
    if (m_Options.UsesVirtualClock())
        GetScriptRandom().SetSeed(kVirtualClockRandomSeed);
    // The social-network client: its settings from the data folder, its
    // session in the library folder.
    ConnectSocialNetwork(m_Options.dataFolder.empty() ? AppendPathName(m_Options.bundlePath, "Data") : m_Options.dataFolder);
    const std::string bundle = m_Options.bundlePath;
    m_StartUpFailed = m_Options.dataFolder.empty()
                          ? !HostInitApplication(bundle.c_str())
                          : !HostInitApplicationWithDataFolder(bundle.c_str(), m_Options.dataFolder.c_str());
    if (m_StartUpFailed)
        return false;
    m_RunLoop.PerformAfterDelay(0.1, [this] { PrepareRunLoop(); });
    return true;
}

void AppController::PrepareRunLoop()
{
    if (!HostLoadFirstLevel())
    {
        m_StartUpFailed = true;
        return;
    }
    ProbeGLExtensions();
    m_RunLoopPrepared = true;
    if (gOSAtLeast31)
    {
        const int interval = DisplayLinkIntervalForFrameRate(HostTargetFrameRate());
        AssertIf(interval < 1);
        m_DisplayLink.reset(new DisplayLink());
        m_DisplayLink->frameInterval = interval;
        m_LinkStart = m_RunLoop.Now();
    }
    RegisterAccelerometer();
    CreateKeyboardController();
    RemoveLaunchView();
    Repaint();
    Repaint();
}

void AppController::RepaintDisplayLink()
{
    m_DisplayLink->paused = true;
    // How fast the machine ran, whatever clock the engine plays by.
    const double now = MachineMonotonicSeconds();
    if (m_FirstTickTime < 0)
        m_FirstTickTime = now;
    m_LastTickTime = now;
    m_Progress.Tick(now);
    // Pending events reach the engine before the frame.
    for (const TimelineEvent& event : m_Timeline.TakeDue(int(m_Ticks), m_RunLoop.Now()))
        DeliverEvent(event);
    // A walkthrough's step feeds its touches here as well; once it is over the run ends.
    if (m_Walkthrough && !m_Walkthrough->BeforeFrame(m_DisplayLink->frameInterval * kRefreshSeconds))
        ApplicationWillTerminate();
    if (m_Window && !m_Window->PumpEvents(*this))
        ApplicationWillTerminate();
    ++m_Ticks;
    m_DisplayLink->paused = false;
    Repaint();
}

void AppController::Repaint()
{
    if (gInactive)
        return;
    if (!HasSurfaceStorage(&gMainSurface))
    {
        CreateSurface(&m_View, &gMainSurface);
        gRebuildingSurface = true;
        HostRunFrame();
        HostFinishRendering();
        gRebuildingSurface = false;
    }
    HostProcessInput();
    PublishGestureTouches();
    UpdateKeyboardStandIn();
    UpdateFullScreenMovie(MonotonicSeconds());
    SocialNetworkUpdate();
    if (IsFullScreenMoviePlaying())
        PresentMovieFrame(&gMainSurface);
    ++m_FramesRun;
    HostRunFrame();
    CheckOrientationRequest();

    if (HostAccelerometerFrequency() > 0 && !m_AccelerometerRegistered)
    {
        int countdown = m_AccelerometerRetry;
        if (countdown <= 0)
        {
            printf("-> force accelerometer registration\n");
            RegisterAccelerometer();
            countdown = 90;
        }
        m_AccelerometerRetry = countdown - 1;
    }
}

// The frame's gesture touches reach the scripts beside the screen's, when
// the frame's input is taken (not while the player is paused).
void AppController::PublishGestureTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr || GetPlayerPauseState() != 0)
        return;
    m_GestureTouches.Publish(input->GetGestureTouches(), HostContentScale(), float(HostScreenHeightPixels()));
}

void AppController::UpdateKeyboardStandIn()
{
    // The application frame is the whole screen here (no status bar).
    KeyboardScreen screen;
    screen.dpi = GetScreenDPI();
    screen.screenWidth = screen.applicationFrameWidth = float(m_Options.screenWidth);
    screen.screenHeight = screen.applicationFrameHeight = float(m_Options.screenHeight);
    screen.deviceOrientation = GetDeviceOrientation();
    SetKeyboardScreen(screen);
    UpdatePlatformKeyboard(m_View.layer.boundsWidth, m_View.layer.boundsHeight);
}

void AppController::RegisterAccelerometer()
{
    // Samples come from the input timeline; the first one marks the
    // accelerometer as registered.
}

void AppController::AccelerometerDidAccelerate(float x, float y, float z, double timestamp)
{
    HostAccelerometerSample(x, y, z, timestamp);
    m_AccelerometerRegistered = true;
}

bool AppController::HandleOpenURL(const std::string& url)
{
    // The social-network client answers its login through an opened URL.
    return SocialNetworkHandleOpenURL(url);
}

void AppController::ApplicationDidBecomeActive()
{
    printf("-> applicationDidBecomeActive()\n");
    SocialNetworkApplicationDidBecomeActive();
    if (gInactive)
        HostSetPaused(false);
    gInactive = false;
}

void AppController::ApplicationWillResignActive()
{
    printf("-> applicationWillResignActive()\n");
    HostSetPaused(true);
    gInactive = true;
}

void AppController::ApplicationDidEnterBackground()
{
    printf("-> applicationDidEnterBackground()\n");
}

void AppController::ApplicationWillEnterForeground()
{
    printf("-> applicationWillEnterForeground()\n");
}

void AppController::ApplicationDidReceiveMemoryWarning()
{
    printf("WARNING -> applicationDidReceiveMemoryWarning()\n");
}

void AppController::ApplicationWillTerminate(int status)
{
    printf("-> applicationWillTerminate()\n");
    fflush(stdout);
    HostShutdown();
    HostExit(status);
}

void MovieViewWillRotate(int orientation)
{
    gMovieTargetOrientation = orientation;
}

void MovieViewDidRotate()
{
    gPendingMovieOrientation = gMovieTargetOrientation;
    gMovieTargetOrientation = 0;
}

void AppController::DeviceDidRotate(int orientation)
{
    SetDeviceOrientation(orientation);
    if (IsFullScreenMoviePlaying())
    {
        // The movie's controller is on top and answers the platform's
        // rotation questions as the root controller would; the shell turns
        // to its orientation at the end of the frame.
        if (orientation != gCurrentOrientation && ShouldAutorotateToInterfaceOrientation(orientation))
        {
            MovieViewWillRotate(orientation);
            MovieViewDidRotate();
        }
        return;
    }
    if (HostRequestedOrientation() != 5 || orientation == gCurrentOrientation ||
        !ShouldAutorotateToInterfaceOrientation(orientation))
        return;
    const int previous = gCurrentOrientation;
    WillRotateToInterfaceOrientation(orientation);
    DidRotateFromInterfaceOrientation(previous);
}

bool AppController::SetTimeline(const std::string& path, std::string& error)
{
    return m_Timeline.LoadFile(path, error);
}

bool AppController::SetWalkthrough(const WalkthroughRun& run, const std::string& capturesFolder, std::string& error)
{
    Walkthrough walkthrough;
    if (!walkthrough.LoadRun(run, error))
        return false;
    m_WalkthroughWorld.reset(new PlayerWalkthroughWorld(*this));
    m_Walkthrough.reset(new WalkthroughRunner(walkthrough, *m_WalkthroughWorld, capturesFolder));
    m_Walkthrough->ListenToLog();
    m_Walkthrough->SetByHand(run.byHand);
    return true;
}

void AppController::DeliverMouseTouch(const TimelineEvent& event)
{
    DeliverEvent(event);
    if (m_Walkthrough && event.numbers.size() >= 3)
        m_Walkthrough->HandTouched(event.kind.c_str(), event.numbers[1], event.numbers[2]);
}

int AppController::FinishWalkthrough(int status)
{
    if (!m_Walkthrough)
        return status;
    const bool atLimit = m_Options.ticks >= 0 && m_Ticks >= m_Options.ticks;
    const std::string ending = status != 0 ? "the player stopped with exit status " + std::to_string(status)
                               : atLimit   ? "the run reached its " + std::to_string(m_Options.ticks) + " frames"
                                           : "the player quit";
    const WalkthroughRunner::Verdict verdict = m_Walkthrough->Finish(status, ending);
    for (const std::string& failure : verdict.failures)
        fprintf(stderr, "%s\n", failure.c_str());
    if (!verdict.summary.empty())
        printf("%s\n", verdict.summary.c_str());
    fflush(stdout);
    fflush(stderr);
    return verdict.status;
}

void AppController::DeliverEvent(const TimelineEvent& event)
{
    const std::string& kind = event.kind;
    const std::vector<float>& n = event.numbers;
    const double timestamp = m_RunLoop.Now();
    if (kind == "up" || kind == "tap")
        FullScreenMovieTouchEnded(MonotonicSeconds());
    if (kind == "down" || kind == "move" || kind == "up" || kind == "tap" || kind == "cancel")
    {
        const int finger = int(n[0]);
        std::unique_ptr<PlatformTouch>& slot = m_View.touches[finger];
        if (kind == "down" || kind == "tap" || !slot)
        {
            if (kind != "down" && kind != "tap")
                return; // no finger there
            slot.reset(new PlatformTouch());
            slot->x = slot->previousX = n[1];
            slot->y = slot->previousY = n[2];
            slot->phase = 0;
            slot->timestamp = timestamp;
            m_View.TouchesBegan(PlatformTouchSet(1, slot.get()));
            if (kind == "down")
                return;
        }
        PlatformTouch& touch = *slot;
        touch.previousX = touch.x;
        touch.previousY = touch.y;
        if (kind != "cancel")
        {
            touch.x = n[1];
            touch.y = n[2];
        }
        touch.timestamp = timestamp;
        touch.phase = kind == "move" ? 1 : kind == "cancel" ? 4 : 3;
        const PlatformTouchSet changed(1, &touch);
        if (kind == "move")
            m_View.TouchesMoved(changed);
        else
        {
            // Ended touches leave the event's touch set after the event; the
            // slot keeps the object until the engine frees the slot.
            if (kind == "cancel")
                m_View.TouchesCancelled(changed);
            else
                m_View.TouchesEnded(changed);
            m_EndedTouches.push_back(std::move(slot));
            if (m_EndedTouches.size() > 64)
                m_EndedTouches.erase(m_EndedTouches.begin());
            m_View.touches.erase(finger);
        }
    }
    else if (kind == "accel")
        AccelerometerDidAccelerate(n[0], n[1], n[2], timestamp);
    else if (kind == "rotate")
        DeviceDidRotate(int(n[0]));
    else if (kind == "orientation")
        HostSetRequestedOrientation(int(n[0]));
    else if (kind == "resign")
        ApplicationWillResignActive();
    else if (kind == "activate")
        ApplicationDidBecomeActive();
    else if (kind == "memory-warning")
        ApplicationDidReceiveMemoryWarning();
    else if (kind == "text")
    {
        std::string text;
        for (const std::string& word : event.words)
            text += (text.empty() ? "" : " ") + word;
        KeyboardControlSetText(text);
    }
    else if (kind == "done")
        KeyboardControlDone();
    else if (kind == "keyboard-cancel")
        KeyboardControlCancel();
    else if (kind == "keyboard-frame")
        KeyboardDidChangeFrame(n[0], n[1], n[2], n[3], m_View.layer.boundsHeight);
    else if (kind == "location")
        LocationDidUpdate(LocationRecord{LocationTimestampNow(), n[0], n[1], n[2], n[3], n[4]});
    else if (kind == "heading")
        LocationDidUpdateHeading(n[0], n[1], n[2], n[3], n[4], LocationTimestampNow(), HostCurrentOrientation());
    else if (kind == "location-fail")
        LocationDidFail();
    else if (kind == "remote-notification" || kind == "local-notification" || kind == "device-token" ||
             kind == "registration-failed")
        DeliverNotificationEvent(kind, event.words);
    else if (kind == "open-url")
        HandleOpenURL(event.words[0]);
    else if (kind == "gamecenter-close")
        GameCenterCloseScreen();
    else if (kind == "message")
    {
        MessageArgument argument;
        if (event.words.size() > 2)
        {
            const std::string& type = event.words[2];
            // The timeline checked both numbers when it was read.
            long long integer = 0;
            float number = 0.0f;
            if (type == "int")
                argument = MessageArgument::Int(ParseInteger(event.words[3], INT_MIN, INT_MAX, &integer) ? int(integer) : 0);
            else if (type == "float")
                argument = MessageArgument::Float(ParseFiniteFloat(event.words[3], &number) ? number : 0.0f);
            else
            {
                std::string text;
                for (size_t i = 3; i < event.words.size(); ++i)
                    text += (i > 3 ? " " : "") + event.words[i];
                argument = MessageArgument::String(text);
            }
        }
        AppendNativeMessage(NativeMessageQueueInstance(), event.words[0].c_str(), event.words[1].c_str(), argument);
    }
    else if (kind == "device-lost")
        HostMarkDeviceLost();
    else if (kind == "key-down" || kind == "key-up")
    {
        if (InputManager* input = GetInputManagerPtr())
            input->SetKeyState(int(n[0]), kind == "key-down");
    }
    else if (kind == "quit")
    {
        if (InputManager* input = GetInputManagerPtr())
            input->SetShouldQuit(true);
    }
}

void AppController::FitWindowToSurface()
{
    if (!m_Window)
        return;
    const float scale = m_View.layer.contentsScale > 0.0f ? m_View.layer.contentsScale : 1.0f;
    const int least = int(std::lround(m_LeastScreenPoints * scale));
    const int greatest = int(std::lround(kMaxScreenPoints * scale));
    m_Window->SetLimits(least, least, greatest, greatest);
    if (gMainSurface.inWindow)
        m_Window->SetSize(int(gMainSurface.width), int(gMainSurface.height));
}

void AppController::WindowDidResize(int width, int height)
{
    if (!gSurfaceReady)
        return;
    WindowScreenRules rules;
    rules.orientation = gCurrentOrientation;
    // The interface turns with the window as it does with the device: only
    // under auto-rotation, and only to the orientations the scripts enabled.
    for (int code = 1; code <= 4; ++code)
        if (HostRequestedOrientation() == 5 && ShouldAutorotateToInterfaceOrientation(code))
            rules.turnable |= 1 << code;
    rules.pixelsPerPoint = m_View.layer.contentsScale;
    rules.leastPoints = m_LeastScreenPoints;
    const WindowScreen screen = ScreenForWindow(width, height, rules);
    const int portraitWidth = std::min(screen.width, screen.height);
    const int portraitHeight = std::max(screen.width, screen.height);
    if (portraitWidth == m_Options.screenWidth && portraitHeight == m_Options.screenHeight &&
        screen.orientation == gCurrentOrientation)
    {
        // Nothing changes; a window outside the limits is given the screen's size back.
        if (gMainSurface.inWindow)
            m_Window->SetSize(int(gMainSurface.width), int(gMainSurface.height));
        return;
    }
    m_Options.screenWidth = portraitWidth;
    m_Options.screenHeight = portraitHeight;
    const int builds = gSurfaceBuilds;
    if (screen.orientation != gCurrentOrientation)
        DeviceDidRotate(screen.orientation);
    // No turn (or one a movie holds until its frame ends): the surface takes
    // the new size now, and this tick's frame draws it.
    if (gSurfaceBuilds == builds)
    {
        SetViewBoundsFor(m_View, gCurrentOrientation, m_Options);
        RebuildSurface(false);
    }
}

bool AppController::WantsPixelsOf(int presentIndex) const
{
    if (m_Options.readBackEveryFrame || (m_Window && !gMainSurface.inWindow) ||
        (m_Walkthrough && m_Walkthrough->WantsFrame()))
        return true;
    return !m_Options.writeFramesFolder.empty() && presentIndex % std::max(1, m_Options.writeEvery) == 0;
}

void AppController::LayerPresented(const GLLayer& layer)
{
    // A window the context draws into shows the frame already.
    if (m_Window && !gMainSurface.inWindow)
        m_Window->Show(layer);
    if (m_Walkthrough)
        m_Walkthrough->FramePresented(layer);
    if (m_Options.writeFramesFolder.empty())
        return;
    const int index = layer.presentCount - 1;
    if (index % std::max(1, m_Options.writeEvery) != 0 || layer.presentedPixels.empty())
        return;
    char name[32];
    snprintf(name, sizeof(name), "frame-%05d.png", index);
    const std::string path = AppendPathName(m_Options.writeFramesFolder, name);
    if (WriteLayerPNG(path, layer))
        ++m_FramesWritten;
    else
        fprintf(stderr, "OrdelPlayer: the frame '%s' could not be written\n", path.c_str());
}

double AppController::GetRunSeconds() const
{
    return m_FirstTickTime < 0 ? 0.0 : m_LastTickTime - m_FirstTickTime;
}

namespace
{
// The exit status plus one; 0 while no one asked.
volatile sig_atomic_t gTerminationRequested = 0;
}

void AppController::RequestTermination(int status)
{
    if (gTerminationRequested == 0)
        gTerminationRequested = status + 1;
}

int AppController::Run()
{
    // A start-up that failed said why and freed what it made; the process ends.
    if (!DidFinishLaunching())
        HostExit(1);
    ApplicationDidBecomeActive();
    while (m_Options.ticks < 0 || m_Ticks < m_Options.ticks)
    {
        if (gTerminationRequested != 0)
            ApplicationWillTerminate(int(gTerminationRequested) - 1);
        m_RunLoop.RunDueTimers();
        if (m_StartUpFailed)
            HostExit(1);
        if (!m_DisplayLink)
        {
            m_RunLoop.WaitUntil(1e300);
            continue;
        }
        // The next display refresh, unless a timer is due first.
        const double refresh = m_LinkStart + (m_DisplayLink->refreshes + 1) * kRefreshSeconds;
        m_RunLoop.WaitUntil(refresh);
        if (m_RunLoop.Now() + 1e-9 < refresh)
            continue;
        ++m_DisplayLink->refreshes;
        if (!m_DisplayLink->paused && m_DisplayLink->refreshes % m_DisplayLink->frameInterval == 0)
            RepaintDisplayLink();
    }
    return 0;
}
