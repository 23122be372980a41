/*
 * Gives the player settings their defaults, serializes them and finds the instance in its global
 * manager slot. A new object is filled by Reset, and Transfer can then replace the serialized
 * fields with stored values. GetPlayerSettingsPtr may return null, while PlayerSettingsInstance
 * requires the manager to exist.
 */
#include "Runtime/GameCode/PlayerSettings.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"

PlayerSettings::PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // The number and flag members have no initialisers, so they would be indeterminate without
    // this. Inside the constructor the call resolves to this class's Reset, even for a derived
    // object.
    Reset();
}

template<class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetResolution, "targetResolution");
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(runInBackground, "runInBackground");
    // The serialized name differs from the member's name, so renaming the member must not change
    // this string.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    // Aligns once after the run of bools that began with useOSAutorotation, rather than after each
    // of them.
    transfer.Align();
}

void PlayerSettings::Reset()
{
    Super::Reset();
    companyName = "DefaultCompany";
    productName = "DefaultProduct";
    defaultScreenOrientation = 0;
    useOSAutorotation = true;
    use32BitDisplayBuffer = true;
    allowedAutorotateToPortrait = true;
    allowedAutorotateToPortraitUpsideDown = true;
    allowedAutorotateToLandscapeRight = true;
    allowedAutorotateToLandscapeLeft = true;
    targetResolution = 0;
    accelerometerFrequency = 60;
    iosShowActivityIndicatorOnLoading = -1;
    runInBackground = false;
    overrideIPodMusic = false;
    m_ActiveColorSpace = 0;
    m_RenderingPath = 1;
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    // Landscape right comes before landscape left: 2 reads allowedAutorotateToLandscapeRight and 3
    // the left flag, while 4 or -1 falls to the error.
    switch (orientation)
    {
    case kPortrait: return allowedAutorotateToPortrait;
    case kPortraitUpsideDown: return allowedAutorotateToPortraitUpsideDown;
    case kLandscapeRight: return allowedAutorotateToLandscapeRight;
    case kLandscapeLeft: return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

PlayerSettings* GetPlayerSettingsPtr()
{
    // The cast is unchecked and relies on the slot holding nothing but a PlayerSettings. An empty
    // slot gives null.
    return static_cast<PlayerSettings*>(GetGlobalManagerPtr(ManagerContext::kPlayerSettings));
}

PlayerSettings& PlayerSettingsInstance()
{
    PlayerSettings* manager = GetPlayerSettingsPtr();
    // Code that can run before the managers are loaded should use GetPlayerSettingsPtr and test
    // for null.
    Assert(manager != nullptr);
    return *manager;
}

IMPLEMENT_CLASS(PlayerSettings)
IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)
