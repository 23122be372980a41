using System.Text;
using OrdelEngine;

// One record's values checked against the limits of the savable that
// applies it, as it applies them. A quantity outside its limits is brought
// to the nearer one (Clamp); a choice the savable does not have, a number
// that is no number or a name that is not in the level is not applied (the
// savable keeps what it has). Each such field is noted, and the notes go out
// as one warning naming the record's key once the record is applied, so a
// damaged or edited file never changes the game unseen.
public class SavedRecordCheck
{
    // Whole turns a turning item may have made: far more than any player
    // makes, far fewer than would lose the angle's precision.
    public const int kMostTurns = 10000;
    // The largest coordinate, angle or time a level has: a number beyond it
    // is no place, turn or moment of the game.
    public const float kFarthest = 1e6f;

    readonly SavableKey key;
    StringBuilder notes;

    public SavedRecordCheck(SavableKey key)
    {
        this.key = key;
    }

    // Whether any field was noted.
    public bool Noted
    {
        get { return notes != null; }
    }

    // Notes the field and what became of its value.
    public void Note(string field, string what)
    {
        if (notes == null)
            notes = new StringBuilder();
        else
            notes.Append("; ");
        notes.Append(field).Append(' ').Append(what);
    }

    public void Refuse(string why)
    {
        if (notes == null)
            notes = new StringBuilder();
        else
            notes.Append("; ");
        notes.Append(why);
    }

    public int Clamp(string field, int value, int lowest, int highest)
    {
        if (value >= lowest && value <= highest)
            return value;
        int kept = value < lowest ? lowest : highest;
        Note(field, value + " is taken as " + kept);
        return kept;
    }

    // A number that is no number is taken as the lowest.
    public float Clamp(string field, float value, float lowest, float highest)
    {
        if (value >= lowest && value <= highest)
            return value;
        float kept = value > highest ? highest : lowest;
        Note(field, Text(value) + " is taken as " + Text(kept));
        return kept;
    }

    // Whether the choice is one of lowest to highest; noted when it is not.
    public bool InRange(string field, int value, int lowest, int highest)
    {
        if (value >= lowest && value <= highest)
            return true;
        Note(field, value + " is not one this savable has (" + lowest + " to " + highest + "); it is not restored");
        return false;
    }

    // Whether the number lies within lowest to highest; noted when it does not.
    public bool Within(string field, float value, float lowest, float highest)
    {
        if (value >= lowest && value <= highest)
            return true;
        Note(field, Text(value) + " is not within " + Text(lowest) + " to " + Text(highest) + "; it is not restored");
        return false;
    }

    // Whether the number is one a level can have: finite, and no farther
    // from 0 than kFarthest.
    public bool Finite(string field, float value)
    {
        if (IsWithinReach(value))
            return true;
        Note(field, Text(value) + " is no number a level has; it is not restored");
        return false;
    }

    // Whether the number is finite, for values that have no limits of their own.
    public bool Number(string field, float value)
    {
        if (IsFinite(value))
            return true;
        Note(field, Text(value) + " is no number; it is not restored");
        return false;
    }

    public bool Finite(string field, Vector3 value)
    {
        if (IsWithinReach(value.x) && IsWithinReach(value.y) && IsWithinReach(value.z))
            return true;
        Note(field, "(" + Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z) + ") is no point; it is not restored");
        return false;
    }

    // A rotation: four finite numbers of about unit length (a written
    // rotation keeps its length to the float's last digits).
    public bool Rotation(string field, Quaternion value)
    {
        float length = value.x * value.x + value.y * value.y + value.z * value.z + value.w * value.w;
        if (IsFinite(length) && length > 0.98f && length < 1.02f)
            return true;
        Note(field, "(" + Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z) + ", " + Text(value.w) +
                    ") is no rotation; it is not restored");
        return false;
    }

    // Whether the name was found in the level; noted when it was not.
    public bool Found(string field, string name, bool found)
    {
        if (found)
            return true;
        Note(field, "\"" + name + "\" is not in the level; it is not restored");
        return false;
    }

    public void Report()
    {
        if (notes != null)
            Debug.LogWarning("SaveGameManager: the saved state of " + key + " is not all restored as saved: " + notes);
    }

    public static bool IsFinite(float value)
    {
        return !float.IsNaN(value) && !float.IsInfinity(value);
    }

    static bool IsWithinReach(float value)
    {
        return value >= -kFarthest && value <= kFarthest;
    }

    static string Text(float value)
    {
        return value.ToString("R", System.Globalization.CultureInfo.InvariantCulture);
    }
}
