using System;
using System.Collections.Generic;
using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // What the game-node cases share: target lists from text, a graph's
    // handler that logs, and the game's singletons taken away for a while.
    public static class NodeCaseSupport
    {
        // "Lid|-|dead|Lamp": objects by name, "-" a missing entry, "dead" a
        // destroyed object; an empty text is an empty list.
        public static GameObject[] Targets(string names)
        {
            if (string.IsNullOrEmpty(names))
                return new GameObject[0];
            string[] parts = names.Split('|');
            GameObject[] targets = new GameObject[parts.Length];
            for (int i = 0; i < parts.Length; ++i)
            {
                if (parts[i] == "dead")
                {
                    targets[i] = new GameObject("Dead");
                    OrdelEngine.Object.DestroyImmediate(targets[i]);
                }
                else if (parts[i] != "-")
                {
                    targets[i] = Find(parts[i]);
                }
            }
            return targets;
        }

        // Active or not.
        public static GameObject Find(string name)
        {
            GameObject found = GameObject.Find(name);
            if (found != null)
                return found;
            foreach (OrdelEngine.Object candidate in Resources.FindObjectsOfTypeAll(typeof(GameObject)))
            {
                if (candidate.name == name)
                    return (GameObject)candidate;
            }
            throw new ArgumentException("no object named " + name);
        }

        // A graph's handler: the label and the sender's kind, logged.
        public static EventHandler<EventArgs> Logger(string label)
        {
            return delegate(object sender, EventArgs args) { Log.Add(label + Sender(sender)); };
        }

        public static string Sender(object sender)
        {
            Component relay = sender as Component;
            if (relay != null)
                return " from " + relay.name;
            return sender is LogicNode ? "" : " from " + sender;
        }

        public static string Number(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        static readonly Dictionary<string, object> s_Hidden = new Dictionary<string, object>();

        // The singleton's instance reference emptied, as in a level without it.
        public static void Hide(string which)
        {
            switch (which)
            {
                case "views": s_Hidden[which] = ViewManager.instance; ViewManager.instance = null; break;
                case "saves": s_Hidden[which] = SaveGameManager.instance; SaveGameManager.instance = null; break;
                case "goggles": s_Hidden[which] = Goggles.instance; Goggles.instance = null; break;
                case "hud": s_Hidden[which] = HudController.instance; HudController.instance = null; break;
                case "overlay": s_Hidden[which] = OverlayHost.instance; OverlayHost.instance = null; break;
                case "banner": s_Hidden[which] = DelayedActivator.instance; DelayedActivator.instance = null; break;
                case "captions": s_Hidden[which] = CaptionDisplay.instance; CaptionDisplay.instance = null; break;
                case "pictures": s_Hidden[which] = MessagePictureOverlay.instance; MessagePictureOverlay.instance = null; break;
                case "music": s_Hidden[which] = PersistentAudioPlayer.instance; PersistentAudioPlayer.instance = null; break;
                default: throw new ArgumentException(which);
            }
        }

        public static void RestoreHidden()
        {
            foreach (KeyValuePair<string, object> hidden in s_Hidden)
            {
                switch (hidden.Key)
                {
                    case "views": ViewManager.instance = (ViewManager)hidden.Value; break;
                    case "saves": SaveGameManager.instance = (SaveGameManager)hidden.Value; break;
                    case "goggles": Goggles.instance = (Goggles)hidden.Value; break;
                    case "hud": HudController.instance = (HudController)hidden.Value; break;
                    case "overlay": OverlayHost.instance = (OverlayHost)hidden.Value; break;
                    case "banner": DelayedActivator.instance = (DelayedActivator)hidden.Value; break;
                    case "captions": CaptionDisplay.instance = (CaptionDisplay)hidden.Value; break;
                    case "pictures": MessagePictureOverlay.instance = (MessagePictureOverlay)hidden.Value; break;
                    case "music": PersistentAudioPlayer.instance = (PersistentAudioPlayer)hidden.Value; break;
                }
            }
            s_Hidden.Clear();
        }
    }
}
