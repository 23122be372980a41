using System;
using System.Collections.Generic;
using System.IO;
using OrdelEngine;

// The one save manager, made in the first scene and kept across level
// loads. It registers the savables of each level as it starts, restores them
// from the level's state file, and writes a new state file at most once a
// frame when the game logic has asked for a save (saveRequested): the
// records are captured on the main thread, the file is written by the
// worker's thread.
public class SaveGameManager : MonoBehaviour
{
    public static SaveGameManager instance;

    SaveWorker worker;
    readonly Dictionary<SavableKey, SavableBehaviour> savables = new Dictionary<SavableKey, SavableBehaviour>();
    // The registration order, in which records are captured, and its keys.
    readonly List<SavableBehaviour> order = new List<SavableBehaviour>();
    readonly List<SavableKey> orderKeys = new List<SavableKey>();
    // Savables whose capture failed, logged once each until the next registration.
    readonly HashSet<SavableKey> failedCaptures = new HashSet<SavableKey>();
    public bool saveRequested;

    // A second manager steps aside: every level brings its own (so it can be
    // opened directly) while the first one lives on with the game's state,
    // which is the usual case and no fault. An object that holds nothing
    // else goes with it.
    void Awake()
    {
        if (instance != null && instance != this)
        {
            Debug.Log("SaveGameManager: the game's save manager (on \"" + instance.name + "\") carries on; the level's own on \"" +
                      name + "\" stands aside");
            if (GetComponents<Component>().Length <= 2)
                Destroy(gameObject);
            else
                Destroy(this);
            return;
        }
        DontDestroyOnLoad(this);
        GameUtil.Assert(instance == null, "SaveGameManager: a second save manager was set up");
        SaveSerializer.Get();
        SaveFiles.RemoveStaleTemporaries(Application.persistentDataPath);
        worker = new SaveWorker();
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    // A save asked for now is written, then the write is waited for, so the
    // file is whole before the application is suspended or ends.
    void OnApplicationPause(bool paused)
    {
        FlushAndWait();
    }

    void OnApplicationQuit()
    {
        FlushAndWait();
    }

    void FlushAndWait()
    {
        if (worker == null)
            return;
        WaitForWriter();
        SaveIfRequested();
        WaitForWriter();
    }

    void WaitForWriter()
    {
        if (!worker.WaitUntilIdle())
            Debug.LogError("SaveGameManager: the state file is still being written after 10 seconds");
        LogWriteFailure();
    }

    public SaveWorker Worker
    {
        get { return worker; }
    }

    public void RequestSave()
    {
        saveRequested = true;
    }

    // The savables of the level that has just loaded, in the engine's order;
    // only those whose game objects are active now take part.
    public void RegisterAll()
    {
        savables.Clear();
        order.Clear();
        orderKeys.Clear();
        failedCaptures.Clear();
        OrdelEngine.Object[] found = FindObjectsOfType(typeof(SavableBehaviour));
        for (int i = 0; i < found.Length; ++i)
            ((SavableBehaviour)found[i]).Register();
    }

    // A key held already is a fault of the level: the first savable keeps it.
    public void Register(SavableBehaviour savable)
    {
        SavableKey key = savable.GetKeyPair();
        GameUtil.Assert(!savables.ContainsKey(key), "SaveGameManager: the key " + savable.GetKey() + " is registered already");
        if (savables.ContainsKey(key))
        {
            Debug.LogError("SaveGameManager: two savables are " + key + "; the second is not saved");
            return;
        }
        savables.Add(key, savable);
        order.Add(savable);
        orderKeys.Add(key);
    }

    public int RegisteredCount
    {
        get { return order.Count; }
    }

    public bool Load(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kStateSuffix);
        return path != null && LoadFromFile(path);
    }

    public bool LoadAlternate(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kAlternateSuffix);
        return path != null && LoadFromFile(path);
    }

    public bool SaveExists(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kStateSuffix);
        return path != null && File.Exists(path);
    }

    public bool AlternateExists(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kAlternateSuffix);
        return path != null && File.Exists(path);
    }

    // Both state files of the level go. The write in flight is waited for,
    // and a request not yet written for this level is dropped, so that a
    // deleted save never comes back.
    public void DeleteSaveFiles(string levelName)
    {
        string main = StatePath(levelName, SaveFiles.kStateSuffix);
        if (main == null)
            return;
        string alternate = StatePath(levelName, SaveFiles.kAlternateSuffix);
        if (saveRequested && CurrentLevelName() == levelName)
            saveRequested = false;
        WaitForWriter();
        SaveFiles.TryDelete(main);
        SaveFiles.TryDelete(alternate);
    }

    // Performs a requested save, once a frame from the view manager's late
    // update; while the worker is busy the request waits for a later frame.
    public void SaveIfRequested()
    {
        LogWriteFailure();
        if (!saveRequested || worker == null || worker.IsBusy())
            return;
        string levelName = CurrentLevelName();
        if (levelName == null)
        {
            // Nothing names the level (its view manager has gone, as at quit).
            Debug.Log("SaveGameManager: a save was asked for outside a level; it is not written");
            saveRequested = false;
            return;
        }
        SaveFileRoot root = CaptureRoot();
        LevelManager levels = LevelManager.instance;
        if (levels == null || levels.startMode == 0)
        {
            string path = StatePath(levelName, SaveFiles.kStateSuffix);
            if (path != null)
                worker.RequestWrite(root, path);
        }
        saveRequested = false;
    }

    // A new root of every registered savable's record, in registration
    // order. A savable whose capture throws is logged once and left out; the
    // others are saved.
    SaveFileRoot CaptureRoot()
    {
        SaveFileRoot root = new SaveFileRoot();
        root.version = 1;
        for (int i = 0; i < order.Count; ++i)
        {
            SavableBehaviour savable = order[i];
            if (savable == null)
                continue;
            try
            {
                SavableState state = savable.CaptureState();
                if (state != null)
                    root.states.Add(state);
            }
            catch (Exception e)
            {
                SavableKey key = orderKeys[i];
                if (failedCaptures.Add(key))
                    Debug.LogError("SaveGameManager: the state of " + key + " could not be saved: " + e.Message);
            }
        }
        return root;
    }

    public void SaveSnapshot(string snapshotName)
    {
        string folder = SnapshotFolder();
        string fault = SaveFiles.CheckName(snapshotName);
        if (folder == null)
            return;
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: the snapshot is not saved: " + fault);
            return;
        }
        try
        {
            Directory.CreateDirectory(folder);
            SaveFiles.WriteAtomically(folder + snapshotName + SaveFiles.kStateSuffix,
                                      SaveSerializer.Serialize(CaptureRoot()), 0);
        }
        catch (Exception e)
        {
            Debug.LogError("SaveGameManager: the snapshot \"" + snapshotName + "\" could not be written: " + e.Message);
        }
    }

    public string[] ListSnapshots()
    {
        string folder = SnapshotFolder();
        if (folder == null || !Directory.Exists(folder))
            return new string[0];
        try
        {
            string[] files = Directory.GetFiles(folder, SaveFiles.kSnapshotPattern);
            for (int i = 0; i < files.Length; ++i)
                files[i] = Path.GetFileName(files[i]);
            Array.Sort(files, StringComparer.Ordinal);
            return files;
        }
        catch (Exception)
        {
            return new string[0];
        }
    }

    public bool LoadSnapshot(string fileName)
    {
        string path = SnapshotPath(fileName);
        return path != null && LoadFromFile(path);
    }

    public void DeleteSnapshot(string fileName)
    {
        string path = SnapshotPath(fileName);
        if (path != null)
            SaveFiles.TryDelete(path);
    }

    // Restores the registered savables from a state file: the records by
    // key, in file order, the hint registry's last. A file that cannot be
    // read is moved aside (the next save must not replace it unseen) and
    // nothing is restored; a record a savable cannot apply is logged and the
    // others still are.
    public bool LoadFromFile(string path)
    {
        if (worker != null)
            WaitForWriter();
        if (!File.Exists(path))
        {
            Debug.Log("SaveGameManager: no saved state at " + path);
            return false;
        }
        SaveFileRoot root;
        try
        {
            root = SaveSerializer.Deserialize(path);
        }
        catch (Exception e)
        {
            string aside = SaveFiles.SetAside(path);
            Debug.LogError("SaveGameManager: the saved state " + path + " cannot be read (" + InnermostMessage(e) +
                           "); the level starts afresh" + (aside != null ? " and the file is kept as " + aside : ""));
            return false;
        }
        return Restore(root);
    }

    bool Restore(SaveFileRoot root)
    {
        bool restored = true;
        SavableBehaviour registry = null;
        SavableState registryState = null;
        foreach (SavableState state in root.states)
        {
            if (state == null)
                continue;
            SavableBehaviour savable;
            SavableKey key = SavableBehaviour.KeyPairOf(state);
            if (!savables.TryGetValue(key, out savable) || savable == null)
            {
                GameUtil.Assert(false, "SaveGameManager: no savable for the saved key " + SavableBehaviour.KeyOf(state));
                continue;
            }
            if (savable.GetType() == typeof(ActiveObjectRegistry))
            {
                registry = savable;
                registryState = state;
                continue;
            }
            restored &= RestoreOne(savable, state, key, root.version);
        }
        if (registry != null)
            restored &= RestoreOne(registry, registryState, SavableBehaviour.KeyPairOf(registryState), root.version);
        return restored;
    }

    static bool RestoreOne(SavableBehaviour savable, SavableState state, SavableKey key, int version)
    {
        try
        {
            savable.RestoreState(state, version);
            return true;
        }
        catch (Exception e)
        {
            Debug.LogError("SaveGameManager: the saved state of " + key + " could not be restored: " + e.Message);
            return false;
        }
    }

    void LogWriteFailure()
    {
        if (worker == null)
            return;
        string failure = worker.TakeFailure();
        if (failure != null)
            Debug.LogError("SaveGameManager: the state file could not be written, the old one is kept: " + failure);
    }

    static string InnermostMessage(Exception e)
    {
        while (e.InnerException != null)
            e = e.InnerException;
        return e.Message;
    }

    static string CurrentLevelName()
    {
        ViewManager view = ViewManager.instance;
        return view != null ? view.levelName : null;
    }

    // P S name suffix, or null (with an error) when the name is no file name.
    static string StatePath(string levelName, string suffix)
    {
        string fault = SaveFiles.CheckName(levelName);
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: no state file for the level: " + fault);
            return null;
        }
        return Application.persistentDataPath + SaveFiles.Separator + levelName + suffix;
    }

    // P S N S of the current level.
    static string SnapshotFolder()
    {
        string levelName = CurrentLevelName();
        string fault = SaveFiles.CheckName(levelName);
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: no snapshots without a level: " + fault);
            return null;
        }
        return Application.persistentDataPath + SaveFiles.Separator + levelName + SaveFiles.Separator;
    }

    static string SnapshotPath(string fileName)
    {
        string folder = SnapshotFolder();
        string fault = SaveFiles.CheckName(fileName);
        if (folder == null)
            return null;
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: no such snapshot: " + fault);
            return null;
        }
        return folder + fileName;
    }
}
