using OrdelEngine;

// Vector and rotation nodes (products, angles, distances, normalising,
// scaling, reflecting, negating, Euler and look-at rotations, a rotation's
// axes). Each forwards to the script API's operation of the same name.

// A node of two values and one result.
public abstract class BinaryValueNode<TIn, TOut> : ActionNode
{
    public void Execute(TIn a, TIn b, out TOut result)
    {
        result = Compute(a, b);
    }

    protected abstract TOut Compute(TIn a, TIn b);
}

// A node of a value and a factor.
public abstract class ScaleNode<T> : ActionNode
{
    public void Execute(T vector, float factor, out T scaled)
    {
        scaled = Scale(vector, factor);
    }

    protected abstract T Scale(T vector, float factor);
}

// A node of one value and one result.
public abstract class UnaryValueNode<TIn, TOut> : ActionNode
{
    public void Execute(TIn value, out TOut result)
    {
        result = Compute(value);
    }

    protected abstract TOut Compute(TIn value);
}

public class CrossVector3Node : BinaryValueNode<Vector3, Vector3>
{
    protected override Vector3 Compute(Vector3 a, Vector3 b) { return Vector3.Cross(a, b); }
}

public class DotVector3Node : BinaryValueNode<Vector3, float>
{
    protected override float Compute(Vector3 a, Vector3 b) { return Vector3.Dot(a, b); }
}

public class DotVector4Node : BinaryValueNode<Vector4, float>
{
    protected override float Compute(Vector4 a, Vector4 b) { return Vector4.Dot(a, b); }
}

public class AngleVector2Node : BinaryValueNode<Vector2, float>
{
    protected override float Compute(Vector2 a, Vector2 b) { return Vector2.Angle(a, b); }
}

public class AngleVector3Node : BinaryValueNode<Vector3, float>
{
    protected override float Compute(Vector3 a, Vector3 b) { return Vector3.Angle(a, b); }
}

// The plain distance of the two points, from the origin too.
public class DistanceVector2Node : BinaryValueNode<Vector2, float>
{
    protected override float Compute(Vector2 a, Vector2 b) { return Vector2.Distance(a, b); }
}

public class DistanceVector3Node : BinaryValueNode<Vector3, float>
{
    protected override float Compute(Vector3 a, Vector3 b) { return Vector3.Distance(a, b); }
}

public class DistanceVector4Node : BinaryValueNode<Vector4, float>
{
    protected override float Compute(Vector4 a, Vector4 b) { return Vector4.Distance(a, b); }
}

public class SubtractVector2Node : BinaryValueNode<Vector2, Vector2>
{
    protected override Vector2 Compute(Vector2 a, Vector2 b) { return a - b; }
}

public class SubtractVector3Node : BinaryValueNode<Vector3, Vector3>
{
    protected override Vector3 Compute(Vector3 a, Vector3 b) { return a - b; }
}

public class ReflectVector3Node : BinaryValueNode<Vector3, Vector3>
{
    protected override Vector3 Compute(Vector3 direction, Vector3 normal) { return Vector3.Reflect(direction, normal); }
}

public class NormalizeVector2Node : UnaryValueNode<Vector2, Vector2>
{
    protected override Vector2 Compute(Vector2 value) { return value.normalized; }
}

public class NormalizeVector3Node : UnaryValueNode<Vector3, Vector3>
{
    protected override Vector3 Compute(Vector3 value) { return value.normalized; }
}

public class NormalizeVector4Node : UnaryValueNode<Vector4, Vector4>
{
    protected override Vector4 Compute(Vector4 value) { return value.normalized; }
}

public class InvertQuaternionNode : UnaryValueNode<Quaternion, Quaternion>
{
    protected override Quaternion Compute(Quaternion value) { return Quaternion.Inverse(value); }
}

public class ScaleVector2Node : ScaleNode<Vector2>
{
    protected override Vector2 Scale(Vector2 vector, float factor) { return vector * factor; }
}

public class ScaleVector3Node : ScaleNode<Vector3>
{
    protected override Vector3 Scale(Vector3 vector, float factor) { return vector * factor; }
}

public class ScaleVector4Node : ScaleNode<Vector4>
{
    protected override Vector4 Scale(Vector4 vector, float factor) { return vector * factor; }
}

// The same as ScaleVector3Node, under the other name graphs use.
public class MultiplyVector3ByFloatNode : ScaleVector3Node
{
}

// Without a zero test: a divisor of 0 gives infinite or NaN components.
public class DivideVector3Node : ScaleNode<Vector3>
{
    protected override Vector3 Scale(Vector3 vector, float divisor) { return vector / divisor; }
}

// Each component whose keep flag is false is negated.
public class InvertVector2Node : ActionNode
{
    public void Execute(float x, float y, bool keepX, bool keepY, out Vector2 vector)
    {
        vector = new Vector2(keepX ? x : -x, keepY ? y : -y);
    }
}

public class InvertVector3Node : ActionNode
{
    public void Execute(float x, float y, float z, bool keepX, bool keepY, bool keepZ, out Vector3 vector)
    {
        vector = new Vector3(keepX ? x : -x, keepY ? y : -y, keepZ ? z : -z);
    }
}

public class InvertVector4Node : ActionNode
{
    public void Execute(float x, float y, float z, float w, bool keepX, bool keepY, bool keepZ, bool keepW,
                        out Vector4 vector)
    {
        vector = new Vector4(keepX ? x : -x, keepY ? y : -y, keepZ ? z : -z, keepW ? w : -w);
    }
}

public class EulerToQuaternionNode : ActionNode
{
    public void Execute(float x, float y, float z, out Quaternion rotation)
    {
        rotation = Quaternion.Euler(x, y, z);
    }
}

// A zero forward or up is repaired (made perpendicular to the other) before
// the engine's look rotation.
public class LookRotationNode : ActionNode
{
    public void Execute(Vector3 forward, Vector3 up, out Quaternion rotation)
    {
        if (forward == Vector3.zero)
        {
            forward = new Vector3(0f, 0f, 1f);
            if (up != Vector3.zero)
            {
                if (forward == up || forward == -up)
                    forward = new Vector3(1f, 0f, 0f);
                forward = Vector3.Cross(up, Vector3.Cross(forward, up));
            }
        }
        if (up == Vector3.zero)
        {
            up = new Vector3(0f, 1f, 0f);
            if (forward != Vector3.zero)
            {
                if (forward == up || forward == -up)
                    up = new Vector3(0f, 0f, 1f);
                up = Vector3.Cross(Vector3.Cross(forward, up), forward);
            }
        }
        rotation = Quaternion.LookRotation(forward, up);
    }
}

// A rotation's forward and up vectors.
public class GetRotationAxesNode : ActionNode
{
    public void Execute(Quaternion rotation, out Vector3 forward, out Vector3 up)
    {
        Matrix4x4 matrix = Matrix4x4.TRS(Vector3.zero, rotation, Vector3.one);
        forward = matrix.GetColumn(2);
        up = matrix.GetColumn(1);
    }
}
