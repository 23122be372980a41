using System.Collections.Generic;
using System.IO;
using System.Xml;
using System.Xml.Serialization;

// A list of records of three kinds, written as XML (the derived kinds marked
// with xsi:type), to a temporary name and then put in place of the file, and
// read back with document type definitions refused: the form a game's saved
// state takes.
[XmlInclude(typeof(DoorRecord)), XmlInclude(typeof(DialRecord))]
public class Record
{
    public string name;

    public virtual bool SameAs(Record other)
    {
        return other != null && other.GetType() == GetType() && other.name == name;
    }
}

public class DoorRecord : Record
{
    public bool open;

    public override bool SameAs(Record other)
    {
        return base.SameAs(other) && ((DoorRecord)other).open == open;
    }
}

public class DialRecord : Record
{
    public float angle;
    public int turns;

    public override bool SameAs(Record other)
    {
        DialRecord dial = other as DialRecord;
        return base.SameAs(other) && dial.angle == angle && dial.turns == turns;
    }
}

public class RecordList
{
    public List<Record> records = new List<Record>();

    static readonly XmlSerializer serializer = new XmlSerializer(typeof(RecordList));

    // A list of `count` records whose values follow from `seed`.
    public static RecordList Make(int seed, int count)
    {
        RecordList list = new RecordList();
        for (int i = 0; i < count; ++i)
        {
            int value = seed * 31 + i;
            if (i % 3 == 0)
                list.records.Add(new Record { name = "plain" + value });
            else if (i % 3 == 1)
                list.records.Add(new DoorRecord { name = "door" + value, open = value % 2 == 0 });
            else
                list.records.Add(new DialRecord { name = "dial" + value, angle = value * 0.5f, turns = value % 7 });
        }
        return list;
    }

    public bool SameAs(RecordList other)
    {
        if (other == null || other.records.Count != records.Count)
            return false;
        for (int i = 0; i < records.Count; ++i)
            if (!records[i].SameAs(other.records[i]))
                return false;
        return true;
    }

    // Written beside the file first, so a reader never sees half a file.
    public void Write(string path)
    {
        string temporary = path + ".new";
        using (FileStream stream = new FileStream(temporary, FileMode.Create))
            serializer.Serialize(stream, this);
        if (File.Exists(path))
            File.Replace(temporary, path, null);
        else
            File.Move(temporary, path);
    }

    public static RecordList Read(string path)
    {
        XmlReaderSettings settings = new XmlReaderSettings();
        settings.DtdProcessing = DtdProcessing.Prohibit;
        using (XmlReader reader = XmlReader.Create(path, settings))
            return (RecordList)serializer.Deserialize(reader);
    }
}
