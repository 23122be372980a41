#pragma once

// What the script API asks of the platform it runs on: the application's
// folders, device facts, motion, the on-screen keyboard, the copy buffer,
// opening URLs, full-screen movies and screenshots. The bindings call ExportPlatform::Get();
// the host implements ExportPlatform::Services and installs it at start-up
// (PlatformDependent/iPhonePlayer/PlayerModules.cpp). Until then every call
// answers as a platform without the service would: empty folders and names,
// no motion, no keyboard, and requests that go nowhere.

#include "Runtime/Math/Color.h"

#include <string>

namespace ExportPlatform
{
// One acceleration sample of the current input frame: the managed record.
struct AccelerationEvent
{
    float x, y, z;
    float deltaTime; // seconds since the previous sample, 0 for the first
};

// The last position and compass heading: the managed LocationInfo and
// compass records, field for field.
struct LocationReading
{
    double timestamp; // seconds since 1970
    float latitude, longitude, altitude;
    float horizontalAccuracy, verticalAccuracy;
};

struct HeadingReading
{
    double timestamp;
    float magneticHeading, trueHeading; // degrees, turned with the screen
    float rawX, rawY, rawZ;            // microtesla
};

// A native on-screen keyboard opened by a script; the binding deletes it.
class Keyboard
{
public:
    virtual ~Keyboard() {}
    // True shows the keyboard again with its settings; false hides it.
    virtual void SetActive(bool active) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

class Services
{
public:
    virtual ~Services() {}

    virtual std::string GetBundlePath() { return std::string(); }
    // Empty: the bundle's "Data".
    virtual std::string GetDataFolderPath() { return std::string(); }
    virtual std::string GetCachesDirectory() { return std::string(); }
    virtual std::string GetDocumentsDirectory() { return std::string(); }
    virtual std::string GetDeviceModel() { return std::string(); }
    virtual std::string GetDeviceName() { return std::string(); }
    virtual int GetIOSDeviceGeneration() { return 0; }
    // SystemLanguage code; 40 when unknown.
    virtual int GetSystemLanguage() { return 40; }
    // 0 not reachable, 1 through the carrier's network, 2 through a local network.
    virtual int GetInternetReachability() { return 0; }
    // The platform's device orientation code (0 unknown to 6).
    virtual int GetDeviceOrientation() { return 0; }

    virtual void GetLatestAcceleration(float& x, float& y, float& z) { x = y = z = 0.0f; }
    virtual int CountAccelerationEvents() { return 0; }
    // False when there is no event `index` in the current input frame.
    virtual bool CopyAccelerationEvent(int index, AccelerationEvent& out) { return false; }
    virtual void SetGyroUpdatesEnabled(bool enabled) {}

    // Shows a keyboard with these settings; null where the platform has none.
    virtual Keyboard* OpenKeyboard(const std::string& text, int keyboardType, bool autocorrection, bool multiline,
                                   bool secure, bool alert, const std::string& placeholder)
    {
        return nullptr;
    }
    virtual bool IsKeyboardVisible() { return false; }
    virtual bool IsKeyboardDone() { return false; }
    virtual bool IsKeyboardActive() { return false; }
    // The keyboard was closed without its Done button.
    virtual bool WasKeyboardCanceled() { return false; }
    // The keyboard's area in view points; zero while hidden.
    virtual void GetKeyboardArea(float& x, float& y, float& width, float& height) { x = y = width = height = 0.0f; }

    // Location and compass: status 0 stopped, 1 initializing, 2 running, 3 failed.
    virtual bool IsLocationEnabledByUser() { return false; }
    virtual int GetLocationStatus() { return 0; }
    virtual void StartLocationUpdates(float desiredAccuracy, float distanceFilter) {}
    virtual void StopLocationUpdates() {}
    virtual void GetLastLocation(LocationReading& out) { out = LocationReading(); }
    virtual bool IsCompassEnabled() { return false; }
    virtual void SetCompassEnabled(bool enabled) {}
    virtual void GetLastHeading(HeadingReading& out) { out = HeadingReading(); }

    // The system's copy buffer (the GUI's copy and paste); empty where there is none.
    virtual std::string GetSystemCopyBuffer() { return std::string(); }
    virtual void SetSystemCopyBuffer(const std::string& text) {}

    virtual void OpenURLInSystem(const std::string& url) {}
    virtual void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode,
                                      int scalingMode, bool isURL)
    {
    }
    // Asks for a picture of the next frame at `path`, `superSize` times the screen (0-16).
    virtual void CaptureScreenshot(const std::string& path, int superSize) {}
};

// Installs the host's services; null puts back the answers of a platform without them.
void Install(Services* services);
Services& Get();
}
