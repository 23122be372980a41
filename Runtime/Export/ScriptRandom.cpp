#include "Runtime/Export/ScriptRandom.h"

#include <ctime>

ScriptRandom& GetScriptRandom()
{
    // Seeded once from the calendar time, truncated to 32 bits.
    static ScriptRandom random(uint32_t(std::time(NULL)));
    return random;
}

namespace
{
// Seed before any script runs, not at the first draw.
struct SeedAtStartup
{
    SeedAtStartup() { GetScriptRandom(); }
} gSeedAtStartup;
}
