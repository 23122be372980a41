using OrdelEngine;

// Nodes that read this frame's input: an axis, a button, one key or a set of
// keys (engine key codes).

public class GetAxisNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string axisName, out float value, out float rawValue)
    {
        value = Input.GetAxis(axisName);
        rawValue = Input.GetAxisRaw(axisName);
    }
}

public class GetButtonNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string buttonName, out bool down)
    {
        down = Input.GetButton(buttonName);
    }
}

// Held, pressed and released; the answers stay until the next call.
public abstract class KeyStateNodeBase : LogicNode
{
    protected bool held;
    protected bool pressed;
    protected bool released;

    public bool KeyHeld
    {
        get { return held; }
    }

    public bool KeyPressed
    {
        get { return pressed; }
    }

    public bool KeyReleased
    {
        get { return released; }
    }

    protected void Query(int key)
    {
        pressed |= Input.GetKeyDown((KeyCode)key);
        held |= Input.GetKey((KeyCode)key);
        released |= Input.GetKeyUp((KeyCode)key);
    }
}

public class KeyStateNode : KeyStateNodeBase
{
    public void Execute(int key)
    {
        held = pressed = released = false;
        Query(key);
    }
}

// One key of the set is enough for each answer; every key is asked.
public class KeysStateNode : KeyStateNodeBase
{
    public void Execute(int[] keys)
    {
        held = pressed = released = false;
        int count = keys != null ? keys.Length : 0;
        for (int i = 0; i < count; ++i)
            Query(keys[i]);
    }
}
