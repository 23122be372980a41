using OrdelEngine;

// A link in a drive the graphs switch: its on flag and the link it passes
// on to. A receptacle sets the flag of the link on its object while it
// holds an item.
public class DriveLink : MonoBehaviour
{
    public bool on;
    public DriveLink linked;
}
