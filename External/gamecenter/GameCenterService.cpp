/*
 * Serves Game Center requests locally: one worker thread runs the posted jobs in order, and each
 * job queues answers that name a script method. Jobs read and change the shared player state under
 * gStateMutex, while the answers and leaderboard handles have their own gQueueMutex.
 * DrainGameCenterCallbacks takes one answer per call and gives it to the sink on the calling
 * thread, so results arrive only while someone keeps draining. Scores, achievements and the banner
 * setting are written to the store file as they change, and ResetGameCenter reads them back.
 * ResetGameCenter comes first, then authentication, because most requests fail or answer empty
 * until the player is authenticated.
 */
#include "External/gamecenter/GameCenterService.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace
{
// The player's data; touched only by the worker, read by the main thread
// under the lock.
struct ServiceState
{
    GameCenterSettings settings;
    bool authenticated = false;
    // Keyed by category, with one entry each: the local player's highest reported value.
    std::map<std::string, GameCenterScore> bestScores;
    // Keyed by identifier. An entry whose own identifier is empty counts as new in
    // GameCenterReportProgress.
    std::map<std::string, GameCenterAchievement> achievements;
    bool showBanner = true;
    GameCenterScreen screen = kGameCenterNoScreen;
};

// Runs jobs one at a time in the order they were posted. The two counters let Flush wait for the
// jobs posted so far without waiting for later ones.
class Worker
{
public:
    Worker() : m_Thread(&Worker::Loop, this) {}
    // Jobs still waiting are run before the thread ends, because Loop returns only once the queue
    // is empty.
    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Quit = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
    void Post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Jobs.push_back(std::move(job));
            ++m_Posted;
        }
        m_Wake.notify_all();
    }
    // Waits until the jobs posted before this call have finished. With 5 posted and 3 finished the
    // target is 5, and a sixth job posted meanwhile does not prolong the wait. It must not be
    // called from a job: that job counts as posted but cannot finish while it waits.
    void Flush()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        const uint64_t target = m_Posted;
        m_Done.wait(lock, [&] { return m_Finished >= target; });
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_Wake.wait(lock, [&] { return m_Quit || !m_Jobs.empty(); });
            // The wait ended with no job left, so m_Quit must be set.
            if (m_Jobs.empty())
                return;
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            // The job runs without the lock, so other threads can keep posting during a slow one,
            // such as a store write.
            lock.unlock();
            job();
            lock.lock();
            // Counted after the job has run, not when it is taken, so Flush returns only when the
            // job's effects and answers are in place.
            ++m_Finished;
            m_Done.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::deque<std::function<void()>> m_Jobs;
    uint64_t m_Posted = 0;
    uint64_t m_Finished = 0;
    bool m_Quit = false;
    // Declared last because members are built in order: the thread starts using the mutex, the
    // queue and the flags at once.
    std::thread m_Thread;
};

std::mutex gStateMutex;
ServiceState gState;
std::mutex gQueueMutex;
std::deque<GameCenterAnswer> gAnswers;
GameCenterAnswerSink* gSink = nullptr;
// Leaderboard handles (main thread and the queue's drain, under gQueueMutex):
// handle -> still loading.
std::map<int, bool> gLeaderboards;
// Starts at 1 because DrainGameCenterCallbacks reads 0 as an answer without a leaderboard.
// ResetGameCenter does not set it back, so a handle from before a reset cannot match a newer
// leaderboard.
int gNextLeaderboard = 1;

// The thread starts with the first request, not at program load.
Worker& GetWorker()
{
    static Worker worker;
    return worker;
}

// Takes gQueueMutex itself, so the caller must not hold it. Only jobs call this, one after
// another, so the answers of one request stay together and in order.
void Queue(GameCenterAnswer answer)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gAnswers.push_back(std::move(answer));
}

// The stored form: {"player", "banner", "scores": {category: value},
// "achievements": [{"id", "percent", "completed", "hidden", "date"}]}.
nlohmann::json ToJSON(const ServiceState& state)
{
    nlohmann::json json;
    json["player"] = state.settings.playerID;
    json["banner"] = state.showBanner;
    json["scores"] = nlohmann::json::object();
    // Each category maps to an object with value and date, the shape ReadStore expects. The player
    // ID is not repeated per score, since the whole store belongs to one player.
    for (const auto& score : state.bestScores)
        json["scores"][score.first] = {{"value", score.second.value}, {"date", score.second.date}};
    json["achievements"] = nlohmann::json::array();
    for (const auto& entry : state.achievements)
    {
        const GameCenterAchievement& a = entry.second;
        json["achievements"].push_back({{"id", a.identifier}, {"percent", a.percentComplete},
                                        {"completed", a.completed}, {"hidden", a.hidden},
                                        {"date", a.lastReportedDate}});
    }
    return json;
}

// Fills the state from the store; false (state untouched) when it cannot be read.
bool ReadStore(const std::string& path, ServiceState& state)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return true; // nothing stored yet
    // Works on a copy, so a failure halfway through leaves no partly loaded state.
    ServiceState loaded = state;
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        // The state is left as it is here, yet the result is true: a store of someone else is not
        // an error. The next write replaces it with the current player's data.
        if (json.at("player").get<std::string>() != state.settings.playerID)
            return true; // another player's
        loaded.showBanner = json.at("banner").get<bool>();
        for (const auto& score : json.at("scores").items())
        {
            GameCenterScore& best = loaded.bestScores[score.key()];
            best.category = score.key();
            best.value = score.value().at("value").get<int64_t>();
            best.date = score.value().at("date").get<int32_t>();
            // The store names the player once; each score needs the ID again so that ranking can
            // recognise the local player.
            best.playerID = state.settings.playerID;
        }
        for (const nlohmann::json& entry : json.at("achievements"))
        {
            GameCenterAchievement a;
            a.identifier = entry.at("id").get<std::string>();
            a.percentComplete = entry.at("percent").get<double>();
            a.completed = entry.at("completed").get<bool>();
            a.hidden = entry.at("hidden").get<bool>();
            a.lastReportedDate = entry.at("date").get<int32_t>();
            // An entry without an identifier is dropped, as an empty one marks an achievement not
            // yet reported.
            if (!a.identifier.empty())
                loaded.achievements[a.identifier] = a;
        }
    }
    catch (const nlohmann::json::exception& error)
    {
        fprintf(stderr, "Game Center: '%s' is not a stored Game Center state (%s); starting empty\n", path.c_str(),
                error.what());
        return false;
    }
    state = std::move(loaded);
    return true;
}

// Under gStateMutex: the state goes to a temporary file, renamed over the store.
void WriteStore(const ServiceState& state)
{
    // An empty path means that nothing is kept on disk.
    const std::string& path = state.settings.storePath;
    if (path.empty())
        return;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << ToJSON(state).dump();
        file.flush();
        // Checked after the flush, so a full disk shows up here and the old store stays in place.
        if (!file)
        {
            fprintf(stderr, "Game Center: '%s' could not be written\n", temporary.c_str());
            remove(temporary.c_str());
            return;
        }
    }
    // The temporary file lies beside the store, so the rename stays within one file system. On
    // POSIX systems it replaces the old file in one step, and a crash leaves either the old or the
    // new state.
    if (rename(temporary.c_str(), path.c_str()) != 0)
    {
        fprintf(stderr, "Game Center: '%s' could not be replaced\n", path.c_str());
        remove(temporary.c_str());
    }
}

// A list as the script side takes it: cleared to its count, set one entry
// (with its index) per answer, then the callback without an argument.
template <typename Entry>
void QueueList(const char* clearMethod, const char* setMethod, const char* triggerMethod,
               const std::vector<Entry>& entries, std::vector<Entry> GameCenterAnswer::*field)
{
    GameCenterAnswer clear;
    clear.method = clearMethod;
    clear.argument = int(entries.size());
    Queue(std::move(clear));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        GameCenterAnswer set;
        set.method = setMethod;
        set.argument = int(i);
        (set.*field).push_back(entries[i]);
        Queue(std::move(set));
    }
    // Without a trigger method the caller queues its own closing answer, as GameCenterLoadFriends
    // does.
    if (triggerMethod == nullptr)
        return;
    GameCenterAnswer trigger;
    trigger.method = triggerMethod;
    Queue(std::move(trigger));
}

// Under gStateMutex: every player's score the service knows, of every
// category: the game's other players' and the local player's best.
std::vector<GameCenterScore> AllScores(const ServiceState& state)
{
    std::vector<GameCenterScore> all;
    // Entries of the local player in the data file are skipped, otherwise that player could appear
    // twice on a board.
    for (const GameCenterBoard& board : state.settings.boards)
        for (const GameCenterScore& score : board.scores)
            if (score.playerID != state.settings.playerID)
                all.push_back(score);
    for (const auto& best : state.bestScores)
        all.push_back(best.second);
    return all;
}

// Under gStateMutex: the IDs of the known players who are friends.
std::vector<std::string> FriendIDs(const ServiceState& state)
{
    std::vector<std::string> friends;
    for (const GameCenterPlayer& player : state.settings.players)
        if (player.isFriend && player.playerID != state.settings.playerID)
            friends.push_back(player.playerID);
    return friends;
}

// Called under gStateMutex. Ranks the known scores against the current time and adds the board's
// title; the category serves as title when the data file gives none.
GameCenterLeaderboardResult RankState(const ServiceState& state, const GameCenterLeaderboardQuery& query)
{
    GameCenterLeaderboardResult result = RankLeaderboard(query, AllScores(state), state.settings.playerID,
                                                         FriendIDs(state), int64_t(std::time(nullptr)));
    result.title = query.category;
    for (const GameCenterBoard& board : state.settings.boards)
        if (board.category == query.category && !board.title.empty())
            result.title = board.title;
    return result;
}

// Under gStateMutex: the local player's photo, from the known players' entry of its ID.
std::string LocalImagePath(const ServiceState& state)
{
    for (const GameCenterPlayer& player : state.settings.players)
        if (player.playerID == state.settings.playerID)
            return player.imagePath;
    // A local player who is not listed among the known players has no photo.
    return std::string();
}

GameCenterUserProfile ToProfile(const GameCenterPlayer& player)
{
    return {player.alias, player.playerID, player.isFriend, player.imagePath};
}

void QueueResult(const char* method, bool success)
{
    GameCenterAnswer answer;
    answer.method = method;
    answer.argument = success ? 1 : 0;
    Queue(std::move(answer));
}
} // namespace

// Starts over with new settings, then loads the store. Answers not yet drained are dropped, and
// the player must authenticate again.
void ResetGameCenter(const GameCenterSettings& settings)
{
    // Jobs already posted finish first, so they do not act on the new state. This happens before
    // locking, since those jobs need gStateMutex themselves.
    GetWorker().Flush();
    std::lock_guard<std::mutex> lock(gStateMutex);
    gState = ServiceState();
    gState.settings = settings;
    if (!settings.storePath.empty())
        ReadStore(settings.storePath, gState);
    // The one place that holds both locks: state first, then queue. Code that needs both must keep
    // this order to avoid a deadlock.
    std::lock_guard<std::mutex> queueLock(gQueueMutex);
    gAnswers.clear();
    gLeaderboards.clear();
}

// With a null sink, answers are still taken from the queue and then dropped.
void SetGameCenterAnswerSink(GameCenterAnswerSink* sink)
{
    gSink = sink;
}

// Succeeds exactly when the settings say that Game Center is supported. The other requests are
// answered by jobs posted later, so they see the outcome even without waiting for this callback.
void GameCenterAuthenticate()
{
    GetWorker().Post([] {
        bool authenticated;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            gState.authenticated = gState.settings.supported;
            authenticated = gState.authenticated;
        }
        QueueResult("AuthenticateCallbackWrapper", authenticated);
    });
}

void GameCenterReportScore(int64_t value, const std::string& category)
{
    GetWorker().Post([value, category] {
        bool reported = false;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            if (gState.authenticated && !category.empty())
            {
                auto found = gState.bestScores.find(category);
                // Only a higher value replaces the best. An equal one keeps the earlier date,
                // which ranks higher among ties.
                if (found == gState.bestScores.end() || found->second.value < value)
                {
                    GameCenterScore& best = gState.bestScores[category];
                    best.category = category;
                    best.value = value;
                    best.date = int32_t(std::time(nullptr));
                    best.playerID = gState.settings.playerID;
                    WriteStore(gState);
                }
                // Also true when the score did not beat the best: after 500, a report of 400
                // changes nothing but is still answered as a success.
                reported = true;
            }
        }
        QueueResult("ScoreCallbackWrapper", reported);
    });
}

void GameCenterReportProgress(const std::string& identifier, double percent)
{
    GetWorker().Post([identifier, percent] {
        bool reported = false;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            if (gState.authenticated && !identifier.empty())
            {
                // Adds an empty entry when the identifier is new; the branch below then always
                // fills it, so no blank entry remains.
                GameCenterAchievement& achievement = gState.achievements[identifier];
                const bool known = !achievement.identifier.empty();
                // The first report is taken whatever its percentage, even 0. Later ones must raise
                // it: after 40, a report of 40 or 30 changes nothing and answers 0, while 120 is
                // stored as 100 and completed. Once at 100 an achievement stays as it is.
                if (!known || (achievement.percentComplete < 100.0 && achievement.percentComplete < percent))
                {
                    achievement.identifier = identifier;
                    achievement.percentComplete = percent < 100.0 ? percent : 100.0;
                    achievement.completed = percent >= 100.0;
                    achievement.lastReportedDate = int32_t(std::time(nullptr));
                    WriteStore(gState);
                    reported = true;
                }
            }
        }
        QueueResult("ProgressCallbackWrapper", reported);
    });
}

// The whole list travels in a single answer, unlike the lists sent through QueueList. Without
// authentication that answer is empty.
void GameCenterLoadAchievements()
{
    GetWorker().Post([] {
        GameCenterAnswer answer;
        answer.method = "AchievementCallbackWrapper";
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            if (gState.authenticated)
                for (const auto& entry : gState.achievements)
                    answer.achievements.push_back(entry.second);
        }
        Queue(std::move(answer));
    });
}

void GameCenterLoadScores(const std::string& category)
{
    GetWorker().Post([category] {
        GameCenterAnswer answer;
        answer.method = "ScoreLoaderCallbackWrapper";
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            GameCenterLeaderboardQuery query;
            query.category = category;
            // Asks for a single entry of the category; the other query fields keep their defaults.
            query.count = 1;
            if (gState.authenticated)
                answer.scores = RankState(gState, query).scores;
        }
        Queue(std::move(answer));
    });
}

void GameCenterLoadFriends()
{
    GetWorker().Post([] {
        bool authenticated;
        std::vector<GameCenterUserProfile> friends;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            authenticated = gState.authenticated;
            for (const GameCenterPlayer& player : gState.settings.players)
                if (player.isFriend && player.playerID != gState.settings.playerID)
                    friends.push_back(ToProfile(player));
        }
        // Without authentication the script gets only this one failure answer, not an empty list.
        if (!authenticated)
        {
            fprintf(stderr, "Must authenticate first\n");
            QueueResult("FriendsCallbackWrapper", false);
            return;
        }
        QueueList("ClearFriends", "SetFriends", nullptr, friends, &GameCenterAnswer::users);
        QueueResult("TriggerFriendsCallbackWrapper", true);
    });
}

// Returns at once with a handle that the caller passes to GameCenterLeaderboardIsLoading and must
// give to GameCenterReleaseLeaderboard, which removes its entry. The scores arrive later through
// the answer queue.
int GameCenterLoadLeaderboard(const GameCenterLeaderboardQuery& query)
{
    int handle;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        handle = gNextLeaderboard++;
        // Registered before the job is posted, so the drain finds the handle however soon the
        // answer comes.
        gLeaderboards[handle] = true;
    }
    GetWorker().Post([query, handle] {
        GameCenterAnswer answer;
        answer.leaderboard = handle;
        bool loaded = false;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            if (!gState.authenticated)
                fprintf(stderr, "Failed to load scores: the local player is not authenticated\n");
            else if (!IsValidLeaderboardRange(query.from, query.count))
                fprintf(stderr, "Failed to load scores: the range (%d, %d) is not valid\n", int(query.from),
                        int(query.count));
            else
            {
                answer.board = RankState(gState, query);
                loaded = true;
            }
        }
        if (!loaded)
        {
            // A failure carries the handle too, so draining it ends the loading state.
            answer.method = "LeaderboardCallbackWrapper";
            answer.argument = 0;
            Queue(std::move(answer));
            return;
        }
        if (!answer.board.hasLocalScore)
            fprintf(stderr, "No local player score found\n");
        // The scores go first and the success callback second, so the script has the board when
        // the callback runs.
        answer.method = "SetScores";
        Queue(std::move(answer));
        QueueResult("LeaderboardCallbackWrapper", true);
    });
    return handle;
}

// Turns false when the answer is drained, not when the worker has finished ranking. Unknown and
// released handles also give false.
bool GameCenterLeaderboardIsLoading(int leaderboard)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    auto found = gLeaderboards.find(leaderboard);
    return found != gLeaderboards.end() && found->second;
}

// May come while the job still runs; the job does not look at the handle table, and the drain
// later drops the scores.
void GameCenterReleaseLeaderboard(int leaderboard)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gLeaderboards.erase(leaderboard);
}

void GameCenterShowScreen(GameCenterScreen screen)
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    // The screen already shown stays: a second request is ignored until GameCenterCloseScreen.
    if (screen == kGameCenterNoScreen || gState.screen != kGameCenterNoScreen)
        return;
    gState.screen = screen;
    printf("Game Center: the %s screen is shown\n", screen == kGameCenterAchievementsScreen ? "achievements" : "leaderboard");
    fflush(stdout);
}

void GameCenterCloseScreen()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gState.screen == kGameCenterNoScreen)
        return;
    gState.screen = kGameCenterNoScreen;
    printf("Game Center: the screen is closed\n");
    fflush(stdout);
}

GameCenterScreen GameCenterShownScreen()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.screen;
}

std::string GameCenterUserImagePath()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.authenticated ? LocalImagePath(gState) : std::string();
}

// Without authentication the list is empty, but the clear and the trigger are still sent, so the
// script gets its callback.
void GameCenterLoadAchievementDescriptions()
{
    GetWorker().Post([] {
        std::vector<GameCenterAchievementDescription> descriptions;
        bool authenticated;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            authenticated = gState.authenticated;
            if (authenticated)
                descriptions = gState.settings.achievementDescriptions;
        }
        QueueList("ClearAchievementDescriptions", "SetAchievementDescription", "TriggerAchievementDescriptionCallback",
                  descriptions, &GameCenterAnswer::descriptions);
    });
}

// Users follow the order of the requested IDs. Unknown IDs are left out, so the count sent with
// ClearUsers can be smaller than the number asked for, and an ID given twice yields two entries.
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    GetWorker().Post([playerIDs] {
        std::vector<GameCenterUserProfile> users;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            for (const std::string& id : playerIDs)
            {
                if (!gState.authenticated)
                    break;
                // The local player's profile comes from the settings, with only the photo taken
                // from the known players; the loop below leaves that ID out so it is not added
                // twice.
                if (id == gState.settings.playerID)
                    users.push_back({gState.settings.alias, id, false, LocalImagePath(gState)});
                for (const GameCenterPlayer& player : gState.settings.players)
                    if (player.playerID == id && id != gState.settings.playerID)
                        users.push_back(ToProfile(player));
            }
        }
        QueueList("ClearUsers", "SetUser", "TriggerUsersCallbackWrapper", users, &GameCenterAnswer::users);
    });
}

void GameCenterResetAchievements()
{
    GetWorker().Post([] {
        bool reset = false;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            if (gState.authenticated)
            {
                // Clears only the achievements; the best scores stay in the state and in the
                // store.
                gState.achievements.clear();
                WriteStore(gState);
                reset = true;
            }
        }
        QueueResult("TriggerResetAchievementCallback", reset);
    });
}

// Runs on the caller's thread rather than as a job, so the new value can be read at once. The
// store is written before it returns, but only on a real change.
void GameCenterSetShowCompletionBanner(bool show)
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gState.showBanner != show)
    {
        gState.showBanner = show;
        WriteStore(gState);
    }
}

bool GameCenterShowsCompletionBanner()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.showBanner;
}

bool GameCenterIsAuthenticated()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.authenticated;
}

bool GameCenterIsUnderage()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.authenticated && gState.settings.underage;
}

std::string GameCenterUserName()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.authenticated ? gState.settings.alias : std::string();
}

std::string GameCenterUserID()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    return gState.authenticated ? gState.settings.playerID : std::string();
}

// Gives 0 for a category without a score, which looks the same as a best score of 0. It does not
// depend on authentication, so scores loaded from the store can be read beforehand.
int64_t GameCenterBestScore(const std::string& category)
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    auto found = gState.bestScores.find(category);
    return found != gState.bestScores.end() ? found->second.value : 0;
}

// Delivers at most one answer per call, so a list of 3 with its clear and trigger takes 5 calls.
void DrainGameCenterCallbacks()
{
    GameCenterAnswer answer;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gAnswers.empty())
            return;
        answer = std::move(gAnswers.front());
        gAnswers.pop_front();
        if (answer.leaderboard != 0)
        {
            // A released leaderboard's scores have no one to go to.
            auto found = gLeaderboards.find(answer.leaderboard);
            // The dropped answer uses up this call. A failure answer is still delivered after a
            // release, since only SetScores is held back.
            if (found == gLeaderboards.end() && std::strcmp(answer.method, "SetScores") == 0)
                return;
            if (found != gLeaderboards.end())
                found->second = false;
        }
    }
    // Delivered outside the lock: the script may make new requests.
    if (gSink != nullptr && answer.method != nullptr)
        gSink(answer);
}

// Waits for the requests only. Their answers stay queued until they are drained.
void FlushGameCenterRequests()
{
    GetWorker().Flush();
}

int GetQueuedGameCenterAnswerCount()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return int(gAnswers.size());
}
