/*
 * Keeps the base screen state and holds script requests back until the next Update.
 * RequestResolution just stores its values; Update passes them to the virtual
 * SetResolutionImmediate, which a platform subclass overrides, and then clears the request. One
 * heap instance lives in s_ScreenManager between InitializeScreenManager and CleanupScreenManager.
 * The full-screen ban and the autorotation hook are file statics, so they outlast a replaced
 * instance.
 */
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
ScreenManager* s_ScreenManager = nullptr;
bool s_FullscreenSwitchForbidden = false;
ScreenManager::RequestAutorotationFunc s_RequestAutorotation = nullptr;
} // namespace

// -1 means no pending request, so Update on a new manager does nothing.
ScreenManager::ScreenManager()
	: m_ResolutionWidth(-1)
	, m_ResolutionHeight(-1)
	, m_SwitchToFullscreen(-1)
	, m_PreferredRefreshRate(-1)
	, m_Unused(0)
	, m_RequestedFullscreen(false)
	, m_AllowLockCursor(true)
	, m_CursorInWindow(false)
	, m_IsFullscreen(false)
	, m_Width(0)
	, m_Height(0)
	, m_AutorotationMask(0)
	, m_ScreenOrientation(1)
	, m_PlatformData(0)
{
}

void ScreenManager::Update()
{
	if (m_ResolutionWidth != -1 && m_ResolutionHeight != -1)
	{
		SetResolutionImmediate(m_ResolutionWidth, m_ResolutionHeight, m_RequestedFullscreen, m_PreferredRefreshRate);
		m_ResolutionWidth = -1;
		m_ResolutionHeight = -1;
	}
	// Runs second, so the switch is compared with the full-screen state the new resolution left.
	if (m_SwitchToFullscreen != -1)
	{
		SetIsFullscreenImmediate(m_SwitchToFullscreen != 0);
		m_SwitchToFullscreen = -1;
	}
}

Resolution ScreenManager::GetCurrentResolution() const
{
	Resolution resolution = { m_Width, m_Height, 0 };
	return resolution;
}

void ScreenManager::SetCursorInsideWindow(bool inside)
{
	m_CursorInWindow = inside;
	SetShowCursor(GetShowCursor());
}

void ScreenManager::SetWidthHeight(int width, int height)
{
	m_Width = width;
	m_Height = height;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
	m_ResolutionWidth = width;
	m_ResolutionHeight = height;
	m_RequestedFullscreen = fullScreen;
	m_PreferredRefreshRate = preferredRefreshRate;
}

void ScreenManager::SetIsFullscreenImmediate(bool fullScreen)
{
	// Under the ban a request to enter becomes a request to leave full screen.
	if (s_FullscreenSwitchForbidden)
		fullScreen = false;
	if (fullScreen == GetIsFullscreen())
		return;
	SetResolutionImmediate(m_Width, m_Height, fullScreen, 0);
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
	m_AllowLockCursor = allow;
	if (!allow)
		SetLockCursor(false);
}

void ScreenManager::EnableOrientationsFromScript(int orientations, bool enable)
{
	if (s_RequestAutorotation)
		s_RequestAutorotation();
	if (enable)
		m_AutorotationMask |= orientations;
	else
		m_AutorotationMask &= ~orientations;
}

void ScreenManager::SetFullscreenSwitchForbidden(bool forbidden)
{
	s_FullscreenSwitchForbidden = forbidden;
}

void ScreenManager::SetRequestAutorotationHook(RequestAutorotationFunc hook)
{
	s_RequestAutorotation = hook;
}

void InitializeScreenManager(ScreenManager* platformManager)
{
	// Takes ownership of platformManager; references to the earlier instance end here.
	delete s_ScreenManager;
	s_ScreenManager = platformManager ? platformManager : new ScreenManager();
}

void CleanupScreenManager()
{
	delete s_ScreenManager;
	s_ScreenManager = nullptr;
}

ScreenManager& GetScreenManager()
{
	// Needs InitializeScreenManager first; GetScreenManagerPtr can be tested for null instead.
	return *s_ScreenManager;
}

ScreenManager* GetScreenManagerPtr()
{
	return s_ScreenManager;
}
