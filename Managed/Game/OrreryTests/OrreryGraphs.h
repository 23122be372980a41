#pragma once

// The orrery's graphs with the folders of their design tables
// (GraphTests/Data/<folder>/), the scene graph last.

#include <string>

namespace OrreryGraphs
{
struct Graph
{
    const char* graph;
    const char* folder;
};

constexpr Graph kAll[] = {
    {"Orrery_Timer", "OrreryTimer"},     {"Orrery_LightBeam", "OrreryLightBeam"}, {"Orrery_Planet1", "OrreryPlanet1"},
    {"Orrery_Planet2", "OrreryPlanet2"}, {"Orrery_Planet3", "OrreryPlanet3"},     {"Orrery_Planet4", "OrreryPlanet4"},
    {"UnnamedGraphA", "UnnamedGraphA"},
};

// The scene graph keeps its tables in objects.table and nodes.table; the
// others in graph.table.
inline bool IsSceneGraph(const Graph& graph)
{
    return std::string(graph.folder) == "UnnamedGraphA";
}
} // namespace OrreryGraphs
