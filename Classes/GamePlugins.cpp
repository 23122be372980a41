/*
 * Answers the scripts' store-rating, tweet and checkpoint calls by way of the preferences store,
 * the host's URL opener and the log, and keeps only the review page's settings in memory.
 */
#include "Classes/GamePlugins.h"

#include "PlatformDependent/iPhonePlayer/PlayerPrefs.h"
#include "Runtime/Export/ExportPlatform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

// C linkage keeps the name unmangled for lookup by name; default visibility exports it, and the
// used attribute stops the compiler from dropping it.
#define ORDEL_NATIVE_ENTRY extern "C" __attribute__((visibility("default"), used))

namespace
{
const char kHasRatedAppKey[] = "kHasRatedApp";

// Built on the first call, so the defaults hold until SetStoreRatingSettings replaces them.
StoreRatingSettings& Settings()
{
    static StoreRatingSettings settings;
    return settings;
}
} // namespace

void SetStoreRatingSettings(const StoreRatingSettings& settings)
{
    Settings() = settings;
}

std::string StoreReviewPageURL(const StoreRatingSettings& settings)
{
    return Format("itms-apps://%s/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=%d",
                  settings.storeHost.c_str(), settings.storeIdentifier);
}

ORDEL_NATIVE_ENTRY int _HasRatedApp()
{
    return PlayerPrefs::GetInt(kHasRatedAppKey, 0) != 0 ? 1 : 0;
}

ORDEL_NATIVE_ENTRY void _RateApp()
{
    GetProcessPlayerPrefs().SetBool(kHasRatedAppKey, true);
    PlayerPrefs::Sync();
    ExportPlatform::Get().OpenURLInSystem(StoreReviewPageURL(Settings()));
}

ORDEL_NATIVE_ENTRY void _SendTweet(const char* text)
{
    // The text is the player's own: it is not logged.
    (void)text;
    LogString("Tweet sheet: this device cannot send tweets; nothing was shown");
}

ORDEL_NATIVE_ENTRY int _CanTweet()
{
    return 0;
}

ORDEL_NATIVE_ENTRY void _CheckpointReached(const char* name)
{
    LogString(Format("Checkpoint reached: %s", name != nullptr ? name : ""));
}
