using System.Collections.Generic;

// What a state file holds: one record per savable, in capture order, and
// the format version handed to every restore.
public class SaveFileRoot
{
    // The version this game writes. A file of a newer one is not read; one
    // of an older one (or none) is read as far as it is sound.
    public const int kWrittenVersion = 1;

    public List<SavableState> states = new List<SavableState>();
    public int version;
}
