using OrdelEngine;

// A behaviour whose state survives in the level's state file: it copies its
// state into a record of its own class (CreateState, SaveState) and applies
// a record back (RestoreState). The save manager finds it by its game
// object's name and its class.
public abstract class SavableBehaviour : MonoBehaviour
{
    public abstract void RestoreState(SavableState state, int version);
    public abstract void SaveState(SavableState state);
    public abstract SavableState CreateState();

    // A new record of this behaviour's current values, marked as its own.
    public SavableState CaptureState()
    {
        SavableState state = CreateState();
        if (state == null)
            return null;
        state.objectName = gameObject.name;
        state.typeName = GetType().ToString();
        SaveState(state);
        return state;
    }

    public string GetKey()
    {
        return gameObject.name + GetType().ToString();
    }

    public static string KeyOf(SavableState state)
    {
        return state.objectName + state.typeName;
    }

    internal SavableKey GetKeyPair()
    {
        return new SavableKey(gameObject.name, GetType().ToString());
    }

    internal static SavableKey KeyPairOf(SavableState state)
    {
        return new SavableKey(state.objectName, state.typeName);
    }

    public void Register()
    {
        SaveGameManager.instance.Register(this);
    }
}
