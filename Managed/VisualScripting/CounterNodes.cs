using System;
using OrdelEngine;

// Counter, gate and switch nodes: flow control that remembers a count, an
// open gate or the next output between calls.

// Counts one up a call from its start; the flags compare the count with the
// target (greater: the count is above it). Reset starts over on the next call.
public abstract class CountNode<T> : OrderNode
{
    private T value;
    private bool firstCall = true;

    public void Execute(T start, T target, out T current)
    {
        if (firstCall)
        {
            value = start;
            firstCall = false;
        }
        value = Next(value);
        current = value;
        Compare(value, target);
    }

    public void Reset(T start, T target, out T current)
    {
        firstCall = true;
        Clear();
        current = start;
    }

    protected abstract T Next(T count);
    protected abstract void Compare(T count, T target);
}

public class CountIntNode : CountNode<int>
{
    protected override int Next(int count) { return unchecked(count + 1); }
    protected override void Compare(int count, int target) { Order(count, target); }
}

// Exact comparisons; with NaN every flag stays false.
public class CountFloatNode : CountNode<float>
{
    protected override float Next(float count) { return count + 1f; }
    protected override void Compare(float count, float target) { Order(count, target); }
}

// A node with one event Out.
public abstract class OutEventNode : LogicNode
{
    private readonly HandlerList<EventArgs> output = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> Out
    {
        add { output.Add(this, value); }
        remove { output.Remove(this, value); }
    }

    protected void RaiseOut()
    {
        EventRelay.Raise(output, this);
    }
}

// Lets triggers through while open, optionally a number of passes only.
public class CountedGateNode : OutEventNode
{
    private bool open;
    private int remaining;
    private bool counting;
    private bool firstCall = true;

    // Whether In has come once (after which start-open no longer applies),
    // and whether the gate is open: what a saved game keeps of the gate.
    public bool Entered
    {
        get { return !firstCall; }
    }

    public bool IsOpen
    {
        get { return open; }
    }

    public void Enter(bool startOpen, int passes, out bool isOpen)
    {
        if (startOpen && firstCall)
            open = true;
        firstCall = false;
        if (passes > 0 && !counting)
        {
            counting = true;
            remaining = passes;
        }
        else if (passes <= 0)
        {
            counting = false;
            remaining = 0;
        }
        if (open)
        {
            if (!counting)
            {
                RaiseOut();
            }
            else if (remaining > 0)
            {
                remaining--;
                if (remaining == 0)
                    open = false;
                RaiseOut();
            }
            else
            {
                open = false;
            }
        }
        isOpen = open;
    }

    public void Open(bool startOpen, int passes, out bool isOpen)
    {
        open = true;
        isOpen = true;
        ApplyPasses(passes);
    }

    public void Close(bool startOpen, int passes, out bool isOpen)
    {
        open = false;
        isOpen = false;
    }

    public void Toggle(bool startOpen, int passes, out bool isOpen)
    {
        open = !open;
        isOpen = open;
        if (open)
            ApplyPasses(passes);
    }

    // A positive count starts counting, 0 stops it, a negative one keeps it.
    private void ApplyPasses(int passes)
    {
        if (passes > 0)
        {
            counting = true;
            remaining = passes;
        }
        else if (passes == 0)
        {
            counting = false;
            remaining = 0;
        }
    }
}

// Passes one trigger, then stays shut for the delay (counted down by Update).
public class CooldownGateNode : OutEventNode
{
    private bool open = true;
    private bool blocked;
    private bool initialized;
    private float remainingDelay;

    public bool Blocked { get { return blocked; } }

    public void Execute(float delay, bool startOpen)
    {
        if (!initialized)
        {
            initialized = true;
            open = startOpen;
            if (!startOpen)
                remainingDelay = delay;
        }
        blocked = false;
        if (open)
        {
            open = false;
            remainingDelay = delay;
            RaiseOut();
        }
        else
        {
            blocked = true;
        }
    }

    public void Update()
    {
        if (remainingDelay <= 0f)
            return;
        remainingDelay -= Time.deltaTime;
        if (remainingDelay <= 0f)
            open = true;
    }
}

// The six numbered outputs of the switch nodes.
public abstract class SwitchNode : LogicNode
{
    protected const int Outputs = 6;
    protected int current = 1;
    protected bool enabled = true;
    private readonly bool[] selected = new bool[Outputs];

    public bool Output1 { get { return selected[0]; } }
    public bool Output2 { get { return selected[1]; } }
    public bool Output3 { get { return selected[2]; } }
    public bool Output4 { get { return selected[3]; } }
    public bool Output5 { get { return selected[4]; } }
    public bool Output6 { get { return selected[5]; } }

    protected void ClearOutputs()
    {
        Array.Clear(selected, 0, Outputs);
    }

    protected void Select(int output)
    {
        selected[output - 1] = true;
    }
}

// Raises Output1 to Output6 by number (clamped to 1..6).
public class FireOutputNode : LogicNode
{
    private readonly HandlerList<EventArgs>[] outputs = {
        new HandlerList<EventArgs>(), new HandlerList<EventArgs>(), new HandlerList<EventArgs>(),
        new HandlerList<EventArgs>(), new HandlerList<EventArgs>(), new HandlerList<EventArgs>()
    };
    private int current = 1;
    private bool enabled = true;

    public event EventHandler<EventArgs> Output1 { add { outputs[0].Add(this, value); } remove { outputs[0].Remove(this, value); } }
    public event EventHandler<EventArgs> Output2 { add { outputs[1].Add(this, value); } remove { outputs[1].Remove(this, value); } }
    public event EventHandler<EventArgs> Output3 { add { outputs[2].Add(this, value); } remove { outputs[2].Remove(this, value); } }
    public event EventHandler<EventArgs> Output4 { add { outputs[3].Add(this, value); } remove { outputs[3].Remove(this, value); } }
    public event EventHandler<EventArgs> Output5 { add { outputs[4].Add(this, value); } remove { outputs[4].Remove(this, value); } }
    public event EventHandler<EventArgs> Output6 { add { outputs[5].Add(this, value); } remove { outputs[5].Remove(this, value); } }

    public void Execute(int output)
    {
        current = Mathf.Clamp(output, 1, 6);
        if (enabled)
            EventRelay.Raise(outputs[current - 1], this);
    }
}

// A uniform pick among the first maxOutputs (1..6) outputs.
public class RandomSwitchNode : SwitchNode
{
    public void Execute(int maxOutputs, out int picked)
    {
        ClearOutputs();
        int n = Mathf.Clamp(maxOutputs, 1, Outputs);
        current = OrdelEngine.Random.Range(1, n + 1);
        if (enabled)
            Select(current);
        picked = current;
    }
}

// One output a call, in order; after the last it starts over (loop) or stops
// on the last until Reset.
public class SequenceSwitchNode : SwitchNode
{
    public void Execute(bool loop, int maxOutputs, out int output)
    {
        ClearOutputs();
        int n = Mathf.Clamp(maxOutputs, 1, Outputs);
        output = current;
        if (!enabled)
            return;
        int k = current;
        if (k < 1 || k > Outputs)
        {
            output = 0;
            return;
        }
        Select(k);
        if (k < n)
            current = k + 1;
        else if (loop)
            current = 1;
        else
            enabled = false;
    }

    public void Reset(bool loop, int maxOutputs, out int output)
    {
        ClearOutputs();
        current = 1;
        enabled = true;
        output = 1;
    }
}
