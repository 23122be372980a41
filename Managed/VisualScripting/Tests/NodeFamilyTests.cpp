// One table per node family: each node's outputs for given inputs and its
// events on the frames they belong to.

#include "Managed/VisualScripting/Tests/NodeTable.h"

namespace
{
// Temporary sources count/playing per frame, F when Finished came; the
// graph calls Update once a frame.
NODE_TABLE(AudioNodes, "AudioNodeCases",
           NodeRow{"LoopingOnceEndsAndIsRemoved", "LoopingOnce", "LoopingStep", 6, 0.02, "2/2 2/2 2/0F 0/0 0/0 0/0 0/0", 0},
           NodeRow{"LoopingRunsUntilStopped", "LoopingForever", "LoopingStep", 6, 0.02, "2/2 2/2 2/2 2/2 2/2 2/2 2/2", 0},
           NodeRow{"StopThenUpdateRemovesAndFinishes", "LoopingForever", "LoopingStopStep", 3, 0.02, "2/2 2/0F 0/0 0/0", 0},
           NodeRow{"NoClipAddsNothing", "LoopingWithoutClip", "LoopingStep", 2, 0.02, "0/0 0/0 0/0", 0},
           NodeRow{"SourceClipKeepsTheTargetsSources", "SourceClip", "SourceClipStep", 5, 0.02, "1/1 1/1 1/0F 1/0 1/0 1/0", 1},
           NodeRow{"RandomWithoutTargetsWarns", "RandomWithoutTargets", nullptr, 0, 0.0, "True False", 1},
           NodeRow{"RandomChoosesAPresentTargetAndClip", "RandomChoice", "RandomStep", 5, 0.02, "Only Clip True 1/1 1/1 1/0F 0/0 0/0 0/0", 0},
           NodeRow{"OnlyTheTargetsListenerStaysEnabled", "ActiveListener", nullptr, 0, 0.0, "010 010", 0},
           NodeRow{"SourceControlPlaysStopsAndSkipsMissing", "SourceControl", nullptr, 0, 0.0, "True False ok True", 1},
           NodeRow{"OneShotWarnsForATargetWithoutSource", "OneShot", nullptr, 0, 0.0, "ok", 1});
} // namespace
