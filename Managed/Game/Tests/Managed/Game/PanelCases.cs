using System.Text;
using OrdelEngine;

namespace OrdelTests
{
    // What the panel tests do to the keypads and buttons of PanelRoom.
    public static class PanelCases
    {
        static PuzzleItemPatternKeypad Keypad(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemPatternKeypad>();
        }

        // The keys' states in order, and "settled" when every key is.
        public static string Keys(string name)
        {
            PuzzleItemPatternKeypad keypad = Keypad(name);
            StringBuilder text = new StringBuilder();
            bool settled = true;
            foreach (KeypadKey entry in keypad.keyEntries)
            {
                text.Append(entry.state).Append(' ');
                settled &= entry.settled;
            }
            return text.Append(settled ? "settled" : "turning").ToString();
        }

        // A finger down on the object and lifted at once.
        public static void Tap(string objectName)
        {
            TouchDriver.Down(objectName, 9, 0f, 0f, 0f);
            TouchDriver.Up(9);
        }

        // Logs the keys' states when the keypad reports a pattern.
        public static void ReadKeysOnKeyEvent(string name)
        {
            Keypad(name).KeyEvent += (sender, args) => Log.Add("pattern " + args.Pattern + " with keys " + Keys(name));
        }

        public static int Mode(string name) { return Keypad(name).mode; }
        public static void SetLocked(string name, bool locked) { Keypad(name).SetLocked(locked); }
        public static void SetKeyValue(string name, int pattern, bool value) { Keypad(name).SetKeyValue(pattern, value); }
        public static bool PatternEnabled(string name, int pattern) { return Keypad(name).patterns[pattern].enabled; }

        // The keypad's record with only the first `count` pattern switches,
        // all off, restored: what a state file from a level with fewer
        // patterns does.
        public static void RestoreShortList(string name, int count)
        {
            PuzzleItemPatternKeypad keypad = Keypad(name);
            PuzzleItemPatternKeypadState saved = (PuzzleItemPatternKeypadState)keypad.CaptureState();
            saved.patternsEnabled.RemoveRange(count, saved.patternsEnabled.Count - count);
            for (int i = 0; i < count; ++i)
                saved.patternsEnabled[i] = false;
            keypad.RestoreState(saved, 1);
        }

        public static float KeyTurn(string keyName)
        {
            return Quaternion.Angle(Quaternion.identity, GameObject.Find(keyName).transform.localRotation);
        }
    }
}
