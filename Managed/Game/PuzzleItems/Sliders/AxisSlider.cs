using System;

// A rack under the name the cogs' graphs know. Event one fires at the end of
// its travel, event two on the return to its start.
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
