// The animation crank under the name the orrery's graphs know, its detached
// flag as holdPose.
public class PuzzleItemValueAnimation : PuzzleItemAnimationCrank
{
    public bool holdPose
    {
        get { return detached; }
        set { detached = value; }
    }
}
