// A puzzle item with only the base's behaviour: state, latch, events and
// hints, tapped through the view manager.
public class PuzzleItemPlain : PuzzleItem
{
}
