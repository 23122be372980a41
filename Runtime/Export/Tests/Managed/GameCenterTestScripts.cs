using System.Threading;
using OrdelEngine.SocialPlatforms.GameCenter;

namespace OrdelTests
{
    // A script's Game Center session: authenticate, report a score, complete an
    // achievement and load the achievements, each step started from the
    // previous step's callback. Every callback notes whether it ran on the
    // thread that started the session.
    public static class GameCenterCases
    {
        private static string s_Log = "";
        private static int s_MainThread;

        private static void Note(string text)
        {
            s_Log += (s_Log.Length == 0 ? "" : "|") + text + (Thread.CurrentThread.ManagedThreadId == s_MainThread ? "" : " (other thread)");
        }

        public static void Start()
        {
            s_Log = "";
            s_MainThread = Thread.CurrentThread.ManagedThreadId;
            GameCenterPlatform.Authenticate(delegate(bool authenticated) {
                Note("authenticated " + authenticated + " " + GameCenterPlatform.localUserName);
                GameCenterPlatform.ReportScore(42, "points", delegate(bool reported) {
                    Note("score " + reported);
                    GameCenterPlatform.ReportProgress("first", 100.0, delegate(bool progressed) {
                        Note("progress " + progressed);
                        GameCenterPlatform.LoadAchievements(delegate(PlayerAchievement[] achievements) {
                            string text = "achievements " + achievements.Length;
                            foreach (PlayerAchievement achievement in achievements)
                                text += " " + achievement.identifier + " " + achievement.percentComplete + " " + achievement.isCompleted;
                            Note(text);
                            LoadScoresResetAndFriends();
                        });
                    });
                });
            });
        }

        // The best score comes back as a score entry, the reset clears the
        // achievements, and the local player has no friends.
        private static void LoadScoresResetAndFriends()
        {
            GameCenterPlatform.LoadScores("points", delegate(ScoreEntry[] scores) {
                string text = "scores " + scores.Length;
                foreach (ScoreEntry score in scores)
                    text += " " + score.category + " " + score.value + " " + score.formattedValue + " " + score.rank + " " + score.playerID;
                Note(text);
                GameCenterPlatform.ResetAllAchievements(delegate(bool reset) {
                    Note("reset " + reset);
                    GameCenterPlatform.LoadFriends(delegate(bool loaded) {
                        Note("friends " + loaded + " " + GameCenterPlatform.localUserFriends.Length);
                        GameCenterPlatform.LoadAchievementDescriptions(delegate(AchievementInfo[] descriptions) {
                            string described = "descriptions " + descriptions.Length;
                            foreach (AchievementInfo d in descriptions)
                                described += " " + d.identifier + " " + d.title + " " + d.achievedDescription + " " + d.maximumPoints + " " + d.isHidden;
                            Note(described);
                            GameCenterPlatform.LoadUsers(new string[] { "G:1", "G:9" }, delegate(PlayerProfile[] users) {
                                string listed = "users " + users.Length;
                                foreach (PlayerProfile user in users)
                                    listed += " " + user.playerID + " " + user.alias + " " + user.isFriend;
                                Note(listed);
                            });
                        });
                    });
                });
            });
        }

        public static string Log()
        {
            return s_Log;
        }
    }
}
