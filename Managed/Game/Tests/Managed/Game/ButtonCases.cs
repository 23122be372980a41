using OrdelEngine;

namespace OrdelTests
{
    // What the button tests do to the buttons, panels and the spinner of PanelRoom.
    public static class ButtonCases
    {
        static PuzzleItemButtonPanel Panel(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemButtonPanel>();
        }

        // The buttons pressed in, in order.
        public static string Pressed(string name)
        {
            string text = "";
            foreach (Component button in Panel(name).pressed)
                text += (text.Length > 0 ? " " : "") + button.name;
            return text;
        }

        public static void Arm(string name) { Panel(name).Arm(); }

        public static float Depth(string objectName)
        {
            return GameObject.Find(objectName).transform.localPosition.z;
        }

        static AnimationState FirstState(string objectName)
        {
            return GameUtil.ScanAnimationStates(GameObject.Find(objectName).GetComponent<Animation>());
        }

        public static float AnimationSpeed(string objectName) { return FirstState(objectName).speed; }
        public static float AnimationTime(string objectName) { return FirstState(objectName).time; }

        // The spinner's cycle at a phase and speed.
        public static void SetSpin(string objectName, float time, float speed)
        {
            PuzzleItemHoldToStop spinner = GameObject.Find(objectName).GetComponent<PuzzleItemHoldToStop>();
            FirstState(objectName).time = time;
            spinner.speed = speed;
        }
    }
}
