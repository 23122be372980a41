using OrdelEngine;

// Answers two queries with nothing: two pairs of zeros and the empty text.
public class EmptyQueryBehaviour : MonoBehaviour
{
    public struct Pair
    {
        public int first;
        public int second;
    }

    public void GetPairs(out Pair a, out Pair b)
    {
        a = new Pair();
        b = new Pair();
    }

    public string GetText()
    {
        return string.Empty;
    }
}
