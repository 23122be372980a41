using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using System.Xml;

// What a state file's document holds beside what its record classes can
// take: the serializer passes over an element it does not know, leaves a
// field whose element is missing at its default and takes the first of a
// repeated one, all without a word, so a damaged or edited file would change the
// game unseen. The check compares each record's elements (and theirs, down
// to the numbers) with the members the serializer writes for its class, and
// notes what differs: per record, for the record's warning, and for the
// file as a whole.
public class SaveFileCheck
{
    const string kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

    readonly Dictionary<string, Type> recordTypes = new Dictionary<string, Type>();

    // The notes on each SavableState element of <states>, in order (null
    // for a record with none), and on the file outside the records.
    public readonly List<string> recordNotes = new List<string>();
    public string fileNotes;

    public SaveFileCheck(IEnumerable<Type> types)
    {
        foreach (Type type in types)
            recordTypes[type.Name] = type;
    }

    public void Check(XmlDocument document)
    {
        XmlElement root = document.DocumentElement;
        if (root == null || root.Name != "SaveFileRoot")
            return;
        StringBuilder notes = new StringBuilder();
        int seenStates = 0;
        foreach (XmlElement child in Elements(root))
        {
            if (child.Name == "states")
            {
                if (++seenStates == 1)
                    CheckStates(child, notes);
                else
                    Add(notes, "it holds <states> more than once; the records of the others are taken too");
            }
            else if (child.Name != "version")
                Add(notes, "it holds an element <" + child.Name + "> no state file has; it is passed over");
        }
        fileNotes = notes.Length > 0 ? notes.ToString() : null;
    }

    void CheckStates(XmlElement states, StringBuilder fileNotes)
    {
        foreach (XmlElement item in Elements(states))
        {
            if (item.Name != "SavableState")
            {
                Add(fileNotes, "<states> holds an element <" + item.Name + "> that is no record; it is passed over");
                continue;
            }
            string typeName = item.GetAttribute("type", kInstanceNamespace);
            Type type;
            StringBuilder notes = new StringBuilder();
            if (recordTypes.TryGetValue(StripPrefix(typeName), out type))
                CheckMembers(item, type, "", notes);
            recordNotes.Add(notes.Length > 0 ? notes.ToString() : null);
        }
    }

    // The element's children against the members the serializer writes for
    // the type: none it does not know, none twice, every number present.
    static void CheckMembers(XmlElement element, Type type, string path, StringBuilder notes)
    {
        Dictionary<string, Type> members = Members(type);
        HashSet<string> seen = new HashSet<string>();
        foreach (XmlElement child in Elements(element))
        {
            Type memberType;
            if (!members.TryGetValue(child.Name, out memberType))
            {
                Add(notes, path + child.Name + " is a field this savable does not keep; it is passed over");
                continue;
            }
            if (!seen.Add(child.Name))
            {
                Add(notes, path + child.Name + (ItemType(memberType) != null ? " is there twice; the items of both are taken"
                                                                            : " is there twice; the first is taken"));
                continue;
            }
            CheckValue(child, memberType, path + child.Name, notes);
        }
        object defaults = null;
        foreach (KeyValuePair<string, Type> member in members)
        {
            if (seen.Contains(member.Key) || !member.Value.IsValueType)
                continue;
            if (defaults == null)
                defaults = Activator.CreateInstance(type);
            Add(notes, path + member.Key + " is missing; " + Printed(DefaultOf(defaults, type, member.Key)) + " is taken");
        }
    }

    static void CheckValue(XmlElement element, Type type, string path, StringBuilder notes)
    {
        if (IsLeaf(type))
            return;
        Type item = ItemType(type);
        if (item == null)
        {
            CheckMembers(element, type, path + ".", notes);
            return;
        }
        string itemName = ElementName(item);
        int index = 0;
        foreach (XmlElement child in Elements(element))
        {
            string at = path + "[" + index++ + "]";
            if (child.Name != itemName)
                Add(notes, at + " is a <" + child.Name + ">, not the <" + itemName + "> the list holds; it is passed over");
            else if (!IsLeaf(item))
                CheckMembers(child, item, at + ".", notes);
        }
    }

    // The schema's names of the simple types.
    static readonly Dictionary<Type, string> s_SimpleNames = new Dictionary<Type, string> {
        {typeof(string), "string"}, {typeof(bool), "boolean"}, {typeof(int), "int"}, {typeof(float), "float"},
        {typeof(double), "double"}, {typeof(long), "long"}, {typeof(object), "anyType"},
    };

    // The element name the serializer gives an item of the type: the
    // schema's name for a simple type, the class name otherwise, a generic
    // class's followed by "Of" and its arguments' names.
    static string ElementName(Type type)
    {
        string simple;
        if (s_SimpleNames.TryGetValue(type, out simple))
            return simple;
        if (!type.IsGenericType)
            return type.Name;
        StringBuilder name = new StringBuilder(type.Name.Substring(0, type.Name.IndexOf('`')));
        name.Append("Of");
        foreach (Type argument in type.GetGenericArguments())
            name.Append(argument.Name);
        return name.ToString();
    }

    // The public fields and the public read-write properties, by name.
    static Dictionary<string, Type> Members(Type type)
    {
        Dictionary<string, Type> members = new Dictionary<string, Type>();
        foreach (FieldInfo field in type.GetFields(BindingFlags.Public | BindingFlags.Instance))
        {
            if (!field.IsInitOnly)
                members[field.Name] = field.FieldType;
        }
        foreach (PropertyInfo property in type.GetProperties(BindingFlags.Public | BindingFlags.Instance))
        {
            if (property.CanRead && property.CanWrite && property.GetIndexParameters().Length == 0 &&
                property.GetGetMethod() != null && property.GetSetMethod() != null)
                members[property.Name] = property.PropertyType;
        }
        return members;
    }

    static bool IsLeaf(Type type)
    {
        return type.IsPrimitive || type.IsEnum || type == typeof(string) || type == typeof(decimal) || type == typeof(DateTime) ||
               type == typeof(object);
    }

    // The item type of an array or a list, or null.
    static Type ItemType(Type type)
    {
        if (type.IsArray)
            return type.GetElementType();
        if (type.IsGenericType && typeof(IList).IsAssignableFrom(type))
            return type.GetGenericArguments()[0];
        return null;
    }

    static object DefaultOf(object instance, Type type, string name)
    {
        FieldInfo field = type.GetField(name, BindingFlags.Public | BindingFlags.Instance);
        if (field != null)
            return field.GetValue(instance);
        PropertyInfo property = type.GetProperty(name, BindingFlags.Public | BindingFlags.Instance);
        return property != null ? property.GetValue(instance, null) : null;
    }

    static string Printed(object value)
    {
        if (value is bool)
            return (bool)value ? "true" : "false";
        IFormattable formattable = value as IFormattable;
        return formattable != null ? formattable.ToString(null, System.Globalization.CultureInfo.InvariantCulture) : "" + value;
    }

    static string StripPrefix(string qualified)
    {
        int colon = qualified.IndexOf(':');
        return colon >= 0 ? qualified.Substring(colon + 1) : qualified;
    }

    static IEnumerable<XmlElement> Elements(XmlElement parent)
    {
        foreach (XmlNode node in parent.ChildNodes)
        {
            XmlElement element = node as XmlElement;
            if (element != null)
                yield return element;
        }
    }

    static void Add(StringBuilder notes, string note)
    {
        if (notes.Length > 0)
            notes.Append("; ");
        notes.Append(note);
    }
}
