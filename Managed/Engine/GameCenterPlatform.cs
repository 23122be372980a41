using System;
using System.Runtime.InteropServices;

namespace OrdelEngine.SocialPlatforms.GameCenter
{
    // An achievement as the platform layer fills it (sequential, natural alignment).
    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementData
    {
        public string m_Identifier;
        public double m_PercentCompleted;
        public int m_Completed;
        public int m_Hidden;
        public int m_LastReportedDate;

        public PlayerAchievement ToAchievement()
        {
            DateTime date = new DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind.Utc).AddSeconds(m_LastReportedDate);
            return new PlayerAchievement(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0, date);
        }
    }

    // A score as the platform layer fills it (sequential, natural alignment).
    [StructLayout(LayoutKind.Sequential)]
    public struct GcScoreData
    {
        public string m_Category;
        public long m_Value;
        public int m_Date;
        public string m_FormattedValue;
        public string m_PlayerID;
        public int m_Rank;

        public ScoreEntry ToScoreEntry()
        {
            DateTime date = new DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind.Utc).AddSeconds(m_Date);
            return new ScoreEntry(m_Category, m_Value, m_PlayerID, date, m_FormattedValue, m_Rank);
        }
    }

    // An achievement's description as the platform layer fills it (sequential, natural alignment).
    [StructLayout(LayoutKind.Sequential)]
    public struct GcAchievementDescriptionData
    {
        public string m_Identifier;
        public string m_Title;
        public Texture2D m_Image;
        public string m_AchievedDescription;
        public string m_UnachievedDescription;
        public int m_Hidden;
        public int m_Points;

        public AchievementInfo ToAchievementInfo()
        {
            return new AchievementInfo(m_Identifier, m_Title, m_Image, m_AchievedDescription, m_UnachievedDescription,
                                       m_Hidden != 0, m_Points);
        }
    }

    // How the game describes one of its achievements.
    public class AchievementInfo
    {
        public string identifier;
        public string title;
        public Texture2D image;
        public string achievedDescription;
        public string unachievedDescription;
        public bool isHidden;
        public int maximumPoints;

        public AchievementInfo(string identifier, string title, Texture2D image, string achievedDescription,
                               string unachievedDescription, bool isHidden, int maximumPoints)
        {
            this.identifier = identifier;
            this.title = title;
            this.image = image;
            this.achievedDescription = achievedDescription;
            this.unachievedDescription = unachievedDescription;
            this.isHidden = isHidden;
            this.maximumPoints = maximumPoints;
        }

        public override string ToString()
        {
            return identifier + " - " + title + " - " + achievedDescription + " - " + unachievedDescription + " - " + maximumPoints + " - " + isHidden;
        }
    }

    // A player as the platform layer fills it (sequential, natural alignment).
    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string m_UserName;
        public string m_UserID;
        public int m_IsFriend;
        public Texture2D m_Image;

        public PlayerProfile ToPlayerProfile()
        {
            return new PlayerProfile(m_UserName, m_UserID, m_IsFriend != 0, m_Image);
        }
    }

    // Another player as the platform knows them.
    public class PlayerProfile
    {
        public string alias;
        public string playerID;
        public bool isFriend;
        public Texture2D image;

        public PlayerProfile(string alias, string playerID, bool isFriend, Texture2D image)
        {
            this.alias = alias;
            this.playerID = playerID;
            this.isFriend = isFriend;
            this.image = image;
        }

        public override string ToString()
        {
            return playerID + " - " + alias + " - " + isFriend;
        }
    }

    // One score of a category.
    public class ScoreEntry
    {
        public string category;
        public long value;
        public string playerID;
        public DateTime date;
        public string formattedValue;
        public int rank;

        public ScoreEntry(string category, long value, string playerID, DateTime date, string formattedValue, int rank)
        {
            this.category = category;
            this.value = value;
            this.playerID = playerID;
            this.date = date;
            this.formattedValue = formattedValue;
            this.rank = rank;
        }

        public override string ToString()
        {
            return "Rank: '" + rank + "' Value: '" + value + "' Category: '" + category + "' PlayerID: '" + playerID + "' Date: '" + date + "'";
        }
    }

    // One of the local player's achievements.
    public class PlayerAchievement
    {
        public string identifier;
        public double percentComplete;
        public bool isCompleted;
        public bool isHidden;
        public DateTime lastReportedDate;

        public PlayerAchievement(string identifier, double percentComplete, bool isCompleted, bool isHidden, DateTime lastReportedDate)
        {
            this.identifier = identifier;
            this.percentComplete = percentComplete;
            this.isCompleted = isCompleted;
            this.isHidden = isHidden;
            this.lastReportedDate = lastReportedDate;
        }

        public override string ToString()
        {
            return identifier + " - " + percentComplete + " - " + isCompleted + " - " + isHidden + " - " + lastReportedDate;
        }
    }

    // The local player, scores and achievements of the platform's Game
    // Center. Every request answers later, on the main thread, through the
    // callback given; one callback of each kind is kept (a new request
    // replaces the previous one's). Its calls are described in
    // Runtime/Export/GameCenter.bindings.
    public partial class GameCenterPlatform
    {
        private static Action<bool> s_AuthenticateCallback;
        private static Action<bool> s_ScoreCallback;
        private static Action<bool> s_ProgressCallback;
        private static Action<PlayerAchievement[]> s_AchievementCallback;
        private static Action<bool> s_ResetCallback;
        private static Action<ScoreEntry[]> s_ScoreLoaderCallback;
        private static Action<bool> s_FriendsCallback;
        private static Action<AchievementInfo[]> s_DescriptionCallback;
        private static Action<PlayerProfile[]> s_UsersCallback;
        private static PlayerProfile[] s_UserList = new PlayerProfile[0];
        private static AchievementInfo[] s_DescriptionCache = new AchievementInfo[0];
        private static string[] s_FriendIDs = new string[0];

        // The local player's friends' IDs, as last loaded.
        public static string[] localUserFriends { get { return s_FriendIDs; } }

        // The scores of a category (on this host: the local player's best).
        public static void LoadScores(string category, Action<ScoreEntry[]> callback)
        {
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        // The game's achievement descriptions; an empty array before authentication.
        public static void LoadAchievementDescriptions(Action<AchievementInfo[]> callback)
        {
            if (!Internal_Authenticated())
            {
                callback(new AchievementInfo[0]);
                return;
            }
            s_DescriptionCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        private static void ClearAchievementDescriptions(int size)
        {
            if (s_DescriptionCache.Length != size)
                s_DescriptionCache = new AchievementInfo[size];
        }

        private static void SetAchievementDescription(GcAchievementDescriptionData data, int index)
        {
            if (index >= 0 && index < s_DescriptionCache.Length)
                s_DescriptionCache[index] = data.ToAchievementInfo();
        }

        private static void TriggerAchievementDescriptionCallback()
        {
            if (s_DescriptionCallback == null)
                return;
            if (s_DescriptionCache.Length == 0)
                Debug.Log("No achievement descriptions returned");
            s_DescriptionCallback(s_DescriptionCache);
        }

        // The players of those IDs; an empty array before authentication.
        public static void LoadUsers(string[] userIDs, Action<PlayerProfile[]> callback)
        {
            if (!Internal_Authenticated())
            {
                callback(new PlayerProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(userIDs);
        }

        private static void ClearUsers(int size)
        {
            if (s_UserList.Length != size)
                s_UserList = new PlayerProfile[size];
        }

        private static void SetUser(GcUserProfileData data, int index)
        {
            if (index >= 0 && index < s_UserList.Length)
                s_UserList[index] = data.ToPlayerProfile();
        }

        private static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_UserList);
        }

        public static void LoadFriends(Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        private static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            ScoreEntry[] scores = new ScoreEntry[result == null ? 0 : result.Length];
            for (int i = 0; i < scores.Length; i++)
                scores[i] = result[i].ToScoreEntry();
            s_ScoreLoaderCallback(scores);
        }

        private static void FriendsCallbackWrapper(int result)
        {
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        private static void ClearFriends(int size)
        {
            if (s_FriendIDs.Length != size)
                s_FriendIDs = new string[size];
        }

        private static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        public static bool localUserAuthenticated { get { return Internal_Authenticated(); } }
        public static bool localUserUnderage { get { return Internal_Underage(); } }
        public static string localUserName { get { return Internal_UserName(); } }
        public static string localUserID { get { return Internal_UserID(); } }

        public static void Authenticate(Action<bool> callback)
        {
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public static void ReportScore(long score, string category, Action<bool> callback)
        {
            s_ScoreCallback = callback;
            Internal_ReportScore(score, category);
        }

        public static void ReportProgress(string id, double progress, Action<bool> callback)
        {
            s_ProgressCallback = callback;
            Internal_ReportProgress(id, progress);
        }

        public static void LoadAchievements(Action<PlayerAchievement[]> callback)
        {
            s_AchievementCallback = callback;
            Internal_LoadAchievements();
        }

        // Clears the local player's achievements; the callback says whether they were.
        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_ResetCallback = callback;
            Internal_ResetAllAchievements();
        }

        // Whether completing an achievement shows the platform's banner.
        public static void ShowDefaultAchievementBanner(bool value)
        {
            Internal_ShowDefaultAchievementBanner(value);
        }

        // Called by the engine by name.
        private static void TriggerResetAchievementCallback(int result)
        {
            if (s_ResetCallback != null)
                s_ResetCallback(result == 1);
        }

        private static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback != null)
                s_AuthenticateCallback(result == 1);
        }

        private static void ScoreCallbackWrapper(int result)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(result == 1);
        }

        private static void ProgressCallbackWrapper(int result)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(result == 1);
        }

        private static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementCallback == null)
                return;
            PlayerAchievement[] achievements = new PlayerAchievement[result == null ? 0 : result.Length];
            for (int i = 0; i < achievements.Length; i++)
                achievements[i] = result[i].ToAchievement();
            s_AchievementCallback(achievements);
        }
    }
}
