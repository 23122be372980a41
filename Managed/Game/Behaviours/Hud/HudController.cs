using System;
using OrdelEngine;

// The heads-up display's facade: the inventory, the goggles, the captions,
// the hint registry, the nodes and the end panels drive the display only
// through it, and its buttons call its handlers by name. Each operation
// forwards to a scene reference and does nothing while that is not set.
public class HudController : MonoBehaviour
{
    // The clip the end-of-level panels play on the display.
    public const string kHudClip = "HudAway";

    public static HudController instance;

    public OrdelEngine.Object anchor;
    public GameObject examineControls;
    public Component inventoryHighlightTarget;
    public GameObject gogglesButton;
    // The goggles button's own button for their first entry (a lens): it
    // shows with the goggles button only while an entry is unlocked.
    public GameObject gogglesEntryButton;
    // Its icon shows the lens that is in (the selected entry's own icon),
    // the empty lens while none is.
    public SpriteWidget gogglesEntryIcon;
    public Component gogglesHighlightTarget;
    public GameObject captionRoot;
    public LabelWidget captionLabel;
    public GameObject secondText;
    public GameObject noSecondText;
    public GameObject examinedIcon;
    public GameObject hintButton;
    public Component hintHighlightTarget;
    public InGameMenu menu;
    public NoticePopup notice;
    public InventoryBar inventoryBar;
    public const string kNoLensSprite = "Lens";
    // Set once an end-of-level panel has put the display away: the hint
    // registry keeps counting, and a bulb it turned on now would show by
    // the panel at full strength, outside the faded widgets.
    public bool putAway;

    // The caption line's widgets, collected when a caption is shown, and the
    // alpha they were given last: the caption display sets the alpha every
    // frame, and a steady frame changes nothing.
    UIWidget[] captionWidgets;
    float captionAlpha = float.NaN;
    LabelWidget secondLabel;

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public OrdelEngine.Object GetAnchor()
    {
        return anchor;
    }

    // The label shows the key's text in the current language when it
    // carries the kit's localiser, else the key itself. The text is looked
    // up now, while the label may be inactive (a notice's, before it opens):
    // a message would not reach it, and the localiser, having shown that
    // language before, would not look again when it wakes.
    public static void SetLocalizedText(LabelWidget label, string key)
    {
        if (label == null)
            return;
        label.text = key;
        LocalizedWidget localiser = label.GetComponent<LocalizedWidget>();
        if (localiser != null)
        {
            localiser.textKey = key;
            localiser.Localize(LocalizedStrings.instance);
        }
    }

    public void ShowNotice(string captionKey, string iconSprite, Action callback)
    {
        if (notice != null)
            notice.Show(captionKey, iconSprite, callback);
    }

    public void ClearInventoryBar()
    {
        if (inventoryBar != null)
            inventoryBar.Clear();
    }

    public void AddInventorySlot(string itemName, string slotSprite, string dragSprite)
    {
        if (inventoryBar != null)
            inventoryBar.Add(itemName, slotSprite, dragSprite);
    }

    public void RemoveInventorySlot(string itemName)
    {
        if (inventoryBar != null)
            inventoryBar.Remove(itemName);
    }

    // The flag is not passed on: the display only ever shows the bar.
    public void ShowInventoryBar(bool visible)
    {
        if (inventoryBar != null)
            inventoryBar.SetShown(true);
    }

    public void SetExamineControlsActive(bool active)
    {
        if (examineControls != null)
            examineControls.SetActiveRecursively(active);
    }

    public void SetGogglesButtonActive(bool active)
    {
        if (gogglesButton != null)
            gogglesButton.SetActiveRecursively(active);
        ShowGogglesEntryButton();
    }

    // The entry button follows the goggles button and the goggles' entries,
    // whichever way the button came on (played, restored or as the level
    // starts), so it never offers a lens the player has not found.
    public void ShowGogglesEntryButton()
    {
        if (gogglesEntryButton == null)
            return;
        Goggles goggles = Goggles.instance;
        bool shown = gogglesButton != null && gogglesButton.active && goggles != null && goggles.HasUnlockedEntry();
        if (gogglesEntryButton.active != shown)
            gogglesEntryButton.SetActiveRecursively(shown);
        string lens = goggles != null ? goggles.SelectedIcon() : null;
        lens = string.IsNullOrEmpty(lens) ? kNoLensSprite : lens;
        if (gogglesEntryIcon != null && gogglesEntryIcon.spriteName != lens)
            gogglesEntryIcon.spriteName = lens;
    }

    public void SetHintButtonActive(bool active)
    {
        if (hintButton != null)
            UiTools.SetActive(hintButton, active && !putAway);
    }

    public void SetSlotHighlight(string itemName)
    {
        if (inventoryBar != null)
            inventoryBar.SetHighlight(itemName);
    }

    public void SetInventoryHighlight(bool on)
    {
        SetHighlight(inventoryHighlightTarget, on);
    }

    public void SetGogglesHighlight(bool on)
    {
        SetHighlight(gogglesHighlightTarget, on);
    }

    public void SetHintHighlight(bool on)
    {
        SetHighlight(hintHighlightTarget, on && !putAway);
    }

    // The names the graphs' nodes know.
    public void HighlightItem(string itemName)
    {
        SetSlotHighlight(itemName);
    }

    public void SetFirstHighlight(bool on)
    {
        SetInventoryHighlight(on);
    }

    public void SetSecondHighlight(bool on)
    {
        SetGogglesHighlight(on);
    }

    // The panel the graphs hide while they switch the goggles off is the
    // goggles button (the second of the HUD's pair, as for the highlights);
    // shown again, it comes back only where the goggles would show it: once
    // they are found, and not while an item is examined.
    public void SetPanelActive(bool active)
    {
        Goggles goggles = Goggles.instance;
        InventoryManager inventory = InventoryManager.instance;
        bool examining = inventory != null && inventory.examined != null;
        SetGogglesButtonActive(active && goggles != null && goggles.acquired && !examining);
    }

    // The target's sprite shows while highlighted, pulsing when it carries a pulse.
    public static void SetHighlight(Component target, bool on)
    {
        if (target == null)
            return;
        SpriteWidget sprite = target.GetComponent<SpriteWidget>();
        if (sprite != null && sprite.enabled != on)
            sprite.enabled = on;
        WidgetAlphaPulse pulse = target.GetComponent<WidgetAlphaPulse>();
        if (pulse != null && pulse.enabled != on)
            pulse.SetEnabled(on);
    }

    public void ShowCaption(string text, string second)
    {
        captionWidgets = null;
        captionAlpha = float.NaN;
        if (captionRoot != null)
            UiTools.SetActive(captionRoot, true);
        LabelWidget secondLine = SecondLabel();
        if (string.IsNullOrEmpty(second))
        {
            if (secondText != null)
                UiTools.SetActive(secondText, false);
            if (secondLine != null)
                secondLine.text = string.Empty;
        }
        else
        {
            if (noSecondText != null)
                UiTools.SetActive(noSecondText, false);
            if (secondLine != null)
                secondLine.text = second;
        }
        LiftOverTheCounter(!string.IsNullOrEmpty(second));
        SetLocalizedText(captionLabel, text);
    }

    // With the counter's line under it the text stands higher in the taller
    // box, so the two lines share it with room between them and its edges.
    public const float kTextLiftOverCounter = 10f;

    void LiftOverTheCounter(bool counted)
    {
        if (captionLabel == null)
            return;
        Transform label = captionLabel.transform;
        Vector3 at = label.localPosition;
        float y = counted ? kTextLiftOverCounter : 0f;
        if (at.y == y)
            return;
        at.y = y;
        label.localPosition = at;
    }

    // Every alpha at or below 0 hides the line alike (the caption display
    // keeps lowering it while idle).
    public void SetCaptionAlpha(float alpha)
    {
        alpha = Mathf.Max(alpha, 0f);
        if (captionRoot == null || alpha == captionAlpha)
            return;
        captionAlpha = alpha;
        if (captionWidgets == null)
            captionWidgets = captionRoot.GetComponentsInChildren<UIWidget>(true);
        for (int i = 0; i < captionWidgets.Length; ++i)
        {
            if (captionWidgets[i] == null)
                continue;
            Color c = captionWidgets[i].color;
            captionWidgets[i].color = new Color(c.r, c.g, c.b, alpha);
        }
        bool shown = alpha > 0f;
        if (captionRoot.active != shown)
            UiTools.SetActive(captionRoot, shown);
        LabelWidget secondLine = SecondLabel();
        bool hasSecond = secondLine != null && !string.IsNullOrEmpty(secondLine.text);
        if (secondText != null && secondText.active != (shown && hasSecond))
            UiTools.SetActive(secondText, shown && hasSecond);
        if (noSecondText != null && noSecondText.active != (shown && !hasSecond))
            UiTools.SetActive(noSecondText, shown && !hasSecond);
    }

    public void ShowExaminedIcon(string spriteName)
    {
        if (examinedIcon == null)
            return;
        SpriteWidget icon = examinedIcon.GetComponent<SpriteWidget>();
        if (icon != null)
        {
            icon.spriteName = spriteName;
            SpriteAtlas atlas = icon.sourceAtlas;
            SpriteAtlas.SpriteRecord sprite = atlas != null ? atlas.GetSprite(spriteName) : null;
            if (sprite != null)
                examinedIcon.transform.localScale = new Vector3(sprite.outer.width, sprite.outer.height, 1f);
        }
        UiTools.SetActive(examinedIcon, true);
    }

    public void HideExaminedIcon()
    {
        if (examinedIcon != null)
            UiTools.SetActive(examinedIcon, false);
    }

    // The bulb and its pulsing glow go at once: a pulse would fight the fade.
    public void PlayHudClip()
    {
        putAway = true;
        SetHintHighlight(false);
        SetHintButtonActive(false);
        WidgetTint tint = GetComponent<WidgetTint>();
        if (tint != null)
            tint.CollectWidgets();
        if (animation != null && animation.GetClip(kHudClip) != null)
            animation.Play(kHudClip);
    }

    // The display's buttons, by name.
    public void OnPutAwayButton()
    {
        if (InventoryManager.instance != null)
            InventoryManager.instance.EndExamination();
    }

    public void OnGogglesButton()
    {
        if (Goggles.instance != null)
            Goggles.instance.Toggle();
    }

    public void OnGogglesEntryButton()
    {
        if (Goggles.instance != null)
            Goggles.instance.ToggleFirstEntry();
    }

    public void OnKeyDown()
    {
        if (ViewManager.instance != null)
            ViewManager.instance.PressKey();
    }

    public void OnKeyUp()
    {
        if (ViewManager.instance != null)
            ViewManager.instance.ReleaseKey();
    }

    public void OnHintButton()
    {
        if (ActiveObjectRegistry.instance != null)
            ActiveObjectRegistry.instance.ShowHint();
    }

    public void OnMenuButton()
    {
        if (menu != null)
            menu.Open();
    }

    // The holder may be inactive (the last caption had no second text): the
    // label is looked for among inactive children too, once.
    LabelWidget SecondLabel()
    {
        if (secondLabel == null && secondText != null)
        {
            LabelWidget[] labels = secondText.GetComponentsInChildren<LabelWidget>(true);
            secondLabel = labels.Length > 0 ? labels[0] : null;
        }
        return secondLabel;
    }
}
