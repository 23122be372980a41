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
    std::string imagePath; // PNG or JPEG file of its image; empty: none
};

// Another player the service knows (or the local player, for its image).
struct GameCenterPlayer
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
    std::string imagePath; // PNG or JPEG file of the photo; empty: a placeholder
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

// A leaderboard as the game defines it: its title and the scores other
// players hold on it (the local player's best is kept by the service).
struct GameCenterBoard
{
    std::string category;
    std::string title;
    std::vector<GameCenterScore> scores;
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
    // The other players this service knows, and the local player's photo
    // when an entry has its player ID.
    std::vector<GameCenterPlayer> players;
    // The game's leaderboards with the other players' scores.
    std::vector<GameCenterBoard> boards;
};
// The game's Game Center data from a JSON file:
//   {"achievements": [{"id", "title", "achieved", "unachieved", "hidden", "points", "image"}],
//    "players": [{"id", "alias", "friend", "image"}],
//    "leaderboards": [{"category", "title", "scores": [{"player", "value", "date"}]}]}
// (every list optional; "id", "category" and "player" required in their
// entries). Images are file names inside the file's folder. False with the
// reason, and the settings untouched, when the file cannot be read or is
// not of that form.
bool ReadGameCenterData(const std::string& path, GameCenterSettings& settings, std::string& error);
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

// What a leaderboard shows: the scores of one category, best first, ranked
// from 1, filtered by the player scope (0 everyone, 1 the local player and
// friends), the time scope (0 the last day, 1 the last week, 2 all time)
// and, when not empty, the player IDs; then the range from `from` (1-based)
// of `count` entries. A range that starts below 1, has no entries or more
// than 100 is refused.
struct GameCenterLeaderboardQuery
{
    std::string category;
    int32_t from = 1;
    int32_t count = 10;
    int32_t playerScope = 0;
    int32_t timeScope = 2;
    std::vector<std::string> playerIDs;
};
struct GameCenterLeaderboardResult
{
    std::vector<GameCenterScore> scores; // the range's
    bool hasLocalScore = false;
    GameCenterScore localScore; // ranked like the others, inside the range or not
    uint32_t maxRange = 0;      // entries on the board under the scopes
    std::string title;
};
enum { kGameCenterMaxRangeCount = 100 };
bool IsValidLeaderboardRange(int32_t from, int32_t count);
// Ranks `entries` (every player's score of the query's category; other
// categories are skipped) as the query asks. `friends` are the player IDs
// the local player is friends with; `now` the current time in seconds.
GameCenterLeaderboardResult RankLeaderboard(const GameCenterLeaderboardQuery& query,
                                            const std::vector<GameCenterScore>& entries,
                                            const std::string& localPlayerID,
                                            const std::vector<std::string>& friends, int64_t now);

struct GameCenterUserProfile
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
    std::string imagePath; // empty: the placeholder image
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
    // "SetScores" and a failed "LeaderboardCallbackWrapper": the leaderboard
    // they answer (GameCenterLoadLeaderboard's handle) and, for "SetScores",
    // what it shows.
    int leaderboard = 0;
    GameCenterLeaderboardResult board;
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

// "ScoreLoaderCallbackWrapper" with the best score of the category (its
// leaderboard's first entry, all time); empty when there is none or before
// authentication.
void GameCenterLoadScores(const std::string& category);
// Before authentication "FriendsCallbackWrapper" 0; after it "ClearFriends"
// with the count of the known players who are friends, one "SetFriends" each
// with its index and "TriggerFriendsCallbackWrapper" 1.
void GameCenterLoadFriends();
// Starts loading a leaderboard; returns its handle (never 0). Answers
// "SetScores" (the board, delivered only while the handle is not released)
// and then "LeaderboardCallbackWrapper" 1; or, before authentication or for
// a refused range, "LeaderboardCallbackWrapper" 0 alone. The handle is
// loading until its answer is delivered.
int GameCenterLoadLeaderboard(const GameCenterLeaderboardQuery& query);
bool GameCenterLeaderboardIsLoading(int leaderboard);
void GameCenterReleaseLeaderboard(int leaderboard);
// The achievements and leaderboard screens. This host has no screens: the
// service notes which one is shown (and prints it) until the host closes it;
// showing one while one is shown is ignored.
enum GameCenterScreen
{
    kGameCenterNoScreen,
    kGameCenterAchievementsScreen,
    kGameCenterLeaderboardScreen
};
void GameCenterShowScreen(GameCenterScreen screen);
void GameCenterCloseScreen();
GameCenterScreen GameCenterShownScreen();
// The local player's photo file (empty before authentication or without one).
std::string GameCenterUserImagePath();
// "ClearAchievementDescriptions" with the count (0 before authentication),
// one "SetAchievementDescription" per description with its index, then
// "TriggerAchievementDescriptionCallback" without an argument.
void GameCenterLoadAchievementDescriptions();
// The players of those IDs this service knows (the local player and the
// game's players, after authentication): "ClearUsers" with their count, one "SetUser" each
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
