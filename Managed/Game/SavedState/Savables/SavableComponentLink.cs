using System;
using System.Collections.Generic;
using System.Reflection;
using OrdelEngine;

// Saves the variables of the graph hosted on its object: the public
// boolean, float, integer and text fields of the graph and of every node
// object reached through its public node fields, each by its field's name
// and the name of the field its owner was reached through. A restore writes them
// back by the same names, then raises Out so the graph can bring its scene
// into line. The graphs need no save code of their own.
public class SavableComponentLink : SavableBehaviour<SavableComponentLinkState>
{
    // The host component's field that holds the graph, and the owner name of
    // the graph's own fields.
    public const string kGraphField = "Graph";
    public const string kRootOwner = "<graph>";

    const BindingFlags kDeclared = BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly;

    EventHandler m_Out;

    public event EventHandler Out
    {
        add { lock (this) m_Out += value; }
        remove { lock (this) m_Out -= value; }
    }

    LogicNode FindGraph()
    {
        GraphComponent host = GetComponent<GraphComponent>();
        if (host == null)
            return null;
        FieldInfo field = host.GetType().GetField(kGraphField, BindingFlags.Public | BindingFlags.Instance);
        return field != null ? field.GetValue(host) as LogicNode : null;
    }

    protected override void Save(SavableComponentLinkState saved)
    {
        LogicNode graph = FindGraph();
        if (graph != null)
            Collect(graph, kRootOwner, saved, new HashSet<object>());
    }

    // Nodes that reach each other again are walked once.
    static void Collect(LogicNode node, string owner, SavableComponentLinkState saved, HashSet<object> walked)
    {
        if (!walked.Add(node))
            return;
        foreach (FieldInfo field in node.GetType().GetFields(kDeclared))
        {
            Type type = field.FieldType;
            if (typeof(LogicNode).IsAssignableFrom(type))
            {
                LogicNode inner = field.GetValue(node) as LogicNode;
                if (inner != null)
                    Collect(inner, field.Name, saved, walked);
            }
            else if (type == typeof(bool))
                saved.boolValues.Add(new SavedFieldValue<bool>(owner, field.Name, (bool)field.GetValue(node)));
            else if (type == typeof(float))
                saved.floatValues.Add(new SavedFieldValue<float>(owner, field.Name, (float)field.GetValue(node)));
            else if (type == typeof(int))
                saved.intValues.Add(new SavedFieldValue<int>(owner, field.Name, (int)field.GetValue(node)));
            else if (type == typeof(string))
                saved.stringValues.Add(new SavedFieldValue<string>(owner, field.Name, (string)field.GetValue(node)));
        }
    }

    protected override void Restore(SavableComponentLinkState saved, SavedRecordCheck check)
    {
        LogicNode graph = FindGraph();
        if (graph != null)
        {
            HashSet<string> owners = new HashSet<string>();
            Apply(graph, kRootOwner, saved, new HashSet<object>(), owners, check);
            NoteStrays(saved.boolValues, owners, check);
            NoteStrays(saved.floatValues, owners, check);
            NoteStrays(saved.intValues, owners, check);
            NoteStrays(saved.stringValues, owners, check);
        }
        EventHandler raised = m_Out;
        if (raised != null)
            raised(this, new EventArgs());
    }

    static void Apply(LogicNode node, string owner, SavableComponentLinkState saved, HashSet<object> walked, HashSet<string> owners,
                      SavedRecordCheck check)
    {
        if (!walked.Add(node))
            return;
        owners.Add(owner);
        Type type = node.GetType();
        Write(node, type, owner, saved.boolValues, check);
        Write(node, type, owner, saved.floatValues, check);
        Write(node, type, owner, saved.intValues, check);
        Write(node, type, owner, saved.stringValues, check);
        foreach (FieldInfo field in type.GetFields(kDeclared))
        {
            if (!typeof(LogicNode).IsAssignableFrom(field.FieldType))
                continue;
            LogicNode inner = field.GetValue(node) as LogicNode;
            if (inner != null)
                Apply(inner, field.Name, saved, walked, owners, check);
        }
    }

    // Values whose owner is no node the graph reaches are written nowhere.
    static void NoteStrays<T>(List<SavedFieldValue<T>> values, HashSet<string> owners, SavedRecordCheck check)
    {
        if (values == null)
            return;
        foreach (SavedFieldValue<T> entry in values)
        {
            if (entry != null && (entry.ownerName == null || !owners.Contains(entry.ownerName)))
                check.Note(entry.ownerName + "." + entry.fieldName, "belongs to no node of the graph; it is not restored");
        }
    }

    // A value for a field the graph does not have (of that type) is noted;
    // a float that is no number is not written.
    static void Write<T>(LogicNode node, Type type, string owner, List<SavedFieldValue<T>> values, SavedRecordCheck check)
    {
        if (values == null)
            return;
        foreach (SavedFieldValue<T> entry in values)
        {
            if (entry == null || entry.ownerName != owner || entry.fieldName == null)
                continue;
            FieldInfo field = type.GetField(entry.fieldName, kDeclared);
            string named = owner + "." + entry.fieldName;
            if (field == null || field.FieldType != typeof(T))
            {
                GameUtil.Assert(false, "SavableComponentLink: the graph has no " + typeof(T).Name + " field " + entry.fieldName);
                check.Note(named, "is no " + typeof(T).Name + " field of the graph; it is not restored");
            }
            else if (!(entry.value is float) || check.Number(named, (float)(object)entry.value))
                field.SetValue(node, entry.value);
        }
    }
}

public class SavableComponentLinkState : SavableState
{
    public List<SavedFieldValue<bool>> boolValues = new List<SavedFieldValue<bool>>();
    public List<SavedFieldValue<float>> floatValues = new List<SavedFieldValue<float>>();
    public List<SavedFieldValue<int>> intValues = new List<SavedFieldValue<int>>();
    public List<SavedFieldValue<string>> stringValues = new List<SavedFieldValue<string>>();
}
