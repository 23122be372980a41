// The light beam's texts: its clips, its custom events, its checkpoints, its
// camera transitions' clips and the component its renderer steps switch.
public partial class Orrery_LightBeam
{
    public static class Texts
    {
        public const string ClipName1 = "Mirror Tilt";
        public const string ClipName2 = "Iris Open";
        public const string ClipName3 = "Lamp Arm Raise";
        public const string ClipName4 = "Lamp Light";
        public const string ClipName5 = "Post Raise";
        public const string ClipName6 = "Lantern Turn";
        public const string ClipName7 = "Wheel Turn";
        public const string ClipName8 = "Ray Sweep";
        public const string ClipName9 = "Horn Sound";
        public const string ClipName10 = "Lamp Flicker";
        public const string EventName1 = "beam cascade";
        public const string EventName2 = "timer start";
        public const string EventName3 = "lamp arm";
        public const string EventName4 = "lamp halo";
        public const string EventName5 = "beam hatch";
        public const string EventName6 = "beam ripple";
        public const string EventName7 = "beam horn";
        public const string CheckpointName1 = "beam lit";
        public const string CheckpointName2 = "iris opened";
        public const string CheckpointName3 = "focus set";
        public const string CheckpointName4 = "horn sounded";
        public const string TransitionClip1 = "Prism Sweep";
        public const string TransitionClip2 = "Beam Sweep";
        public const string ComponentTypeName1 = "MeshRenderer";
    }
}
