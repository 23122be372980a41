using System;
using System.IO;
using System.Runtime.InteropServices;

// The state files' names and how they reach the disk: a name that goes into
// a path is one plain path component; a file is written whole to a
// temporary beside it, flushed to the disk and renamed over the old one, so
// a crash or a failed write leaves the old file or the new, never half of
// one; an unreadable file is moved aside before anything can replace it;
// only a regular file is ever opened (a pipe or a device at a state file's
// path would hold the reader for good).
public static class SaveFiles
{
    public const string kStateSuffix = ".state.xml";
    public const string kAlternateSuffix = ".alternate.xml";
    public const string kSnapshotPattern = "*" + kStateSuffix;
    public const string kTemporarySuffix = ".savetmp";
    public const string kUnreadableSuffix = ".unreadable";
    public const string kNewerSuffix = ".newer";
    public const int kMaxNameLength = 128;

    public static string Separator
    {
        get { return Path.DirectorySeparatorChar.ToString(); }
    }

    // Why the name cannot stand in a path, or null when it can.
    public static string CheckName(string name)
    {
        if (string.IsNullOrEmpty(name))
            return "the name is empty";
        if (name.Length > kMaxNameLength)
            return "the name is longer than " + kMaxNameLength + " characters";
        if (name == "." || name == "..")
            return "the name \"" + name + "\" is not a file name";
        if (name.IndexOf('/') >= 0 || name.IndexOf('\\') >= 0 || name.IndexOf('\0') >= 0)
            return "the name \"" + name.Replace("\0", "\\0") + "\" holds a path separator or a NUL";
        return null;
    }

    // What is at the path: nothing, a regular file, or something else (a
    // folder, a pipe, a device, a socket).
    public enum Kind
    {
        None,
        Regular,
        Other
    }

    // Asked of the system without opening the path (opening a pipe waits
    // for a writer). Where the system cannot be asked, a path that exists
    // counts as a regular file.
    public static Kind KindOf(string path)
    {
        try
        {
            byte[] status = new byte[kStatusBytes];
            if (statx(kCurrentFolder, path, 0, kTypeField, status) == 0)
                return (BitConverter.ToUInt16(status, kModeOffset) & kTypeMask) == kRegularType ? Kind.Regular : Kind.Other;
            int error = Marshal.GetLastWin32Error();
            if (error == kNoEntry || error == kNotAFolder)
                return Kind.None;
        }
        catch (DllNotFoundException)
        {
        }
        catch (EntryPointNotFoundException)
        {
        }
        return File.Exists(path) ? Kind.Regular : Directory.Exists(path) ? Kind.Other : Kind.None;
    }

    // The system's file status (Linux statx: the same layout on every
    // architecture), of which only the type bits of the mode are read.
    const int kCurrentFolder = -100;
    const uint kTypeField = 1;
    const int kStatusBytes = 256;
    const int kModeOffset = 28;
    const int kTypeMask = 0xF000;
    const int kRegularType = 0x8000;
    const int kNoEntry = 2;
    const int kNotAFolder = 20;

    [DllImport("libc.so.6", SetLastError = true)]
    static extern int statx(int folder, string path, int flags, uint fields, byte[] status);

    // Writes the bytes to a new temporary in the file's folder, flushes them
    // to the disk and renames the temporary over the file. On any fault the
    // temporary goes, the old file stays, and the fault is thrown.
    public static void WriteAtomically(string path, byte[] bytes, int pauseBetweenBlocksMs)
    {
        string temporary = path + "." + Guid.NewGuid().ToString("N") + kTemporarySuffix;
        try
        {
            using (FileStream file = new FileStream(temporary, FileMode.CreateNew, FileAccess.Write, FileShare.None))
            {
                const int kBlock = 512;
                for (int at = 0; at < bytes.Length; at += kBlock)
                {
                    file.Write(bytes, at, Math.Min(kBlock, bytes.Length - at));
                    if (pauseBetweenBlocksMs > 0)
                    {
                        file.Flush();
                        System.Threading.Thread.Sleep(pauseBetweenBlocksMs);
                    }
                }
                file.Flush(true);
            }
            Replace(temporary, path);
        }
        catch
        {
            TryDelete(temporary);
            throw;
        }
    }

    static void Replace(string temporary, string path)
    {
        if (File.Exists(path))
            File.Replace(temporary, path, null);
        else
            File.Move(temporary, path);
    }

    // Moves a file that is not restored (unreadable, or of a newer version)
    // out of the way under a name of its own, its bytes as they are: the
    // path with the suffix; the new name, or null when it could not be moved.
    public static string SetAside(string path, string suffix)
    {
        string aside = path + suffix;
        for (int i = 1; Exists(aside) && i < 100; ++i)
            aside = path + suffix + "-" + i;
        try
        {
            if (File.Exists(aside))
                File.Delete(aside);
            if (Directory.Exists(path))
                Directory.Move(path, aside);
            else
                File.Move(path, aside);
            return aside;
        }
        catch (Exception)
        {
            return null;
        }
    }

    static bool Exists(string path)
    {
        return File.Exists(path) || Directory.Exists(path);
    }

    // Temporaries a killed run left in the folder and in its folders one down
    // (the snapshot folders).
    public static void RemoveStaleTemporaries(string folder)
    {
        if (string.IsNullOrEmpty(folder) || !Directory.Exists(folder))
            return;
        try
        {
            RemoveTemporariesIn(folder);
            foreach (string sub in Directory.GetDirectories(folder))
                RemoveTemporariesIn(sub);
        }
        catch (Exception)
        {
        }
    }

    static void RemoveTemporariesIn(string folder)
    {
        foreach (string file in Directory.GetFiles(folder, "*" + kTemporarySuffix))
            TryDelete(file);
    }

    public static bool TryDelete(string path)
    {
        try
        {
            if (File.Exists(path))
                File.Delete(path);
            return true;
        }
        catch (Exception)
        {
            return false;
        }
    }
}
