using OrdelEngine;

// The end-of-level panel of first choice, opened when the level is solved
// (the view manager has recorded the level as completed): continue to the
// next level, share on the social network, tweet, rate the game. Every
// touch outside its buttons is swallowed while it is open.
public class LevelCompletePanel : MonoBehaviour
{
    public const string kShowClip = "LevelCompleteShow";
    public const string kTweetSuffix = " #Ordel";
    public static readonly string[] kShareKeys = {"share level 1", "share level 2", "share level 3", "share level 4"};

    public Behaviour panelBehaviour;
    public GameObject rateButton;
    readonly EndPanelSharing sharing = new EndPanelSharing();

    public bool waitingForLogin
    {
        get { return sharing.waitingForLogin; }
    }

    void Start()
    {
        panelBehaviour = EndPanelSharing.FindPanelBehaviour(this, rateButton);
        UiTools.SetActive(gameObject, false);
        sharing.waitingForLogin = false;
    }

    static int CurrentLevel()
    {
        return LevelManager.instance != null ? LevelManager.instance.currentLevel : 0;
    }

    // No rating asked for after the first level, nor once the game is rated.
    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        if (rateButton != null)
            UiTools.SetActive(rateButton, !AppStoreRating.HasRatedApp() && CurrentLevel() != 0);
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(SwallowTouch);
        if (HudController.instance != null)
            HudController.instance.PlayHudClip();
        WidgetTint tint = GetComponent<WidgetTint>();
        if (tint != null)
        {
            tint.Alpha = 0f;
            tint.CollectWidgets();
            tint.Apply();
        }
        if (animation != null && animation.GetClip(kShowClip) != null)
            animation.Play(kShowClip);
        Debug.Log("LevelCompletePanel: shown");
    }

    static void SwallowTouch(Vector2 position)
    {
    }

    public string GetShareText(int levelIndex)
    {
        if (levelIndex < 0 || levelIndex >= kShareKeys.Length)
            return string.Empty;
        return LocalizedStrings.instance.Get(kShareKeys[levelIndex]);
    }

    public void SetCollidersEnabled(bool flag)
    {
        EndPanelSharing.SetCollidersEnabled(gameObject, flag);
    }

    public void OnContinue()
    {
        SetCollidersEnabled(false);
        if (ViewManager.instance != null)
            ViewManager.instance.RequestLevelAdvance();
        Debug.Log("LevelCompletePanel: continue");
    }

    public void OnFacebook()
    {
        sharing.StartLogin(gameObject);
    }

    public void OnTweet()
    {
        Twitter.SendTweet(GetShareText(CurrentLevel()) + kTweetSuffix);
    }

    public void OnRate()
    {
        AppStoreRating.RateApp();
    }

    void Update()
    {
        bool sessionValid;
        if (sharing.LoginEnded(gameObject, out sessionValid) && sessionValid)
            FacebookOrdelPlugin.FacebookPostMessage(GetShareText(CurrentLevel()));
    }
}
