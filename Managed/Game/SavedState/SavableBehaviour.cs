using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

// A behaviour whose state survives in the level's state file: it copies its
// state into a record of its own class (CreateState, SaveState) and applies
// a record back (RestoreState). The save manager finds it by its game
// object's name and its class. Savables derive from SavableBehaviour<TState>
// below, which keeps the three operations in one place.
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
        state.typeName = TypeName;
        SaveState(state);
        return state;
    }

    public string GetKey()
    {
        return gameObject.name + TypeName;
    }

    public static string KeyOf(SavableState state)
    {
        return state.objectName + state.typeName;
    }

    internal SavableKey GetKeyPair()
    {
        return new SavableKey(gameObject.name, TypeName);
    }

    // The class's name in keys and records, as the type writes itself: asked
    // once per class (a level's start registers hundreds of savables, and the
    // runtime builds the text anew for every asking). The main thread's, as
    // the object's name beside it.
    private string TypeName
    {
        get
        {
            System.Type type = GetType();
            string name;
            if (!TypeNames.TryGetValue(type, out name))
            {
                name = type.ToString();
                TypeNames.Add(type, name);
            }
            return name;
        }
    }

    private static readonly Dictionary<System.Type, string> TypeNames = new Dictionary<System.Type, string>();

    internal static SavableKey KeyPairOf(SavableState state)
    {
        return new SavableKey(state.objectName, state.typeName);
    }

    public void Register()
    {
        SaveGameManager.instance.Register(this);
    }

    // The record's named fields (the reader could not take their values as
    // written) get this savable's current values, so restoring it leaves
    // them as they are. A record of another class is left alone: it is not
    // restored at all.
    internal void KeepOwnValues(SavableState record, List<string> fields)
    {
        SavableState own = CaptureState();
        if (own == null || own.GetType() != record.GetType())
            return;
        System.Type type = record.GetType();
        foreach (string name in fields)
        {
            FieldInfo field = type.GetField(name, BindingFlags.Public | BindingFlags.Instance);
            if (field != null && !field.IsInitOnly)
            {
                field.SetValue(record, field.GetValue(own));
                continue;
            }
            PropertyInfo property = type.GetProperty(name, BindingFlags.Public | BindingFlags.Instance);
            if (property != null && property.CanRead && property.CanWrite)
                property.SetValue(record, property.GetValue(own, null), null);
        }
    }

    // RestoreState with what the reader found wrong with the record
    // (SaveFileCheck; null for nothing), said in the record's one warning.
    internal virtual void RestoreChecked(SavableState state, int version, string readNotes)
    {
        RestoreState(state, version);
        if (readNotes != null)
            Debug.LogWarning("SaveGameManager: the saved state of " + KeyPairOf(state) + " is not all restored as saved: " + readNotes);
    }
}

// A savable whose record is a TState. A subclass that saves more makes a
// record of a class derived from TState in its own CreateState and fills
// its fields in its Save and Restore after the base's. A record to restore
// must be of the class this savable makes; its values are checked against
// the savable's limits as they are applied (SavedRecordCheck), and what had
// to be clamped or left out is reported in one warning for the record.
public abstract class SavableBehaviour<TState> : SavableBehaviour where TState : SavableState, new()
{
    public override SavableState CreateState()
    {
        return new TState();
    }

    public sealed override void SaveState(SavableState state)
    {
        TState record = state as TState;
        if (record != null)
            Save(record);
    }

    public sealed override void RestoreState(SavableState state, int version)
    {
        RestoreChecked(state, version, null);
    }

    internal sealed override void RestoreChecked(SavableState state, int version, string readNotes)
    {
        SavedRecordCheck check = new SavedRecordCheck(KeyPairOf(state));
        if (readNotes != null)
            check.Refuse(readNotes);
        SavableState own = CreateState();
        TState record = state as TState;
        if (record != null && own != null && state.GetType() == own.GetType())
            Restore(record, check);
        else
            check.Refuse("the record is a " + state.GetType().Name + ", not the " + (own != null ? own.GetType().Name : "none") +
                         " this savable keeps; it is not restored");
        check.Report();
    }

    protected abstract void Save(TState state);
    protected abstract void Restore(TState state, SavedRecordCheck check);
}
