// An animation observed by a network view: per state its enabled flag, weight
// and time, in the delta form only what changed by 0.01 or more.

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Export/ScriptNetwork.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/StatePacker.h"

using PeerKit::BitStream;

namespace
{
// Checks how an animation's states are packed into a bit stream and applied to another animation.
// ThreeStates builds source and receiver from the same clip names in the same order, so their
// states correspond by index. Serialize runs the engine's hook with a StatePacker that either
// writes or reads. The state buffer filled by one pass is the previous state the next pass
// compares against.
class NetworkAnimationState : public AnimationTest
{
protected:
    // An animation of three clips, each 2 seconds long.
    Animation& ThreeStates(const char* name)
    {
        std::vector<AnimationClip*> clips;
        for (const char* clipName : {"walk", "run", "wave"})
        {
            AnimationClip& clip = NewClip(clipName);
            AddPositionXTrack(clip, "", {{0.0f, 0.0f}, {2.0f, 1.0f}});
            clips.push_back(&clip);
        }
        Animation& animation = Animate(Make(name), {clips[0], clips[1], clips[2]});
        EXPECT_EQ(animation.GetStateCount(), 3);
        return animation;
    }
    static bool Serialize(Animation& animation, StatePacker& packer)
    {
        // Starts as false, so the expectation below proves that the hook recognised the animation.
        bool handled = false;
        const bool changed = SerializeObservedState(animation, packer, NetworkMessageInfo(), handled);
        EXPECT_TRUE(handled);
        return changed;
    }
};
} // namespace

TEST_F(NetworkAnimationState, ThreeStatesPackTheirChangedValuesAndApplyThemOnArrival)
{
    Animation& source = ThreeStates("Source");
    // An empty previous state counts as zero, so any weight left above zero would be sent and
    // change the bit counts.
    for (int i = 0; i < 3; ++i)
        source.GetStateAtIndex(i)->SetWeight(0.0f);
    source.GetStateAtIndex(0)->SetEnabled(true);
    source.GetStateAtIndex(0)->SetWeight(1.0f);
    source.GetStateAtIndex(0)->SetTime(0.5);
    source.GetStateAtIndex(2)->SetEnabled(true);
    source.GetStateAtIndex(2)->SetWeight(0.5f);

    // Against an empty previous state: walk 1 + 33 + 33, run 1 + 1 + 1,
    // wave 1 + 33 + 1 bits.
    BitStream out;
    std::vector<uint8_t> state;
    StatePacker writer(out, &state, nullptr, 0, false);
    EXPECT_TRUE(Serialize(source, writer));
    // A changed number costs a flag bit and a 32-bit float, 33 bits, an unchanged one only the
    // flag: 105 bits in all.
    EXPECT_EQ(out.GetNumberOfBitsUsed(), 67u + 3u + 35u);

    // A drift below 0.01 sends nothing.
    source.GetStateAtIndex(0)->SetTime(0.505);
    BitStream again;
    std::vector<uint8_t> next;
    StatePacker drift(again, &next, state.data(), int(state.size()), false);
    EXPECT_FALSE(Serialize(source, drift));
    // The flags are still written, an enabled bit and two zero bits per state; the false result is
    // what says there is nothing new.
    EXPECT_EQ(again.GetNumberOfBitsUsed(), 3u * 3u);

    Animation& copy = ThreeStates("Copy");
    std::vector<uint8_t> received;
    // The reader starts from the same empty previous state as the writer, as a delta only decodes
    // against the base it was made from.
    StatePacker reader(out, &received, nullptr, 0, true);
    Serialize(copy, reader);
    EXPECT_TRUE(reader.Succeeded());
    // Equal buffers give both ends the same base for the next delta.
    EXPECT_EQ(received, state);
    // Time is 0.5, as the stream was written before the drift. The values are exact in a 32-bit
    // float, so they can be compared for equality.
    const struct
    {
        bool enabled;
        float weight;
        double time;
    } expected[] = {{true, 1.0f, 0.5}, {false, 0.0f, 0.0}, {true, 0.5f, 0.0}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        AnimationState* arrived = copy.GetStateAtIndex(i);
        EXPECT_EQ(arrived->GetEnabled(), expected[i].enabled);
        EXPECT_EQ(arrived->GetWeight(), expected[i].weight);
        EXPECT_EQ(arrived->GetTime(), expected[i].time);
    }
}
