using OrdelEngine;

// The texts of UnnamedGraphB, one label a text (the graph's L01 to L54):
// the clips its nodes play and its camera transitions sweep along, the
// names of the custom events and of the camera cut it waits for, its
// checkpoints, the music's track, the banner of its view points and the
// component its beacon switches. They are the observatory's own words
// (Data/Game/Levels/GraphRoomB.json).
public static class GraphBText
{
    // Animation clips.
    public const string L01 = "RopePull";
    public const string L02 = "ChartUnroll";
    public const string L03 = "VaneSpin";
    public const string L04 = "ClockRun";
    public const string L07 = "ShutterOpen";
    public const string L08 = "WheelTurn";
    public const string L09 = "CrankGearsTurn";
    public const string L10 = "TelescopeSweep";
    public const string L11 = "GearsJam";
    public const string L13 = "TelescopeDip";
    public const string L14 = "OrreryTurn";
    public const string L17 = "TubeRaise";
    public const string L18 = "TubeTurn";
    public const string L19 = "TubeLower";
    public const string L21 = "FlagWave";
    public const string L29 = "RingTurn";
    public const string L30 = "CapPress";
    public const string L31 = "ArmSwing";
    public const string L32 = "CrystalSpin";
    public const string L34 = "PendulumSwing";
    public const string L35 = "LiftRise";
    public const string L36 = "StandRise";
    public const string L37 = "HatchSwing";
    public const string L39 = "BellSwing";
    public const string L40 = "CometFly";
    public const string L41 = "BeaconFlash";
    public const string L42 = "MoonRise";
    public const string L44 = "HatchLidOpen";

    // The names of the custom events and of the camera cut (L16 is also the
    // camera clip of the sweep that sends it).
    public const string L05 = "clock wound";
    public const string L06 = "bell rung";
    public const string L12 = "star sighted";
    public const string L15 = "key turned";
    public const string L16 = "MirrorSet";
    public const string L20 = "night falls";
    public const string L43 = "dawn breaks";
    public const string L45 = "hatch open";

    // Checkpoints.
    public const string L22 = "chart";
    public const string L23 = "valve";
    public const string L24 = "keypad";
    public const string L25 = "cut";
    public const string L26 = "mirror";
    public const string L27 = "crystal";
    public const string L28 = "dome wheel";

    // The music's track, the banner's caption, the switched component.
    public const string L33 = "Tower";
    public const string L38 = "banner nook";
    public const string L54 = "Light";

    // The camera rig's clips of the view transitions T1 to T9 (T4's is L16).
    public const string L46 = "ToTelescope";
    public const string L47 = "ToKeyPlate";
    public const string L48 = "ToDome";
    public const string L49 = "ToDomeWheel";
    public const string L50 = "ToBalcony";
    public const string L51 = "BackToTelescope";
    public const string L52 = "ToCrystal";
    public const string L53 = "ToHatch";
}

// The tables of UnnamedGraphB: its 227 bindings in the order the start's
// hook pass takes them (each commented with its place and what it feeds),
// the two objects of HookSceneComponents, its 185 nodes in creation order
// with their presets, and its component calls.
public partial class UnnamedGraphB
{
    private static readonly Color White = new Color(1f, 1f, 1f, 1f);

    private Slot viewManagerForT7, telescopeViewForT7, viewManagerForGoToTelescope, viewManagerForGoToNone,
        viewManagerForTower, followerOf4, followerOf5ForKey0, followerOf5ForCut, gogglesForHatch,
        viewManagerForRestore, viewManagerForT6, o11ForNode1, droppedObjectSlotA, o13ForNode6, o13ForNode8,
        o14ForNode5, o14ForNode9, o15, o7, o16, viewManagerForT1, gogglesForValve, o18ForValve, o19ForNode18,
        o13ForNode19, droppedObjectSlotB, o18ForKeyPlate, o19ForKeyPlate, viewManagerForT2, o4ForNode24, o4ForNode25,
        o5ForNode26, o20ForClock, o8ForNode27, o17ForStage0, o21ForNode28, o8ForNode31, o5ForNode32, o22ForNode33,
        o21ForNode34, o8ForNode35, o8ForNode36, o21ForNode37, o23ForNode44, o17ForNode45, o20ForTail,
        viewManagerForT3, domeViewForT3, o22ForNode47, o5ForNode49, o24, keypadForKey0, o25ForNode117, keypadForKey1,
        o25ForNode121, o26ForNode29, o26ForNode33, o27, o28ForNode16, o28ForNode55, o26ForNode45, o29ForNode30,
        o29ForNode56, o17ForNode56, gogglesForMirror, o26ForNode57, o30ForNode61, o31ForMirrorCatch,
        o22ForMirrorCatch, o32ForNode60, droppedObjectSlotC, o31ForMount, o32ForMount, o8ForNode66, o21ForNode71,
        o8ForNode70, viewManagerForT4, o5ForNode74, o4ForNode73, o4ForNode76, keypadForKey2, o19ForNode74,
        o33ForNode77, o33ForNode78, o33ForNode79, o30ForNode81, o34ForNode80, keypadForMount, o22ForNode83,
        o26ForNode83, o34ForNode82, o10ForNode83, o35, domeViewForT5, viewManagerForT5, o37, o38, o39, o40, o41,
        telescopeViewForT1, o42, o43, o44, viewManagerForT8, o45, balconyViewForT6, o20ForNode114, o20ForNode115,
        o20ForNode116, o20ForVariant, keypadForKeyPlate, keypadForStage1, keyPlateViewForT2, o2ForNode44, o48, o49,
        o50ForNode3, o11ForNode19, o50ForLensSocket, o51, o52, o53, o54, telescopeViewForGoTo, o9ForKey2,
        o9ForNode141, o55, o56, o57ForNode140, o57ForNode146, o58ForNode147, o59ForNode148, droppedObjectSlotD,
        o9ForMount, o59ForNode149, o58ForNode152, keypadForKey2End, o9ForNode154, o10ForNode88, o59ForNode155, o60,
        o61, crystalViewForT8, o74, o75, o76, o77, o78, o79, o80, o81, o82, o83, o84, mirrorViewForT4, o86,
        o87ForNode171, o87ForNode172, o88ForNode173, o88ForNode174, o89, viewManagerForT9, hatchViewForT9, o91, o92,
        o93, o94, o90ForNode178, o95, o96;
    private ComponentSlot<Camera> cameraForT7, cameraForT6, cameraForT1, cameraForT2, cameraForT3, cameraForT4,
        cameraForT5, cameraForT8, cameraForT9;
    private ComponentSlot<AudioSource> source130, source131, source132, source133, source134, source135, source136,
        source137, source138, source157, source158, source183, source184;
    private ComponentSlot<ControlManagerBase> towerControlForSwitch, towerControlForRestore;
    // The bindings, in the hook pass's order.
    private void WireSlots()
    {
        viewManagerForT7 = Head("sceneObject1"); // 1: T7 (key 0: the telescope again)
        telescopeViewForT7 = Head("sceneObject2");                                    // 2: T7
        cameraForT7 = ComponentOf<Camera>("sceneObject3");                            // 3: T7
        viewManagerForGoToTelescope = Head("sceneObject1");                           // 4: the go-to-view of C2
        viewManagerForGoToNone = Head("sceneObject1");                                // 5: the go-to-view of N105
        viewManagerForTower = Head("sceneObject1");                                   // 6: the control switch of N081
        followerOf4 = Head("sceneObject4");                                           // 7: the follower call of E08
        followerOf5ForKey0 = Head("sceneObject5");                                    // 8: the follower call of E12
        followerOf5ForCut = Head("sceneObject5");                                     // 9: the follower call of C1
        gogglesForHatch = Head("sceneObject6");                                       // 10: the goggles off of E25
        viewManagerForRestore = Head("sceneObject1");                                 // 11: the control switch of E22
        viewManagerForT6 = Head("sceneObject1");                                      // 12: T6 (to the balcony)
        cameraForT6 = ComponentOf<Camera>("sceneObject3");                            // 13: T6
        LazyHooksHere();
        source130 = ComponentOf<AudioSource>("sceneObject7");                         // 14: node 130
        source131 = ComponentOf<AudioSource>("sceneObject8");                         // 15: node 131
        source132 = ComponentOf<AudioSource>("sceneObject8");                         // 16: node 132
        source133 = ComponentOf<AudioSource>("sceneObject8");                         // 17: node 133
        source134 = ComponentOf<AudioSource>("sceneObject8");                         // 18: node 134
        source135 = ComponentOf<AudioSource>("sceneObject8");                         // 19: node 135
        source136 = ComponentOf<AudioSource>("sceneObject8");                         // 20: node 136
        source137 = ComponentOf<AudioSource>("sceneObject5");                         // 21: node 137
        source138 = ComponentOf<AudioSource>("sceneObject5");                         // 22: node 138
        source157 = ComponentOf<AudioSource>("sceneObject9");                         // 23: node 157
        source158 = ComponentOf<AudioSource>("sceneObject9");                         // 24: node 158
        source183 = ComponentOf<AudioSource>("sceneObject10");                        // 25: node 183
        source184 = ComponentOf<AudioSource>("sceneObject10");                        // 26: node 184
        o11ForNode1 = Pair("sceneObject11");                                          // 27: node 1
        Pair("sceneObject12", Triggered("E01"));                                      // 28: E01
        Pair("sceneObject13", Dropped(droppedObjectA, "E02", droppedObjectA, "E03")); // 29: E02, E03
        droppedObjectSlotA = Argument("dropped-object variable A");
        o13ForNode6 = Pair("sceneObject13");                                          // 30: node 6
        o13ForNode8 = Pair("sceneObject13");                                          // 31: node 8
        o14ForNode5 = Pair("sceneObject14");                                          // 32: node 5
        o14ForNode9 = Pair("sceneObject14");                                          // 33: node 9
        Pair("sceneObject14", Triggered("E04"));                                      // 34: E04
        o15 = Pair("sceneObject15");                                                  // 35: node 10
        o7 = Pair("sceneObject7");                                                    // 36: node 11
        o16 = Pair("sceneObject16");                                                  // 37: node 12
        cameraForT1 = ComponentOf<Camera>("sceneObject3");                            // 38: T1
        viewManagerForT1 = Pair("sceneObject1");                                      // 39: T1
        MasterPair("master object", CustomEvent(customEventName1, customEventSender1, "E05")); // 40: E05
        Pair("sceneObject17", Triggered("E06"));                                      // 41: E06
        gogglesForValve = Pair("sceneObject6");                                       // 42: the goggles off of E06
        o18ForValve = Pair("sceneObject18");                                          // 43: nodes 16, 17
        Pair("sceneObject18", Triggered("E07"));                                      // 44: E07
        o19ForNode18 = Pair("sceneObject19");                                         // 45: node 18
        o13ForNode19 = Pair("sceneObject13");                                         // 46: node 19
        droppedObjectSlotB = Argument("dropped-object variable B");
        Pair("sceneObject19", Dropped(droppedObjectB, "E08", droppedObjectB, "E09")); // 47: E08, E09
        o18ForKeyPlate = Pair("sceneObject18");                                       // 48: nodes 22 (reference), 23
        o19ForKeyPlate = Pair("sceneObject19");                                       // 49: nodes 20, 21
        cameraForT2 = ComponentOf<Camera>("sceneObject3");                            // 50: T2
        viewManagerForT2 = Pair("sceneObject1");                                      // 51: T2
        o4ForNode24 = Pair("sceneObject4");                                           // 52: node 24
        o4ForNode25 = Pair("sceneObject4");                                           // 53: node 25
        o5ForNode26 = Pair("sceneObject5");                                           // 54: node 26
        o20ForClock = Pair("sceneObject20");                                          // 55: nodes 15, 112
        Pair("sceneObject20", Triggered("E10"));                                      // 56: E10
        o8ForNode27 = Pair("sceneObject8");                                           // 57: node 27
        o17ForStage0 = Pair("sceneObject17");                                         // 58: nodes 29, 30
        o21ForNode28 = Pair("sceneObject21");                                         // 59: node 28
        o8ForNode31 = Pair("sceneObject8");                                           // 60: node 31
        o5ForNode32 = Pair("sceneObject5");                                           // 61: node 32
        o22ForNode33 = Pair("sceneObject22");                                         // 62: node 33
        o21ForNode34 = Pair("sceneObject21");                                         // 63: node 34
        o8ForNode35 = Pair("sceneObject8");                                           // 64: node 35
        o8ForNode36 = Pair("sceneObject8");                                           // 65: node 36
        o21ForNode37 = Pair("sceneObject21");                                         // 66: node 37
        o23ForNode44 = Pair("sceneObject23");                                         // 67: node 44
        o17ForNode45 = Pair("sceneObject17");                                         // 68: node 45
        o20ForTail = Pair("sceneObject20");                                           // 69: nodes 46, 113
        cameraForT3 = ComponentOf<Camera>("sceneObject3");                            // 70: T3
        viewManagerForT3 = Pair("sceneObject1");                                      // 71: T3
        domeViewForT3 = Pair("sceneObject23");                                        // 72: T3
        o22ForNode47 = Pair("sceneObject22");                                         // 73: node 47
        o5ForNode49 = Pair("sceneObject5");                                           // 74: node 49
        MasterPair("master object", CustomEvent(customEventName2, customEventSender2, "E11")); // 75: E11
        o24 = Pair("sceneObject24");                                                  // 76: node 50
        keypadForKey0 = Pair("sceneObject25");                                        // 77: the keypad calls of E12
        Pair("sceneObject25", KeyEvent(keyValue1, "E12"));                            // 78: E12
        o25ForNode117 = Pair("sceneObject25");                                        // 79: node 117
        keypadForKey1 = Pair("sceneObject25");                                        // 80: the keypad calls of E13
        Pair("sceneObject25", KeyEvent(keyValue2, "E13"));                            // 81: E13
        o25ForNode121 = Pair("sceneObject25");                                        // 82: node 121
        o26ForNode29 = Pair("sceneObject26");                                         // 83: node 29
        o26ForNode33 = Pair("sceneObject26");                                         // 84: node 33
        o27 = Pair("sceneObject27");                                                  // 85: node 54
        o28ForNode16 = Pair("sceneObject28");                                         // 86: node 16
        o28ForNode55 = Pair("sceneObject28");                                         // 87: node 55
        o26ForNode45 = Pair("sceneObject26");                                         // 88: node 45
        o29ForNode30 = Pair("sceneObject29");                                         // 89: node 30
        o29ForNode56 = Pair("sceneObject29");                                         // 90: node 56
        o17ForNode56 = Pair("sceneObject17");                                         // 91: node 56
        gogglesForMirror = Pair("sceneObject6");                                      // 92: the goggles off of E14
        o26ForNode57 = Pair("sceneObject26");                                         // 93: node 57
        Pair("sceneObject22", Triggered("E14"));                                      // 94: E14
        o30ForNode61 = Pair("sceneObject30");                                         // 95: node 61
        o31ForMirrorCatch = Pair("sceneObject31");                                    // 96: nodes 58, 61
        o22ForMirrorCatch = Pair("sceneObject22");                                    // 97: nodes 57, 59
        Pair("sceneObject31", Triggered("E15"));                                      // 98: E15
        o32ForNode60 = Pair("sceneObject32");                                         // 99: node 60
        droppedObjectSlotC = Argument("dropped-object variable C");
        Pair("sceneObject32", Dropped(droppedObjectC, "E16", droppedObjectC, "E17")); // 100: E16, E17
        o31ForMount = Pair("sceneObject31");                                          // 101: nodes 64 (reference), 65
        o32ForMount = Pair("sceneObject32");                                          // 102: nodes 62, 63
        o8ForNode66 = Pair("sceneObject8");                                           // 103: node 66
        o21ForNode71 = Pair("sceneObject21");                                         // 104: node 71
        o8ForNode70 = Pair("sceneObject8");                                           // 105: node 70
        Pair("sceneObject25", KeyEvent(keyValue3, "E18"));                            // 106: E18
        viewManagerForT4 = Pair("sceneObject1");                                      // 107: T4
        cameraForT4 = ComponentOf<Camera>("sceneObject3");                            // 108: T4
        o5ForNode74 = Pair("sceneObject5");                                           // 109: node 74
        MasterPair("master object", CustomEvent(customEventName3, customEventSender3, "E19")); // 110: E19
        o4ForNode73 = Pair("sceneObject4");                                           // 111: node 73
        o4ForNode76 = Pair("sceneObject4");                                           // 112: node 76
        keypadForKey2 = Pair("sceneObject25");                                        // 113: the keypad call of E18
        o19ForNode74 = Pair("sceneObject19");                                         // 114: node 74
        o33ForNode77 = Pair("sceneObject33");                                         // 115: node 77
        o33ForNode78 = Pair("sceneObject33");                                         // 116: node 78
        o33ForNode79 = Pair("sceneObject33");                                         // 117: node 79
        o30ForNode81 = Pair("sceneObject30");                                         // 118: node 81
        o34ForNode80 = Pair("sceneObject34");                                         // 119: node 80
        keypadForMount = Pair("sceneObject25"); // 120: the keypad call of E16, node 119
        o22ForNode83 = Pair("sceneObject22");                                         // 121: node 83
        o26ForNode83 = Pair("sceneObject26");                                         // 122: node 83
        o34ForNode82 = Pair("sceneObject34");                                         // 123: node 82
        o10ForNode83 = Pair("sceneObject10");                                         // 124: node 83
        o35 = Pair("sceneObject35");                                                  // 125: node 84
        Pair("sceneObject35", Triggered("E20"));                                      // 126: E20
        cameraForT5 = ComponentOf<Camera>("sceneObject3");                            // 127: T5
        domeViewForT5 = Pair("sceneObject23");                                        // 128: T5
        viewManagerForT5 = Pair("sceneObject1");                                      // 129: T5
        towerControlForSwitch = ComponentOf<ControlManagerBase>("sceneObject36");     // 130: the control switch of N081
        o37 = Pair("sceneObject37");                                                  // 131: node 82
        o38 = Pair("sceneObject38");                                                  // 132: node 82
        o39 = Pair("sceneObject39");                                                  // 133: node 82
        o40 = Pair("sceneObject40");                                                  // 134: node 82
        o41 = Pair("sceneObject41");                                                  // 135: node 82
        telescopeViewForT1 = Pair("sceneObject2");                                    // 136: T1
        o42 = Pair("sceneObject42");                                                  // 137: node 82
        o43 = Pair("sceneObject43");                                                  // 138: node 57
        o44 = Pair("sceneObject44");                                                  // 139: node 81
        viewManagerForT8 = Pair("sceneObject1");                                      // 140: T8
        cameraForT8 = ComponentOf<Camera>("sceneObject3");                            // 141: T8
        MasterPair("master object", CustomEvent(customEventName4, customEventSender4, "E21")); // 142: E21
        o45 = Pair("sceneObject45");                                                  // 143: node 90
        balconyViewForT6 = Pair("sceneObject46");                                     // 144: T6
        MasterPair("master object", LinkOut("E22"));                                         // 145: E22
        o20ForNode114 = Pair("sceneObject20");                                        // 146: node 114
        o20ForNode115 = Pair("sceneObject20");                                        // 147: node 115
        o20ForNode116 = Pair("sceneObject20");                                        // 148: node 116
        o20ForVariant = Pair("sceneObject20");                                        // 149: the variant call of N065
        keypadForKeyPlate = Pair("sceneObject25"); // 150: the keypad call of E08, node 120
        keypadForStage1 = Pair("sceneObject25"); // 151: the keypad call of N066, node 118
        keyPlateViewForT2 = Pair("sceneObject47");                                    // 152: T2
        o2ForNode44 = Pair("sceneObject2");                                           // 153: node 44
        o48 = Pair("sceneObject48");                                                  // 154: node 125
        towerControlForRestore = ComponentOf<ControlManagerBase>("sceneObject36");    // 155: the control switch of E22
        o49 = Pair("sceneObject49");                                                  // 156: node 2
        o50ForNode3 = Pair("sceneObject50");                                          // 157: node 3
        o11ForNode19 = Pair("sceneObject11");                                         // 158: node 19
        Pair("sceneObject11", Triggered("E23"));                                      // 159: E23
        o50ForLensSocket = Pair("sceneObject50");                                     // 160: nodes 4 (reference), 7
        o51 = Pair("sceneObject51");                                                  // 161: node 126
        o52 = Pair("sceneObject52");                                                  // 162: node 127
        o53 = Pair("sceneObject53");                                                  // 163: node 128
        o54 = Pair("sceneObject54");                                                  // 164: node 129
        Pair("sceneObject50", Triggered("E24"));                                      // 165: E24
        telescopeViewForGoTo = Pair("sceneObject2");                                  // 166: the go-to-view of C2
        o9ForKey2 = Pair("sceneObject9");                                             // 167: nodes 139, 140
        o9ForNode141 = Pair("sceneObject9");                                          // 168: node 141
        o55 = Pair("sceneObject55");                                                  // 169: node 144
        o56 = Pair("sceneObject56");                                                  // 170: node 145
        o57ForNode140 = Pair("sceneObject57");                                        // 171: node 140
        o57ForNode146 = Pair("sceneObject57");                                        // 172: node 146
        Pair("sceneObject10", Triggered("E25"));                                      // 173: E25
        o58ForNode147 = Pair("sceneObject58");                                        // 174: node 147
        o59ForNode148 = Pair("sceneObject59");                                        // 175: node 148
        droppedObjectSlotD = Argument("dropped-object variable D");
        Pair("sceneObject59", Dropped(droppedObjectD, "E26", droppedObjectD, "E27")); // 176: E26, E27
        o9ForMount = Pair("sceneObject9");                                            // 177: nodes 150, 151 (reference)
        o59ForNode149 = Pair("sceneObject59");                                        // 178: node 149
        o58ForNode152 = Pair("sceneObject58");                                        // 179: node 152
        keypadForKey2End = Pair("sceneObject25");                                     // 180: node 153
        o9ForNode154 = Pair("sceneObject9");                                          // 181: node 154
        o10ForNode88 = Pair("sceneObject10");                                         // 182: node 88
        o59ForNode155 = Pair("sceneObject59");                                        // 183: node 155
        o60 = Pair("sceneObject60");                                                  // 184: node 156
        o61 = Pair("sceneObject61");                                                  // 185: node 156
        Pair("sceneObject62", ViewPointEvents("E28 to E44", null));                   // 186: E28, E29
        Pair("sceneObject63", ViewPointEvents("E28 to E44", null));                   // 187: E30, E31
        Pair("sceneObject64", ViewPointEvents("E28 to E44", null));                   // 188: E32, E33
        Pair("sceneObject65", ViewPointEvents("E28 to E44", null));                   // 189: E34, E35
        Pair("sceneObject66", ViewPointEvents("E28 to E44", null));                   // 190: E36, E37
        Pair("sceneObject67", ViewPointEvents("E28 to E44", null));                   // 191: E38, E39
        Pair("sceneObject68", ViewPointEvents("E28 to E44", null));                   // 192: E40, E41
        Pair("sceneObject69", ViewPointEvents("E28 to E44", null));                   // 193: E42, E43
        Pair("sceneObject70", ViewPointEvents("E28 to E44", null));                   // 194: E44, E45
        crystalViewForT8 = Pair("sceneObject71");                                     // 195: T8
        Pair("sceneObject72", Triggered("E46"));                                      // 196: E46
        Pair("sceneObject73", Triggered("E47"));                                      // 197: E47
        o74 = Pair("sceneObject74");                                                  // 198: node 160
        o75 = Pair("sceneObject75");                                                  // 199: node 161
        o76 = Pair("sceneObject76");                                                  // 200: node 162
        o77 = Pair("sceneObject77");                                                  // 201: node 162
        o78 = Pair("sceneObject78");                                                  // 202: nodes 163, 164
        o79 = Pair("sceneObject79");                                                  // 203: nodes 165, 166, 168
        o80 = Pair("sceneObject80");                                                  // 204: node 162
        o81 = Pair("sceneObject81");                                                  // 205: node 162
        o82 = Pair("sceneObject82");                                                  // 206: node 162
        o83 = Pair("sceneObject83");                                                  // 207: node 162
        o84 = Pair("sceneObject84");                                                  // 208: node 169
        MasterPair("master object", CustomEvent(customEventName5, customEventSender5, "E48")); // 209: E48
        mirrorViewForT4 = Pair("sceneObject85");                                      // 210: T4
        o86 = Pair("sceneObject86");                                                  // 211: node 3
        o87ForNode171 = Pair("sceneObject87");                                        // 212: node 171
        o87ForNode172 = Pair("sceneObject87");                                        // 213: node 172
        o88ForNode173 = Pair("sceneObject88");                                        // 214: node 173
        o88ForNode174 = Pair("sceneObject88");                                        // 215: node 174
        o89 = Pair("sceneObject89");                                                  // 216: node 175
        viewManagerForT9 = Pair("sceneObject1");                                      // 217: T9
        cameraForT9 = ComponentOf<Camera>("sceneObject3");                            // 218: T9
        hatchViewForT9 = Pair("sceneObject90");                                       // 219: T9
        o91 = Pair("sceneObject91");                                                  // 220: node 177
        o92 = Pair("sceneObject92");                                                  // 221: node 177
        o93 = Pair("sceneObject93");                                                  // 222: node 177
        o94 = Pair("sceneObject94");                                                  // 223: node 177
        o90ForNode178 = Pair("sceneObject90");                                        // 224: node 178
        o95 = Pair("sceneObject95");                                                  // 225: node 179
        o96 = Pair("sceneObject96");                                                  // 226: node 180
        MasterPair("master object", CustomEvent(customEventName6, customEventSender6, "E49")); // 227: E49
        // HookSceneComponents' own two objects: the camera rig's cut, and the
        // crystal's picked-up event with its three puzzle-item events.
        Lazy("sceneObject3", Cut(cameraCutText, "C1"));
        Lazy("sceneObject9", ExtraEvent("C2"), PuzzleItemEvents(null, null, null));
    }

    private SceneAnimationStep n1, n2, n10, n11, n24, n27, n32, n36, n49, n50, n66, n73, n77, n78, n79, n90, n126,
        n127, n128, n139, n144, n145, n146, n147, n152, n160, n161, n163, n169, n180;
    private StateStep n3, n6, n8, n9, n15, n17, n21, n30, n47, n56, n58, n59, n62, n84, n88, n129, n141, n148, n154,
        n155;
    private MatchStep n4, n22, n64, n151;
    private VisibilityStep n5, n12, n16, n20, n25, n26, n29, n33, n45, n54, n55, n57, n61, n63, n74, n76, n80, n81,
        n82, n83, n140, n149, n156, n164, n179;
    private RemoveStep n7, n23, n65, n150;
    private CompareTextStep n13, n14, n48, n51, n75, n89, n170, n182;
    private RegisterStep n18, n19, n60, n112, n113, n114, n115, n116, n117, n118, n119, n120, n121, n153;
    private AnimationStep n28, n34, n37, n71, n166;
    private SceneAnimationCallStep n31, n35, n70;
    private CompareIntStep n38, n39, n40, n52, n53, n68, n72;
    private SetIntStep n41, n42, n43, n67, n69;
    private ViewPointStep n44, n178;
    private ItemCallStep n46;
    private FadeStep n85, n87, n94, n167;
    private DelayStep n86, n123, n124, n176, n181, n185;
    private LevelCompleteStep n91;
    private SetBoolStep n92;
    private BranchStep n93;
    private CheckpointStep n95, n100, n105, n106, n107, n110, n111;
    private RequestSaveStep n96, n97, n98, n99, n101, n102, n103, n104, n108, n109, n122, n142;
    private ViewPointOffStep n125, n177;
    private SourceControlStep n130, n131, n132, n133, n134, n135, n136, n137, n138, n157, n158, n183, n184;
    private MusicSwitchStep n143;
    private DelayedCallStep n159;
    private ParticleSystemStep n162, n171, n172, n173, n174, n175;
    private RendererVisibilityStep n165, n168;

    // Nodes 1 to 90, in creation order, with their presets and target slots.
    private void WireNodes1To90()
    {
        n1 = SceneAnimation("node 1", GraphBText.L01, 1f, 0, true, true, o11ForNode1);
        n2 = SceneAnimation("node 2", GraphBText.L02, 1f, 0, true, true, o49);
        n3 = State("node 3", 2, o50ForNode3, o86);
        n4 = Match("node 4", droppedObjectSlotA, o50ForLensSocket, "");
        n5 = Visibility("node 5", o14ForNode5);
        n6 = State("node 6", 0, o13ForNode6);
        n7 = RemoveItem("node 7", o50ForLensSocket);
        n8 = State("node 8", 2, o13ForNode8);
        n9 = State("node 9", 2, o14ForNode9);
        n10 = SceneAnimation("node 10", GraphBText.L03, 1f, 0, true, true, o15);
        n11 = SceneAnimation("node 11", GraphBText.L04, 1f, 0, true, true, o7);
        n12 = Visibility("node 12", o16);
        n13 = CompareText("node 13", nameLink1, GraphBText.L05);
        n14 = CompareText("node 14", nameLink1, GraphBText.L06);
        n15 = State("node 15", 2, o20ForClock);
        n16 = Visibility("node 16", o18ForValve, o28ForNode16);
        n17 = State("node 17", 2, o18ForValve);
        n18 = Register("node 18", true, o19ForNode18);
        n19 = Register("node 19", true, o13ForNode19, o11ForNode19);
        n20 = Visibility("node 20", o19ForKeyPlate);
        n21 = State("node 21", 0, o19ForKeyPlate);
        n22 = Match("node 22", droppedObjectSlotB, o18ForKeyPlate, "");
        n23 = RemoveItem("node 23", o18ForKeyPlate);
        n24 = SceneAnimation("node 24", GraphBText.L07, 1f, 0, true, true, o4ForNode24);
        n25 = Visibility("node 25", o4ForNode25);
        n26 = Visibility("node 26", o5ForNode26);
        n27 = SceneAnimation("node 27", GraphBText.L08, 1f, 2, true, true, o8ForNode27);
        n28 = Animation("node 28", GraphBText.L09, 1f, 0, true, o21ForNode28);
        n29 = Visibility("node 29", o17ForStage0, o26ForNode29);
        n30 = State("node 30", 2, o17ForStage0, o29ForNode30);
        n31 = SceneAnimationCall("node 31", GraphBText.L08, o8ForNode31);
        n32 = SceneAnimation("node 32", GraphBText.L10, 1f, 2, false, false, o5ForNode32);
        n33 = Visibility("node 33", o22ForNode33, o26ForNode33);
        n34 = Animation("node 34", GraphBText.L09, 1f, 0, true, o21ForNode34);
        n35 = SceneAnimationCall("node 35", GraphBText.L08, o8ForNode35);
        n36 = SceneAnimation("node 36", GraphBText.L08, 1f, 2, true, false, o8ForNode36);
        n37 = Animation("node 37", GraphBText.L11, 1f, 0, true, o21ForNode37);
        n38 = CompareInt("node 38", stageValue, 0);
        n39 = CompareInt("node 39", stageValue, 1);
        n40 = CompareInt("node 40", stageValue, 2);
        n41 = SetInt("node 41", 2, stageValue);
        n42 = SetInt("node 42", 2, stageValue);
        n43 = SetInt("node 43", 1, stageValue);
        n44 = ViewPointCall("node 44", o23ForNode44, o2ForNode44);
        n45 = Visibility("node 45", o17ForNode45, o26ForNode45);
        n46 = ItemCall("node 46", o20ForTail);
        n47 = State("node 47", 2, o22ForNode47);
        n48 = CompareText("node 48", nameLinkCut, GraphBText.L12);
        n49 = SceneAnimation("node 49", GraphBText.L13, 1f, 0, true, true, o5ForNode49);
        n50 = SceneAnimation("node 50", GraphBText.L14, 1f, 0, true, true, o24);
        n51 = CompareText("node 51", nameLink2, GraphBText.L15);
        n52 = CompareInt("node 52", keyLink1, 0);
        n53 = CompareInt("node 53", keyLink2, 1);
        n54 = Visibility("node 54", o27);
        n55 = Visibility("node 55", o28ForNode55);
        n56 = State("node 56", 0, o29ForNode56, o17ForNode56);
        n57 = Visibility("node 57", o26ForNode57, o22ForMirrorCatch, o43);
        n58 = State("node 58", 2, o31ForMirrorCatch);
        n59 = State("node 59", 0, o22ForMirrorCatch);
        n60 = Register("node 60", true, o32ForNode60);
        n61 = Visibility("node 61", o30ForNode61, o31ForMirrorCatch);
        n62 = State("node 62", 0, o32ForMount);
        n63 = Visibility("node 63", o32ForMount);
        n64 = Match("node 64", droppedObjectSlotC, o31ForMount, "");
        n65 = RemoveItem("node 65", o31ForMount);
        n66 = SceneAnimation("node 66", GraphBText.L08, 1f, 2, true, false, o8ForNode66);
        n67 = SetInt("node 67", 3, stageValue);
        n68 = CompareInt("node 68", stageValue, 3);
        n69 = SetInt("node 69", 2, stageValue);
        n70 = SceneAnimationCall("node 70", GraphBText.L08, o8ForNode70);
        n71 = Animation("node 71", GraphBText.L09, 1f, 0, true, o21ForNode71);
        n72 = CompareInt("node 72", keyLink3, 2);
        n73 = SceneAnimation("node 73", GraphBText.L07, -1f, 0, true, true, o4ForNode73);
        n74 = Visibility("node 74", o5ForNode74, o19ForNode74);
        n75 = CompareText("node 75", nameLink3, GraphBText.L16);
        n76 = Visibility("node 76", o4ForNode76);
        n77 = SceneAnimation("node 77", GraphBText.L17, 1f, 0, true, true, o33ForNode77);
        n78 = SceneAnimation("node 78", GraphBText.L18, 1f, 0, true, true, o33ForNode78);
        n79 = SceneAnimation("node 79", GraphBText.L19, 1f, 0, true, true, o33ForNode79);
        n80 = Visibility("node 80", o34ForNode80);
        n81 = Visibility("node 81", o30ForNode81, o44);
        n82 = Visibility("node 82", o34ForNode82, o39, o38, o41, o40, o37, o42);
        n83 = Visibility("node 83", o22ForNode83, o26ForNode83, o10ForNode83);
        n84 = State("node 84", 2, o35);
        n85 = Fade("node 85", 0.1f, White);
        n86 = Delay("node 86", 1.5f);
        n87 = Fade("node 87", 1f, White);
        n88 = State("node 88", 2, o10ForNode88);
        n89 = CompareText("node 89", nameLink4, GraphBText.L20);
        n90 = SceneAnimation("node 90", GraphBText.L21, 1f, 0, true, false, o45);
    }

    private void WireNodes91To185()
    {
        n91 = FinishLevel("node 91");
        n92 = SetBool("node 92", switchValue);
        n93 = Branch("node 93", switchValue);
        n94 = Fade("node 94", 2f, White);
        n95 = Checkpoint("node 95", GraphBText.L22);
        n96 = RequestSave("node 96");
        n97 = RequestSave("node 97");
        n98 = RequestSave("node 98");
        n99 = RequestSave("node 99");
        n100 = Checkpoint("node 100", GraphBText.L23);
        n101 = RequestSave("node 101");
        n102 = RequestSave("node 102");
        n103 = RequestSave("node 103");
        n104 = RequestSave("node 104");
        n105 = Checkpoint("node 105", GraphBText.L24);
        n106 = Checkpoint("node 106", GraphBText.L25);
        n107 = Checkpoint("node 107", GraphBText.L26);
        n108 = RequestSave("node 108");
        n109 = RequestSave("node 109");
        n110 = Checkpoint("node 110", GraphBText.L27);
        n111 = Checkpoint("node 111", GraphBText.L28);
        n112 = Register("node 112", true, o20ForClock);
        n113 = Register("node 113", false, o20ForTail);
        n114 = Register("node 114", true, o20ForNode114);
        n115 = Register("node 115", true, o20ForNode115);
        n116 = Register("node 116", true, o20ForNode116);
        n117 = Register("node 117", false, o25ForNode117);
        n118 = Register("node 118", true, keypadForStage1);
        n119 = Register("node 119", true, keypadForMount);
        n120 = Register("node 120", true, keypadForKeyPlate);
        n121 = Register("node 121", false, o25ForNode121);
        n122 = RequestSave("node 122");
        n123 = Delay("node 123", 1.5f);
        n124 = Delay("node 124", 1f);
        n125 = ViewPointDisable("node 125", o48);
        n126 = SceneAnimation("node 126", GraphBText.L29, 1f, 0, true, true, o51);
        n127 = SceneAnimation("node 127", GraphBText.L30, 1f, 0, true, true, o52);
        n128 = SceneAnimation("node 128", GraphBText.L31, 1f, 0, true, true, o53);
        n129 = State("node 129", 2, o54);
        n130 = SourceControl("node 130", source130);
        n131 = SourceControl("node 131", source131);
        n132 = SourceControl("node 132", source132);
        n133 = SourceControl("node 133", source133);
        n134 = SourceControl("node 134", source134);
        n135 = SourceControl("node 135", source135);
        n136 = SourceControl("node 136", source136);
        n137 = SourceControl("node 137", source137);
        n138 = SourceControl("node 138", source138);
        n139 = SceneAnimation("node 139", GraphBText.L32, 1f, 2, true, false, o9ForKey2);
        n140 = Visibility("node 140", o9ForKey2, o57ForNode140);
        n141 = State("node 141", 2, o9ForNode141);
        n142 = RequestSave("node 142");
        n143 = MusicSwitch("node 143", GraphBText.L33);
        n144 = SceneAnimation("node 144", GraphBText.L34, 1f, 0, true, true, o55);
        n145 = SceneAnimation("node 145", GraphBText.L35, 1f, 0, true, true, o56);
        n146 = SceneAnimation("node 146", GraphBText.L36, 1f, 0, true, true, o57ForNode146);
        n147 = SceneAnimation("node 147", GraphBText.L37, 1f, 0, true, true, o58ForNode147);
        n148 = State("node 148", 2, o59ForNode148);
        n149 = Visibility("node 149", o59ForNode149);
        n150 = RemoveItem("node 150", o9ForMount);
        n151 = Match("node 151", droppedObjectSlotD, o9ForMount, "");
        n152 = SceneAnimation("node 152", GraphBText.L37, -1f, 0, true, true, o58ForNode152);
        n153 = Register("node 153", false, keypadForKey2End);
        n154 = State("node 154", 0, o9ForNode154);
        n155 = State("node 155", 0, o59ForNode155);
        n156 = Visibility("node 156", o60, o61);
        n157 = SourceControl("node 157", source157);
        n158 = SourceControl("node 158", source158);
        n159 = DelayedCall("node 159", GraphBText.L38, 0.5f, 0);
        n160 = SceneAnimation("node 160", GraphBText.L39, 1f, 0, true, true, o74);
        n161 = SceneAnimation("node 161", GraphBText.L39, 1f, 0, true, true, o75);
        n162 = Particles("node 162", false, o76, o77, o80, o83, o81, o82);
        n163 = SceneAnimation("node 163", GraphBText.L40, 1f, 0, true, false, o78);
        n164 = Visibility("node 164", o78);
        n165 = RendererVisibility("node 165", new string[] {GraphBText.L54}, o79);
        n166 = Animation("node 166", GraphBText.L41, 1f, 0, true, o79);
        n167 = Fade("node 167", 0.1f, White);
        n168 = RendererVisibility("node 168", new string[] {GraphBText.L54}, o79);
        n169 = SceneAnimation("node 169", GraphBText.L42, 1f, 0, true, false, o84);
        n170 = CompareText("node 170", nameLink5, GraphBText.L43);
        n171 = Particles("node 171", false, o87ForNode171);
        n172 = Particles("node 172", false, o87ForNode172);
        n173 = Particles("node 173", false, o88ForNode173);
        n174 = Particles("node 174", false, o88ForNode174);
        n175 = Particles("node 175", false, o89);
        n176 = Delay("node 176", 1f);
        n177 = ViewPointDisable("node 177", o91, o94, o92, o93);
        n178 = ViewPointCall("node 178", o90ForNode178);
        n179 = Visibility("node 179", o95);
        n180 = SceneAnimation("node 180", GraphBText.L44, 1f, 0, true, true, o96);
        n181 = Delay("node 181", 1f);
        n182 = CompareText("node 182", nameLink6, GraphBText.L45);
        n183 = SourceControl("node 183", source183);
        n184 = SourceControl("node 184", source184);
        n185 = Delay("node 185", 2f);
    }

    private CallStep<ViewManager> transitionT1, transitionT2, transitionT3, transitionT4, transitionT5, transitionT6,
        transitionT7, transitionT8, transitionT9, goToTelescope, goToViewTarget, useTowerControl, useTowerAgain;
    private CallStep<AnimationFollower> follower4Entry0, follower5Entry0, follower5Entry1;
    private CallStep<PuzzleItem> crankVariant0, keypadVariant0, keypadVariant1;
    private CallStep<PuzzleItemPatternKeypad> key0Off, key1On, key1Off, key2Off, key2On,
        keypadTakesKeys;
    private CallStep<Goggles> gogglesOffForValve, gogglesOffForMirror, gogglesOffForHatch;

    // The component calls the flows make without a node, with their inputs:
    // the view transitions T1 to T9 and the other view manager calls, the
    // followers, the variants, the keypad's keys and touch mode, the goggles.
    private void WireCalls()
    {
        transitionT1 = TransitionToView(viewManagerForT1, telescopeViewForT1, cameraForT1, GraphBText.L46);
        transitionT2 = TransitionToView(viewManagerForT2, keyPlateViewForT2, cameraForT2, GraphBText.L47);
        transitionT3 = TransitionToView(viewManagerForT3, domeViewForT3, cameraForT3, GraphBText.L48);
        transitionT4 = TransitionToView(viewManagerForT4, mirrorViewForT4, cameraForT4, GraphBText.L16);
        transitionT5 = TransitionToView(viewManagerForT5, domeViewForT5, cameraForT5, GraphBText.L49);
        transitionT6 = TransitionToView(viewManagerForT6, balconyViewForT6, cameraForT6, GraphBText.L50);
        transitionT7 = TransitionToView(viewManagerForT7, telescopeViewForT7, cameraForT7, GraphBText.L51);
        transitionT8 = TransitionToView(viewManagerForT8, crystalViewForT8, cameraForT8, GraphBText.L52);
        transitionT9 = TransitionToView(viewManagerForT9, hatchViewForT9, cameraForT9, GraphBText.L53);
        goToTelescope = GoToView(viewManagerForGoToTelescope, telescopeViewForGoTo);
        // The view-target field no step fills: the view manager resets its
        // camera control.
        goToViewTarget = GoToView(viewManagerForGoToNone, null);
        useTowerControl = Call<ViewManager>(
            "ViewManager of sceneObject1: UseControlManager (sceneObject36)", viewManagerForTower,
            v => v.UseControlManager(towerControlForSwitch.Component));
        useTowerAgain = Call<ViewManager>(
            "ViewManager of sceneObject1: UseControlManager (sceneObject36)", viewManagerForRestore,
            v => v.UseControlManager(towerControlForRestore.Component));
        follower4Entry0 = Call<AnimationFollower>(
            "AnimationFollower of sceneObject4: ApplyNamed (0)", followerOf4, f => f.ApplyNamed(0));
        follower5Entry0 = Call<AnimationFollower>(
            "AnimationFollower of sceneObject5: ApplyNamed (0)", followerOf5ForKey0, f => f.ApplyNamed(0));
        follower5Entry1 = Call<AnimationFollower>(
            "AnimationFollower of sceneObject5: ApplyNamed (1)", followerOf5ForCut, f => f.ApplyNamed(1));
        crankVariant0 = Call<PuzzleItem>(
            "PuzzleItem of sceneObject20: SelectVariant (0)", o20ForVariant, p => p.SelectVariant(0));
        keypadVariant0 = Call<PuzzleItem>(
            "PuzzleItem of sceneObject25: SelectVariant (0)", keypadForKey0, p => p.SelectVariant(0));
        keypadVariant1 = Call<PuzzleItem>(
            "PuzzleItem of sceneObject25: SelectVariant (1)", keypadForKey1, p => p.SelectVariant(1));
        key0Off = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetKeyValue (0, false)", keypadForKey0,
            k => k.SetKeyValue(0, false));
        key1On = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetKeyValue (1, true)", keypadForStage1,
            k => k.SetKeyValue(1, true));
        key1Off = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetKeyValue (1, false)", keypadForKey1,
            k => k.SetKeyValue(1, false));
        key2Off = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetKeyValue (2, false)", keypadForKey2,
            k => k.SetKeyValue(2, false));
        key2On = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetKeyValue (2, true)", keypadForMount,
            k => k.SetKeyValue(2, true));
        keypadTakesKeys = Call<PuzzleItemPatternKeypad>(
            "PuzzleItemPatternKeypad of sceneObject25: SetTouchMode (false)", keypadForKeyPlate,
            k => k.SetTouchMode(false));
        gogglesOffForValve = Call<Goggles>("Goggles of sceneObject6: SwitchOff", gogglesForValve, g => g.SwitchOff());
        gogglesOffForMirror = Call<Goggles>("Goggles of sceneObject6: SwitchOff", gogglesForMirror, g => g.SwitchOff());
        gogglesOffForHatch = Call<Goggles>("Goggles of sceneObject6: SwitchOff", gogglesForHatch, g => g.SwitchOff());
    }
}
