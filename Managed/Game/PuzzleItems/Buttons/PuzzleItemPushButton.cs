using OrdelEngine;

// A button pressed down under the finger; lifting the finger lets it rise and
// solves the item. A touch handed on before its finger lifts (a second finger
// came down for a pinch) springs it back unsolved.
public class PuzzleItemPushButton : PuzzleItem
{
    public AudioClip pressClip;
    public AudioClip releaseClip;
    public Vector3 pressDirection;
    public float pressDepth = 0.5f;
    public Vector3 restPosition;

    public override void Start()
    {
        base.Start();
        restPosition = transform.localPosition;
    }

    public void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        transform.localPosition += transform.localRotation * pressDirection * pressDepth;
        PuzzleItemTools.Play(pressClip, transform.position);
    }

    public void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        transform.localPosition = restPosition;
        PuzzleItemTools.Play(releaseClip, transform.position);
        if (touch.ended)
            RaiseTriggered();
    }
}
