// Leaderboard ranking: scopes, ranges and the local player's entry.

#include "External/gamecenter/GameCenterService.h"

#include <gtest/gtest.h>

namespace
{
const int64_t kNow = 10 * 24 * 3600;
// Dates are 32-bit seconds, hence the casts; kNow is only 864000, so nothing is cut off.
const int32_t kHourAgo = int32_t(kNow - 3600);
const int32_t kThreeDaysAgo = int32_t(kNow - 3 * 24 * 3600);
// Ten days before kNow, which is enough to fall outside the last week (7 days) and count under all
// time only.
const int32_t kMonthAgo = 0;

// Five players on "points" (G:1 is the local player, G:2 and G:4 friends)
// and one score of another category.
std::vector<GameCenterScore> Entries()
{
    // Listed by value but not by date within the tie at 40: the later G:2 comes before the earlier
    // G:3. A ranking that kept the input order for equal values would therefore fail.
    return {
        {"points", 50, kMonthAgo, "", "G:5", 0},   {"points", 40, kThreeDaysAgo, "", "G:2", 0},
        {"points", 40, kMonthAgo, "", "G:3", 0},   {"points", 30, kHourAgo, "", "G:1", 0},
        {"points", 10, kHourAgo, "", "G:4", 0},    {"laps", 99, kHourAgo, "", "G:1", 0},
    };
}

// Joins the range into one comparable text, such as "1:G:5 2:G:3"; an empty range gives an empty
// text.
std::string Ranked(const GameCenterLeaderboardResult& result)
{
    std::string text;
    for (const GameCenterScore& score : result.scores)
        text += (text.empty() ? "" : " ") + std::to_string(score.rank) + ":" + score.playerID;
    return text;
}

struct RankCase
{
    const char* name;
    const char* category;
    int32_t from, count, playerScope, timeScope;
    std::vector<std::string> playerIDs;
    const char* ranked;   // rank:player of the range
    uint32_t maxRange;    // entries under the scopes
    // Counted over the whole filtered board, so it stays 4 even when the range shows ranks 1 and 2
    // only.
    int32_t localRank;    // 0: no local score
};
} // namespace

TEST(GameCenterLeaderboard, RanksScopesAndRanges)
{
    // Ranks are counted after filtering: among friends the values are 40, 30 and 10, so G:1 moves
    // from rank 4 to 2. In "chosen players" G:9 has no score and adds no entry, and G:1 is not
    // asked for, so no local score is expected.
    const RankCase cases[] = {
        // Equal values: the earlier score ranks higher.
        {"everyone, all time", "points", 1, 10, 0, 2, {}, "1:G:5 2:G:3 3:G:2 4:G:1 5:G:4", 5, 4},
        {"a middle range", "points", 2, 2, 0, 2, {}, "2:G:3 3:G:2", 5, 4},
        {"the local player outside the range", "points", 1, 2, 0, 2, {}, "1:G:5 2:G:3", 5, 4},
        {"a range reaching past the end", "points", 4, 10, 0, 2, {}, "4:G:1 5:G:4", 5, 4},
        {"a range beyond the board", "points", 6, 10, 0, 2, {}, "", 5, 4},
        {"friends", "points", 1, 10, 1, 2, {}, "1:G:2 2:G:1 3:G:4", 3, 2},
        {"the last day", "points", 1, 10, 0, 0, {}, "1:G:1 2:G:4", 2, 1},
        {"the last week", "points", 1, 10, 0, 1, {}, "1:G:2 2:G:1 3:G:4", 3, 2},
        {"friends of the last day", "points", 1, 10, 1, 0, {}, "1:G:1 2:G:4", 2, 1},
        {"chosen players", "points", 1, 10, 0, 2, {"G:4", "G:3", "G:9"}, "1:G:3 2:G:4", 2, 0},
        {"an empty board", "time", 1, 10, 0, 2, {}, "", 0, 0},
        {"another category", "laps", 1, 10, 0, 2, {}, "1:G:1", 1, 1},
    };
    for (const RankCase& c : cases)
    {
        GameCenterLeaderboardQuery query;
        query.category = c.category;
        query.from = c.from;
        query.count = c.count;
        query.playerScope = c.playerScope;
        query.timeScope = c.timeScope;
        query.playerIDs = c.playerIDs;
        // The time is passed in, so the scopes do not depend on the clock of the machine.
        const GameCenterLeaderboardResult result = RankLeaderboard(query, Entries(), "G:1", {"G:2", "G:4"}, kNow);
        EXPECT_EQ(c.ranked, Ranked(result)) << c.name;
        EXPECT_EQ(c.maxRange, result.maxRange) << c.name;
        EXPECT_EQ(c.localRank != 0, result.hasLocalScore) << c.name;
        if (result.hasLocalScore)
        {
            EXPECT_EQ(c.localRank, result.localScore.rank) << c.name;
            EXPECT_EQ("G:1", result.localScore.playerID) << c.name;
        }
        // Entries() leaves formattedValue empty, so the ranking has to fill it in: 50 becomes
        // "50".
        for (const GameCenterScore& score : result.scores)
            EXPECT_EQ(std::to_string(score.value), score.formattedValue) << c.name;
    }
}

TEST(GameCenterLeaderboard, RangesMustStartAtOneAndHoldOneToAHundred)
{
    struct
    {
        // The start has no upper limit here (500 is accepted); the count is accepted at 1 and 100
        // and refused at 0 and 101.
        int32_t from, count;
        bool valid;
    } cases[] = {{1, 1, true},    {1, 100, true}, {500, 1, true},  {0, 10, false},
                 {-3, 10, false}, {1, 0, false},  {1, -1, false}, {1, 101, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, IsValidLeaderboardRange(c.from, c.count)) << c.from << ", " << c.count;
}
