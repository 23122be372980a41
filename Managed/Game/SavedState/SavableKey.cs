using System;

// A savable's identity in a level: its game object's name and its class.
// Kept as a pair, since the two joined into one text are ambiguous ("AB" and
// "C" against "A" and "BC"); the files still carry both parts apart.
public struct SavableKey : IEquatable<SavableKey>
{
    public readonly string objectName;
    public readonly string typeName;

    public SavableKey(string objectName, string typeName)
    {
        this.objectName = objectName ?? string.Empty;
        this.typeName = typeName ?? string.Empty;
    }

    public bool Equals(SavableKey other)
    {
        return string.Equals(objectName, other.objectName, StringComparison.Ordinal) &&
               string.Equals(typeName, other.typeName, StringComparison.Ordinal);
    }

    public override bool Equals(object other)
    {
        return other is SavableKey && Equals((SavableKey)other);
    }

    public override int GetHashCode()
    {
        return objectName.GetHashCode() * 31 + typeName.GetHashCode();
    }

    public override string ToString()
    {
        return "\"" + objectName + "\" (" + typeName + ")";
    }
}
