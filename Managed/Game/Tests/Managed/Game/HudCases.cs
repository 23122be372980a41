using System.Globalization;
using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // HudRoom's heads-up display through its facade: the caption line, the
    // highlights, the notice and the buttons' handlers.
    public static class HudCases
    {
        static HudController Hud
        {
            get { return HudController.instance; }
        }

        public static void ShowInventoryBar(bool visible) { Hud.ShowInventoryBar(visible); }
        public static void SetPanelActive(bool active) { Hud.SetPanelActive(active); }
        public static void ShowCaption(string text, string second) { Hud.ShowCaption(text, second); }
        public static void SetCaptionAlpha(float alpha) { Hud.SetCaptionAlpha(alpha); }

        // The caption line's active parts: "root second plain", "-" for inactive.
        public static string CaptionLine()
        {
            return (Hud.captionRoot.active ? "root" : "-") + " " + (Hud.secondText.active ? "second" : "-") + " " +
                   (Hud.noSecondText.active ? "plain" : "-");
        }

        public static void ShowNotice(string caption, string icon)
        {
            Hud.ShowNotice(caption, icon, delegate { Log.Add("notice closed " + caption); });
        }

        // "shown|hidden caption icon blocked|free".
        public static string Notice()
        {
            NoticePopup notice = Hud.notice;
            return (notice.IsShown() ? "shown" : "hidden") + " " + notice.caption.text + " " + notice.icon.spriteName + " " +
                   (notice.blockedBehaviour.enabled ? "free" : "blocked");
        }

        public static void SetHighlight(string which, bool on)
        {
            switch (which)
            {
            case "inventory": Hud.SetFirstHighlight(on); break;
            case "goggles": Hud.SetSecondHighlight(on); break;
            case "hint": Hud.SetHintHighlight(on); break;
            }
        }

        // The goggles button's highlight sprite and pulse: "sprite pulse".
        public static string GogglesHighlight()
        {
            GameObject button = Hud.gogglesButton;
            return (button.GetComponent<SpriteWidget>().enabled ? "sprite" : "-") + " " +
                   (button.GetComponent<WidgetAlphaPulse>().enabled ? "pulse" : "-");
        }

        // A button's handler as its message calls it.
        public static void Press(string handler) { Hud.gameObject.SendMessage(handler); }

        public static bool KeyHeld() { return ViewManager.instance.keyHeld; }
    }
}
