using System;
using OrdelEngine;

// Steps over the value and test nodes: a bool set, tested, inverted; an int
// set and compared; texts compared and changed; objects compared; a counter
// and a counted gate; the goggles' state. Their variables are the graph's
// (Var), read and written in place; their sockets are read right after.

// The five order sockets of a compare or count node (and Out).
internal static class OrderSockets
{
    public static bool Holds(OrderNode node, Socket socket)
    {
        switch (socket)
        {
            case Socket.Greater:
                return node.Greater;
            case Socket.GreaterOrEqual:
                return node.GreaterOrEqual;
            case Socket.Equal:
                return node.Equal;
            case Socket.LessOrEqual:
                return node.LessOrEqual;
            case Socket.Less:
                return node.Less;
            default:
                return socket == Socket.Out;
        }
    }
}

// True (the step itself) and False: the node's out field and the linked
// variable take the value.
public sealed class SetBoolStep : NodeStep<SetBoolNode>
{
    public readonly Var<bool> Variable;
    public bool Value;
    public readonly Step False;

    internal SetBoolStep(GraphFrame frame, string label, Var<bool> variable) : base(frame, label, "True", null)
    {
        Variable = variable;
        False = Entrance("False", () => Write(false));
    }

    public Step True
    {
        get { return this; }
    }

    protected internal override void Execute()
    {
        Write(true);
    }

    private void Write(bool value)
    {
        Value = value;
        if (Variable != null)
            Variable.Value = value;
    }
}

// A branch done in place: the variable's value is stored, True is it and
// False its negation.
public sealed class BranchStep : NodeStep<BranchOnBoolNode>
{
    public readonly Var<bool> Variable;
    public bool Value;

    internal BranchStep(GraphFrame frame, string label, Var<bool> variable) : base(frame, label, "In", null)
    {
        Variable = variable;
    }

    protected internal override void Execute()
    {
        Value = Variable != null && Variable.Value;
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.True:
                return Value;
            case Socket.False:
                return !Value;
            default:
                return socket == Socket.Out;
        }
    }
}

// The variable flipped.
public sealed class InvertBoolStep : NodeStep<InvertBoolNode>
{
    public readonly Var<bool> Variable;

    internal InvertBoolStep(GraphFrame frame, string label, Var<bool> variable) : base(frame, label, "Execute", null)
    {
        Variable = variable;
    }

    protected internal override void Execute()
    {
        bool result;
        Node.Execute(Variable.Value, out result);
        Variable.Value = result;
    }
}

// The value into the node's out field and on into the variable.
public sealed class SetIntStep : NodeStep<SetIntNode>
{
    public int Value;
    public readonly Var<int> Variable;
    public int Result;

    internal SetIntStep(GraphFrame frame, string label, int value, Var<int> variable) : base(frame, label, "In", null)
    {
        Value = value;
        Variable = variable;
    }

    protected internal override void Execute()
    {
        Node.Execute(Value, out Result);
        if (Variable != null)
            Variable.Value = Result;
    }
}

// A (a variable, or the constant when none) against the constant B: five
// order sockets and NotEqual.
public sealed class CompareIntStep : NodeStep<CompareIntNode>
{
    public readonly Var<int> A;
    public int B;

    internal CompareIntStep(GraphFrame frame, string label, Var<int> a, int b) : base(frame, label, "Execute", null)
    {
        A = a;
        B = b;
    }

    protected internal override void Execute()
    {
        Node.Execute(A.Value, B);
    }

    public override bool Holds(Socket socket)
    {
        return socket == Socket.NotEqual ? Node.NotEqual : OrderSockets.Holds(Node, socket);
    }
}

// Two texts compared ordinally (letter case counts): Same, Different.
public sealed class CompareTextStep : NodeStep<CompareStringNode>
{
    public readonly Var<string> A;
    public string B;

    internal CompareTextStep(GraphFrame frame, string label, Var<string> a, string b) : base(frame, label, "Execute", null)
    {
        A = a;
        B = b;
    }

    public bool Same
    {
        get { return Node.Same; }
    }

    public bool Different
    {
        get { return Node.Different; }
    }

    protected internal override void Execute()
    {
        Node.Execute(A != null ? A.Value : null, B);
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.Same:
                return Node.Same;
            case Socket.Different:
                return Node.Different;
            default:
                return socket == Socket.Out;
        }
    }
}

// Two objects compared, by identity without flags unless asked: Same,
// Different. The objects come from slots, brought up to date first.
public sealed class CompareObjectsStep : NodeStep<CompareGameObjectNode>
{
    public readonly Slot A;
    public readonly Slot B;
    public bool CompareTag;
    public bool CompareName;

    internal CompareObjectsStep(GraphFrame frame, string label, Slot a, Slot b, bool compareTag, bool compareName)
        : base(frame, label, "Execute", null)
    {
        A = a;
        B = b;
        CompareTag = compareTag;
        CompareName = compareName;
    }

    public bool Same
    {
        get { return Node.Same; }
    }

    protected internal override void Execute()
    {
        GameObject first = A.Sync();
        GameObject second = B.Sync();
        Node.Execute(first, second, CompareTag, CompareName);
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.Same:
                return Node.Same;
            case Socket.Different:
                return Node.Different;
            default:
                return socket == Socket.Out;
        }
    }
}

// Increment (the step) and Reset: the count into its variable, the five
// order sockets of the count against the target.
public sealed class CounterStep : NodeStep<CountIntNode>
{
    public int Start;
    public int Target;
    public readonly Var<int> Count;
    public readonly Step Reset;

    internal CounterStep(GraphFrame frame, string label, int start, int target, Var<int> count)
        : base(frame, label, "Increment", null)
    {
        Start = start;
        Target = target;
        Count = count;
        Reset = Entrance("Reset", () =>
        {
            int current;
            Node.Reset(Start, Target, out current);
            if (Count != null)
                Count.Value = current;
        });
    }

    protected internal override void Execute()
    {
        int current;
        Node.Execute(Start, Target, out current);
        if (Count != null)
            Count.Value = current;
    }

    public override bool Holds(Socket socket)
    {
        return OrderSockets.Holds(Node, socket);
    }
}

// In (the step), Open, Close, Toggle: the gate's open flag into its
// variable; In raises Out while the gate lets it through.
public sealed class CountedGateStep : NodeStep<CountedGateNode>
{
    public bool StartOpen;
    public int Count;
    public readonly Var<bool> IsOpen;
    public readonly Step Open;
    public readonly Step Close;
    public readonly Step Toggle;

    internal CountedGateStep(GraphFrame frame, string label, bool startOpen, int count, Var<bool> isOpen)
        : base(frame, label, "In", null)
    {
        StartOpen = startOpen;
        Count = count;
        IsOpen = isOpen;
        Open = Entrance("Open", () => { bool open; Node.Open(StartOpen, Count, out open); Keep(open); });
        Close = Entrance("Close", () => { bool open; Node.Close(StartOpen, Count, out open); Keep(open); });
        Toggle = Entrance("Toggle", () => { bool open; Node.Toggle(StartOpen, Count, out open); Keep(open); });
        Raises("Out", (n, h) => n.Out += h, (n, h) => n.Out -= h);
    }

    private void Keep(bool open)
    {
        if (IsOpen != null)
            IsOpen.Value = open;
    }

    protected internal override void Execute()
    {
        bool open;
        Node.Enter(StartOpen, Count, out open);
        Keep(open);
    }
}

// Whether the goggles are on: On, Off.
public sealed class GogglesStateStep : NodeStep<TestGogglesOnNode>
{
    internal GogglesStateStep(GraphFrame frame, string label) : base(frame, label, "In", null)
    {
    }

    protected internal override void Execute()
    {
        Node.Execute();
    }

    public override bool Holds(Socket socket)
    {
        switch (socket)
        {
            case Socket.On:
                return Node.On;
            case Socket.Off:
                return Node.Off;
            default:
                return socket == Socket.Out;
        }
    }
}

// A text (a variable, or the constant) changed in case or trimmed, into
// its result variable.
public sealed class ModifyStringStep : NodeStep<SetTextNode>
{
    public string Text;
    public readonly Var<string> Source;
    public bool ToUpper;
    public bool ToLower;
    public bool Trim;
    public readonly Var<string> Result;

    internal ModifyStringStep(GraphFrame frame, string label, string text, Var<string> source, bool toUpper, bool toLower,
                              bool trim, Var<string> result) : base(frame, label, "In", null)
    {
        Text = text;
        Source = source;
        ToUpper = toUpper;
        ToLower = toLower;
        Trim = trim;
        Result = result;
    }

    protected internal override void Execute()
    {
        string result;
        Node.Execute(Source != null ? Source.Value : Text, ToUpper, ToLower, Trim, out result);
        if (Result != null)
            Result.Value = result;
    }
}

public abstract partial class GraphFrame
{
    protected SetBoolStep SetBool(string label, Var<bool> variable)
    {
        return new SetBoolStep(this, label, variable);
    }

    protected BranchStep Branch(string label, Var<bool> variable)
    {
        return new BranchStep(this, label, variable);
    }

    protected InvertBoolStep InvertBool(string label, Var<bool> variable)
    {
        return new InvertBoolStep(this, label, variable);
    }

    protected SetIntStep SetInt(string label, int value, Var<int> variable)
    {
        return new SetIntStep(this, label, value, variable);
    }

    protected CompareIntStep CompareInt(string label, Var<int> a, int b)
    {
        return new CompareIntStep(this, label, a, b);
    }

    protected CompareTextStep CompareText(string label, Var<string> a, string b)
    {
        return new CompareTextStep(this, label, a, b);
    }

    protected CompareObjectsStep CompareObjects(string label, Slot a, Slot b)
    {
        return new CompareObjectsStep(this, label, a, b, false, false);
    }

    protected CounterStep Counter(string label, int start, int target, Var<int> count)
    {
        return new CounterStep(this, label, start, target, count);
    }

    protected CountedGateStep CountedGate(string label, bool startOpen, int count, Var<bool> isOpen)
    {
        return new CountedGateStep(this, label, startOpen, count, isOpen);
    }

    protected GogglesStateStep GogglesState(string label)
    {
        return new GogglesStateStep(this, label);
    }

    protected ModifyStringStep ModifyString(string label, string text, Var<string> source, bool toUpper, bool toLower,
                                            bool trim, Var<string> result)
    {
        return new ModifyStringStep(this, label, text, source, toUpper, toLower, trim, result);
    }
}
