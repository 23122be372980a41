using System;
using System.Collections;
using System.Collections.Generic;
using OrdelEngine;

// The game's toolbox: assertions, angles, a segment against a sphere, hits
// by distance, random picks, a pulse, the screen's aspect class and debug
// marks. Stateless; it touches the scene only through the engine API.
public class GameUtil
{
    // The editor's platform value: the one platform where assertions speak.
    const int kAssertingPlatform = 7;

    public GameUtil()
    {
    }

    // Logs the message as an error only where assertions are on; never stops
    // the caller, so the code after a failed assertion still runs.
    public static void Assert(bool condition, string message)
    {
        if ((int)Application.platform == kAssertingPlatform && !condition)
            Debug.LogError(message);
    }

    // Into [0, 360) by whole turns, each step rounded to single precision as
    // the game always did (a tiny negative angle comes back as exactly 360).
    // An angle no turn can change (infinite, or beyond about 8.6e9) comes back
    // unchanged instead of looping for ever.
    public static float NormalizeAngle(float angle)
    {
        while (angle >= 360f)
        {
            float next = (float)((double)angle - 360.0);
            if (next == angle)
                return angle;
            angle = next;
        }
        while (angle < 0f)
        {
            float next = (float)((double)angle + 360.0);
            if (next == angle)
                return angle;
            angle = next;
        }
        return angle;
    }

    // The signed angle by which the rotation turns the plane about the axis
    // (a unit vector), in [-180, 180].
    public static float GetTwistAngle(Quaternion rotation, Vector3 axis)
    {
        Vector3 reference = Mathf.Abs(axis.y) > 0.7f ? Vector3.right : Vector3.up;
        Vector3 a = Vector3.Cross(axis, reference).normalized;
        Vector3 b = rotation * a;
        Vector3 projected = b - axis * Vector3.Dot(b, axis);
        projected.Normalize();
        float angle = Mathf.Abs(Vector3.Angle(a, projected));
        if (Vector3.Dot(projected, Vector3.Cross(axis, a)) < 0f)
            angle = -angle;
        return angle;
    }

    // Where the segment crosses the sphere's surface: none, one, or two with
    // the one farther from start first. A touching line gives its one point
    // wherever it lies; a segment of no length gives none.
    public static List<Vector3> IntersectSegmentSphere(Vector3 start, Vector3 end, Vector3 centre, float radius)
    {
        List<Vector3> points = new List<Vector3>();
        Vector3 d = end - start;
        Vector3 f = start - centre;
        float a = d.sqrMagnitude;
        if (a <= 0f)
            return points;
        float b = 2f * Vector3.Dot(d, f);
        float c = f.sqrMagnitude - radius * radius;
        float discriminant = b * b - 4f * a * c;
        if (discriminant < 0f)
            return points;
        if (discriminant < 1.1754944e-38f)
        {
            float t = -b / (2f * a);
            points.Add(start + d * t);
            return points;
        }
        float s = Mathf.Sqrt(discriminant);
        float t1 = (-b + s) / (2f * a);
        if (t1 >= 0f && t1 <= 1f)
            points.Add(start + d * t1);
        float t2 = (-b - s) / (2f * a);
        if (t2 >= 0f && t2 <= 1f)
            points.Add(start + d * t2);
        return points;
    }

    static readonly HitDistanceComparer s_HitComparer = new HitDistanceComparer();

    // A new list of the hits, nearest first; the array is left as it was.
    public static List<RaycastHit> SortHitsByDistance(RaycastHit[] hits)
    {
        List<RaycastHit> sorted = new List<RaycastHit>(hits);
        sorted.Sort(s_HitComparer);
        return sorted;
    }

    // One element, uniformly over the whole list; the default for an empty one.
    public static T PickRandom<T>(List<T> list)
    {
        if (list.Count == 0)
            return default(T);
        return list[OrdelEngine.Random.Range(0, list.Count)];
    }

    // Climbs from 0 to 1 and falls back over 0.8 of the period, repeating.
    public static float TrianglePulse(float period)
    {
        float cycle = 0.8f * period;
        // The C remainder: the sign of the dividend, in double precision.
        float t = (float)((double)Time.time % (double)cycle);
        float half = cycle * 0.5f;
        if (t < half)
            return t / half;
        return 1f - (t - half) / half;
    }

    // 1 for 16:9, 0 for 4:3, 2 for any other shape of the main camera's view.
    public static int GetAspectClass()
    {
        float aspect = Camera.main.aspect;
        if (Math.Abs((double)(float)(aspect - 1.7777778f)) < 0.05)
            return 1;
        if (Math.Abs((double)(float)(aspect - 1.3333334f)) < 0.05)
            return 0;
        return 2;
    }

    // The animation's first state, or null when it has none.
    public static AnimationState ScanAnimationStates(Animation animation)
    {
        IEnumerator states = animation.GetEnumerator();
        try
        {
            if (states.MoveNext())
                return states.Current as AnimationState;
            return null;
        }
        finally
        {
            IDisposable disposable = states as IDisposable;
            if (disposable != null)
                disposable.Dispose();
        }
    }

    // A cross of red, green and blue lines through the position.
    public static void DrawPointMarker(Vector3 position, float size, float duration)
    {
        float h = size * 0.5f;
        Debug.DrawLine(position - new Vector3(h, 0f, 0f), position + new Vector3(h, 0f, 0f), Color.red, duration);
        Debug.DrawLine(position - new Vector3(0f, h, 0f), position + new Vector3(0f, h, 0f), Color.green, duration);
        Debug.DrawLine(position - new Vector3(0f, 0f, h), position + new Vector3(0f, 0f, h), Color.blue, duration);
    }

    // The rotation's right, up and forward axes from the origin, for a frame.
    public static void DrawAxes(Vector3 origin, float length, Quaternion rotation)
    {
        Debug.DrawLine(origin, origin + length * (rotation * Vector3.right), Color.red);
        Debug.DrawLine(origin, origin + length * (rotation * Vector3.up), Color.green);
        Debug.DrawLine(origin, origin + length * (rotation * Vector3.forward), Color.blue);
    }
}
