using System;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // Hosts built for another runtime.
    public class StaleGraphEHost : UnnamedGraphEComponent
    {
        protected override string CompiledVersion { get { return "0.0.0"; } }
    }

    public class StaleGraphFHost : UnnamedGraphFComponent
    {
        protected override string CompiledVersion { get { return "0.0.0"; } }
    }

    public class StaleGraphGHost : UnnamedGraphGComponent
    {
        protected override string CompiledVersion { get { return "0.0.0"; } }
    }

    public class StaleGraphHHost : UnnamedGraphHComponent
    {
        protected override string CompiledVersion { get { return "0.0.0"; } }
    }

    // What the graph tests do in the graphs' rooms: the room's events raised
    // as the items raise them, and what the graphs and the room show.
    public static class GraphRoomCases
    {
        static GameObject Find(string name)
        {
            GameObject found = GameObject.Find(name);
            if (found == null)
                throw new ArgumentException("no object named " + name);
            return found;
        }

        static GraphFrame Graph(string host)
        {
            GraphComponent component = Find(host).GetComponent<GraphComponent>();
            FieldInfo field = component.GetType().GetField("Graph", BindingFlags.Public | BindingFlags.Instance);
            return (GraphFrame)field.GetValue(component);
        }

        public static bool HasGraph(string host)
        {
            return Graph(host) != null;
        }

        public static int Mark(string host)
        {
            return Graph(host).Trace.Mark;
        }

        // The host's trace since the mark, of the kinds named ("flow node").
        public static string Trace(string host, int mark, string kinds)
        {
            int mask = 0;
            foreach (string kind in kinds.Split(' '))
                mask |= GraphTrace.Bit((GraphTrace.Kind)Enum.Parse(typeof(GraphTrace.Kind), kind, true));
            return Graph(host).Trace.Since(mark, mask);
        }

        public static void Trigger(string name)
        {
            Find(name).GetComponent<PuzzleItem>().RaiseTriggered();
        }

        public static void SetState(string name, int state)
        {
            Find(name).GetComponent<PuzzleItem>().SetState(state);
        }

        public static int State(string name)
        {
            return Find(name).GetComponent<PuzzleItem>().state;
        }

        public static void Drop(string item, string receiver)
        {
            Find(receiver).GetComponent<InventoryReceiver>().OnItemDropped(Find(item).GetComponent<InventoryItem>());
        }

        public static void Receive(string receiver)
        {
            Find(receiver).GetComponent<InventoryReceiver>().Receive();
        }

        public static void SetKey(string item, string key)
        {
            Find(item).GetComponent<InventoryItem>().Key = key;
        }

        public static string Key(string item)
        {
            return Find(item).GetComponent<InventoryItem>().Key;
        }

        // The dial turned to the angle; its update (next frame) says where it is.
        public static void TurnDial(float angle)
        {
            PuzzleItemAngleDial dial = Find("Lens Dial").GetComponent<PuzzleItemAngleDial>();
            dial.angle = angle;
            dial.enabled = true;
        }

        public static void Examine(string item)
        {
            InventoryManager.instance.held.Add(Find(item).GetComponent<InventoryItem>());
            InventoryManager.instance.ExamineItem(Find(item).GetComponent<InventoryItem>());
        }

        public static void EndExamination()
        {
            InventoryManager.instance.EndExamination();
        }

        public static bool IndicatorShown(string name)
        {
            return Find(name).GetComponent<SpinningIndicator>().shown;
        }

        public static bool HudControlShown()
        {
            return InventoryManager.instance.examineControlsShown;
        }

        public static string Caption()
        {
            return CaptionDisplay.instance.current ?? "";
        }

        public static bool Variable(string host, string property)
        {
            GraphComponent component = Find(host).GetComponent<GraphComponent>();
            return (bool)component.GetType().GetProperty(property).GetValue(component, null);
        }

        public static void SetVariable(string host, string property, bool value)
        {
            GraphComponent component = Find(host).GetComponent<GraphComponent>();
            component.GetType().GetProperty(property).SetValue(component, value, null);
        }

        public static void Enter(string view)
        {
            ViewManager.instance.GoToView(Find(view));
        }

        public static void SwitchGoggles(bool on)
        {
            if (on)
                Goggles.instance.SwitchOn();
            else
                Goggles.instance.SwitchOff();
        }

        public static void SelectEntry(int index)
        {
            Goggles.instance.SelectEntry(index);
        }

        // Every graph of the level (and the graphs they hold): the named slots
        // that hold no object after the start, and the names that do not match
        // exactly one object of the level ("UnnamedGraphE O12 Keyhole: 0").
        // A name is a plain name or the end of a path ("Room Parts/Lens"):
        // each object counts under its name and every tail of its path.
        public static string UnmatchedSlots()
        {
            Dictionary<string, int> counts = new Dictionary<string, int>();
            foreach (GameObject found in OrdelEngine.Object.FindObjectsOfType(typeof(GameObject)))
            {
                string tail = found.name;
                for (Transform parent = found.transform.parent; ; parent = parent.parent)
                {
                    int count;
                    counts.TryGetValue(tail, out count);
                    counts[tail] = count + 1;
                    if (parent == null)
                        break;
                    tail = parent.name + "/" + tail;
                }
            }
            List<string> lines = new List<string>();
            foreach (GraphComponent host in OrdelEngine.Object.FindObjectsOfType(typeof(GraphComponent)))
            {
                FieldInfo field = host.GetType().GetField("Graph", BindingFlags.Public | BindingFlags.Instance);
                GraphFrame graph = field != null ? field.GetValue(host) as GraphFrame : null;
                if (graph != null)
                    Unmatched(graph, counts, lines);
            }
            lines.Sort();
            return string.Join("|", lines.ToArray());
        }

        static void Unmatched(GraphFrame graph, Dictionary<string, int> counts, List<string> lines)
        {
            foreach (Slot slot in graph.Slots)
            {
                if (!slot.LookedUpByName)
                    continue;
                int count;
                counts.TryGetValue(slot.Name ?? "", out count);
                if (slot.Value == null || count != 1)
                    lines.Add(graph.GraphName + " " + slot.Label + " " + slot.Name + ": " + count);
            }
            foreach (HeldGraph held in graph.HeldGraphs)
                Unmatched(held.Graph, counts, lines);
        }

        // Every graph of the level (and the graphs they hold), after the
        // start: the clips its nodes play that their objects do not have
        // ("OuterShell_Top anim T Top Open on Shell Body"), and the banner
        // keys its nodes show, each once ("key The shell can be opened"), for
        // the test to find in the game's language files, then "clips N", the
        // clips looked for.
        public static string ClipsAndKeys()
        {
            List<string> lines = new List<string>();
            int[] clips = {0};
            foreach (GraphComponent host in OrdelEngine.Object.FindObjectsOfType(typeof(GraphComponent)))
            {
                FieldInfo field = host.GetType().GetField("Graph", BindingFlags.Public | BindingFlags.Instance);
                GraphFrame graph = field != null ? field.GetValue(host) as GraphFrame : null;
                if (graph != null)
                    ClipsAndKeys(graph, lines, clips);
            }
            lines.Sort();
            List<string> once = new List<string>();
            foreach (string line in lines)
                if (once.Count == 0 || once[once.Count - 1] != line)
                    once.Add(line);
            once.Add("clips " + clips[0]);
            return string.Join("|", once.ToArray());
        }

        static void ClipsAndKeys(GraphFrame graph, List<string> lines, int[] clips)
        {
            foreach (GraphFrame.NodeRecord record in graph.Nodes)
            {
                NodeStep step = record.Step;
                if (step is DelayedCallStep)
                    lines.Add("key " + ((DelayedCallStep)step).Key);
                FieldInfo clip = step != null ? step.GetType().GetField("Clip") : null;
                if (clip == null || clip.FieldType != typeof(string))
                    continue;
                // A layered clip plays on its own target, the others on their feeds.
                List<Slot> players = new List<Slot>();
                FieldInfo target = step.GetType().GetField("Target");
                if (target != null && target.FieldType == typeof(Slot))
                    players.Add((Slot)target.GetValue(step));
                else
                    for (int i = 0; i < step.FeedCount; ++i)
                        players.Add(step.Feed(i));
                string name = (string)clip.GetValue(step);
                foreach (Slot player in players)
                {
                    ++clips[0];
                    Animation animation = player.Value != null ? player.Value.GetComponent<Animation>() : null;
                    if (animation == null || animation.GetClip(name) == null)
                        lines.Add(graph.GraphName + " " + record.Label + " " + name + " on " +
                                  (player.Value != null ? player.Value.name : player.Label));
                }
            }
            foreach (HeldGraph held in graph.HeldGraphs)
                ClipsAndKeys(held.Graph, lines, clips);
        }

        // Each read/write property of the host: set through the host, read
        // back from the graph's field of the same name, then put back. The
        // properties whose field did not follow, "IntroPending".
        public static string RoundTrip(string hostName)
        {
            GraphComponent host = Find(hostName).GetComponent<GraphComponent>();
            object graph = host.GetType().GetField("Graph", BindingFlags.Public | BindingFlags.Instance).GetValue(host);
            AudioClip clip = null;
            foreach (AudioClip any in OrdelEngine.Object.FindObjectsOfType(typeof(AudioClip)))
                clip = any;
            List<string> wrong = new List<string>();
            foreach (PropertyInfo property in host.GetType().GetProperties(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly))
            {
                if (!property.CanRead || !property.CanWrite)
                    continue;
                FieldInfo field = graph.GetType().GetField(property.Name, BindingFlags.Public | BindingFlags.Instance);
                object before = property.GetValue(host, null);
                object value = property.PropertyType == typeof(bool) ? (object)!(bool)before
                             : property.PropertyType == typeof(int) ? (object)((int)before + 7)
                             : property.PropertyType == typeof(AudioClip) ? (object)(before == null ? clip : null) : before;
                property.SetValue(host, value, null);
                if (field == null || !Equals(field.GetValue(graph), value) || !Equals(property.GetValue(host, null), value))
                    wrong.Add(property.Name);
                property.SetValue(host, before, null);
            }
            return string.Join("|", wrong.ToArray());
        }

        public static bool HasRelay(string name)
        {
            return Find(name).GetComponent<EventNode>() != null;
        }
    }
}
