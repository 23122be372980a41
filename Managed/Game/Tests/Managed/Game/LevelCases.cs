using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The level manager of the one-room level and the fader it loads behind.
    public static class LevelCases
    {
        static LevelManager Levels
        {
            get { return LevelManager.instance; }
        }

        public static string Progress()
        {
            LevelProgress p = Levels.progress;
            return p.progressMarker + " " + p.highestCompleted + " " + p.nextLevel;
        }

        public static void ReloadProgress() { Levels.LoadProgress(); }
        public static int CurrentLevel() { return Levels.currentLevel; }

        // Progress as a damaged or older preferences file may hold it.
        public static void StoreProgress(int marker, int highestCompleted, int nextLevel)
        {
            PlayerPrefs.SetInt(LevelManager.kMarkerKey, marker);
            PlayerPrefs.SetInt(LevelManager.kHighestCompletedKey, highestCompleted);
            PlayerPrefs.SetInt(LevelManager.kNextLevelKey, nextLevel);
        }
        public static void Erase() { Levels.EraseProgress(); }
        public static bool HasSavedGame() { return Levels.HasSavedGame(); }
        public static void SetStartMode(int mode) { Levels.startMode = mode; }
        public static int StartMode() { return Levels.startMode; }
        public static void SetCurrentLevel(int index) { Levels.currentLevel = index; }
        public static void Complete() { Levels.CompleteLevel(); }
        public static void Continue() { Levels.ContinueGame(); }
        public static void Restart() { Levels.RestartLevel(); }
        public static void Advance() { Levels.AdvanceLevel(); }
        public static void ToMenu() { Levels.ReturnToMenu(); }
        public static int Phase() { return Levels.phase; }
        public static int MenuPage() { return Levels.menuPage; }
        public static bool Loading() { return Levels.loadOperation != null; }
        public static bool HasLoadingImage() { return Levels.loadingImage != null; }

        public static void AddLevel(string sceneName)
        {
            LevelEntry entry = new LevelEntry();
            entry.sceneName = sceneName;
            Levels.levels.Add(entry);
        }

        public static void DropLevel()
        {
            Levels.levels.RemoveAt(Levels.levels.Count - 1);
        }

        // The fader: its state and coverage, and whether it shows an image.
        public static string Fader()
        {
            ScreenFader fader = ScreenFader.instance;
            return fader.state + " " + fader.progress.ToString("0.###", CultureInfo.InvariantCulture) + " " +
                   (fader.overlayImage != null ? "image" : "plain");
        }

        public static void SaveNow()
        {
            SaveGameManager.instance.RequestSave();
        }

        public static void RestartStory()
        {
            ViewManager.instance.Restart();
        }

        // A file of the persistent-data folder by name, and the names there.
        public static void WriteFile(string name)
        {
            System.IO.File.WriteAllText(System.IO.Path.Combine(Application.persistentDataPath, name), "kept");
        }

        public static string Files()
        {
            string[] paths = System.IO.Directory.GetFiles(Application.persistentDataPath);
            string[] names = new string[paths.Length];
            for (int i = 0; i < paths.Length; ++i)
                names[i] = System.IO.Path.GetFileName(paths[i]);
            System.Array.Sort(names, System.StringComparer.Ordinal);
            return string.Join(" ", names);
        }
    }
}
