using OrdelEngine;

// Plays an animation through the clip player on a widget message: forward
// on the message's true value (or a click), backward on false.
public class TriggerAnimation : PlayTrigger
{
    public Animation target;
    public string clipName;
    public bool dropSelection;

    protected override void Fire(bool forward)
    {
        if (target == null)
        {
            target = GetComponentInChildren<Animation>();
            if (target == null)
                return;
        }
        if (dropSelection && UICamera.selection == gameObject)
            UICamera.SetSelection(null);
        PlayDirection d = forward ? direction : (PlayDirection)(-(int)direction);
        ClipPlayer player = ClipPlayer.Play(target, clipName, d, whenInactive, afterFinish);
        if (player == null)
            return;
        if (restartOnPlay)
            player.Reset();
        if (HasCallback)
        {
            player.finishReceiver = receiver;
            player.finishMessage = callbackName;
        }
    }
}
