#pragma once

// The device's screen: its size follows the interface orientation (portrait
// keeps the shorter side across), resolution changes are remembered in the
// preferences, and the scripts' requested orientation waits here until the
// shell applies it.

#include "Runtime/Graphics/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
public:
    ScreenManagerIPhone();

    // Stores the size turned to the current orientation, sets the render
    // window and saves "Screenmanager Resolution Width", "Screenmanager
    // Resolution Height" and "Screenmanager Is Fullscreen mode". Full-screen
    // and refresh rate are not kept.
    int SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override;
    // The sleep timeout: -1 while the screen may not sleep, else 15.
    int GetPlatformValue() const override;
    void SetPlatformValue(int timeout) override;
    int GetDPI() const override;
    // Nothing for the current orientation or one above 5; otherwise the size
    // is applied again for the new orientation.
    void SetScreenOrientation(int orientation) override;

    // What the scripts asked for (0-5), read by the shell every frame.
    int GetRequestedOrientation() const override { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) override { m_RequestedOrientation = orientation; }
    // The surface's size, stored as it is.
    void SetScreenSurfaceSize(int width, int height) { SetWidthHeight(width, height); }

private:
    int m_RequestedOrientation;
};

// The render window's rectangle follows the screen; set by whoever owns the
// render manager (null: nothing to tell).
typedef void (*ScreenWindowRectFunc)(int width, int height);
void SetScreenWindowRectHook(ScreenWindowRectFunc hook);
