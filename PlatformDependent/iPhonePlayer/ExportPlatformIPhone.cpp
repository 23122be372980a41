/*
 * Answers the script API's platform questions by forwarding each one to the host's free functions
 * and converting their records into the API's own types. Almost no state lives here: keyboard,
 * location and compass data stay with the host and are read afresh on each call. The exception is
 * the pending screenshot, which CaptureScreenshot records and ClearPendingScreenshot drops, so
 * both must act on the one object that GetExportPlatformIPhone returns.
 */
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"

#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/URLOpener.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Utilities/LogAssert.h"

// The leading :: is essential in these forwards: without it the name would find the method itself,
// which would then call itself without end.
std::string ExportPlatformIPhone::GetBundlePath() { return ::GetBundlePath(); }
std::string ExportPlatformIPhone::GetDataFolderPath() { return ::GetDataFolderPath(); }
std::string ExportPlatformIPhone::GetCachesDirectory() { return ::GetCachesDirectory(); }
std::string ExportPlatformIPhone::GetDocumentsDirectory() { return ::GetDocumentsDirectory(); }
std::string ExportPlatformIPhone::GetDeviceModel() { return ::GetDeviceModel(); }
std::string ExportPlatformIPhone::GetDeviceName() { return ::GetDeviceName(); }
int ExportPlatformIPhone::GetIOSDeviceGeneration() { return ::GetIOSDeviceGeneration(); }
int ExportPlatformIPhone::GetSystemLanguage() { return ::GetSystemLanguage(); }
int ExportPlatformIPhone::GetInternetReachability() { return ::GetInternetReachability(); }
int ExportPlatformIPhone::GetDeviceOrientation() { return ::GetDeviceOrientation(); }

void ExportPlatformIPhone::GetLatestAcceleration(float& x, float& y, float& z)
{
    GetLastAcceleration(x, y, z);
}

int ExportPlatformIPhone::CountAccelerationEvents()
{
    return GetAccelerationEventCount();
}

// When there is no event for the index, out is left as it was, so callers must check the answer
// before reading it.
bool ExportPlatformIPhone::CopyAccelerationEvent(int index, ExportPlatform::AccelerationEvent& out)
{
    AccelerationEvent event;
    if (!GetAccelerationEvent(index, event))
        return false;
    // The host's event and the API's are separate types, filled by position: a field added or
    // moved in either one has to be matched here.
    out = ExportPlatform::AccelerationEvent{event.x, event.y, event.z, event.deltaTime};
    return true;
}

void ExportPlatformIPhone::SetGyroUpdatesEnabled(bool enabled)
{
    HostSetGyroEnabled(enabled);
}

ExportPlatform::Keyboard* ExportPlatformIPhone::OpenKeyboard(const std::string& text, int keyboardType,
                                                             bool autocorrection, bool multiline, bool secure,
                                                             bool alert, const std::string& placeholder)
{
    // Nothing here keeps the new keyboard, so whoever receives the pointer has to delete it.
    return new OnScreenKeyboard(text, keyboardType, autocorrection, multiline, secure, alert, placeholder);
}

bool ExportPlatformIPhone::IsKeyboardVisible()
{
    // The controller is tested first, and without one the host's own visibility is not asked.
    return HasKeyboardController() && ::IsKeyboardVisible();
}

bool ExportPlatformIPhone::IsKeyboardDone()
{
    return ::IsKeyboardDone();
}

bool ExportPlatformIPhone::IsKeyboardActive()
{
    return ::IsKeyboardActive();
}

bool ExportPlatformIPhone::WasKeyboardCanceled()
{
    return ::WasKeyboardCanceled();
}

void ExportPlatformIPhone::GetKeyboardArea(float& x, float& y, float& width, float& height)
{
    const KeyboardArea area = ::GetKeyboardArea();
    x = area.x, y = area.y, width = area.width, height = area.height;
}

bool ExportPlatformIPhone::IsLocationEnabledByUser()
{
    // A fixed answer that consults no setting; what the service is really doing shows in
    // GetLocationStatus.
    return true;
}

int ExportPlatformIPhone::GetLocationStatus()
{
    return ::GetLocationStatus();
}

void ExportPlatformIPhone::StartLocationUpdates(float desiredAccuracy, float distanceFilter)
{
    ::StartLocationUpdates(desiredAccuracy, distanceFilter);
}

void ExportPlatformIPhone::StopLocationUpdates()
{
    ::StopLocationUpdates();
}

void ExportPlatformIPhone::GetLastLocation(ExportPlatform::LocationReading& out)
{
    // The host hands out a reference to its own record, and the fields are copied at once so the
    // caller's reading does not change with later updates.
    const LocationRecord& last = ::GetLastLocation();
    out = ExportPlatform::LocationReading{last.timestamp, last.latitude, last.longitude, last.altitude,
                                          last.horizontalAccuracy, last.verticalAccuracy};
}

bool ExportPlatformIPhone::IsCompassEnabled()
{
    return ::IsCompassEnabled();
}

void ExportPlatformIPhone::SetCompassEnabled(bool enabled)
{
    ::SetCompassEnabled(enabled);
}

void ExportPlatformIPhone::GetLastHeading(ExportPlatform::HeadingReading& out)
{
    const HeadingRecord& last = ::GetLastHeading();
    // Filled by position as well: the magnetic heading comes before the true one, and swapping
    // them would still compile.
    out = ExportPlatform::HeadingReading{last.timestamp, last.magneticHeading, last.trueHeading,
                                         last.rawX, last.rawY, last.rawZ};
}

std::string ExportPlatformIPhone::GetSystemCopyBuffer()
{
    return ::GetSystemCopyBuffer();
}

void ExportPlatformIPhone::SetSystemCopyBuffer(const std::string& text)
{
    ::SetSystemCopyBuffer(text);
}

void ExportPlatformIPhone::OpenURLInSystem(const std::string& url)
{
    HostOpenURL(url.c_str());
}

void ExportPlatformIPhone::StartFullScreenMovie(const std::string& path, const ColorRGBA32& background,
                                               int controlMode, int scalingMode, bool isURL)
{
    ::StartFullScreenMovie(path, background, controlMode, scalingMode, isURL);
}

void ExportPlatformIPhone::CaptureScreenshot(const std::string& path, int superSize)
{
    // Nothing is captured here. There is room for one request, so a second call before the first
    // is taken replaces its path and size, and an empty path leaves nothing pending.
    m_ScreenshotPath = path;
    m_ScreenshotSuperSize = superSize;
}

void ExportPlatformIPhone::ClearPendingScreenshot()
{
    // The empty path is what marks the request as done.
    m_ScreenshotPath.clear();
    m_ScreenshotSuperSize = 0;
}

ExportPlatformIPhone& GetExportPlatformIPhone()
{
    // Created on the first call and shared by all callers from then on.
    static ExportPlatformIPhone platform;
    return platform;
}
