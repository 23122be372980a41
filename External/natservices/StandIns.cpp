// ordel-natservices: the NAT facilitator, the relay proxy and the connection
// tester stand-ins in one program, for players on this machine.
//
//   ordel-natservices [--host ADDRESS] [--seconds N] [--proxy-password TEXT]
//
// Serves on the default ports (facilitator 50005, proxy 10746, tester 10737)
// of ADDRESS (default 127.0.0.1) until interrupted, or for N seconds.

#include "NatServices.h"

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
} // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1", proxyPassword;
    long seconds = -1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue)
            host = argv[++i];
        else if (arg == "--seconds" && hasValue)
            seconds = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--proxy-password" && hasValue)
            proxyPassword = argv[++i];
        else
            return std::fprintf(stderr, "usage: ordel-natservices [--host ADDRESS] [--seconds N] [--proxy-password TEXT]\n"), 2;
    }
    NatServices::Facilitator facilitator;
    NatServices::RelayProxy proxy;
    NatServices::Tester tester;
    proxy.SetPassword(proxyPassword);
    if (!facilitator.Start(NatServices::kFacilitatorPort, host.c_str()) ||
        !proxy.Start(NatServices::kProxyPort, host.c_str()) || !tester.Start(NatServices::kTesterPort, host.c_str()))
        return std::fprintf(stderr, "ordel-natservices: cannot listen on %s (ports 50005, 10746, 10737)\n", host.c_str()), 1;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Facilitator %s:%u, relay proxy %s:%u, connection tester %s:%u\n", host.c_str(),
                unsigned(facilitator.GetPort()), host.c_str(), unsigned(proxy.GetPort()), host.c_str(),
                unsigned(tester.GetPort()));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_Stop && (seconds < 0 || std::chrono::steady_clock::now() < end))
    {
        facilitator.Update();
        proxy.Update();
        tester.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}
