/*
 * Asks TextLabel of StationCases for a text's label and returns it as a string.
 */
#include "Managed/Game/GraphTests/StationTables.h"

#include "Managed/Game/Tests/GameTestWorld.h"

namespace StationTables
{
std::string Label(const char* text)
{
    return GameWorld::Text(GameWorld::Call("StationCases", "TextLabel", {text}));
}
} // namespace StationTables
