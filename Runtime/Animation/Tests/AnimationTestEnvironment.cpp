// The animation tests' process without the managed runtime: the engine and
// animation classes, in play mode.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"

namespace
{
class AnimationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterEngineClasses(AnimationTestClasses());
        CallClassRegistrationCallbacks();
        InitializeAllClasses();
        SetIsPlaying(true);
    }
    void TearDown() override { CleanupAllClasses(); }
};

::testing::Environment* const gEnvironment = ::testing::AddGlobalTestEnvironment(new AnimationEnvironment);
} // namespace
