using OrdelEngine;

// Moves and sizes an interface part for a view wider than tall, where the
// upright layout's column would have to shrink below a finger's size to fit
// the screen's height: there the part takes its wide place and size (a zero
// wide size keeps its own), and goes back to its authored ones when the view
// is upright again. It is placed only when the view turns, so a steady frame
// moves nothing.
public class WideLayout : ViewPlacedPart
{
    public Vector3 widePosition = Vector3.zero;
    public Vector3 wideScale = Vector3.zero;

    Vector3 authoredPosition;
    Vector3 authoredScale;
    int placedWide = -1;

    public override void Awake()
    {
        base.Awake();
        authoredPosition = ownTransform.localPosition;
        authoredScale = ownTransform.localScale;
    }

    protected override void Place()
    {
        int wide = HudAnchor.IsWide(viewCamera) ? 1 : 0;
        if (wide == placedWide)
            return;
        placedWide = wide;
        ownTransform.localPosition = wide == 1 ? widePosition : authoredPosition;
        ownTransform.localScale = wide == 1 && wideScale != Vector3.zero ? wideScale : authoredScale;
    }
}
