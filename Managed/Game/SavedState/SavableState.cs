// The base of every savable's state record: whose it was, by game object name
// and printed class name. Each savable class derives its own record with the
// fields it saves; the state file carries the concrete class of each.
public class SavableState
{
    public string objectName;
    public string typeName;
}

// On a record's field that a later build of the game added: a file written
// before it holds no element for the field, and the record's own initial
// value stands without a note.
[System.AttributeUsage(System.AttributeTargets.Field)]
public class SavedLaterAttribute : System.Attribute
{
}
