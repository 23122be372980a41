using System;
using OrdelEngine;

// A puzzle item a tap alone answers: tapped while it is in play it is
// triggered (a graph picks it up or opens what it opens); tapped at any
// other state it only raises Tapped, which a graph may answer with a notice.
public class TapTrigger : TappedItem
{
    protected override void OnTapped(object sender, EventArgs args)
    {
        if (item.IsActive())
            item.RaiseTriggered();
    }
}
