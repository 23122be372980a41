// One table per node family: each node's outputs for given inputs and its
// events on the frames they belong to.

#include "Managed/VisualScripting/Tests/NodeTable.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
// Temporary sources count/playing per frame, F when Finished came; the
// graph calls Update once a frame, and the audio manager measures its sources
// once a frame after the scripts, so a clip's end is seen the frame after.
NODE_TABLE(AudioNodes, "AudioNodeCases",
           NodeRow{"LoopingOnceEndsAndIsRemoved", "LoopingOnce", "LoopingStep", 6, 0.02, "2/2 2/2 2/2 2/0F 0/0 0/0 0/0", 0},
           NodeRow{"LoopingRunsUntilStopped", "LoopingForever", "LoopingStep", 6, 0.02, "2/2 2/2 2/2 2/2 2/2 2/2 2/2", 0},
           NodeRow{"StopThenUpdateRemovesAndFinishes", "LoopingForever", "LoopingStopStep", 3, 0.02, "2/2 2/0F 0/0 0/0", 0},
           NodeRow{"NoClipAddsNothing", "LoopingWithoutClip", "LoopingStep", 2, 0.02, "0/0 0/0 0/0", 0},
           NodeRow{"SourceClipKeepsTheTargetsSources", "SourceClip", "SourceClipStep", 5, 0.02, "1/1 1/1 1/1 1/0F 1/0 1/0", 1},
           NodeRow{"RandomWithoutTargetsWarns", "RandomWithoutTargets", nullptr, 0, 0.0, "True False", 1},
           NodeRow{"RandomChoosesAPresentTargetAndClip", "RandomChoice", "RandomStep", 5, 0.02, "Only Clip True 1/1 1/1 1/1 1/0F 0/0 0/0", 0},
           NodeRow{"OnlyTheTargetsListenerStaysEnabled", "ActiveListener", nullptr, 0, 0.0, "010 010", 0},
           NodeRow{"SourceControlPlaysStopsAndSkipsMissing", "SourceControl", nullptr, 0, 0.0, "True False ok True", 1},
           NodeRow{"OneShotWarnsForATargetWithoutSource", "OneShot", nullptr, 0, 0.0, "ok", 1});
} // namespace

namespace
{
// The rows of this table and the next two have no step case and no frames, so the set-up case does
// all its work in one call and its text is the whole outcome. In the second row two defaults come
// back and two warnings are expected.
NODE_TABLE(PreferenceNodes, "SettingsNodeCases",
           NodeRow{"PackedValuesRoundTrip", "PackedRoundTrip", nullptr, 0, 0.0, "1.5|-2 (1.5, -2.0) 1|2|3|4 (x:1.00, y:2.00, width:3.00, height:4.00)", 0},
           NodeRow{"PackedReadsFallBackToTheDefault", "PackedDefaults", nullptr, 0, 0.0, "(1.0, 2.0, 3.0) (5.0, 6.0, 7.0, 8.0)", 2},
           NodeRow{"ScalarsFlagsAndKeys", "Scalars", nullptr, 0, 0.0, "False/True 1 True True 4 0.5 text True/False False False", 0});

// Only warnings are counted in these rows, so the plain lines a find logs do not disturb the
// expected 0; a test further down checks them. A find answers the level's index, or -1 for an
// empty name and for one that matches no level exactly.
NODE_TABLE(QualityNodes, "SettingsNodeCases",
           NodeRow{"SettersIgnoreValuesTheSettingDoesNotTake", "QualitySetters", nullptr, 0, 0.0, "2 8 1 2 1.5 8", 0},
           NodeRow{"LevelsWithinTheNamesOnly", "QualityLevels", nullptr, 0, 0.0, "2 3 2 6", 0},
           NodeRow{"FindLogsTheNamesUpToTheMatch", "FindGood", nullptr, 0, 0.0, "3", 0},
           NodeRow{"FindWithoutANameWalksNothing", "FindEmpty", nullptr, 0, 0.0, "-1", 0},
           NodeRow{"FindComparesCase", "FindMissing", nullptr, 0, 0.0, "-1", 0});

// The case returns flags and not the values behind them, so the row names no value of the machine
// it runs on.
NODE_TABLE(ApplicationNodes, "SettingsNodeCases",
           NodeRow{"InformationOfTheApplicationAndDevice", "ApplicationInfo", nullptr, 0, 0.0, "True False True True True True True True", 0});

// The orbit positions lie on a circle of radius 2 about (1 0 0): at 20 degrees x is 1 - 2 sin 20 =
// 0.316 and z is -2 cos 20 = -1.879, at 45 degrees x is 1 - 1.414 = -0.414.
NODE_TABLE(CameraAndDebugNodes, "SceneNodeCases",
           NodeRow{"SwitchCameraMovesTheListenerWhenThereIsOne", "SwitchCamera", nullptr, 0, 0.0, "cLC-CL clc-CL 4", 0},
           NodeRow{"OrbitCameraTurnsAndClampsWithinValidRanges", "OrbitCamera", nullptr, 0, 0.0, "(0.316 0 -1.879) (0.316 0 -1.879) (-0.414 0 -1.414) ok", 1},
           NodeRow{"BreakpointAndObjectLogs", "DebugNodes", nullptr, 0, 0.0, "False True 0", 0});

// The -1 leaves the first row's warnings uncounted. The second row also fills the errors field: 3
// warnings and 4 errors must be logged while the case still returns its text, as a thrown
// exception would fail the test.
NODE_TABLE(MaterialNodes, "SceneNodeCases",
           NodeRow{"SlotsAreAddedColouredRemovedAndReplaced", "Materials", nullptr, 0, 0.0, "2 Base,Red,Blue True -1 RGBA(1.000, 0.000, 0.000, 1.000) | Gold,Green | Gold True | True RGBA(1.000, 0.000, 1.000, 1.000) []", -1},
           NodeRow{"FailuresAreLoggedNeverThrown", "MaterialFailures", nullptr, 0, 0.0, "ok Only RGBA(0.000, 0.000, 0.000, 0.000)", 3, 4});

// Destruction is finished at the end of a frame, so the components row runs one frame of no length
// before it looks again. In the last row the first text comes from the set-up; two objects are
// gone after the first frame and the third after the second, 0.5 seconds on.
NODE_TABLE(GameObjectNodes, "SceneNodeCases",
           NodeRow{"LayersFromTheHighestBitOfTheMask", "Layers", nullptr, 0, 0.0, "3/0 3/3 0/0", 1},
           NodeRow{"ComponentsAddedByClassNameAndDestroyed", "AddComponents", "AddedComponentsGone", 1, 0.0, "True True True False", 1},
           NodeRow{"AttachParentDetachAndRename", "Hierarchy", nullptr, 0, 0.0, "True (5 0 0) | Parent (1 2 0) (0 90 0) | True True Renamed ok", 1},
           NodeRow{"CreatedObjectsAndPrimitives", "Creation", nullptr, 0, 0.0, "Made (1 2 3) Cube (1 1 1) Ball", 0},
           NodeRow{"DestroyedAtOnceOrAfterTheDelay", "Destroy", "Alive", 4, 0.25, "111 001 000 000 000", 0});

NODE_TABLE(SceneQueryNodes, "SceneNodeCases",
           NodeRow{"ChildrenInPostOrderByNameAndKind", "Queries", nullptr, 0, 0.0, "False | 0 [] True False True True | [A B] [A1 A B] A1 | [] [A B] [A1] | null 0", 1},
           NodeRow{"ReadingsOfObjectsAndMissingOnes", "Readings", nullptr, 0, 0.0, "True False 1 0 (2 3 4) 234 P True (0 1 0) (0 1 5) [] True/False False False/True True", 1});

// A row shows one text more than its frames, the first from the set-up. Ten units in 2 seconds
// make 2.5 per half-second frame, so the end falls on the fourth. Moving towards a target takes
// one unit per frame and cuts the last step to 0.5 so as not to pass 2.5. The look-at that follows
// a focus spends its first update starting, then turns 22.5 degrees a frame; angles print as whole
// degrees, 22.5 as 23.
NODE_TABLE(TimedMoveNodes, "MotionNodeCases",
           NodeRow{"LocationReachedOnTheFrameThatCrossesTheTime", "MoveToLocation", "MoveToLocationStep", 6, 0.5, "(0 0 0) (2.5 0 0) (5 0 0) (7.5 0 0) (10 0 0)F (10 0 0) (10 0 0)", 0},
           NodeRow{"StoppedHalfWayWithoutFinished", "MoveToLocationStopped", "MoveToLocationStopStep", 5, 0.5, "(0 0 0) (2.5 0 0) (5 0 0) (5 0 0)S (5 0 0)S (5 0 0)S", 0},
           NodeRow{"ZeroTimeTeleports", "Teleports", nullptr, 0, 0.0, "(1 2 3) (2 2 3)", 0},
           NodeRow{"TargetFollowedUntilItIsGone", "MoveToTarget", "MoveToTargetStep", 4, 0.25, "(0 0 0) (2 0.25 0) (6 0.5 0) (6 0.5 0)S (6 0.5 0)S", 1},
           NodeRow{"TowardsOneUnitPerThirtiethAndSnaps", "MoveTowards", "MoveTowardsStep", 4, 1.0 / 30.0, "(0 0 0) (1 0 0) (2 0 0) (2.5 0 0)F (2.5 0 0)", 0},
           NodeRow{"TowardsNobodyFinishesAtOnce", "MoveTowardsNobody", "MoveTowardsStep", 2, 1.0 / 30.0, "(0 0 0) (0 0 0)F (0 0 0)", 0},
           NodeRow{"LookAtWithoutTimeTurnsAtOnce", "LookAtNow", "LookAtStep", 2, 0.25, "(0 90 0)F (0 90 0) (0 90 0)", 0},
           NodeRow{"LookAtFollowsAMovingFocus", "LookAtObject", "LookAtStep", 6, 0.25, "(0 0 0) (0 0 0) (0 23 0) (0 45 0) (0 68 0) (0 90 0)F (0 90 0)", 0});

// Orbits turn 45 degrees per half-second frame; the second one circles (1 2 0) and keeps z at 0. A
// timed spin only starts on its first update, then turns 22.5 degrees a frame, and -90 reads back
// as 270. The loop goes from 90 straight to 23: the restart takes no frame of its own at 0.
NODE_TABLE(OrbitAndSpinNodes, "MotionNodeCases",
           NodeRow{"OrbitKeepsItsSpeedOnASecondStart", "Orbit", "OrbitStep", 3, 0.5, "True (1 0 0) (0.707 0 -0.707) (0 0 -1) (-0.707 0 -0.707)", 0},
           NodeRow{"OrbitPointDropsTheDepth", "OrbitPoint", "OrbitPointStep", 3, 0.5, "True (2 2 0) (1.707 2.707 0) (1 3 0) (0.293 2.707 0)", 0},
           NodeRow{"OrbitWithoutPivotLogsOnlyWhileTurning", "OrbitWithoutPivot", nullptr, 0, 0.0, "False True", 0, 2},
           NodeRow{"SpinTurnsTheOtherWayForANegativeAngle", "Spin", "SpinStep", 6, 0.25, "(0 0 0) (0 0 0) (0 338 0) (0 315 0) (0 292 0) (0 270 0) (0 270 0)", 0},
           NodeRow{"SpinWithoutTimeTurnsOnTheFirstUpdate", "SpinNow", "SpinStep", 3, 0.25, "(0 0 0) (90 0 0) (90 0 0) (90 0 0)", 0},
           NodeRow{"SpinLoopsFromTheStart", "SpinLoop", "SpinStep", 7, 0.25, "(0 0 0) (0 0 0) (0 0 23) (0 0 45) (0 0 68) (0 0 90) (0 0 23) (0 0 45)", 0});

// A forward call moves the character on one frame only, 2 units in half a second. Damped, the
// steps are 0.5, 0.25, 0.125 and so on down to 0.0078, which gives 0.992; the next half, 0.0039,
// is no longer taken, so the position stays there.
NODE_TABLE(CharacterNodes, "MotionNodeCases",
           NodeRow{"ForwardForOneFrame", "WalkForward", "WalkStep", 3, 0.5, "(0 0 0) (0 0 2) (0 0 2) (0 0 2)", 0},
           NodeRow{"DampedHalvesEachFrameUntilSmall", "WalkDamped", "WalkStep", 10, 1.0, "(0 0 0) (0 0 0.5) (0 0 0.75) (0 0 0.875) (0 0 0.938) (0 0 0.969) (0 0 0.984) (0 0 0.992) (0 0 0.992) (0 0 0.992) (0 0 0.992)", 0},
           NodeRow{"ForwardReplacesTheStrafe", "WalkStrafing", "WalkStep", 2, 0.5, "(0 0 0) (0 0 2) (0 0 2)", 0},
           NodeRow{"StepsAlongAndAboutOwnAxes", "Steps", nullptr, 0, 0.0, "(0 90 0) (3 0 0)", 0});

NODE_TABLE(TransformNodes, "MotionNodeCases",
           NodeRow{"AnglesPositionsScalesAndRandomRanges", "Setters", nullptr, 0, 0.0, "(5 330 0) (5 330 0) (0 180 0) (2 0 7) (2 2 2) True", 0});
} // namespace

namespace
{
// For cases a table row cannot express: they set keys or resources from C++ between the C# calls,
// or look at single log messages. Unlike a row, they run no first frame unless they ask for one.
class NodeFamilies : public GraphTest
{
};

// The lookup, each name compared up to the match, and the match: six lines
// for "Good", the fourth of the six default levels.
TEST_F(NodeFamilies, FindingAQualityLevelLogsTheNamesUpToTheMatch)
{
    LogCapture log;
    EXPECT_EQ("3", Text("SettingsNodeCases", "FindGood"));
    std::vector<LogEntry> entries = log.Entries();
    // One lookup line, the four names up to the match and the match itself make six. The assertion
    // ends the test on any other count, before the entries are indexed.
    ASSERT_EQ(6u, entries.size());
    EXPECT_NE(std::string::npos, entries[0].message.find("Good"));
    // The names follow the lookup line, so entry 4 is the fourth name compared.
    EXPECT_NE(std::string::npos, entries[4].message.find("Good"));
}

// A texture asked for as a material is absent and warned about; a prefab
// comes back as itself.
TEST_F(NodeFamilies, NetworkStatusWithoutAConnection)
{
    EXPECT_EQ("Disconnected. TrueFalseFalseFalse True 0", Text("SettingsNodeCases", "NetworkStatus"));
}

TEST_F(NodeFamilies, ResourcesLoadByPathAndType)
{
    // The C# case makes the objects and hands back their instance ids. The array is read by
    // position: the crate must come first and the box second.
    MonoArray* ids = reinterpret_cast<MonoArray*>(Run("SettingsNodeCases", "MakeResources"));
    ASSERT_NE(nullptr, ids);
    ResourceManager* resources = GetResourceManagerPtr();
    // The manager serves the whole test process, so this path is kept apart from the Props/Crate
    // of the spawn test.
    resources->AddResource("Items/Crate", PPtr<Object>(mono_array_get(ids, int, 0), 0));
    resources->AddResource("Prefabs/Box", PPtr<Object>(mono_array_get(ids, int, 1), 0));
    // Opened only now, so that the two warnings counted below come from the loads and not from
    // making the resources.
    LogCapture log;
    EXPECT_EQ("True True True True", Text("SettingsNodeCases", "LoadResources"));
    EXPECT_EQ(2u, log.Count(kScriptingWarning));
}

// Keys: none asked answers false; one of two going down is enough; a single
// key keeps its answers until asked again.
TEST_F(NodeFamilies, KeyStatesOfOneKeyOrAnyOfASet)
{
    // Set straight on the input manager with no frame run before the query, so the key still
    // counts as having just gone down.
    GetInputManager().SetKeyState(97, true);
    EXPECT_EQ("FalseFalseFalse TrueTrueFalse TrueTrueFalse 00 False", Text("MotionNodeCases", "Keys"));
    // TearDown runs one more frame before the next SetUp clears the input; without this the key
    // would still be held in it.
    GetInputManager().ResetInputState();
}

// A resource found under a folder given with mixed separators and project
// folders, cloned at the spawn point plus the offset; Spawned comes from the
// next Update only, once for two spawns; nothing under a path is a warning.
TEST_F(NodeFamilies, ResourcesSpawnAtAPointAndReportOnTheNextUpdate)
{
    MonoObject* id = Run("ActionNodeCases", "MakeSpawnable");
    // The id comes back as a boxed int, and a null object must not be unboxed.
    ASSERT_NE(nullptr, id);
    GetResourceManagerPtr()->AddResource("Props/Crate", PPtr<Object>(*reinterpret_cast<int*>(mono_object_unbox(id)), 0));
    LogCapture log;
    EXPECT_EQ("Spawned (1 3 3) True True True 0 0", Text("ActionNodeCases", "Spawn"));
    EXPECT_EQ(1u, log.Count(kScriptingWarning));
    Frame(0.02);
    // The step reports a running total: 1 here means the two spawns raised a single event, and 1
    // again after the next frame means it was not repeated.
    EXPECT_EQ("1", Text("ActionNodeCases", "SpawnStep"));
    Frame(0.02);
    EXPECT_EQ("1", Text("ActionNodeCases", "SpawnStep"));
}
} // namespace
