using System;
using OrdelEngine;

// The level scene's central behaviour. It decides who gets each touch (a
// puzzle item under the finger, which takes the touch or is tapped, or the
// active camera controller), keeps the current view and moves the camera
// between views, holds the input lock scripted sequences take, starts the
// level (the touch router, the level manager and the music when missing,
// the language, the frame rate), and saves once a frame when asked.
public partial class ViewManager : MonoBehaviour
{
    public const string kPlaceholderLevelName = "Unnamed level";
    public const string kDefaultMusicTrack = "Main";
    const KeyCode kDesktopKey = (KeyCode)306;
    const float kHeldBack = 0.01f;

    public static ViewManager instance;

    public InterfaceLink interfaceLink;
    public ControlManagerBase activeController;
    public MessageList controllerTouches;
    public MessageList ownTouches;
    public ViewPoint currentView;
    public ViewPoint controllerView;
    public ViewPoint savedView;
    public InventoryManager inventory;
    public Goggles goggles;
    public ViewPoint pendingView;
    // The view a restored game was left in, entered once the level has started.
    public ViewPoint keptView;
    public AudioSource examineAudio;
    public Transform homeController;
    public string levelName = kPlaceholderLevelName;
    public string musicTrack = kDefaultMusicTrack;
    public LevelCompletePanel endPanel;
    public CompletionPanel altEndPanel;
    public Component endView;
    public OrdelEngine.Object extraReference;
    public OrdelEngine.Object extraReference2;
    public GameObject musicPlayerPrefab;
    public GameObject levelManagerPrefab;
    EventHandler m_KeyPressed;
    EventHandler m_KeyReleased;
    public bool cameraFallback = true;
    public int inputLocks;
    public bool keyHeld;
    public bool advanceRequested;
    public bool redirecting;
    public bool firstUpdate;
    public bool createdLevelManager;
    public float tuning1 = 0.05f;
    public float tuning2 = 98f;
    public float tuning3 = 157f;
    public bool keyInputEnabled = true;

    public event EventHandler KeyPressed
    {
        add { lock (this) m_KeyPressed += value; }
        remove { lock (this) m_KeyPressed -= value; }
    }

    public event EventHandler KeyReleased
    {
        add { lock (this) m_KeyReleased += value; }
        remove { lock (this) m_KeyReleased -= value; }
    }

    public ViewPoint CurrentView
    {
        get { return currentView; }
    }

    public MessageList ControllerMessageList
    {
        get { return controllerTouches; }
    }

    public bool InputLocked
    {
        get { return inputLocks > 0; }
    }

    static bool TouchPlatform()
    {
        int platform = (int)Application.platform;
        return platform == 8 || platform == 11;
    }

    void Awake()
    {
        AddTouchRouter();
        if (GetComponent<SavablePlayerView>() == null)
            gameObject.AddComponent<SavablePlayerView>();
        GameUtil.Assert(interfaceLink != null, "ViewManager: no interface link on " + name);
        if (interfaceLink != null)
            interfaceLink.ready = false;
        createdLevelManager = false;
        if (LevelManager.instance == null && levelManagerPrefab != null)
        {
            Instantiate(levelManagerPrefab);
            createdLevelManager = true;
        }
        instance = this;
        GameUtil.Assert(levelName != kPlaceholderLevelName, "ViewManager: the level on " + name + " has no name");
        GameUtil.Assert(endPanel != null || altEndPanel != null, "ViewManager: no end panel");
        GameUtil.Assert(endView != null, "ViewManager: no end view");
        examineAudio = gameObject.AddComponent<AudioSource>();
        examineAudio.volume = 0f;
        examineAudio.loop = true;
        examineAudio.playOnAwake = false;
        firstUpdate = true;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    // Touches nothing under the finger claims come to this object's own
    // receiver. In a level the scene's ray leaves out the widget layer (and
    // the rays' ignore layer), so a tap on the HUD never reaches the scene.
    void AddTouchRouter()
    {
        if (GetComponent<MessageList>() == null)
            gameObject.AddComponent<MessageList>();
        OverlayHost router = TouchPlatform() ? (OverlayHost)gameObject.AddComponent<TouchscreenOverlayHost>()
                                             : gameObject.AddComponent<MouseOverlayHost>();
        router.SetPickMask(~((1 << OverlayHost.kWidgetLayer) | (1 << 2)));
    }

    // The camera of the widget layer: the one whose input camera sees it.
    static Camera InterfaceCamera()
    {
        OrdelEngine.Object[] inputs = FindObjectsOfType(typeof(UICamera));
        for (int i = 0; i < inputs.Length; ++i)
        {
            Camera camera = ((UICamera)inputs[i]).camera;
            if (camera != null && (camera.cullingMask & (1 << OverlayHost.kWidgetLayer)) != 0)
                return camera;
        }
        return null;
    }

    void Start()
    {
        ControlManagerBase home = GetHomeController();
        if (home != null)
            SetControlManager(home);
        inventory = InventoryManager.instance;
        goggles = Goggles.instance;
        GameUtil.Assert(inventory != null, "ViewManager: no inventory");
        GameUtil.Assert(goggles != null, "ViewManager: no goggles");
        if (OverlayHost.instance != null)
            OverlayHost.instance.SetInterfaceCamera(InterfaceCamera());
        if (interfaceLink != null && HudController.instance != null)
            interfaceLink.anchor = HudController.instance.GetAnchor();
        ChooseLanguage();
        Application.targetFrameRate = 30;
        DebugMenu.Create();
        ScreenFader.Create();
        PersistentAudioPlayer.EnsureInstance(musicPlayerPrefab);
        if (PersistentAudioPlayer.instance != null)
            PersistentAudioPlayer.instance.PlayTrack(musicTrack);
    }

    void ChooseLanguage()
    {
        Debug.Log("ViewManager: language " + GameLanguage.Choose());
    }

    void Update()
    {
        if (firstUpdate)
            StartTheLevel();
        else if (keptView != null)
            EnterTheKeptView();
        KeepTheViewsInStep();
        PollTheDesktopKey();
        AnswerTheBackGesture();
        SpinningIndicator.globalEnabled = true;
        if (inventory != null)
            inventory.SetViewAllowsShown(GlobalSettings.keyMode == 1 ? !keyHeld : keyHeld);
        FadeTheExamineClip();
    }

    // The level manager registers the level's savables and restores them;
    // without one the level restores its saved state itself.
    void StartTheLevel()
    {
        LevelManager levels = LevelManager.instance;
        if (levels != null)
        {
            if (createdLevelManager)
                levels.AdoptCurrentLevel();
            levels.StartLevel();
        }
        else if (SaveGameManager.instance != null)
        {
            SaveGameManager.instance.RegisterAll();
            SaveGameManager.instance.Load(levelName);
        }
        firstUpdate = false;
    }

    // Whenever the controller holds no view, its own view is current.
    void KeepTheViewsInStep()
    {
        if (activeController == null || currentView == controllerView || activeController.viewTarget != null)
            return;
        if (currentView != null)
            currentView.Exit();
        if (controllerView != null)
            controllerView.Enter();
        currentView = controllerView;
    }

    void PollTheDesktopKey()
    {
        if (!keyInputEnabled)
        {
            keyHeld = false;
            return;
        }
        if (TouchPlatform())
            return;
        bool down = Input.GetKey(kDesktopKey);
        if (down && !keyHeld)
            PressKey();
        else if (!down && keyHeld)
            ReleaseKey();
    }

    // The examined object's clip fades in over a second while it is
    // examined and out over a second after control returns home.
    void FadeTheExamineClip()
    {
        if (examineAudio == null || !examineAudio.isPlaying)
            return;
        float dt = Time.deltaTime;
        if (activeController != null && activeController.transform == homeController)
        {
            examineAudio.volume -= dt;
            if (examineAudio.volume <= 0f)
                examineAudio.Stop();
        }
        else
            examineAudio.volume = Mathf.Min(1f, examineAudio.volume + dt);
    }

    void LateUpdate()
    {
        if (SaveGameManager.instance != null)
            SaveGameManager.instance.SaveIfRequested();
        if (advanceRequested && LevelManager.instance != null)
        {
            LevelManager.instance.AdvanceLevel();
            advanceRequested = false;
        }
    }

    public ControlManagerBase GetHomeController()
    {
        ControlManagerBase home = homeController != null ? homeController.GetComponent<ControlManagerBase>() : null;
        GameUtil.Assert(home != null, "ViewManager: no camera control on the home controller " +
                                          (homeController != null ? homeController.name : "(none)"));
        return home;
    }

    public void PushInputLock()
    {
        ++inputLocks;
    }

    public void PopInputLock()
    {
        --inputLocks;
        GameUtil.Assert(inputLocks >= 0, "ViewManager: the input lock was released more often than taken");
        if (inputLocks < 0)
            inputLocks = 0;
    }

    public void SetCameraFallback(bool value)
    {
        cameraFallback = value;
    }

    public void SetKeyInputEnabled(bool value)
    {
        keyInputEnabled = value;
    }

    // The name the node library knows.
    public void SetKeyWatchEnabled(bool value)
    {
        SetKeyInputEnabled(value);
    }

    public void RequestLevelAdvance()
    {
        advanceRequested = true;
    }

    public void PressKey()
    {
        keyHeld = true;
        EventHandler pressed = m_KeyPressed;
        if (pressed != null)
            pressed(this, new EventArgs());
    }

    public void ReleaseKey()
    {
        keyHeld = false;
        EventHandler released = m_KeyReleased;
        if (released != null)
            released(this, new EventArgs());
    }
}
