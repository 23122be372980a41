using System;

// One saved variable of a graph: the field it was read from, and the name of
// the field through which its owner was reached (a fixed root name for the
// graph itself).
[Serializable]
public class SavedFieldValue<T>
{
    public string ownerName;
    public string fieldName;
    public T value;

    public SavedFieldValue()
    {
    }

    public SavedFieldValue(string ownerName, string fieldName, T value)
    {
        this.ownerName = ownerName;
        this.fieldName = fieldName;
        this.value = value;
    }
}
