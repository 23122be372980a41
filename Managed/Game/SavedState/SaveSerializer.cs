using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Text;
using System.Threading;
using System.Xml;
using System.Xml.Serialization;

// The one XML serializer of state files. Every concrete record class of the
// loaded assemblies is a known derived type of SavableState, so a record
// class added anywhere in the game needs no list to be kept. Made once,
// before the writer's first use, on a pool thread the save manager starts;
// a serializer is safe to share between threads.
public static class SaveSerializer
{
    // State files are a few kilobytes; anything far larger is not one of ours.
    public const long kMaxFileBytes = 16L * 1024 * 1024;

    static XmlSerializer s_Serializer;
    static readonly object s_Lock = new object();

    public static XmlSerializer Get()
    {
        lock (s_Lock)
        {
            if (s_Serializer == null)
                s_Serializer = new XmlSerializer(typeof(SaveFileRoot), RecordTypes());
            return s_Serializer;
        }
    }

    // Makes the serializer on a pool thread: making it compiles some three
    // thousand methods, most of the game's start-up when the first frame
    // waited for it. Get waits for it (or makes it) where it is needed; a
    // failure here is left to that Get to report.
    public static void PrepareInBackground()
    {
        ThreadPool.QueueUserWorkItem(delegate
        {
            try
            {
                Get();
            }
            catch (Exception)
            {
            }
        });
    }

    static Type[] RecordTypes()
    {
        List<Type> types = new List<Type>();
        foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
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

    // Reads a state file as untrusted input: bounded in size, no document
    // type definitions, nothing fetched. Throws on any fault.
    public static SaveFileRoot Deserialize(string path)
    {
        using (FileStream file = new FileStream(path, FileMode.Open, FileAccess.Read, FileShare.Read))
        {
            if (file.Length > kMaxFileBytes)
                throw new InvalidDataException("the file is " + file.Length + " bytes, more than a state file can be");
            XmlReaderSettings settings = new XmlReaderSettings();
            settings.DtdProcessing = DtdProcessing.Prohibit;
            settings.XmlResolver = null;
            settings.MaxCharactersInDocument = kMaxFileBytes;
            using (XmlReader reader = XmlReader.Create(file, settings))
            {
                SaveFileRoot root = Get().Deserialize(reader) as SaveFileRoot;
                if (root == null)
                    throw new InvalidDataException("the document is not a state file");
                if (root.states == null)
                    root.states = new List<SavableState>();
                return root;
            }
        }
    }
}
