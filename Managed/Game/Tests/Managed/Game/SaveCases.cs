using System;
using System.IO;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // What the save tests do to the save manager and read back.
    public static class SaveCases
    {
        static SaveGameManager Manager
        {
            get { return SaveGameManager.instance; }
        }

        public static string UserFolder()
        {
            return Application.persistentDataPath;
        }

        public static void LoadLevel(string name)
        {
            Application.LoadLevel(name);
        }

        public static string LoadedLevel()
        {
            return Application.loadedLevelName;
        }

        public static void RegisterAll()
        {
            Manager.RegisterAll();
        }

        public static int Registered()
        {
            return Manager.RegisteredCount;
        }

        public static void RequestSaves(int count)
        {
            for (int i = 0; i < count; ++i)
                Manager.RequestSave();
        }

        public static bool SaveRequested()
        {
            return Manager.saveRequested;
        }

        public static void SaveNow()
        {
            Manager.SaveIfRequested();
        }

        public static int WritesDone()
        {
            return Manager.Worker.WritesDone;
        }

        public static bool WriterBusy()
        {
            return Manager.Worker.IsBusy();
        }

        public static void SlowWrites(int milliseconds)
        {
            SaveWorker.slowWriteMilliseconds = milliseconds;
        }

        public static bool Load(string level)
        {
            return Manager.Load(level);
        }

        public static bool LoadAlternate(string level)
        {
            return Manager.LoadAlternate(level);
        }

        public static bool SaveExists(string level)
        {
            return Manager.SaveExists(level);
        }

        public static void DeleteSaveFiles(string level)
        {
            Manager.DeleteSaveFiles(level);
        }

        public static void SaveSnapshot(string name)
        {
            Manager.SaveSnapshot(name);
        }

        public static string ListSnapshots()
        {
            return string.Join("|", Manager.ListSnapshots());
        }

        public static bool LoadSnapshot(string name)
        {
            return Manager.LoadSnapshot(name);
        }

        public static void DeleteSnapshot(string name)
        {
            Manager.DeleteSnapshot(name);
        }

        public static void SetCounter(string objectName, int value)
        {
            GameObject.Find(objectName).GetComponent<Counter>().value = value;
        }

        public static int GetCounter(string objectName)
        {
            return GameObject.Find(objectName).GetComponent<Counter>().value;
        }

        public static void SetThrower(bool onSave, bool onRestore)
        {
            Thrower thrower = GameObject.Find("Thrower").GetComponent<Thrower>();
            thrower.throwOnSave = onSave;
            thrower.throwOnRestore = onRestore;
        }

        public static void SetUnwritable(bool value)
        {
            GameObject.Find("Thrower").GetComponent<Thrower>().unwritable = value;
        }

        // A file larger than any state file could be, of valid XML.
        public static void WriteHugeStateFile(string level)
        {
            string path = Path.Combine(UserFolder(), level + SaveFiles.kStateSuffix);
            using (StreamWriter writer = new StreamWriter(path))
            {
                writer.Write("<SaveFileRoot><states>");
                string filler = new string(' ', 1024 * 1024);
                for (int i = 0; i < 17; ++i)
                    writer.Write(filler);
                writer.Write("</states><version>1</version></SaveFileRoot>");
            }
        }

        public static void SetStartMode(int mode)
        {
            if (LevelManager.instance != null)
                LevelManager.instance.startMode = mode;
        }

        public static int ManagerCount()
        {
            return OrdelEngine.Object.FindObjectsOfType(typeof(SaveGameManager)).Length;
        }

        public static void AddSecondManager()
        {
            new GameObject("Second Save Manager").AddComponent<SaveGameManager>();
        }

        // The manager goes and a new one starts, as at the next run.
        public static void ReplaceManager()
        {
            GameObject old = SaveGameManager.instance.gameObject;
            OrdelEngine.Object.DestroyImmediate(old);
            new GameObject("Save Manager").AddComponent<SaveGameManager>();
            SaveGameManager.instance.RegisterAll();
        }

        public static bool IsInstance(string objectName)
        {
            return Manager != null && Manager.name == objectName;
        }

        public static string RegistryNames()
        {
            ActiveObjectRegistry registry = ActiveObjectRegistry.instance;
            StringBuilder names = new StringBuilder();
            foreach (ActiveObjectRegistry.HintRecord record in registry.records)
                names.Append(names.Length > 0 ? "|" : "").Append(record.gameObject.name);
            return names.ToString();
        }

        // Writes a state file of the level by hand: the XML text as given.
        public static void WriteStateFile(string level, string text)
        {
            File.WriteAllText(Path.Combine(UserFolder(), level + SaveFiles.kStateSuffix), text);
        }

        // The registered savables' records as the text of a state file.
        public static string CapturedText()
        {
            return new UTF8Encoding(false).GetString(SaveSerializer.Serialize(Manager.CaptureRoot()));
        }

        public static bool LoadFile(string path)
        {
            return Manager.LoadFromFile(path);
        }

        public static string ReadStateFile(string level)
        {
            string path = Path.Combine(UserFolder(), level + SaveFiles.kStateSuffix);
            return File.Exists(path) ? File.ReadAllText(path) : null;
        }

        public static void RemoveUserFiles()
        {
            foreach (string file in Directory.GetFiles(UserFolder()))
                File.Delete(file);
            foreach (string folder in Directory.GetDirectories(UserFolder()))
                Directory.Delete(folder, true);
        }

        public static string UserFiles()
        {
            string[] files = Directory.GetFiles(UserFolder(), "*", SearchOption.AllDirectories);
            for (int i = 0; i < files.Length; ++i)
                files[i] = files[i].Substring(UserFolder().Length + 1);
            Array.Sort(files, StringComparer.Ordinal);
            return string.Join("|", files);
        }
    }
}
