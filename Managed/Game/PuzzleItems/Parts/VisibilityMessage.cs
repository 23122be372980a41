// The visibility message's argument: the visibility asked for, and whether
// a behaviour of the renderer's object took the change over.
public class VisibilityMessage
{
    public bool visible;
    public bool handled;
}
