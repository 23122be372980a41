using OrdelEngine;

namespace OrdelTests
{
    // The plug-in glue as the game's panels and nodes call it.
    public static class PluginCases
    {
        public static void Checkpoint(string name) { TestFlight.CheckpointReached(name); }
        public static void BetaCheckpoint(string name) { BetaTestCheckpoint.ReportCheckpoint(name); }
        public static void Tweet(string text) { Twitter.SendTweet(text); }
        public static bool CanTweet() { return Twitter.CanTweet(); }
        public static bool HasRated() { return AppStoreRating.HasRatedApp(); }
        public static void Rate() { AppStoreRating.RateApp(); }
        public static void NewGamePreferences() { PlayerPrefs.DeleteAll(); }
        public static bool SessionValid() { return FacebookOrdelPlugin.FacebookIsSessionValid(); }
        public static bool LoggingIn() { return FacebookOrdelPlugin.IsLoggingIn(); }
        public static void Login() { FacebookOrdelPlugin.FacebookLogin(); }
        public static void Logout() { FacebookOrdelPlugin.FacebookLogout(); }

        public static string Friends()
        {
            System.Collections.Generic.List<FacebookFriend> friends = FacebookOrdelPlugin.GetFriends();
            return friends == null ? "null" : friends.Count.ToString();
        }

        public static string UserID() { return FacebookOrdelPlugin.GetUserID(); }
        public static void PostRequest(string to, string message) { FacebookOrdelPlugin.PostRequestTo(to, message); }
    }
}
