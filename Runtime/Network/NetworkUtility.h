#pragma once

#include <string>

// The device's local IPv4 address, as a UDP socket connected towards a public
// address reports it (nothing is sent); "0.0.0.0" when it cannot be found.
std::string GetLocalIP();
