using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Text;
using System.Threading;
using System.Xml;
using System.Xml.Serialization;

// The player starts making the serializer as soon as the assemblies are
// loaded, beside the making of the device and the first level, and waits
// for it before its second frame.
[assembly: OrdelEngine.StartUpWarmUp(typeof(SaveSerializer), "PrepareInBackground", "AwaitPrepared")]

// The one XML serializer of state files. Every concrete record class of the
// loaded assemblies is a known derived type of SavableState, so a record
// class added anywhere in the game needs no list to be kept. Made once,
// before the writer's first use, on a thread the player starts as it loads
// the assemblies (or the save manager, where the player has not); a
// serializer is safe to share between threads.
public static class SaveSerializer
{
    // State files are a few kilobytes; anything far larger is not one of ours.
    public const long kMaxFileBytes = 16L * 1024 * 1024;

    static XmlSerializer s_Serializer;
    static Type[] s_RecordTypes;
    static readonly object s_Lock = new object();
    static int s_Preparing;
    static Thread s_Maker;

    public static XmlSerializer Get()
    {
        lock (s_Lock)
        {
            if (s_Serializer == null)
            {
                s_RecordTypes = RecordTypes();
                s_Serializer = new XmlSerializer(typeof(SaveFileRoot), s_RecordTypes);
            }
            return s_Serializer;
        }
    }

    // Makes the serializer on a thread of its own, once: making it compiles
    // some three thousand methods, more than the game's first frame does.
    // Get waits for it (or makes it) where it is needed; a failure here is
    // left to that Get to report. Not the runtime's thread pool: nothing else
    // in the game uses it, and its workers would stay parked for the rest of
    // the run, there at every collection and at exit.
    public static void PrepareInBackground()
    {
        // Not under s_Lock: the maker holds that while it makes the
        // serializer, and a second call must not wait for it.
        if (Interlocked.Exchange(ref s_Preparing, 1) != 0)
            return;
        MakeSharedCultureState();
        Thread maker = new Thread(delegate()
        {
            try
            {
                Get();
            }
            catch (Exception)
            {
            }
        });
        maker.Name = "OrdelSerializerMaker";
        maker.IsBackground = true;
        maker.Start();
        Volatile.Write(ref s_Maker, maker);
    }

    // The class libraries make a culture's compare info on first use, under
    // the culture's lock, and the compare info's class constructor asks a
    // culture for its own: the maker (through the string comparers the
    // serializer's making sets up) and the main thread (through the save
    // manager's first file search) doing that first at the same time each
    // waited for the other for good. Made here, on the calling thread, before
    // the maker starts.
    static void MakeSharedCultureState()
    {
        GC.KeepAlive(CultureInfo.InvariantCulture.CompareInfo);
        GC.KeepAlive(CultureInfo.CurrentCulture.CompareInfo);
        GC.KeepAlive(StringComparer.InvariantCultureIgnoreCase);
    }

    // Waits for the serializer PrepareInBackground makes, or makes it, and
    // for its maker's end (at most its lock and return left once the
    // serializer is made); a failure is left to the save that needs it to report.
    public static void AwaitPrepared()
    {
        try
        {
            Get();
        }
        catch (Exception)
        {
        }
        Thread maker = Volatile.Read(ref s_Maker);
        if (maker != null)
            maker.Join();
    }

    static Type[] RecordTypes()
    {
        List<Type> types = new List<Type>();
        foreach (Assembly assembly in RecordAssemblies())
        {
            Type[] defined;
            try
            {
                defined = assembly.GetTypes();
            }
            catch (ReflectionTypeLoadException e)
            {
                defined = e.Types;
            }
            foreach (Type type in defined)
            {
                if (type != null && type != typeof(SavableState) && typeof(SavableState).IsAssignableFrom(type) &&
                    !type.IsAbstract && !type.ContainsGenericParameters && type.IsPublic)
                    types.Add(type);
            }
        }
        types.Sort((a, b) => string.CompareOrdinal(a.FullName, b.FullName));
        return types.ToArray();
    }

    // The record base's assembly and those that reference it, directly or
    // through one another: only they can hold a record class. The class
    // libraries' thousands of types are never listed (listing them was most
    // of the serializer's making).
    static List<Assembly> RecordAssemblies()
    {
        Assembly[] loaded = AppDomain.CurrentDomain.GetAssemblies();
        List<Assembly> found = new List<Assembly>();
        HashSet<string> names = new HashSet<string>();
        Assembly own = typeof(SavableState).Assembly;
        found.Add(own);
        names.Add(own.GetName().Name);
        for (bool grew = true; grew;)
        {
            grew = false;
            foreach (Assembly assembly in loaded)
            {
                if (found.Contains(assembly))
                    continue;
                foreach (AssemblyName reference in assembly.GetReferencedAssemblies())
                {
                    if (names.Contains(reference.Name))
                    {
                        found.Add(assembly);
                        names.Add(assembly.GetName().Name);
                        grew = true;
                        break;
                    }
                }
            }
        }
        return found;
    }

    // The document's bytes: UTF-8, indented.
    public static byte[] Serialize(SaveFileRoot root)
    {
        XmlWriterSettings settings = new XmlWriterSettings();
        settings.Encoding = new UTF8Encoding(false);
        settings.Indent = true;
        using (MemoryStream bytes = new MemoryStream())
        {
            using (XmlWriter writer = XmlWriter.Create(bytes, settings))
                Get().Serialize(writer, root);
            return bytes.ToArray();
        }
    }

    // Reads a state file as untrusted input: a regular file (the caller
    // has asked), bounded in size, strict UTF-8, no document type
    // definitions, nothing fetched; what its records hold beside their
    // classes is noted in `check`, and values that are not their elements'
    // own text are taken out before the records are read. Throws on any
    // fault, with a message that says where the file failed, and a
    // NewerSaveFileException for a file of a version newer than this game
    // writes, whose records are not read at all.
    public static SaveFileRoot Deserialize(string path, out SaveFileCheck check)
    {
        string text = ReadText(path);
        XmlSerializer serializer = Get();
        check = new SaveFileCheck(s_RecordTypes);
        XmlDocument document = new XmlDocument();
        document.XmlResolver = null;
        // Kept, so that a fault in the document read again is at its place in the file.
        document.PreserveWhitespace = true;
        using (XmlReader reader = XmlReader.Create(new StringReader(text), ReaderSettings()))
            document.Load(reader);
        check.Check(document);
        if (check.hasVersion && check.version > SaveFileRoot.kWrittenVersion)
            throw new NewerSaveFileException(check.version);
        if (check.changed)
            text = document.OuterXml;
        SaveFileRoot root;
        try
        {
            using (XmlReader reader = XmlReader.Create(new StringReader(text), ReaderSettings()))
                root = serializer.Deserialize(reader) as SaveFileRoot;
        }
        catch (InvalidOperationException e)
        {
            throw new InvalidDataException(Messages(e), e);
        }
        if (root == null)
            throw new InvalidDataException("the document is not a state file");
        if (root.states == null)
            root.states = new List<SavableState>();
        return root;
    }

    static XmlReaderSettings ReaderSettings()
    {
        XmlReaderSettings settings = new XmlReaderSettings();
        settings.DtdProcessing = DtdProcessing.Prohibit;
        settings.XmlResolver = null;
        settings.MaxCharactersInDocument = kMaxFileBytes;
        return settings;
    }

    // The file's text; bytes that are no UTF-8 are a fault, not a
    // replacement character in a restored name.
    static string ReadText(string path)
    {
        byte[] bytes;
        using (FileStream file = new FileStream(path, FileMode.Open, FileAccess.Read, FileShare.Read))
        {
            if (file.Length > kMaxFileBytes)
                throw new InvalidDataException("the file is " + file.Length + " bytes, more than a state file can be");
            bytes = new byte[file.Length];
            int read = 0;
            while (read < bytes.Length)
            {
                int got = file.Read(bytes, read, bytes.Length - read);
                if (got <= 0)
                    break;
                read += got;
            }
            if (read < bytes.Length)
                Array.Resize(ref bytes, read);
        }
        int start = bytes.Length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        try
        {
            return new UTF8Encoding(false, true).GetString(bytes, start, bytes.Length - start);
        }
        catch (DecoderFallbackException e)
        {
            throw new InvalidDataException("the bytes from " + (start + Math.Max(e.Index, 0)) + " on are no UTF-8 text");
        }
    }

    // The serializer's message (which says where in the document) with the
    // reason under it: "There is an error in XML document (3, 7): Input
    // string was not in a correct format."
    static string Messages(Exception e)
    {
        StringBuilder text = new StringBuilder();
        for (; e != null; e = e.InnerException)
        {
            string message = (e.Message ?? string.Empty).TrimEnd('.', ' ');
            if (message.Length == 0)
                continue;
            if (text.Length > 0)
                text.Append(": ");
            text.Append(message);
        }
        return text.Length > 0 ? text.ToString() : "the document cannot be read";
    }
}

// A state file of a version newer than this game writes: a later build of
// the game wrote it, and this one cannot know what its records mean.
public class NewerSaveFileException : Exception
{
    public readonly int version;

    public NewerSaveFileException(int version)
        : base("the file is of version " + version + ", newer than the " + SaveFileRoot.kWrittenVersion + " this game writes")
    {
        this.version = version;
    }
}
