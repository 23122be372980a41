/*
 * Drives the service through its public functions and checks the answers it delivers, their order
 * and what its store file keeps. Requests run on the worker thread and queue their answers;
 * DeliverAll waits for the worker, then drains the queue on the test's thread, where the sink
 * Record copies each answer into gDelivered. Tests compare the whole sequence through Methods()
 * and then look into single answers by index. Service and gDelivered are global, so the fixture
 * resets the service around every test and empties the list before it.
 */
#include "External/gamecenter/GameCenterService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// An owned copy of one answer plus the thread it arrived on. Record fills it by position, so the
// order of the fields must match the list there.
struct Delivered
{
    std::string method;
    int argument;
    std::vector<GameCenterAchievement> achievements;
    std::vector<GameCenterScore> scores;
    std::vector<GameCenterAchievementDescription> descriptions;
    std::vector<GameCenterUserProfile> users;
    std::thread::id thread;
    int leaderboard;
    GameCenterLeaderboardResult board;
};
// Global because the sink is a plain function pointer and cannot carry the fixture with it.
std::vector<Delivered> gDelivered;

// Runs on whichever thread drains the queue; the stored thread ID lets tests prove that this is
// not the worker.
void Record(const GameCenterAnswer& answer)
{
    gDelivered.push_back({answer.method, answer.argument, answer.achievements, answer.scores, answer.descriptions,
                          answer.users, std::this_thread::get_id(), answer.leaderboard, answer.board});
}

class GameCenterServiceTest : public ::testing::Test
{
protected:
    // Starts from default settings: supported, player G:1, no store file and not authenticated.
    void SetUp() override
    {
        ResetGameCenter();
        gDelivered.clear();
        SetGameCenterAnswerSink(&Record);
    }
    void TearDown() override
    {
        // The sink goes first, so nothing is recorded from here on. The reset then returns to
        // memory-only settings, which detaches the service from a store file the test used.
        SetGameCenterAnswerSink(nullptr);
        ResetGameCenter();
    }
    // Runs the requests, then one frame per queued answer.
    void DeliverAll()
    {
        // Without this wait the queue could look empty while the worker is still busy, and the
        // loop would end too early.
        FlushGameCenterRequests();
        while (GetQueuedGameCenterAnswerCount() > 0)
            DrainGameCenterCallbacks();
    }
    // Everything delivered since SetUp as "method argument" joined by "|", for example
    // "AuthenticateCallbackWrapper 1|ScoreCallbackWrapper 1". An answer without an argument shows
    // kNoArgument, -1000.
    std::string Methods() const
    {
        std::string text;
        for (const Delivered& answer : gDelivered)
            text += (text.empty() ? "" : "|") + answer.method + " " + std::to_string(answer.argument);
        return text;
    }
};
} // namespace

TEST_F(GameCenterServiceTest, AnswersArriveOnTheMainThreadOnePerFrameInOrder)
{
    GameCenterAuthenticate();
    // Reports 100 to 109, so the best is 109 and, with the authentication, 11 answers are queued.
    for (int i = 0; i < 10; ++i)
        GameCenterReportScore(100 + i, "points");
    // Only waits for the worker; delivery needs a drain, so the list must still be empty
    // afterwards.
    FlushGameCenterRequests();
    EXPECT_TRUE(gDelivered.empty()); // nothing before the frame's step
    EXPECT_EQ(11, GetQueuedGameCenterAnswerCount());
    DrainGameCenterCallbacks();
    ASSERT_EQ(1u, gDelivered.size());
    EXPECT_EQ("AuthenticateCallbackWrapper 1", Methods());
    DeliverAll();
    ASSERT_EQ(11u, gDelivered.size());
    for (const Delivered& answer : gDelivered)
        EXPECT_EQ(std::this_thread::get_id(), answer.thread);
    EXPECT_EQ("ScoreCallbackWrapper 1", gDelivered.back().method + " " + std::to_string(gDelivered.back().argument));
    EXPECT_EQ(109, GameCenterBestScore("points"));
    EXPECT_EQ("Player", GameCenterUserName());
    EXPECT_EQ("G:1", GameCenterUserID());
}

TEST_F(GameCenterServiceTest, RequestsBeforeAuthenticationFail)
{
    GameCenterReportScore(5, "points");
    GameCenterReportProgress("first", 50.0);
    GameCenterLoadAchievements();
    DeliverAll();
    // Loading achievements has no success flag: its refusal shows only as an empty list, checked
    // next.
    EXPECT_EQ("ScoreCallbackWrapper 0|ProgressCallbackWrapper 0|AchievementCallbackWrapper -1000", Methods());
    EXPECT_TRUE(gDelivered.back().achievements.empty());
    EXPECT_EQ("", GameCenterUserName());
    // The refused score of 5 must not have been kept either.
    EXPECT_EQ(0, GameCenterBestScore("points"));
}

// An unsupported host still answers the request, with 0, so the caller is not left waiting.
TEST_F(GameCenterServiceTest, UnsupportedDeviceRefusesAuthentication)
{
    GameCenterSettings settings;
    settings.supported = false;
    ResetGameCenter(settings);
    GameCenterAuthenticate();
    DeliverAll();
    EXPECT_EQ("AuthenticateCallbackWrapper 0", Methods());
    EXPECT_FALSE(GameCenterIsAuthenticated());
}

TEST_F(GameCenterServiceTest, ProgressIsReportedOnlyWhenItGrows)
{
    GameCenterAuthenticate();
    GameCenterReportProgress("first", 50.0);
    GameCenterReportProgress("first", 50.0);  // already reported
    GameCenterReportProgress("first", 100.0); // grows: reported
    GameCenterReportProgress("first", 100.0); // completed
    GameCenterReportProgress("second", 10.0);
    GameCenterLoadAchievements();
    DeliverAll();
    EXPECT_EQ("AuthenticateCallbackWrapper 1|ProgressCallbackWrapper 1|ProgressCallbackWrapper 0|"
              "ProgressCallbackWrapper 1|ProgressCallbackWrapper 0|ProgressCallbackWrapper 1|"
              "AchievementCallbackWrapper -1000",
              Methods());
    // A reference into gDelivered, valid only while nothing more is delivered, since another
    // push_back could move the elements.
    const std::vector<GameCenterAchievement>& loaded = gDelivered.back().achievements;
    ASSERT_EQ(2u, loaded.size());
    EXPECT_EQ("first", loaded[0].identifier);
    EXPECT_TRUE(loaded[0].completed);
    EXPECT_DOUBLE_EQ(100.0, loaded[0].percentComplete);
    EXPECT_EQ("second", loaded[1].identifier);
    EXPECT_FALSE(loaded[1].completed);
    EXPECT_GT(loaded[1].lastReportedDate, 0);
}

namespace
{
// A store file of this process.
std::string StorePath(const char* name)
{
    // The process ID keeps test processes running at the same time from sharing a file.
    return ::testing::TempDir() + "ordel-gamecenter-" + std::to_string(getpid()) + "-" + name;
}

// Settings whose store is a fresh file of this process, and the service reset to them.
GameCenterSettings StartWithFreshStore(const char* name)
{
    GameCenterSettings settings;
    settings.storePath = StorePath(name);
    // Must come before the reset, which reads the store: a file left by an earlier run with the
    // same name would bring its scores back. A missing file is fine, as the result is ignored.
    remove(settings.storePath.c_str());
    ResetGameCenter(settings);
    return settings;
}

// A file that cannot be opened reads as an empty text, which the check for the ".tmp" file relies
// on.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(GameCenterServiceTest, ScoresAchievementsAndTheBannerFlagOutliveTheProcessInTheStore)
{
    const GameCenterSettings settings = StartWithFreshStore("kept.json");
    GameCenterAuthenticate();
    GameCenterReportScore(42, "points");
    GameCenterReportProgress("first", 100.0);
    GameCenterReportProgress("second", 30.0);
    DeliverAll();
    GameCenterSetShowCompletionBanner(false);
    // Read back without a flush, so the flag has to change at once and not through the answer
    // queue.
    EXPECT_FALSE(GameCenterShowsCompletionBanner());
    // Matches the exact text without spaces, so a change in how the store is laid out breaks this
    // line even if the data is right.
    EXPECT_NE(std::string::npos, ReadFile(settings.storePath).find("\"value\":42"));
    EXPECT_TRUE(ReadFile(settings.storePath + ".tmp").empty()) << "renamed over the store";

    // A later run of the same player finds them; another player does not.
    ResetGameCenter(settings);
    // Read before authentication on purpose: the reset alone restores the stored best score, while
    // the achievements below need an authenticated player.
    EXPECT_EQ(42, GameCenterBestScore("points"));
    EXPECT_FALSE(GameCenterShowsCompletionBanner());
    GameCenterAuthenticate();
    GameCenterLoadAchievements();
    DeliverAll();
    // The answers of the first run are still in the list, so only the last one is examined.
    ASSERT_EQ("AchievementCallbackWrapper", gDelivered.back().method);
    ASSERT_EQ(2u, gDelivered.back().achievements.size());
    EXPECT_TRUE(gDelivered.back().achievements[0].completed);
    EXPECT_DOUBLE_EQ(30.0, gDelivered.back().achievements[1].percentComplete);
    // Same store file but another player ID: the file holds G:1's data, so G:2 starts with no
    // score and the banner on by default.
    GameCenterSettings other = settings;
    other.playerID = "G:2";
    ResetGameCenter(other);
    EXPECT_EQ(0, GameCenterBestScore("points"));
    EXPECT_TRUE(GameCenterShowsCompletionBanner());
    remove(settings.storePath.c_str());
}

TEST_F(GameCenterServiceTest, ResetClearsTheAchievementsAfterAuthenticationOnly)
{
    const GameCenterSettings settings = StartWithFreshStore("reset.json");
    // Asked before authentication, so it answers 0; the later one answers 1 and clears "first".
    GameCenterResetAchievements();
    GameCenterAuthenticate();
    GameCenterReportProgress("first", 50.0);
    GameCenterResetAchievements();
    GameCenterLoadAchievements();
    DeliverAll();
    EXPECT_EQ("TriggerResetAchievementCallback 0|AuthenticateCallbackWrapper 1|ProgressCallbackWrapper 1|"
              "TriggerResetAchievementCallback 1|AchievementCallbackWrapper -1000",
              Methods());
    EXPECT_TRUE(gDelivered.back().achievements.empty());
    ResetGameCenter(settings);
    // Needed for the last check to mean anything: an unauthenticated load is empty as well,
    // whatever the store holds.
    GameCenterAuthenticate();
    GameCenterLoadAchievements();
    DeliverAll();
    EXPECT_TRUE(gDelivered.back().achievements.empty()) << "the reset is stored";
    remove(settings.storePath.c_str());
}

TEST_F(GameCenterServiceTest, ADamagedStoreStartsEmptyAndIsReplacedByTheNextChange)
{
    GameCenterSettings settings;
    settings.storePath = StorePath("damaged.json");
    // Three kinds of damage: text that is not JSON, the right player with a number in place of the
    // scores, and a list where an object is expected.
    for (const char* text : {"{not json", "{\"player\": \"G:1\", \"scores\": 5}", "[]"})
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reset reads it.
        std::ofstream(settings.storePath, std::ios::binary | std::ios::trunc) << text;
        ResetGameCenter(settings);
        EXPECT_EQ(0, GameCenterBestScore("points")) << text;
        EXPECT_EQ(text, ReadFile(settings.storePath)) << "left as it is";
    }
    // The service still uses the store of the last round, "[]"; the reported score is the change
    // that replaces it.
    GameCenterAuthenticate();
    GameCenterReportScore(7, "points");
    DeliverAll();
    // Reads the file again, so the 7 below comes from the rewritten store and not from memory.
    ResetGameCenter(settings);
    EXPECT_EQ(7, GameCenterBestScore("points"));
    remove(settings.storePath.c_str());
}

TEST_F(GameCenterServiceTest, ScoresLoadTheBestOfTheCategoryAndFriendsAreTheKnownFriends)
{
    GameCenterSettings settings;
    // Two of the three are friends, with the other one between them, so an index among friends
    // differs from a position in this list.
    settings.players = {{"G:2", "Bea", true, ""}, {"G:3", "Cy", false, ""}, {"G:4", "Di", true, "di.png"}};
    settings.boards = {{"points", "Points", {{"points", 11, 5, "", "G:3", 0}}}};
    ResetGameCenter(settings);
    // These two come before authentication: friends answer a single 0, scores an answer with an
    // empty list.
    GameCenterLoadFriends();
    GameCenterLoadScores("points");
    GameCenterAuthenticate();
    GameCenterReportScore(12, "points");
    // Lower than the 12 before it: still answered with 1, but the best score stays 12.
    GameCenterReportScore(9, "points");
    GameCenterLoadScores("points");
    GameCenterLoadScores("laps");
    GameCenterLoadFriends();
    DeliverAll();
    EXPECT_EQ("FriendsCallbackWrapper 0|ScoreLoaderCallbackWrapper -1000|AuthenticateCallbackWrapper 1|"
              "ScoreCallbackWrapper 1|ScoreCallbackWrapper 1|ScoreLoaderCallbackWrapper -1000|"
              "ScoreLoaderCallbackWrapper -1000|ClearFriends 2|SetFriends 0|SetFriends 1|TriggerFriendsCallbackWrapper 1",
              Methods());
    // Guards the fixed indices below: 5 and 6 are the two score loads after authentication, 8 and
    // 9 the two friends.
    ASSERT_EQ(11u, gDelivered.size());
    EXPECT_TRUE(gDelivered[1].scores.empty()) << "before authentication";
    // The board holds G:1 with 12 and G:3 with 11, yet only the leader is answered.
    ASSERT_EQ(1u, gDelivered[5].scores.size()) << "the board's first entry only";
    const GameCenterScore& best = gDelivered[5].scores[0];
    EXPECT_EQ("points", best.category);
    EXPECT_EQ(12, best.value);
    EXPECT_EQ("12", best.formattedValue);
    EXPECT_EQ("G:1", best.playerID);
    EXPECT_EQ(1, best.rank);
    EXPECT_GT(best.date, 0);
    EXPECT_TRUE(gDelivered[6].scores.empty()) << "no score in the category";
    EXPECT_EQ("Bea", gDelivered[8].users[0].alias);
    EXPECT_TRUE(gDelivered[8].users[0].isFriend);
    // G:4 is third among the players but has index 1, because G:3 is no friend and is not counted.
    EXPECT_EQ("G:4", gDelivered[9].users[0].playerID);
    EXPECT_EQ("di.png", gDelivered[9].users[0].imagePath);
}

TEST_F(GameCenterServiceTest, DescriptionsComeFromTheGamesFileOneAnswerEach)
{
    const std::string path = StorePath("descriptions.json");
    // The second achievement gives only "id" and "hidden", which shows that the other fields are
    // optional. The stream closes with the statement, before the file is read.
    std::ofstream(path) << R"({"achievements": [{"id": "first", "title": "First", "achieved": "Done",
                                "unachieved": "Not yet", "points": 10, "image": "art/first.png"},
                               {"id": "secret", "hidden": true}],
                               "players": [{"id": "G:2", "alias": "Bea", "friend": true, "image": "bea.png"}],
                               "leaderboards": [{"category": "points", "title": "Points",
                                                 "scores": [{"player": "G:2", "value": 30, "date": 99}]}]})";
    GameCenterSettings settings;
    std::string error;
    ASSERT_TRUE(ReadGameCenterData(path, settings, error)) << error;
    ASSERT_EQ(2u, settings.achievementDescriptions.size());
    EXPECT_EQ("Not yet", settings.achievementDescriptions[0].unachievedDescription);
    // Image names are joined to the folder of the data file, so "art/first.png" becomes a full
    // path below it.
    EXPECT_EQ(path.substr(0, path.rfind('/')) + "/art/first.png", settings.achievementDescriptions[0].imagePath);
    EXPECT_TRUE(settings.achievementDescriptions[1].hidden);
    // Without an image the path stays empty and does not become the bare folder.
    EXPECT_EQ("", settings.achievementDescriptions[1].imagePath);
    ASSERT_EQ(1u, settings.players.size());
    EXPECT_TRUE(settings.players[0].isFriend);
    EXPECT_EQ(path.substr(0, path.rfind('/')) + "/bea.png", settings.players[0].imagePath);
    ASSERT_EQ(1u, settings.boards.size());
    EXPECT_EQ("Points", settings.boards[0].title);
    ASSERT_EQ(1u, settings.boards[0].scores.size());
    EXPECT_EQ(30, settings.boards[0].scores[0].value);
    EXPECT_EQ(99, settings.boards[0].scores[0].date);
    // The score entry in the file names no category; it takes that of its leaderboard.
    EXPECT_EQ("points", settings.boards[0].scores[0].category);
    ResetGameCenter(settings);
    // Before authentication the count is 0, but the closing trigger still comes, so a waiting
    // script is released.
    GameCenterLoadAchievementDescriptions();
    GameCenterAuthenticate();
    GameCenterLoadAchievementDescriptions();
    DeliverAll();
    EXPECT_EQ("ClearAchievementDescriptions 0|TriggerAchievementDescriptionCallback -1000|AuthenticateCallbackWrapper 1|"
              "ClearAchievementDescriptions 2|SetAchievementDescription 0|SetAchievementDescription 1|"
              "TriggerAchievementDescriptionCallback -1000",
              Methods());
    // Index 5 is the second description and index 4 the first; each answer carries one
    // description.
    ASSERT_EQ(1u, gDelivered[5].descriptions.size());
    EXPECT_EQ("secret", gDelivered[5].descriptions[0].identifier);
    EXPECT_EQ(10, gDelivered[4].descriptions[0].maximumPoints);

    // Files that are not of that form, or name images outside their folder,
    // are refused with the reason.
    for (const char* text :
         {"{", R"({"achievements": [{"title": "no id"}]})", R"({"achievements": [{"id": 5}]})",
          R"({"players": [{"alias": "no id"}]})", R"({"leaderboards": [{"category": "c", "scores": [{"value": 1}]}]})",
          R"({"players": [{"id": "G:2", "image": "../secret.png"}]})",
          R"({"achievements": [{"id": "a", "image": "/etc/passwd"}]})", R"({"players": [{"id": "G:2", "image": "a//b"}]})"})
    {
        std::ofstream(path, std::ios::trunc) << text;
        GameCenterSettings kept;
        // One blank entry as a marker: a refused file must neither clear nor extend the list.
        kept.achievementDescriptions.resize(1);
        // The id has to be present and a text, a score needs its player, and an image name may not
        // contain "..", start with "/" or have an empty part as in "a//b".
        EXPECT_FALSE(ReadGameCenterData(path, kept, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(1u, kept.achievementDescriptions.size()) << "left as they were";
    }
    EXPECT_FALSE(ReadGameCenterData(path + ".missing", settings, error));
    remove(path.c_str());
}

TEST_F(GameCenterServiceTest, UsersAreTheKnownPlayersOfTheAskedIDs)
{
    GameCenterSettings settings;
    settings.players = {{"G:7", "Gus", false, "gus.png"}};
    ResetGameCenter(settings);
    // Before authentication even the local player's own ID finds nobody.
    GameCenterLoadUsers({"G:1"});
    GameCenterAuthenticate();
    // G:1 is not among the configured players; its alias "Player" comes from the settings
    // themselves.
    GameCenterLoadUsers({"G:7", "G:1"});
    // Asking for nobody still answers, with a count of 0 and the trigger.
    GameCenterLoadUsers({});
    DeliverAll();
    EXPECT_EQ("ClearUsers 0|TriggerUsersCallbackWrapper -1000|AuthenticateCallbackWrapper 1|ClearUsers 2|SetUser 0|"
              "SetUser 1|TriggerUsersCallbackWrapper -1000|ClearUsers 0|TriggerUsersCallbackWrapper -1000",
              Methods());
    ASSERT_EQ(1u, gDelivered[4].users.size());
    EXPECT_EQ("Gus", gDelivered[4].users[0].alias);
    EXPECT_EQ("gus.png", gDelivered[4].users[0].imagePath);
    EXPECT_EQ("Player", gDelivered[5].users[0].alias);
    EXPECT_EQ("G:1", gDelivered[5].users[0].playerID);
}

// Follows four handles through the queue: one asked too early, one with a refused range, one
// loaded and one released before delivery.
TEST_F(GameCenterServiceTest, LeaderboardsAnswerTheirBoardThenTheCallbackAndStopLoading)
{
    GameCenterSettings settings;
    settings.players = {{"G:2", "Bea", true, ""}};
    // G:3 is not in the players list but still counts on the board. The local 20 will land between
    // 30 and 10, at rank 2.
    settings.boards = {{"points", "Points", {{"points", 30, 5, "", "G:2", 0}, {"points", 10, 5, "", "G:3", 0}}}};
    ResetGameCenter(settings);
    GameCenterLeaderboardQuery query;
    query.category = "points";
    const int early = GameCenterLoadLeaderboard(query); // before authentication
    GameCenterAuthenticate();
    GameCenterReportScore(20, "points");
    // Ranges start at 1, so 0 is refused even though the player is authenticated by then.
    query.from = 0;
    const int refused = GameCenterLoadLeaderboard(query);
    query.from = 1;
    const int loaded = GameCenterLoadLeaderboard(query);
    const int released = GameCenterLoadLeaderboard(query);
    // The same query twice gives two independent handles, so releasing one leaves the other
    // loading.
    EXPECT_NE(loaded, released);
    // Holds however far the worker has come, because loading ends with delivery and nothing has
    // been drained yet.
    EXPECT_TRUE(GameCenterLeaderboardIsLoading(loaded));
    // Released before any drain, so its SetScores must be dropped when its turn comes.
    GameCenterReleaseLeaderboard(released);
    EXPECT_FALSE(GameCenterLeaderboardIsLoading(released));
    DeliverAll();
    // A released leaderboard's scores are dropped; its callback still comes.
    EXPECT_EQ("LeaderboardCallbackWrapper 0|AuthenticateCallbackWrapper 1|ScoreCallbackWrapper 1|"
              "LeaderboardCallbackWrapper 0|SetScores -1000|LeaderboardCallbackWrapper 1|LeaderboardCallbackWrapper 1",
              Methods());
    EXPECT_EQ(early, gDelivered[0].leaderboard);
    EXPECT_EQ(refused, gDelivered[3].leaderboard);
    EXPECT_EQ(loaded, gDelivered[4].leaderboard);
    // A refusal ends loading just as a success does; the released handle was checked above.
    for (int handle : {early, refused, loaded})
        EXPECT_FALSE(GameCenterLeaderboardIsLoading(handle)) << handle;
    const GameCenterLeaderboardResult& board = gDelivered[4].board;
    EXPECT_EQ("Points", board.title);
    // Two scores from the settings plus the local player's own.
    EXPECT_EQ(3u, board.maxRange);
    ASSERT_EQ(3u, board.scores.size());
    EXPECT_EQ("G:2 G:1 G:3", board.scores[0].playerID + " " + board.scores[1].playerID + " " + board.scores[2].playerID);
    ASSERT_TRUE(board.hasLocalScore);
    EXPECT_EQ(2, board.localScore.rank);
    EXPECT_EQ("20", board.localScore.formattedValue);
    for (const Delivered& answer : gDelivered)
        EXPECT_EQ(std::this_thread::get_id(), answer.thread);
}
