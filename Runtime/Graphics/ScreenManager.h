#pragma once

// The engine's view of the screen: size, full-screen state, orientation,
// cursor visibility and locking, and resolution changes requested for the
// next frame. The platform subclass implements what touches the device; the
// base holds the state and default answers.

#include <vector>

struct Resolution
{
	int width;
	int height;
	int refreshRate;
};

class ScreenManager
{
public:
	ScreenManager();
	virtual ~ScreenManager() {}

	// Applies a pending resolution request, then a pending full-screen change.
	virtual void Update();
	virtual int SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) { return 0; }
	virtual std::vector<Resolution> GetResolutions() const { return std::vector<Resolution>(); }
	virtual Resolution GetCurrentResolution() const;
	virtual bool GetShowCursor() const { return true; }
	virtual void SetShowCursor(bool show) {}
	virtual bool GetLockCursor() const { return false; }
	virtual void SetLockCursor(bool lock) {}
	// Three pairs the platform layer gives meaning to.
	virtual bool GetPlatformFlagA() const { return true; }
	virtual void SetPlatformFlagA(bool) {}
	virtual int GetPlatformValue() const { return -1; }
	virtual void SetPlatformValue(int) {}
	virtual bool GetPlatformFlagB() const { return true; }
	virtual void SetPlatformFlagB(bool) {}
	virtual bool GetCursorInsideWindow() const { return m_CursorInWindow; }
	virtual void SetCursorInsideWindow(bool inside);
	virtual int GetWidth() const { return m_Width; }
	virtual int GetHeight() const { return m_Height; }
	virtual int GetDPI() const { return 0; }
	virtual bool GetIsFullscreen() const { return m_IsFullscreen; }
	virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
	virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
	// The orientation the scripts ask for (0 none, 1-4, 5 auto-rotation), where the platform turns its screen.
	virtual int GetRequestedOrientation() const { return 0; }
	virtual void SetRequestedOrientation(int orientation) {}
	// The platform calls it when the drawable surface changes.
	virtual void SetWidthHeight(int width, int height);

	// Stored for the next Update (script Screen.SetResolution).
	void RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
	void RequestSetFullscreen(bool fullScreen) { m_SwitchToFullscreen = fullScreen ? 1 : 0; }
	void SetIsFullscreenImmediate(bool fullScreen);
	void SetAllowCursorLock(bool allow);
	bool GetAllowCursorLock() const { return m_AllowLockCursor; }
	// Asks the platform to re-check autorotation, then sets or clears the bits.
	void EnableOrientationsFromScript(int orientations, bool enable);
	int GetAutorotationMask() const { return m_AutorotationMask; }

	// Whether the device forbids switching to full screen (neither GL device does).
	static void SetFullscreenSwitchForbidden(bool forbidden);
	// The platform's request to re-check device rotation.
	typedef void (*RequestAutorotationFunc)();
	static void SetRequestAutorotationHook(RequestAutorotationFunc hook);

protected:
	int m_ResolutionWidth;
	int m_ResolutionHeight;
	int m_SwitchToFullscreen;
	int m_PreferredRefreshRate;
	int m_Unused;
	bool m_RequestedFullscreen;
	bool m_AllowLockCursor;
	bool m_CursorInWindow;
	bool m_IsFullscreen;
	int m_Width;
	int m_Height;
	int m_AutorotationMask;
	int m_ScreenOrientation;
	int m_PlatformData;
};

// The one instance: the platform layer installs its subclass; without one
// the base is made.
void InitializeScreenManager(ScreenManager* platformManager = nullptr);
void CleanupScreenManager();
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();
