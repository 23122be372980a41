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

        public PlayerAchievement ToPlayerAchievement()
        {
            return new PlayerAchievement(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                         GcDates.FromSeconds(m_LastReportedDate));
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
            return new ScoreEntry(m_Category, m_Value, m_PlayerID, GcDates.FromSeconds(m_Date), m_FormattedValue, m_Rank);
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

    // A player as the platform layer fills it (sequential, natural alignment).
    [StructLayout(LayoutKind.Sequential)]
    public struct GcUserProfileData
    {
        public string m_UserName;
        public string m_UserID;
        public int m_IsFriend;
        public Texture2D m_Image;

        // Only 1 counts as a friend.
        public PlayerProfile ToPlayerProfile()
        {
            return new PlayerProfile(m_UserName, m_UserID, m_IsFriend == 1, PlayerProfile.kUnknownState, m_Image);
        }
    }

    internal static class GcDates
    {
        public static DateTime FromSeconds(int seconds)
        {
            return new DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind.Utc).AddSeconds(seconds);
        }
    }

    public class PlayerAchievement : IAchievement
    {
        private string m_Identifier;
        private double m_PercentComplete;
        private bool m_Completed;
        private bool m_Hidden;
        private DateTime m_LastReportedDate;

        public PlayerAchievement(string identifier, double percentComplete, bool isCompleted, bool isHidden,
                                 DateTime lastReportedDate)
        {
            m_Identifier = identifier;
            m_PercentComplete = percentComplete;
            m_Completed = isCompleted;
            m_Hidden = isHidden;
            m_LastReportedDate = lastReportedDate;
        }

        public PlayerAchievement(string identifier, double percent)
            : this(identifier, percent, false, false, DateTime.MinValue)
        {
        }

        public PlayerAchievement() : this("unknown", 0.0)
        {
        }

        public string identifier { get { return m_Identifier; } set { m_Identifier = value; } }
        public double percentComplete { get { return m_PercentComplete; } set { m_PercentComplete = value; } }
        public bool isCompleted { get { return m_Completed; } }
        public bool isHidden { get { return m_Hidden; } }
        public DateTime lastReportedDate { get { return m_LastReportedDate; } }

        public override string ToString()
        {
            return m_Identifier + " - " + m_PercentComplete + " - " + m_Completed + " - " + m_Hidden + " - " + m_LastReportedDate;
        }
    }

    public class AchievementInfo : IAchievementDescription
    {
        private string m_Identifier;
        private string m_Title;
        private Texture2D m_Image;
        private string m_AchievedDescription;
        private string m_UnachievedDescription;
        private bool m_Hidden;
        private int m_Points;

        public AchievementInfo(string identifier, string title, Texture2D image, string achievedDescription,
                               string unachievedDescription, bool isHidden, int maximumPoints)
        {
            m_Identifier = identifier;
            m_Title = title;
            m_Image = image;
            m_AchievedDescription = achievedDescription;
            m_UnachievedDescription = unachievedDescription;
            m_Hidden = isHidden;
            m_Points = maximumPoints;
        }

        public void SetImage(Texture2D image) { m_Image = image; }
        public string identifier { get { return m_Identifier; } set { m_Identifier = value; } }
        public string title { get { return m_Title; } }
        public Texture2D image { get { return m_Image; } }
        public string achievedDescription { get { return m_AchievedDescription; } }
        public string unachievedDescription { get { return m_UnachievedDescription; } }
        public bool isHidden { get { return m_Hidden; } }
        public int maximumPoints { get { return m_Points; } }

        public override string ToString()
        {
            return m_Identifier + " - " + m_Title + " - " + m_AchievedDescription + " - " + m_UnachievedDescription + " - " + m_Points + " - " + m_Hidden;
        }
    }

    public class ScoreEntry : IScore
    {
        private string m_Category;
        private long m_Value;
        private string m_PlayerID;
        private DateTime m_Date;
        private string m_FormattedValue;
        private int m_Rank;

        // A score of the local player to report: now, not ranked.
        public ScoreEntry(string category, long value)
            : this(category, value, PlayerProfile.kDefaultPlayerID, DateTime.Now, "", -1)
        {
        }

        public ScoreEntry(string category, long value, string playerID, DateTime date, string formattedValue, int rank)
        {
            m_Category = category;
            m_Value = value;
            m_PlayerID = playerID;
            m_Date = date;
            m_FormattedValue = formattedValue;
            m_Rank = rank;
        }

        public string category { get { return m_Category; } set { m_Category = value; } }
        public long value { get { return m_Value; } set { m_Value = value; } }
        public string playerID { get { return m_PlayerID; } }
        public DateTime date { get { return m_Date; } }
        public string formattedValue { get { return m_FormattedValue; } }
        public int rank { get { return m_Rank; } }

        public override string ToString()
        {
            return "Rank: '" + m_Rank + "' Value: '" + m_Value + "' Category: '" + m_Category + "' PlayerID: '" + m_PlayerID + "' Date: '" + m_Date + "'";
        }
    }

    public class PlayerProfile : IUserProfile
    {
        public const string kDefaultPlayerID = "0";
        internal const int kUnknownState = 3;

        protected string m_Alias;
        protected string m_PlayerID;
        protected bool m_Friend;
        protected int m_State;
        protected Texture2D m_Image;

        public PlayerProfile() : this("Uninitialized", kDefaultPlayerID, false, kUnknownState, new Texture2D(32, 32))
        {
        }

        public PlayerProfile(string alias, string playerID, bool isFriend, int state, Texture2D image)
        {
            m_Alias = alias;
            m_PlayerID = playerID;
            m_Friend = isFriend;
            m_State = state;
            m_Image = image;
        }

        public void SetAlias(string alias) { m_Alias = alias; }
        public void SetPlayerID(string playerID) { m_PlayerID = playerID; }
        public void SetImage(Texture2D image) { m_Image = image; }
        public string alias { get { return m_Alias; } }
        public string playerID { get { return m_PlayerID; } }
        public bool isFriend { get { return m_Friend; } }
        public int state { get { return m_State; } }
        public Texture2D image { get { return m_Image; } }

        public override string ToString()
        {
            return m_PlayerID + " - " + m_Alias + " - " + m_Friend + " - " + m_State;
        }
    }

    public class SignedInPlayer : PlayerProfile, ISignedInPlayer
    {
        private IUserProfile[] m_Friends = new IUserProfile[0];
        private bool m_Authenticated;
        private bool m_Underage;

        public void SetFriends(IUserProfile[] friends) { m_Friends = friends; }
        public void SetAuthenticated(bool value) { m_Authenticated = value; }
        public void SetUnderage(bool value) { m_Underage = value; }
        public IUserProfile[] friends { get { return m_Friends; } }
        public bool authenticated { get { return m_Authenticated; } }
        public bool underage { get { return m_Underage; } }
    }

    public class ScoreBoard : IScoreBoard
    {
        private const string kUnnamed = "unknown";

        private IScore m_LocalPlayerScore = new ScoreEntry(kUnnamed, 0);
        private IScore[] m_Scores = new IScore[0];
        private string m_Title = kUnnamed;
        private string[] m_PlayerIDs = new string[0];
        private string m_Category = kUnnamed;
        private uint m_MaxRange;
        private int m_PlayerScope;
        private Range m_Range = new Range(1, 10);
        private int m_TimeScope = 2;

        public void SetLocalPlayerScore(IScore score) { m_LocalPlayerScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }
        public void SetUserFilter(string[] userIDs) { m_PlayerIDs = userIDs == null ? new string[0] : userIDs; }

        public IScore localPlayerScore { get { return m_LocalPlayerScore; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }
        public string[] playerIDs { get { return m_PlayerIDs; } }
        public uint maxRange { get { return m_MaxRange; } }
        // Whether its load is still running on the platform.
        public bool loading { get { return Social.Active.IsBoardLoading(this); } }
        public string category { get { return m_Category; } set { m_Category = value; } }
        public int playerScope { get { return m_PlayerScope; } set { m_PlayerScope = value; } }
        public Range range { get { return m_Range; } set { m_Range = value; } }
        public int timeScope { get { return m_TimeScope; } set { m_TimeScope = value; } }

        public override string ToString()
        {
            return m_Category + " / " + m_Title + " - loading " + loading + " - range " + m_Range.from + ", " + m_Range.count
                + " - max " + m_MaxRange + " - scores " + m_Scores.Length + " - player scope " + m_PlayerScope
                + " - time scope " + m_TimeScope + " - players " + m_PlayerIDs.Length;
        }
    }
}
