using OrdelEngine;

// An on/off control: a click flips its state, fades a check mark in or out,
// plays an optional animation and sends the new state to a receiver as a
// named message. Toggles sharing a group root are radio buttons.
public class CheckToggle : MonoBehaviour
{
    public UIWidget checkMark;
    public Animation checkAnimation;
    public GameObject receiver;
    public string notifyName = UiMessages.Activate;
    public Transform groupRoot;
    public bool startsChecked = true;
    public bool allowNone;
    public bool parentIsGroup;

    Transform ownTransform;
    bool checkedState = true;
    bool hasStarted;

    // The toggle whose notification is being sent.
    public static CheckToggle notifying;

    public bool isChecked
    {
        get { return checkedState; }
        set
        {
            if (groupRoot != null && !value && !allowNone && hasStarted)
                return;
            Apply(value);
        }
    }

    void Awake()
    {
        ownTransform = transform;
        if (checkMark != null)
            checkMark.alpha = startsChecked ? 1f : 0f;
        if (parentIsGroup)
        {
            parentIsGroup = false;
            if (groupRoot == null)
                groupRoot = ownTransform.parent;
        }
    }

    void Start()
    {
        if (receiver == null)
            receiver = gameObject;
        checkedState = !startsChecked;
        hasStarted = true;
        Apply(startsChecked);
    }

    void OnWidgetClick()
    {
        if (enabled)
            isChecked = !checkedState;
    }

    public void Apply(bool state)
    {
        if (!hasStarted)
        {
            checkedState = state;
            startsChecked = state;
            if (checkMark != null)
                checkMark.alpha = state ? 1f : 0f;
            return;
        }
        if (checkedState == state)
            return;
        if (groupRoot != null && state)
        {
            CheckToggle[] group = groupRoot.GetComponentsInChildren<CheckToggle>(true);
            for (int i = 0; i < group.Length; ++i)
                if (group[i] != this && group[i].groupRoot == groupRoot)
                    group[i].Apply(false);
        }
        checkedState = state;
        if (checkMark != null)
        {
            Color c = checkMark.color;
            c.a = state ? 1f : 0f;
            ColourTween.Begin(checkMark.gameObject, 0.2f, c);
        }
        if (receiver != null && !string.IsNullOrEmpty(notifyName))
        {
            notifying = this;
            receiver.SendMessage(notifyName, checkedState, SendMessageOptions.DontRequireReceiver);
        }
        if (checkAnimation != null)
            ClipPlayer.Play(checkAnimation, null, state ? PlayDirection.Forward : PlayDirection.Backward,
                            InactiveRule.Refuse, FinishRule.Never);
    }
}
