using System;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Condition, comparison, counter, gate and switch nodes.
    public static class FlowNodeCases
    {
        private static string B(params bool[] flags)
        {
            StringBuilder text = new StringBuilder();
            foreach (bool flag in flags)
                text.Append(flag ? '1' : '0');
            return text.ToString();
        }

        private static string Order(OrderNode node)
        {
            return B(node.Greater, node.GreaterOrEqual, node.Equal, node.LessOrEqual, node.Less);
        }

        public static string Ranges()
        {
            TestIntRangeNode ints = new TestIntRangeNode();
            StringBuilder text = new StringBuilder();
            int[,] cases = { { 5, 5, 5 }, { 5, 1, 5 }, { 1, 1, 5 }, { 3, 5, 1 }, { 0, 1, 5 } };
            for (int i = 0; i < cases.GetLength(0); ++i)
            {
                ints.Execute(cases[i, 0], cases[i, 1], cases[i, 2]);
                text.Append(B(ints.InRange, ints.OutOfRange)).Append(' ');
            }
            TestFloatRangeNode floats = new TestFloatRangeNode();
            floats.Execute(float.NaN, 0f, 1f);
            text.Append(B(floats.InRange)).Append(' ');
            floats.Execute(0.5f, 0f, 1f);
            return text.Append(B(floats.InRange)).ToString();
        }

        public static string Comparisons()
        {
            CompareIntNode ints = new CompareIntNode();
            ints.Execute(2, 2);
            string equal = Order(ints) + B(ints.NotEqual);
            ints.Execute(3, 2);
            string greater = Order(ints);
            CompareFloatNode floats = new CompareFloatNode();
            floats.Execute(float.NaN, 1f);
            string nan = Order(floats) + B(floats.NotEqual);
            CompareStringNode strings = new CompareStringNode();
            strings.Execute("Door", "door");
            string cased = B(strings.Same, strings.Different);
            strings.Execute(null, null);
            string missing = B(strings.Same);
            strings.Execute(null, "");
            missing += B(strings.Same);
            CompareObjectNode objects = new CompareObjectNode();
            objects.Execute(7, 7);
            string boxes = B(objects.Different);
            objects.Execute(null, null);
            boxes += B(objects.Same);
            CompareVector3Node vectors = new CompareVector3Node();
            vectors.Execute(Vector3.one, new Vector3(1f, 1f, 1.000001f));
            CompareBoolNode bools = new CompareBoolNode();
            bools.Execute(true, false);
            BranchOnBoolNode branch = new BranchOnBoolNode();
            branch.Execute(true);
            return string.Join(" ", new[] { equal, greater, nan, cased, missing, boxes, B(vectors.Same),
                                              B(bools.Same), B(branch.True, branch.False) });
        }

        // A missing object is warned about once per side and never the same.
        public static string GameObjects()
        {
            GameObject a = Make.Object("A");
            GameObject b = Make.Object("A");
            a.tag = "Player";
            CompareGameObjectNode node = new CompareGameObjectNode();
            node.Execute(a, b, false, false);
            string identity = B(node.Same);
            node.Execute(a, b, false, true);
            string byName = B(node.Same);
            node.Execute(a, b, true, true);
            string byTag = B(node.Same);
            node.Execute(a, a, false, false);
            string itself = B(node.Same);
            node.Execute(null, null, false, false);
            string missing = B(node.Same);
            DestroyAll(a, b);
            return string.Join(" ", new[] { identity, byName, byTag, itself, missing });
        }

        private static void DestroyAll(params GameObject[] objects)
        {
            foreach (GameObject target in objects)
                GameObject.DestroyImmediate(target);
        }

        public static string Scene()
        {
            GameObject parent = Make.Object("P", 0f, 0f, 0f);
            GameObject child = Make.Child("C", parent);
            GameObject far = Make.Object("F", 3f, 4f, 0f);
            parent.tag = "Player";
            TestProximityNode proximity = new TestProximityNode();
            proximity.Execute(parent, far, 5f);
            string at = B(proximity.Within, proximity.AtDistance, proximity.Beyond);
            proximity.Execute(parent, far, 6f);
            string within = B(proximity.Within, proximity.AtDistance, proximity.Beyond);
            proximity.Execute(parent, null, 6f);
            string none = B(proximity.Within, proximity.AtDistance, proximity.Beyond);
            TestTagsNode tags = new TestTagsNode();
            string fresh = B(tags.AllMatch, tags.AnyMatch, tags.NoneMatch);
            tags.Execute(parent, new[] { "Player", "MainCamera" });
            string some = B(tags.AllMatch, tags.AnyMatch, tags.NoneMatch);
            tags.Execute(parent, new[] { "Player", "NoSuchTag" });
            string undefined = B(tags.AllMatch, tags.AnyMatch, tags.NoneMatch);
            tags.Execute(parent, new string[0]);
            string empty = B(tags.AllMatch, tags.AnyMatch, tags.NoneMatch);
            TestChildOfNode childOf = new TestChildOfNode();
            childOf.Execute(child, parent);
            string isChild = B(childOf.IsChild);
            childOf.Execute(null, parent);
            isChild += B(childOf.IsChild);
            childOf.Execute(far, parent);
            isChild += B(childOf.IsChild);
            DestroyAll(parent, far);
            return string.Join(" ", new[] { at, within, none, fresh, some, undefined, empty, isChild });
        }

        public static string Texts()
        {
            TestTextListNode list = new TestTextListNode();
            list.Execute(new[] { "b", "b" }, "a", "b", "c", "d");
            string second = B(list.None, list.Any, list.All, list.HasA, list.HasB, list.HasC, list.HasD);
            list.Execute(new string[0], "a", "b", "c", "d");
            string empty = B(list.None, list.Any, list.All, list.HasB);
            list.Execute(new[] { "d", null, "c", "a", "b" }, "a", "b", "c", null);
            string all = B(list.All);
            TestTextContainsNode contains = new TestTextContainsNode();
            contains.Execute("door key", "key");
            string part = B(contains.Contains);
            contains.Execute("door", "");
            part += B(contains.Contains);
            contains.Execute("door", "Door");
            part += B(contains.Contains);
            TestPowerOfTwoNode power = new TestPowerOfTwoNode();
            power.Execute(64);
            string powers = B(power.IsPowerOfTwo);
            power.Execute(6);
            powers += B(power.IsPowerOfTwo);
            TestPlatformNode platform = new TestPlatformNode();
            platform.Execute(new[] { Application.platform });
            string platforms = B(platform.Match);
            platform.Execute(new RuntimePlatform[0]);
            platforms += B(platform.Match);
            return string.Join(" ", new[] { second, empty, all, part, powers, platforms });
        }

        public static string Counters()
        {
            CountIntNode count = new CountIntNode();
            StringBuilder text = new StringBuilder();
            int current;
            for (int i = 0; i < 4; ++i)
            {
                count.Execute(0, 3, out current);
                text.Append(current).Append(':').Append(Order(count)).Append(' ');
            }
            count.Reset(10, 3, out current);
            text.Append(current).Append(':').Append(Order(count)).Append(' ');
            count.Execute(10, 3, out current);
            text.Append(current).Append(' ');
            CountFloatNode floats = new CountFloatNode();
            float value;
            floats.Execute(0.5f, float.NaN, out value);
            return text.Append(ValueNodeCases.J(value)).Append(':').Append(Order(floats)).ToString();
        }

        private static string Gate(CountedGateNode gate, Func<bool> call, ref int passed)
        {
            int before = passed;
            bool open = call();
            return (passed > before ? "P" : "-") + (open ? "o" : "c");
        }

        // P when Out was raised, o/c the gate's answer.
        public static string CountedGate()
        {
            CountedGateNode gate = new CountedGateNode();
            int passed = 0;
            gate.Out += delegate { passed++; };
            StringBuilder text = new StringBuilder();
            bool open;
            for (int i = 0; i < 4; ++i)
                text.Append(Gate(gate, () => { gate.Enter(true, 2, out open); return open; }, ref passed)).Append(' ');
            text.Append(Gate(gate, () => { gate.Open(false, 0, out open); return open; }, ref passed)).Append(' ');
            for (int i = 0; i < 3; ++i)
                text.Append(Gate(gate, () => { gate.Enter(false, 0, out open); return open; }, ref passed)).Append(' ');
            text.Append(Gate(gate, () => { gate.Close(true, 0, out open); return open; }, ref passed)).Append(' ');
            text.Append(Gate(gate, () => { gate.Enter(true, 0, out open); return open; }, ref passed)).Append(' ');
            text.Append(Gate(gate, () => { gate.Toggle(true, 1, out open); return open; }, ref passed)).Append(' ');
            text.Append(Gate(gate, () => { gate.Enter(true, 1, out open); return open; }, ref passed));
            return text.ToString();
        }

        private static CooldownGateNode cooldown;
        private static int cooldownPasses;

        private static string CooldownCall()
        {
            int before = cooldownPasses;
            cooldown.Execute(1f, true);
            return (cooldownPasses > before ? "P" : "-") + (cooldown.Blocked ? "b" : "");
        }

        public static string Cooldown()
        {
            cooldown = new CooldownGateNode();
            cooldownPasses = 0;
            cooldown.Out += delegate { cooldownPasses++; };
            return CooldownCall() + " " + CooldownCall();
        }

        // Each frame: the graph's Update, then a trigger.
        public static string CooldownStep()
        {
            cooldown.Update();
            return CooldownCall();
        }

        public static string Switches()
        {
            SequenceSwitchNode sequence = new SequenceSwitchNode();
            StringBuilder text = new StringBuilder();
            int output;
            for (int i = 0; i < 5; ++i)
            {
                sequence.Execute(false, 3, out output);
                text.Append(output).Append(B(sequence.Output1, sequence.Output2, sequence.Output3)).Append(' ');
            }
            sequence.Reset(false, 3, out output);
            text.Append('R').Append(output).Append(' ');
            for (int i = 0; i < 5; ++i)
            {
                sequence.Execute(true, 3, out output);
                text.Append(output);
            }
            SequenceSwitchNode wide = new SequenceSwitchNode();
            text.Append(' ');
            for (int i = 0; i < 7; ++i)
            {
                wide.Execute(true, 9, out output);
                text.Append(output);
            }
            SequenceSwitchNode narrow = new SequenceSwitchNode();
            narrow.Execute(true, 0, out output);
            text.Append(' ').Append(output);
            narrow.Execute(true, 0, out output);
            text.Append(output);
            RandomSwitchNode random = new RandomSwitchNode();
            random.Execute(1, out output);
            text.Append(' ').Append(output).Append(B(random.Output1));
            FireOutputNode fire = new FireOutputNode();
            string fired = "";
            fire.Output1 += delegate { fired += "1"; };
            fire.Output6 += delegate { fired += "6"; };
            fire.Output3 += delegate { fired += "3"; };
            fire.Execute(0);
            fire.Execute(7);
            fire.Execute(3);
            return text.Append(' ').Append(fired).ToString();
        }
    }
}
