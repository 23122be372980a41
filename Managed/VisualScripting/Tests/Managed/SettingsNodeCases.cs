using System;
using OrdelEngine;

namespace OrdelTests
{
    // Player preferences, quality settings, application and device nodes.
    public static class SettingsNodeCases
    {
        // Without a connection: disconnected, and the local player's address.
        public static string NetworkStatus()
        {
            NetworkPeerTypeNode peer = new NetworkPeerTypeNode();
            string text;
            peer.Execute(out text);
            NetworkPlayerInfoNode info = new NetworkPlayerInfoNode();
            string ip, externalIP, guid;
            int port, externalPort;
            info.Execute(out ip, out externalIP, out port, out externalPort, out guid);
            return text + " " + peer.Disconnected + peer.Connecting + peer.Server + peer.Client + " " + (ip.Length > 0) +
                " " + port;
        }

        public static string PackedRoundTrip()
        {
            PlayerPrefs.DeleteAll();
            new SetPrefsVector2Node().Execute("v2", new Vector2(1.5f, -2f));
            Vector2 read;
            new GetPrefsVector2Node().Execute("v2", new Vector2(9f, 9f), out read);
            Rect rect;
            new SetPrefsRectNode().Execute("r", new Rect(1f, 2f, 3f, 4f));
            new GetPrefsRectNode().Execute("r", new Rect(), out rect);
            return PlayerPrefs.GetString("v2") + " " + read + " " + PlayerPrefs.GetString("r") + " " + rect;
        }

        // A key never written, and a part that is no number: the default, with one warning each.
        public static string PackedDefaults()
        {
            PlayerPrefs.DeleteAll();
            Vector3 missing;
            new GetPrefsVector3Node().Execute("never", new Vector3(1f, 2f, 3f), out missing);
            PlayerPrefs.SetString("bad", "1|x|3|4");
            Vector4 bad;
            new GetPrefsVector4Node().Execute("bad", new Vector4(5f, 6f, 7f, 8f), out bad);
            return missing + " " + bad;
        }

        public static string Scalars()
        {
            PlayerPrefs.DeleteAll();
            HasPrefsKeyNode has = new HasPrefsKeyNode();
            string before = has.KeyFound + "/" + has.KeyMissing;
            new SetPrefsBoolNode().Execute("flag", true);
            PlayerPrefs.SetInt("seven", 7);
            bool seven;
            new GetPrefsBoolNode().Execute("seven", false, out seven);
            bool unset;
            new GetPrefsBoolNode().Execute("unset", true, out unset);
            int flag = PlayerPrefs.GetInt("flag", -1);
            new SetPrefsIntNode().Execute("i", 4);
            new SetPrefsFloatNode().Execute("f", 0.5f);
            new SetPrefsStringNode().Execute("s", "text");
            int i;
            float f;
            string text;
            new GetPrefsIntNode().Execute("i", 0, out i);
            new GetPrefsFloatNode().Execute("f", 0f, out f);
            new GetPrefsStringNode().Execute("s", "", out text);
            has.Execute("i");
            string after = has.KeyFound + "/" + has.KeyMissing;
            new DeletePrefsKeyNode().Execute("i");
            has.Execute("i");
            string deleted = has.KeyFound.ToString();
            new DeleteAllPrefsNode().Execute();
            has.Execute("s");
            return before + " " + flag + " " + seven + " " + unset + " " + i + " " + f + " "
                   + text + " " + after + " " + deleted + " " + has.KeyFound;
        }

        // Anti-aliasing takes 0, 2, 4 and 8; vertical sync 1 and 2.
        public static string QualitySetters()
        {
            QualitySettings.antiAliasing = 2;
            QualitySettings.vSyncCount = 1;
            new SetAntiAliasingNode().Execute(3);
            int a = QualitySettings.antiAliasing;
            new SetAntiAliasingNode().Execute(8);
            int b = QualitySettings.antiAliasing;
            new SetVSyncCountNode().Execute(0);
            int c = QualitySettings.vSyncCount;
            new SetVSyncCountNode().Execute(2);
            int d = QualitySettings.vSyncCount;
            new SetLodBiasNode().Execute(1.5f);
            float lodBias;
            new GetLodBiasNode().Execute(out lodBias);
            int antiAliasing;
            new GetAntiAliasingNode().Execute(out antiAliasing);
            return a + " " + b + " " + c + " " + d + " " + lodBias + " " + antiAliasing;
        }

        // Out-of-range indexes log once each and change nothing.
        public static string QualityLevels()
        {
            new SetQualityLevelNode().Execute(2, true);
            new SetQualityLevelNode().Execute(-1, true);
            new SetQualityLevelNode().Execute(QualitySettings.names.Length, true);
            int level;
            new GetQualityLevelNode().Execute(out level);
            new IncreaseQualityLevelNode().Execute(false);
            int up = QualitySettings.GetQualityLevel();
            new DecreaseQualityLevelNode().Execute(false);
            string[] names;
            new GetQualityNamesNode().Execute(out names);
            return level + " " + up + " " + QualitySettings.GetQualityLevel() + " " + names.Length;
        }

        public static string FindQualityLevel(string name)
        {
            int index;
            new FindQualityLevelNode().Execute(name, out index);
            return index.ToString();
        }

        public static string FindGood()
        {
            return FindQualityLevel("Good");
        }

        public static string FindEmpty()
        {
            return FindQualityLevel("");
        }

        public static string FindMissing()
        {
            return FindQualityLevel("good");
        }

        public static string ApplicationInfo()
        {
            int levelCount, loadedLevel, streamedBytes, targetFrameRate;
            string loadedLevelName, dataPath, persistentDataPath, temporaryCachePath, srcValue, absoluteURL, host, version;
            bool isEditor, isLoadingLevel, isPlaying, isWebPlayer, webSecurity, runInBackground;
            RuntimePlatform platform;
            SystemLanguage language;
            NetworkReachability reachability;
            ThreadPriority priority;
            new GetApplicationInfoNode().Execute(out levelCount, out loadedLevel, out loadedLevelName, out isEditor,
                                                 out isLoadingLevel, out isPlaying, out isWebPlayer, out streamedBytes,
                                                 out platform, out dataPath, out persistentDataPath, out temporaryCachePath,
                                                 out srcValue, out absoluteURL, out language, out reachability,
                                                 out webSecurity, out host, out runInBackground, out targetFrameRate,
                                                 out priority, out version);
            string model, device;
            new GetDeviceInfoNode().Execute(out model, out device);
            return isPlaying + " " + isEditor + " " + (platform == Application.platform) + " "
                   + (version == Application.ordelVersion) + " " + (dataPath == Application.dataPath) + " "
                   + (model == SystemInfo.deviceModel) + " " + (device == SystemInfo.deviceName) + " "
                   + (targetFrameRate == Application.targetFrameRate);
        }

        // Assets at resource paths (the test adds them): a texture and a prefab.
        public static Texture2D Crate;
        public static GameObject Prefab;

        public static int[] MakeResources()
        {
            Crate = new Texture2D(2, 2);
            Crate.name = "Crate";
            Prefab = Make.Object("Box");
            return new int[] { Crate.GetInstanceID(), Prefab.GetInstanceID() };
        }

        // A texture asked for as a material is absent (with a warning); the
        // prefab comes back itself, not a copy.
        public static string LoadResources()
        {
            Material material;
            new LoadMaterialNode().Execute("Items/Crate", out material);
            Texture2D texture;
            new LoadTexture2DNode().Execute("Items/Crate", out texture);
            GameObject prefab;
            new LoadPrefabNode().Execute("Prefabs/Box", out prefab);
            AudioClip nothing;
            new LoadAudioClipNode().Execute("No/Such", out nothing);
            return (material == null) + " " + (texture == Crate) + " " + (prefab == Prefab) + " " + (nothing == null);
        }
    }
}
