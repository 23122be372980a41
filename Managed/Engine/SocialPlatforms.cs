using System;

namespace OrdelEngine.SocialPlatforms
{
    // A player of the social platform.
    public interface IUserProfile
    {
        string alias { get; }
        string playerID { get; }
        bool isFriend { get; }
        // 3 when the platform does not say.
        int state { get; }
        Texture2D image { get; }
    }

    // The player signed in on this device.
    public interface ISignedInPlayer : IUserProfile
    {
        IUserProfile[] friends { get; }
        bool authenticated { get; }
        bool underage { get; }
    }

    // The local player's progress on one achievement.
    public interface IAchievement
    {
        string identifier { get; set; }
        double percentComplete { get; set; }
        bool isCompleted { get; }
        bool isHidden { get; }
        DateTime lastReportedDate { get; }
    }

    // How the game describes one of its achievements.
    public interface IAchievementDescription
    {
        string identifier { get; set; }
        string title { get; }
        Texture2D image { get; }
        string achievedDescription { get; }
        string unachievedDescription { get; }
        bool isHidden { get; }
        int maximumPoints { get; }
    }

    // One player's score on a leaderboard.
    public interface IScore
    {
        string category { get; set; }
        long value { get; set; }
        string playerID { get; }
        DateTime date { get; }
        string formattedValue { get; }
        int rank { get; }
    }

    // The entries from `from` (1-based) on, `count` of them.
    public struct Range
    {
        public int from;
        public int count;

        public Range(int fromValue, int valueCount)
        {
            from = fromValue;
            count = valueCount;
        }
    }

    // A leaderboard to load: category, scopes (player scope 0 everyone, 1
    // friends; time scope 0 today, 1 this week, 2 all time), range, and an
    // optional list of players; after the load its scores, the local
    // player's score, the number of entries and the title.
    public interface IScoreBoard
    {
        string category { get; set; }
        int playerScope { get; set; }
        Range range { get; set; }
        int timeScope { get; set; }
        bool loading { get; }
        IScore localPlayerScore { get; }
        uint maxRange { get; }
        IScore[] scores { get; }
        string title { get; }
        string[] playerIDs { get; }
        // Limits the board to these players (then it loads the range (1, 10) of everyone).
        void SetUserFilter(string[] userIDs);
    }

    // A social platform: players, achievements and leaderboards. Every
    // request answers later, on the main thread, through its callback.
    public interface ISocialService
    {
        ISignedInPlayer localPlayer { get; }
        void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback);
        void ReportProgress(string achievementID, double progress, Action<bool> callback);
        void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback);
        void LoadAchievements(Action<IAchievement[]> callback);
        IAchievement NewAchievement();
        void ReportScore(long score, string category, Action<bool> callback);
        void LoadScores(string category, Action<IScore[]> callback);
        IScoreBoard NewLeaderboard();
        void ShowAchievementsUI();
        void ShowLeaderboardUI();
        void Authenticate(ISignedInPlayer player, Action<bool> callback);
        void LoadFriends(ISignedInPlayer player, Action<bool> callback);
        void LoadScores(IScoreBoard board, Action<bool> callback);
        bool IsBoardLoading(IScoreBoard board);
    }

    // The social platform scripts use: the platform's Game Center unless a
    // script sets another.
    public static class Social
    {
        private static ISocialService s_Active;

        public static ISocialService Active
        {
            get
            {
                if (s_Active == null)
                    s_Active = new GameCenter.GameCenterPlatform();
                return s_Active;
            }
            set { s_Active = value; }
        }

        public static ISignedInPlayer localPlayer { get { return Active.localPlayer; } }
    }
}
