// The spring slider under the name the node library knows.
public class PuzzleItemSlide : PuzzleItemSpringSlider
{
}
