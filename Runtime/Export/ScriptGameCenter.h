#pragma once

// Delivers the local Game Center service's answers to scripts: each answer
// calls the static method of that name of GameCenterPlatform, with its
// integer argument, its records or its images; a leaderboard's scores go to
// the instance methods of its script GcLeaderboard. ConnectGameCenter (the
// player's start-up) installs this delivery and drains the answers in the
// player loop's GameCenterCallbacks step.

#include "Runtime/Mono/MonoIncludes.h"

#include <cstdint>
#include <string>

struct GameCenterLeaderboardQuery;
class Texture2D;

void ConnectGameCenter();

// The native side of one script GcLeaderboard: the service's leaderboard and
// a weak reference to the script object its scores go to.
struct GameCenterLeaderboardRecord
{
    int handle = 0;
    uint32_t owner = 0;
};
// Starts loading the query for the script leaderboard; the record goes into its first field.
GameCenterLeaderboardRecord* StartScriptLeaderboard(MonoObject* owner, const GameCenterLeaderboardQuery& query);
bool IsScriptLeaderboardLoading(const GameCenterLeaderboardRecord* record);
// Releases the service's leaderboard and frees the record (null: nothing).
void ReleaseScriptLeaderboard(GameCenterLeaderboardRecord* record);

// A new texture of the image file (PNG or JPEG, not kept readable); without
// a file, or when it cannot be read, a generated 76 x 76 placeholder.
Texture2D* NewGameCenterImage(const std::string& path);
// The local player's photo: kept while the player stays authenticated.
Texture2D* GameCenterLocalUserImage();
