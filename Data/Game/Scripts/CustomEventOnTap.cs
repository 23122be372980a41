using System;
using OrdelEngine;

// A part of the scene that sends a named custom event to the whole scene
// when it is tapped (through the runtime's sender on the same object),
// once, and only while it is shown when it has a visibility toggle.
public class CustomEventOnTap : TappedItem
{
    public string eventName = "";
    public bool sent;

    protected override void OnTapped(object sender, EventArgs args)
    {
        VisibilityToggle visibility = GetComponent<VisibilityToggle>();
        if (sent || (visibility != null && !visibility.visible))
            return;
        CustomEventSender relay = GetComponent<CustomEventSender>();
        if (relay == null)
            return;
        sent = true;
        Debug.Log(name + ": sends " + eventName);
        relay.SendCustomEvent(eventName);
    }
}
