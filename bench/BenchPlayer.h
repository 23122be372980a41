#pragma once

// The player in-process and headless on a virtual clock, for the benches
// that time a level's whole frames: a frame is one display tick (the
// scripts, the graphs, animation, the HUD, drawing) 1/60 s of game time
// after the last, so every run of a bench sees the same game.

#include "Classes/AppController.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "Classes/WalkthroughScene.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/Clock.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace BenchPlayer
{
struct State
{
    std::unique_ptr<AppController> app;
    double clock = 0.0;
    const char* bench = "";
    std::vector<Ordel::GameObject*> hosts;
};

inline State& Get()
{
    static State state;
    return state;
}

// One frame.
inline void Frame()
{
    State& state = Get();
    state.clock += 1.0 / 60.0;
    SetMonotonicSecondsOverride(state.clock);
    state.app->RepaintDisplayLink();
}

inline void Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

// The player on `dataFolder` at 480x320 points (a phone turned to
// landscape) unless told otherwise; false, said on stderr under the bench's
// name, when it cannot start.
inline bool Start(const char* bench, const char* dataFolder, int width = 480, int height = 320)
{
    State& state = Get();
    state.bench = bench;
    SetMonotonicSecondsOverride(state.clock);
    ShellOptions options;
    options.dataFolder = dataFolder;
    options.screenWidth = width;
    options.screenHeight = height;
    state.app = StartInProcessPlayer(options);
    if (state.app == nullptr)
    {
        std::fprintf(stderr, "%s: the player could not start on %s\n", bench, dataFolder);
        return false;
    }
    return true;
}

// Says on stderr, under the bench's name, why it cannot go on; returns the
// exit status of a bench that cannot (1).
inline int Fail(const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", Get().bench, why.c_str());
    return 1;
}

// The objects of the scene whose activity a bench switches: its graphs' hosts.
inline bool FindHosts(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        std::string problem;
        Ordel::GameObject* host = FindWalkthroughObject(name, problem);
        if (host == nullptr)
        {
            Fail(problem);
            return false;
        }
        Get().hosts.push_back(host);
    }
    return true;
}

inline void Hosts(bool on)
{
    for (Ordel::GameObject* host : Get().hosts)
    {
        if (on)
            host->Activate();
        else
            host->Deactivate();
    }
}
} // namespace BenchPlayer
