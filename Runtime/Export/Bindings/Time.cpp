// Internal calls of Time and Random.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/Export/ScriptRandom.h"
#include "Runtime/Input/TimeManager.h"

#include <ctime>

// Gives scripts the engine's clock and a shared random generator. Time calls read or write the
// time manager directly and keep no state here. Random calls all use the single generator behind
// GetScriptRandom, so set_seed affects each later draw, whichever call makes it. A static object
// creates that generator during startup. The two classes have separate tables and separate append
// functions, so both functions must be called to register everything.
float OrdelEngine_Time_get_time()
{
    // Scripts get a float, which has 24 significant bits: past 131072 seconds, neighbouring values
    // are 1/64 second apart.
    return float(GetTimeManager().GetCurTime());
}

float OrdelEngine_Time_get_deltaTime()
{
    return GetTimeManager().GetDeltaTime();
}

float OrdelEngine_Time_get_fixedDeltaTime()
{
    return GetTimeManager().GetFixedDeltaTime();
}

void OrdelEngine_Time_set_fixedDeltaTime(float value)
{
    GetTimeManager().SetFixedDeltaTime(value);
}

float OrdelEngine_Time_get_maximumDeltaTime()
{
    return GetTimeManager().GetMaximumDeltaTime();
}

void OrdelEngine_Time_set_maximumDeltaTime(float value)
{
    GetTimeManager().SetMaximumDeltaTime(value);
}

float OrdelEngine_Time_get_smoothDeltaTime()
{
    return GetTimeManager().GetSmoothDeltaTime();
}

float OrdelEngine_Time_get_timeScale()
{
    return GetTimeManager().GetTimeScale();
}

void OrdelEngine_Time_set_timeScale(float value)
{
    GetTimeManager().SetTimeScale(value);
}

float OrdelEngine_Time_get_realtimeSinceStartup()
{
    return float(GetTimeManager().GetRealtimeSinceStartup());
}

// A function-local static is built on first use, so the static object below can call this whatever
// the order of initialization between source files.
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

void OrdelEngine_Random_set_seed(int value)
{
    // Negative seeds are valid and wrap: -1 becomes 4294967295.
    GetScriptRandom().SetSeed(uint32_t(value));
}

float OrdelEngine_Random_Range(float min, float max)
{
    return GetScriptRandom().Range(min, max);
}

int OrdelEngine_Random_RandomRangeInt(int min, int max)
{
    return GetScriptRandom().RangeInt(min, max);
}

float OrdelEngine_Random_get_value()
{
    return GetScriptRandom().GetFloat();
}

namespace
{
const ScriptingInternalCall kTimeCalls[] = {
    ORDEL_EXPORT_CALL(Time, get_time),
    ORDEL_EXPORT_CALL(Time, get_deltaTime),
    ORDEL_EXPORT_CALL(Time, get_fixedDeltaTime),
    ORDEL_EXPORT_CALL(Time, set_fixedDeltaTime),
    ORDEL_EXPORT_CALL(Time, get_maximumDeltaTime),
    ORDEL_EXPORT_CALL(Time, set_maximumDeltaTime),
    ORDEL_EXPORT_CALL(Time, get_smoothDeltaTime),
    ORDEL_EXPORT_CALL(Time, get_timeScale),
    ORDEL_EXPORT_CALL(Time, set_timeScale),
    ORDEL_EXPORT_CALL(Time, get_realtimeSinceStartup),
};
const ScriptingInternalCall kRandomCalls[] = {
    ORDEL_EXPORT_CALL(Random, set_seed),
    ORDEL_EXPORT_CALL(Random, Range),
    ORDEL_EXPORT_CALL(Random, RandomRangeInt),
    ORDEL_EXPORT_CALL(Random, get_value),
};
}

void AppendTimeCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kTimeCalls));
}

void AppendRandomCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kRandomCalls));
}
