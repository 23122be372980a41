#pragma once

#include <string>
#include <vector>

// Messages reported while the test environment's script manager loaded the
// assemblies.
extern std::vector<std::string> gLoadMessages;
