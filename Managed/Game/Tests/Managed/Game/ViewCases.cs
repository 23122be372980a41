using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The view points of ViewRoom.
    public static class ViewCases
    {
        static ViewPoint View(string name)
        {
            return GameObject.Find(name).GetComponent<ViewPoint>();
        }

        public static void Subscribe(string name)
        {
            ViewPoint view = View(name);
            view.Entered += (sender, args) => Log.Add(((ViewPoint)sender).name + " entered");
            view.Exited += (sender, args) => Log.Add(((ViewPoint)sender).name + " exited");
        }

        public static void Enter(string name) { View(name).Enter(); }
        public static void Exit(string name) { View(name).Exit(); }
        public static void SetRegistered(string name, bool value) { View(name).SetRegistered(value); }
        public static void Lock(string name) { View(name).Lock(); }
        public static void Unlock(string name) { View(name).Unlock(); }
        public static bool Registered(string name) { return View(name).registered; }
        public static bool Locked(string name) { return View(name).locked; }
        public static bool Enabled(string name) { return View(name).enabled; }
        public static bool ColliderOn(string name) { return GameObject.Find(name).collider.enabled; }
        public static void SetGoggles(bool on) { Goggles.instance.on = on; }
        public static float GogglesValue() { return Goggles.instance.viewParameter; }

        public static string Links(string name)
        {
            return LinksOf(View(name));
        }

        static string LinksOf(ViewPoint view)
        {
            string text = "";
            foreach (Transform link in view.links)
                text += (text.Length > 0 ? " " : "") + link.name;
            return text;
        }

        // Views made one after another in one frame, before any of them
        // starts: the second self-linking copy of the hall also links the
        // first and the plain view made between them.
        public static string LinksOfLateViews()
        {
            ViewPoint first = (ViewPoint)OrdelEngine.Object.Instantiate(View("Hall"));
            new GameObject("Late").AddComponent<ViewPoint>();
            ViewPoint second = (ViewPoint)OrdelEngine.Object.Instantiate(View("Hall"));
            return LinksOf(first) + "|" + LinksOf(second);
        }

        public static bool Answers(string name)
        {
            ActiveObjectRegistry.HintQuery query = new ActiveObjectRegistry.HintQuery();
            View(name).AnswerHintQuery(query);
            return query.accepted;
        }

        // Saved, changed, restored: the flags as saved.
        public static string RestoreOver(string name, bool locked, bool registered)
        {
            ViewPoint view = View(name);
            SavableState saved = view.CaptureState();
            view.locked = locked;
            view.registered = registered;
            view.RestoreState(saved, 1);
            return view.locked + " " + view.registered;
        }
    }
}
