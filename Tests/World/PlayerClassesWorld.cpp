/*
 * Starts the class registry on the player's own registrars and ties its start and cleanup to the
 * life of the test program.
 */
#include "Tests/World/PlayerClassesWorld.h"

#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"
#include "Tests/World/CoreWorld.h"

void StartPlayerClassRegistry()
{
    InstallPlayerClassRegistrars();
    StartClassRegistry({});
}

namespace
{
class PlayerClassWorld : public ::testing::Environment
{
public:
    void SetUp() override { StartPlayerClassRegistry(); }
    void TearDown() override { CleanupAllClasses(); }
};
} // namespace

::testing::Environment* AddPlayerClassWorld()
{
    // GoogleTest takes ownership of the environment and deletes it.
    return ::testing::AddGlobalTestEnvironment(new PlayerClassWorld());
}
