// The game data the first group of graphs is written against: the names of
// the scene objects they look up (one label a name, the same text in every
// graph) and their string literals (clip names, captions, keys of timed
// notices, item names, the goggles entry, checkpoints, music tracks). The
// sample scenes (Data/Graphs) are built to these names.
public static class SceneNames
{
    public const string O1 = "Switch Hint";
    public const string O2 = "Inventory";
    public const string O3 = "Key Hint";
    public const string O4 = "Latch Hint";
    public const string O5 = "Goggles";
    public const string O6 = "Music Box";
    public const string O7 = "View Manager";
    public const string O8 = "HUD";
    public const string O9 = "Lens";
    public const string O10 = "Key";
    public const string O11 = "Switch";
    public const string O12 = "Keyhole";
    public const string O13 = "Door View";
    public const string O14 = "Left Socket";
    public const string O15 = "Left Lever";
    public const string O16 = "Right Socket";
    public const string O17 = "Right Lever";
    public const string O18 = "Hatch";
    public const string O19 = "Cog";
    public const string O20 = "Spindle";
    public const string O21 = "Crank";
    public const string O22 = "Crank Cover";
    public const string O23 = "Eyepiece";
    public const string O24 = "Tumbler 1";
    public const string O25 = "Tumbler 2";
    public const string O26 = "Tumbler 3";
    public const string O27 = "Clasp";
    public const string O28 = "Gear Train";
    public const string O29 = "Lid";
    public const string O30 = "Lid View";
    public const string O31 = "Keyhole View";
    public const string O32 = "Table View";
    public const string O33 = "Latch";
    public const string O34 = "Panel";
    public const string O35 = "Button";
    public const string O36 = "Drawer";
    public const string O37 = "Lens Case";
    public const string O38 = "Side View";
    public const string O39 = "Lens Stand";
    public const string O40 = "Shelf View";
    public const string O41 = "Music Box View";
    public const string O42 = "Window View";
    public const string O43 = "Switch View";
    public const string O44 = "Back View";
    public const string O45 = "Right Catch";
    public const string O46 = "Left Catch";
    public const string O47 = "Corner View 1";
    public const string O48 = "Corner View 2";
    public const string O49 = "Corner View 3";
    public const string O50 = "Pull Cord";
    public const string O51 = "Blind";
    public const string O52 = "Button View";
    public const string O53 = "Panel Hint";
    public const string O54 = "Floor View";
    public const string O55 = "Button Hint";
    public const string O56 = "Star";
    public const string O57 = "Moon";
    public const string O58 = "Ceiling View";
    public const string O59 = "Opening View";
    public const string O60 = "Finale View";
    public const string O61 = "Finale Camera";
    public const string O62 = "Panel View";
    public const string O63 = "Clock";
    public const string O64 = "Start View";
    public const string O65 = "Window Catch";
    public const string O66 = "Comet";
    public const string O67 = "Lens Dial";
    public const string O68 = "Dial Hint";

    // The name of object O<number>.
    public static string Of(int number)
    {
        return All[number];
    }

    private static readonly string[] All = {
        null,
        O1, O2, O3, O4, O5, O6, O7, O8, O9, O10,
        O11, O12, O13, O14, O15, O16, O17, O18, O19, O20,
        O21, O22, O23, O24, O25, O26, O27, O28, O29, O30,
        O31, O32, O33, O34, O35, O36, O37, O38, O39, O40,
        O41, O42, O43, O44, O45, O46, O47, O48, O49, O50,
        O51, O52, O53, O54, O55, O56, O57, O58, O59, O60,
        O61, O62, O63, O64, O65, O66, O67, O68
    };
}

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
