using OrdelEngine;

// The menu the HUD's menu button opens during a level: the game pauses with
// its sounds while it is open; its pages fade in through their tints and
// play their clips; its buttons, known by name, close the menu, restart, go
// back to the title menu, or show one of two sub-pages. Its own input behaviour
// (its object's input camera: the touch router is suspended while the game is
// paused) is on only while it is open.
public class InGameMenu : MonoBehaviour
{
    // The end-of-level panels assert the same of their objects.
    public const string kNoInputBehaviour = "Panel: no input behaviour on the panel's object";
    public const string kOpenClip = "MenuOpen";
    public const string kPanelClip = "MenuPanel";
    public const string kSubPageClip = "MenuSubPage";

    public GameObject mainPanel;
    public GameObject backdrop;
    public GameObject subPageA;
    public GameObject subPageB;
    public Component progressVariant;
    public Component replayVariant;
    // The How page's text, which the variant's line stands under.
    public LabelWidget howText;
    LabelWidget progressLine;
    LabelWidget replayLine;
    public Behaviour inputBehaviour;

    void Start()
    {
        if (progressVariant != null)
            progressLine = progressVariant.GetComponent<LabelWidget>();
        if (replayVariant != null)
            replayLine = replayVariant.GetComponent<LabelWidget>();
        UIWidget[] widgets = GetComponentsInChildren<UIWidget>(true);
        for (int i = 0; i < widgets.Length; ++i)
            widgets[i].alpha = 0f;
        UiTools.SetActive(mainPanel, false);
        UiTools.SetActive(backdrop, false);
        UiTools.SetActive(subPageA, false);
        UiTools.SetActive(subPageB, false);
        inputBehaviour = GetComponent<UICamera>();
        GameUtil.Assert(inputBehaviour != null, kNoInputBehaviour);
        if (inputBehaviour != null)
            inputBehaviour.enabled = false;
    }

    static void FadeInFromNothing(GameObject page)
    {
        WidgetTint tint = page != null ? page.GetComponent<WidgetTint>() : null;
        if (tint == null)
            return;
        tint.CollectWidgets();
        tint.Alpha = 0f;
        tint.Apply();
    }

    static Animation AnimationOf(GameObject page)
    {
        return page != null ? page.animation : null;
    }

    // Opening while the game is paused already leaves the pause as it is.
    public void Open()
    {
        if (inputBehaviour != null)
            inputBehaviour.enabled = true;
        UiTools.SetActive(backdrop, true);
        if (PauseController.instance != null)
            PauseController.instance.SetPaused(true, true);
        WidgetClips.Play(animation, kOpenClip, 1, 0, 0);
        UiTools.SetActive(mainPanel, true);
        FadeInFromNothing(mainPanel);
        WidgetClips.Play(AnimationOf(mainPanel), kPanelClip, 1, 1, 0);
        Debug.Log("InGameMenu: open");
    }

    public bool IsOpen()
    {
        return mainPanel != null && mainPanel.active;
    }

    // The sub-pages go too: they would stay over the running game.
    public void OnClose()
    {
        UiTools.SetActive(mainPanel, false);
        UiTools.SetActive(backdrop, false);
        UiTools.SetActive(subPageA, false);
        UiTools.SetActive(subPageB, false);
        if (PauseController.instance != null)
            PauseController.instance.SetPaused(false, true);
        if (inputBehaviour != null)
            inputBehaviour.enabled = false;
        Debug.Log("InGameMenu: closed");
    }

    // One page at a time: the wide and the short layouts show either in one place.
    public void OnOpenSubPageA()
    {
        UiTools.SetActive(subPageB, false);
        UiTools.SetActive(subPageA, true);
        FadeInFromNothing(subPageA);
        LevelManager levels = LevelManager.instance;
        bool fromProgress = levels != null && levels.startMode == LevelManager.kRestoreSaved;
        if (progressVariant != null)
            UiTools.SetActive(progressVariant.gameObject, fromProgress);
        if (replayVariant != null)
            UiTools.SetActive(replayVariant.gameObject, !fromProgress);
        WidgetClips.Play(AnimationOf(subPageA), kSubPageClip, 1, 0, 0);
    }

    // Room between the text's last line and the variant's first, in the page's points.
    public const float kHowLineGap = 2f;

    // The text and the variant's line wrap to as many lines as the language
    // needs: the line goes under the text as it wrapped, so a longer text
    // never runs into it. Both stand centred on their middles. The texts
    // reach the labels after the page is shown (the language's, at the
    // labels' own scale), so it is placed again each frame the page is up:
    // a label measured again only when its text or scale changed.
    void LateUpdate()
    {
        if (subPageA == null || !subPageA.active)
            return;
        PlaceUnderHowText(progressLine);
        PlaceUnderHowText(replayLine);
    }

    void PlaceUnderHowText(LabelWidget line)
    {
        if (howText == null || line == null || !line.gameObject.active)
            return;
        Transform textTransform = howText.transform;
        Transform lineTransform = line.transform;
        float textHeight = howText.fillScale.y * textTransform.localScale.y;
        float lineHeight = line.fillScale.y * lineTransform.localScale.y;
        Vector3 at = lineTransform.localPosition;
        float y = textTransform.localPosition.y - 0.5f * (textHeight + lineHeight) - kHowLineGap;
        if (at.y == y)
            return;
        at.y = y;
        lineTransform.localPosition = at;
    }

    public void OnOpenSubPageB()
    {
        UiTools.SetActive(subPageA, false);
        UiTools.SetActive(subPageB, true);
        FadeInFromNothing(subPageB);
        WidgetClips.Play(AnimationOf(subPageB), kSubPageClip, 1, 1, 0);
    }

    public void OnShowMain()
    {
        WidgetClips.Play(AnimationOf(mainPanel), kPanelClip, 1, 1, 0);
    }

    public void OnShowMain2()
    {
        OnShowMain();
    }

    // The sounds stay paused: the scene is about to change.
    public void OnRestart()
    {
        if (PauseController.instance != null)
            PauseController.instance.SetPaused(false, false);
        if (LevelManager.instance != null)
            LevelManager.instance.RestartLevel();
    }

    public void OnReturnToMenu()
    {
        if (PauseController.instance != null)
            PauseController.instance.SetPaused(false, false);
        if (LevelManager.instance != null)
            LevelManager.instance.ReturnToMenu();
    }
}
