using System;
using OrdelEngine;

namespace OrdelTests
{
    // The game's nodes that reach the inventory, the goggles, the HUD, the
    // overlay, the banner, the captions, the fader and the music, in HudRoom
    // (the music in MusicRoom), each made afresh by Reset with its events logged.
    public static class HudNodeCases
    {
        static PickUpItemNode s_PickUp;
        static GogglesWatchNode s_Goggles;
        static FadeNode s_Fade;
        static OverlayEventNode s_Overlay;
        static DelayedCallNode s_Banner;
        static CycleValueNode s_Cycle;
        static MatchComponentNode s_Match;
        static TestGogglesOnNode s_GogglesOn;
        static SetOverlayNode s_SetOverlay;
        static ClearOverlayNode s_ClearOverlay;

        public static void Reset()
        {
            s_PickUp = new PickUpItemNode();
            s_PickUp.Out += NodeCaseSupport.Logger("picked up");
            s_Goggles = new GogglesWatchNode();
            s_Goggles.Out += NodeCaseSupport.Logger("goggles closed");
            s_Fade = new FadeNode();
            s_Fade.FadedTo += NodeCaseSupport.Logger("faded to");
            s_Fade.FadedBack += NodeCaseSupport.Logger("faded back");
            s_Overlay = new OverlayEventNode();
            s_Overlay.Out += NodeCaseSupport.Logger("overlay tapped");
            s_Banner = new DelayedCallNode();
            s_Banner.Out += NodeCaseSupport.Logger("banner closed");
            s_Cycle = new CycleValueNode();
            s_Match = new MatchComponentNode();
            s_GogglesOn = new TestGogglesOnNode();
            s_SetOverlay = new SetOverlayNode();
            s_ClearOverlay = new ClearOverlayNode();
        }

        static GameObject[] Targets(string names) { return NodeCaseSupport.Targets(names); }

        // The inventory.
        public static void PickUp(string targets, bool silent) { s_PickUp.Execute(Targets(targets), silent); }
        public static void Remove(string targets) { new RemoveItemNode().Execute(Targets(targets)); }
        public static void SetKey(string targets, string key) { new SetComponentValueNode().Execute(Targets(targets), key); }
        public static string Key(string name) { return NodeCaseSupport.Find(name).GetComponent<InventoryItem>().Key; }

        // "Matched PartlyMatched NotMatched" as "T F F".
        public static string Match(string target, string reference, string name)
        {
            s_Match.Execute(target == "-" ? null : NodeCaseSupport.Find(target), NodeCaseSupport.Find(reference), name);
            return (s_Match.Matched ? "T" : "F") + " " + (s_Match.PartlyMatched ? "T" : "F") + " " + (s_Match.NotMatched ? "T" : "F");
        }

        // The goggles.
        public static void WatchGoggles(string entry) { s_Goggles.Execute(entry); }

        public static string GogglesOn()
        {
            s_GogglesOn.Execute();
            return (s_GogglesOn.On ? "on" : "-") + " " + (s_GogglesOn.Off ? "off" : "-");
        }

        // The fader.
        public static void FadeTo(float duration) { s_Fade.FadeTo(duration, Color.black); }
        public static void FadeBack(float duration) { s_Fade.FadeBack(duration, Color.red); }

        // The HUD's highlights.
        public static void SetOverlay(bool firstFlag, string item, bool first, bool second)
        {
            s_SetOverlay.Execute(firstFlag, item == "-" ? null : NodeCaseSupport.Find(item), first, second, "ignored");
        }

        public static void ClearOverlay() { s_ClearOverlay.Execute(); }

        // The overlay and the banner.
        public static void WaitForTap() { s_Overlay.Execute(); }
        public static bool Capturing() { return OverlayHost.instance.IsCapturing(); }
        public static void Banner(string sprite, float delay, int mode) { s_Banner.Execute(sprite, delay, mode); }

        // The captions: the entries "a|b|c" ("" for none).
        public static void Cycle(string entries, bool random, bool useDuration, float duration)
        {
            s_Cycle.Execute(entries.Length > 0 ? entries.Split('|') : new string[0], random, useDuration, duration, true);
        }

        // The message pictures: the names "a|b|c" ("" for none).
        public static void CyclePictures(string names, bool random, bool customTime, float time)
        {
            s_Cycle.Execute(names.Length > 0 ? names.Split('|') : new string[0], random, customTime, time);
        }

        public static void ShowPicture(string name, float time) { MessagePictureOverlay.instance.Show(name, time); }

        // "shown waiting alpha sprite drawn|hidden" ("-" for none), the alpha
        // to a tenth.
        public static string Picture()
        {
            MessagePictureOverlay pictures = MessagePictureOverlay.instance;
            SpriteWidget widget = pictures.picture;
            return (pictures.current ?? "-") + " " + (pictures.queued ?? "-") + " " +
                   pictures.alpha.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) + " " + widget.spriteName +
                   (widget.enabled ? " drawn" : " hidden");
        }

        public static string PictureHold()
        {
            MessagePictureOverlay pictures = MessagePictureOverlay.instance;
            return pictures.holdForever ? "held" : NodeCaseSupport.Number(pictures.holdTime);
        }

        // The pictures as they stand: none shown, none waiting.
        public static void ClearPictures()
        {
            MessagePictureOverlay pictures = MessagePictureOverlay.instance;
            pictures.current = null;
            pictures.queued = null;
            pictures.alpha = 0f;
            pictures.fadingOut = false;
        }

        public static string CaptionHold()
        {
            CaptionDisplay captions = CaptionDisplay.instance;
            return captions.holdForever ? "held" : NodeCaseSupport.Number(captions.holdTime);
        }

        // The captions as they stand: none waiting after the one shown.
        public static void ClearCaptions()
        {
            CaptionDisplay captions = CaptionDisplay.instance;
            captions.current = null;
            captions.next = null;
            captions.nextSecond = null;
        }

        // The view and the level's end.
        public static void ResetView() { new ViewResetNode().Execute(); }

        // The level's end, with the completion panel as the view manager's.
        public static void EndLevel(bool restart)
        {
            ViewManager.instance.altEndPanel = (CompletionPanel)Resources.FindObjectsOfTypeAll(typeof(CompletionPanel))[0];
            if (restart)
                new ViewManagerResetNode().Execute();
            else
                new CompleteLevelNode().Execute();
            ViewManager.instance.altEndPanel = null;
        }

        // The music.
        public static void FadeToTrack(string track) { new PersistentAudioPlayNode().Execute(track); }
        public static void SwitchToTrack(string track) { new PersistentAudioSwitchNode().Execute(track); }
    }
}
