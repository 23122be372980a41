using System;

// A rack under the name the cogs' graphs know: its first event when its
// travel reaches the far end, its second when it is back at the start.
public class AxisSlider : GearRack
{
    public event EventHandler Event1
    {
        add { ReachedEnd += value; }
        remove { ReachedEnd -= value; }
    }

    public event EventHandler Event2
    {
        add { ReachedStart += value; }
        remove { ReachedStart -= value; }
    }
}
