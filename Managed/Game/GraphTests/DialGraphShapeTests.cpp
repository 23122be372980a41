// UnnamedGraphG and UnnamedGraphH checked against their graphs' tables: the
// nodes in creation order with their classes and constants, the slots in
// declaration order, the objects, the scene subscriptions in the order they
// are made, the node subscriptions, and the hosts' properties.

#include "Managed/Game/GraphTests/ShapeCheck.h"
#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace ShapeCheck;

namespace
{
std::vector<std::string> Classes(std::vector<std::pair<const char*, const char*>> rows)
{
    std::vector<std::string> lines;
    for (const auto& row : rows)
        lines.push_back(std::string(row.first) + " " + LibraryClass(row.second));
    return lines;
}

const std::vector<std::string> kDialSubscriptions = {
    "O67 PuzzleItemAngleDial EnteredTarget*", "O67 PuzzleItemAngleDial EnteredSecondTarget*",
    "O67 PuzzleItemAngleDial LeftTarget*",    "O67 PuzzleItemAngleDial LeftSecondTarget*",
    "O67 PuzzleItem Triggered",              "O67 PuzzleItem Untriggered",
    "O67 PuzzleItem Tapped"};

TEST(DialGraphShapeTest, GraphG)
{
    ExpectSame(Classes({{"G1", "SetComponentValueNode"}, {"G2", "CycleValueNode"}, {"G3", "SetComponentValueNode"},
                        {"G4", "DelayedCallNode"}, {"G5", "SetComponentValueNode"}, {"G6", "BoolBranchNode"},
                        {"G7", "CompareGameObjectsNode"}, {"G8", "SetBoolNode"}, {"G9", "CycleValueNode"},
                        {"G10", "BoolBranchNode"}, {"G11", "SetBoolNode"}, {"G12", "BoolBranchNode"},
                        {"G13", "SetOverlayNode"}, {"G14", "ClearOverlayNode"}, {"G15", "ClearOverlayNode"}}),
               Read("Nodes", "UnnamedGraphG"), "G's nodes");
    ExpectSame({"G1 Value=M2 to=O9", "G2 Values=[T35] Random=false UseSeconds=true Seconds=0 PassOn=false",
                "G3 Value=M1 to=O9", "G4 Key=T36 Seconds=0.5 Mode=0", "G5 Value=M3 to=O9", "G6 Variable=ExamineHintPending Value=false",
                "G7 A=examined item B=O9 CompareTag=false CompareName=false", "G8 Variable=ExamineHintPending Value=false",
                "G9 Values=[T37] Random=false UseSeconds=true Seconds=0 PassOn=false", "G10 Variable=DialHintDone Value=false",
                "G11 Variable=DialHintDone Value=false", "G12 Variable=ExamineHintPending Value=false", "G13 Flag=false Item=null FirstOption=true SecondOption=false Text=\"\"", "G14", "G15"},
               Read("Presets", "UnnamedGraphG"), "G's presets");
    ExpectSame({"pair O67 hooked", "pair O2 hooked", "pair O9", "argument examined item", "pair O9", "pair O2", "pair O2",
                "pair O68", "pair O68"},
               Read("Slots", "UnnamedGraphG"), "G's slots");
    ExpectSame({"O67", "O2", "O9", "O68"}, Read("Objects", "UnnamedGraphG"), "G's objects");
    std::vector<std::string> subscriptions = kDialSubscriptions;
    subscriptions.push_back("O2 InventoryManager ItemExamined*");
    subscriptions.push_back("O2 InventoryManager ExaminationEnded*");
    ExpectSame(subscriptions, Read("SceneSubscriptions", "UnnamedGraphG"), "G's scene subscriptions");
    ExpectSame({"Out of G4*"}, Read("NodeSubscriptions", "UnnamedGraphG"), "G's node subscriptions");
    // The component calls of the flows dial hint, delay done and examine, each
    // through the slot the graph's table gives it.
    std::vector<std::string> calls;
    for (const std::string& line : Read("Calls", "UnnamedGraphG"))
        calls.push_back(line.substr(line.find(" = ") + 3));
    ExpectSame({"SpinningIndicator SetShown false, O68 (slot 8)", "InventoryManager SetHudControlEnabled true, O2 (slot 6)",
                "InventoryManager SetHudControlEnabled false, O2 (slot 7)", "SpinningIndicator SetShown true, O68 (slot 9)"},
               calls, "G's component calls");
    ExpectSame({}, Read("Updates", "UnnamedGraphG"), "G's updates");
    ExpectSame({}, Read("Delays", "UnnamedGraphG"), "G's delays");
    ExpectSame({"DialHintDone", "ExamineHintPending"}, Read("HostProperties", "UnnamedGraphGComponent"), "G's host");
    ExpectSame({"DialHintDone=false", "ExamineHintPending=true"}, Read("PublicVariables", "UnnamedGraphG"),
               "G's public variables");
}

TEST(DialGraphShapeTest, GraphH)
{
    ExpectSame(Classes({{"H1", "SetComponentValueNode"}, {"H2", "SetComponentValueNode"}, {"H3", "SetComponentValueNode"}}),
               Read("Nodes", "UnnamedGraphH"), "H's nodes");
    ExpectSame({"H1 Value=M2 to=O9", "H2 Value=M1 to=O9", "H3 Value=M3 to=O9"}, Read("Presets", "UnnamedGraphH"),
               "H's presets");
    ExpectSame({"pair O67 hooked", "pair O9"}, Read("Slots", "UnnamedGraphH"), "H's slots");
    ExpectSame(kDialSubscriptions, Read("SceneSubscriptions", "UnnamedGraphH"), "H's scene subscriptions");
    ExpectSame({}, Read("NodeSubscriptions", "UnnamedGraphH"), "H's node subscriptions");
    ExpectSame({}, Read("HostProperties", "UnnamedGraphHComponent"), "H's host");
}
} // namespace
