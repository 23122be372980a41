using OrdelEngine;

// The end-of-level panel used when the view manager has no level-complete
// panel: a first page comes up, a touch anywhere after its clip turns to the
// second page with the buttons (continue, which also completes the level;
// share, tweet, rate). Every touch outside its buttons is captured while it
// is open.
public class CompletionPanel : MonoBehaviour
{
    public const string kFirstClip = "CompletionIn";
    public const string kSecondClip = "CompletionOut";
    public const string kThirdClip = "CompletionButtons";
    public const string kTweetText = "I solved a level of Ordel #Ordel";
    public const string kPostText = "I solved a level of Ordel";

    public Behaviour panelBehaviour;
    public Component firstPage;
    public Component secondPage;
    public GameObject rateButton;
    readonly EndPanelSharing sharing = new EndPanelSharing();
    public int phase;

    public bool waitingForLogin
    {
        get { return sharing.waitingForLogin; }
    }

    void Start()
    {
        panelBehaviour = EndPanelSharing.FindPanelBehaviour(this, rateButton);
        UiTools.SetActive(gameObject, false);
        sharing.waitingForLogin = false;
        phase = 0;
    }

    static Animation AnimationOf(Component page)
    {
        return page != null ? page.animation : null;
    }

    public void Show()
    {
        UiTools.SetActive(gameObject, true);
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(OnTouch);
        if (HudController.instance != null)
            HudController.instance.PlayHudClip();
        if (firstPage != null)
        {
            UiTools.SetActive(firstPage.gameObject, true);
            WidgetTint[] tints = firstPage.GetComponentsInChildren<WidgetTint>();
            for (int i = 0; i < tints.Length; ++i)
            {
                tints[i].CollectWidgets();
                tints[i].Alpha = 0f;
                tints[i].Apply();
            }
        }
        if (secondPage != null)
            UiTools.SetActive(secondPage.gameObject, false);
        WidgetClips.PlayThen(AnimationOf(firstPage), kFirstClip, 1, 0, 0, gameObject, "OnShown");
        Debug.Log("CompletionPanel: shown");
    }

    public void OnShown()
    {
        phase = 1;
    }

    // A touch before the first page's clip ended is ignored.
    public void OnTouch(Vector2 position)
    {
        if (phase != 1)
            return;
        WidgetClips.PlayThen(AnimationOf(firstPage), kSecondClip, 1, 0, 1, gameObject, "ShowSecondPage");
        Debug.Log("CompletionPanel: to the buttons");
    }

    public void ShowSecondPage()
    {
        if (secondPage != null)
        {
            UiTools.SetActive(secondPage.gameObject, true);
            WidgetTint tint = secondPage.GetComponent<WidgetTint>();
            if (tint != null)
            {
                tint.CollectWidgets();
                tint.Alpha = 0f;
                tint.Apply();
            }
        }
        WidgetClips.Play(AnimationOf(secondPage), kThirdClip, 1, 1, 0);
        Debug.Log("CompletionPanel: buttons shown");
        if (rateButton != null)
            UiTools.SetActive(rateButton, !AppStoreRating.HasRatedApp());
        phase = 2;
    }

    public void SetCollidersEnabled(bool flag)
    {
        EndPanelSharing.SetCollidersEnabled(gameObject, flag);
    }

    public void OnContinue()
    {
        if (ViewManager.instance != null)
            ViewManager.instance.RequestLevelAdvance();
        if (LevelManager.instance != null)
            LevelManager.instance.CompleteLevel();
        Debug.Log("CompletionPanel: continue");
    }

    public void OnFacebook()
    {
        sharing.StartLogin(gameObject);
    }

    public void OnTweet()
    {
        Twitter.SendTweet(kTweetText);
    }

    public void OnRate()
    {
        AppStoreRating.RateApp();
    }

    void Update()
    {
        if (sharing.waitingForLogin)
            Debug.Log("CompletionPanel: waiting for the login");
        bool sessionValid;
        if (sharing.LoginEnded(gameObject, out sessionValid) && sessionValid)
            FacebookOrdelPlugin.FacebookPostMessage(kPostText);
    }
}
