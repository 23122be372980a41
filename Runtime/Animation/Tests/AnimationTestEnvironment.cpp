// The animation tests' process without the managed runtime: the engine and
// animation classes, in play mode.

#include "Runtime/Animation/Tests/AnimationTestSupport.h"

namespace
{
::testing::Environment* const gWorld = AddClassWorld(AnimationTestClasses(), true);
} // namespace
