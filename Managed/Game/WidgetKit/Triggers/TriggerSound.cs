using OrdelEngine;

// Plays an interface sound on a widget message.
public class TriggerSound : MonoBehaviour
{
    public enum SoundCondition
    {
        Click,
        PointerEnter,
        PointerLeave,
        PressDown,
        PressUp,
    }

    public AudioClip clip;
    public SoundCondition condition = SoundCondition.Click;
    public float volume = 1f;
    public float pitch = 1f;

    void OnWidgetHover(bool over)
    {
        if (enabled && ((over && condition == SoundCondition.PointerEnter) || (!over && condition == SoundCondition.PointerLeave)))
            UiTools.PlayClip(clip, volume, pitch);
    }

    void OnWidgetPress(bool pressed)
    {
        if (enabled && ((pressed && condition == SoundCondition.PressDown) || (!pressed && condition == SoundCondition.PressUp)))
            UiTools.PlayClip(clip, volume, pitch);
    }

    void OnWidgetClick()
    {
        if (enabled && condition == SoundCondition.Click)
            UiTools.PlayClip(clip, volume, pitch);
    }
}
