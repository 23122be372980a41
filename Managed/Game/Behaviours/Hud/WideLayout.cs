using OrdelEngine;

// Moves and sizes an interface part for a view wider than tall, where the
// upright layout's column would have to shrink below a finger's size to fit
// the screen's height: there the part takes its wide place and size (a zero
// wide size keeps its own), and goes back to its authored ones when the view
// is upright again. A part with a short size (not zero) takes its short place
// and size in an upright view too short for the column at full size
// (HudAnchor.IsShort). It is placed only when the view changes form, so a
// steady frame moves nothing.
public class WideLayout : ViewPlacedPart
{
    public Vector3 widePosition = Vector3.zero;
    public Vector3 wideScale = Vector3.zero;
    public Vector3 shortPosition = Vector3.zero;
    public Vector3 shortScale = Vector3.zero;

    Vector3 authoredPosition;
    Vector3 authoredScale;
    const int kUpright = 0, kWide = 1, kShort = 2;
    int placedForm = -1;

    public override void Awake()
    {
        base.Awake();
        authoredPosition = ownTransform.localPosition;
        authoredScale = ownTransform.localScale;
    }

    protected override void Place()
    {
        int form = HudAnchor.IsWide(viewCamera)                                   ? kWide
                   : shortScale != Vector3.zero && HudAnchor.IsShort(viewCamera) ? kShort
                                                                                 : kUpright;
        if (form == placedForm)
            return;
        placedForm = form;
        if (form == kShort)
        {
            ownTransform.localPosition = shortPosition;
            ownTransform.localScale = shortScale;
            return;
        }
        ownTransform.localPosition = form == kWide ? widePosition : authoredPosition;
        ownTransform.localScale = form == kWide && wideScale != Vector3.zero ? wideScale : authoredScale;
    }
}
