using System;
using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Arithmetic, clamp, scalar math, vector, conversion and value nodes: their
    // outputs for given inputs, as one text of space-separated values.
    public static class ValueNodeCases
    {
        // Values as text: floats to three decimals, vectors, rectangles and
        // colours component by component, the rest by their own text.
        public static string J(params object[] parts)
        {
            StringBuilder text = new StringBuilder();
            foreach (object part in parts)
            {
                if (text.Length != 0)
                    text.Append(' ');
                text.Append(Of(part));
            }
            return text.ToString();
        }

        private static string Of(object part)
        {
            if (part is float)
                return Make.F((float)part);
            if (part is Vector2)
                return "(" + Make.F(((Vector2)part).x) + " " + Make.F(((Vector2)part).y) + ")";
            if (part is Vector3)
                return Make.V((Vector3)part);
            if (part is Vector4)
            {
                Vector4 v = (Vector4)part;
                return "(" + Make.F(v.x) + " " + Make.F(v.y) + " " + Make.F(v.z) + " " + Make.F(v.w) + ")";
            }
            if (part is Rect)
            {
                Rect r = (Rect)part;
                return "[" + Make.F(r.x) + " " + Make.F(r.y) + " " + Make.F(r.width) + " " + Make.F(r.height) + "]";
            }
            if (part is Color)
            {
                Color c = (Color)part;
                return "<" + Make.F(c.r) + " " + Make.F(c.g) + " " + Make.F(c.b) + " " + Make.F(c.a) + ">";
            }
            return part != null ? part.ToString() : "null";
        }

        public static string Sums()
        {
            float f;
            int i;
            new AddFloatNode().Execute(new[] { 1.25f, 1.25f }, null, out f, out i);
            float f2;
            int i2;
            new AddFloatNode().Execute(new[] { 1.75f }, new[] { 1.75f }, out f2, out i2);
            int wrapped;
            float wrappedFloat;
            new AddIntNode().Execute(new[] { 2147483647 }, new[] { 1 }, out wrapped, out wrappedFloat);
            Rect rect;
            new AddRectNode().Execute(new[] { new Rect(0f, 0f, 10f, 10f) }, new[] { new Rect(5f, 5f, 10f, 10f) }, out rect);
            Vector3 none;
            new AddVector3Node().Execute(null, new Vector3[0], out none);
            Vector2 v2;
            new AddVector2Node().Execute(new[] { new Vector2(1f, 2f) }, new[] { new Vector2(3f, 4f), Vector2.one }, out v2);
            return J(f, i, f2, i2, wrapped, wrappedFloat == -2147483648f, rect, none, v2);
        }

        public static string Differences()
        {
            Rect rect;
            new SubtractRectNode().Execute(new[] { new Rect(10f, 10f, 10f, 10f), new Rect(1f, 1f, 1f, 1f) }, null, out rect);
            Vector4 v4;
            new SubtractVector4Node().Execute(new[] { new Vector4(5f, 5f, 5f, 5f) }, new[] { new Vector4(1f, 1f, 1f, 1f) }, out v4);
            float f;
            int i;
            new SubtractFloatNode().Execute(2.5f, 0f, out f, out i);
            int wrapped;
            float wrappedFloat;
            new SubtractIntNode().Execute(int.MinValue, 1, out wrapped, out wrappedFloat);
            return J(rect, v4, f, i, wrapped);
        }

        public static string ProductsAndExtremes()
        {
            float f;
            int i;
            new MultiplyFloatNode().Execute(null, new float[0], out f, out i);
            int n;
            float nf;
            new MultiplyIntNode().Execute(new[] { 3, -2 }, new[] { 7 }, out n, out nf);
            Vector3 v;
            new MultiplyVector3Node().Execute(new[] { new Vector3(1f, 2f, 3f), new Vector3(2f, 2f, 2f) },
                                              new[] { new Vector3(1f, 1f, 0.5f) }, out v);
            Vector3 empty;
            new MultiplyVector3Node().Execute(new Vector3[0], new[] { Vector3.one }, out empty);
            int maxEmpty, minInts;
            float minEmpty, maxFloats;
            new MaxIntNode().Execute(new int[0], out maxEmpty);
            new MinFloatNode().Execute(null, out minEmpty);
            new MinIntNode().Execute(new[] { 4, -2, 9 }, out minInts);
            new MaxFloatNode().Execute(new[] { 1f, 5f, 3f }, out maxFloats);
            int clear, combine, lists, array;
            new ClearMaskBitsNode().Execute(15, 5, out clear);
            new CombineMasksNode().Execute(1, 4, out combine);
            new CombineMaskListsNode().Execute(new[] { 1, 2 }, new[] { 8 }, out lists);
            new CombineMaskArrayNode().Execute(new[] { 1, 4, 5 }, out array);
            return J(f, i, n, nf, v, empty, maxEmpty, minEmpty == float.MaxValue, minInts, maxFloats, clear, combine,
                     lists, array);
        }

        // An integer output that does not fit: the float is kept, the integer is 0 with an error.
        public static string IntegerOverflow()
        {
            float f;
            int i;
            new AddFloatNode().Execute(new[] { 3e9f }, null, out f, out i);
            float nan;
            int nanInt;
            new SubtractFloatNode().Execute(float.NaN, 1f, out nan, out nanInt);
            return J(f == 3e9f, i, nan, nanInt);
        }

        public static string Clamps()
        {
            Color low, high, off;
            new ClampColorNode().Execute(0.9f, 0f, 0f, 0f, true, -5f, 0.5f, false, 0f, 0f, false, 0f, 0f, false, 0f, 0f, out low);
            new ClampColorNode().Execute(0.9f, 0f, 0f, 0f, true, 0.2f, 7f, false, 0f, 0f, false, 0f, 0f, false, 0f, 0f, out high);
            new ClampColorNode().Execute(2f, -1f, 0f, 3f, false, 0f, 0f, false, 0f, 0f, false, 0f, 0f, false, 0f, 0f, out off);
            Rect rect;
            new ClampRectNode().Execute(0f, 0f, 50f, 50f, false, 0f, 0f, false, 0f, 0f, true, 0f, 10f, false, 0f, 0f, out rect);
            float f1, f2;
            int i1, i2;
            new ClampFloatNode().Execute(7.5f, 0f, 10f, out f1, out i1);
            new ClampFloatNode().Execute(6.5f, 0f, 10f, out f2, out i2);
            int reversed;
            float reversedFloat;
            new ClampIntNode().Execute(5, 10, 0, out reversed, out reversedFloat);
            Vector3 v;
            new ClampVector3Node().Execute(-1f, 5f, 9f, true, 0f, 1f, false, 0f, 1f, true, 0f, 4f, out v);
            return J(low.r, high.r, off, rect, f1, i1, f2, i2, reversed, v);
        }

        // Division by zero (and by -0) is an error with zero results; so is the
        // one integer quotient that overflows.
        public static string Division()
        {
            float q1, q2, q3, q4, fq1, fq2, fq3;
            int i1, i2, i3, i4, n1, n2, n3;
            new DivideFloatNode().Execute(7f, 2f, out q1, out i1);
            new DivideFloatNode().Execute(5f, 2f, out q2, out i2);
            new DivideFloatNode().Execute(1f, 0f, out q3, out i3);
            new DivideFloatNode().Execute(1f, -0f, out q4, out i4);
            new DivideIntNode().Execute(-7, 2, out n1, out fq1);
            new DivideIntNode().Execute(1, 0, out n2, out fq2);
            new DivideIntNode().Execute(int.MinValue, -1, out n3, out fq3);
            return J(q1, i1, q2, i2, q3, i3, q4, i4, n1, fq1, n2, fq2, n3, fq3);
        }

        public static string ScalarFunctions()
        {
            UnaryMathNode unary = new UnaryMathNode();
            float sign0, signNeg, round25, round35, sqrtNeg, exp, pow, log0, rounded;
            int roundedInt, negated;
            unary.Sign(0f, out sign0);
            unary.Sign(-0.5f, out signNeg);
            unary.Round(2.5f, out round25);
            unary.Round(3.5f, out round35);
            unary.Sqrt(-1f, out sqrtNeg);
            ExponentialNode exponential = new ExponentialNode();
            exponential.Exp(0f, 99f, out exp);
            exponential.Pow(2f, 10f, out pow);
            exponential.Log(0f, 0f, out log0);
            new RoundFloatNode().Execute(-2.5f, out rounded, out roundedInt);
            new NegateIntNode().Execute(int.MinValue, out negated);
            bool not;
            new NotBoolNode().Execute(true, out not);
            float toRad, toDeg, inf, negInf, pi;
            new MathConstantsNode().Execute(out toRad, out toDeg, out inf, out negInf, out pi);
            return J(sign0, signNeg, round25, round35, float.IsNaN(sqrtNeg), exp, pow, float.IsNegativeInfinity(log0),
                     rounded, roundedInt, negated == int.MinValue, not, toDeg, pi, float.IsPositiveInfinity(inf));
        }

        public static string Vectors()
        {
            float fromOrigin, apart;
            new DistanceVector3Node().Execute(Vector3.zero, new Vector3(3f, 4f, 0f), out fromOrigin);
            new DistanceVector3Node().Execute(new Vector3(1f, 0f, 0f), new Vector3(4f, 4f, 0f), out apart);
            Vector3 inverted, divided, difference, normalZero;
            new InvertVector3Node().Execute(1f, -2f, 3f, true, false, false, out inverted);
            new DivideVector3Node().Execute(new Vector3(1f, 0f, -1f), 0f, out divided);
            new SubtractVector3Node().Execute(new Vector3(5f, 5f, 5f), Vector3.one, out difference);
            new NormalizeVector3Node().Execute(Vector3.zero, out normalZero);
            Vector3 forward, up, turned, turnedUp;
            new GetRotationAxesNode().Execute(Quaternion.identity, out forward, out up);
            new GetRotationAxesNode().Execute(Quaternion.Euler(0f, 90f, 0f), out turned, out turnedUp);
            Vector2 scaled;
            new ScaleVector2Node().Execute(new Vector2(1f, -2f), 3f, out scaled);
            float angle;
            new AngleVector3Node().Execute(Vector3.right, Vector3.up, out angle);
            return J(fromOrigin, apart, inverted, divided, difference, normalZero, forward, up, turned, scaled, angle);
        }

        // A zero forward or up is made perpendicular to the other.
        public static string LookRotations()
        {
            Quaternion noForward, noUp, both;
            new LookRotationNode().Execute(Vector3.zero, new Vector3(0f, 0f, 1f), out noForward);
            new LookRotationNode().Execute(new Vector3(0f, 1f, 0f), Vector3.zero, out noUp);
            new LookRotationNode().Execute(Vector3.right, Vector3.up, out both);
            return J(noForward * Vector3.forward, noUp * Vector3.up, both * Vector3.forward);
        }

        private static string Converted(object value)
        {
            int i;
            float f;
            string text;
            bool b;
            Vector3 v;
            new ConvertValueNode().Execute(value, out i, out f, out text, out b, out v);
            return "{" + J(i, f, text, b, v) + "}";
        }

        public static string Conversions()
        {
            GameObject gone = new GameObject("Gone");
            GameObject.DestroyImmediate(gone);
            return J(Converted("12"), Converted("1,2,3"), Converted("x,y,z"), Converted("abc"), Converted(""),
                     Converted(2.5f), Converted(3.5f), Converted(0f), Converted(gone), Converted(Vector2.zero),
                     Converted(new Vector2(0f, 1f)), Converted(new Vector3(1f, 2f, 3f)), Converted(KeyCode.Space),
                     Converted(true), Converted(null));
        }

        public static string Texts()
        {
            int length, none;
            float floatLength, floatNone;
            string lengthText, noneText, reversed, empty;
            new GetStringLengthNode().Execute("hello", out length, out floatLength, out lengthText);
            new GetStringLengthNode().Execute(null, out none, out floatNone, out noneText);
            new ReverseStringNode().Execute("abc", out reversed);
            new ReverseStringNode().Execute("", out empty);
            return J(length, floatLength, lengthText, none, noneText, reversed, "[" + empty + "]");
        }

        public static string Composed()
        {
            Color in255, unit, alpha;
            new SetColorComponentsNode().Execute(300f, 128f, -5f, 255f, true, out in255);
            new SetColorComponentsNode().Execute(300f, 128f, -5f, 255f, false, out unit);
            new SetColorAlphaNode().Execute(new Color(2f, -1f, 0.5f, 0.3f), 2f, false, out alpha);
            ContactPoint contact;
            new SetContactPointNode().Execute(5, out contact);
            bool set;
            new SetBoolNode().SetFalse(out set);
            int copied;
            new SetIntNode().Execute(7, out copied);
            Rect rect;
            new MakeRectNode().Execute(1f, 2f, 3f, 4f, out rect);
            float x, y, w, h;
            new GetRectComponentsNode().Execute(rect, out x, out y, out w, out h);
            return J(in255, unit, alpha, contact.point, contact.thisCollider == null, set, copied, x + y + w + h);
        }
    }
}
