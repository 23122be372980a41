/*
 * Keeps the screen size turned to match the interface orientation and reports it to the render
 * window and the preferences. SetScreenOrientation feeds the stored size back into
 * SetResolutionImmediate, which sorts the sides, stores them, calls the hook and then saves. Sleep
 * and DPI questions go on to SystemInfo.
 */
#include "PlatformDependent/iPhonePlayer/ScreenManagerIPhone.h"

#include "Runtime/GameCode/PlayerPrefs.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"

#include <algorithm>

namespace
{
ScreenWindowRectFunc gWindowRectHook = nullptr;
}

void SetScreenWindowRectHook(ScreenWindowRectFunc hook)
{
    gWindowRectHook = hook;
}

ScreenManagerIPhone::ScreenManagerIPhone()
    : m_RequestedOrientation(0)
{
    m_ScreenOrientation = 1;
}

int ScreenManagerIPhone::SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate)
{
    // The caller's order of sides does not matter: 480x320 and 320x480 both become 320x480 in
    // orientation 1 or 2.
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    if (m_ScreenOrientation == 1 || m_ScreenOrientation == 2)
        m_Width = shorter, m_Height = longer;
    else if (m_ScreenOrientation == 3 || m_ScreenOrientation == 4)
        m_Width = longer, m_Height = shorter;
    if (gWindowRectHook != nullptr)
        gWindowRectHook(m_Width, m_Height);
    PlayerPrefs::SetInt("Screenmanager Resolution Width", m_Width);
    PlayerPrefs::SetInt("Screenmanager Resolution Height", m_Height);
    PlayerPrefs::SetInt("Screenmanager Is Fullscreen mode", GetIsFullscreen() ? 1 : 0);
    return 1;
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    Resolution resolution = {m_Width, m_Height, 60};
    return resolution;
}

int ScreenManagerIPhone::GetPlatformValue() const
{
    return IsScreenSleepAllowed() ? 15 : -1;
}

void ScreenManagerIPhone::SetPlatformValue(int timeout)
{
    // Any timeout but -1 allows sleep, so 30 reads back as 15.
    SetScreenSleepAllowed(timeout != -1);
}

int ScreenManagerIPhone::GetDPI() const
{
    return int(GetScreenDPI());
}

void ScreenManagerIPhone::SetScreenOrientation(int orientation)
{
    if (orientation == m_ScreenOrientation || orientation > 5)
        return;
    // Must be stored first, because SetResolutionImmediate reads it to decide which side goes
    // across.
    m_ScreenOrientation = orientation;
    SetResolutionImmediate(GetWidth(), GetHeight(), true, 60);
}
