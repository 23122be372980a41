// Tables of the value and flow node families: each node's outputs for given
// inputs, with the edge cases that matter (empty and missing lists, division
// by zero, NaN, integers that overflow, missing objects), and the gates'
// and switches' answers over a sequence of calls.

#include "Managed/VisualScripting/Tests/NodeTable.h"

namespace
{
// The two figures after an expected text go warnings first, then errors: the overflow row ends in
// 0, 2 for two errors, while the row about a missing body further down ends in 1, 0 for a single
// warning. The sums and differences include -2147483648 and 2147483647, the two ends of a 32-bit
// integer, and count no error for them.
NODE_TABLE(ArithmeticNodes, "ValueNodeCases",
           NodeRow{"SumsOfListsEdgeWiseForRectangles", "Sums", nullptr, 0, 0.0,
                   "2.5 2 3.5 4 -2147483648 True [5 5 20 20] (0 0 0) (5 7)", 0, 0},
           NodeRow{"DifferencesAreFirstListLessSecond", "Differences", nullptr, 0, 0.0,
                   "[9 9 9 9] (4 4 4 4) 2.5 2 2147483647", 0, 0},
           NodeRow{"ProductsExtremesAndMasks", "ProductsAndExtremes", nullptr, 0, 0.0,
                   "1 1 -42 -42 (2 4 3) (0 0 0) -2147483648 True -2 5 10 5 11 5", 0, 1},
           NodeRow{"AnIntegerThatDoesNotFitIsAnErrorAndZero", "IntegerOverflow", nullptr, 0, 0.0, "True 0 NaN 0", 0, 2});

// One string holds all the answers of a case in the order it writes them, so reordering the
// managed case breaks its row. Angle brackets hold a colour, round ones a vector, and square ones
// with four numbers a rectangle.
NODE_TABLE(ClampNodes, "ValueNodeCases",
           NodeRow{"ColourBoundsHeldWithinOneRectGroupsInArgumentOrder", "Clamps", nullptr, 0, 0.0,
                   "0.5 0.9 <2 -1 0 3> [0 0 50 10] 7.5 8 6.5 6 10 (0 5 4)", 0, 0});

// The division row expects a plain 0 and a counted error where the divisor is zero, never
// Infinity. Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4, as .NET rounds by
// default. Floats are written with three decimals at most, as in 57.296, so a smaller drift does
// not fail a row.
NODE_TABLE(ScalarMathNodes, "ValueNodeCases",
           NodeRow{"DivisionByZeroIsAnErrorWithZeroResults", "Division", nullptr, 0, 0.0,
                   "3.5 4 2.5 2 0 0 0 0 -3 -3.5 0 0 0 0", 0, 4},
           NodeRow{"FunctionsRoundHalvesToEven", "ScalarFunctions", nullptr, 0, 0.0,
                   "1 -1 2 4 True 1 1024 True -2 -2 True False 57.296 3.142 True", 0, 0});

// Infinity, NaN and -Infinity are wanted results here and count no error, unlike the scalar
// divisions above: a change that guarded vectors in the same way would fail this row.
NODE_TABLE(VectorNodes, "ValueNodeCases",
           NodeRow{"DistancesProductsAndAxes", "Vectors", nullptr, 0, 0.0,
                   "5 5 (1 2 -3) (Infinity NaN -Infinity) (4 4 4) (0 0 0) (0 0 1) (0 1 0) (1 0 0) (3 -6) 90", 0, 0},
           NodeRow{"AZeroForwardOrUpIsMadePerpendicular", "LookRotations", nullptr, 0, 0.0, "(1 0 0) (0 0 1) (1 0 0)", 0, 0});

// Each pair of braces is one input read as integer, float, text, truth value and vector. The text
// 1,2,3 gives the float 123, because the commas pass as thousands separators, yet the vector (1 2
// 3). The integers come from rounding halves to even: 2.5 gives 2 and 3.5 gives 4. The double
// space in the fifth group is an empty text and must stay.
NODE_TABLE(ConversionNodes, "ValueNodeCases",
           NodeRow{"EveryTypeByItsRule", "Conversions", nullptr, 0, 0.0,
                   "{12 12 12 True (0 0 0)} {1 123 1,2,3 True (1 2 3)} {1 1 x,y,z True (0 0 0)} {1 1 abc True (0 0 0)} "
                   "{0 0  False (0 0 0)} {2 2.5 2.5 True (0 0 0)} {4 3.5 3.5 True (0 0 0)} {0 0 0 False (0 0 0)} "
                   "{0 0 null False (0 0 0)} {0 0 (0.0, 0.0, 0.0) False (0 0 0)} {1 1 (0.0, 1.0, 0.0) True (0 0 0)} "
                   "{1 1 (1.0, 2.0, 3.0) True (1 2 3)} {32 32 Space True (0 0 0)} {1 1 True True (0 0 0)} "
                   "{0 0 null False (0 0 0)}",
                   0, 0},
           NodeRow{"LengthsAndReversals", "Texts", nullptr, 0, 0.0, "5 5 5 0 0 cba []", 0, 0});

// The first two colours lie within 0 to 1 while the third keeps its 2 and -1, so a bound applied
// to all colour nodes alike would fail this row.
NODE_TABLE(ValueSetNodes, "ValueNodeCases",
           NodeRow{"ComposedColoursClampedAndContactsChecked", "Composed", nullptr, 0, 0.0,
                   "<1 0.502 0 1> <1 1 0 1> <2 -1 0.5 1> (0 0 0) True False 7 10", 0, 1});

// Flags as digits, 1 for true, in the getters' order.
NODE_TABLE(ConditionNodes, "FlowNodeCases",
           NodeRow{"RangesNeedMinBelowMax", "Ranges", nullptr, 0, 0.0, "01 10 10 01 01 0 1", 0},
           NodeRow{"ComparisonsExactOrdinalAndByReference", "Comparisons", nullptr, 0, 0.0,
                   "011100 11000 000001 01 10 11 1 0 10", 0},
           NodeRow{"GameObjectsByIdentityTagOrNameWarnWhenMissing", "GameObjects", nullptr, 0, 0.0, "0 1 0 1 0", 2},
           NodeRow{"ProximityTagsAndParents", "Scene", nullptr, 0, 0.0, "010 100 000 001 010 010 101 110", 1},
           NodeRow{"TextListsContainsPowersAndPlatforms", "Texts", nullptr, 0, 0.0, "0100100 1000 1 110 10 10", 0});

// The five digits after a count fit the order greater, greater or equal, equal, less or equal,
// less, against a target of 3: 3 gives 01110 and 4 gives 11000. In the gate row the pass that uses
// up the allowance still goes through and leaves the gate closed, hence Pc and only then -c. The
// walks 12312 and 1234561 return to the first output after the third and the sixth.
NODE_TABLE(CounterNodes, "FlowNodeCases",
           NodeRow{"CountersCountFromTheirStart", "Counters", nullptr, 0, 0.0,
                   "1:00011 2:00011 3:01110 4:11000 10:00000 11 1.5:00000", 0},
           NodeRow{"GatesCountTheirPasses", "CountedGate", nullptr, 0, 0.0,
                   "Po Pc -c -c -o Po Po Po -c -c -o Pc", 0},
           NodeRow{"CooldownOpensAfterItsDelay", "Cooldown", "CooldownStep", 3, 0.5, "P -b -b P -b", 0},
           NodeRow{"SwitchesWalkClampAndFire", "Switches", nullptr, 0, 0.0,
                   "1100 2010 3001 3000 3000 R1 12312 1234561 11 11 163", 0});

// Replacing builds a new list: [7,2,7]2[1,2,1] is the result, the number replaced and the
// untouched source, whereas setting an item works in the list given. A walk over 4, 5, 6 answers
// value/index, so the fourth call gives 0/3D, carrying no element, and the fifth starts again at
// 4/0. Signalling the end together with the last element would change this text.
NODE_TABLE(ListNodes, "ListNodeCases",
           NodeRow{"SearchExactModifyIntoNewArrays", "SearchAndModify", nullptr, 0, 0.0,
                   "NYYN [2,3]2 [a,b,a]3[a] []0 [4] 0", 0, 0},
           NodeRow{"SetInPlaceReplaceByTheEnginesEquality", "SetAndReplace", nullptr, 0, 0.0,
                   "[1,2,1]= [1,8,1] [7,2,7]2[1,2,1] [(0 1 0),(0 0 0)]1 []0", 0, 0},
           NodeRow{"ItemsOutOfRangeOrFromEmptyListsAreErrors", "Items", nullptr, 0, 0.0,
                   "7 5 5 5 7 0 <1 1 1 1> (0 1 0) (0 1 0) null", 0, 5},
           NodeRow{"WalksEndOnTheCallAfterTheLastElement", "Walks", nullptr, 0, 0.0,
                   "4/0FI 5/1I 6/2I 0/3D 4/0FI R 4 <1 1 1 1> 0 False True <1 1 1 1> True False False 0", 0, 0},
           NodeRow{"ShuffleKeepsTheGivenListAndRepeatsUnderASeed", "Shuffle", nullptr, 0, 0.0, "abcd [a,b,c,d] True []", 0, 0});

// s: started, T/F: Update answered counting or not, f: finished.
NODE_TABLE(TimeNodes, "TimeNodeCases",
           NodeRow{"DelayFinishesOnTheFrameItsTimeIsReached", "DelayHalf", "DelayStep", 4, 0.2, "s T T Tf F", 0, 0},
           NodeRow{"DelayOfZeroNeverFinishes", "DelayZero", "DelayStep", 2, 0.2, "s F F", 0, 0},
           NodeRow{"DelayOfNaNNeverFinishes", "DelayNaN", "DelayStep", 2, 0.2, "s F F", 0, 0},
           NodeRow{"DelayStandsStillWhileTimeIsFrozen", "DelayFrozen", "DelayFrozenStep", 3, 0.2, "s T T Tf", 0, 0},
           NodeRow{"TimerReportsTheTimeItRanAndFrameRate", "Timer", "TimerStep", 3, 0.25, "0 0 4 4 4 0.75 0 0", 0, 0},
           NodeRow{"ClockSettingsBoundedFromBelowDateAndTime", "TimeSettings", nullptr, 0, 0.0,
                   "0 True 0.001 2 0.02 0.5 True", 0, 0});

// No drawn number appears in the expected text, only whether the draws agreed and kept their
// ranges, so the row does not depend on the values a generator happens to give.
NODE_TABLE(RandomNodes, "TimeNodeCases",
           NodeRow{"RepeatableUnderASeedWithinTheirRanges", "Random", nullptr, 0, 0.0, "True True [0 0 0 0] null", 0, 0});

// Pieces of a split are joined by a bar and followed by their count. a||b|4 is therefore a, an
// empty piece, b and another empty piece: empty pieces are kept. a,b;c1 is a single piece, because
// a separator of several characters has to match as a whole.
NODE_TABLE(TextNodes, "TextNodeCases",
           NodeRow{"CaseTrimPadSubstringAndReplace", "Texts", nullptr, 0, 0.0,
                   "[mixed] Ab3C AB3C ab [ab  ] 007 long f [] bcd abc a-b ab", 0, 1},
           NodeRow{"SplitOnlyAtTheWholeSeparatorJoinFormatAndNames", "Joins", nullptr, 0, 0.0,
                   "a,b;c1 a||b|4 a|b2 a,;b1 1/b/2.5 +x 2.5 2.50 2.5 Space 32 -1 []", 1, 1});

// The digests have 32 and 40 digits and are compared as text, so upper-case hex would fail. A
// counted screenshot name carries five digits, as in shot_00001.png, while the plain shot.png is
// expected where nothing is to be counted.
NODE_TABLE(HashAndFileNodes, "TextNodeCases",
           NodeRow{"DigestsInLowerCaseHexAndChecksOfTheLastCall", "Digests", nullptr, 0, 0.0,
                   "5d41402abc4b2a76b9719d911017c592 aaf4c61ddcc5e8a2dabede0f3b482cd9aea9434d [] 01011", 1, 0},
           NodeRow{"JoinsAndNumberListsWithAndWithoutDefaults", "Lists", nullptr, 0, 0.0,
                   "[a, b, c] [1|xy|] [] 3 1 1 1 2.5 1,9,9 1,2.5,9.7", 0, 0},
           NodeRow{"ScreenshotNamesCountedInExistingFoldersOnly", "Screenshots", nullptr, 1, 0.0,
                   "True True shot.png shot_00001.png shot.png shot.png", 0, -1});

// A rectangle wider than its surroundings is neither clipped nor shifted: x -150 with width 400
// stays centred on 50.
NODE_TABLE(RectangleNodes, "TextNodeCases",
           NodeRow{"AnchoredInARectWithItsEdgesRounded", "RectanglesInRect", nullptr, 0, 0.0,
                   "[10 20 20 10] [52 22 2 2] [-150 20 400 10]", 0, 0});

// Setting a flag the object already has must leave the children alone, so a node that passed the
// flag down on every call would fail the first row.
NODE_TABLE(ActivationNodes, "ActionNodeCases",
           NodeRow{"OwnFlagTestedChildrenFollowOnlyWhenChanged", "Activation", nullptr, 0, 0.0, "10 00 11 EOTE", 0, 0},
           NodeRow{"RenderersAndBehavioursByNameOthersLeftAlone", "Components", nullptr, 0, 0.0, "00 1 0 1 False", 0, -1});

// Yaw is signed, so one quarter turn reads 90 and the opposite one -90 rather than 270. In the
// second row the texts say little, and the weight lies on the count: one warning in all, and no
// error.
NODE_TABLE(GameObjectActionNodes, "ActionNodeCases",
           NodeRow{"YawMovesScalesAndTags", "Placement", nullptr, 0, 0.0,
                   "0,90,-90,180,0,0 (0 0 0) (1 2 3)(0 90 0) (1 1 2) True Player", 1, 0},
           NodeRow{"AMissingBodyIsWarnedOnceAbsentEntriesSkipped", "Forces", nullptr, 0, 0.0, "ok ok", 1, 0});

// The value, I while interpolating, F on the update that finished, - when
// Update answered false.
NODE_TABLE(InterpolationNodes, "TimeNodeCases",
           NodeRow{"IntegersTruncatedOverTheRunEndWritten", "InterpolateInt", "InterpolateStep", 6, 0.25,
                   "0- 7 0 0I 2I 5I 7I 10F 10-", 0, 0},
           NodeRow{"ZeroDurationWritesTheEndAtOnce", "InterpolateNow", "InterpolateStep", 2, 0.25, "1 5F 5-", 0, 0},
           NodeRow{"StoppedValuesHoldUntilResumed", "InterpolateInt", "InterpolateStopStep", 6, 0.25,
                   "0- 7 0 0I 2I 2- 2- 5I 7I", 0, 0},
           NodeRow{"SmoothingSnapsCloseValuesOnly", "Smoothing", nullptr, 0, 0.0,
                   "10 True False 0.025 (1 2 3) (1 2 3 0) (0 0 0) (0 0 0 0) (2 2 3 0)", 1, 0});

// O obstructed, n not obstructed, then the hit object, distance, point and normal.
NODE_TABLE(PhysicsNodes, "ActionNodeCases",
           NodeRow{"CastsMaskedIncludedOrLeftOutBadPointsAreErrors", "Wall", "Casts", 1, 0.02,
                   "ok O:[Wall]:4.5:(0 0 4.5)(0 0 -1) -n:[-]:0:(0 0 0)(0 1 0) -n:[-]:0:(0 0 0)(0 1 0) "
                   "-n:[-]:0:(0 0 0)(0 1 0) O:[Wall -n:[-]:0:(0 0 0)(0 1 0)",
                   1, 3},
           NodeRow{"BodiesGravityAndLayerCollisions", "Bodies", nullptr, 0, 0.0,
                   "(0 2 0) 2 (0 0 0) 0 ok True (0 -1 0) True True False 2 1.5 0.25 10", 1, 0});

// The answer 0 goes with four errors, so a load that failed silently would be caught by the count
// even though the text still matched.
NODE_TABLE(LevelLoadNodes, "ActionNodeCases",
           NodeRow{"AMissingLevelIsAnErrorAndNeverLoaded", "MissingLevels", nullptr, 0, 0.0, "0", 0, 4});
} // namespace
