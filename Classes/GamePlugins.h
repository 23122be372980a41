#pragma once

// The game's own native plug-ins that scripts call by name (see
// RegisterMonoModules.cpp): the store-rating prompt, the tweet sheet and the
// checkpoint hook. They run on the main thread and return at once.
//
// - Rating: "kHasRatedApp" in the preferences store says whether the player
//   was sent to the store's review page; _RateApp sets it (and saves the
//   store) before the page opens, whether or not the player rates.
// - Tweet sheet: this host has no tweet composer; it answers as a device
//   that cannot tweet (_CanTweet false, _SendTweet only logs that no sheet
//   was shown).
// - Checkpoint: the name reaches the log.

#include <string>

// The review page's settings: the store's host and the game's store identifier.
struct StoreRatingSettings
{
    std::string storeHost = "store.invalid";
    int storeIdentifier = 0;
};
void SetStoreRatingSettings(const StoreRatingSettings& settings);
// "itms-apps://<host>/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=<identifier>".
std::string StoreReviewPageURL(const StoreRatingSettings& settings);

extern "C" {
int _HasRatedApp();
void _RateApp();
void _SendTweet(const char* text);
int _CanTweet();
void _CheckpointReached(const char* name);
}
