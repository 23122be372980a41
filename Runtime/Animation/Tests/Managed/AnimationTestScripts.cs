using System;
using System.Collections;
using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    // What the event functions received, in order, for the tests to read.
    public static class EventLog
    {
        public static List<string> entries = new List<string>();

        public static void Clear()
        {
            entries.Clear();
        }

        public static string Text()
        {
            return string.Join(" ", entries.ToArray());
        }
    }

    // Event functions of every signature the walk accepts, and some it refuses.
    public class EventReceiver : MonoBehaviour
    {
        public Animation other;

        void Hit() { EventLog.entries.Add("Hit"); }
        void HitInt(int value) { EventLog.entries.Add("Int:" + value); }
        void HitFloat(float value) { EventLog.entries.Add("Float:" + value.ToString("0.###")); }
        void HitString(string value) { EventLog.entries.Add("String:" + value); }
        void HitEnum(WrapMode mode) { EventLog.entries.Add("Enum:" + mode); }
        void HitObject(GameObject target) { EventLog.entries.Add("Object:" + (target == null ? "null" : target.name)); }

        void HitEvent(AnimationEvent e)
        {
            EventLog.entries.Add("Event:" + e.functionName + "@" + e.time.ToString("0.##") + "/" + e.animationState.name +
                                 "/" + e.stringParameter);
        }

        void TwoInts(int a, int b) { EventLog.entries.Add("TwoInts"); }
        void HitDouble(double value) { EventLog.entries.Add("Double"); }

        void Rewind(AnimationEvent e)
        {
            EventLog.entries.Add("Rewind@" + e.time.ToString("0.##"));
            e.animationState.time = 0.0f;
        }

        void Park(AnimationEvent e)
        {
            EventLog.entries.Add("Park@" + e.time.ToString("0.##"));
            e.animationState.speed = 0.0f;
        }

        void Reverse(AnimationEvent e)
        {
            EventLog.entries.Add("Reverse@" + e.time.ToString("0.##"));
            e.animationState.speed = -1.0f;
        }

        void Throw()
        {
            EventLog.entries.Add("Throw");
            throw new InvalidOperationException("thrown by an event");
        }

        void DisableOther()
        {
            EventLog.entries.Add("DisableOther");
            other.enabled = false;
        }

        IEnumerator Routine()
        {
            EventLog.entries.Add("Routine");
            yield return null;
            EventLog.entries.Add("RoutineResumed");
        }
    }

    // A second script with one of the same functions.
    public class SecondReceiver : MonoBehaviour
    {
        void Hit() { EventLog.entries.Add("SecondHit"); }
    }

    // Fields a clip animates.
    public class AnimatedScript : MonoBehaviour
    {
        public float speed;
        public bool shown;
        public int count;
        public AnimationCurve curve;
    }

    // Script API cases, each returning what it saw.
    public static class AnimationCases
    {
        public static string Play(Animation animation, string name)
        {
            bool played = animation.Play(name);
            return played + " " + animation.IsPlaying(name) + " " + animation.isPlaying;
        }

        public static bool IsPlaying(Animation animation)
        {
            return animation.isPlaying;
        }

        public static string States(Animation animation)
        {
            string names = "";
            foreach (AnimationState state in animation)
                names += state.name + "(" + state.length + ") ";
            return names + animation.GetClipCount() + " " + (animation["missing"] == null) + " " +
                   (animation.GetClip("missing") == null);
        }

        public static string OutOfBounds(Animation animation)
        {
            IEnumerator states = animation.GetEnumerator();
            try
            {
                object current = states.Current;
                return "no exception " + current;
            }
            catch (OrdelException e)
            {
                return e.Message;
            }
        }

        public static string StateProperties(Animation animation, string name)
        {
            AnimationState state = animation[name];
            state.time = 3.0f;
            string text = state.normalizedTime.ToString("0.##");
            state.normalizedTime = 0.5f;
            text += " " + state.time.ToString("0.##");
            state.wrapMode = WrapMode.Loop;
            state.layer = 2;
            state.speed = -1.0f;
            state.weight = 0.25f;
            text += " " + state.wrapMode + " " + state.layer + " " + state.speed + " " + state.weight + " " +
                    state.enabled + " " + (state.clip != null) + " " + state.clip.length;
            return text;
        }

        public static string MixingTransforms(Animation animation, string name, Transform mix)
        {
            AnimationState state = animation[name];
            state.AddMixingTransform(mix);
            state.RemoveMixingTransform(mix);
            state.RemoveMixingTransform(mix);
            try
            {
                state.AddMixingTransform(null);
                return "no exception";
            }
            catch (NullReferenceException)
            {
                return "null raised";
            }
        }

        public static AnimationState KeepState(Animation animation, string name)
        {
            return animation[name];
        }

        public static string StateGone(AnimationState state)
        {
            string text = (state == null) + " ";
            try
            {
                float time = state.time;
                return text + "no exception " + time;
            }
            catch (NullReferenceException)
            {
                return text + "null raised";
            }
        }

        public static string Curves()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(2, 20), new Keyframe(0, 0), new Keyframe(1, 10));
            string text = "";
            foreach (Keyframe key in curve.keys)
                text += key.time + ",";
            curve.keys = null;
            text += " " + curve.length + " " + curve.keys.Length;

            AnimationCurve linear = AnimationCurve.CreateLinear(0, 0, 2, 1);
            text += " " + linear.Evaluate(1).ToString("0.###") + " " + linear[0].outTangent + " " + linear[1].inTangent;

            AnimationCurve wrap = new AnimationCurve();
            wrap.preWrapMode = WrapMode.Once;
            text += " " + wrap.preWrapMode;
            wrap.postWrapMode = WrapMode.Loop;
            text += " " + wrap.postWrapMode;

            AnimationCurve edited = AnimationCurve.CreateSmoothStep(0, 0, 1, 1);
            text += " " + edited.AddKey(0.5f, 3) + " " + edited.AddKey(0.5f, 4) + " " + edited.AddKey(new Keyframe(0.25f, 1));
            text += " " + edited.MoveKey(1, new Keyframe(0.75f, 2)) + " " + edited.length;
            edited.SmoothTangents(1, 0);
            try
            {
                edited.RemoveKey(edited.length);
                text += " no exception";
            }
            catch (IndexOutOfRangeException e)
            {
                text += " out of range:" + e.Message;
            }
            edited.RemoveKey(edited.length - 1);
            text += " " + edited.length;
            return text;
        }

        public static string SampleAnimation(GameObject target, AnimationClip clip, float time)
        {
            target.SampleAnimation(clip, time);
            target.PlayAnimation(clip);
            try
            {
                target.SampleAnimation(null, time);
                return "no exception";
            }
            catch (NullReferenceException)
            {
                return (target.animation == null) + " null raised";
            }
        }

        public static Animation Shortcut(Component component)
        {
            return component.animation;
        }

        public static void SetCurve(AnimatedScript script)
        {
            script.curve = new AnimationCurve(new Keyframe(0, 1), new Keyframe(1, 3));
        }

        public static float EvaluateCurve(AnimatedScript script, float time)
        {
            return script.curve == null ? -1 : script.curve.Evaluate(time);
        }
    }
}
