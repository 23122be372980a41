// The spring slider under the name the outer shell's graphs know.
public class LinearSliderItem : PuzzleItemSpringSlider
{
}
