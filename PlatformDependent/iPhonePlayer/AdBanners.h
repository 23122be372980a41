#pragma once

// Advertising banners and interstitials. This host has no advertising
// service: the delegates, the banner view and its rotation observer are
// complete, and the stand-in service answers every request as a device
// without ads would, with a failure ("no ad inventory"). While the user
// interacts with a banner that keeps the application, the player is paused.
// Main thread only.

#include <string>
#include <vector>

struct AdError
{
    int code = 0;
    std::string description;
    std::string failureReason;
};

enum BannerSizeType
{
    kBannerSizeNone = 0,
    kBannerSizePortrait = 1,
    kBannerSizeLandscape = 2,
};
// Points: portrait 320 x 50, landscape 480 x 32, none 0 x 0.
void GetBannerSize(int sizeType, float& width, float& height);

// The banner view: frame in points, hidden flag, whether it is in the GL view.
struct AdBannerView
{
    float x = 0.0f;
    float y = 0.0f;
    int sizeType = kBannerSizePortrait;
    bool hidden = false;
    bool inGLView = false;
};

// Holds at most one error: a load clears it, a failure replaces it.
class AdDelegateError
{
public:
    const AdError* GetError() const { return m_HasError ? &m_Error : nullptr; }
    void ResetError() { m_HasError = false; }
    void SetError(const AdError& error)
    {
        m_Error = error;
        m_HasError = true;
    }

private:
    AdError m_Error;
    bool m_HasError = false;
};

class AdBannerDelegate : public AdDelegateError
{
public:
    // Clears the error; a banner not yet shown goes into the GL view.
    void BannerDidLoadAd(AdBannerView& banner);
    void BannerDidFailToReceiveAd(const AdError& error) { SetError(error); }
    // Pauses the player unless the action leaves the application; always allowed.
    bool BannerActionShouldBegin(bool willLeaveApplication);
    void BannerActionDidFinish();
};

class AdInterstitialDelegate : public AdDelegateError
{
public:
    void InterstitialDidLoad() { ResetError(); }
    void InterstitialDidFail(const AdError& error) { SetError(error); }
    bool InterstitialActionShouldBegin(bool) { return true; }
    void InterstitialActionDidFinish() {}
    // Resumes the player.
    void InterstitialDidUnload();
};

// A banner kept in place across rotations. Layout 0 leaves it, 2 puts it at
// the bottom of the screen, any other value at the top below the status bar.
class AdBannerPlacement
{
public:
    AdBannerPlacement(AdBannerView& view, bool autoSize, int layout);
    ~AdBannerPlacement();
    // Remembers whether the banner is visible, then hides it.
    void OrientationWillChange();
    // Sizes (auto-size: landscape for screen orientations 3 and 4) and places
    // the banner; a banner visible before is shown again.
    void OrientationDidChange(int screenOrientation, float statusBarWidth, float statusBarHeight);

    AdBannerPlacement(const AdBannerPlacement&) = delete;
    AdBannerPlacement& operator=(const AdBannerPlacement&) = delete;

private:
    AdBannerView& m_View;
    bool m_AutoSize;
    int m_Layout;
    bool m_Visible;
};

// The shell's rotation: every live placement hears it (this host draws no
// status bar, so its thickness is 0).
void AdBannersWillRotate();
void AdBannersDidRotate(int screenOrientation);

// What pausing and resuming the player calls: HostSetPaused unless replaced
// (tests observe it; null restores it).
typedef void AdPauseFunction(bool paused);
void SetAdPauseFunction(AdPauseFunction* function);

// The stand-in service: answers the delegate as a device without ads.
void RequestBannerAd(AdBannerDelegate& delegate);
void RequestInterstitialAd(AdInterstitialDelegate& delegate);
