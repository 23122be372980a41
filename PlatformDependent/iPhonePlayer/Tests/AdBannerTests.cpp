#include "PlatformDependent/iPhonePlayer/AdBanners.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"

#include <gtest/gtest.h>

#include <string>

TEST(AdBanners, DelegatesKeepOneErrorAndTheStandInHasNoAds)
{
    AdBannerDelegate banner;
    AdBannerView view;
    RequestBannerAd(banner);
    ASSERT_NE(nullptr, banner.GetError());
    EXPECT_EQ("No ads are available on this device", banner.GetError()->description);
    AdError second;
    second.code = 7;
    banner.BannerDidFailToReceiveAd(second);
    EXPECT_EQ(7, banner.GetError()->code); // only the second is kept
    EXPECT_FALSE(view.inGLView);
    banner.BannerDidLoadAd(view);
    EXPECT_EQ(nullptr, banner.GetError());
    EXPECT_TRUE(view.inGLView);

    AdInterstitialDelegate interstitial;
    RequestInterstitialAd(interstitial);
    ASSERT_NE(nullptr, interstitial.GetError());
    interstitial.InterstitialDidLoad();
    EXPECT_EQ(nullptr, interstitial.GetError());
}

namespace
{
std::string gPauses;
void RecordPause(bool paused)
{
    gPauses += paused ? "pause " : "resume ";
}
} // namespace

TEST(AdBanners, ActionsThatKeepTheApplicationPauseThePlayerUntilTheyFinish)
{
    gPauses.clear();
    SetAdPauseFunction(&RecordPause);
    AdBannerDelegate banner;
    EXPECT_TRUE(banner.BannerActionShouldBegin(true)); // leaves the application: not paused here
    EXPECT_EQ("", gPauses);
    EXPECT_TRUE(banner.BannerActionShouldBegin(false));
    banner.BannerActionDidFinish();
    AdInterstitialDelegate interstitial;
    EXPECT_TRUE(interstitial.InterstitialActionShouldBegin(false));
    interstitial.InterstitialDidUnload();
    EXPECT_EQ("pause resume resume ", gPauses);
    SetAdPauseFunction(nullptr);
}

TEST(AdBanners, RotationHidesAndPlacesTheBanner)
{
    HostSetScreenSurfaceSize(640, 960);
    HostSetContentScale(2.0f);
    AdBannerView bottomView;
    AdBannerView hiddenView;
    hiddenView.hidden = true;
    AdBannerPlacement bottom(bottomView, true, 2);
    AdBannerPlacement top(hiddenView, false, 1);
    AdBannersWillRotate();
    EXPECT_TRUE(bottomView.hidden);
    AdBannersDidRotate(1);
    EXPECT_FALSE(bottomView.hidden);
    EXPECT_EQ(430.0f, bottomView.y); // 960 / 2 - 50
    EXPECT_TRUE(hiddenView.hidden); // stays hidden
    EXPECT_EQ(0.0f, hiddenView.y);

    HostSetScreenSurfaceSize(960, 640);
    AdBannersWillRotate();
    AdBannersDidRotate(3);
    EXPECT_EQ(kBannerSizeLandscape, bottomView.sizeType);
    EXPECT_EQ(288.0f, bottomView.y); // 640 / 2 - 32
    EXPECT_EQ(kBannerSizePortrait, hiddenView.sizeType); // not auto-sized
    HostSetContentScale(1.0f);
}
