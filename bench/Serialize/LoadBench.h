#pragma once

// The timed step of the loading benchmarks: a fresh persistent manager over
// the folder loads every object of the file; destroying the objects and the
// manager afterwards is not timed.

#include "Runtime/SerializedFile/PersistentManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Loads the file once per iteration; `ids` holds the last run's instance IDs.
inline void RunTimedLoads(benchmark::State& state, const std::string& folder, const char* fileName, bool mapFiles,
                          std::vector<int>& ids)
{
    for (auto _ : state)
    {
        InitPersistentManager(folder);
        GetPersistentManager().SetMapFiles(mapFiles);
        ids.clear();
        GetPersistentManager().LoadFileCompletely(fileName, &ids);
        state.PauseTiming();
        for (int id : ids)
            DestroySingleObject(Object::FindLoadedObject(id));
        CleanupPersistentManager();
        state.ResumeTiming();
    }
}
