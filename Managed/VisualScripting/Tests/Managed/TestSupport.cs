using System;
using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // Small helpers of the cases.
    public static class Make
    {
        public static GameObject Object(string name, float x = 0f, float y = 0f, float z = 0f)
        {
            GameObject gameObject = new GameObject(name);
            gameObject.transform.position = new Vector3(x, y, z);
            return gameObject;
        }

        public static GameObject Child(string name, GameObject parent)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        // A mono clip of `samples` samples at 44100 Hz holding a constant.
        public static AudioClip Clip(string name, int samples)
        {
            AudioClip clip = AudioClip.Create(name, samples, 1, 44100, false, false);
            float[] data = new float[samples];
            for (int i = 0; i < samples; ++i)
                data[i] = 0.25f;
            clip.SetData(data, 0);
            return clip;
        }

        public static string F(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        public static string V(Vector3 v)
        {
            return "(" + F(v.x) + " " + F(v.y) + " " + F(v.z) + ")";
        }

        public static string Names(GameObject[] objects)
        {
            if (objects == null)
                return "null";
            StringBuilder text = new StringBuilder("[");
            for (int i = 0; i < objects.Length; ++i)
            {
                if (i != 0)
                    text.Append(' ');
                text.Append(objects[i] != null ? objects[i].name : "-");
            }
            return text.Append(']').ToString();
        }

        // What a call threw, or "ok".
        public static string Outcome(Action action)
        {
            try
            {
                action();
                return "ok";
            }
            catch (Exception failure)
            {
                return failure.GetType().Name;
            }
        }
    }
}
