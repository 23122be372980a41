using System;
using OrdelEngine;

// Steps over the message pictures: a cycler of named pictures shown one a
// call through the message picture overlay, in order or at random never the
// same twice running, each for its time or, without one, two seconds (an
// empty list lets the shown picture fade out).

public sealed class PictureCycleStep : NodeStep<CycleValueNode>
{
    public readonly string[] Pictures;
    public bool Random;
    public bool CustomTime;
    public float Time;

    internal PictureCycleStep(GraphFrame frame, string label, string[] pictures, bool random, bool customTime, float time)
        : base(frame, label, "Execute", null)
    {
        Pictures = pictures;
        Random = random;
        CustomTime = customTime;
        Time = time;
    }

    protected internal override void Execute()
    {
        Node.Execute(Pictures, Random, CustomTime, Time);
    }
}

public abstract partial class GraphFrame
{
    protected PictureCycleStep PictureCycle(string label, string[] pictures, bool random)
    {
        return new PictureCycleStep(this, label, pictures, random, false, 0f);
    }
}
