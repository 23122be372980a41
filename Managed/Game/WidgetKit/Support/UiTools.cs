using System;
using System.Collections.Generic;
using OrdelEngine;
using Object = OrdelEngine.Object;

// Scene helpers of the kit: child objects and widgets made in code, finding
// components and cameras, fitting trigger colliders over widgets,
// destruction, activating object trees, broadcasts, atlas and font swaps,
// interface sounds and the colour markup of labels.
public static class UiTools
{
    // The two-character escape that labels and markup removal turn into a line break.
    public const string kEscapedLineBreak = "\\n";
    const string kClassPrefix = "UI";
    const string kNamespacePrefix = "OrdelEngine.";

    static AudioListener cachedListener;

    public static AudioSource PlayClip(AudioClip clip)
    {
        return PlayClip(clip, 1f, 1f);
    }

    public static AudioSource PlayClip(AudioClip clip, float volume)
    {
        return PlayClip(clip, volume, 1f);
    }

    public static AudioSource PlayClip(AudioClip clip, float volume, float pitch)
    {
        if (clip == null)
            return null;
        if (cachedListener == null)
        {
            cachedListener = Object.FindObjectOfType(typeof(AudioListener)) as AudioListener;
            if (cachedListener == null)
            {
                Camera cam = Camera.main;
                if (cam == null)
                    cam = Object.FindObjectOfType(typeof(Camera)) as Camera;
                if (cam != null)
                    cachedListener = cam.gameObject.AddComponent<AudioListener>();
            }
        }
        if (cachedListener == null)
            return null;
        AudioSource source = cachedListener.GetComponent<AudioSource>();
        if (source == null)
            source = cachedListener.gameObject.AddComponent<AudioSource>();
        source.pitch = pitch;
        source.PlayOneShot(clip, volume);
        return source;
    }

    public static int RandomInclusive(int min, int max)
    {
        if (min == max)
            return min;
        return OrdelEngine.Random.Range(min, max + 1);
    }

    // The object's path from its root, in quotes, for messages.
    public static string HierarchyPath(GameObject go)
    {
        if (go == null)
            return "\"(none)\"";
        string path = go.name;
        Transform t = go.transform.parent;
        while (t != null)
        {
            path = t.gameObject.name + "/" + path;
            t = t.parent;
        }
        return "\"" + path + "\"";
    }

    public static Color ParseColorCode(string text, int i)
    {
        int r = (UiMath.HexDigitValue(text[i]) << 4) | UiMath.HexDigitValue(text[i + 1]);
        int g = (UiMath.HexDigitValue(text[i + 2]) << 4) | UiMath.HexDigitValue(text[i + 3]);
        int b = (UiMath.HexDigitValue(text[i + 4]) << 4) | UiMath.HexDigitValue(text[i + 5]);
        const float k = 0.003921569f;
        return new Color(r * k, g * k, b * k, 1f);
    }

    public static string ColorCode(Color c)
    {
        int rgb = (int)((uint)UiMath.PackColor(c) >> 8);
        return rgb.ToString("X6");
    }

    // Reads the markup at i (where the caller saw '['): "[rrggbb]" pushes a
    // colour keeping the top's alpha, "[-]" pops one (never the first);
    // returns the characters used, 0 when it is no complete markup.
    public static int ReadMarkup(string text, int i, List<Color> stack)
    {
        int length = text.Length;
        if (i + 2 >= length)
            return 0;
        if (text[i + 1] == '-')
        {
            if (text[i + 2] != ']')
                return 0;
            if (stack != null && stack.Count > 1)
                stack.RemoveAt(stack.Count - 1);
            return 3;
        }
        if (i + 7 >= length || text[i + 7] != ']')
            return 0;
        if (stack != null)
        {
            Color c = ParseColorCode(text, i + 1);
            c.a = stack[stack.Count - 1].a;
            stack.Add(c);
        }
        return 8;
    }

    public static string RemoveMarkup(string text)
    {
        if (text == null)
            return null;
        text = text.Replace(kEscapedLineBreak, "\n");
        for (int i = 0; i < text.Length;)
        {
            int n = text[i] == '[' ? ReadMarkup(text, i, null) : 0;
            if (n > 0)
                text = text.Remove(i, n);
            else
                ++i;
        }
        return text;
    }

    public static T[] FindAllActive<T>() where T : Component
    {
        Object[] found = Object.FindSceneObjectsOfType(typeof(T));
        if (found == null)
            return new T[0];
        T[] typed = new T[found.Length];
        for (int i = 0; i < found.Length; ++i)
            typed[i] = found[i] as T;
        return typed;
    }

    public static Camera CameraForLayer(int layer)
    {
        int bit = 1 << (layer & 31);
        Camera[] cameras = FindAllActive<Camera>();
        for (int i = 0; i < cameras.Length; ++i)
            if (cameras[i] != null && (cameras[i].cullingMask & bit) != 0)
                return cameras[i];
        return null;
    }

    // A trigger box over the widgets of the object, nearer the camera for higher depths.
    public static BoxCollider FitBoxCollider(GameObject go)
    {
        if (go == null)
            return null;
        Collider existing = go.collider;
        BoxCollider box = existing as BoxCollider;
        if (box == null)
        {
            if (existing != null)
            {
                if (Application.isPlaying)
                    Object.Destroy(existing);
                else
                    Object.DestroyImmediate(existing);
            }
            box = go.AddComponent<BoxCollider>();
        }
        int depth = NextDepth(go);
        Bounds b = UiMath.WidgetBoundsIn(go.transform);
        box.isTrigger = true;
        box.center = b.center + Vector3.back * (depth * 0.25f);
        box.size = new Vector3(b.size.x, b.size.y, 0f);
        return box;
    }

    public static void SwapAtlas(SpriteAtlas oldAtlas, SpriteAtlas newAtlas)
    {
        SpriteWidget[] sprites = FindAllActive<SpriteWidget>();
        for (int i = 0; i < sprites.Length; ++i)
            if (sprites[i] != null && sprites[i].sourceAtlas == oldAtlas)
                sprites[i].sourceAtlas = newAtlas;
        LabelWidget[] labels = FindAllActive<LabelWidget>();
        for (int i = 0; i < labels.Length; ++i)
        {
            BitmapFont font = labels[i] != null ? labels[i].textFont : null;
            if (font != null && font.sourceAtlas == oldAtlas)
                font.sourceAtlas = newAtlas;
        }
    }

    public static void SwapFont(BitmapFont oldFont, BitmapFont newFont)
    {
        LabelWidget[] labels = FindAllActive<LabelWidget>();
        for (int i = 0; i < labels.Length; ++i)
            if (labels[i] != null && labels[i].textFont == oldFont)
                labels[i].textFont = newFont;
    }

    public static string ShortTypeName(Type type)
    {
        string name = type.ToString();
        if (name.StartsWith(kClassPrefix))
            return name.Substring(2);
        if (name.StartsWith(kNamespacePrefix))
            return name.Substring(12);
        return name;
    }

    public static GameObject CreateChild(GameObject parent)
    {
        GameObject go = new GameObject();
        if (parent != null)
            Adopt(parent, go);
        return go;
    }

    public static GameObject CreateChild(GameObject parent, GameObject template)
    {
        GameObject go = template != null ? Object.Instantiate(template) as GameObject : null;
        if (go != null && parent != null)
            Adopt(parent, go);
        return go;
    }

    static void Adopt(GameObject parent, GameObject go)
    {
        Transform t = go.transform;
        t.parent = parent.transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
        go.layer = parent.layer;
    }

    public static T CreateChildWith<T>(GameObject parent) where T : Component
    {
        GameObject go = CreateChild(parent);
        go.name = ShortTypeName(typeof(T));
        return go.AddComponent<T>();
    }

    public static int NextDepth(GameObject go)
    {
        int depth = -1;
        UIWidget[] widgets = go.GetComponentsInChildren<UIWidget>();
        for (int i = 0; i < widgets.Length; ++i)
            depth = Mathf.Max(depth, widgets[i].depth);
        return depth + 1;
    }

    public static T CreateWidget<T>(GameObject parent) where T : UIWidget
    {
        int depth = NextDepth(parent);
        T w = CreateChildWith<T>(parent);
        w.depth = depth;
        Transform t = w.transform;
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = new Vector3(100f, 100f, 1f);
        w.gameObject.layer = parent.layer;
        return w;
    }

    // A plain sprite, or a sliced one when the atlas entry has a border.
    public static SpriteWidget CreateSprite(GameObject parent, SpriteAtlas atlas, string spriteName)
    {
        SpriteAtlas.SpriteRecord record = atlas != null ? atlas.GetSprite(spriteName) : null;
        SpriteWidget sprite;
        if (record == null || record.inner == record.outer)
            sprite = CreateWidget<SpriteWidget>(parent);
        else
            sprite = CreateWidget<SlicedSpriteWidget>(parent);
        sprite.sourceAtlas = atlas;
        sprite.spriteName = spriteName;
        return sprite;
    }

    public static T FindUpwards<T>(GameObject go) where T : Component
    {
        if (go == null)
            return null;
        T found = go.GetComponent<T>();
        for (Transform t = go.transform.parent; found == null && t != null; t = t.parent)
            found = t.GetComponent<T>();
        return found;
    }

    public static void DestroyObject(Object o)
    {
        if (o == null)
            return;
        if (Application.isPlaying)
            Object.Destroy(o);
        else
            Object.DestroyImmediate(o);
    }

    public static void DestroyNow(Object o)
    {
        if (o == null)
            return;
        if (Application.isEditor)
            Object.DestroyImmediate(o);
        else
            Object.Destroy(o);
    }

    public static void BroadcastAll(string name)
    {
        Object[] objects = Object.FindObjectsOfType(typeof(GameObject));
        for (int i = 0; i < objects.Length; ++i)
        {
            GameObject go = objects[i] as GameObject;
            if (go != null)
                go.SendMessage(name, SendMessageOptions.DontRequireReceiver);
        }
    }

    public static void BroadcastAll(string name, object argument)
    {
        Object[] objects = Object.FindObjectsOfType(typeof(GameObject));
        for (int i = 0; i < objects.Length; ++i)
        {
            GameObject go = objects[i] as GameObject;
            if (go != null)
                go.SendMessage(name, argument, SendMessageOptions.DontRequireReceiver);
        }
    }

    public static bool IsDescendant(Transform parent, Transform child)
    {
        if (parent == null || child == null)
            return false;
        for (Transform t = child; t != null; t = t.parent)
            if (t == parent)
                return true;
        return false;
    }

    public static void ActivateTree(Transform t)
    {
        t.gameObject.active = true;
        int count = t.childCount;
        for (int i = 0; i < count; ++i)
            ActivateTree(t.GetChild(i));
    }

    public static void DeactivateTree(Transform t)
    {
        int count = t.childCount;
        for (int i = 0; i < count; ++i)
            DeactivateTree(t.GetChild(i));
        t.gameObject.active = false;
    }

    public static void SetActive(GameObject go, bool state)
    {
        if (go == null)
            return;
        if (state)
            ActivateTree(go.transform);
        else
            DeactivateTree(go.transform);
    }
}
