using System;
using System.Collections;
using OrdelEngine;

// The walk the presentation behaviours make over an animation's states.
public static class AnimationStates
{
    // The first state, in the animation's own order, that passes the test;
    // null when none does (or there is no animation). The enumerator is
    // disposed whether or not one was found.
    public static AnimationState First(Animation animation, Predicate<AnimationState> test)
    {
        if (animation == null)
            return null;
        IEnumerator states = animation.GetEnumerator();
        try
        {
            while (states.MoveNext())
            {
                AnimationState state = states.Current as AnimationState;
                if (state != null && test(state))
                    return state;
            }
            return null;
        }
        finally
        {
            IDisposable disposable = states as IDisposable;
            if (disposable != null)
                disposable.Dispose();
        }
    }

    // Whether an enabled state runs against the direction: backwards for
    // the forward forms, forwards for the reversed ones (a paused one never).
    public static bool RunsAgainst(Animation animation, bool reversed)
    {
        return First(animation, state => state.enabled && (reversed ? state.speed > 0f : state.speed < 0f)) != null;
    }
}
