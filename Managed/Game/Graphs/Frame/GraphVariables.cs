using System;
using System.Reflection;
using OrdelEngine;

// A variable of a graph as its tables name it: the steps that read or write
// it (a set-bool node, a branch, a node input fed from it, an event's payload
// copied into it) hold the variable, not its value. A public variable stays a
// plain field of the graph (the host's property and what the saver keeps) and
// is reached through the two accessors the graph gives once; a private one
// may live here. Reading and writing allocate nothing.
public abstract class Var
{
    public readonly string Name;

    protected Var(string name)
    {
        Name = name;
    }

    // The value as an object for the registry's publication (a bool from two
    // boxes made once).
    public abstract object Boxed { get; }
}

public sealed class Var<T> : Var
{
    private static readonly object BoxedTrue = true;
    private static readonly object BoxedFalse = false;
    // A bool goes out in one of the two boxes; other values as they are.
    private static readonly Func<T, object> Box = typeof(T) == typeof(bool)
        ? (Func<T, object>)(object)new Func<bool, object>(b => b ? BoxedTrue : BoxedFalse)
        : v => v;

    private readonly Func<T> get;
    private readonly Action<T> set;
    private T held;

    // The runtime compiles a value type's accessors when they are first
    // needed (the build's images hold the shared code of reference types
    // only), and asking for their code is a need: here, where the first
    // variable of the type is made (the loading thread, for a level's
    // graphs), rather than in the frame that first reads or writes one.
    static Var()
    {
        if (!typeof(T).IsValueType)
            return;
        PropertyInfo value = typeof(Var<T>).GetProperty("Value");
        value.GetGetMethod().MethodHandle.GetFunctionPointer();
        value.GetSetMethod().MethodHandle.GetFunctionPointer();
    }

    internal Var(string name, Func<T> get, Action<T> set) : base(name)
    {
        this.get = get;
        this.set = set;
    }

    internal Var(string name, T initial) : base(name)
    {
        held = initial;
    }

    public T Value
    {
        get { return get != null ? get() : held; }
        set
        {
            if (set != null)
                set(value);
            else
                held = value;
        }
    }

    public override object Boxed
    {
        get { return Box(Value); }
    }
}

public abstract partial class GraphFrame
{
    // A variable over a field of the graph, through its two accessors.
    protected Var<T> Variable<T>(string name, Func<T> get, Action<T> set)
    {
        return new Var<T>(name, get, set);
    }

    // A variable the frame keeps, starting at its value.
    protected Var<T> Variable<T>(string name, T initial)
    {
        return new Var<T>(name, initial);
    }
}
