// UnnamedGraphE checked against the graph's tables: the 216 nodes in creation
// order with their classes and constants and targets, the slots (15 head
// slots first, the objects in the order first looked up, each object's slot
// count), the 59 scene subscriptions and the start signal, the 71 node
// subscriptions in order, the updates, the delays and the host's properties.

#include "Managed/Game/GraphTests/ShapeTables.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace ShapeCheck;

namespace
{
const char* const kGraph = "UnnamedGraphE";
const char* const kCreationOrder = "E1-E138 E214 E215 E139-E162 E216 E163-E213";

std::string Caption(const std::string& list, bool useSeconds, const std::string& seconds)
{
    return "Values=" + list + " Random=false UseSeconds=" + (useSeconds ? "true" : "false") + " Seconds=" + seconds +
           " PassOn=false";
}

std::string Overlay(bool flag, const std::string& item, bool second)
{
    return std::string("Flag=") + (flag ? "true" : "false") + " Item=" + item + " FirstOption=false SecondOption=" +
           (second ? "true" : "false") + " Text=\"\"";
}

std::string Animation(const std::string& clip, const std::string& speed, bool hold, const std::string& target)
{
    return "Clip=" + clip + " Speed=" + speed + " WrapMode=0 StopOthers=true HoldInput=" + (hold ? "true" : "false") + " to=" + target;
}

TEST(GraphEShapeTest, NodesInCreationOrderWithTheirClasses)
{
    const std::vector<Row> classes = {
        {"E7 E10 E14 E18 E22 E24 E26 E29 E30 E33 E36 E37 E55 E59 E85 E212 E50 E101 E116 E119 E5 E8 E11 E15 E19 E21 E25 E28 E31 "
         "E35 E38 E39 E53 E54 E57 E100 E109 E148 E157 E201",
         "SetPuzzleItemStateNode"},
        {"E2 E3 E9 E13 E16 E20 E43 E56 E60 E63 E68 E73 E77 E79 E83 E89 E95 E141 E81 E78 E82 E84 E86 E87 E92 E99 E203 E74 E75 "
         "E90 E202",
         "CycleValueNode"},
        {"E1 E41 E72 E93 E139 E204 E213", "DelayNode"},
        {"E76 E80 E94 E104-E108 E145 E146 E149-E151", "DelayedCallNode"},
        {"E176-E182", "PlaySceneAnimationNode"},
        {"E110-E114 E214 E215 E216 E210 E211", "LoopingSoundNode"},
        {"E160 E161", "PersistentAudioPlayNode"},
        {"E122 E124 E126 E128 E130 E132 E134 E136 E138", "ClearOverlayNode"},
        {"E123 E125 E127 E129 E135 E140 E131 E133 E137", "SetOverlayNode"},
        {"E40 E88 E91", "OverlayEventNode"},
        {"E120 E121", "GogglesWatchNode"},
        {"E49 E66 E183", "ViewPointCallNode"},
        {"E159", "ViewResetNode"},
        {"E6 E32 E48", "PickUpItemNode"},
        {"E162 E209", "RemoveItemNode"},
        {"E152 E158 E208", "SetItemRegisteredNode"},
        {"E165-E175", "SetVisibilityNode"},
        {"E12 E23 E27 E34", "MatchComponentNode"},
        {"E98", "CompareGameObjectsNode"},
        {"E200", "CompareStringNode"},
        {"E184-E197", "CheckpointNode"},
        {"E17 E47 E96 E102 E147 E46 E67 E97 E103", "SetCameraControlEnabledNode"},
        {"E44 E45 E51 E52 E62 E65 E155 E164 E69 E71 E143 E115 E205 E207 E4 E142", "SetBoolNode"},
        {"E42 E58 E61 E64 E70 E117 E199 E118 E144 E156 E198 E153 E154 E163 E206", "BoolBranchNode"},
    };
    ExpectSame(InOrder(kCreationOrder, LibraryClasses(classes), "E's classes"), Read("Nodes", kGraph), "E's nodes");
}

std::vector<Row> StatePresets()
{
    return {
        {"E5", "State=2 to=O10"},  {"E7", "State=0 to=O10"},  {"E8", "State=2 to=O33"},  {"E10", "State=0 to=O33"},
        {"E11", "State=2 to=O12"}, {"E14", "State=0 to=O12"}, {"E15", "State=2 to=O34"}, {"E18", "State=0 to=O34"},
        {"E19", "State=2 to=O35"}, {"E21", "State=2 to=O37"}, {"E22", "State=0 to=O37"}, {"E24", "State=0 to=O14"},
        {"E25", "State=2 to=O15"}, {"E26", "State=0 to=O15"}, {"E28", "State=2 to=O17"}, {"E29", "State=0 to=O16"},
        {"E30", "State=0 to=O17"}, {"E31", "State=2 to=O19"}, {"E33", "State=0 to=O19"}, {"E35", "State=2 to=O21"},
        {"E36", "State=0 to=O21"}, {"E37", "State=0 to=O20"}, {"E38", "State=2 to=O23"},
        {"E39", "State=2 to=O26,O25,O24,O27"}, {"E50", "State=1 to=O45"}, {"E53", "State=2 to=O39"},
        {"E54", "State=2 to=O45,O50,O46"}, {"E55", "State=0 to=O50"}, {"E57", "State=2 to=O16"}, {"E59", "State=0 to=O39"},
        {"E85", "State=0 to=O23"}, {"E100", "State=2 to=O14"}, {"E101", "State=1 to=O46"},
        {"E109", "State=2 to=O25,O24,O26"}, {"E116", "State=1 to=O26,O25,O24"}, {"E119", "State=1 to=O25,O24,O26"},
        {"E148", "State=2 to=O11"}, {"E157", "State=2 to=O27"}, {"E201", "State=2 to=O29"}, {"E212", "State=0 to=O27"},
    };
}

std::vector<Row> CaptionPresets()
{
    return {
        {"E2", Caption("[T7]", true, "0")},   {"E3", Caption("[T8]", true, "0")},   {"E9", Caption("[T9]", true, "0")},
        {"E13", Caption("[T10]", true, "0")}, {"E16", Caption("[T11]", true, "0")}, {"E20", Caption("[T12]", true, "0")},
        {"E43", Caption("[T13]", true, "0")}, {"E56", Caption("[T14]", true, "0")}, {"E60 E68", Caption("[T15]", true, "0")},
        {"E63", Caption("[T16]", true, "0")}, {"E73", Caption("[T17]", true, "0")}, {"E77", Caption("[T18]", true, "0")},
        {"E79", Caption("[T19]", true, "0")}, {"E81", Caption("[T20]", true, "5")}, {"E83 E89", Caption("[T21]", true, "0")},
        {"E95", Caption("[T22]", true, "0")}, {"E141", Caption("[T23]", true, "0")},
        {"E78 E82 E84 E86 E87 E92 E99 E203", Caption("[]", true, "0")}, {"E74 E75 E90 E202", Caption("[]", false, "0")},
    };
}

std::vector<Row> TimedPresets()
{
    return {
        {"E1", "Seconds=5"},   {"E41 E72 E93 E139", "Seconds=1"}, {"E204", "Seconds=2.5"}, {"E213", "Seconds=0.1"},
        {"E76", "Key=T24 Seconds=2 Mode=0"},   {"E80", "Key=T25 Seconds=0.5 Mode=0"}, {"E94", "Key=T26 Seconds=0.5 Mode=0"},
        {"E104", "Key=T27 Seconds=1.5 Mode=1"}, {"E105", "Key=T28 Seconds=1.5 Mode=1"},
        {"E106 E107", "Key=T29 Seconds=0.2 Mode=0"}, {"E108", "Key=T30 Seconds=0.2 Mode=0"},
        {"E145", "Key=T31 Seconds=0.5 Mode=0"}, {"E146", "Key=T32 Seconds=0.5 Mode=2"},
        {"E149 E150", "Key=T33 Seconds=0 Mode=0"}, {"E151", "Key=T34 Seconds=0 Mode=0"},
    };
}

std::vector<Row> OtherPresets()
{
    return {
        {"E176", Animation("C6", "1", true, "O51")}, {"E177", Animation("C8", "1", true, "O28")},
        {"E178", Animation("C2", "1", true, "O29")}, {"E179", Animation("C5", "1", true, "O29")},
        {"E180", Animation("C7", "0.6", true, "O18")}, {"E181", Animation("C4", "1", true, "O6")},
        {"E182", Animation("C3", "1", false, "O36")},
        {"E110", "Clip=SoundClip1 Volume=1 Loop=false to=O7"}, {"E111", "Clip=SoundClip2 Volume=1 Loop=false to=O7"},
        {"E112", "Clip=SoundClip3 Volume=1 Loop=false to=O7"}, {"E113", "Clip=SoundClip4 Volume=1 Loop=false to=O7"},
        {"E114", "Clip=SoundClip5 Volume=1 Loop=false to=O7"}, {"E214", "Clip=SoundClip6 Volume=1 Loop=false to=O7"},
        {"E215", "Clip=SoundClip7 Volume=1 Loop=false to=O7"}, {"E216", "Clip=SoundClip8 Volume=1 Loop=false to=O7"},
        {"E210", "Clip=SoundClip9 Volume=1 Loop=false to=O7"}, {"E211", "Clip=SoundClip10 Volume=1 Loop=false to=O7"},
        {"E160", "Track=A1"}, {"E161", "Track=A2"},
        {"E122 E124 E126 E128 E130 E132 E134 E136 E138 E40 E88 E91 E159", ""},
        {"E123 E125 E127 E129", Overlay(true, "null", false)}, {"E135", Overlay(true, "O9", false)},
        {"E140", Overlay(true, "O10", false)}, {"E131 E133 E137", Overlay(false, "null", true)},
        {"E120", "Entry=\"\""}, {"E121", "Entry=W1"},
        {"E49", "to=O13,O38,O40,O41,O44,O49,O47,O48,O43,O54,O58"}, {"E66", "to=O42"}, {"E183", "to=O30"},
        {"E6", "Silent=false to=O10"}, {"E32", "Silent=false to=O19"}, {"E48", "Silent=false to=O9"},
        {"E162", "to=O10"}, {"E209", "to=O19"},
        {"E152", "Registered=true to=O45,O14,O16"}, {"E158", "Registered=true to=O20"}, {"E208", "Registered=true to=O46"},
        {"E165", "to=O10"}, {"E166", "to=O37"}, {"E167", "to=O39"}, {"E168", "to=O34"}, {"E169", "to=O15"},
        {"E170", "to=O17"}, {"E171", "to=O19"}, {"E172", "to=O21"}, {"E173", "to=O21,O22"}, {"E174", "to=O23"},
        {"E175", "to=O57,O56"},
        {"E12", "Dropped=O12 dropped Expected=O10 Name=\"\""}, {"E23", "Dropped=O14 dropped Expected=O9 Name=M1"},
        {"E27", "Dropped=O16 dropped Expected=O9 Name=M2"}, {"E34", "Dropped=O20 dropped Expected=O19 Name=\"\""},
        {"E98", "A=O2 examined B=O9 CompareTag=false CompareName=false"}, {"E200", "A=GogglesEntryName B=W1"},
        {"E184", "Name=P1"}, {"E185", "Name=P2"}, {"E186", "Name=P3"}, {"E187", "Name=P4"}, {"E188", "Name=P5"},
        {"E189", "Name=P6"}, {"E190", "Name=P7"}, {"E191", "Name=P8"}, {"E192", "Name=P9"}, {"E193", "Name=P10"},
        {"E194", "Name=P11"}, {"E195", "Name=P12"}, {"E196", "Name=P13"}, {"E197", "Name=P14"},
        {"E17 E47 E96 E102 E147", "Enabled=false"}, {"E46 E67 E97 E103", "Enabled=true"},
        // The bool nodes and the variable each sets or takes.
        {"E44 E45 E42", "Variable=O32EntryArmed Value=false"}, {"E51 E52 E58", "Variable=O42ExitArmed Value=false"},
        {"E62 E61", "Variable=GogglesFirstOn Value=false"}, {"E65 E64", "Variable=GogglesFirstOff Value=false"},
        {"E142", "Variable=O12DropFlag Value=false"}, {"E155 E153 E154", "Variable=O9Collected Value=false"},
        {"E164 E163", "Variable=IntroPending Value=false"}, {"E69 E71 E70", "Variable=GogglesPromptActive Value=false"},
        {"E143 E144 E156 E198", "Variable=O23Done Value=false"}, {"E115 E117 E199", "Variable=O6AnimationPlayed Value=false"},
        {"E205 E207 E206", "Variable=O42ViewPending Value=false"}, {"E118", "Variable=GogglesOnAnswer Value=false"},
        {"E4", "Variable=a private bool nothing reads Value=false"},
    };
}

TEST(GraphEShapeTest, EveryNodesConstantsAndTargets)
{
    std::vector<Row> rows = StatePresets();
    for (const auto& more : {CaptionPresets(), TimedPresets(), OtherPresets()})
        rows.insert(rows.end(), more.begin(), more.end());
    ExpectSame(InOrder(kCreationOrder, rows, "E's presets"), Read("Presets", kGraph), "E's presets");
}

// 15 head slots first (O1 twice, O2, O3 twice, O4 twice, O5, O6 twice, O7,
// O2 twice, O8 twice), the hook pass's lazy hooks after them, the two
// InventoryItem slots; the 62 objects numbered in the order first looked up,
// with the table's count of slots each.
TEST(GraphEShapeTest, SlotsAndTheObjectsTheyLookUp)
{
    const std::vector<std::string> slots = Read("Slots", kGraph);
    ASSERT_GE(slots.size(), 18u);
    ExpectSame({"head O1", "head O1", "head O2", "head O3", "head O3", "head O4", "head O4", "head O5", "head O6", "head O6",
                "head O7", "head O2", "head O2", "head O8", "head O8", "lazy hooks", "component O9", "component O10"},
               std::vector<std::string>(slots.begin(), slots.begin() + 18), "E's first slots");
    EXPECT_EQ(15u, Holding(slots, "head ").size());
    EXPECT_EQ(152u, Holding(slots, "pair ").size());
    EXPECT_EQ(5u, Holding(slots, "argument ").size());
    EXPECT_EQ(3u, Holding(slots, "component ").size());
    EXPECT_EQ(38u, Holding(Holding(slots, "pair "), " hooked").size());
    EXPECT_EQ("master master hooked", slots.back());
    ExpectSame(Labels("O1-O62"), Read("Objects", kGraph), "E's objects");
    const int counts[62] = {2, 6, 2, 2, 6, 3, 25, 2, 5, 5, 2, 3, 2, 4, 3, 4, 3, 2, 4, 4, 4, 1, 2, 4, 4, 4, 4, 1, 3, 2, 1,
                            1, 2, 2, 2, 1, 2, 1, 3, 2, 2, 2, 2, 1, 3, 3, 2, 2, 2, 2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    std::vector<std::string> expected;
    for (int i = 0; i < 62; ++i)
        expected.push_back("O" + std::to_string(i + 1) + " " + std::to_string(counts[i]));
    ExpectSame(expected, Read("SlotCounts", kGraph), "E's slots per object");
}

std::vector<std::string> ExpectedSceneSubscriptions()
{
    std::vector<std::string> lines;
    for (const std::string& object : Labels("O10 O11 O15 O17 O19 O21 O23 O27 O29 O33 O34 O35 O37 O39 O45 O46 O50"))
        lines.push_back(object + " PuzzleItemTriggeredEvent+ Triggered*");
    for (const std::string& object : Labels("O12 O14 O16 O20"))
    {
        lines.push_back(object + " InventoryDroppedOnReceiverEvent+ ItemDropped*");
        lines.push_back(object + " InventoryDroppedOnReceiverEvent+ ItemDroppedAlt");
    }
    for (const std::string& object : Labels("O24 O25 O26"))
        lines.push_back(object + " PuzzleItemTappedEvent+ Tapped*");
    for (const std::string& object : Labels("O14 O16 O20"))
        lines.push_back(object + " InventoryReceiverEvent+ Received*");
    for (const std::string& object : Labels("O32 O40 O42 O47 O48 O49"))
    {
        lines.push_back(object + " ViewPoint Entered*");
        lines.push_back(object + " ViewPoint Exited");
    }
    lines.push_back("O42 ViewPoint Entered");
    lines.push_back("O42 ViewPoint Exited*");
    for (const char* line : {"O5 Goggles SwitchedOn*", "O5 Goggles SwitchedOff", "O5 Goggles SwitchedOn", "O5 Goggles SwitchedOff*",
                             "O5 Goggles SwitchedOn*", "O5 Goggles SwitchedOff*"})
        lines.push_back(line);
    for (int i = 0; i < 3; ++i)
    {
        lines.push_back("O5 Goggles EntryShown");
        lines.push_back("O5 Goggles EntryHidden");
    }
    lines.push_back("O2 InventoryManager ItemExamined*");
    lines.push_back("O2 InventoryManager ExaminationEnded*");
    return lines;
}

// The 59 subscriptions of the hooked pairs (which of them start flows), the
// three goggles subscriptions and the two of O42 in slot order, and the start
// signal last.
TEST(GraphEShapeTest, SceneSubscriptions)
{
    std::vector<std::string> actual = Read("SceneSubscriptions", kGraph);
    ASSERT_FALSE(actual.empty());
    EXPECT_EQ("master kSplice_OneShotEvent+ Fired*", actual.back());
    actual.pop_back();
    ExpectSame(Sorted(ExpectedSceneSubscriptions()), Sorted(actual), "E's scene subscriptions");
    ExpectSame({"O5 Goggles SwitchedOn*", "O5 Goggles SwitchedOff", "O5 Goggles EntryShown", "O5 Goggles EntryHidden",
                "O5 Goggles SwitchedOn", "O5 Goggles SwitchedOff*", "O5 Goggles EntryShown", "O5 Goggles EntryHidden",
                "O5 Goggles SwitchedOn*", "O5 Goggles SwitchedOff*", "O5 Goggles EntryShown", "O5 Goggles EntryHidden"},
               Holding(actual, "O5 "), "the goggles' subscriptions");
    ExpectSame({"O42 ViewPoint Entered*", "O42 ViewPoint Exited", "O42 ViewPoint Entered", "O42 ViewPoint Exited*"},
               Holding(actual, "O42 "), "O42's subscriptions");
}

TEST(GraphEShapeTest, NodeSubscriptionsInRegistrationOrder)
{
    std::vector<std::string> expected = {"Out of E6*", "Out of E32", "Out of E40*", "Out of E48*", "Out of E76*", "Out of E80*",
                                         "Out of E88*", "Out of E91*", "Out of E94*"};
    for (const std::string& node : Labels("E104-E108"))
        expected.push_back("Out of " + node);
    for (const std::string& node : Labels("E110-E114"))
        expected.push_back("Finished of " + node);
    for (const char* line : {"Out of E120*", "Out of E121*", "Finished of E214", "Finished of E215", "Out of E145*", "Out of E146*",
                             "Out of E149", "Out of E150", "Out of E151", "Finished of E216"})
        expected.push_back(line);
    for (const std::string& node : Labels("E165-E175"))
        for (const char* event : {"Shown of ", "Hidden of ", "Toggled of "})
            expected.push_back(event + node);
    for (const char* line : {"Finished of E176*", "Finished of E177", "Finished of E178", "Finished of E179*", "Finished of E180*",
                             "Finished of E181*", "Finished of E182", "Finished of E210", "Finished of E211"})
        expected.push_back(line);
    ASSERT_EQ(71u, expected.size());
    ExpectSame(expected, Read("NodeSubscriptions", kGraph), "E's node subscriptions");
}

TEST(GraphEShapeTest, UpdatesDelaysHostAndVariables)
{
    ExpectSame(Labels("E110-E114 E214 E215 E216 E176-E182 E210 E211"), Read("Updates", kGraph), "E's updates");
    ExpectSame(Labels("E1 E41 E72 E93 E139 E204 E213"), Read("Delays", kGraph), "E's delays");
    ExpectSame({"GogglesFirstOn", "GogglesFirstOff", "SoundClip1", "SoundClip2", "SoundClip3", "SoundClip4", "SoundClip5",
                "SoundClip6", "SoundClip7", "O9Collected", "SoundClip8", "IntroPending", "O23Done", "O6AnimationPlayed",
                "O42ViewPending", "SoundClip9", "SoundClip10"},
               Read("HostProperties", "UnnamedGraphEComponent"), "E's host");
    const std::vector<std::string> variables = Sorted(Read("PublicVariables", kGraph));
    std::vector<std::string> expected = {"GogglesFirstOn=true", "GogglesFirstOff=true", "O9Collected=false", "IntroPending=true",
                                         "O23Done=false", "O6AnimationPlayed=false", "O42ViewPending=false"};
    for (int i = 1; i <= 10; ++i)
        expected.push_back("SoundClip" + std::to_string(i) + "=null");
    ExpectSame(Sorted(expected), variables, "E's public variables");
}
} // namespace
