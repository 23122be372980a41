using System;
using System.Collections;
using System.Collections.Generic;

// The kit's growable list: an array that grows by doubling from 32 items and
// a separate count, so that buffers cleared and refilled every frame keep
// their storage. Callers may read `buffer` directly up to `size`.
public class UiList<T> : IEnumerable<T>
{
    public T[] buffer;
    public int size;

    public T this[int i]
    {
        get { return buffer[i]; }
        set { buffer[i] = value; }
    }

    public IEnumerator<T> GetEnumerator()
    {
        if (buffer == null)
            yield break;
        for (int i = 0; i < size; ++i)
            yield return buffer[i];
    }

    IEnumerator IEnumerable.GetEnumerator()
    {
        return GetEnumerator();
    }

    void Grow()
    {
        int capacity = buffer != null ? Math.Max(buffer.Length << 1, 32) : 32;
        T[] grown = new T[capacity];
        if (buffer != null)
            Array.Copy(buffer, grown, buffer.Length);
        buffer = grown;
    }

    public void Add(T item)
    {
        if (buffer == null || size == buffer.Length)
            Grow();
        buffer[size++] = item;
    }

    // Cuts the storage to exactly `size` items (none when empty).
    public void Trim()
    {
        if (size > 0)
        {
            if (size < buffer.Length)
            {
                T[] cut = new T[size];
                Array.Copy(buffer, cut, size);
                buffer = cut;
            }
        }
        else
            buffer = null;
    }

    public void Clear()
    {
        size = 0;
    }

    public void Release()
    {
        size = 0;
        buffer = null;
    }

    // Removes the first item equal to `item`; false when there is none.
    public bool Remove(T item)
    {
        if (buffer == null)
            return false;
        EqualityComparer<T> comparer = EqualityComparer<T>.Default;
        for (int i = 0; i < size; ++i)
        {
            if (comparer.Equals(buffer[i], item))
            {
                ShiftDown(i);
                return true;
            }
        }
        return false;
    }

    public void RemoveAt(int index)
    {
        if (buffer != null && index >= 0 && index < size)
            ShiftDown(index);
    }

    void ShiftDown(int index)
    {
        --size;
        buffer[index] = default(T);
        for (int i = index; i < size; ++i)
            buffer[i] = buffer[i + 1];
    }

    public T[] ToArray()
    {
        Trim();
        return buffer;
    }
}
