#pragma once

// Game Center as a local service of this host: one local player (alias and
// player ID from the settings), the best score per category, the
// achievements with their progress and the completion-banner flag, kept in
// memory and, with a store path, in a JSON file (written to a temporary name
// and renamed after every change; read back by ResetGameCenter for the same
// player ID). Each
// request runs on the service's worker thread; its answer is queued there and
// delivered on the main thread by DrainGameCenterCallbacks (the player loop's
// GameCenterCallbacks step), at most one answer per frame, in order, to the
// installed sink (the script side installs one that calls the static method
// of that name of GameCenterPlatform).

#include <cstdint>
#include <string>
#include <vector>

// An achievement as the game defines it (the platform's achievement descriptions).
struct GameCenterAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct GameCenterSettings
{
    bool supported = true;
    std::string alias = "Player";
    std::string playerID = "G:1";
    bool underage = false;
    // The file the player's scores, achievements and banner flag live in; empty: memory only.
    std::string storePath;
    // The game's achievements, as LoadAchievementDescriptions answers them.
    std::vector<GameCenterAchievementDescription> achievementDescriptions;
};
// The game's achievement descriptions from a JSON file: {"achievements": [{"id",
// "title", "achieved", "unachieved", "hidden", "points"}, ...]} ("id" required).
// False with the reason when the file cannot be read or is not of that form.
bool ReadGameCenterDescriptions(const std::string& path, std::vector<GameCenterAchievementDescription>& descriptions,
                                std::string& error);
// Replaces the settings and forgets the player's session; scores, achievements
// and the banner flag come back from the store when it holds this player's,
// else start empty. A store that cannot be read is reported on stderr and
// left as it is until the next change.
void ResetGameCenter(const GameCenterSettings& settings = GameCenterSettings());

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    int32_t lastReportedDate = 0; // seconds since 1970
};

struct GameCenterScore
{
    std::string category;
    int64_t value = 0;
    int32_t date = 0; // seconds since 1970
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

struct GameCenterUserProfile
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
};

// One answer: the script method's name, its integer argument (kNoArgument:
// none) or, for "AchievementCallbackWrapper", the achievements, for
// "ScoreLoaderCallbackWrapper" the scores and for "SetAchievementDescription"
// the one description and for "SetUser" the one user (the argument is the index).
struct GameCenterAnswer
{
    enum { kNoArgument = -1000 };
    const char* method = nullptr;
    int argument = kNoArgument;
    std::vector<GameCenterAchievement> achievements;
    std::vector<GameCenterScore> scores;
    std::vector<GameCenterAchievementDescription> descriptions;
    std::vector<GameCenterUserProfile> users;
};
typedef void GameCenterAnswerSink(const GameCenterAnswer& answer);
void SetGameCenterAnswerSink(GameCenterAnswerSink* sink);

// Requests (main thread). Each answers once, through the queue.
// "AuthenticateCallbackWrapper" 1/0.
void GameCenterAuthenticate();
// "ScoreCallbackWrapper" 1/0 (0 before authentication or without a category).
void GameCenterReportScore(int64_t value, const std::string& category);
// "ProgressCallbackWrapper": 1 when reported; 0 when the achievement is
// already at 100 % or at least at that value, or before authentication.
void GameCenterReportProgress(const std::string& identifier, double percent);
// "AchievementCallbackWrapper" with the player's achievements (empty before authentication).
void GameCenterLoadAchievements();

// "ScoreLoaderCallbackWrapper" with the local player's best score of the
// category (rank 1, its value as the formatted value); empty when there is
// none or before authentication.
void GameCenterLoadScores(const std::string& category);
// Before authentication "FriendsCallbackWrapper" 0; after it "ClearFriends" 0
// (the local player has no friends here) and "TriggerFriendsCallbackWrapper" 1.
void GameCenterLoadFriends();
// "ClearAchievementDescriptions" with the count (0 before authentication),
// one "SetAchievementDescription" per description with its index, then
// "TriggerAchievementDescriptionCallback" without an argument.
void GameCenterLoadAchievementDescriptions();
// The players of those IDs this service knows (here only the local player,
// after authentication): "ClearUsers" with their count, one "SetUser" each
// with its index, then "TriggerUsersCallbackWrapper" without an argument.
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
// "TriggerResetAchievementCallback" 1 when the player's achievements were
// cleared (kept cleared in the store), 0 before authentication.
void GameCenterResetAchievements();
// Whether completing an achievement shows the platform's banner (default on;
// this host has no banner to show, the flag is kept and stored).
void GameCenterSetShowCompletionBanner(bool show);
bool GameCenterShowsCompletionBanner();

bool GameCenterIsAuthenticated();
bool GameCenterIsUnderage();
std::string GameCenterUserName(); // empty before authentication
std::string GameCenterUserID();
// The best score reported in the category (0 when none).
int64_t GameCenterBestScore(const std::string& category);

// Main thread, once per frame: delivers the oldest queued answer.
void DrainGameCenterCallbacks();
// Waits until the worker has run every request made so far (tests, shutdown).
void FlushGameCenterRequests();
int GetQueuedGameCenterAnswerCount();
