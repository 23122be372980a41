// ordel-masterserver: the master server stand-in as a program of its own,
// for players on this machine (OrdelPlayer --register and --query).
//
//   ordel-masterserver [--host ADDRESS] [--port N] [--seconds N]
//
// Serves on ADDRESS (default 127.0.0.1) and port N (default 23466) until
// interrupted, or for N seconds.

#include "External/masterserver/HostTable.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
volatile std::sig_atomic_t g_Stop = 0;
void OnSignal(int)
{
    g_Stop = 1;
}

bool ParseNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}
} // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1";
    long port = 23466, seconds = -1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue)
            host = argv[++i];
        else if (arg == "--port" && hasValue && ParseNumber(argv[i + 1], 0, 65535, port))
            ++i;
        else if (arg == "--seconds" && hasValue && ParseNumber(argv[i + 1], 0, 100000000, seconds))
            ++i;
        else
            return std::fprintf(stderr, "usage: ordel-masterserver [--host ADDRESS] [--port N] [--seconds N]\n"), 2;
    }
    HostTable::StandIn master;
    if (!master.Start(uint16_t(port), host.c_str()))
        return std::fprintf(stderr, "ordel-masterserver: cannot listen on %s:%ld\n", host.c_str(), port), 1;
    master.SetLogRequests(true);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Master server %s:%u\n", host.c_str(), unsigned(master.GetPort()));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && (seconds < 0 || std::chrono::steady_clock::now() < end))
    {
        master.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}
