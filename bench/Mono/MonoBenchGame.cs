namespace OrdelBench
{
    // The method every comparison calls: one field increment.
    public class Counter
    {
        public int count;

        public void Tick()
        {
            ++count;
        }
    }
}
