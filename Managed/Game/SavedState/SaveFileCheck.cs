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
// file as a whole. A value is the text of its own element: a value element
// that holds anything else (an element, a comment) would be read as a value
// it does not hold, or not at all, so the record's field it belongs to is
// taken out of the document and the savable keeps its own value there. The
// check also reads the file's version.
public class SaveFileCheck
{
    const string kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

    readonly Dictionary<string, Type> recordTypes = new Dictionary<string, Type>();

    // The notes on each SavableState element of <states> that is taken, in
    // order (null for a record with none), and on the file outside the records.
    public readonly List<string> recordNotes = new List<string>();
    // The fields of each such record that are not restored (null for none):
    // the savable keeps its own values there.
    public readonly List<List<string>> recordKept = new List<List<string>>();
    public string fileNotes;
    // The version the file says, when it says one as a plain number.
    public bool hasVersion;
    public int version;
    // Why the file says no version, when its <version> holds more than a number.
    public string versionFault;
    // Whether elements were taken out of the document.
    public bool changed;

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
        int seenStates = 0, seenVersions = 0;
        List<XmlElement> impure = new List<XmlElement>();
        foreach (XmlElement child in Elements(root))
        {
            if (child.Name == "states")
            {
                if (++seenStates == 1)
                    CheckStates(child, notes);
                else
                    Add(notes, "it holds <states> more than once; the records of the others are taken too");
            }
            else if (child.Name == "version")
            {
                if (++seenVersions > 1)
                    Add(notes, "it holds <version> more than once; the first is taken");
                else if (Impurity(child) != null)
                {
                    versionFault = "its <version> holds " + Impurity(child) + " where its number belongs";
                    impure.Add(child);
                }
                else
                    hasVersion = TryVersion(child.InnerText, out version);
            }
            else
                Add(notes, "it holds an element <" + child.Name + "> no state file has; it is passed over");
        }
        foreach (XmlElement element in impure)
            root.RemoveChild(element);
        changed |= impure.Count > 0;
        fileNotes = notes.Length > 0 ? notes.ToString() : null;
    }

    // As the serializer reads a number: surrounding white space allowed.
    static bool TryVersion(string text, out int value)
    {
        value = 0;
        try
        {
            value = XmlConvert.ToInt32(text);
            return true;
        }
        catch (Exception)
        {
            return false;
        }
    }

    void CheckStates(XmlElement states, StringBuilder fileNotes)
    {
        List<XmlElement> passedOver = new List<XmlElement>();
        int index = 0;
        foreach (XmlElement item in Elements(states))
        {
            if (item.Name != "SavableState")
            {
                Add(fileNotes, "<states> holds an element <" + item.Name + "> that is no record; it is passed over");
                continue;
            }
            ++index;
            // A key that is not its element's own text names no savable for sure.
            string keyFault = KeyFault(item);
            if (keyFault != null)
            {
                Add(fileNotes, "record " + index + " of <states> has " + keyFault + "; it is passed over");
                passedOver.Add(item);
                continue;
            }
            string typeName = item.GetAttribute("type", kInstanceNamespace);
            Type type;
            StringBuilder notes = new StringBuilder();
            List<string> kept = new List<string>();
            if (recordTypes.TryGetValue(StripPrefix(typeName), out type))
                CheckRecord(item, type, notes, kept);
            recordNotes.Add(notes.Length > 0 ? notes.ToString() : null);
            recordKept.Add(kept.Count > 0 ? kept : null);
        }
        foreach (XmlElement item in passedOver)
            states.RemoveChild(item);
        changed |= passedOver.Count > 0;
    }

    static string KeyFault(XmlElement record)
    {
        foreach (XmlElement child in Elements(record))
        {
            if (child.Name != "objectName" && child.Name != "typeName")
                continue;
            string impurity = Impurity(child);
            if (impurity != null)
                return child.Name + " holding " + impurity + " where its text belongs";
        }
        return null;
    }

    // The record's fields: one whose value is not all its own text is noted,
    // named in `kept` and taken out of the document.
    void CheckRecord(XmlElement record, Type type, StringBuilder notes, List<string> kept)
    {
        List<XmlElement> impure = new List<XmlElement>();
        CheckMembers(record, type, "", notes, impure);
        foreach (XmlElement field in impure)
        {
            if (!kept.Contains(field.Name))
                kept.Add(field.Name);
            record.RemoveChild(field);
            changed = true;
        }
    }

    // The element's children against the members the serializer writes for
    // the type: none it does not know, none twice, every number present, each
    // value its element's own text. The children holding a value that is not
    // go into `impure`.
    static void CheckMembers(XmlElement element, Type type, string path, StringBuilder notes, List<XmlElement> impure)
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
            if (!CheckValue(child, memberType, path + child.Name, notes))
                impure.Add(child);
        }
        object defaults = null;
        foreach (KeyValuePair<string, Type> member in members)
        {
            if (seen.Contains(member.Key) || !member.Value.IsValueType || AddedLater(type, member.Key))
                continue;
            if (defaults == null)
                defaults = Activator.CreateInstance(type);
            Add(notes, path + member.Key + " is missing; " + Printed(DefaultOf(defaults, type, member.Key)) + " is taken");
        }
    }

    // False when a value in the element is not its own element's text
    // (noted, with the field's path).
    static bool CheckValue(XmlElement element, Type type, string path, StringBuilder notes)
    {
        if (IsLeaf(type))
            return IsPlain(element, path, notes);
        List<XmlElement> impure = new List<XmlElement>();
        Type item = ItemType(type);
        if (item == null)
        {
            CheckMembers(element, type, path + ".", notes, impure);
            return impure.Count == 0;
        }
        string itemName = ElementName(item);
        int index = 0;
        bool sound = true;
        foreach (XmlElement child in Elements(element))
        {
            string at = path + "[" + index++ + "]";
            if (child.Name != itemName)
                Add(notes, at + " is a <" + child.Name + ">, not the <" + itemName + "> the list holds; it is passed over");
            else if (IsLeaf(item))
                sound &= IsPlain(child, at, notes);
            else
            {
                CheckMembers(child, item, at + ".", notes, impure);
                sound &= impure.Count == 0;
            }
        }
        return sound;
    }

    static bool IsPlain(XmlElement element, string path, StringBuilder notes)
    {
        string impurity = Impurity(element);
        if (impurity == null)
            return true;
        Add(notes, path + " holds " + impurity + " where its value belongs; it is not restored");
        return false;
    }

    // What the element holds beside text, or null when it holds only text.
    static string Impurity(XmlElement element)
    {
        if (element == null)
            return null;
        foreach (XmlNode node in element.ChildNodes)
        {
            switch (node.NodeType)
            {
            case XmlNodeType.Text:
            case XmlNodeType.CDATA:
            case XmlNodeType.Whitespace:
            case XmlNodeType.SignificantWhitespace:
                continue;
            case XmlNodeType.Element:
                return "an element <" + node.Name + ">";
            case XmlNodeType.Comment:
                return "a comment";
            case XmlNodeType.ProcessingInstruction:
                return "a processing instruction";
            default:
                return "a " + node.NodeType.ToString().ToLowerInvariant();
            }
        }
        return null;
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
    static bool AddedLater(Type type, string name)
    {
        FieldInfo field = type.GetField(name, BindingFlags.Public | BindingFlags.Instance);
        return field != null && field.IsDefined(typeof(SavedLaterAttribute), true);
    }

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
