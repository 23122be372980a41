using System;
using OrdelEngine;

// Nodes whose work completes after the call: levels loaded by name or index,
// at once or asynchronously (Loaded), and resources cloned into the scene
// (Spawned on the next Update).

// Resource paths as the resource loader takes them: '/' between parts, no
// leading or trailing separator, and a leading project "Assets/" or
// "Resources/" folder (either case) dropped once each.
internal static class ResourcePath
{
    private const char Separator = '/';
    private const char Alternative = '\\';
    private static readonly string[] AssetFolders = { "Assets/", "assets/" };
    private static readonly string[] ResourceFolders = { "Resources/", "resources/" };

    public static string Of(string folder, string name)
    {
        string cleanName = Trimmed(name);
        string cleanFolder = Trimmed(folder);
        cleanFolder = WithoutPrefix(WithoutPrefix(cleanFolder, AssetFolders), ResourceFolders);
        if (cleanFolder == "Assets" || cleanFolder == "assets" || cleanFolder == "Resources" || cleanFolder == "resources")
            cleanFolder = "";
        return string.IsNullOrEmpty(cleanFolder) ? cleanName : cleanFolder + Separator + cleanName;
    }

    private static string Trimmed(string text)
    {
        if (string.IsNullOrEmpty(text))
            return text;
        text = text.Replace(Alternative, Separator);
        if (text.Length > 0 && text[0] == Separator)
            text = text.Substring(1);
        if (text.Length > 0 && text[text.Length - 1] == Separator)
            text = text.Substring(0, text.Length - 1);
        return text;
    }

    private static string WithoutPrefix(string text, string[] prefixes)
    {
        if (string.IsNullOrEmpty(text))
            return text;
        foreach (string prefix in prefixes)
        {
            if (text.StartsWith(prefix, StringComparison.Ordinal))
                return text.Substring(prefix.Length);
        }
        return text;
    }
}

// Loads a resource and clones it at a place; Spawned comes on the next Update
// (once, however many spawns came before it).
public abstract class SpawnNode : ActionNode
{
    private readonly HandlerList<EventArgs> spawned = new HandlerList<EventArgs>();
    private bool armed;

    public event EventHandler<EventArgs> Spawned
    {
        add { spawned.Add(this, value); }
        remove { spawned.Remove(this, value); }
    }

    public void Update()
    {
        if (!armed)
            return;
        armed = false;
        EventRelay.Raise(spawned, this);
    }

    // Nothing under the path, or no game object there: a warning and no instance.
    protected void Spawn(string resource, string folder, Vector3 position, Quaternion rotation, string instanceName,
                         out GameObject instance, out int instanceId)
    {
        string path = ResourcePath.Of(folder, resource);
        OrdelEngine.Object asset = Resources.Load(path);
        instance = asset != null ? OrdelEngine.Object.Instantiate(asset, position, rotation) as GameObject : null;
        if (asset == null)
            GraphDebugLog(GetType().Name + ": nothing to spawn at \"" + path + "\"", 1);
        if (instance != null && !string.IsNullOrEmpty(instanceName))
            instance.name = instanceName;
        instanceId = instance != null ? instance.GetInstanceID() : 0;
        armed = true;
    }
}

// At the spawn point's position plus the offset, turned as the spawn point.
public class SpawnResourceAtObjectNode : SpawnNode
{
    private bool warned;

    public void Execute(string resource, string folder, GameObject spawnPoint, string instanceName, float offsetX,
                        float offsetY, float offsetZ, out GameObject instance, out int instanceId)
    {
        instance = null;
        instanceId = 0;
        if (NodeSupport.Missing(spawnPoint, ref warned, "SpawnResourceAtObjectNode: no spawn point"))
            return;
        Vector3 position = spawnPoint.transform.position + new Vector3(offsetX, offsetY, offsetZ);
        Spawn(resource, folder, position, spawnPoint.transform.rotation, instanceName, out instance, out instanceId);
    }
}

public class SpawnResourceNode : SpawnNode
{
    public void Execute(string resource, string folder, float x, float y, float z, float rotationX, float rotationY,
                        float rotationZ, float rotationW, string instanceName, out GameObject instance,
                        out int instanceId)
    {
        Spawn(resource, folder, new Vector3(x, y, z), new Quaternion(rotationX, rotationY, rotationZ, rotationW),
              instanceName, out instance, out instanceId);
    }
}

// A level load at once (Loaded during the call) or asynchronous (Loaded from
// the Update that finds it done). Loaded is raised only for a level that
// exists; a missing one is an error.
public abstract class LoadLevelNodeBase : ActionNode
{
    private readonly HandlerList<EventArgs> loaded = new HandlerList<EventArgs>();
    private AsyncOperation operation;
    private bool loading;

    public event EventHandler<EventArgs> Loaded
    {
        add { loaded.Add(this, value); }
        remove { loaded.Remove(this, value); }
    }

    public void Update()
    {
        if (!loading || operation == null || !operation.isDone)
            return;
        loading = false;
        loaded.Raise(this, EventArgs.Empty);
    }

    protected void Load(string level, bool exists, bool replace, bool blocking, Action<bool> now,
                        Func<bool, AsyncOperation> later)
    {
        if (!exists)
        {
            GraphDebugLog(GetType().Name + ": there is no level " + level, 2);
            return;
        }
        if (blocking)
        {
            now(replace);
            loaded.Raise(this, EventArgs.Empty);
            return;
        }
        operation = later(replace);
        loading = operation != null;
    }
}

public class LoadLevelNode : LoadLevelNodeBase
{
    public void Execute(string level, bool replace, bool blocking)
    {
        Load("\"" + level + "\"", !string.IsNullOrEmpty(level) && Application.CanStreamedLevelBeLoaded(level), replace,
             blocking, single => {
                 if (single)
                     Application.LoadLevel(level);
                 else
                     Application.LoadLevelAdditive(level);
             },
             single => single ? Application.LoadLevelAsync(level) : Application.LoadLevelAdditiveAsync(level));
    }
}

public class LoadLevelByIndexNode : LoadLevelNodeBase
{
    public void Execute(int index, bool replace, bool blocking)
    {
        Load(index.ToString(), Application.CanStreamedLevelBeLoaded(index), replace, blocking, single => {
            if (single)
                Application.LoadLevel(index);
            else
                Application.LoadLevelAdditive(index);
        }, single => single ? Application.LoadLevelAsync(index) : Application.LoadLevelAdditiveAsync(index));
    }
}
