using OrdelEngine;

// A behaviour of the room level, read on the loading thread with its fields.
public class RoomProbe : MonoBehaviour
{
    public string label = "";
    public float weight;
    public int[] marks = new int[0];
}
