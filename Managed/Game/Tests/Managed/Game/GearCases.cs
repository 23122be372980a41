using OrdelEngine;

namespace OrdelTests
{
    // What the gear tests do to the train of GearRoom.
    public static class GearCases
    {
        static ItemRegistrationHelper Part(string name)
        {
            return GameObject.Find(name).GetComponent<ItemRegistrationHelper>();
        }

        static Gear GearOf(string name)
        {
            return GameObject.Find(name).GetComponent<Gear>();
        }

        // As a driving part turns one: asked how far it can go, then turned that far.
        public static float Drive(string name, float teeth)
        {
            ItemRegistrationHelper part = Part(name);
            float carried = part.Limit(teeth);
            part.Turn(carried);
            return carried;
        }

        public static float Position(string name) { return GearOf(name).position; }
        public static void SetPosition(string name, float position) { GearOf(name).position = position; }
        public static float Fraction(string name) { return GameObject.Find(name).GetComponent<GearRack>().fraction; }
        public static void SetEngaged(string name, bool value) { Part(name).SetEngaged(value); }
        public static void Align(string name, string target) { GearOf(name).SetAlignTarget(GearOf(target)); }
        public static bool Aligning(string name) { return GearOf(name).alignTarget != null; }

        // The gear's turn about its axis from where the scene set it.
        public static float Turned(string name)
        {
            Gear gear = GearOf(name);
            Quaternion turn = gear.transform.localRotation * Quaternion.Inverse(gear.initialLocalRotation);
            return GameUtil.GetTwistAngle(turn, gear.axis.normalized);
        }

        public static void SetRegistered(string name, bool value) { ItemRegistrationHelper.SetRegistered(Part(name), value); }

        // The gear's record with no number for its rotation and position, restored.
        public static void RestoreNaN(string name)
        {
            Gear gear = GearOf(name);
            GearState saved = (GearState)gear.CaptureState();
            saved.localRotation = new Quaternion(float.NaN, 0f, 0f, 1f);
            saved.position = float.NaN;
            gear.RestoreState(saved, 1);
        }
    }
}
