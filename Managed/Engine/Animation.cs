using System;
using System.Collections;
using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // How a play call treats the other states.
    public enum PlayMode
    {
        // Stops (or fades out) the other states of the same layer.
        StopSameLayer = 0,
        // Waits until the others of the layer have finished (queued plays).
        Queue = 1,
        // Stops (or fades out) the states of every layer.
        StopAll = 4
    }

    // What a state (or a curve, before and after its keys) does at its ends.
    public enum WrapMode
    {
        Default = 0,
        Once = 1,
        Clamp = 1,
        Loop = 2,
        PingPong = 4,
        ClampForever = 8
    }

    // The animation component: plays clips on its game object and the
    // hierarchy below. Its calls are described in
    // Runtime/Export/Animation.bindings. Enumerating it gives its states.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Animation : Behaviour, IEnumerable
    {
        public bool Play()
        {
            return Play(PlayMode.StopSameLayer);
        }

        public bool Play(PlayMode mode)
        {
            return PlayDefaultAnimation(mode);
        }

        public bool Play(string animation)
        {
            return Play(animation, PlayMode.StopSameLayer);
        }

        public void CrossFade(string animation)
        {
            CrossFade(animation, 0.3f, PlayMode.StopSameLayer);
        }

        public void CrossFade(string animation, float fadeLength)
        {
            CrossFade(animation, fadeLength, PlayMode.StopSameLayer);
        }

        public void Stop()
        {
            INTERNAL_CALL_Stop(this);
        }

        public void Stop(string name)
        {
            Internal_StopByName(name);
        }

        public void Rewind()
        {
            INTERNAL_CALL_Rewind(this);
        }

        public void Rewind(string name)
        {
            Internal_RewindByName(name);
        }

        public void Sample()
        {
            INTERNAL_CALL_Sample(this);
        }

        public AnimationState this[string name]
        {
            get { return GetState(name); }
        }

        // The clip of the named state, or null.
        public AnimationClip GetClip(string name)
        {
            AnimationState state = GetState(name);
            if (state)
                return state.clip;
            return null;
        }

        public IEnumerator GetEnumerator()
        {
            return new StateEnumerator(this);
        }

        // Follows the component's current state list.
        private sealed class StateEnumerator : IEnumerator
        {
            private Animation m_Outer;
            private int m_CurrentIndex = -1;

            internal StateEnumerator(Animation outer)
            {
                m_Outer = outer;
            }

            public object Current
            {
                get { return m_Outer.GetStateAtIndex(m_CurrentIndex); }
            }

            public bool MoveNext()
            {
                int count = m_Outer.GetStateCount();
                m_CurrentIndex++;
                return m_CurrentIndex < count;
            }

            public void Reset()
            {
                m_CurrentIndex = -1;
            }
        }
    }

    // One clip playing inside an animation component. The engine makes these;
    // one whose state is gone equals null.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AnimationState : NativeReference
    {
        public void AddMixingTransform(Transform mix)
        {
            AddMixingTransform(mix, true);
        }
    }

    // An animation clip asset.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AnimationClip : Object
    {
    }

    // A curve of keys; the object owns its engine curve.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AnimationCurve : NativeReference
    {
        public AnimationCurve(params Keyframe[] keys)
        {
            Init(keys);
        }

        public AnimationCurve()
        {
            Init(null);
        }

        ~AnimationCurve()
        {
            Cleanup();
        }

        public Keyframe[] keys
        {
            get { return GetKeys(); }
            set { SetKeys(value); }
        }

        public Keyframe this[int index]
        {
            get { return GetKey_Internal(index); }
        }

        public int AddKey(Keyframe key)
        {
            return AddKey_Internal(key);
        }

        // A straight line between two points.
        public static AnimationCurve CreateLinear(float timeStart, float valueStart, float timeEnd, float valueEnd)
        {
            float tangent = (float)(((double)valueEnd - valueStart) / ((double)timeEnd - timeStart));
            return new AnimationCurve(new Keyframe(timeStart, valueStart, 0.0f, tangent),
                                      new Keyframe(timeEnd, valueEnd, tangent, 0.0f));
        }

        // Flat at both ends.
        public static AnimationCurve CreateSmoothStep(float timeStart, float valueStart, float timeEnd, float valueEnd)
        {
            return new AnimationCurve(new Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                                      new Keyframe(timeEnd, valueEnd, 0.0f, 0.0f));
        }
    }

    // A clip event as a script function receives it; it reaches the event
    // only while that function runs.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class AnimationEvent : NativeReference
    {
        private int m_OwnsRecord;

        ~AnimationEvent()
        {
            if (m_OwnsRecord != 0)
                Destroy();
        }
    }
}
