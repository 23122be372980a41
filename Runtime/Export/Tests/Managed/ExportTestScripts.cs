using System;
using System.Globalization;
using System.Runtime.CompilerServices;
using OrdelEngine;

namespace OrdelTests
{
    // Script code the tests run inside the runtime. Each case returns a text
    // the native test compares; exceptions come back as "Type|message".
    public static class Cases
    {
        private static string F(float value) { return value.ToString("R", CultureInfo.InvariantCulture); }
        private static string F2(float value) { return value.ToString("F2", CultureInfo.InvariantCulture); }
        private static string V(Vector3 v) { return F2(v.x) + " " + F2(v.y) + " " + F2(v.z); }
        private static string Q(Quaternion q) { return F2(q.x) + " " + F2(q.y) + " " + F2(q.z) + " " + F2(q.w); }
        private static string R(Rect r) { return F(r.x) + " " + F(r.y) + " " + F(r.width) + " " + F(r.height); }
        private static string B(bool value) { return value ? "true" : "false"; }

        private static string Raised(Action action)
        {
            try
            {
                action();
                return "none";
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        // Vectors and Mathf.
        public static string VectorEqualityAtThreshold()
        {
            Vector3 zero = new Vector3(0f, 0f, 0f);
            Vector3 tiny = new Vector3(1e-5f, 0f, 0f);
            return B(zero == tiny) + " " + B(zero != tiny) + " " + B(new Vector3(1f, 2f, 3f) == new Vector3(1f, 2f, 3.000001f));
        }

        // A game object with a network view and a script with RPC methods;
        // its instance ID.
        public static int MakeRPCTarget()
        {
            RPCTarget.Log = "";
            GameObject go = new GameObject("Target");
            go.AddComponent(typeof(NetworkView));
            go.AddComponent(typeof(RPCTarget));
            return go.GetInstanceID();
        }

        public static string RPCLog()
        {
            return RPCTarget.Log;
        }

        // Registrations the master-server interface refuses, as scripts hear them.
        public static string RefusedRegistrations()
        {
            RPCTarget.Log = "";
            MasterServer.RegisterHost("", "Game", "");
            MasterServer.RegisterHost("Type", "", "");
            MasterServer.RegisterHost("Type", "Game", "");
            return RPCTarget.Log;
        }

        // What scripts see of the multiplayer layer without a connection.
        public static string MasterServerValues()
        {
            string before = MasterServer.ipAddress + ":" + MasterServer.port;
            MasterServer.port = 23467;
            MasterServer.port = 0;
            string after = MasterServer.ipAddress + ":" + MasterServer.port;
            MasterServer.port = 23466;
            MasterServer.ClearHostList();
            return before + " " + after + " " + MasterServer.PollHostList().Length + " " + MasterServer.updateRate;
        }

        public static string NetworkServiceValues()
        {
            string defaults = Network.natFacilitatorPort + " " + Network.connectionTesterPort + " " + Network.proxyPort +
                " " + B(Network.useProxy) + " " + B(Network.useNat);
            Network.proxyIP = "10.1.2.3";
            Network.proxyPort = 12345;
            Network.proxyPassword = "relay";
            string proxy = Network.proxyIP + ":" + Network.proxyPort + " " + Network.proxyPassword;
            Network.proxyIP = "127.0.0.1";
            Network.proxyPort = 10746;
            Network.proxyPassword = "";
            return defaults + " | " + proxy + " | " + Network.Connect(new string[0], 1) + " " + Network.Connect("not a guid") +
                " " + Network.GetAveragePing(Network.player);
        }

        public static string NetworkValues()
        {
            NetworkViewID id = NetworkViewID.unassigned;
            NetworkPlayer player = Network.player;
            return Network.peerType + " " + player + " " + id + " " + B(id == NetworkViewID.unassigned) + " " +
                B(id.Equals(null)) + " " + B(player.Equals(Network.player)) + " " + player.port;
        }

        public static string VectorNaNComparisons()
        {
            Vector3 nan = new Vector3(float.NaN, 0f, 0f);
            object a = nan;
            object b = nan;
            return B(nan == nan) + " " + B(nan != nan) + " " + B(a.Equals(b));
        }

        public static string NormalizeAtThreshold()
        {
            return V(new Vector3(9e-6f, 0f, 0f).normalized) + " | " + V(new Vector3(2e-5f, 0f, 0f).normalized);
        }

        public static string VectorAngles()
        {
            return F(Vector3.Angle(new Vector3(1f, 0f, 0f), Vector3.zero)) + " " + F(Vector3.Angle(Vector3.right, Vector3.left));
        }

        public static string ReflectAndClamp()
        {
            return V(Vector3.Reflect(new Vector3(1f, -1f, 0f), Vector3.up)) + " | " +
                   V(Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 2.5f)) + " | " +
                   V(Vector3.ClampMagnitude(new Vector3(3f, 4f, 0f), 5f));
        }

        public static string VectorIndexOutOfRange()
        {
            Vector3 v = new Vector3(1f, 2f, 3f);
            return Raised(() => { float f = v[3]; }) + " " + Raised(() => { v[-1] = 5f; }) + " " + V(v);
        }

        public static string Approximately()
        {
            return B(Mathf.Approximately(0f, 1e-37f)) + " " + B(Mathf.Approximately(0f, 1e-38f)) + " " +
                   B(Mathf.Approximately(1f, 1.0000001f));
        }

        public static string Rounding()
        {
            return F(Mathf.Round(2.5f)) + " " + F(Mathf.Round(3.5f)) + " " + Mathf.RoundToInt(-2.5f) + " " +
                   Mathf.FloorToInt(1e20f) + " " + Mathf.CeilToInt(-1e20f);
        }

        public static string Angles()
        {
            return F(Mathf.Repeat(-1f, 360f)) + " " + F(Mathf.DeltaAngle(10f, 350f)) + " " + F(Mathf.LerpAngle(350f, 10f, 0.5f));
        }

        public static string SmallMathf()
        {
            return B(Mathf.IsPowerOfTwo(0)) + " " + B(Mathf.IsPowerOfTwo(int.MinValue)) + " " + B(Mathf.IsPowerOfTwo(6)) + " " +
                   F(Mathf.Sign(-0.0f)) + " " + F(Mathf.Clamp(5f, 10f, 0f)) + " " + F(Mathf.Lerp(1f, 3f, 2f)) + " " +
                   F(Mathf.Lerp(1f, 3f, -1f)) + " " + F(Mathf.Min(new float[0])) + " " + F(Mathf.Max(3f, 7f, 5f));
        }

        public static string VectorSlerpClamps()
        {
            Vector3 a = Vector3.right;
            Vector3 b = Vector3.forward;
            return B(Vector3.Slerp(a, b, 1.5f).Equals(Vector3.Slerp(a, b, 1f))) + " " + V(Vector3.Slerp(a, b, 1f));
        }

        // Quaternion and Matrix4x4.
        public static string EulerOfNegativeQuarterTurn()
        {
            return V(Quaternion.AngleAxis(-90f, Vector3.up).eulerAngles);
        }

        public static string QuaternionBasics()
        {
            Quaternion turn = Quaternion.AngleAxis(90f, Vector3.up);
            Quaternion negated = new Quaternion(-turn.x, -turn.y, -turn.z, -turn.w);
            return V(Quaternion.identity * new Vector3(1f, 2f, 3f)) + " | " + V(turn * Vector3.forward) + " | " +
                   Q(Quaternion.AngleAxis(45f, Vector3.zero)) + " | " + B(Quaternion.Euler(0f, 90f, 0f) == turn) + " " +
                   B(turn == negated) + " " + F2(Quaternion.Angle(Quaternion.identity, new Quaternion(0f, 0f, 0f, -1f))) + " | " +
                   Q(Quaternion.Inverse(new Quaternion(1f, 2f, 3f, 4f)));
        }

        public static string QuaternionSlerpClamps()
        {
            Quaternion a = Quaternion.identity;
            Quaternion b = Quaternion.AngleAxis(90f, Vector3.up);
            return B(Quaternion.Slerp(a, b, 2f).Equals(Quaternion.Slerp(a, b, 1f))) + " " +
                   B(Quaternion.Lerp(a, b, -1f).Equals(Quaternion.Lerp(a, b, 0f)));
        }

        public static string ToAngleAxisOfIdentity()
        {
            float angle;
            Vector3 axis;
            Quaternion.identity.ToAngleAxis(out angle, out axis);
            return F(angle) + " " + V(axis);
        }

        public static string LookRotations()
        {
            return Q(Quaternion.LookRotation(Vector3.zero)) + " | " + V(Quaternion.LookRotation(Vector3.up) * Vector3.forward);
        }

        public static string Matrices()
        {
            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, new Vector3(2f, 2f, 2f));
            Matrix4x4 half = Matrix4x4.identity;
            half.m33 = 2f;
            Matrix4x4 m = new Matrix4x4();
            m[1, 1] = 7f;
            return V(trs.MultiplyPoint3x4(new Vector3(1f, 1f, 1f))) + " | " + V(half.MultiplyPoint(new Vector3(2f, 4f, 6f))) + " | " +
                   B(Matrix4x4.Inverse(new Matrix4x4()).Equals(new Matrix4x4())) + " " + B((Matrix4x4.identity * trs).Equals(trs)) + " " +
                   F(m.m11) + " " + F(m[5, 0]) + " " + B(trs.inverse.MultiplyPoint3x4(new Vector3(3f, 4f, 5f)) == Vector3.one) + " | " +
                   Raised(() => { float f = m[16]; }) + " " + Raised(() => { m[-1] = 1f; });
        }

        public static string MatrixRows()
        {
            Matrix4x4 m = Matrix4x4.identity;
            m.SetRow(1, new Vector4(1f, 2f, 3f, 4f));
            Vector4 row = m.GetRow(1);
            Vector4 column = m.GetColumn(1);
            return F(m.m10) + " " + F(m.m11) + " " + F(m.m12) + " " + F(m.m13) + " | " + F(row.w) + " | " + F(column.x) + " " +
                   F(column.y) + " " + F(column.z) + " | " + Raised(() => m.SetRow(4, Vector4.zero));
        }

        // Colours, rectangles, bounds and planes.
        public static string ColorToBytes()
        {
            Color32 c = new Color(1.5f, -0.2f, 0.999f, 0.5f);
            Color32 nan = new Color(float.NaN, 1f, 0f, 1f);
            return c.r + " " + c.g + " " + c.b + " " + c.a + " | " + nan.r;
        }

        public static string Colors()
        {
            Color white = Color.white;
            return F(new Color(1f, 1f, 1f).a) + " " + F((white - white).a) + " " + B(new Color(0.5f, 0.5f, 0.5f, 1f) == Color.gray) + " " +
                   B(new Color(0.500001f, 0.5f, 0.5f, 1f) == Color.gray);
        }

        public static string Rects()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            Rect left = r;
            left.xMin = 4f;
            Rect right = r;
            right.xMax = 4f;
            return B(r.Contains(new Vector2(0f, 0f))) + " " + B(r.Contains(new Vector2(10f, 5f))) + " | " + R(left) + " | " + R(right) +
                   " | " + B(new Rect(0f, 0f, 1f, 1f) == new Rect(0f, 0f, 1f, 1.0000001f));
        }

        public static string BoundsEncapsulate()
        {
            Bounds b = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            b.Encapsulate(new Vector3(3f, 0f, 0f));
            return V(b.min) + " | " + V(b.max) + " | " + V(b.center) + " | " + V(b.extents);
        }

        public static string Planes()
        {
            Plane p = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 5f, 0f));
            return V(p.normal) + " " + F(p.distance);
        }

        public static string Insets()
        {
            RectInsets insets = new RectInsets();
            insets.left = 2;
            insets.right = 3;
            insets.top = 4;
            insets.bottom = 5;
            Rect rect = new Rect(10f, 10f, 100f, 50f);
            return R(insets.Expand(rect)) + " | " + R(insets.Shrink(rect)) + " | " + insets.horizontal + " " + insets.vertical;
        }

        // Random.
        public static string RandomSequence(int seed)
        {
            OrdelEngine.Random.seed = seed;
            string text = "";
            for (int i = 0; i < 4; i++)
                text += OrdelEngine.Random.Range(0, 1000) + " ";
            text += F(OrdelEngine.Random.value) + " " + F(OrdelEngine.Random.Range(3f, 1f)) + " " + OrdelEngine.Random.Range(5, 5);
            return text;
        }

        // Time.
        public static string TimeSetters()
        {
            string text = "";
            Time.timeScale = 0f;
            text += F(Time.timeScale) + " ";
            Time.timeScale = 100f;
            text += F(Time.timeScale) + " ";
            Time.timeScale = -1f;
            text += F(Time.timeScale) + " ";
            Time.timeScale = 1f;
            Time.fixedDeltaTime = 0f;
            text += F(Time.fixedDeltaTime) + " ";
            Time.fixedDeltaTime = 50f;
            text += F(Time.fixedDeltaTime) + " ";
            Time.fixedDeltaTime = 0.02f;
            Time.maximumDeltaTime = 0.1f;
            Time.fixedDeltaTime = 0.5f;
            text += F(Time.maximumDeltaTime) + " ";
            Time.maximumDeltaTime = 0.01f;
            text += F(Time.maximumDeltaTime);
            Time.fixedDeltaTime = 0.02f;
            Time.maximumDeltaTime = 0.3333333f;
            return text;
        }

        public static float DeltaTime() { return Time.deltaTime; }
        public static Vector3 MousePosition() { return Input.mousePosition; }

        // Input.
        public static string KeyQuery(int which, int key)
        {
            return Raised(() =>
            {
                bool result;
                if (which == 0)
                    result = Input.GetKey((KeyCode)key);
                else if (which == 1)
                    result = Input.GetKeyDown((KeyCode)key);
                else if (which == 2)
                    result = Input.GetKeyUp((KeyCode)key);
                else if (which == 3)
                    result = Input.GetMouseButton(key);
                else if (which == 4)
                    result = Input.GetMouseButtonDown(key);
                else
                    result = Input.GetMouseButtonUp(key);
                throw new Exception(B(result));
            }).Replace("System.Exception|", "");
        }

        public static string Touches()
        {
            Touch[] touches = Input.touches;
            string text = touches.Length.ToString();
            foreach (Touch t in touches)
                text += " (" + t.touchId + " " + F(t.position.x) + " " + F(t.position.y) + " " + F(t.positionDelta.x) + " " +
                        F(t.deltaTime) + " " + t.tapCount + " " + t.phase + ")";
            return text + " | " + Raised(() => Input.GetTouch(touches.Length));
        }

        public static string AccelerationEvents()
        {
            AccelerationEvent[] events = Input.accelerationEvents;
            string text = events.Length + " " + V(Input.acceleration);
            foreach (AccelerationEvent e in events)
                text += " (" + V(e.acceleration) + " " + F(e.deltaTime) + ")";
            return text + " | " + Raised(() => Input.GetAccelerationEvent(-1));
        }

        public static string Axes(string name)
        {
            return F(Input.GetAxis(name)) + " " + F(Input.GetAxisRaw(name)) + " " + B(Input.GetButton(name));
        }

        public static string Gyro()
        {
            Gyroscope gyro = Input.gyro;
            gyro.enabled = true;
            return B(object.ReferenceEquals(gyro, Input.gyro));
        }

        public static string Keyboard()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Open("hello", TouchScreenKeyboardType.URL);
            string text = keyboard.text + " " + B(keyboard.done) + " " + B(iPhoneKeyboard.visible);
            keyboard.text = "changed";
            text += " " + keyboard.text;
            keyboard.active = false;
            text += " " + B(iPhoneKeyboard.visible);
            typeof(TouchScreenKeyboard).GetMethod("Destroy", System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
                .Invoke(keyboard, null);
            keyboard.text = "ignored";
            keyboard.active = true;
            return text + " | [" + keyboard.text + "] " + B(keyboard.done);
        }

        public static string Movie(string path)
        {
            return B(Handheld.PlayFullScreenMovie(path, new Color(1f, 0.5f, 0f, 1f), FullScreenMovieControlMode.Hidden,
                                                  FullScreenMovieScalingMode.Fill));
        }

        // Preferences and quality.
        public static void WritePreferences()
        {
            PlayerPrefs.SetInt("level", 7);
            PlayerPrefs.SetFloat("volume", 0.25f);
            PlayerPrefs.SetString("name", "Ordel");
            PlayerPrefs.SetString("empty", "");
            PlayerPrefs.Save();
        }

        public static string ReadPreferences()
        {
            return PlayerPrefs.GetInt("level", 0) + " " + F(PlayerPrefs.GetFloat("volume", 0f)) + " " + PlayerPrefs.GetString("name") +
                   " | " + PlayerPrefs.GetInt("volume", 7) + " " + F(PlayerPrefs.GetFloat("level", 0.5f)) + " " +
                   PlayerPrefs.GetString("level", "default") + " [" + PlayerPrefs.GetString("missing") + "] " + B(PlayerPrefs.HasKey("empty"));
        }

        public static string Quality()
        {
            string text = QualitySettings.names.Length + " ";
            QualitySettings.SetQualityLevel(99);
            text += QualitySettings.GetQualityLevel() + " ";
            QualitySettings.SetQualityLevel(-3);
            text += QualitySettings.GetQualityLevel() + " ";
            QualitySettings.DecreaseLevel(false);
            text += QualitySettings.GetQualityLevel() + " |";
            int[] aa = { 3, 5, 100 };
            foreach (int value in aa)
            {
                QualitySettings.antiAliasing = value;
                text += " " + QualitySettings.antiAliasing;
            }
            QualitySettings.blendWeights = (BlendWeights)3;
            QualitySettings.maximumLODLevel = 12;
            QualitySettings.lodBias = -1f;
            QualitySettings.pixelLightCount = -2;
            return text + " " + (int)QualitySettings.blendWeights + " " + QualitySettings.maximumLODLevel + " " +
                   F(QualitySettings.lodBias) + " " + QualitySettings.pixelLightCount;
        }

        public static string DeletePreferences()
        {
            PlayerPrefs.SetInt("a", 1);
            PlayerPrefs.SetInt("b", 2);
            PlayerPrefs.DeleteKey("a");
            string text = B(PlayerPrefs.HasKey("a")) + " " + B(PlayerPrefs.HasKey("b"));
            PlayerPrefs.DeleteAll();
            return text + " " + B(PlayerPrefs.HasKey("b")) + " " + B(PlayerPrefs.HasKey("level"));
        }

        public static string TextureSettings()
        {
            QualitySettings.masterTextureLimit = 2;
            QualitySettings.anisotropicFiltering = AnisotropicFiltering.ForceEnable;
            string text = QualitySettings.masterTextureLimit + " " + QualitySettings.anisotropicFiltering;
            QualitySettings.masterTextureLimit = 0;
            QualitySettings.anisotropicFiltering = AnisotropicFiltering.Disable;
            return text;
        }

        public static void SetVSyncCount(int count)
        {
            QualitySettings.vSyncCount = count;
        }

        public static int GetVSyncCount()
        {
            return QualitySettings.vSyncCount;
        }

        public static void WriteToConsole()
        {
            typeof(Debug).Assembly.GetType("OrdelEngine.OrdelLogWriter").GetMethod("Install").Invoke(null, null);
            Console.Write("console ");
            Console.Write('x');
            Console.WriteLine(7);
            Console.Out.Flush();
        }

        public static void SetQualityLevel(int level)
        {
            QualitySettings.SetQualityLevel(level);
        }

        // Debug and the log handler.
        public static string lastCondition;
        public static string lastStackTrace;
        public static int lastType = -1;

        public static void RegisterHandler(bool register)
        {
            if (register)
                Application.RegisterLogHandler(Handler);
            else
                Application.RegisterLogHandler(null);
        }

        public static void RegisterThreadedHandler()
        {
            Application.RegisterThreadedLogHandler(Handler);
        }

        private static void Handler(string condition, string stackTrace, LogType type)
        {
            lastCondition = condition;
            lastStackTrace = stackTrace;
            lastType = (int)type;
        }

        private sealed class Texty
        {
            public override string ToString() { return "x"; }
        }

        public static void LogAll(OrdelEngine.Object context)
        {
            Debug.Log(null);
            Debug.Log(42);
            Debug.LogWarning(new Texty());
            Debug.LogError("broken", context);
            Debug.DrawLine(Vector3.zero, Vector3.one);
            Debug.Break();
        }

        public static string LogWarningOfNull()
        {
            return Raised(() => Debug.LogWarning(null));
        }

        public static void ThrowFromScript()
        {
            throw new InvalidOperationException("thrown by a script");
        }

        // Application.
        public static string ApplicationFacts()
        {
            return (int)Application.platform + " " + B(Application.isEditor) + " " + B(Application.isPlayerBuild) + " " +
                   Application.targetFrameRate + " " + Application.ordelVersion + " " + B(Application.HasUserAuthorization((UserAuthorization)3)) +
                   " " + F(Application.GetStreamProgressForLevel(-1)) + " " + F(Application.GetStreamProgressForLevel("anything")) + " " +
                   (Application.dataPath.EndsWith("/Data") ? "data" : Application.dataPath);
        }

        public static void ExternalScripts()
        {
            Application.EvaluateExternalScript("f()");
            Application.EvaluateExternalScript("f();");
            Application.EvaluateExternalScript("");
            Application.CallExternalFunction("g", 1, "a\"b", 2.5f, null);
        }

        public static string ScreenAndSystem()
        {
            Screen.SetResolution(800, 600, true, 60);
            Screen.lockCursor = true;
            Screen.showCursor = false;
            return Screen.width + " " + Screen.height + " " + B(SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.ARGB32)) + " " +
                   B(SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.Depth)) + " " +
                   B(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)99)) + " " +
                   B(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)(-1))) + " " + B(SystemInfo.supportsRenderTextures) + " " +
                   B(SystemInfo.supportsImageEffects) + " " + B(SystemInfo.deviceModel != null && SystemInfo.deviceName != null);
        }

        public static string ScreenWithoutManager()
        {
            try
            {
                return "width " + Screen.width;
            }
            catch (System.InvalidOperationException e)
            {
                return e.Message;
            }
        }

        public static string LevelQueries()
        {
            AsyncOperation op = Application.LoadLevelAsync("Nowhere");
            Application.LoadLevel(3);
            return B(op == null) + " " + Application.levelCount + " " + B(Application.CanStreamedLevelBeLoaded(0)) + " " +
                   B(Application.CanStreamedLevelBeLoaded("Nowhere")) + " " + B(Application.isLoadingLevel);
        }

        public static string LevelNames(string name)
        {
            return B(Application.CanStreamedLevelBeLoaded(name)) + " " + Application.levelCount + " " +
                   F(Application.GetStreamProgressForLevel(Application.levelCount)) + " " + F(Application.GetStreamProgressForLevel(0));
        }

        public static void KeepAcrossLoads(OrdelEngine.Object target)
        {
            Application.DontDestroyOnLoad(target);
        }

        public static string LoadingPriority()
        {
            string text = ((int)Application.backgroundLoadingPriority).ToString();
            Application.backgroundLoadingPriority = ThreadPriority.High;
            text += " " + (int)Application.backgroundLoadingPriority;
            Application.backgroundLoadingPriority = ThreadPriority.Normal;
            return text;
        }

        public static string UserAuthorizationAtStart()
        {
            AsyncOperation op = Application.RequestUserAuthorization(UserAuthorization.WebCam);
            return B(op != null) + " " + B(Application.HasUserAuthorization(UserAuthorization.WebCam | UserAuthorization.Microphone));
        }

        public static string Paths()
        {
            return Application.persistentDataPath + "|" + Application.temporaryCachePath + "|" + Application.streamingAssetsPath;
        }

        public static string RunInBackground(bool value)
        {
            Application.runInBackground = value;
            Application.DontDestroyOnLoad(null);
            return B(Application.runInBackground);
        }

        public static void Screenshot(string name, int size)
        {
            Application.CaptureScreenshot(name, size);
        }

        public static string Quit(bool cancel)
        {
            Application.Quit();
            if (cancel)
                Application.CancelQuit();
            return "";
        }

        public static bool UserAuthorizationDone()
        {
            AsyncOperation op = Application.RequestUserAuthorization((UserAuthorization)1);
            return op != null;
        }

        // TextAsset through a twin.
        public static string TextOf(TextAsset asset)
        {
            return Raised(() => { throw new Exception(asset.text + "|" + asset.bytes.Length); }).Replace("System.Exception|", "");
        }

        public static string NullTextAsset()
        {
            TextAsset asset = null;
            return Raised(() => { string t = asset.text; });
        }
    }

    // An internal call that no module binds: the start-up check finds it.
    public static class Unbound
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Missing();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int BoundElsewhere();
    }

    public class RPCTarget : MonoBehaviour
    {
        public static string Log = "";

        [RPC]
        void Hit(int value, string text, NetworkMessageInfo info, Vector3 where, bool flag)
        {
            Log += "Hit " + value + " " + text + " " + info.sender + " " + info.timestamp + " " + where.y + " " + flag + "|";
        }

        void OnNetworkInstantiate(NetworkMessageInfo info)
        {
            Log += "Instantiated " + info.sender + " " + info.timestamp + "|";
        }

        void OnMasterServerEvent(MasterServerEvent code)
        {
            Log += code + "=" + (int)code + "|";
        }

        void Plain(int value)
        {
            Log += "Plain|";
        }
    }
}
