// A graph of the first group with nothing in it but one value; nothing
// creates it or asks it.
public class EmptyGraph
{
    public EmptyGraph()
    {
    }

    public virtual float Value()
    {
        return 3.5f;
    }
}
