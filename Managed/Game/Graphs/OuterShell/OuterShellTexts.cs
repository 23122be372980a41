// Game data the outer shell's graphs share: the label texts the receivers
// of several graphs compare, the checkpoint two graphs report under one
// name, and the objects' readable roles in the trace.
public static class OuterShellTexts
{
    public const string LabelA = "engraved";
    public const string LabelB = "blank";
    public const string ShellItem3Label = "striped";
    public const string CheckpointName8 = "plate ready";
}
