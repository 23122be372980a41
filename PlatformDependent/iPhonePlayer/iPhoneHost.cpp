#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"

#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"

#include "Runtime/Web/WebStream.h"
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "PlatformDependent/iPhonePlayer/PlayerModules.h"
#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/ScreenManagerIPhone.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Mono/AotImages.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool gPlayerStarted = false;
int gFramesRun = 0;
bool gDeviceLost = false;
float gContentScale = 1.0f;
HostExitFunction gExitFunction = nullptr;

// The device's screen manager; made with the engine, or on first use.
ScreenManagerIPhone& Screen()
{
    ScreenManagerIPhone* screen = dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr());
    if (screen == nullptr)
    {
        screen = new ScreenManagerIPhone();
        InitializeScreenManager(screen);
        ScreenManager::SetRequestAutorotationHook(&RequestAutorotation);
    }
    return *screen;
}

const PlayerSettings* Settings()
{
    return GetPlayerSettingsPtr();
}

// The end of the player loop's frame: the device finishes the frame and the
// shell presents it.
void DevicePresent()
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    device.EndFrame();
    HostPresentFrame();
}

void DeliverNativeMessages()
{
    DeliverQueuedMessages(NativeMessageQueueInstance());
}

bool IsDeviceValid()
{
    return !gDeviceLost && IsGfxDevice() && GetGfxDevice().IsValidState();
}

// After a skipped frame: the device handles its state; when it reports
// itself usable the loss is over.
void HandleInvalidDevice()
{
    if (IsGfxDevice() && GetGfxDevice().HandleInvalidState())
        gDeviceLost = false;
}

void MarkCachedFile(const char* path)
{
    SetSkipBackupAttribute(path);
}

// Every connection between the engine's modules and this host, in one place;
// the modules' own are listed by ConnectPlayerModules.
void ConnectEngineHooks()
{
    PlayerHooks hooks = {};
    hooks.setDisplayFrameRate = &SetDisplayFrameRate;
    hooks.cleanupScriptingRuntime = &CleanupScriptingRuntime;
    hooks.shutdownInputState = &ShutdownInputState;
    ConnectPlayerModules(hooks);
    SetPlayerHooks(hooks);
    SetPlayerLoopHook(kHookDevicePresent, &DevicePresent);
    SetPlayerLoopHook(kHookDeliverQueuedMessages, &DeliverNativeMessages);
    SetGfxDeviceValidityCheck(&IsDeviceValid);
    SetGfxDeviceInvalidStateHandler(&HandleInvalidDevice);
    // Streamed web containers are cached in the library folder and kept out
    // of backups.
    SetWebStreamCacheRoot(GetLibraryDirectory());
    SetWebStreamCachedFileHook(&MarkCachedFile);
}

// How far the start-up came: what it made, so that a start-up that fails
// part-way frees exactly that, once.
struct StartUpMade
{
    bool runtime = false;
    bool screen = false;
    bool engine = false; // the persistent manager, the classes, the managers and every object read
    bool warmUps = false;
    bool device = false; // with the shell's window, context and surface
    bool jobs = false;
};
StartUpMade gMade;

// The reverse of the start-up, for the steps it reached. The engine's
// objects go while the device and the job workers they draw and work with
// still exist (as a quit takes them), so those two go after them.
void ReleaseStartUp()
{
    StartUpMade made = gMade;
    gMade = StartUpMade();
    if (made.warmUps)
        if (MonoManager* scripts = MonoManagerInstance())
            scripts->FinishStartUpWarmUps();
    if (made.engine)
    {
        QuitPlayer(true, true);
        UninstallPersistentDataLoader();
    }
    else if (made.runtime)
        CleanupScriptingRuntime();
    if (made.jobs)
        DestroyJobScheduler();
    if (made.device)
    {
        DestroyGfxDevice();
        ReleaseWindowAndContext();
    }
    if (made.screen)
        CleanupScreenManager();
}

// The start-up's own line for the failed step, then what it made goes.
bool Fail(const char* message)
{
    ConsolePrintf("%s", message);
    ReleaseStartUp();
    return false;
}
} // namespace

void HostSetExitFunction(HostExitFunction function)
{
    gExitFunction = function;
}

void HostExit(int status)
{
    if (gExitFunction != nullptr)
        gExitFunction(status);
    std::exit(status);
}

bool HostInitApplication(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    return HostInitApplicationWithDataFolder(bundle.c_str(), AppendPathName(bundle, "Data").c_str());
}

bool HostInitApplicationWithDataFolder(const char* bundlePath, const char* dataFolder)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string data = dataFolder != nullptr ? dataFolder : "";
    const std::string managed = AppendPathName(data, "Managed");

    RegisterPlayerInternalCalls();
    // The build's machine code for the scripts, through the data folder's
    // link Managed/Aot; without it they are compiled as they first run.
    UseScriptingAotImages(AppendPathName(managed, "Aot"));
    if (!InitializeScriptingRuntime(std::vector<std::string>(1, managed), managed))
        return Fail("   mono intialization failed\n");
    gMade.runtime = true;

    ConnectEngineHooks();
    ConnectGameCenterData(data);
    InitializeScreenManager(new ScreenManagerIPhone());
    gMade.screen = true;
    ScreenManager::SetRequestAutorotationHook(&RequestAutorotation);
    InitPersistentManager(data);
    gMade.engine = true;
    InstallPersistentDataLoader();
    InstallPlayerClassRegistrars();
    if (!PlayerInitEngineNoGraphics(data, bundle))
        return Fail("   engine intialization failed\n");
    if (!CheckPlayerScripts())
        return Fail("   engine assembly missing or unusable\n");
    VerbosePrintf("Ahead-of-time images loaded: %d\n", GetScriptingAotImagesLoaded());
    // Work the scripts need soon starts beside the device's and the first level's making.
    if (MonoManager* scripts = MonoManagerInstance())
    {
        scripts->RunStartUpWarmUps();
        gMade.warmUps = true;
    }

    const PlayerSettings* settings = Settings();
    if (settings != nullptr)
    {
        HostSetOrientationEnabled(1, settings->allowedAutorotateToPortrait);
        HostSetOrientationEnabled(2, settings->allowedAutorotateToPortraitUpsideDown);
        HostSetOrientationEnabled(8, settings->allowedAutorotateToLandscapeRight);
        HostSetOrientationEnabled(4, settings->allowedAutorotateToLandscapeLeft);
        Screen().SetRequestedOrientation(OrientationFromDefaultScreenOrientation(settings->defaultScreenOrientation));
    }

    // The shell's window and context come with the device, and go with it.
    gMade.device = true;
    if (!CreateGfxDevice(&HostInitGraphics))
        return Fail("   gfx device intialization failed\n");
    // A software rasterizer draws on threads of its own: the job workers
    // leave it room.
    if (gGraphicsCaps.rasterizerThreads > 0)
    {
        CreateJobScheduler(JobScheduler::WorkerCountBeside(gGraphicsCaps.rasterizerThreads));
        gMade.jobs = true;
    }
    if (!PlayerInitEngineGraphics())
        return Fail("   gfx intialization failed\n");

    if (GetGyroscopeEnableFlag())
        HostStartMotion();
    ResetInputState();
    return true;
}

GfxDevice* HostInitGraphics()
{
    void* window = nullptr;
    int width = 0, height = 0, api = 0;
    if (!CreateWindowAndContext(&window, &width, &height, &api))
        return nullptr;
    HostSetScreenSurfaceSize(width, height);
    if (api == 2)
        return CreateGLES20GfxDevice();
    if (api == 1)
        return CreateGLESGfxDevice();
    return nullptr;
}

bool HostLoadFirstLevel()
{
    if (!PlayerLoadFirstLevel())
        return Fail("   first level loading failed\n");
    if (IsGfxDevice())
        GetGfxDevice().BeginFrameStats();
    gPlayerStarted = true;
    return true;
}

void HostRunFrame()
{
    if (GetPlayerPauseState() != 0)
        return;
    // The first frame is shown without the start-up warm-ups' work; the
    // second waits for it, so every run has it by the same tick and none is
    // left running.
    if (gFramesRun++ == 1)
        if (MonoManager* scripts = MonoManagerInstance())
            scripts->FinishStartUpWarmUps();
    PlayerLoop();
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->ShouldQuit())
    {
        HostShutdown();
        HostExit(0);
    }
}

void HostProcessInput()
{
    if (GetPlayerPauseState() != 0)
        return;
    HostSampleMotion();
    UpdateTouchFrame();
}

void HostFinishRendering()
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
}

void HostPresentFrame()
{
    PresentMainSurface();
}

void HostSetPaused(bool paused)
{
    PausePlayer(paused ? 2 : 0);
    PlayerPrefs::Sync();
}

void HostShutdown()
{
    QuitPlayer(true, true);
}

int HostTargetFrameRate()
{
    const int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return std::min(rate, 60);
}

int HostMSAASampleCount(int defaultValue)
{
    if (!gPlayerStarted)
        return defaultValue;
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (quality == nullptr)
        return defaultValue;
    return std::max(0, std::min(quality->GetCurrent().antiAliasing, 4));
}

int HostVSyncCount()
{
    const QualitySettings* quality = gPlayerStarted ? GetQualitySettingsPtr() : nullptr;
    return quality != nullptr ? quality->GetCurrent().vSyncCount : 0;
}

int HostAccelerometerFrequency()
{
    return Settings() != nullptr ? Settings()->accelerometerFrequency : 0;
}

int HostActivityIndicatorStyle()
{
    return Settings() != nullptr ? Settings()->iosShowActivityIndicatorOnLoading : -1;
}

bool HostUseOSAutorotation()
{
    return Settings() != nullptr && Settings()->useOSAutorotation;
}

bool HostUse32BitDisplayBuffer()
{
    return Settings() == nullptr || Settings()->use32BitDisplayBuffer;
}

int HostTargetResolution()
{
    return Settings() != nullptr ? Settings()->targetResolution : 0;
}

void HostSetContentScale(float scale)
{
    gContentScale = scale;
}

float HostContentScale()
{
    return gContentScale;
}

bool HostIsGLESAPISupported(int api)
{
    return api == 1 || api == 2;
}

bool HostQueryGLExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || name == nullptr || *name == '\0')
        return false;
    const size_t length = strlen(name);
    for (const char* p = extensions; (p = strstr(p, name)) != nullptr; p += length)
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

int HostScreenshotRequested()
{
    return GetExportPlatformIPhone().IsScreenshotPending() ? 1 : 0;
}

void HostCaptureScreenshot()
{
    ExportPlatformIPhone& platform = GetExportPlatformIPhone();
    if (!platform.IsScreenshotPending())
        return;
    const std::string path = platform.GetPendingScreenshotPath();
    // A size factor above 1 makes the picture that many times the screen's
    // width and height, each screen pixel a square block of the factor.
    const int factor = std::max(1, platform.GetPendingScreenshotSuperSize());
    platform.ClearPendingScreenshot();
    const int width = HostScreenWidthPixels();
    const int height = HostScreenHeightPixels();
    if (width <= 0 || height <= 0)
        return;
    // The bound framebuffer, rows bottom first as the image keeps them.
    Image image(width, height, kTexFormatRGBA32);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.GetImageData());
    bool read = glGetError() == GL_NO_ERROR && image.HasPixels();
    Image scaled;
    if (read && factor > 1)
    {
        scaled = Image(width * factor, height * factor, kTexFormatRGBA32);
        read = scaled.HasPixels() && BlitImage(scaled, image, kImageBlitClosest);
    }
    dynamic_array<uint8_t> png(kMemImageTemp);
    std::string error;
    if (!read || !EncodeImagePNG(factor > 1 ? scaled : image, png) ||
        !WriteFileReplacing(path, png.data(), png.size(), error))
        ErrorString(Format("Failed to store screenshot (%s)", path.c_str()));
}

int HostRequestedOrientation()
{
    return Screen().GetRequestedOrientation();
}

void HostSetRequestedOrientation(int orientation)
{
    Screen().SetRequestedOrientation(orientation);
}

void HostSetOrientation(int orientation)
{
    Screen().SetScreenOrientation(orientation);
}

int HostCurrentOrientation()
{
    return Screen().GetScreenOrientation();
}

bool HostIsOrientationEnabled(int enableBit)
{
    return (Screen().GetAutorotationMask() & enableBit) != 0;
}

void HostSetOrientationEnabled(int enableBit, bool enabled)
{
    Screen().EnableOrientationsFromScript(enableBit, enabled);
}

int HostOrientationFromInterface(int interfaceOrientation, int* bit)
{
    const int code = interfaceOrientation >= 2 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
    if (bit != nullptr)
        *bit = 1 << (code - 1);
    return code;
}

int OrientationFromDefaultScreenOrientation(int setting)
{
    switch (setting)
    {
        case 0: return 1;
        case 1: return 2;
        case 2: return 4;
        case 3: return 3;
        case 4: return 5;
        default: return 0;
    }
}

void HostSetScreenSurfaceSize(int width, int height)
{
    Screen().SetScreenSurfaceSize(width, height);
}

int HostScreenWidthPixels()
{
    return Screen().GetWidth();
}

int HostScreenHeightPixels()
{
    return Screen().GetHeight();
}

bool HostIsPlayerStarted()
{
    return gPlayerStarted;
}

void HostMarkDeviceLost()
{
    gDeviceLost = true;
}
