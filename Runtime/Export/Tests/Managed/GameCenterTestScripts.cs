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
