using System;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // What the checks of UnnamedGraphB read and do: the start's hook pass as
    // the graph walks it (where HookSceneComponents runs among the slots),
    // and in the observatory the events its flows start from, raised as the
    // scene raises them (a custom event sent to every object, a keypad's
    // pattern reported, the crystal's picked-up event, the saver's Out after
    // a restore, the camera rig's sweep to the dome with its cut).
    public static class GraphBCases
    {
        static GameObject Find(string name)
        {
            GameObject found = GameObject.Find(name);
            if (found == null)
                throw new ArgumentException("no object named " + name);
            return found;
        }

        static string Hooks(Slot slot)
        {
            List<string> words = new List<string>();
            foreach (Hook hook in slot.Hooks)
                words.Add(hook.ComponentType.Name + (hook.AddedWhenMissing ? "+" : "") + " " +
                          string.Join(" ", new List<string>(hook.EventNames).ToArray()));
            return words.Count > 0 ? " " + string.Join(" ", words.ToArray()) : "";
        }

        // "pair sceneObject12 PuzzleItemTriggeredEvent+ Triggered", one line a
        // binding in the hook pass's order, "HookSceneComponents" where the
        // pass runs it, then its lazy objects ("lazy sceneObject3 ...").
        public static string HookPass(string graph)
        {
            GraphFrame made = (GraphFrame)Activator.CreateInstance(typeof(GraphFrame).Assembly.GetType(graph, true));
            IList<Slot> slots = made.Slots;
            FieldInfo order = typeof(GraphFrame).GetField("sceneOrder", BindingFlags.NonPublic | BindingFlags.Instance);
            List<string> lines = new List<string>();
            foreach (Slot slot in (List<Slot>)order.GetValue(made))
            {
                if (slot == null)
                    lines.Add("HookSceneComponents");
                else
                    lines.Add(slot.Kind.ToString().ToLowerInvariant() + " " + slot.Label + Hooks(slot));
            }
            foreach (LazySlot slot in made.LazySlots)
                lines.Add("lazy " + slot.Label + Hooks(slot));
            return slots.Count > 0 ? string.Join("|", lines.ToArray()) : "";
        }

        // A named custom event without a value, to every object of the scene.
        public static void SendCustomEvent(string name)
        {
            RelayNamedEvent.SendToAll(name, null, null);
        }

        // The keypad's pattern reported at its next update, as after its display.
        public static void ReportPattern(int pattern)
        {
            PuzzleItemPatternKeypad keypad = Find("Keypad").GetComponent<PuzzleItemPatternKeypad>();
            keypad.mode = PuzzleItemPatternKeypad.kShowingResult;
            keypad.matchedPattern = pattern;
            keypad.displayTimer = -1f;
        }

        public static void RaiseExtraEvent(string name)
        {
            Find(name).GetComponent<PuzzleItemExtra>().RaiseEvent();
        }

        // The saver restores nothing and raises Out, as after a restore.
        public static void RestoreLink(string host)
        {
            Find(host).GetComponent<SavableComponentLink>().RestoreState(new SavableComponentLinkState(), 0);
        }

        // The camera rig's sweep to a view with the clip the graph gives it.
        public static void Sweep(string view, string clip)
        {
            ViewManager.instance.TransitionToView(Find(view), Find("Camera Rig").camera, clip);
        }

        // The banner's close, as the player's tap after its minimum time.
        public static void CloseBanner()
        {
            DelayedActivator.instance.OnOverlayClosed(Vector2.zero);
        }

        public static int StageValue(string host)
        {
            return Find(host).GetComponent<UnnamedGraphBComponent>().StageValue;
        }

        public static void SetStageValue(string host, int value)
        {
            Find(host).GetComponent<UnnamedGraphBComponent>().StageValue = value;
        }

        public static string ActiveController()
        {
            return ViewManager.instance.activeController != null ? ViewManager.instance.activeController.name : "";
        }

        public static bool Latched(string name)
        {
            return Find(name).GetComponent<PuzzleItem>().latched;
        }

        public static bool Visible(string name)
        {
            return Find(name).GetComponent<VisibilityToggle>().visible;
        }

        public static bool KeyEnabled(int pattern)
        {
            return Find("Keypad").GetComponent<PuzzleItemPatternKeypad>().patterns[pattern].enabled;
        }
    }
}
