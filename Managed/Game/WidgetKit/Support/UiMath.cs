using System;
using OrdelEngine;

// The kit's pure layout functions: rectangles between pixels and texture
// coordinates, fitting, the bounds of widget trees, frame-rate independent
// springs and colour packing. Pixel rectangles measure y downwards from the
// texture's top edge; texture rectangles y upwards from its bottom edge.
public static class UiMath
{
    const float kInv255 = 0.003921569f;

    public static float WrapDegrees(float angle)
    {
        while (angle > 180f)
            angle -= 360f;
        while (angle < -180f)
            angle += 360f;
        return angle;
    }

    public static float StepAngle(float from, float to, float maxStep)
    {
        float d = WrapDegrees(to - from);
        if (maxStep < Mathf.Abs(d))
            d = maxStep * Mathf.Sign(d);
        return from + d;
    }

    public static int HexDigitValue(char ch)
    {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        return 15;
    }

    public static int PackColor(Color c)
    {
        int value = Mathf.RoundToInt(c.r * 255f) << 24;
        value |= Mathf.RoundToInt(c.g * 255f) << 16;
        value |= Mathf.RoundToInt(c.b * 255f) << 8;
        value |= Mathf.RoundToInt(c.a * 255f);
        return value;
    }

    public static Color UnpackColor(int v)
    {
        return new Color(((v >> 24) & 255) * kInv255, ((v >> 16) & 255) * kInv255, ((v >> 8) & 255) * kInv255,
                         (v & 255) * kInv255);
    }

    public static Color UnpackColor(uint v)
    {
        return UnpackColor(unchecked((int)v));
    }

    // n bits of the value, most significant first, in groups of eight.
    public static string BitString(int value, int bits)
    {
        var text = new System.Text.StringBuilder();
        for (int i = bits; i > 0; --i)
        {
            if (i == 8 || i == 16 || i == 24)
                text.Append(' ');
            text.Append(((value >> ((i - 1) & 31)) & 1) != 0 ? '1' : '0');
        }
        return text.ToString();
    }

    public static Rect PixelRectToUV(Rect r, int width, int height)
    {
        if (width == 0 || height == 0)
            return r;
        float xMin = r.x / width;
        float xMax = (r.x + r.width) / width;
        float yMin = 1f - (r.y + r.height) / height;
        float yMax = 1f - r.y / height;
        return new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    public static Rect UVRectToPixels(Rect r, int width, int height, bool snap)
    {
        float xMin = r.x * width;
        float xMax = (r.x + r.width) * width;
        float yMin = (1f - (r.y + r.height)) * height;
        float yMax = (1f - r.y) * height;
        if (snap)
        {
            xMin = Mathf.RoundToInt(xMin);
            xMax = Mathf.RoundToInt(xMax);
            yMin = Mathf.RoundToInt(yMin);
            yMax = Mathf.RoundToInt(yMax);
        }
        return new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    public static Rect RoundRect(Rect r)
    {
        float xMin = Mathf.RoundToInt(r.x);
        float yMin = Mathf.RoundToInt(r.y);
        float xMax = Mathf.RoundToInt(r.x + r.width);
        float yMax = Mathf.RoundToInt(r.y + r.height);
        return new Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    public static Rect RoundUVRect(Rect r, int width, int height)
    {
        return PixelRectToUV(RoundRect(UVRectToPixels(r, width, height, true)), width, height);
    }

    static bool ShiftsHalfTexel()
    {
        int platform = (int)Application.platform;
        return platform == 2 || platform == 5 || platform == 7;
    }

    public static Vector3 HalfTexelShift(Vector3 p)
    {
        if (ShiftsHalfTexel())
        {
            p.x -= 0.5f;
            p.y += 0.5f;
        }
        return p;
    }

    public static Vector3 HalfTexelShift(Vector3 p, Vector3 scale)
    {
        if (ShiftsHalfTexel())
        {
            if (Mathf.RoundToInt(scale.x) == 2 * Mathf.RoundToInt(scale.x * 0.5f))
                p.x -= 0.5f;
            if (Mathf.RoundToInt(scale.y) == 2 * Mathf.RoundToInt(scale.y * 0.5f))
                p.y += 0.5f;
        }
        return p;
    }

    // The offset that moves the rectangle into the area; an area narrower
    // than the rectangle first grows by the difference on both sides.
    public static Vector2 FitOffset(Vector2 rMin, Vector2 rMax, Vector2 aMin, Vector2 aMax)
    {
        Vector2 offset = Vector2.zero;
        FitAxis(rMin.x, rMax.x, aMin.x, aMax.x, ref offset.x);
        FitAxis(rMin.y, rMax.y, aMin.y, aMax.y, ref offset.y);
        return offset;
    }

    static void FitAxis(float rMin, float rMax, float aMin, float aMax, ref float offset)
    {
        float areaSize = aMax - aMin;
        float size = rMax - rMin;
        if (areaSize < size)
        {
            float d = size - areaSize;
            aMin -= d;
            aMax += d;
        }
        if (rMin < aMin)
            offset += aMin - rMin;
        if (rMax > aMax)
            offset -= rMax - aMax;
    }

    // The corners of a widget's geometry in its local space: (left, bottom),
    // (left, top), (right, bottom), (right, top).
    static void LocalCorners(UIWidget w, out Vector3 c0, out Vector3 c1, out Vector3 c2, out Vector3 c3)
    {
        Vector2 size = w.GetFillScale();
        Vector2 offset = w.anchorOffset;
        float cx = (offset.x + 0.5f) * size.x;
        float cy = (offset.y - 0.5f) * size.y;
        float hx = size.x * 0.5f;
        float hy = size.y * 0.5f;
        c0 = new Vector3(cx - hx, cy - hy, 0f);
        c1 = new Vector3(cx - hx, cy + hy, 0f);
        c2 = new Vector3(cx + hx, cy - hy, 0f);
        c3 = new Vector3(cx + hx, cy + hy, 0f);
    }

    public static Bounds WidgetBoundsWorld(Transform t)
    {
        return CornerBounds(t.GetComponentsInChildren<UIWidget>(), Matrix4x4.identity, new Bounds(t.position, Vector3.zero));
    }

    public static Bounds WidgetBoundsIn(Transform relativeTo, Transform content)
    {
        UIWidget[] widgets = content.GetComponentsInChildren<UIWidget>();
        Bounds none = new Bounds(Vector3.zero, Vector3.zero);
        return widgets.Length == 0 ? none : CornerBounds(widgets, relativeTo.worldToLocalMatrix, none);
    }

    // The bounds of the widgets' corners taken by `toSpace` from the world;
    // `none` without widgets.
    static Bounds CornerBounds(UIWidget[] widgets, Matrix4x4 toSpace, Bounds none)
    {
        Bounds b = none;
        bool first = true;
        Vector3[] corners = new Vector3[4];
        for (int i = 0; i < widgets.Length; ++i)
        {
            UIWidget w = widgets[i];
            LocalCorners(w, out corners[0], out corners[1], out corners[2], out corners[3]);
            Transform wt = w.ownTransform;
            for (int j = 0; j < 4; ++j)
            {
                Vector3 p = toSpace.MultiplyPoint3x4(wt.TransformPoint(corners[j]));
                if (first)
                {
                    first = false;
                    b = new Bounds(p, Vector3.zero);
                }
                else
                    b.Encapsulate(p);
            }
        }
        return b;
    }

    public static Bounds WidgetBoundsIn(Transform t)
    {
        return WidgetBoundsIn(t, t);
    }

    // A sliced sprite's inner rectangle, else the widget's own bounds.
    public static Bounds InnerBoundsIn(Transform relativeTo, UIWidget widget)
    {
        SlicedSpriteWidget sliced = widget as SlicedSpriteWidget;
        if (sliced == null)
            return WidgetBoundsIn(relativeTo, widget.ownTransform);
        Vector2 size = widget.GetFillScale();
        Vector2 offset = widget.anchorOffset;
        float cx = (offset.x + 0.5f) * size.x;
        float cy = (offset.y - 0.5f) * size.y;
        float hx = size.x * 0.5f;
        float hy = size.y * 0.5f;
        Vector4 m = sliced.margins;
        Transform wt = widget.ownTransform;
        Vector3 scale = wt.localScale;
        if (scale.x != 0f)
        {
            m.x /= scale.x;
            m.z /= scale.x;
        }
        if (scale.y != 0f)
        {
            m.y /= scale.y;
            m.w /= scale.y;
        }
        float left = cx - hx + m.x;
        float right = cx + hx - m.z;
        float lower = cy - hy + m.y;
        float upper = cy + hy - m.w;
        Matrix4x4 toLocal = relativeTo.worldToLocalMatrix;
        Bounds b = new Bounds(toLocal.MultiplyPoint3x4(wt.TransformPoint(new Vector3(left, lower, 0f))), Vector3.zero);
        b.Encapsulate(toLocal.MultiplyPoint3x4(wt.TransformPoint(new Vector3(left, upper, 0f))));
        b.Encapsulate(toLocal.MultiplyPoint3x4(wt.TransformPoint(new Vector3(right, upper, 0f))));
        b.Encapsulate(toLocal.MultiplyPoint3x4(wt.TransformPoint(new Vector3(right, lower, 0f))));
        return b;
    }

    static int Steps(float dt)
    {
        return Mathf.RoundToInt(dt * 1000f);
    }

    // Steps once per whole millisecond: offset += velocity × 0.06, then the
    // velocity decays by 0.001 × strength.
    public static Vector3 DampVelocity(ref Vector3 velocity, float strength, float dt)
    {
        float k = 1f - strength * 0.001f;
        Vector3 offset = Vector3.zero;
        for (int n = Steps(dt); n > 0; --n)
        {
            offset += velocity * 0.06f;
            velocity *= k;
        }
        return offset;
    }

    public static Vector2 DampVelocity(ref Vector2 velocity, float strength, float dt)
    {
        Vector3 v = velocity;
        Vector3 offset = DampVelocity(ref v, strength, dt);
        velocity = v;
        return offset;
    }

    public static float SpringFactor(float strength, float dt)
    {
        float f = 0f;
        for (int n = Steps(dt); n > 0; --n)
            f = Mathf.Lerp(f, 1f, 0.001f * strength);
        return f;
    }

    public static float SpringStep(float from, float to, float strength, float dt)
    {
        for (int n = Steps(dt); n > 0; --n)
            from = Mathf.Lerp(from, to, 0.001f * strength);
        return from;
    }

    public static Vector2 SpringStep(Vector2 from, Vector2 to, float strength, float dt)
    {
        return Vector2.Lerp(from, to, SpringFactor(strength, dt));
    }

    public static Vector3 SpringStep(Vector3 from, Vector3 to, float strength, float dt)
    {
        return Vector3.Lerp(from, to, SpringFactor(strength, dt));
    }

    public static Quaternion SpringStep(Quaternion from, Quaternion to, float strength, float dt)
    {
        return Quaternion.Slerp(from, to, SpringFactor(strength, dt));
    }
}
