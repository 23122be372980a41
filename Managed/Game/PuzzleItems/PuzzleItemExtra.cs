using System;

// A puzzle item with one event more, raised when the scene says so
// (RaiseEvent, or the message "RaiseEvent" by name).
public class PuzzleItemExtra : PuzzleItem
{
    EventHandler m_Event;

    public event EventHandler Event
    {
        add { lock (this) m_Event += value; }
        remove { lock (this) m_Event -= value; }
    }

    public void RaiseEvent()
    {
        EventHandler handler = m_Event;
        if (handler != null)
            handler(this, new EventArgs());
    }
}
