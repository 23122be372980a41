using OrdelEngine;

// The heads-up display's facade: the inventory, the goggles, the captions
// and the hint registry drive the display only through it, and its buttons
// call its handlers by name. Each operation forwards to a scene reference
// and does nothing while that reference is not set.
//
// The main road's part is here: the anchor, the caption line, the examine
// controls, the goggles and hint buttons and their highlights. The inventory
// bar, the pick-up notice, the menu and the button handlers come with them.
public class HudController : MonoBehaviour
{
    public static HudController instance;

    public OrdelEngine.Object anchor;
    public GameObject examineControls;
    public Component inventoryHighlightTarget;
    public GameObject gogglesButton;
    public Component gogglesHighlightTarget;
    public GameObject captionRoot;
    public LabelWidget captionLabel;
    public GameObject secondText;
    public GameObject noSecondText;
    public GameObject examinedIcon;
    public GameObject hintButton;
    public Component hintHighlightTarget;

    // The caption line's widgets, collected when a caption is shown, and the
    // alpha they were given last: the caption display sets the alpha every
    // frame, and a steady frame makes nothing.
    UIWidget[] captionWidgets;
    float captionAlpha = float.NaN;
    LabelWidget secondLabel;

    void Awake()
    {
        instance = this;
    }

    public OrdelEngine.Object GetAnchor()
    {
        return anchor;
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
    }

    public void SetHintButtonActive(bool active)
    {
        if (hintButton != null)
            UiTools.SetActive(hintButton, active);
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
        SetHighlight(hintHighlightTarget, on);
    }

    // The target's sprite shows while highlighted.
    public static void SetHighlight(Component target, bool on)
    {
        if (target == null)
            return;
        SpriteWidget sprite = target.GetComponent<SpriteWidget>();
        if (sprite != null)
            sprite.enabled = on;
    }

    public void ShowCaption(string text, string second)
    {
        captionWidgets = null;
        captionAlpha = float.NaN;
        if (captionRoot != null)
            UiTools.SetActive(captionRoot, true);
        if (captionLabel != null)
            captionLabel.text = text;
        LabelWidget secondLabel = SecondLabel();
        if (string.IsNullOrEmpty(second))
        {
            if (secondText != null)
                UiTools.SetActive(secondText, false);
            if (secondLabel != null)
                secondLabel.text = string.Empty;
        }
        else
        {
            if (noSecondText != null)
                UiTools.SetActive(noSecondText, false);
            if (secondLabel != null)
                secondLabel.text = second;
        }
        LocalizedWidget localiser = captionLabel != null ? captionLabel.GetComponent<LocalizedWidget>() : null;
        if (localiser != null)
        {
            localiser.textKey = text;
            localiser.SendMessage(UiMessages.Localize, LocalizedStrings.instance, SendMessageOptions.DontRequireReceiver);
        }
    }

    public void SetCaptionAlpha(float alpha)
    {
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
        LabelWidget secondLabel = SecondLabel();
        bool hasSecond = secondLabel != null && !string.IsNullOrEmpty(secondLabel.text);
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
