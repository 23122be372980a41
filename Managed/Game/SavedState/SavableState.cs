// The base of every savable's state record: whose it was, by game object name
// and printed class name. Each savable class derives its own record with the
// fields it saves; the state file carries the concrete class of each.
public class SavableState
{
    public string objectName;
    public string typeName;
}
