// A swinging part under the name the orrery's graphs know.
public class HingedPart : SlidingPart
{
}
