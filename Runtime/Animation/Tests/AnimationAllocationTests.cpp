// A steady frame of animation allocates nothing: this program routes the C
// library's heap calls (under the engine's allocator too) through counters.

#include "Runtime/Animation/Tests/AnimatedCrowd.h"
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Utilities/Tests/HeapCallCounter.h"

#include <atomic>
#include <cstdlib>

namespace
{
TEST_F(AnimationTest, ASteadyFrameOfAHundredAnimatedObjectsAllocatesNothing)
{
    // The counters see the engine's allocations.
    const size_t before = gHeapCalls.load();
    void* probe = ORDEL_MALLOC(kMemAnimation, 64);
    FreeWithLabel(probe, kMemAnimation);
    ASSERT_GT(gHeapCalls.load(), before);

    AnimatedCrowd crowd(100);
    // The first frames bind the curves and build the active state lists.
    double t = 0.0;
    for (int i = 0; i < 3; ++i)
        crowd.Frame(t += 1.0 / 60.0);
    const size_t steady = gHeapCalls.load();
    for (int i = 0; i < 120; ++i)
        crowd.Frame(t += 1.0 / 60.0);
    EXPECT_EQ(gHeapCalls.load() - steady, 0u);
    // And the frames moved the objects.
    const Vector3f position = crowd.animations[7]->GetGameObjectPtr()->GetTransformPtr()->GetLocalPosition();
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_NE(position.y, 0.0f);
}
} // namespace
