// The game's Game Center data file and the ranking of leaderboards.

#include "External/gamecenter/GameCenterService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace
{
const int64_t kDaySeconds = 24 * 60 * 60;

// How far back a time scope reaches (seconds); -1: all time.
int64_t TimeScopeSeconds(int32_t timeScope)
{
    // Scope 0 reaches back one day and scope 1 seven days (7 * 86400 = 604800 seconds); other
    // values fall through to all time.
    if (timeScope == 0)
        return kDaySeconds;
    if (timeScope == 1)
        return 7 * kDaySeconds;
    return -1;
}

bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

// An image named by the data file: a file name inside the file's folder
// (no absolute names, no "..", no empty parts). Empty when there is none.
bool ResolveImage(const nlohmann::json& entry, const std::string& folder, std::string& path, std::string& error)
{
    // A missing "image" gives an empty name, which is accepted. An image of another JSON type
    // throws a JSON exception, which ReadGameCenterData catches.
    const std::string name = entry.value("image", std::string());
    path.clear();
    if (name.empty())
        return true;
    bool bad = name[0] == '/' || name.find('\\') != std::string::npos;
    // Walks the parts between slashes. The "<=" lets a trailing slash be seen: for "img/" the
    // second round starts at 4, equal to the size, finds an empty part and rejects the name. After
    // the last part start is size + 1, which ends the loop.
    for (size_t start = 0; !bad && start <= name.size();)
    {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        bad = part.empty() || part == "..";
        start = end + 1;
    }
    if (bad)
    {
        error = "image '" + name + "' is not a file name inside the data folder";
        return false;
    }
    path = folder.empty() ? name : folder + "/" + name;
    return true;
}
} // namespace

// Positions count from 1. RankLeaderboard does not check the range itself, so
// GameCenterLoadLeaderboard asks here before it ranks.
bool IsValidLeaderboardRange(int32_t from, int32_t count)
{
    return from >= 1 && count >= 1 && count <= kGameCenterMaxRangeCount;
}

// Copies the entries that pass every filter, sorts the copies and numbers them, then cuts out the
// requested range. Ranks therefore refer to the filtered board: the same score can rank 5th
// overall and 1st among friends.
GameCenterLeaderboardResult RankLeaderboard(const GameCenterLeaderboardQuery& query,
                                            const std::vector<GameCenterScore>& entries,
                                            const std::string& localPlayerID,
                                            const std::vector<std::string>& friends, int64_t now)
{
    const int64_t reach = TimeScopeSeconds(query.timeScope);
    std::vector<GameCenterScore> board;
    for (const GameCenterScore& entry : entries)
    {
        if (entry.category != query.category)
            continue;
        // With now = 1000000 and a reach of 86400, entries dated 913600 or later stay; the limit
        // itself is included.
        if (reach >= 0 && int64_t(entry.date) < now - reach)
            continue;
        // The friends scope keeps the local player too, who is not in the friends list.
        if (query.playerScope == 1 && entry.playerID != localPlayerID && !Contains(friends, entry.playerID))
            continue;
        if (!query.playerIDs.empty() && !Contains(query.playerIDs, entry.playerID))
            continue;
        board.push_back(entry);
    }
    // Best first; the earlier of two equal scores ranks higher.
    std::sort(board.begin(), board.end(), [](const GameCenterScore& a, const GameCenterScore& b) {
        if (a.value != b.value)
            return a.value > b.value;
        if (a.date != b.date)
            return a.date < b.date;
        // The player ID settles full ties, so their order does not depend on the order of the
        // input.
        return a.playerID < b.playerID;
    });
    GameCenterLeaderboardResult result;
    // Counts the whole filtered board, not just the part that the range returns.
    result.maxRange = uint32_t(board.size());
    for (size_t i = 0; i < board.size(); ++i)
    {
        GameCenterScore& entry = board[i];
        // Ranks are plain positions, so two equal scores get different ranks.
        entry.rank = int32_t(i + 1);
        entry.formattedValue = std::to_string(entry.value);
        // Taken before the range test, so the local score is reported even when it lies outside
        // the requested range.
        if (entry.playerID == localPlayerID)
        {
            result.hasLocalScore = true;
            result.localScore = entry;
        }
        // From 11 with count 10 keeps i = 10 to 19, which are ranks 11 to 20. The 64-bit sums keep
        // a large from plus count from overflowing.
        if (int64_t(i) >= int64_t(query.from) - 1 && int64_t(i) < int64_t(query.from) - 1 + query.count)
            result.scores.push_back(entry);
    }
    return result;
}

// Parses into a copy and hands it over only at the end, so on failure settings stays as it was and
// error says why. Settings that the file does not hold keep their values; the three lists are
// replaced, and an absent list becomes empty.
bool ReadGameCenterData(const std::string& path, GameCenterSettings& settings, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = "'" + path + "' cannot be read";
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    GameCenterSettings read = settings;
    read.achievementDescriptions.clear();
    read.players.clear();
    read.boards.clear();
    try
    {
        const nlohmann::json json = nlohmann::json::parse(file);
        for (const nlohmann::json& entry : json.value("achievements", nlohmann::json::array()))
        {
            GameCenterAchievementDescription d;
            d.identifier = entry.at("id").get<std::string>();
            d.title = entry.value("title", std::string());
            d.achievedDescription = entry.value("achieved", std::string());
            d.unachievedDescription = entry.value("unachieved", std::string());
            d.hidden = entry.value("hidden", false);
            d.maximumPoints = entry.value("points", 0);
            // The comma operator puts the data file's path in front of ResolveImage's message and
            // then returns false.
            if (!ResolveImage(entry, folder, d.imagePath, error))
                return error = "'" + path + "': " + error, false;
            read.achievementDescriptions.push_back(d);
        }
        for (const nlohmann::json& entry : json.value("players", nlohmann::json::array()))
        {
            GameCenterPlayer p;
            p.playerID = entry.at("id").get<std::string>();
            p.alias = entry.value("alias", std::string());
            p.isFriend = entry.value("friend", false);
            if (!ResolveImage(entry, folder, p.imagePath, error))
                return error = "'" + path + "': " + error, false;
            read.players.push_back(p);
        }
        for (const nlohmann::json& entry : json.value("leaderboards", nlohmann::json::array()))
        {
            GameCenterBoard board;
            board.category = entry.at("category").get<std::string>();
            board.title = entry.value("title", std::string());
            for (const nlohmann::json& score : entry.value("scores", nlohmann::json::array()))
            {
                GameCenterScore s;
                s.category = board.category;
                s.playerID = score.at("player").get<std::string>();
                s.value = score.at("value").get<int64_t>();
                // A score without a date counts as 0, so against the current time only the
                // all-time scope shows it.
                s.date = score.value("date", int32_t(0));
                board.scores.push_back(s);
            }
            read.boards.push_back(board);
        }
    }
    catch (const nlohmann::json::exception& failure)
    {
        error = "'" + path + "' does not hold Game Center data (" + failure.what() + ")";
        return false;
    }
    settings = std::move(read);
    return true;
}
