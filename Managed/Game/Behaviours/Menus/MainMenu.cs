using System;
using OrdelEngine;

// The title scene: it makes the game-wide singletons when missing, picks
// the interface language, checks the device, fades in from a splash the
// first time, and switches between its pages (each faded through its tint,
// a quarter second out and a quarter second in, the menu's input off
// meanwhile). Its buttons call the handlers below by name; the play
// handlers hand over to the level manager.
public class MainMenu : MonoBehaviour
{
    public const string kBackgroundClip = "MenuBackground";
    // The background clip's finish call: it opens the page the progress asks for.
    public const string kBackgroundDone = "OnBackgroundShown";
    public const string kLink = "https://ordel.invalid/";
    public const int kNoPage = 6;
    const int kFirstStart = 4;
    const float kSplashFade = 2f;

    public GameObject levelManagerPrefab;
    public Component background;
    public MenuProgressLayout page0;
    public ChapterButtonList page1;
    public AnimatedIntro page2;
    public Component page3;
    public Component page4;
    public Behaviour menuInput;
    public GameObject musicPlayerPrefab;
    public SceneInputSetup sceneInputSetup;
    public Component splash;
    public Component menuRoot;
    public Component oldDevicePage;
    public Component deviceNoticePage;
    public float fadeTime = 0.25f;
    public int currentPage = kNoPage;
    public int nextPage = kNoPage;
    public int transition;

    void Awake()
    {
        if (LevelManager.instance == null && levelManagerPrefab != null)
            Instantiate(levelManagerPrefab);
        DebugMenu.Create();
        ScreenFader.Create();
        PersistentAudioPlayer.EnsureInstance(musicPlayerPrefab);
    }

    static int MenuPage()
    {
        return LevelManager.instance != null ? LevelManager.instance.menuPage : kFirstStart;
    }

    static void Hide(Component part)
    {
        if (part != null)
            UiTools.SetActive(part.gameObject, false);
    }

    static void Show(Component part)
    {
        if (part != null)
            UiTools.SetActive(part.gameObject, true);
    }

    void Start()
    {
        Debug.Log("MainMenu: language " + GameLanguage.Choose());
        for (int i = 0; i < 5; ++i)
            Hide(Page(i));
        Hide(oldDevicePage);
        Hide(deviceNoticePage);
        currentPage = kNoPage;
        if (MenuPage() == kFirstStart && !PassDeviceCheck())
            return;
        OpenMenu();
    }

    public const int kOldDevice = 0;
    public const int kDeviceNotice = 1;
    public const int kMenuAtOnce = 2;

    // Where a device of the generation goes first.
    public static int DeviceRoute(int generation)
    {
        if (generation >= 1 && generation <= 9)
            return kOldDevice;
        if (generation == 10 || generation == 12 || generation == 15 || generation == 16 || generation == 10002)
            return kDeviceNotice;
        return kMenuAtOnce;
    }

    // Early devices see their page and the opening move only; some see a
    // notice first (its button goes on to the menu).
    bool PassDeviceCheck()
    {
        switch (DeviceRoute((int)iPhone.generation))
        {
            case kOldDevice:
                Show(oldDevicePage);
                UiTools.SetActive(gameObject, false);
                if (sceneInputSetup != null)
                    sceneInputSetup.PlayOpening();
                return false;
            case kDeviceNotice:
                Show(deviceNoticePage);
                return false;
            default:
                return true;
        }
    }

    void OpenMenu()
    {
        if (MenuPage() == kFirstStart)
        {
            Show(splash);
            Hide(menuRoot);
            ScreenFader.Create();
            ScreenFader.instance.FadeTo(Color.black, kSplashFade, ShowMenu, false);
        }
        else
            ShowMenu();
        if (menuInput != null)
            menuInput.enabled = true;
        if (PersistentAudioPlayer.instance != null)
            PersistentAudioPlayer.instance.PlayMainTheme();
    }

    static void Nothing()
    {
    }

    // The fader's callback, or at once.
    void ShowMenu()
    {
        if (sceneInputSetup != null)
            sceneInputSetup.PlayOpening();
        Show(menuRoot);
        Hide(splash);
        ScreenFader.Create();
        ScreenFader.instance.FadeBack(kSplashFade, Nothing, false);
        if (MenuPage() == 0 || PlayBackground(1, 1, 0, gameObject, kBackgroundDone) == null)
            ChoosePageByProgress();
        Debug.Log("MainMenu: shown");
    }

    ClipPlayer PlayBackground(int direction, int activation, int disableMode, GameObject receiver, string method)
    {
        Animation clips = background != null ? background.animation : null;
        return WidgetClips.PlayThen(clips, kBackgroundClip, direction, activation, disableMode, receiver, method);
    }

    // After a level started from the chapters, the chapters; else the main page.
    void ChoosePageByProgress()
    {
        SetPage(MenuPage() == 0 ? 1 : 0, true);
    }

    public void OnBackgroundShown()
    {
        ChoosePageByProgress();
    }

    Component Page(int page)
    {
        switch (page)
        {
            case 0: return page0;
            case 1: return page1;
            case 2: return page2;
            case 3: return page3;
            case 4: return page4;
            default: return null;
        }
    }

    void ActivatePage(int page)
    {
        switch (page)
        {
            case 0: if (page0 != null) page0.Show(); break;
            case 1: if (page1 != null) page1.Show(); break;
            case 2:
                if (page2 != null)
                    page2.Play();
                PlayBackground(-1, 0, -1, null, null);
                break;
            default: Show(Page(page)); break;
        }
    }

    void DeactivatePage(int page)
    {
        Hide(Page(page));
        if (page == 2)
            PlayBackground(1, 1, 0, null, null);
    }

    WidgetTint PageTint()
    {
        Component page = Page(currentPage);
        GameUtil.Assert(page == null || page.gameObject.active, string.Format("MainMenu: page {0} is not active", currentPage));
        return page != null ? page.GetComponent<WidgetTint>() : null;
    }

    static void SetAlpha(WidgetTint tint, float alpha, bool collect)
    {
        if (tint == null)
            return;
        tint.Alpha = alpha;
        if (!collect)
            return;
        tint.CollectWidgets();
        tint.Apply();
    }

    // A change asked for while one is under way only replaces the page to come.
    public void SetPage(int page, bool animate)
    {
        if (!animate)
        {
            DeactivatePage(currentPage);
            ActivatePage(page);
            currentPage = page;
            SetAlpha(PageTint(), 1f, false);
            return;
        }
        if (currentPage == kNoPage)
        {
            ActivatePage(page);
            currentPage = page;
            transition = 2;
            nextPage = kNoPage;
            SetAlpha(PageTint(), 0f, true);
            return;
        }
        transition = 1;
        nextPage = page;
        if (menuInput != null)
            menuInput.enabled = false;
    }

    void Update()
    {
        if (transition == 0)
            return;
        WidgetTint tint = PageTint();
        float alpha = tint != null ? tint.Alpha : 1f;
        float f = Time.deltaTime / fadeTime;
        if (transition == 1)
        {
            alpha -= f;
            if (alpha <= 0f)
            {
                DeactivatePage(currentPage);
                ActivatePage(nextPage);
                currentPage = nextPage;
                transition = 2;
                nextPage = kNoPage;
                tint = PageTint();
                SetAlpha(tint, 0f, true);
                alpha = 0f;
            }
        }
        else if (transition == 2)
        {
            alpha += f;
            if (alpha >= 1f)
            {
                transition = 0;
                if (menuInput != null)
                    menuInput.enabled = true;
                alpha = 1f;
            }
        }
        SetAlpha(tint, alpha, false);
    }

    void HandOver(Action start)
    {
        if (menuInput != null)
            menuInput.enabled = false;
        if (LevelManager.instance != null)
            start();
    }

    public void OnOpenMain() { SetPage(0, true); }
    public void OnOpenMain2() { SetPage(0, true); }
    public void OnBack() { SetPage(0, true); }
    public void OnBack2() { SetPage(0, true); }
    public void OnBack3() { SetPage(0, true); }
    public void OnOpenIntro() { SetPage(2, true); }
    public void OnOpenPage4() { SetPage(4, true); }

    // The intro page's end.
    public void OnIntroDone() { SetPage(0, true); }

    public void OnPlay()
    {
        HandOver(delegate { LevelManager.instance.ContinueGame(); });
        Debug.Log("MainMenu: play");
    }

    public void OnStartFromProgress()
    {
        HandOver(delegate { LevelManager.instance.StartFromProgress(); });
    }

    public void OnChapters()
    {
        PlayBackground(-1, 0, -1, null, null);
        SetPage(1, true);
    }

    public void OnChaptersBack()
    {
        PlayBackground(1, 1, 0, null, null);
        SetPage(0, true);
    }

    public void OnErase()
    {
        if (LevelManager.instance != null)
            LevelManager.instance.EraseProgress();
        SetPage(0, true);
        Debug.Log("MainMenu: progress erased");
    }

    public void OnOpenLink()
    {
        Application.OpenURL(kLink);
    }

    public void OnNoticeContinue()
    {
        Hide(deviceNoticePage);
        OpenMenu();
    }
}
