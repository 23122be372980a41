using OrdelEngine;

namespace OrdelTests
{
    // HudRoom put back as it starts, for the next test.
    public static class HudRoomCases
    {
        public static void Reset()
        {
            WidgetCases.ResetMenu();
            EndPanelCases.Reset();
            if (DelayedActivator.instance.caption != null)
                BannerCases.Close();
            InventoryCases.Reset();
            GogglesCases.Reset();
            HintCases.Reset();
            CaptionCases.Reset();
            BarCases.HoldView(false);
        }
    }
}
