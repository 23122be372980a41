using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The one-room level's view manager, camera control and items, as the
    // tests drive and read them.
    public static class RoomCases
    {
        static ViewManager Views
        {
            get { return ViewManager.instance; }
        }

        static PuzzleItem Item(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItem>();
        }

        public static void CountTaps(string name)
        {
            Item(name).Tapped += (sender, args) => Log.Add(((PuzzleItem)sender).name + " tapped");
        }

        public static string CurrentView()
        {
            return Views.CurrentView != null ? Views.CurrentView.name : "none";
        }

        public static string Controller()
        {
            return Views.activeController != null ? Views.activeController.name : "none";
        }

        public static int ControllerTouches()
        {
            return Views.ControllerMessageList.Count();
        }

        public static int OwnTouches()
        {
            return Views.ownTouches.Count();
        }

        public static int ControlState()
        {
            return Views.GetHomeController().state;
        }

        public static string ControlTarget()
        {
            Camera target = Views.GetHomeController().viewTarget;
            return target != null ? target.name : "none";
        }

        public static bool GoToView(string name)
        {
            return Views.GoToView(GameObject.Find(name));
        }

        public static bool GoToViewQuiet(string name)
        {
            return Views.GoToViewQuiet(GameObject.Find(name));
        }

        public static bool GoNowhere()
        {
            return Views.GoToView(null);
        }

        public static void PushLock() { Views.PushInputLock(); }
        public static void PopLock() { Views.PopInputLock(); }
        public static int Locks() { return Views.inputLocks; }
        public static bool Locked(string view) { return GameObject.Find(view).GetComponent<ViewPoint>().locked; }
        public static int State(string name) { return Item(name).state; }
        public static bool Latched(string name) { return Item(name).IsTriggered(); }

        public static bool GlowOn()
        {
            return GameObject.Find("Lamp/Glow").GetComponent<VisibilityToggle>().visible;
        }

        public static void SetGogglesMode(string name, int mode) { Item(name).gogglesMode = mode; }
        public static void SetGoggles(bool on) { Goggles.instance.on = on; }

        public static void SetFacing(string name, string reference, float minDot)
        {
            PuzzleItem item = Item(name);
            item.facingReference = reference != null ? GameObject.Find(reference).transform : null;
            item.minFacingDot = minDot;
        }

        public static void SetLayer(string name, int layer)
        {
            GameObject.Find(name).layer = layer;
        }

        // The widget-layer button moved over the object, as the main camera sees it.
        public static void ButtonOver(string name)
        {
            Camera ui = GameObject.Find("Interface Camera").camera;
            Vector3 screen = Camera.main.WorldToScreenPoint(GameObject.Find(name).collider.bounds.center);
            Vector3 world = ui.ScreenToWorldPoint(new Vector3(screen.x, screen.y, 100f));
            GameObject.Find("Menu Button").transform.position = world;
        }

        // The button taken off the screen, and the in-game menu a tap on it opened closed again.
        public static void ButtonAway()
        {
            GameObject.Find("Menu Button").transform.position = new Vector3(330f, 200f, 0f);
            InGameMenu menu = HudController.instance.menu;
            if (menu != null && menu.IsOpen())
                menu.OnClose();
        }

        public static void Capture()
        {
            OverlayHost.instance.Show(p => Log.Add("overlay tapped"));
        }

        public static void StopCapture()
        {
            OverlayHost.instance.Hide();
        }

        public static void Gestures()
        {
            Views.GetHomeController().onGesture += (spread, a, b) => Log.Add("gesture " + spread.ToString("0.##", CultureInfo.InvariantCulture));
        }

        public static bool SaveWriterIdle()
        {
            return !SaveGameManager.instance.Worker.IsBusy() && !SaveGameManager.instance.saveRequested;
        }

        public static void Reload()
        {
            Application.LoadLevel("OneRoom");
        }

        public static void ResetRoom()
        {
            Views.inputLocks = 0;
            Views.ResetView();
            OverlayHost.instance.Hide();
            ButtonAway();
            Views.GetHomeController().lastTapTime = -10f;
        }
    }
}
