#pragma once

// The station's two graphs as their tests name them, and the labels of the
// mechanism's texts (its clips, components and hint pictures are the
// level's data; the design tables name them by label).

#include <string>

namespace StationTables
{
const char* const kBarrier = "Station_Barrier";
const char* const kMechanism = "Station_Mechanism";

// The label of one of the mechanism's texts ("LayeredClip1").
std::string Label(const char* text);
} // namespace StationTables
