using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace OrdelEngine.SocialPlatforms.GameCenter
{
    // One leaderboard load of the platform for a ScoreBoard; the platform
    // layer sends the scores to its instance methods by name. The first
    // field is the engine's record of the load.
    // Its calls are described in Runtime/Export/GameCenter.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class GcLeaderboard : IDisposable
    {
        internal IntPtr m_Ptr;
        private ScoreBoard m_Board;

        internal GcLeaderboard(ScoreBoard board)
        {
            m_Board = board;
        }

        ~GcLeaderboard()
        {
            Dispose();
        }

        internal bool Wraps(IScoreBoard board)
        {
            return ReferenceEquals(m_Board, board);
        }

        internal void Load(ScoreBoard board)
        {
            if (board.playerIDs.Length > 0)
                Internal_LoadScoresWithUsers(board.category, board.timeScope, board.playerIDs);
            else
                Internal_LoadScores(board.category, board.range.from, board.range.count, board.playerScope, board.timeScope);
        }

        // Called by the platform layer by name.
        private void SetScores(GcScoreData[] data)
        {
            if (m_Board == null)
                return;
            IScore[] scores = new IScore[data == null ? 0 : data.Length];
            for (int i = 0; i < scores.Length; i++)
                scores[i] = data[i].ToScoreEntry();
            m_Board.SetScores(scores);
        }

        private void SetLocalScore(GcScoreData data)
        {
            if (m_Board != null)
                m_Board.SetLocalPlayerScore(data.ToScoreEntry());
        }

        private void SetMaxRange(uint maxRange)
        {
            if (m_Board != null)
                m_Board.SetMaxRange(maxRange);
        }

        private void SetTitle(string title)
        {
            if (m_Board != null)
                m_Board.SetTitle(title);
        }
    }

    // The platform's Game Center as the social service of scripts. Every
    // request answers later, on the main thread, through the callback given;
    // one callback of each kind is kept (a new request replaces the previous
    // one's, and it stays after it ran). Its calls are described in
    // Runtime/Export/GameCenter.bindings.
    public partial class GameCenterPlatform : ISocialService
    {
        private const string kAuthenticateFirst = "You need to authenticate the local player before using this call";

        private static Action<bool> s_AuthenticateCallback;
        private static Action<bool> s_FriendsCallback;
        private static Action<IUserProfile[]> s_UsersCallback;
        private static Action<IAchievementDescription[]> s_DescriptionsCallback;
        private static Action<IAchievement[]> s_AchievementsCallback;
        private static Action<bool> s_ProgressCallback;
        private static Action<bool> s_ScoreCallback;
        private static Action<IScore[]> s_ScoreLoaderCallback;
        private static Action<bool> s_LeaderboardCallback;
        private static Action<bool> s_ResetCallback;

        private static AchievementInfo[] s_DescriptionCache = new AchievementInfo[0];
        private static IUserProfile[] s_FriendList = new IUserProfile[0];
        private static IUserProfile[] s_UserList = new IUserProfile[0];
        private static SignedInPlayer s_LocalPlayer;
        private static List<GcLeaderboard> s_Leaderboards = new List<GcLeaderboard>();

        public ISignedInPlayer localPlayer
        {
            get
            {
                if (s_LocalPlayer == null)
                    s_LocalPlayer = new SignedInPlayer();
                bool authenticated = Internal_Authenticated();
                if (authenticated && s_LocalPlayer.playerID == PlayerProfile.kDefaultPlayerID)
                    PopulateLocalPlayer();
                // The player signed out on the platform: requests need a new authentication.
                if (!authenticated && s_LocalPlayer.authenticated)
                    s_LocalPlayer.SetAuthenticated(false);
                return s_LocalPlayer;
            }
        }

        // Whether one of the platform's screens (achievements, leaderboard) is
        // shown; the game goes on under it.
        public static bool screenShown { get { return Internal_ScreenShown(); } }

        public void Authenticate(ISignedInPlayer player, Action<bool> callback)
        {
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ISignedInPlayer player, Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            if (!RequireAuthentication())
            {
                callback(new IUserProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(userIDs);
        }

        public void ReportProgress(string achievementID, double progress, Action<bool> callback)
        {
            if (!RequireAuthentication())
            {
                callback(false);
                return;
            }
            s_ProgressCallback = callback;
            Internal_ReportProgress(achievementID, progress);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!RequireAuthentication())
            {
                callback(new IAchievementDescription[0]);
                return;
            }
            s_DescriptionsCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!RequireAuthentication())
            {
                callback(new IAchievement[0]);
                return;
            }
            s_AchievementsCallback = callback;
            Internal_LoadAchievements();
        }

        public IAchievement NewAchievement()
        {
            return new PlayerAchievement();
        }

        public void ReportScore(long score, string category, Action<bool> callback)
        {
            if (!RequireAuthentication())
            {
                callback(false);
                return;
            }
            s_ScoreCallback = callback;
            Internal_ReportScore(score, category);
        }

        // The best score of the category.
        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!RequireAuthentication())
            {
                callback(new IScore[0]);
                return;
            }
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        public IScoreBoard NewLeaderboard()
        {
            return new ScoreBoard();
        }

        // The board's range of scores under its scopes (or of its players);
        // the callback says whether they were loaded.
        public void LoadScores(IScoreBoard board, Action<bool> callback)
        {
            if (!RequireAuthentication())
            {
                callback(false);
                return;
            }
            s_LeaderboardCallback = callback;
            ScoreBoard scoreBoard = (ScoreBoard)board;
            GcLeaderboard leaderboard = new GcLeaderboard(scoreBoard);
            s_Leaderboards.Add(leaderboard);
            leaderboard.Load(scoreBoard);
        }

        public bool IsBoardLoading(IScoreBoard board)
        {
            if (!Internal_Authenticated())
                return false;
            ScoreBoard scoreBoard = (ScoreBoard)board;
            foreach (GcLeaderboard leaderboard in s_Leaderboards)
                if (leaderboard.Wraps(scoreBoard))
                    return leaderboard.Loading();
            return false;
        }

        public void ShowAchievementsUI()
        {
            Internal_ShowAchievementsUI();
        }

        public void ShowLeaderboardUI()
        {
            Internal_ShowLeaderboardUI();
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

        private bool RequireAuthentication()
        {
            if (localPlayer.authenticated)
                return true;
            Debug.Log(kAuthenticateFirst);
            return false;
        }

        private static void PopulateLocalPlayer()
        {
            s_LocalPlayer.SetAuthenticated(Internal_Authenticated());
            s_LocalPlayer.SetAlias(Internal_UserName());
            s_LocalPlayer.SetPlayerID(Internal_UserID());
            s_LocalPlayer.SetUnderage(Internal_Underage());
            s_LocalPlayer.SetImage(Internal_UserImage());
        }

        private static void StoreInArray(GcUserProfileData data, IUserProfile[] array, int index)
        {
            if (index >= 0 && index < array.Length)
                array[index] = data.ToPlayerProfile();
            else
                Debug.Log("Index " + index + " is outside the player list of " + array.Length);
        }

        private static void SetProfileImage(IUserProfile[] array, Texture2D texture, int index)
        {
            if (index >= 0 && index < array.Length && array[index] is PlayerProfile)
            {
                ((PlayerProfile)array[index]).SetImage(texture);
                return;
            }
            Debug.Log("Failed to set a player's image");
            Debug.Log("Index " + index + " is outside the player list of " + array.Length);
        }

        // Called by the engine by name, on the main thread.
        private static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback == null)
                return;
            if (s_LocalPlayer == null)
                s_LocalPlayer = new SignedInPlayer();
            PopulateLocalPlayer();
            s_AuthenticateCallback(result == 1);
        }

        private static void FriendsCallbackWrapper(int result)
        {
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        private static void ClearFriends(int size)
        {
            if (s_FriendList.Length != size)
                s_FriendList = new IUserProfile[size];
        }

        private static void SetFriends(GcUserProfileData data, int index)
        {
            StoreInArray(data, s_FriendList, index);
        }

        private static void SetFriendImage(Texture2D texture, int index)
        {
            SetProfileImage(s_FriendList, texture, index);
        }

        private static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_FriendList != null && s_LocalPlayer != null)
                s_LocalPlayer.SetFriends(s_FriendList);
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        private static void ClearUsers(int size)
        {
            if (s_UserList.Length != size)
                s_UserList = new IUserProfile[size];
        }

        private static void SetUser(GcUserProfileData data, int index)
        {
            StoreInArray(data, s_UserList, index);
        }

        private static void SetUserImage(Texture2D texture, int index)
        {
            SetProfileImage(s_UserList, texture, index);
        }

        private static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_UserList);
        }

        private static void ClearAchievementDescriptions(int size)
        {
            if (s_DescriptionCache.Length != size)
                s_DescriptionCache = new AchievementInfo[size];
        }

        private static void SetAchievementDescription(GcAchievementDescriptionData data, int index)
        {
            s_DescriptionCache[index] = data.ToAchievementInfo();
        }

        private static void SetAchievementDescriptionImage(Texture2D texture, int index)
        {
            if (index < 0 || index >= s_DescriptionCache.Length || s_DescriptionCache[index] == null)
            {
                Debug.Log("Achievement description image index " + index + " is out of range");
                return;
            }
            s_DescriptionCache[index].SetImage(texture);
        }

        private static void TriggerAchievementDescriptionCallback()
        {
            if (s_DescriptionsCallback == null || s_DescriptionCache == null)
                return;
            if (s_DescriptionCache.Length == 0)
                Debug.Log("No achievement descriptions returned");
            s_DescriptionsCallback(s_DescriptionCache);
        }

        private static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementsCallback == null)
                return;
            if (result == null || result.Length == 0)
                Debug.Log("No achievements returned");
            IAchievement[] achievements = new IAchievement[result == null ? 0 : result.Length];
            for (int i = 0; i < achievements.Length; i++)
                achievements[i] = result[i].ToPlayerAchievement();
            s_AchievementsCallback(achievements);
        }

        private static void ProgressCallbackWrapper(int result)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(result == 1);
        }

        private static void ScoreCallbackWrapper(int result)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(result == 1);
        }

        private static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            IScore[] scores = new IScore[result == null ? 0 : result.Length];
            for (int i = 0; i < scores.Length; i++)
                scores[i] = result[i].ToScoreEntry();
            s_ScoreLoaderCallback(scores);
        }

        private static void LeaderboardCallbackWrapper(int result)
        {
            if (s_LeaderboardCallback != null)
                s_LeaderboardCallback(result == 1);
        }

        private static void TriggerResetAchievementCallback(int result)
        {
            if (s_ResetCallback != null)
                s_ResetCallback(result == 1);
        }
    }
}
