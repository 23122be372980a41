using OrdelEngine;

// Values that move from a start to an end over a duration (driven by the
// node's delay timer and the graph's Update), and values that follow a target
// a fixed fraction per call.

// One interpolation family: the members differ in the value type and the
// interpolation function only.
public abstract class InterpolateNode<T> : LogicNode
{
    private readonly DelayTimer timer = new DelayTimer();
    private T start;
    private T end;
    private T current;
    private bool started;

    public bool Started { get { return timer.Started; } }
    public bool Stopped { get { return timer.Stopped; } }
    public bool Interpolating { get { return timer.Interpolating; } }
    public bool Finished { get { return timer.Finished; } }

    public void Start(T startValue, T endValue, float duration, DelayTimerLoopMode mode, float loopDelay, int count,
                      out T value)
    {
        timer.Start(duration, mode, loopDelay, count);
        start = startValue;
        end = endValue;
        current = startValue;
        started = true;
        value = startValue;
    }

    public void Stop(T startValue, T endValue, float duration, DelayTimerLoopMode mode, float loopDelay, int count,
                     out T value)
    {
        timer.Stop();
        value = started ? current : startValue;
    }

    public void Resume(T startValue, T endValue, float duration, DelayTimerLoopMode mode, float loopDelay, int count,
                       out T value)
    {
        timer.Reset();
        value = started ? current : startValue;
    }

    public bool Update(out T value)
    {
        float progress;
        bool active = timer.Update(out progress);
        if (active)
            current = Interpolate(start, end, progress);
        value = current;
        return active;
    }

    protected abstract T Interpolate(T from, T to, float progress);
}

public class InterpolateColorNode : InterpolateNode<Color>
{
    protected override Color Interpolate(Color from, Color to, float p) { return Color.Lerp(from, to, p); }
}

public class InterpolateFloatNode : InterpolateNode<float>
{
    protected override float Interpolate(float from, float to, float p) { return Mathf.Lerp(from, to, p); }
}

// The difference wraps; the step is truncated toward zero.
public class InterpolateIntNode : InterpolateNode<int>
{
    protected override int Interpolate(int from, int to, float p)
    {
        return (int)((double)unchecked(to - from) * p + from);
    }
}

public class InterpolateQuaternionNode : InterpolateNode<Quaternion>
{
    protected override Quaternion Interpolate(Quaternion from, Quaternion to, float p) { return Quaternion.Lerp(from, to, p); }
}

public class InterpolateQuaternionSlerpNode : InterpolateNode<Quaternion>
{
    protected override Quaternion Interpolate(Quaternion from, Quaternion to, float p) { return Quaternion.Slerp(from, to, p); }
}

public class InterpolateRectNode : InterpolateNode<Rect>
{
    protected override Rect Interpolate(Rect from, Rect to, float p)
    {
        return new Rect(Mathf.Lerp(from.x, to.x, p), Mathf.Lerp(from.y, to.y, p), Mathf.Lerp(from.width, to.width, p),
                        Mathf.Lerp(from.height, to.height, p));
    }
}

public class InterpolateVector2Node : InterpolateNode<Vector2>
{
    protected override Vector2 Interpolate(Vector2 from, Vector2 to, float p) { return Vector2.Lerp(from, to, p); }
}

public class InterpolateVector3Node : InterpolateNode<Vector3>
{
    protected override Vector3 Interpolate(Vector3 from, Vector3 to, float p) { return Vector3.Lerp(from, to, p); }
}

public class InterpolateVector4Node : InterpolateNode<Vector4>
{
    protected override Vector4 Interpolate(Vector4 from, Vector4 to, float p) { return Vector4.Lerp(from, to, p); }
}

internal static class Smoothing
{
    public const float Snap = 0.001f;

    public static float Step(float target, float current, float factor)
    {
        return (float)((double)target * factor + (double)current * (1.0 - factor));
    }
}

// Moves a fraction of the way to the target a call; snaps within 0.001.
public class SmoothFloatNode : ActionNode
{
    private float current;

    public void Reset(float value, float factor, out float result)
    {
        current = value;
        result = value;
    }

    public void Smooth(float target, float factor, out float result)
    {
        current = Smoothing.Step(target, current, factor);
        if (Mathf.Abs(current - target) < Smoothing.Snap)
            current = target;
        result = current;
    }
}

// Snaps only when all four components are within 0.001.
public class SmoothRectNode : ActionNode
{
    private Rect current = new Rect(0f, 0f, 0f, 0f);

    public void Reset(float x, float y, float width, float height, float factor, out Rect result)
    {
        current = new Rect(x, y, width, height);
        result = current;
    }

    public void Smooth(float x, float y, float width, float height, float factor, out Rect result)
    {
        current = new Rect(Smoothing.Step(x, current.x, factor), Smoothing.Step(y, current.y, factor),
                           Smoothing.Step(width, current.width, factor), Smoothing.Step(height, current.height, factor));
        if (Mathf.Abs(current.x - x) < Smoothing.Snap && Mathf.Abs(current.y - y) < Smoothing.Snap &&
            Mathf.Abs(current.width - width) < Smoothing.Snap && Mathf.Abs(current.height - height) < Smoothing.Snap)
            current = new Rect(x, y, width, height);
        result = current;
    }
}

// A three- or four-component vector (three widened with w = 0); any other
// value (or none) is warned about and gives zero outputs.
public class SmoothVectorNode : ActionNode
{
    private Vector4 current = Vector4.zero;

    public void Reset(object value, float factor, out Vector3 result3, out Vector4 result4)
    {
        Vector4 target;
        if (!Widened(value, "SmoothVectorNode.Reset", out target, out result3, out result4))
            return;
        current = target;
        Write(out result3, out result4);
    }

    public void Smooth(object value, float factor, out Vector3 result3, out Vector4 result4)
    {
        Vector4 target;
        if (!Widened(value, "SmoothVectorNode.Smooth", out target, out result3, out result4))
            return;
        current = target * factor + current * (1f - factor);
        if (current - target == Vector4.zero)
            current = target;
        Write(out result3, out result4);
    }

    private void Write(out Vector3 result3, out Vector4 result4)
    {
        result4 = current;
        result3 = new Vector3(current.x, current.y, current.z);
    }

    private static bool Widened(object value, string entry, out Vector4 target, out Vector3 result3, out Vector4 result4)
    {
        result3 = Vector3.zero;
        result4 = Vector4.zero;
        target = Vector4.zero;
        if (value is Vector3)
            target = (Vector3)value;
        else if (value is Vector4)
            target = (Vector4)value;
        else
        {
            GraphDebugLog(entry + ": the value is no three- or four-component vector", 1);
            return false;
        }
        return true;
    }
}
