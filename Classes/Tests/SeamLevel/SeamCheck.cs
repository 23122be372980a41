using System.IO;
using System.Runtime.InteropServices;
using OrdelEngine;
using OrdelEngine.SocialPlatforms;
using OrdelEngine.SocialPlatforms.GameCenter;

// Drives every connection between the engine's modules and the host from a
// script, frame by frame, and logs "SEAM PASS name" or "SEAM FAIL name: why"
// for each; "SEAM DONE" before it quits. What a script cannot see (pixels of
// grab passes and Graphics.DrawMeshNow, the URL reaching the desktop opener,
// the screenshot matching the frame) the test checks in the run's files.
// The input timeline of the test sends a native message at tick 2, turns the
// device at tick 6, opens a social-network login answer nobody asked for at
// tick 10 and
// loses the drawable at tick 20.
public class SeamCheck : MonoBehaviour
{
    const string kWidthKey = "Screenmanager Resolution Width";
    const string kShot = "seam-shot.png";
    // Taken at twice the screen's size.
    const string kShotDouble = "seam-shot-2x.png";

    int m_Frame;
    int m_LastRendered;
    int m_SkippedFrames;
    int m_NativeValue = -1;
    Mesh m_Cube;
    Material m_Flat;
    int m_HandledLogs;
    bool m_HandlerSawPass;

    // The social-network plug-in's entry, found by name in the player.
    [DllImport("__Internal")]
    static extern int FacebookIsSessionValid();

    static void Report(string name, bool passed, string detail)
    {
        Debug.Log(passed ? "SEAM PASS " + name : "SEAM FAIL " + name + ": " + detail);
    }

    // The engine's log reaches a script's handler while it is registered.
    void HandleLog(string message, string stackTrace, LogType type)
    {
        ++m_HandledLogs;
        m_HandlerSawPass |= type == LogType.Log && message.StartsWith("SEAM PASS quality-textures");
    }

    void Start()
    {
        Application.RegisterLogHandler(HandleLog);
        GameObject grab = GameObject.CreatePrimitive(PrimitiveType.Cube);
        grab.transform.position = new Vector3(-1.2f, -1.5f, 0f);
        grab.renderer.material = new Material(
            "Shader \"Seam/Grab\" { SubShader { Tags { \"Queue\"=\"Transparent\" } GrabPass { } " +
            "Pass { SetTexture [_GrabTexture] { constantColor (0.5,1,0.5,1) combine texture * constant } } } }");
        m_Cube = grab.GetComponent<MeshFilter>().mesh;
        m_Flat = new Material("Shader \"Seam/Flat\" { SubShader { Pass { Color (1,0,1,1) } } }");
        CheckGameCenter();
    }

    // The local Game Center answers over the next frames: a reported score
    // comes back as the category's best (and is stored for the next run),
    // and ranks second on the level's leaderboard behind its other player.
    void CheckGameCenter()
    {
        ISocialService social = Social.Active;
        social.Authenticate(social.localPlayer, delegate(bool authenticated) {
            social.ReportScore(7, "seam", delegate(bool reported) {
                social.LoadScores("seam", delegate(IScore[] best) {
                    bool loaded = best.Length == 1 && best[0].value == 90;
                    Report("game-center", authenticated && reported && loaded,
                           "authenticated " + authenticated + ", reported " + reported + ", scores " + best.Length);
                    CheckLeaderboard(social);
                });
            });
        });
    }

    void CheckLeaderboard(ISocialService social)
    {
        IScoreBoard board = social.NewLeaderboard();
        board.category = "seam";
        social.LoadScores(board, delegate(bool loaded) {
            IScore[] scores = board.scores;
            bool ranked = loaded && scores.Length == 2 && scores[0].playerID == "G:2" && board.localPlayerScore.rank == 2;
            Report("game-center-leaderboard", ranked && board.title == "Seam Board" && board.maxRange == 2,
                   "loaded " + loaded + ", " + board);
        });
    }

    // Drawn after the cameras' loops, with the view cleared: the mesh lands
    // where the camera sees it only when the current camera reaches the draw.
    void OnRenderObject()
    {
        m_LastRendered = m_Frame;
        if (m_Flat == null || m_Cube == null || !m_Flat.SetPass(0))
            return;
        GL.PushMatrix();
        GL.LoadIdentity();
        Graphics.DrawMeshNow(m_Cube, Matrix4x4.TRS(new Vector3(1.2f, -1.5f, 0f), Quaternion.identity, Vector3.one));
        GL.PopMatrix();
    }

    void OnNativeMessage(int value)
    {
        m_NativeValue = value;
    }

    void Update()
    {
        ++m_Frame;
        if (m_Frame > 1 && m_LastRendered != m_Frame - 1)
            ++m_SkippedFrames;
        switch (m_Frame)
        {
            case 1: CheckQualityTextures(); break;
            case 2: ChangeThenExpectRebuild(true); break;
            case 3: ExpectRebuild("surface-rebuild-anti-aliasing", true); ChangeThenExpectRebuild(false); break;
            case 4: ExpectRebuild("surface-rebuild-vsync", true); KeepVSync(); break;
            case 5: ExpectRebuild("surface-kept-when-unchanged", false); break;
            case 6: Report("lod-start", LodProbe.visible == 1, "visible levels " + LodProbe.visible);
                    QualitySettings.maximumLODLevel = 1; break;
            case 8: Report("lod-maximum-level", LodProbe.visible == 2, "visible levels " + LodProbe.visible);
                    QualitySettings.maximumLODLevel = 0; QualitySettings.lodBias = 0.01f; break;
            case 10: Report("lod-bias", LodProbe.visible == 0, "visible levels " + LodProbe.visible);
                     QualitySettings.lodBias = 1f; break;
            case 12: CheckMessageAndOrientation(); Application.CaptureScreenshot(kShot); break;
            case 14: CheckScreenshot(); OpenURLs(); CheckLogHandler(); break;
            case 16: Application.CaptureScreenshot(kShotDouble, 2); break;
            // The timeline closes the screen at tick 26.
            case 22: Social.Active.ShowLeaderboardUI(); break;
            case 24: Report("game-center-screen-shown", GameCenterPlatform.screenShown, "not shown"); break;
            // The opened login answer was not asked for by this game: no session.
            case 30: Report("social-login-unasked", FacebookIsSessionValid() == 0, "a session from an unasked answer");
                     Report("game-center-screen-closed", !GameCenterPlatform.screenShown, "still shown"); break;
            case 40: Finish(); break;
        }
    }

    void CheckQualityTextures()
    {
        Report("device-orientation-start", Input.deviceOrientation == DeviceOrientation.Portrait,
               "orientation " + Input.deviceOrientation);
        QualitySettings.SetQualityLevel(0);
        bool fastest = QualitySettings.masterTextureLimit == 1 &&
                       QualitySettings.anisotropicFiltering == AnisotropicFiltering.Disable;
        QualitySettings.SetQualityLevel(4);
        bool beautiful = QualitySettings.masterTextureLimit == 0 &&
                         QualitySettings.anisotropicFiltering == AnisotropicFiltering.ForceEnable;
        Report("quality-textures", fastest && beautiful, "texture limit " + QualitySettings.masterTextureLimit +
               ", anisotropic " + QualitySettings.anisotropicFiltering);
        QualitySettings.SetQualityLevel(3);
    }

    // The screen stores its size in the preferences when it applies a
    // resolution: a rebuilt surface brings the key back.
    void ChangeThenExpectRebuild(bool antiAliasing)
    {
        PlayerPrefs.DeleteKey(kWidthKey);
        if (antiAliasing)
            QualitySettings.antiAliasing = QualitySettings.antiAliasing == 4 ? 2 : 4;
        else
            QualitySettings.vSyncCount = QualitySettings.vSyncCount == 1 ? 2 : 1;
    }

    void KeepVSync()
    {
        PlayerPrefs.DeleteKey(kWidthKey);
        QualitySettings.vSyncCount = QualitySettings.vSyncCount;
    }

    void ExpectRebuild(string name, bool expected)
    {
        Report(name, PlayerPrefs.HasKey(kWidthKey) == expected, "surface rebuilt: " + PlayerPrefs.HasKey(kWidthKey));
    }

    void CheckMessageAndOrientation()
    {
        Report("native-message", m_NativeValue == 42, "received " + m_NativeValue);
        Report("device-orientation", Input.deviceOrientation == DeviceOrientation.LandscapeLeft,
               "orientation " + Input.deviceOrientation);
    }

    void CheckScreenshot()
    {
        string path = Path.Combine(Application.persistentDataPath, kShot);
        bool written = File.Exists(path);
        byte[] bytes = written ? File.ReadAllBytes(path) : new byte[0];
        bool png = bytes.Length > 8 && bytes[0] == 0x89 && bytes[1] == (byte)'P' && bytes[2] == (byte)'N';
        Report("screenshot", png, written ? "not a PNG file" : "no file at " + path);
    }

    void CheckLogHandler()
    {
        Application.RegisterLogHandler(null);
        Report("log-handler", m_HandlerSawPass && m_HandledLogs > 1, "messages handled " + m_HandledLogs);
    }

    void OpenURLs()
    {
        Application.OpenURL("https://example.org/seam?a=1;b=$(id)&c='x'|y");
        Application.OpenURL("file:///etc/passwd");
    }

    void Finish()
    {
        Report("device-recovery", m_SkippedFrames == 1, "frames not rendered " + m_SkippedFrames);
        Debug.Log("SEAM DONE");
        Application.Quit();
    }
}
