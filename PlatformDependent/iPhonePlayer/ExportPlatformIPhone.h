#pragma once

// The host's answers to what the script API asks of the platform: folders and
// device facts from SystemInfo, motion from the input layer, the on-screen
// keyboard, URLs, full-screen movies and screenshots. Installed at start-up
// by PlayerModules.cpp. A screenshot waits until the shell takes it at the end
// of the frame (HostCaptureScreenshot).

#include "Runtime/Export/ExportPlatform.h"

class ExportPlatformIPhone : public ExportPlatform::Services
{
public:
    std::string GetBundlePath() override;
    std::string GetDataFolderPath() override;
    std::string GetCachesDirectory() override;
    std::string GetDocumentsDirectory() override;
    std::string GetDeviceModel() override;
    std::string GetDeviceName() override;
    int GetIOSDeviceGeneration() override;
    int GetSystemLanguage() override;
    int GetInternetReachability() override;
    int GetDeviceOrientation() override;

    void GetLatestAcceleration(float& x, float& y, float& z) override;
    int CountAccelerationEvents() override;
    bool CopyAccelerationEvent(int index, ExportPlatform::AccelerationEvent& out) override;
    void SetGyroUpdatesEnabled(bool enabled) override;

    ExportPlatform::Keyboard* OpenKeyboard(const std::string& text, int keyboardType, bool autocorrection,
                                           bool multiline, bool secure, bool alert,
                                           const std::string& placeholder) override;
    bool IsKeyboardVisible() override;
    bool IsKeyboardDone() override;
    bool IsKeyboardActive() override;
    bool WasKeyboardCanceled() override;
    void GetKeyboardArea(float& x, float& y, float& width, float& height) override;

    bool IsLocationEnabledByUser() override;
    int GetLocationStatus() override;
    void StartLocationUpdates(float desiredAccuracy, float distanceFilter) override;
    void StopLocationUpdates() override;
    void GetLastLocation(ExportPlatform::LocationReading& out) override;
    bool IsCompassEnabled() override;
    void SetCompassEnabled(bool enabled) override;
    void GetLastHeading(ExportPlatform::HeadingReading& out) override;
    std::string GetSystemCopyBuffer() override;
    void SetSystemCopyBuffer(const std::string& text) override;

    void OpenURLInSystem(const std::string& url) override;
    void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode,
                              int scalingMode, bool isURL) override;
    void CaptureScreenshot(const std::string& path, int superSize) override;

    // The single pending screenshot: its full path and size factor.
    bool IsScreenshotPending() const { return !m_ScreenshotPath.empty(); }
    const std::string& GetPendingScreenshotPath() const { return m_ScreenshotPath; }
    int GetPendingScreenshotSuperSize() const { return m_ScreenshotSuperSize; }
    void ClearPendingScreenshot();

private:
    std::string m_ScreenshotPath;
    int m_ScreenshotSuperSize = 0;
};

ExportPlatformIPhone& GetExportPlatformIPhone();
