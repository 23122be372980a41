using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;
using OrdelEngine;

// The one save manager, made in the first scene and kept across level
// loads. At each level start it registers that level's savables and loads them
// from the level's state file; it writes the file again at most once a frame
// when the game logic has asked for a save (saveRequested): the records are
// captured on the main thread, the file is written by the worker's thread.
public class SaveGameManager : MonoBehaviour
{
    public static SaveGameManager instance;

    SaveWorker worker;
    readonly Dictionary<SavableKey, SavableBehaviour> savables = new Dictionary<SavableKey, SavableBehaviour>();
    // The registration order, in which records are captured, and its keys
    // (an array grown by hand: a list of keys has its growth compiled in the
    // first level's first frame, the runtime's images holding no code for
    // lists of game values).
    readonly List<SavableBehaviour> order = new List<SavableBehaviour>();
    SavableKey[] orderKeys = new SavableKey[64];
    // Savables whose capture failed, logged once each until the next registration.
    readonly HashSet<SavableKey> failedCaptures = new HashSet<SavableKey>();
    public bool saveRequested;
    // Whether the missing folder for saved games has been reported.
    bool noFolderReported;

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
        SaveSerializer.PrepareInBackground();
        string folder = SaveFolder();
        if (folder != null)
            SaveFiles.RemoveStaleTemporaries(folder);
        worker = new SaveWorker();
        instance = this;
        StartCoroutine(AwaitSerializer());
    }

    // The serializer made beside the first frame is waited for in the next
    // one: the first frame is shown without it, and every run, on any
    // clock, has made it by the same tick.
    IEnumerator AwaitSerializer()
    {
        yield return null;
        SaveSerializer.Get();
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
        Array.Clear(orderKeys, 0, orderKeys.Length);
        failedCaptures.Clear();
        OrdelEngine.Object[] found = FindObjectsOfType(typeof(SavableBehaviour));
        for (int i = 0; i < found.Length; ++i)
            ((SavableBehaviour)found[i]).Register();
    }

    // A key held already is a fault of the level: the first savable keeps it.
    public void Register(SavableBehaviour savable)
    {
        SavableKey key = savable.GetKeyPair();
        // The assertion's text only when it fails: a level registers hundreds.
        if (savables.ContainsKey(key))
        {
            GameUtil.Assert(false, "SaveGameManager: the key " + savable.GetKey() + " is registered already");
            Debug.LogError("SaveGameManager: two savables are " + key + "; the second is not saved");
            return;
        }
        savables.Add(key, savable);
        if (order.Count == orderKeys.Length)
        {
            SavableKey[] grown = new SavableKey[orderKeys.Length * 2];
            Array.Copy(orderKeys, grown, orderKeys.Length);
            orderKeys = grown;
        }
        orderKeys[order.Count] = key;
        order.Add(savable);
    }

    public int RegisteredCount
    {
        get { return order.Count; }
    }

    // The registered savables, in registration order (not to be changed).
    internal List<SavableBehaviour> Registered
    {
        get { return order; }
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

    // Whatever stands at the path counts, a folder or a pipe as a file: the
    // player is offered to continue, and the load reports it and sets it
    // aside, rather than the game to continue vanishing without a word.
    public bool SaveExists(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kStateSuffix);
        return path != null && SaveFiles.KindOf(path) != SaveFiles.Kind.None;
    }

    public bool AlternateExists(string levelName)
    {
        string path = StatePath(levelName, SaveFiles.kAlternateSuffix);
        return path != null && SaveFiles.KindOf(path) != SaveFiles.Kind.None;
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
    public SaveFileRoot CaptureRoot()
    {
        SaveFileRoot root = new SaveFileRoot();
        root.version = SaveFileRoot.kWrittenVersion;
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
    // read (or is no regular file: a pipe would hold the reader for good),
    // or that a newer build of the game wrote, is moved aside, since the
    // next save must not replace it unseen, and nothing is restored; a
    // record a savable cannot apply is logged and the others still are.
    // What the file holds beside its records' classes, a version this game
    // does not write, records for no savable of the level, and a file with
    // no records at all are reported.
    public bool LoadFromFile(string path)
    {
        if (worker != null)
            WaitForWriter();
        SaveFiles.Kind kind = SaveFiles.KindOf(path);
        if (kind == SaveFiles.Kind.None)
        {
            Debug.Log("SaveGameManager: no saved state at " + path);
            return false;
        }
        SaveFileRoot root = null;
        SaveFileCheck check = null;
        string fault = kind == SaveFiles.Kind.Other ? "it is no regular file" : null;
        if (fault == null)
        {
            try
            {
                root = SaveSerializer.Deserialize(path, out check);
            }
            catch (NewerSaveFileException e)
            {
                KeepNewer(path, e.version);
                return false;
            }
            catch (Exception e)
            {
                fault = Printable(Messages(e));
            }
        }
        if (fault != null)
        {
            string aside = SaveFiles.SetAside(path, SaveFiles.kUnreadableSuffix);
            Debug.LogError("SaveGameManager: the saved state " + path + " cannot be read (" + fault + "); the level starts afresh" +
                           (aside != null ? " and the file is kept as " + aside : ""));
            return false;
        }
        if (check.hasVersion && check.version != SaveFileRoot.kWrittenVersion)
            Debug.LogWarning("SaveGameManager: the saved state " + path + " is of version " + check.version +
                             ", which this game does not write (it writes " + SaveFileRoot.kWrittenVersion +
                             "); it is restored as far as it is sound");
        else if (!check.hasVersion)
            Debug.LogWarning("SaveGameManager: the saved state " + path + " says no version" +
                             (check.versionFault != null ? " (" + Printable(check.versionFault) + ")" : "") +
                             "; this game writes " + SaveFileRoot.kWrittenVersion + ", and it is restored as far as it is sound");
        if (check.fileNotes != null)
            Debug.LogWarning("SaveGameManager: the saved state " + path + " is not all as written: " + Printable(check.fileNotes));
        if (root.states.Count == 0 && savables.Count > 0)
        {
            Debug.LogWarning("SaveGameManager: the saved state " + path + " holds no records; nothing is restored");
            return false;
        }
        return Restore(root, check, path);
    }

    // A later build of the game wrote the file: its records may mean what
    // this one cannot tell, so none is applied, and the file is kept as it
    // is under a name of its own (the next save would replace it).
    static void KeepNewer(string path, int version)
    {
        string aside = SaveFiles.SetAside(path, SaveFiles.kNewerSuffix);
        Debug.LogError("SaveGameManager: the saved state " + path + " is of version " + version + ", newer than this game's (" +
                       SaveFileRoot.kWrittenVersion + "); nothing of it is restored, the level starts afresh" +
                       (aside != null ? " and the file is kept as " + aside : ""));
    }

    bool Restore(SaveFileRoot root, SaveFileCheck check, string path)
    {
        bool restored = true;
        SavableBehaviour registry = null;
        SavableState registryState = null;
        string registryNotes = null;
        List<string> registryKept = null;
        HashSet<SavableKey> seen = new HashSet<SavableKey>();
        StringBuilder strays = null;
        for (int i = 0; i < root.states.Count; ++i)
        {
            SavableState state = root.states[i];
            if (state == null)
                continue;
            string notes = i < check.recordNotes.Count ? check.recordNotes[i] : null;
            List<string> kept = i < check.recordKept.Count ? check.recordKept[i] : null;
            SavableBehaviour savable;
            SavableKey key = SavableBehaviour.KeyPairOf(state);
            if (!savables.TryGetValue(key, out savable) || savable == null)
            {
                GameUtil.Assert(false, "SaveGameManager: no savable for the saved key " + SavableBehaviour.KeyOf(state));
                strays = Append(strays, key.ToString());
                continue;
            }
            if (!seen.Add(key))
                notes = (notes != null ? notes + "; " : "") + "the file holds another record of this savable before it; both are applied";
            if (savable.GetType() == typeof(ActiveObjectRegistry))
            {
                registry = savable;
                registryState = state;
                registryNotes = notes;
                registryKept = kept;
                continue;
            }
            restored &= RestoreOne(savable, state, key, root.version, notes, kept);
        }
        if (registry != null)
            restored &= RestoreOne(registry, registryState, SavableBehaviour.KeyPairOf(registryState), root.version, registryNotes,
                                   registryKept);
        // A level changed since the save no longer has them; said once for the file.
        if (strays != null)
            Debug.Log("SaveGameManager: the saved state " + path + " holds records for no savable of the level, which are skipped: " +
                      Printable(strays.ToString()));
        return restored;
    }

    static bool RestoreOne(SavableBehaviour savable, SavableState state, SavableKey key, int version, string notes,
                           List<string> kept)
    {
        try
        {
            if (kept != null)
                savable.KeepOwnValues(state, kept);
            savable.RestoreChecked(state, version, notes != null ? Printable(notes) : null);
            return true;
        }
        catch (Exception e)
        {
            Debug.LogError("SaveGameManager: the saved state of " + Printable(key.ToString()) + " could not be restored: " +
                           Printable(Messages(e)));
            return false;
        }
    }

    static StringBuilder Append(StringBuilder list, string item)
    {
        if (list == null)
            list = new StringBuilder();
        else
            list.Append(", ");
        return list.Append(item);
    }

    // Every message of the exception and those under it, each once.
    static string Messages(Exception e)
    {
        StringBuilder text = new StringBuilder();
        string last = null;
        for (; e != null; e = e.InnerException)
        {
            string message = (e.Message ?? string.Empty).TrimEnd('.', ' ');
            if (message.Length == 0 || (last != null && last.IndexOf(message, StringComparison.Ordinal) >= 0))
                continue;
            if (text.Length > 0)
                text.Append(": ");
            text.Append(message);
            last = message;
        }
        return text.Length > 0 ? text.ToString() : e == null ? "no reason given" : e.GetType().Name;
    }

    // Text from a file made fit for the log: a control character or a half
    // of a surrogate pair is written as its code.
    static string Printable(string text)
    {
        StringBuilder printable = new StringBuilder(text.Length);
        for (int i = 0; i < text.Length; ++i)
        {
            char c = text[i];
            if (char.IsHighSurrogate(c) && i + 1 < text.Length && char.IsLowSurrogate(text[i + 1]))
            {
                printable.Append(c).Append(text[++i]);
                continue;
            }
            if (char.IsSurrogate(c) || (c < ' ' && c != '\n' && c != '\t'))
                printable.Append("\\u").Append(((int)c).ToString("X4"));
            else
                printable.Append(c);
        }
        return printable.ToString();
    }

    void LogWriteFailure()
    {
        if (worker == null)
            return;
        string failure = worker.TakeFailure();
        if (failure != null)
            Debug.LogError("SaveGameManager: the state file could not be written, the old one is kept: " + failure);
    }

    static string CurrentLevelName()
    {
        ViewManager view = ViewManager.instance;
        return view != null ? view.levelName : null;
    }

    // P: the folder the state files are in, or null when the user folder
    // has none (its Documents could not be made); that is said once, and
    // no path is ever built from an empty folder (it would be the root of
    // the file system).
    string SaveFolder()
    {
        string folder = Application.persistentDataPath;
        if (!string.IsNullOrEmpty(folder))
            return folder;
        if (!noFolderReported)
            Debug.LogError("SaveGameManager: there is no folder for saved games (the user folder's Documents could not be made); " +
                           "the game is not saved");
        noFolderReported = true;
        return null;
    }

    // P S name suffix, or null (with an error) when the name is no file name.
    string StatePath(string levelName, string suffix)
    {
        string fault = SaveFiles.CheckName(levelName);
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: no state file for the level: " + fault);
            return null;
        }
        string folder = SaveFolder();
        return folder != null ? folder + SaveFiles.Separator + levelName + suffix : null;
    }

    // P S N S of the current level.
    string SnapshotFolder()
    {
        string levelName = CurrentLevelName();
        string fault = SaveFiles.CheckName(levelName);
        if (fault != null)
        {
            Debug.LogError("SaveGameManager: no snapshots without a level: " + fault);
            return null;
        }
        string folder = SaveFolder();
        return folder != null ? folder + SaveFiles.Separator + levelName + SaveFiles.Separator : null;
    }

    string SnapshotPath(string fileName)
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
