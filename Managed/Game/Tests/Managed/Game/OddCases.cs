using System;
using System.Reflection;
using OrdelEngine;

namespace OrdelTests
{
    // What the degenerate-input tests do in OddRoom.
    public static class OddCases
    {
        // Every float and vector field of the item's behaviours, and its
        // object's pose, is a number: the name of the first that is not, or "".
        public static string FirstNotANumber(string objectName)
        {
            GameObject target = GameObject.Find(objectName);
            Transform t = target.transform;
            if (!Finite(t.localPosition) || !Finite(t.localRotation))
                return objectName + " pose";
            foreach (MonoBehaviour behaviour in target.GetComponents<MonoBehaviour>())
            {
                for (Type type = behaviour.GetType(); type != null && type != typeof(MonoBehaviour); type = type.BaseType)
                {
                    foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
                    {
                        object value = field.GetValue(behaviour);
                        if ((value is float && !Finite((float)value)) || (value is Vector3 && !Finite((Vector3)value)))
                            return type.Name + "." + field.Name;
                    }
                }
            }
            return "";
        }

        static bool Finite(float v) { return !float.IsNaN(v) && !float.IsInfinity(v); }
        static bool Finite(Vector3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
        static bool Finite(Quaternion q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

        public static void SetVelocity(string objectName, float x)
        {
            Component item = GameObject.Find(objectName).GetComponent<PuzzleItem>();
            FieldInfo field = item.GetType().GetField("velocity");
            if (field.FieldType == typeof(float))
                field.SetValue(item, x);
            else
                field.SetValue(item, new Vector3(x, 0f, 0f));
            ((Behaviour)item).enabled = true;
        }

        public static float Fraction(string objectName)
        {
            GameObject target = GameObject.Find(objectName);
            if (target.GetComponent<PuzzleItemTrackSlider>() != null)
                return target.GetComponent<PuzzleItemTrackSlider>().GetFraction();
            return target.GetComponent<PuzzleItemSpringSlider>().GetFraction();
        }

        public static float Drive(string gear, float teeth)
        {
            Gear part = GameObject.Find(gear).GetComponent<Gear>();
            float carried = part.Limit(teeth);
            part.Turn(carried);
            return carried;
        }

        // The hub's record saved in a phase and at a position it does not have, restored.
        public static string RestoreHubAt(int phase, int position)
        {
            PuzzleItemSelectorHub hub = GameObject.Find("Saved Hub").GetComponent<PuzzleItemSelectorHub>();
            PuzzleItemSelectorHubState saved = (PuzzleItemSelectorHubState)hub.CaptureState();
            saved.phase = phase;
            saved.position = position;
            hub.RestoreState(saved, 1);
            return (int)hub.phase + " " + (int)hub.position;
        }

        public static int RestoreSequenceWith(int done)
        {
            PuzzleItemSequenceDial dial = GameObject.Find("Saved Sequence").GetComponent<PuzzleItemSequenceDial>();
            PuzzleItemSequenceDialState saved = (PuzzleItemSequenceDialState)dial.CaptureState();
            saved.stepsDone = done;
            dial.RestoreState(saved, 1);
            return dial.stepsDone;
        }

        public static int RestoreDoorIn(int state)
        {
            SlidingPart door = GameObject.Find("Saved Door").GetComponent<SlidingPart>();
            SwingingPartState saved = (SwingingPartState)door.CaptureState();
            saved.state = state;
            door.RestoreState(saved, 1);
            return door.state;
        }

        // A slider's record with no point for its position, restored.
        public static string RestoreSliderAtNoPoint(string objectName)
        {
            PuzzleItemNotchedSlider slider = GameObject.Find(objectName).GetComponent<PuzzleItemNotchedSlider>();
            PuzzleItemNotchedSliderState saved = (PuzzleItemNotchedSliderState)slider.CaptureState();
            saved.localPosition = new Vector3(float.NaN, 0f, float.PositiveInfinity);
            slider.RestoreState(saved, 1);
            return ItemCasesCommon.Text(slider.transform.localPosition);
        }

        // A knob's record with no number for its angle, restored.
        public static float RestoreKnobAtNoAngle(string objectName)
        {
            PuzzleItemSecondBase knob = GameObject.Find(objectName).GetComponent<PuzzleItemSecondBase>();
            PuzzleItemSecondBaseState saved = (PuzzleItemSecondBaseState)knob.CaptureState();
            saved.angle = float.NaN;
            knob.RestoreState(saved, 1);
            return knob.angle;
        }
    }
}
