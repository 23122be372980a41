// The string literals the first group of graphs is written against, one
// label a text, the same in every graph of the group: clip names, captions,
// keys of timed notices, item names, the goggles entry, checkpoints, music
// tracks. (The names of their scene objects are the rooms' name tables,
// Data/Game/Names.)
public static class GraphText
{
    // Animation clips.
    public const string C1 = "LidView";
    public const string C2 = "LidClose";
    public const string C3 = "DrawerOpen";
    public const string C4 = "MusicBoxPlay";
    public const string C5 = "LidOpen";
    public const string C6 = "BlindRaise";
    public const string C7 = "HatchOpen";
    public const string C8 = "GearsTurn";

    // Captions and the keys of timed notices: the scenes' own words.
    public const string T1 = "Look around the room";
    public const string T2 = "NotThisWay";
    public const string T3 = "Locked";
    public const string T4 = "WellDone";
    public const string T5 = "CogFits";
    public const string T6 = "LensFits";
    public const string T7 = "Drag to look around";
    public const string T8 = "Something glints on the table";
    public const string T9 = "The door has a latch";
    public const string T10 = "The panel opened";
    public const string T11 = "Welcome";
    public const string T12 = "A button behind the panel";
    public const string T13 = "Double-tap to look closer";
    public const string T14 = "Leave the window to go on";
    public const string T15 = "Try the goggles";
    public const string T16 = "A view opened by the window";
    public const string T17 = "A key under the switch";
    public const string T18 = "Take the goggles off again";
    public const string T19 = "A case by the button";
    public const string T20 = "Three catches to find";
    public const string T21 = "Look through the window";
    public const string T22 = "Turn the lens while you examine it";
    public const string T23 = "Drag the key onto the keyhole";
    public const string T24 = "GogglesOn";
    public const string T25 = "WindowSeen";
    public const string T26 = "LensTaken";
    public const string T27 = "ShelfEmpty";
    public const string T28 = "CornerEmpty";
    public const string T29 = "WrongSetting";
    public const string T30 = "TumblerTap";
    public const string T31 = "NothingToSee";
    public const string T32 = "TheEnd";
    public const string T33 = "LensSeated";
    public const string T34 = "CogSeated";
    public const string T35 = "Turn the dial on the lens";
    public const string T36 = "DialFound";
    public const string T37 = "The lens has two settings";

    // Names an inventory item can be given and is matched by.
    public const string M1 = "near";
    public const string M2 = "far";
    public const string M3 = "blurred";

    // The goggles entry the graphs watch for.
    public const string W1 = "Infrared";

    // Checkpoints.
    public const string P1 = "window";
    public const string P2 = "left catch";
    public const string P3 = "right catch";
    public const string P4 = "blind";
    public const string P5 = "lens examined";
    public const string P6 = "clasp ready";
    public const string P7 = "left lever";
    public const string P8 = "right lever";
    public const string P9 = "hatch";
    public const string P10 = "cog";
    public const string P11 = "crank";
    public const string P12 = "gears";
    public const string P13 = "eyepiece";
    public const string P14 = "lid";

    // Music tracks.
    public const string A1 = "MusicBox";
    public const string A2 = "Room";
}
