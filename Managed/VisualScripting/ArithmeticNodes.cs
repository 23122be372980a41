using System;
using OrdelEngine;

// Sums, differences, products, extremes, bit masks, clamps and the scalar
// math functions. Lists are arrays; a missing list counts as empty. A float
// result given as an integer as well is rounded with halves to even; one that
// does not fit an integer is logged as an error and gives 0.

// The typed members of one list operation: how two values combine.
public abstract class ListFoldNode<T> : ActionNode
{
    protected abstract T Combine(T running, T element);

    // Every element of the list folded into the start value, in list order.
    protected T Fold(T start, T[] list)
    {
        T running = start;
        foreach (T element in NodeSupport.Items(list))
            running = Combine(running, element);
        return running;
    }

    // The first element with the later ones folded in; the start for an empty list.
    protected T FoldFromFirst(T empty, T[] list)
    {
        T[] items = NodeSupport.Items(list);
        if (items.Length == 0)
            return empty;
        T running = items[0];
        for (int i = 1; i < items.Length; ++i)
            running = Combine(running, items[i]);
        return running;
    }
}

// The sum of every element of both lists.
public abstract class ListSumNode<T> : ListFoldNode<T>
{
    protected abstract T Zero { get; }

    public void Execute(T[] a, T[] b, out T sum)
    {
        sum = Combine(Fold(Zero, a), Fold(Zero, b));
    }
}

// Each list's first element less its later ones, then the first list's
// result less the second's: one value in each gives a − b.
public abstract class ListDifferenceNode<T> : ListFoldNode<T>
{
    protected abstract T Zero { get; }

    public void Execute(T[] a, T[] b, out T difference)
    {
        difference = Combine(FoldFromFirst(Zero, a), FoldFromFirst(Zero, b));
    }
}

internal static class RectEdges
{
    public static Rect Of(float xMin, float yMin, float xMax, float yMax)
    {
        return new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    public static Rect Add(Rect a, Rect b)
    {
        return Of(a.xMin + b.xMin, a.yMin + b.yMin, a.xMax + b.xMax, a.yMax + b.yMax);
    }

    public static Rect Subtract(Rect a, Rect b)
    {
        return Of(a.xMin - b.xMin, a.yMin - b.yMin, a.xMax - b.xMax, a.yMax - b.yMax);
    }
}

public class AddFloatNode : ListFoldNode<float>
{
    protected override float Combine(float running, float element) { return running + element; }

    public void Execute(float[] a, float[] b, out float sum, out int intSum)
    {
        sum = Fold(0f, a) + Fold(0f, b);
        intSum = NodeSupport.RoundToInt(sum, "AddFloatNode");
    }
}

public class AddIntNode : ListFoldNode<int>
{
    protected override int Combine(int running, int element) { return unchecked(running + element); }

    public void Execute(int[] a, int[] b, out int sum, out float floatSum)
    {
        sum = unchecked(Fold(0, a) + Fold(0, b));
        floatSum = sum;
    }
}

// Edge-wise: xMin to xMin, xMax to xMax, yMin to yMin, yMax to yMax.
public class AddRectNode : ListSumNode<Rect>
{
    protected override Rect Zero { get { return new Rect(0f, 0f, 0f, 0f); } }
    protected override Rect Combine(Rect running, Rect element) { return RectEdges.Add(running, element); }
}

public class AddVector2Node : ListSumNode<Vector2>
{
    protected override Vector2 Zero { get { return Vector2.zero; } }
    protected override Vector2 Combine(Vector2 running, Vector2 element) { return running + element; }
}

public class AddVector3Node : ListSumNode<Vector3>
{
    protected override Vector3 Zero { get { return Vector3.zero; } }
    protected override Vector3 Combine(Vector3 running, Vector3 element) { return running + element; }
}

public class AddVector4Node : ListSumNode<Vector4>
{
    protected override Vector4 Zero { get { return Vector4.zero; } }
    protected override Vector4 Combine(Vector4 running, Vector4 element) { return running + element; }
}

public class SubtractFloatNode : ActionNode
{
    public void Execute(float a, float b, out float difference, out int intDifference)
    {
        difference = a - b;
        intDifference = NodeSupport.RoundToInt(difference, "SubtractFloatNode");
    }
}

public class SubtractIntNode : ActionNode
{
    public void Execute(int a, int b, out int difference, out float floatDifference)
    {
        difference = unchecked(a - b);
        floatDifference = difference;
    }
}

public class SubtractRectNode : ListDifferenceNode<Rect>
{
    protected override Rect Zero { get { return new Rect(0f, 0f, 0f, 0f); } }
    protected override Rect Combine(Rect running, Rect element) { return RectEdges.Subtract(running, element); }
}

public class SubtractVector4Node : ListDifferenceNode<Vector4>
{
    protected override Vector4 Zero { get { return Vector4.zero; } }
    protected override Vector4 Combine(Vector4 running, Vector4 element) { return running - element; }
}

public class MultiplyFloatNode : ListFoldNode<float>
{
    protected override float Combine(float running, float element) { return running * element; }

    public void Execute(float[] a, float[] b, out float product, out int intProduct)
    {
        product = Fold(1f, a) * Fold(1f, b);
        intProduct = NodeSupport.RoundToInt(product, "MultiplyFloatNode");
    }
}

public class MultiplyIntNode : ListFoldNode<int>
{
    protected override int Combine(int running, int element) { return unchecked(running * element); }

    public void Execute(int[] a, int[] b, out int product, out float floatProduct)
    {
        product = unchecked(Fold(1, a) * Fold(1, b));
        floatProduct = product;
    }
}

// Component-wise; each list needs a vector (an empty one is an error: zero).
public class MultiplyVector3Node : ListFoldNode<Vector3>
{
    protected override Vector3 Combine(Vector3 running, Vector3 element) { return Vector3.Scale(running, element); }

    public void Execute(Vector3[] a, Vector3[] b, out Vector3 product)
    {
        if (NodeSupport.Items(a).Length == 0 || NodeSupport.Items(b).Length == 0)
        {
            GraphDebugLog("MultiplyVector3Node: both lists need a vector", 2);
            product = Vector3.zero;
            return;
        }
        product = Combine(FoldFromFirst(Vector3.zero, a), FoldFromFirst(Vector3.zero, b));
    }
}

// The largest or smallest element; an empty list gives the start value.
public abstract class ExtremeNode<T> : ListFoldNode<T>
{
    protected abstract T Start { get; }

    public void Execute(T[] list, out T extreme)
    {
        extreme = Fold(Start, list);
    }
}

public class MaxFloatNode : ExtremeNode<float>
{
    protected override float Start { get { return -3.4028235e38f; } }
    protected override float Combine(float running, float element) { return Mathf.Max(running, element); }
}

public class MaxIntNode : ExtremeNode<int>
{
    protected override int Start { get { return int.MinValue; } }
    protected override int Combine(int running, int element) { return Mathf.Max(running, element); }
}

public class MinFloatNode : ExtremeNode<float>
{
    protected override float Start { get { return 3.4028235e38f; } }
    protected override float Combine(float running, float element) { return Mathf.Min(running, element); }
}

public class MinIntNode : ExtremeNode<int>
{
    protected override int Start { get { return int.MaxValue; } }
    protected override int Combine(int running, int element) { return Mathf.Min(running, element); }
}

public class CombineMasksNode : ActionNode
{
    public void Execute(int a, int b, out int mask) { mask = a | b; }
}

public class CombineMaskListsNode : ListFoldNode<int>
{
    protected override int Combine(int running, int element) { return running | element; }

    public void Execute(int[] a, int[] b, out int mask) { mask = Fold(0, a) | Fold(0, b); }
}

// a with the bits of b cleared.
public class ClearMaskBitsNode : ActionNode
{
    public void Execute(int a, int b, out int mask) { mask = a & ~b; }
}

// The bitwise OR of every element; 0 for none.
public class CombineMaskArrayNode : ListFoldNode<int>
{
    protected override int Combine(int running, int element) { return running | element; }

    public void Execute(int[] masks, out int mask) { mask = Fold(0, masks); }
}

// ---- Clamps: a component group is (clamp it, minimum, maximum).

internal static class ClampGroup
{
    public static float Apply(float value, bool on, float min, float max)
    {
        return on ? Mathf.Clamp(value, min, max) : value;
    }
}

public class ClampFloatNode : ActionNode
{
    public void Execute(float value, float min, float max, out float clamped, out int intClamped)
    {
        clamped = Mathf.Clamp(value, min, max);
        intClamped = NodeSupport.RoundToInt(clamped, "ClampFloatNode");
    }
}

public class ClampIntNode : ActionNode
{
    public void Execute(int value, int min, int max, out int clamped, out float floatClamped)
    {
        clamped = Mathf.Clamp(value, min, max);
        floatClamped = clamped;
    }
}

// The bounds of a colour channel are held within 0 to 1 first; a channel
// whose switch is off passes unchanged.
public class ClampColorNode : ActionNode
{
    public void Execute(float r, float g, float b, float a, bool clampR, float minR, float maxR, bool clampG, float minG,
                        float maxG, bool clampB, float minB, float maxB, bool clampA, float minA, float maxA, out Color color)
    {
        color = new Color(Channel(r, clampR, minR, maxR), Channel(g, clampG, minG, maxG), Channel(b, clampB, minB, maxB),
                          Channel(a, clampA, minA, maxA));
    }

    private static float Channel(float value, bool on, float min, float max)
    {
        return ClampGroup.Apply(value, on, Mathf.Clamp01(min), Mathf.Clamp01(max));
    }
}

// The third group bounds the height and the fourth the width.
public class ClampRectNode : ActionNode
{
    public void Execute(float x, float y, float width, float height, bool clampX, float minX, float maxX, bool clampY,
                        float minY, float maxY, bool clampHeight, float minHeight, float maxHeight, bool clampWidth,
                        float minWidth, float maxWidth, out Rect rect)
    {
        rect = new Rect(ClampGroup.Apply(x, clampX, minX, maxX), ClampGroup.Apply(y, clampY, minY, maxY),
                        ClampGroup.Apply(width, clampWidth, minWidth, maxWidth),
                        ClampGroup.Apply(height, clampHeight, minHeight, maxHeight));
    }
}

public class ClampVector2Node : ActionNode
{
    public void Execute(float x, float y, bool clampX, float minX, float maxX, bool clampY, float minY, float maxY,
                        out Vector2 vector)
    {
        vector = new Vector2(ClampGroup.Apply(x, clampX, minX, maxX), ClampGroup.Apply(y, clampY, minY, maxY));
    }
}

public class ClampVector3Node : ActionNode
{
    public void Execute(float x, float y, float z, bool clampX, float minX, float maxX, bool clampY, float minY, float maxY,
                        bool clampZ, float minZ, float maxZ, out Vector3 vector)
    {
        vector = new Vector3(ClampGroup.Apply(x, clampX, minX, maxX), ClampGroup.Apply(y, clampY, minY, maxY),
                             ClampGroup.Apply(z, clampZ, minZ, maxZ));
    }
}

public class ClampVector4Node : ActionNode
{
    public void Execute(float x, float y, float z, float w, bool clampX, float minX, float maxX, bool clampY, float minY,
                        float maxY, bool clampZ, float minZ, float maxZ, bool clampW, float minW, float maxW,
                        out Vector4 vector)
    {
        vector = new Vector4(ClampGroup.Apply(x, clampX, minX, maxX), ClampGroup.Apply(y, clampY, minY, maxY),
                             ClampGroup.Apply(z, clampZ, minZ, maxZ), ClampGroup.Apply(w, clampW, minW, maxW));
    }
}

// ---- Scalar math.

// Division by zero (0 or -0) logs an error and gives 0 for both outputs.
public class DivideFloatNode : ActionNode
{
    public void Execute(float a, float b, out float quotient, out int intQuotient)
    {
        quotient = 0f;
        intQuotient = 0;
        if (b == 0f)
        {
            GraphDebugLog("DivideFloatNode: division by zero", 2);
            return;
        }
        quotient = a / b;
        intQuotient = NodeSupport.RoundToInt(quotient, "DivideFloatNode");
    }
}

// The integer quotient truncates toward zero; the float one divides the two
// as floats. The one quotient that overflows (the smallest integer by -1) is
// an error and gives 0.
public class DivideIntNode : ActionNode
{
    public void Execute(int a, int b, out int quotient, out float floatQuotient)
    {
        quotient = 0;
        floatQuotient = 0f;
        if (b == 0)
        {
            GraphDebugLog("DivideIntNode: division by zero", 2);
            return;
        }
        if (a == int.MinValue && b == -1)
        {
            GraphDebugLog("DivideIntNode: the quotient does not fit an integer", 2);
            return;
        }
        quotient = a / b;
        floatQuotient = (float)a / (float)b;
    }
}

// Each entry ignores the arguments it does not need.
public class ExponentialNode : ActionNode
{
    public void Exp(float value, float power, out float result) { result = Mathf.Exp(value); }
    public void Log(float value, float power, out float result) { result = Mathf.Log(value); }
    public void Log10(float value, float power, out float result) { result = Mathf.Log10(value); }
    public void Pow(float value, float power, out float result) { result = Mathf.Pow(value, power); }
}

public class UnaryMathNode : ActionNode
{
    public void Abs(float value, out float result) { result = Mathf.Abs(value); }
    public void Ceil(float value, out float result) { result = Mathf.Ceil(value); }
    public void Floor(float value, out float result) { result = Mathf.Floor(value); }
    public void Round(float value, out float result) { result = Mathf.Round(value); }
    public void Sign(float value, out float result) { result = Mathf.Sign(value); }
    public void Sqrt(float value, out float result) { result = Mathf.Sqrt(value); }
}

public class TrigonometryNode : ActionNode
{
    public void Acos(float value, out float result) { result = Mathf.Acos(value); }
    public void Asin(float value, out float result) { result = Mathf.Asin(value); }
    public void Atan(float value, out float result) { result = Mathf.Atan(value); }
    public void Cos(float value, out float result) { result = Mathf.Cos(value); }
    public void Sin(float value, out float result) { result = Mathf.Sin(value); }
    public void Tan(float value, out float result) { result = Mathf.Tan(value); }
}

public class RoundFloatNode : ActionNode
{
    public void Execute(float value, out float rounded, out int intRounded)
    {
        rounded = Mathf.Round(value);
        intRounded = NodeSupport.RoundToInt(value, "RoundFloatNode");
    }
}

public class NegateFloatNode : ActionNode
{
    public void Execute(float value, out float negated) { negated = -value; }
}

public class NegateIntNode : ActionNode
{
    public void Execute(int value, out int negated) { negated = unchecked(-value); }
}

public class NotBoolNode : ActionNode
{
    public void Execute(bool value, out bool negated) { negated = !value; }
}

public class MathConstantsNode : ActionNode
{
    public void Execute(out float degreesToRadians, out float radiansToDegrees, out float positiveInfinity,
                        out float negativeInfinity, out float pi)
    {
        degreesToRadians = 0.017453292f;
        radiansToDegrees = 57.29578f;
        positiveInfinity = float.PositiveInfinity;
        negativeInfinity = float.NegativeInfinity;
        pi = 3.1415927f;
    }
}
