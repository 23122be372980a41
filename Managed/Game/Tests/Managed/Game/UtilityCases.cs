using System.Collections.Generic;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The game's shared helpers, case by case, as text.
    public static class UtilityCases
    {
        static string F(float value)
        {
            return value.ToString("0.####", CultureInfo.InvariantCulture);
        }

        static string V(Vector3 v)
        {
            return F(v.x) + " " + F(v.y) + " " + F(v.z);
        }

        public static string NormalizeAngle(float angle)
        {
            return GameUtil.NormalizeAngle(angle).ToString("R", CultureInfo.InvariantCulture);
        }

        public static string TwistAngles()
        {
            string text = "";
            Vector3[] axes = {Vector3.up, Vector3.right, new Vector3(0f, 0.6f, 0.8f)};
            foreach (Vector3 axis in axes)
            {
                text += F(GameUtil.GetTwistAngle(Quaternion.identity, axis)) + " " +
                        F(GameUtil.GetTwistAngle(Quaternion.AngleAxis(30f, axis), axis)) + " " +
                        F(GameUtil.GetTwistAngle(Quaternion.AngleAxis(-30f, axis), axis)) + " | ";
            }
            // The rotated reference along the axis: nothing is left in the plane.
            return text + F(GameUtil.GetTwistAngle(Quaternion.AngleAxis(90f, Vector3.right), Vector3.up));
        }

        public static string SegmentSphere(float sx, float sy, float sz, float ex, float ey, float ez)
        {
            List<Vector3> points = GameUtil.IntersectSegmentSphere(new Vector3(sx, sy, sz), new Vector3(ex, ey, ez), Vector3.zero, 1f);
            string text = points.Count.ToString();
            foreach (Vector3 p in points)
                text += " | " + V(p);
            return text;
        }

        public static string Picks()
        {
            List<string> none = new List<string>();
            List<string> one = new List<string>();
            one.Add("only");
            return (GameUtil.PickRandom(none) == null ? "null" : "?") + " " + GameUtil.PickRandom(one) + " " +
                   GameUtil.SortHitsByDistance(new RaycastHit[0]).Count;
        }

        public static int AspectClass(float aspect)
        {
            Camera camera = new GameObject("Aspect Camera").AddComponent<Camera>();
            camera.gameObject.tag = "MainCamera";
            // The view's shape is the screen's times the rectangle's.
            float screen = (float)Screen.width / Screen.height;
            if (aspect >= screen)
                camera.rect = new Rect(0f, 0f, 1f, screen / aspect);
            else
                camera.rect = new Rect(0f, 0f, aspect / screen, 1f);
            int result = GameUtil.GetAspectClass();
            OrdelEngine.Object.DestroyImmediate(camera.gameObject);
            return result;
        }

        public static void FailedAssertion()
        {
            GameUtil.Assert(false, "GameUtil: a failed assertion on the device");
            Log.Add("after the assertion");
        }
    }
}
