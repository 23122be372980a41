// Start-up every test binary of this module runs once: the player's classes,
// then the class initialisation.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>

namespace
{
class InputEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        if (Object::ClassIDToRTTI(ClassID(TimeManager)) == nullptr)
            TimeManager::ClassRegistrar();
        if (Object::ClassIDToRTTI(ClassID(InputManager)) == nullptr)
            InputManager::ClassRegistrar();
        CallClassRegistrationCallbacks();
        InitializeAllClasses();
    }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new InputEnvironment);
} // namespace
