using OrdelEngine;

namespace OrdelTests
{
    // A touch router whose device acceleration and landscape turn the test sets.
    public class TiltHost : OverlayHost
    {
        public Vector3 acceleration;

        protected override void PollInput()
        {
        }

        public override Vector3 GetAcceleration()
        {
            return acceleration;
        }
    }

    // What the tests of TiltRoom do to its router and items.
    public static class TiltCases
    {
        static PuzzleItemTiltLevel Level(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemTiltLevel>();
        }

        public static void Tilt(float x, float y, float z, int landscape)
        {
            TiltHost host = (TiltHost)OverlayHost.instance;
            host.acceleration = new Vector3(x, y, z);
            host.landscapeOrientation = landscape;
        }

        public static void SetActive(string name, bool value) { Level(name).SetActive(value); }

        // The rotation the level leans to now, as "x y z w", its own rotation kept.
        public static string Target(string name)
        {
            PuzzleItemTiltLevel level = Level(name);
            Quaternion kept = level.transform.rotation;
            Quaternion target = level.TiltedRotation();
            level.transform.rotation = kept;
            return ItemCasesCommon.Text(target.x) + " " + ItemCasesCommon.Text(target.y) + " " +
                   ItemCasesCommon.Text(target.z) + " " + ItemCasesCommon.Text(target.w);
        }

        // The level resting leant by the angle whose cosine is given (about x).
        public static void RestAt(string name, float upDot)
        {
            PuzzleItemTiltLevel level = Level(name);
            level.restRotation = Quaternion.AngleAxis(Mathf.Acos(upDot) * 57.29578f, Vector3.right);
            level.transform.rotation = level.restRotation;
            level.tiltGain = 0f;
        }

        public static void InView(string name, bool value) { GameObject.Find(name).GetComponent<PuzzleItem>().SetInView(value); }

        public static void PlaceBead(string name, float x, float speed)
        {
            PuzzleItemTiltRail bead = GameObject.Find(name).GetComponent<PuzzleItemTiltRail>();
            bead.transform.position = new Vector3(x, bead.transform.position.y, bead.transform.position.z);
            bead.speed = speed;
        }

        public static float BeadX(string name) { return GameObject.Find(name).transform.position.x; }
        public static float BeadSpeed(string name) { return GameObject.Find(name).GetComponent<PuzzleItemTiltRail>().speed; }

        public static void EnterView(string name) { GameObject.Find(name).GetComponent<ViewPoint>().Enter(); }
        public static void ExitView(string name) { GameObject.Find(name).GetComponent<ViewPoint>().Exit(); }
        public static void Goggles(bool on) { global::Goggles.instance.on = on; }
        public static void MoveCamera(float x, float y, float z) { Camera.main.transform.position = new Vector3(x, y, z); }
        public static float CameraZ() { return Camera.main.transform.position.z; }
        public static bool Capturing() { return OverlayHost.instance.IsCapturing(); }
        public static void MakeFader() { ScreenFader.Create(); }

        public static float UpDot(string name)
        {
            return Vector3.Dot(GameObject.Find(name).transform.up, Vector3.up);
        }
    }
}
