using System.Threading;
using OrdelEngine;
using OrdelEngine.SocialPlatforms;
using OrdelEngine.SocialPlatforms.GameCenter;

namespace OrdelTests
{
    // A script's Game Center session through the social service: each step
    // starts from the previous step's callback. Every callback notes whether
    // it ran on the thread that started the session.
    public static class GameCenterCases
    {
        private static string s_Log = "";
        private static int s_MainThread;
        private static ISocialService s_Social;

        private static void Note(string text)
        {
            s_Log += (s_Log.Length == 0 ? "" : "|") + text + (Thread.CurrentThread.ManagedThreadId == s_MainThread ? "" : " (other thread)");
        }

        private static string Image(Texture2D image)
        {
            return image == null ? "none" : image.width + "x" + image.height;
        }

        private static string Scores(IScore[] scores)
        {
            string text = "";
            foreach (IScore score in scores)
                text += " " + score.rank + ":" + score.playerID + "=" + score.formattedValue;
            return text;
        }

        public static void Start()
        {
            s_Log = "";
            s_MainThread = Thread.CurrentThread.ManagedThreadId;
            s_Social = Social.Active;
            // Before authentication the requests answer at once.
            s_Social.ReportScore(1, "points", delegate(bool reported) { Note("early score " + reported); });
            s_Social.LoadScores(s_Social.NewLeaderboard(), delegate(bool loaded) { Note("early board " + loaded); });
            s_Social.Authenticate(s_Social.localPlayer, delegate(bool authenticated) {
                ISignedInPlayer me = Social.localPlayer;
                Note("authenticated " + authenticated + " " + me.authenticated + " " + me.alias + " " + me.playerID + " " + Image(me.image));
                s_Social.ReportScore(42, "points", delegate(bool reported) {
                    Note("score " + reported);
                    s_Social.ReportProgress("first", 100.0, delegate(bool progressed) {
                        Note("progress " + progressed);
                        s_Social.LoadAchievements(delegate(IAchievement[] achievements) {
                            string text = "achievements " + achievements.Length;
                            foreach (IAchievement achievement in achievements)
                                text += " " + achievement.identifier + " " + achievement.percentComplete + " " + achievement.isCompleted;
                            Note(text);
                            s_Social.LoadScores("points", delegate(IScore[] scores) {
                                Note("best" + Scores(scores));
                                LoadBoards();
                            });
                        });
                    });
                });
            });
        }

        // A range of everyone, then only chosen players, then a refused range.
        private static void LoadBoards()
        {
            IScoreBoard board = s_Social.NewLeaderboard();
            board.category = "points";
            board.range = new Range(1, 2);
            bool before = s_Social.IsBoardLoading(board);
            s_Social.LoadScores(board, delegate(bool loaded) {
                Note("board " + loaded + " " + board.title + " " + board.maxRange + Scores(board.scores) + " local " + board.localPlayerScore.rank + " loading " + board.loading);
                IScoreBoard chosen = s_Social.NewLeaderboard();
                chosen.category = "points";
                chosen.range = new Range(5, 1);
                chosen.playerScope = 1;
                chosen.SetUserFilter(new string[] { "G:3" });
                s_Social.LoadScores(chosen, delegate(bool chosenLoaded) {
                    Note("chosen " + chosenLoaded + Scores(chosen.scores));
                    IScoreBoard refused = s_Social.NewLeaderboard();
                    refused.category = "points";
                    refused.range = new Range(0, 5);
                    s_Social.LoadScores(refused, delegate(bool refusedLoaded) {
                        Note("refused " + refusedLoaded + " " + refused.scores.Length + " loading " + refused.loading);
                        ScreensAndPlayers();
                    });
                });
            });
            Note("loading " + before + " " + board.loading);
        }

        private static void ScreensAndPlayers()
        {
            s_Social.ShowLeaderboardUI();
            Note("screen " + GameCenterPlatform.screenShown);
            s_Social.LoadFriends(s_Social.localPlayer, delegate(bool loaded) {
                string text = "friends " + loaded;
                foreach (IUserProfile friend in Social.localPlayer.friends)
                    text += " " + friend.playerID + " " + friend.alias + " " + friend.isFriend + " " + Image(friend.image);
                Note(text);
                s_Social.LoadAchievementDescriptions(delegate(IAchievementDescription[] descriptions) {
                    string described = "descriptions " + descriptions.Length;
                    foreach (IAchievementDescription d in descriptions)
                        described += " " + d.identifier + " " + d.title + " " + d.achievedDescription + " " + d.maximumPoints + " " + d.isHidden + " " + Image(d.image);
                    Note(described);
                    s_Social.LoadUsers(new string[] { "G:1", "G:3", "G:9" }, delegate(IUserProfile[] users) {
                        string listed = "users " + users.Length;
                        foreach (IUserProfile user in users)
                            listed += " " + user.playerID + " " + user.alias + " " + user.isFriend + " " + Image(user.image);
                        Note(listed);
                        GameCenterPlatform.ResetAllAchievements(delegate(bool reset) { Note("reset " + reset); });
                    });
                });
            });
        }

        // How the platform's records become script objects, and a fresh board.
        public static string Records()
        {
            GcUserProfileData user = new GcUserProfileData();
            user.m_UserName = "Zed";
            user.m_UserID = "G:8";
            user.m_IsFriend = 2;
            IUserProfile profile = user.ToPlayerProfile();
            GcAchievementData data = new GcAchievementData();
            data.m_Identifier = "x";
            data.m_Completed = 2;
            IAchievement achievement = data.ToPlayerAchievement();
            IScoreBoard board = Social.Active.NewLeaderboard();
            return profile.isFriend + " " + profile.state + " " + achievement.lastReportedDate.ToString("yyyy-MM-dd HH:mm:ss")
                + " " + achievement.isCompleted + " " + Social.Active.IsBoardLoading(board) + " " + board.range.from + ","
                + board.range.count + " " + board.playerScope + " " + board.timeScope + " " + board.maxRange;
        }

        public static string Log()
        {
            return s_Log;
        }
    }
}
