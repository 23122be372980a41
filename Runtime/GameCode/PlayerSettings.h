#pragma once

// The player settings (class 129, global manager slot 0).

#include "Runtime/BaseClasses/GameManager.h"

#include <string>

enum { CLASS_PlayerSettings = 129 };

class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PlayerSettings)

    // Orientation indices of GetAutorotationAllowed.
    enum
    {
        kPortrait = 0,
        kPortraitUpsideDown = 1,
        kLandscapeRight = 2,
        kLandscapeLeft = 3
    };

    PlayerSettings(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;

    // The autorotation flag of the orientation; another index reports
    // "orientation out of range" and gives false.
    bool GetAutorotationAllowed(int orientation) const;
    // The chosen colour space when the device can use it (sRGB reads and
    // writes), else 0 (gamma).
    int GetColorSpaceSetting(bool deviceSupportsSRGB) const { return deviceSupportsSRGB ? m_ActiveColorSpace : 0; }

    // Run-time values of the web player; always empty in this player.
    const std::string& GetAbsoluteURL() const { return m_AbsoluteURL; }
    const std::string& GetSrcValue() const { return m_SrcValue; }

    std::string companyName;
    std::string productName;
    int defaultScreenOrientation;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    int targetResolution;
    int accelerometerFrequency;
    int iosShowActivityIndicatorOnLoading;
    bool runInBackground;
    bool overrideIPodMusic;
    int m_ActiveColorSpace;
    int m_RenderingPath;   // the default rendering path of cameras that ask for -1

private:
    std::string m_AbsoluteURL;
    std::string m_SrcValue;
};

PlayerSettings* GetPlayerSettingsPtr();
PlayerSettings& PlayerSettingsInstance();
inline PlayerSettings& GetPlayerSettings() { return PlayerSettingsInstance(); }
