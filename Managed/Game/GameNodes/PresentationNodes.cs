using System;
using OrdelEngine;

// Presentation nodes: goggle announcements, screen fades, HUD highlights, a
// one-tap overlay, delayed banners, captions and the music. Several report
// completion through an event that the game raises later, by calling back the
// node that handed it a callback; nothing is recorded of pending callbacks, so
// several may wait at once.

// A node with the event Out raised by a callback it hands to the game, and
// the socket Out, which always answers true.
public abstract class CallbackNode : OutEventNode
{
    public bool get_Out()
    {
        return true;
    }

    protected Action Completion()
    {
        return new Action(RaiseOut);
    }
}

// Unlocks a goggles entry (or, with no entry named, makes the goggles
// available); Out when the player closes its announcement.
public class GogglesWatchNode : CallbackNode
{
    private bool warnedNoGoggles;

    public void Execute(string entry)
    {
        Goggles goggles = GameSingletons.Goggles(ref warnedNoGoggles, "GogglesWatchNode");
        if (goggles == null)
            return;
        if (!string.IsNullOrEmpty(entry))
            goggles.UnlockEntry(entry, Completion());
        else
            goggles.MakeAvailable(Completion());
    }
}

// Has the overlay host catch one tap; Out fires on it, once touch input is
// handed back.
public class OverlayEventNode : CallbackNode
{
    private bool warnedNoOverlay;

    public void Execute()
    {
        OverlayHost overlay = GameSingletons.Overlay(ref warnedNoOverlay, "OverlayEventNode");
        if (overlay != null)
            overlay.Show(OnTap);
    }

    private void OnTap(Vector2 position)
    {
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
        RaiseOut();
    }
}

// A banner with the sprite after the delay; Out when the player closes it.
public class DelayedCallNode : CallbackNode
{
    private bool warnedNoBanner;

    public void Execute(string sprite, float delay, int mode)
    {
        DelayedActivator banner = GameSingletons.Banner(ref warnedNoBanner, "DelayedCallNode");
        if (banner != null)
            banner.Schedule(sprite, Completion(), delay, mode);
    }
}

// The screen faded to a colour (FadedTo when it got there) and back again
// (FadedBack); the sound is left as it is.
public class FadeNode : ActionNode
{
    private readonly HandlerList<EventArgs> fadedTo = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> fadedBack = new HandlerList<EventArgs>();

    public event EventHandler<EventArgs> FadedTo
    {
        add { fadedTo.Add(this, value); }
        remove { fadedTo.Remove(this, value); }
    }

    public event EventHandler<EventArgs> FadedBack
    {
        add { fadedBack.Add(this, value); }
        remove { fadedBack.Remove(this, value); }
    }

    public void FadeTo(float duration, Color colour)
    {
        GameSingletons.Fader().FadeTo(colour, duration, OnFadedTo, false);
    }

    // The colour is not used: the fader goes back from the one it shows.
    public void FadeBack(float duration, Color colour)
    {
        GameSingletons.Fader().FadeBack(duration, OnFadedBack, false);
    }

    private void OnFadedTo()
    {
        if (!fadedTo.IsEmpty)
            fadedTo.Raise(this, EventArgs.Empty);
    }

    private void OnFadedBack()
    {
        if (!fadedBack.IsEmpty)
            fadedBack.Raise(this, EventArgs.Empty);
    }
}

// Highlights an item's entry in the inventory bar and up to two HUD elements;
// a false flag leaves its highlight as it is. The first flag and the last
// argument mean nothing.
public class SetOverlayNode : ActionNode
{
    private bool warnedNoHud;

    public void Execute(bool firstFlag, GameObject item, bool first, bool second, object lastArgument)
    {
        HudController hud = GameSingletons.Hud(ref warnedNoHud, "SetOverlayNode");
        if (hud == null)
            return;
        if (item != null)
            hud.HighlightItem(item.name);
        if (first)
            hud.SetFirstHighlight(true);
        if (second)
            hud.SetSecondHighlight(true);
    }
}

// Every highlight SetOverlayNode can switch on, off.
public class ClearOverlayNode : ActionNode
{
    private bool warnedNoHud;

    public void Execute()
    {
        HudController hud = GameSingletons.Hud(ref warnedNoHud, "ClearOverlayNode");
        if (hud == null)
            return;
        hud.HighlightItem(null);
        hud.SetFirstHighlight(false);
        hud.SetSecondHighlight(false);
    }
}

// Shows the entries of a list one a call, in order, or at random never the
// same twice running; the first call shows the first entry. The five-input
// form shows them as captions, the four-input form as pictures of the
// message overlay, each for its time or, without one, two seconds.
public class CycleValueNode : ActionNode
{
    private const float DefaultSeconds = 2f;

    private int index;
    private bool warnedNoCaptions;
    private bool warnedNoPictures;

    public void Execute(string[] entries, bool random, bool useDuration, float duration, bool captionFlag)
    {
        CaptionDisplay captions = GameSingletons.Captions(ref warnedNoCaptions, "CycleValueNode");
        if (captions == null)
            return;
        string entry = Next(entries, random);
        captions.Show(entry, entry != null ? Seconds(useDuration, duration) : 0f, captionFlag);
    }

    // An empty list lets the picture shown fade out and drops the one waiting.
    public void Execute(string[] pictures, bool random, bool customTime, float time)
    {
        MessagePictureOverlay overlay = GameSingletons.Pictures(ref warnedNoPictures, "CycleValueNode");
        if (overlay == null)
            return;
        string picture = Next(pictures, random);
        overlay.Show(picture, picture != null ? Seconds(customTime, time) : 0f);
    }

    private static float Seconds(bool own, float seconds)
    {
        return own ? seconds : DefaultSeconds;
    }

    // The entry at the index (none for an empty list), the index moved on.
    // A list shorter than the last one goes on from the same place in it.
    private string Next(string[] entries, bool random)
    {
        int count = entries != null ? entries.Length : 0;
        if (count == 0)
            return null;
        index %= count;
        string entry = entries[index];
        index = random ? OtherIndex(count) : (index + 1) % count;
        return entry;
    }

    // Every index but the current one equally likely; with one entry, that one.
    private int OtherIndex(int count)
    {
        if (count == 1)
            return 0;
        int drawn = OrdelEngine.Random.Range(0, count - 1);
        return drawn >= index ? drawn + 1 : drawn;
    }
}

// Cross-fades the music to the named track.
public class PersistentAudioPlayNode : LogicNode
{
    private bool warnedNoMusic;

    public void Execute(string track)
    {
        PersistentAudioPlayer music = GameSingletons.Music(ref warnedNoMusic, "PersistentAudioPlayNode");
        if (music != null)
            music.FadeToTrack(track);
    }
}

// Cross-fades to the named track and stops every other at once.
public class PersistentAudioSwitchNode : LogicNode
{
    private bool warnedNoMusic;

    public void Execute(string track)
    {
        PersistentAudioPlayer music = GameSingletons.Music(ref warnedNoMusic, "PersistentAudioSwitchNode");
        if (music != null)
            music.SwitchToTrack(track);
    }
}
