using System.Collections.Generic;

// What a state file holds: one record per savable, in capture order, and
// the format version handed to every restore.
public class SaveFileRoot
{
    public List<SavableState> states = new List<SavableState>();
    public int version;
}
