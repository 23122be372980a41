#include "External/gamecenter/GameCenterService.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdio>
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
    std::map<std::string, GameCenterScore> bestScores;
    std::map<std::string, GameCenterAchievement> achievements;
    bool showBanner = true;
};

class Worker
{
public:
    Worker() : m_Thread(&Worker::Loop, this) {}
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
            if (m_Jobs.empty())
                return;
            std::function<void()> job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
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
    std::thread m_Thread;
};

std::mutex gStateMutex;
ServiceState gState;
std::mutex gQueueMutex;
std::deque<GameCenterAnswer> gAnswers;
GameCenterAnswerSink* gSink = nullptr;

Worker& GetWorker()
{
    static Worker worker;
    return worker;
}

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
    ServiceState loaded = state;
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        if (json.at("player").get<std::string>() != state.settings.playerID)
            return true; // another player's
        loaded.showBanner = json.at("banner").get<bool>();
        for (const auto& score : json.at("scores").items())
        {
            GameCenterScore& best = loaded.bestScores[score.key()];
            best.category = score.key();
            best.value = score.value().at("value").get<int64_t>();
            best.date = score.value().at("date").get<int32_t>();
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
    const std::string& path = state.settings.storePath;
    if (path.empty())
        return;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << ToJSON(state).dump();
        file.flush();
        if (!file)
        {
            fprintf(stderr, "Game Center: '%s' could not be written\n", temporary.c_str());
            remove(temporary.c_str());
            return;
        }
    }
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
    GameCenterAnswer trigger;
    trigger.method = triggerMethod;
    Queue(std::move(trigger));
}

void QueueResult(const char* method, bool success)
{
    GameCenterAnswer answer;
    answer.method = method;
    answer.argument = success ? 1 : 0;
    Queue(std::move(answer));
}
} // namespace

void ResetGameCenter(const GameCenterSettings& settings)
{
    GetWorker().Flush();
    std::lock_guard<std::mutex> lock(gStateMutex);
    gState = ServiceState();
    gState.settings = settings;
    if (!settings.storePath.empty())
        ReadStore(settings.storePath, gState);
    std::lock_guard<std::mutex> queueLock(gQueueMutex);
    gAnswers.clear();
}

void SetGameCenterAnswerSink(GameCenterAnswerSink* sink)
{
    gSink = sink;
}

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
                if (found == gState.bestScores.end() || found->second.value < value)
                {
                    GameCenterScore& best = gState.bestScores[category];
                    best.category = category;
                    best.value = value;
                    best.date = int32_t(std::time(nullptr));
                    best.playerID = gState.settings.playerID;
                    WriteStore(gState);
                }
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
                GameCenterAchievement& achievement = gState.achievements[identifier];
                const bool known = !achievement.identifier.empty();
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
            auto found = gState.bestScores.find(category);
            if (gState.authenticated && found != gState.bestScores.end())
            {
                answer.scores.push_back(found->second);
                answer.scores.back().formattedValue = std::to_string(found->second.value);
                answer.scores.back().rank = 1;
            }
        }
        Queue(std::move(answer));
    });
}

void GameCenterLoadFriends()
{
    GetWorker().Post([] {
        bool authenticated;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            authenticated = gState.authenticated;
        }
        if (!authenticated)
        {
            QueueResult("FriendsCallbackWrapper", false);
            return;
        }
        // The local player has no friends on this host.
        GameCenterAnswer clear;
        clear.method = "ClearFriends";
        clear.argument = 0;
        Queue(std::move(clear));
        QueueResult("TriggerFriendsCallbackWrapper", true);
    });
}

bool ReadGameCenterDescriptions(const std::string& path, std::vector<GameCenterAchievementDescription>& descriptions,
                                std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "'" + path + "' cannot be read";
        return false;
    }
    std::vector<GameCenterAchievementDescription> read;
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        for (const nlohmann::json& entry : json.at("achievements"))
        {
            GameCenterAchievementDescription d;
            d.identifier = entry.at("id").get<std::string>();
            d.title = entry.value("title", std::string());
            d.achievedDescription = entry.value("achieved", std::string());
            d.unachievedDescription = entry.value("unachieved", std::string());
            d.hidden = entry.value("hidden", false);
            d.maximumPoints = entry.value("points", 0);
            read.push_back(d);
        }
    }
    catch (const nlohmann::json::exception& failure)
    {
        error = "'" + path + "' does not hold achievement descriptions (" + failure.what() + ")";
        return false;
    }
    descriptions = std::move(read);
    return true;
}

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

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    GetWorker().Post([playerIDs] {
        std::vector<GameCenterUserProfile> users;
        {
            std::lock_guard<std::mutex> lock(gStateMutex);
            for (const std::string& id : playerIDs)
                if (gState.authenticated && id == gState.settings.playerID)
                    users.push_back({gState.settings.alias, id, false});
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
                gState.achievements.clear();
                WriteStore(gState);
                reset = true;
            }
        }
        QueueResult("TriggerResetAchievementCallback", reset);
    });
}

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

int64_t GameCenterBestScore(const std::string& category)
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    auto found = gState.bestScores.find(category);
    return found != gState.bestScores.end() ? found->second.value : 0;
}

void DrainGameCenterCallbacks()
{
    GameCenterAnswer answer;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gAnswers.empty())
            return;
        answer = std::move(gAnswers.front());
        gAnswers.pop_front();
    }
    // Delivered outside the lock: the script may make new requests.
    if (gSink != nullptr && answer.method != nullptr)
        gSink(answer);
}

void FlushGameCenterRequests()
{
    GetWorker().Flush();
}

int GetQueuedGameCenterAnswerCount()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return int(gAnswers.size());
}
