using OrdelEngine;

// The widget kit's clip player as the game's panels start it: a direction
// (1 forward, -1 backward), whether an inactive target is activated first
// (1) or refused (anything else, and then nothing plays), and the disable
// mode the player keeps (deactivate the object after a forward (1) or a
// backward (-1) play, or never (0)). The finish call is cleared unless
// given, so a player reused from an earlier clip calls nothing.
public static class WidgetClips
{
    public static ClipPlayer Play(Animation animation, string clip, int direction, int activation, int disableMode)
    {
        return PlayThen(animation, clip, direction, activation, disableMode, null, null);
    }

    public static ClipPlayer PlayThen(Animation animation, string clip, int direction, int activation, int disableMode,
                                      GameObject receiver, string method)
    {
        if (animation == null)
            return null;
        ClipPlayer player = ClipPlayer.Play(animation, clip, (PlayDirection)direction,
                                            activation == 1 ? InactiveRule.Activate : InactiveRule.Refuse,
                                            (FinishRule)disableMode);
        if (player != null)
        {
            player.finishReceiver = receiver;
            player.finishMessage = method;
        }
        return player;
    }
}
