using System;
using System.Collections.Generic;
using OrdelEngine;

// List nodes, one generic source per family and one named class per element
// type: count, search, modify (add, remove, empty), set item, replace, pick
// an item (first, last, random, at an index), walk a list one element per call
// (iterate, for-each), and shuffle. Lists are arrays; a node never resizes
// one in place, and only the set-item family writes into the graph's array.
// A missing list counts as empty.

// The equalities of the families: the type's Equals (exact components) for
// search and modify; the engine's equality operator for replace (tolerant
// vectors and colours, destroyed objects equal to none).
internal static class ListEquality<T>
{
    public static readonly Func<T, T, bool> Exact = EqualityComparer<T>.Default.Equals;
    public static readonly Func<T, T, bool> Engine = EngineEquality();

    private static Func<T, T, bool> EngineEquality()
    {
        Type type = typeof(T);
        if (typeof(OrdelEngine.Object).IsAssignableFrom(type))
            return (a, b) => (OrdelEngine.Object)(object)a == (OrdelEngine.Object)(object)b;
        if (type == typeof(Color))
            return (a, b) => (Color)(object)a == (Color)(object)b;
        if (type == typeof(Rect))
            return (a, b) => (Rect)(object)a == (Rect)(object)b;
        if (type == typeof(Vector2))
            return (a, b) => (Vector2)(object)a == (Vector2)(object)b;
        if (type == typeof(Vector3))
            return (a, b) => (Vector3)(object)a == (Vector3)(object)b;
        if (type == typeof(Vector4))
            return (a, b) => (Vector4)(object)a == (Vector4)(object)b;
        return Exact;
    }

    public static int IndexOf(List<T> list, T value)
    {
        for (int i = 0; i < list.Count; ++i)
        {
            if (Exact(list[i], value))
                return i;
        }
        return -1;
    }
}

// The element a node gives when it has none: white for colours, the type's
// zero otherwise.
internal static class ListDefault<T>
{
    public static readonly T Value = typeof(T) == typeof(Color) ? (T)(object)Color.white : default(T);
}

public abstract class CountListNodeOf<T> : ActionNode
{
    public void Execute(T[] list, out int count) { count = NodeSupport.Items(list).Length; }
}

// In the list when it holds every value (an empty set of values is).
public abstract class SearchListNodeOf<T> : LogicNode
{
    private bool inList;

    public bool InList { get { return inList; } }
    public bool NotInList { get { return !inList; } }

    public void Execute(T[] values, ref T[] list)
    {
        List<T> working = new List<T>(NodeSupport.Items(list));
        inList = false;
        foreach (T value in NodeSupport.Items(values))
        {
            if (ListEquality<T>.IndexOf(working, value) < 0)
                return;
        }
        inList = true;
    }
}

// The list is replaced by a new array; the count is its length.
public abstract class ModifyListNodeOf<T> : ActionNode
{
    public void Add(T[] values, ref T[] list, out int count)
    {
        List<T> working = new List<T>(NodeSupport.Items(list));
        working.AddRange(NodeSupport.Items(values));
        list = working.ToArray();
        count = list.Length;
    }

    // One occurrence removed per value given; values not present are ignored.
    public void Remove(T[] values, ref T[] list, out int count)
    {
        List<T> working = new List<T>(NodeSupport.Items(list));
        foreach (T value in NodeSupport.Items(values))
        {
            int at = ListEquality<T>.IndexOf(working, value);
            if (at >= 0)
                working.RemoveAt(at);
        }
        list = working.ToArray();
        count = list.Length;
    }

    public void Empty(T[] values, ref T[] list, out int count)
    {
        list = new T[0];
        count = 0;
    }
}

// Writes into the graph's array when the index is inside it; answers the array.
public abstract class SetListItemNodeOf<T> : ActionNode
{
    public void Execute(T[] list, int index, T value, out T[] result)
    {
        if (list != null && index >= 0 && index < list.Length)
            list[index] = value;
        result = list;
    }
}

// A new list with every element equal to the old value replaced; the given
// list is not changed.
public abstract class ReplaceListNodeBase<T> : ActionNode
{
    protected T[] Replace(T[] list, T oldValue, T newValue, out int count)
    {
        count = 0;
        T[] items = NodeSupport.Items(list);
        if (items.Length == 0)
            return items;
        T[] result = new T[items.Length];
        for (int i = 0; i < items.Length; ++i)
        {
            bool same = ListEquality<T>.Engine(items[i], oldValue);
            result[i] = same ? newValue : items[i];
            if (same)
                ++count;
        }
        return result;
    }
}

public abstract class ReplaceListValueNodeOf<T> : ReplaceListNodeBase<T>
{
    public void Execute(T[] list, T oldValue, T newValue, out T[] result, out int count)
    {
        result = Replace(list, oldValue, newValue, out count);
    }
}

// First, last, a random one or the one at an index. An index outside the list
// is an error and gives the first element; an empty list is an error and
// gives the default element.
public abstract class GetListItemNodeOf<T> : ActionNode
{
    public void First(T[] list, int index, out T value) { value = At(list, 0); }

    public void Last(T[] list, int index, out T value) { value = At(list, NodeSupport.Items(list).Length - 1); }

    public void Random(T[] list, int index, out T value)
    {
        int length = NodeSupport.Items(list).Length;
        value = At(list, length > 0 ? OrdelEngine.Random.Range(0, length) : 0);
    }

    public void AtIndex(T[] list, int index, out T value)
    {
        int length = NodeSupport.Items(list).Length;
        if (index < 0 || index >= length)
        {
            GraphDebugLog(GetType().Name + ": index " + index + " is outside the list of " + length, 2);
            index = 0;
        }
        value = At(list, index);
    }

    private T At(T[] list, int index)
    {
        T[] items = NodeSupport.Items(list);
        if (items.Length > 0)
            return items[index];
        GraphDebugLog(GetType().Name + ": the list is empty", 2);
        return ListDefault<T>.Value;
    }
}

// The walk shared by the two list-walking kinds: the bound list, the position
// of the next element, whether the last call ended the walk, and whether its
// start was reported.
public abstract class ListWalkNode<T> : LogicNode
{
    protected T[] list;
    protected int index;
    protected bool done;
    protected bool firstReported;

    // True once after each start of a walk.
    public bool IsFirst
    {
        get
        {
            if (firstReported)
                return false;
            firstReported = true;
            return true;
        }
    }

    public bool Done { get { return done; } }
    public bool Iterating { get { return list != null && index <= list.Length && index != 0; } }

    // Gives the element at the position and moves on; the call after the last
    // element ends the walk.
    protected void Step(out T current, out int position)
    {
        current = ListDefault<T>.Value;
        position = index;
        if (list == null)
            return;
        if (index < list.Length)
            current = list[index];
        ++index;
        if (index > list.Length)
        {
            list = null;
            done = true;
        }
    }

    protected void Bind(T[] walked)
    {
        list = walked;
        index = 0;
        done = false;
    }
}

public abstract class IterateListNodeOf<T> : ListWalkNode<T>
{
    public void Reset(T[] walked, out T current, out int position)
    {
        current = ListDefault<T>.Value;
        Bind(walked);
        position = 0;
        firstReported = false;
    }

    // Binds the given list when no walk is under way.
    public void Next(T[] walked, out T current, out int position)
    {
        if (list == null)
            Bind(walked);
        firstReported = !(list != null && index == 0);
        Step(out current, out position);
    }
}

public abstract class ForEachListNodeOf<T> : ListWalkNode<T>
{
    public void First(T[] walked, out T current, out int position)
    {
        Bind(walked);
        current = ListDefault<T>.Value;
        position = 0;
        if (list != null && list.Length > 0)
        {
            current = list[0];
            index = 1;
        }
        firstReported = false;
    }

    public bool Next(out T current, out int position)
    {
        current = ListDefault<T>.Value;
        position = index;
        if (done || list == null)
            return false;
        Step(out current, out position);
        return true;
    }
}

// The element at the index of a list of references; outside the list an
// error and none.
public class GetListItemNode : ActionNode
{
    public void Execute(object[] list, int index, out object value)
    {
        value = null;
        if (list != null && index >= 0 && index < list.Length)
            value = list[index];
        else
            GraphDebugLog("GetListItemNode: index " + index + " is outside the list", 2);
    }
}

// A new list of the same elements in a uniformly random order, one draw per
// element; the given list is left as it was.
public class ShuffleListNode : ActionNode
{
    public void Execute(object[] items, out object[] shuffled)
    {
        object[] pool = (object[])NodeSupport.Items(items).Clone();
        shuffled = new object[pool.Length];
        int remaining = pool.Length;
        for (int j = 0; j < shuffled.Length; ++j)
        {
            int k = OrdelEngine.Random.Range(0, remaining);
            shuffled[j] = pool[k];
            --remaining;
            pool[k] = pool[remaining];
        }
    }
}

public class CountAudioClipListNode : CountListNodeOf<AudioClip> { }
public class CountCameraListNode : CountListNodeOf<Camera> { }
public class CountColorListNode : CountListNodeOf<Color> { }
public class CountFloatListNode : CountListNodeOf<float> { }
public class CountGameObjectListNode : CountListNodeOf<GameObject> { }
public class CountIntListNode : CountListNodeOf<int> { }
public class CountRectListNode : CountListNodeOf<Rect> { }
public class CountStringListNode : CountListNodeOf<string> { }
public class CountTexture2DListNode : CountListNodeOf<Texture2D> { }
public class CountVector2ListNode : CountListNodeOf<Vector2> { }
public class CountVector3ListNode : CountListNodeOf<Vector3> { }
public class CountVector4ListNode : CountListNodeOf<Vector4> { }

public class SearchAudioClipListNode : SearchListNodeOf<AudioClip> { }
public class SearchCameraListNode : SearchListNodeOf<Camera> { }
public class SearchColorListNode : SearchListNodeOf<Color> { }
public class SearchFloatListNode : SearchListNodeOf<float> { }
public class SearchGameObjectListNode : SearchListNodeOf<GameObject> { }
public class SearchIntListNode : SearchListNodeOf<int> { }
public class SearchRectListNode : SearchListNodeOf<Rect> { }
public class SearchStringListNode : SearchListNodeOf<string> { }
public class SearchTexture2DListNode : SearchListNodeOf<Texture2D> { }
public class SearchVector2ListNode : SearchListNodeOf<Vector2> { }
public class SearchVector3ListNode : SearchListNodeOf<Vector3> { }
public class SearchVector4ListNode : SearchListNodeOf<Vector4> { }

public class ModifyAudioClipListNode : ModifyListNodeOf<AudioClip> { }
public class ModifyCameraListNode : ModifyListNodeOf<Camera> { }
public class ModifyColorListNode : ModifyListNodeOf<Color> { }
public class ModifyFloatListNode : ModifyListNodeOf<float> { }
public class ModifyGameObjectListNode : ModifyListNodeOf<GameObject> { }
public class ModifyIntListNode : ModifyListNodeOf<int> { }
public class ModifyRectListNode : ModifyListNodeOf<Rect> { }
public class ModifyStringListNode : ModifyListNodeOf<string> { }
public class ModifyTexture2DListNode : ModifyListNodeOf<Texture2D> { }
public class ModifyVector2ListNode : ModifyListNodeOf<Vector2> { }
public class ModifyVector3ListNode : ModifyListNodeOf<Vector3> { }
public class ModifyVector4ListNode : ModifyListNodeOf<Vector4> { }

public class SetAudioClipListItemNode : SetListItemNodeOf<AudioClip> { }
public class SetCameraListItemNode : SetListItemNodeOf<Camera> { }
public class SetColorListItemNode : SetListItemNodeOf<Color> { }
public class SetFloatListItemNode : SetListItemNodeOf<float> { }
public class SetGameObjectListItemNode : SetListItemNodeOf<GameObject> { }
public class SetIntListItemNode : SetListItemNodeOf<int> { }
public class SetRectListItemNode : SetListItemNodeOf<Rect> { }
public class SetStringListItemNode : SetListItemNodeOf<string> { }
public class SetTexture2DListItemNode : SetListItemNodeOf<Texture2D> { }
public class SetVector2ListItemNode : SetListItemNodeOf<Vector2> { }
public class SetVector3ListItemNode : SetListItemNodeOf<Vector3> { }
public class SetVector4ListItemNode : SetListItemNodeOf<Vector4> { }

public class ReplaceAudioClipListValueNode : ReplaceListValueNodeOf<AudioClip> { }
public class ReplaceCameraListValueNode : ReplaceListValueNodeOf<Camera> { }
public class ReplaceColorListValueNode : ReplaceListValueNodeOf<Color> { }
public class ReplaceGameObjectListValueNode : ReplaceListValueNodeOf<GameObject> { }
public class ReplaceIntListValueNode : ReplaceListValueNodeOf<int> { }
public class ReplaceRectListValueNode : ReplaceListValueNodeOf<Rect> { }
public class ReplaceStringListValueNode : ReplaceListValueNodeOf<string> { }
public class ReplaceTexture2DListValueNode : ReplaceListValueNodeOf<Texture2D> { }
public class ReplaceVector2ListValueNode : ReplaceListValueNodeOf<Vector2> { }
public class ReplaceVector3ListValueNode : ReplaceListValueNodeOf<Vector3> { }
public class ReplaceVector4ListValueNode : ReplaceListValueNodeOf<Vector4> { }

// The float member reports its count as a float.
public class ReplaceFloatListValueNode : ReplaceListNodeBase<float>
{
    public void Execute(float[] list, float oldValue, float newValue, out float[] result, out float count)
    {
        int replaced;
        result = Replace(list, oldValue, newValue, out replaced);
        count = replaced;
    }
}

public class GetAudioClipListItemNode : GetListItemNodeOf<AudioClip> { }
public class GetCameraListItemNode : GetListItemNodeOf<Camera> { }
public class GetColorListItemNode : GetListItemNodeOf<Color> { }
public class GetFloatListItemNode : GetListItemNodeOf<float> { }
public class GetGameObjectListItemNode : GetListItemNodeOf<GameObject> { }
public class GetIntListItemNode : GetListItemNodeOf<int> { }
public class GetRectListItemNode : GetListItemNodeOf<Rect> { }
public class GetStringListItemNode : GetListItemNodeOf<string> { }
public class GetTexture2DListItemNode : GetListItemNodeOf<Texture2D> { }
public class GetVector2ListItemNode : GetListItemNodeOf<Vector2> { }
public class GetVector3ListItemNode : GetListItemNodeOf<Vector3> { }
public class GetVector4ListItemNode : GetListItemNodeOf<Vector4> { }

public class IterateAudioClipListNode : IterateListNodeOf<AudioClip> { }
public class IterateCameraListNode : IterateListNodeOf<Camera> { }
public class IterateColorListNode : IterateListNodeOf<Color> { }
public class IterateFloatListNode : IterateListNodeOf<float> { }
public class IterateGameObjectListNode : IterateListNodeOf<GameObject> { }
public class IterateIntListNode : IterateListNodeOf<int> { }
public class IterateRectListNode : IterateListNodeOf<Rect> { }
public class IterateStringListNode : IterateListNodeOf<string> { }
public class IterateTexture2DListNode : IterateListNodeOf<Texture2D> { }
public class IterateVector2ListNode : IterateListNodeOf<Vector2> { }
public class IterateVector3ListNode : IterateListNodeOf<Vector3> { }
public class IterateVector4ListNode : IterateListNodeOf<Vector4> { }

public class ForEachAudioClipListNode : ForEachListNodeOf<AudioClip> { }
public class ForEachCameraListNode : ForEachListNodeOf<Camera> { }
public class ForEachColorListNode : ForEachListNodeOf<Color> { }
public class ForEachFloatListNode : ForEachListNodeOf<float> { }
public class ForEachGameObjectListNode : ForEachListNodeOf<GameObject> { }
public class ForEachIntListNode : ForEachListNodeOf<int> { }
public class ForEachRectListNode : ForEachListNodeOf<Rect> { }
public class ForEachStringListNode : ForEachListNodeOf<string> { }
public class ForEachTexture2DListNode : ForEachListNodeOf<Texture2D> { }
public class ForEachVector2ListNode : ForEachListNodeOf<Vector2> { }
public class ForEachVector3ListNode : ForEachListNodeOf<Vector3> { }
public class ForEachVector4ListNode : ForEachListNodeOf<Vector4> { }
