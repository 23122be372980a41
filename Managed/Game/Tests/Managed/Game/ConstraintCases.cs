using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The view constraints on objects made for each case: a pivot at the
    // origin, the constraint's object a child of it at (0, 0, -5).
    public static class ConstraintCases
    {
        static string F(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        static T Make<T>(out GameObject pivot) where T : ViewConstraint
        {
            pivot = new GameObject("Constraint Pivot");
            GameObject view = new GameObject("Constraint View");
            view.transform.parent = pivot.transform;
            view.transform.localPosition = new Vector3(0f, 0f, -5f);
            return view.AddComponent<T>();
        }

        public static string Distances()
        {
            GameObject pivot;
            ConeLimitConstraint c = Make<ConeLimitConstraint>(out pivot);
            string text = F(c.GetDistance());
            c.fixedDistance = 0f;
            text += " " + F(c.GetDistance());
            c.fixedDistance = 3f;
            text += " " + F(c.GetDistance());
            OrdelEngine.Object.DestroyImmediate(pivot);
            return text;
        }

        // The pitch after the constraint and whether it changed the rotation.
        public static string Pitch(float pitch, float min, float max, bool absolute)
        {
            GameObject pivot;
            PitchLimitConstraint c = Make<PitchLimitConstraint>(out pivot);
            c.minPitch = min;
            c.maxPitch = max;
            c.absolutePitch = absolute;
            Quaternion rotation = Quaternion.Euler(pitch, 25f, 0f);
            bool changed = c.Constrain(ref rotation);
            OrdelEngine.Object.DestroyImmediate(pivot);
            return F(PitchLimitConstraint.PitchOf(rotation * Vector3.forward)) + " " + changed;
        }

        // The angle to the constraint's own orientation after the constraint.
        public static string Cone(float yaw, float maxAngle)
        {
            GameObject pivot;
            ConeLimitConstraint c = Make<ConeLimitConstraint>(out pivot);
            c.maxAngle = maxAngle;
            Quaternion rotation = Quaternion.Euler(0f, yaw, 0f);
            bool changed = c.Constrain(ref rotation);
            float angle = Vector3.Angle(rotation * Vector3.forward, Vector3.forward);
            OrdelEngine.Object.DestroyImmediate(pivot);
            return F(angle) + " " + changed;
        }

        // A fixed view looks from its rest position at the pivot, whatever it is given.
        public static string Fixed()
        {
            GameObject pivot;
            FixedViewConstraint c = Make<FixedViewConstraint>(out pivot);
            c.restLocalPosition = c.transform.localPosition;
            Quaternion rotation = Quaternion.Euler(10f, 70f, 0f);
            bool changed = c.Constrain(ref rotation);
            Vector3 forward = rotation * Vector3.forward;
            OrdelEngine.Object.DestroyImmediate(pivot);
            return F(forward.x) + " " + F(forward.y) + " " + F(forward.z) + " " + changed;
        }
    }
}
