// A puzzle item solved when its object is sent the message "Trigger" (by
// name, from the scene's scripts or an animation event).
public class PuzzleItemMessageTrigger : PuzzleItem
{
    public const string kTriggerMessage = "Trigger";

    public void Trigger()
    {
        RaiseTriggered();
    }
}
