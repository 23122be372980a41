using System;
using OrdelEngine;

// Nodes over the application, the device and the built-in resources, and the
// camera and debugging nodes.

public class GetApplicationInfoNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(out int levelCount, out int loadedLevel, out string loadedLevelName, out bool isEditor,
                        out bool isLoadingLevel, out bool isPlaying, out bool isWebPlayer, out int streamedBytes,
                        out RuntimePlatform platform, out string dataPath, out string persistentDataPath,
                        out string temporaryCachePath, out string srcValue, out string absoluteURL,
                        out SystemLanguage systemLanguage, out NetworkReachability internetReachability,
                        out bool webSecurityEnabled, out string webSecurityHostUrl, out bool runInBackground,
                        out int targetFrameRate, out ThreadPriority backgroundLoadingPriority, out string ordelVersion)
    {
        levelCount = Application.levelCount;
        loadedLevel = Application.loadedLevel;
        loadedLevelName = Application.loadedLevelName;
        isEditor = Application.isEditor;
        isLoadingLevel = Application.isLoadingLevel;
        isPlaying = Application.isPlaying;
        isWebPlayer = Application.isWebPlayer;
        streamedBytes = Application.streamedBytes;
        platform = Application.platform;
        dataPath = Application.dataPath;
        persistentDataPath = Application.persistentDataPath;
        temporaryCachePath = Application.temporaryCachePath;
        srcValue = Application.srcValue;
        absoluteURL = Application.absoluteURL;
        ordelVersion = Application.ordelVersion;
        systemLanguage = Application.systemLanguage;
        internetReachability = Application.internetReachability;
        webSecurityEnabled = Application.webSecurityEnabled;
        webSecurityHostUrl = Application.webSecurityHostUrl;
        backgroundLoadingPriority = Application.backgroundLoadingPriority;
        runInBackground = Application.runInBackground;
        targetFrameRate = Application.targetFrameRate;
    }
}

public class GetDeviceInfoNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(out string model, out string name)
    {
        model = SystemInfo.deviceModel;
        name = SystemInfo.deviceName;
    }
}

public class OpenUrlNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string url)
    {
        Application.OpenURL(url);
    }
}

public class QuitApplicationNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute()
    {
        Application.Quit();
    }
}

// Loads the asset at a path of the built-in resources; anything of another
// type counts as absent, and absent gives a warning.
public abstract class LoadResourceNode<T> : LogicNode where T : OrdelEngine.Object
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string path, out T asset)
    {
        asset = Resources.Load(path) as T;
        if (asset == null)
            GraphDebugLog("No " + typeof(T).Name + " at the resource path \"" + path + "\".", 1);
    }
}

public class LoadAudioClipNode : LoadResourceNode<AudioClip> { }
public class LoadCubemapNode : LoadResourceNode<Cubemap> { }
public class LoadFlareNode : LoadResourceNode<Flare> { }
public class LoadFontNode : LoadResourceNode<Font> { }
public class LoadGuiSkinNode : LoadResourceNode<GUISkin> { }
public class LoadMaterialNode : LoadResourceNode<Material> { }
public class LoadMeshNode : LoadResourceNode<Mesh> { }
public class LoadPhysicMaterialNode : LoadResourceNode<PhysicMaterial> { }
public class LoadPrefabNode : LoadResourceNode<GameObject> { }
public class LoadShaderNode : LoadResourceNode<Shader> { }
public class LoadTextAssetNode : LoadResourceNode<TextAsset> { }
public class LoadTexture2DNode : LoadResourceNode<Texture2D> { }

// The camera of a game object, through its camera component found by name.
internal static class CameraLookup
{
    public static Camera Of(GameObject target)
    {
        Component component = target != null ? target.GetComponent("Camera") : null;
        return component != null ? component.camera : null;
    }
}

public class SetCameraDepthNode : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject target, float depth)
    {
        if (target == null)
            return;
        Camera camera = CameraLookup.Of(target);
        if (!NodeSupport.Missing(camera, ref warnedMissing, "SetCameraDepthNode: " + target.name + " has no camera."))
            camera.depth = depth;
    }
}

// Switches from one camera to another, and can take the active audio
// listener along to the new camera's object.
public class SwitchCameraNode : LogicNode
{
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(GameObject from, GameObject to, bool moveListener)
    {
        if (from == null || to == null)
            return;
        Camera fromCamera = CameraLookup.Of(from);
        Camera toCamera = CameraLookup.Of(to);
        if (NodeSupport.Missing(fromCamera, ref warnedMissing, "SwitchCameraNode: " + from.name + " has no camera.")
            || NodeSupport.Missing(toCamera, ref warnedMissing, "SwitchCameraNode: " + to.name + " has no camera."))
            return;
        fromCamera.enabled = false;
        toCamera.enabled = true;
        AudioListener listener = moveListener ? to.GetComponent<AudioListener>() : null;
        if (listener != null)
            NodeSupport.EnableOnly(listener);
    }
}

// Turns yaw and pitch by two inputs and places the target on a sphere around
// a centre, looking at it.
public class OrbitCameraNode : LogicNode
{
    private float yaw;
    private float pitch;
    private bool warnedMissing;

    public bool Out
    {
        get { return true; }
    }

    public void Execute(Component target, Vector3 centre, float distance, float inputX, float inputY, float speedX,
                        float speedY, bool clamp, float minX, float maxX, float minY, float maxY)
    {
        yaw = yaw + inputX * speedX * distance;
        pitch = pitch - inputY * speedY * distance;
        if (clamp)
        {
            if (maxX >= minX)
                yaw = ClampUp(yaw, minX, maxX);
            if (maxY >= minY)
                pitch = ClampUp(pitch, minY, maxY);
        }
        if (NodeSupport.Missing(target, ref warnedMissing, "OrbitCameraNode: no target to place."))
            return;
        Quaternion rotation = Quaternion.Euler(pitch, yaw, 0f);
        Vector3 position = rotation * new Vector3(0f, 0f, -distance) + centre;
        target.transform.rotation = rotation;
        target.transform.position = position;
    }

    // The lower bound first, then the upper.
    private static float ClampUp(float value, float min, float max)
    {
        if (value < min)
            value = min;
        if (value > max)
            value = max;
        return value;
    }
}

// Logs the time and the name of a breakpoint and requests a pause.
public class LogBreakpointNode : LogicNode
{
    private bool done;

    public bool Done
    {
        get { return done; }
    }

    public void Execute(string name, out float time)
    {
        done = false;
        time = Time.time;
        Debug.Log("Breakpoint at " + time + " s: " + name + ".");
        Debug.Break();
        done = true;
    }
}

// One log line per item between a prefix and a suffix, or one line of the
// prefix and suffix for an empty list.
public class LogObjectsNode : LogicNode
{
    private const string LineEnd = ".";

    public bool Out
    {
        get { return true; }
    }

    public void Execute(object prefix, object[] items, object suffix)
    {
        if (items == null || items.Length == 0)
        {
            Debug.Log(TextOf(prefix) + TextOf(suffix) + LineEnd);
            return;
        }
        for (int i = 0; i < items.Length; ++i)
            Debug.Log(TextOf(prefix) + TextOf(items[i]) + TextOf(suffix) + LineEnd);
    }

    // A missing or destroyed object gives the empty text.
    private static string TextOf(object value)
    {
        if (value == null)
            return "";
        OrdelEngine.Object engineObject = value as OrdelEngine.Object;
        if (!ReferenceEquals(engineObject, null) && engineObject == null)
            return "";
        return value.ToString();
    }
}
