/*
 * Tracks banner placements across screen rotations and pauses the player while a banner action
 * runs inside the application. Each placement enters itself in a shared list, through which the
 * two rotation calls reach it: the first hides the banner, the second sizes, places and reveals
 * it. Ad requests are answered at once, before the call returns, with the same failure.
 */
#include "PlatformDependent/iPhonePlayer/AdBanners.h"

#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"

#include <algorithm>

namespace
{
AdPauseFunction* gPause = &HostSetPaused;

std::vector<AdBannerPlacement*>& Placements()
{
    // Built on first use, so a placement made during static initialisation still finds the list.
    static std::vector<AdBannerPlacement*> placements;
    return placements;
}

AdError NoInventory()
{
    AdError error;
    error.code = 1;
    error.description = "No ads are available on this device";
    error.failureReason = "No ad inventory";
    return error;
}
} // namespace

void SetAdPauseFunction(AdPauseFunction* function)
{
    gPause = function != nullptr ? function : &HostSetPaused;
}

void GetBannerSize(int sizeType, float& width, float& height)
{
    width = sizeType == kBannerSizePortrait ? 320.0f : sizeType == kBannerSizeLandscape ? 480.0f : 0.0f;
    height = sizeType == kBannerSizePortrait ? 50.0f : sizeType == kBannerSizeLandscape ? 32.0f : 0.0f;
}

void AdBannerDelegate::BannerDidLoadAd(AdBannerView& banner)
{
    ResetError();
    banner.inGLView = true;
}

bool AdBannerDelegate::BannerActionShouldBegin(bool willLeaveApplication)
{
    // An action that leaves the application does not pause here.
    if (!willLeaveApplication)
        gPause(true);
    return true;
}

void AdBannerDelegate::BannerActionDidFinish()
{
    gPause(false);
}

void AdInterstitialDelegate::InterstitialDidUnload()
{
    gPause(false);
}

AdBannerPlacement::AdBannerPlacement(AdBannerView& view, bool autoSize, int layout)
    : m_View(view)
    , m_AutoSize(autoSize)
    , m_Layout(layout)
    , m_Visible(!view.hidden)
{
    // The list holds a bare pointer that the destructor takes out, and the view is held by
    // reference, so it must outlive the placement.
    Placements().push_back(this);
}

AdBannerPlacement::~AdBannerPlacement()
{
    std::vector<AdBannerPlacement*>& placements = Placements();
    placements.erase(std::remove(placements.begin(), placements.end(), this), placements.end());
}

void AdBannerPlacement::OrientationWillChange()
{
    // Read before hiding, so that a banner hidden all along is not revealed after the rotation.
    m_Visible = !m_View.hidden;
    m_View.hidden = true;
}

void AdBannerPlacement::OrientationDidChange(int screenOrientation, float statusBarWidth, float statusBarHeight)
{
    const bool landscape = screenOrientation == 3 || screenOrientation == 4;
    // The size comes before the place, since the bottom layout needs the new height.
    if (m_AutoSize)
        m_View.sizeType = landscape ? kBannerSizeLandscape : kBannerSizePortrait;
    if (m_Layout == 2)
    {
        float width = 0.0f;
        float height = 0.0f;
        GetBannerSize(m_View.sizeType, width, height);
        const float scale = HostContentScale() > 0.0f ? HostContentScale() : 1.0f;
        m_View.x = 0.0f;
        // Pixels become whole points: 960 pixels at scale 2 are 480 points, so a portrait banner
        // 50 high starts at 430.
        m_View.y = float(int(float(HostScreenHeightPixels()) / scale)) - height;
    }
    else if (m_Layout != 0)
    {
        m_View.x = 0.0f;
        m_View.y = landscape ? statusBarWidth : statusBarHeight;
    }
    if (m_Visible)
        m_View.hidden = false;
}

void AdBannersWillRotate()
{
    for (AdBannerPlacement* placement : Placements())
        placement->OrientationWillChange();
}

void AdBannersDidRotate(int screenOrientation)
{
    for (AdBannerPlacement* placement : Placements())
        placement->OrientationDidChange(screenOrientation, 0.0f, 0.0f);
}

void RequestBannerAd(AdBannerDelegate& delegate)
{
    delegate.BannerDidFailToReceiveAd(NoInventory());
}

void RequestInterstitialAd(AdInterstitialDelegate& delegate)
{
    delegate.InterstitialDidFail(NoInventory());
}
