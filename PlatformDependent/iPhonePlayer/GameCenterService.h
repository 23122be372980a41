#pragma once

// Game Center as a local service of this host: one local player (alias and
// player ID from the settings), the best score per category and the
// achievements with their progress, kept in memory for the process. Each
// request runs on the service's worker thread; its answer is queued there and
// delivered on the main thread by DrainGameCenterCallbacks (the player loop's
// GameCenterCallbacks step), at most one answer per frame, in order, to the
// installed sink (the script side installs one that calls the static method
// of that name of GameCenterPlatform).

#include <cstdint>
#include <string>
#include <vector>

struct GameCenterSettings
{
    bool supported = true;
    std::string alias = "Player";
    std::string playerID = "G:1";
    bool underage = false;
};
// Replaces the settings and forgets the player's session, scores and achievements.
void ResetGameCenter(const GameCenterSettings& settings = GameCenterSettings());

struct GameCenterAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool completed = false;
    bool hidden = false;
    int32_t lastReportedDate = 0; // seconds since 1970
};

// One answer: the script method's name, its integer argument (kNoArgument:
// none) or, for "AchievementCallbackWrapper", the achievements.
struct GameCenterAnswer
{
    enum { kNoArgument = -1000 };
    const char* method = nullptr;
    int argument = kNoArgument;
    std::vector<GameCenterAchievement> achievements;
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
