/*
 * Runs player requests as jobs on one worker thread and hands their answers back through a queue.
 * Each request posts a lambda that reads or changes gState under gStateMutex, lets that lock go,
 * then appends to gAnswers under gQueueMutex. The getters read gState directly, so a change shows
 * there once its job has run, which may be before its answer is delivered.
 * DrainGameCenterCallbacks takes the answers out on the calling thread.
 */
#include "PlatformDependent/iPhonePlayer/GameCenterService.h"

#include <condition_variable>
#include <ctime>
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
    std::map<std::string, int64_t> bestScores;
    std::map<std::string, GameCenterAchievement> achievements;
};

// A first-in, first-out job queue with a single thread: jobs never overlap and finish in the order
// posted, which lets Flush compare two plain counters.
class Worker
{
public:
    Worker() : m_Thread(&Worker::Loop, this) {}
    // Loop leaves only when the queue is empty, so jobs still waiting at destruction run before
    // the join returns.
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
    // Waits for the jobs posted before the call; later ones do not extend the wait. With 5 posted
    // and 3 finished it returns once m_Finished reaches 5. A job must not call it: the job itself
    // is counted as finished only after it returns, so the wait would not end.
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
    // Declared last because members are initialized in declaration order and Loop uses the others
    // as soon as the thread starts.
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

void QueueResult(const char* method, bool success)
{
    GameCenterAnswer answer;
    // Only the pointer is kept, so the name must outlive the queued answer; the callers pass
    // string literals.
    answer.method = method;
    answer.argument = success ? 1 : 0;
    Queue(std::move(answer));
}
} // namespace

void ResetGameCenter(const GameCenterSettings& settings)
{
    // Has to come before the locks, which waiting jobs need in order to finish. It also keeps
    // earlier requests from writing into the new state.
    GetWorker().Flush();
    std::lock_guard<std::mutex> lock(gStateMutex);
    gState = ServiceState();
    gState.settings = settings;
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
                // Only a higher score replaces the stored one, but a lower one still answers 1:
                // after 50, reporting 30 keeps 50.
                auto found = gState.bestScores.find(category);
                if (found == gState.bestScores.end() || found->second < value)
                    gState.bestScores[category] = value;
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
                // operator[] makes a blank entry for a new identifier. Its empty identifier field
                // marks it as new, so a first report of 0 percent is accepted too.
                GameCenterAchievement& achievement = gState.achievements[identifier];
                const bool known = !achievement.identifier.empty();
                if (!known || (achievement.percentComplete < 100.0 && achievement.percentComplete < percent))
                {
                    achievement.identifier = identifier;
                    // A report of 40 followed by one of 120 stores 100 and completed; further
                    // reports then answer 0.
                    achievement.percentComplete = percent < 100.0 ? percent : 100.0;
                    achievement.completed = percent >= 100.0;
                    achievement.lastReportedDate = int32_t(std::time(nullptr));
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
    // find adds no entry for an unknown category, as operator[] would. A stored score of 0 and no
    // score look the same to the caller.
    auto found = gState.bestScores.find(category);
    return found != gState.bestScores.end() ? found->second : 0;
}

void DrainGameCenterCallbacks()
{
    GameCenterAnswer answer;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        if (gAnswers.empty())
            return;
        // With no sink installed the answer is still taken off the queue, and is dropped.
        answer = std::move(gAnswers.front());
        gAnswers.pop_front();
    }
    // Delivered outside the lock: the script may make new requests.
    if (gSink != nullptr && answer.method != nullptr)
        gSink(answer);
}

// A job queues its answer before it is counted as finished, so on return those answers are in
// gAnswers, still to be drained.
void FlushGameCenterRequests()
{
    GetWorker().Flush();
}

int GetQueuedGameCenterAnswerCount()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return int(gAnswers.size());
}
