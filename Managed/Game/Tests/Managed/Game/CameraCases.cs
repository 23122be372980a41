using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // The camera control of CameraRoom.
    public static class CameraCases
    {
        static ControlManagerBase Control
        {
            get { return GameObject.Find("Home Camera").GetComponent<ControlManagerBase>(); }
        }

        static string F(float value)
        {
            return value.ToString("0.###", CultureInfo.InvariantCulture);
        }

        public static float ScreenFieldOfView(float authored, float aspect)
        {
            return ControlManagerBase.ScreenFieldOfView(authored, aspect);
        }

        public static void Activate()
        {
            ControlManagerBase control = Control;
            control.SetActive(true);
            control.onSingleTouch = touch => Log.Add("double tap " + touch.fingerId);
            control.onGesture = (spread, first, second) => Log.Add("gesture " + F(spread));
            ControlManagerBase.SetInputEnabled(true);
        }

        public static void SetVelocities(float yaw, float pitch)
        {
            Control.yawVelocity = yaw;
            Control.pitchVelocity = pitch;
        }

        public static float Yaw() { return Control.yawVelocity; }
        public static float Pitch() { return Control.pitchVelocity; }
        public static int State() { return Control.state; }
        public static float PanLength() { return Control.panOffset.magnitude; }
        public static float OrbitDistance() { return Control.orbitDistance; }
        public static string Target() { return Control.viewTarget != null ? Control.viewTarget.name : "none"; }
        public static bool FocusOn() { return Control.GetComponent<DepthFocusEffect>().enabled; }
        public static float FocusValue() { return Control.GetComponent<DepthFocusEffect>().param2; }
        public static void SetInput(bool enabled) { ControlManagerBase.SetInputEnabled(enabled); }

        public static void MoveToView(string view, bool instant, bool alternate)
        {
            Control.MoveToView(GameObject.Find(view).camera, instant, alternate);
        }

        public static void PlayTransition(string rig, string target, bool followRig)
        {
            Control.PlayTransition(GameObject.Find(rig).camera, GameObject.Find(target).camera, "Swoop",
                                   () => Log.Add("transition done"), followRig, false);
        }

        public static void ClearTarget() { Control.ClearTarget(); }

        // The camera's distance from the box and how far its forward is from
        // looking at it, in degrees.
        public static string Aim()
        {
            Transform t = Control.transform;
            Vector3 toBox = -t.position;
            return F(t.position.magnitude) + " " + F(Vector3.Angle(t.forward, toBox));
        }

        public static string Position()
        {
            Vector3 p = Control.transform.position;
            return F(p.x) + " " + F(p.y) + " " + F(p.z);
        }

        // Where the camera stands and looks, to the thousandth.
        public static string Place()
        {
            Transform t = Control.transform;
            Vector3 f = t.forward;
            return Position() + " looking " + F(f.x) + " " + F(f.y) + " " + F(f.z);
        }

        public static string PositionOf(string name)
        {
            Vector3 p = GameObject.Find(name).transform.position;
            return F(p.x) + " " + F(p.y) + " " + F(p.z);
        }

        public static float DistanceTo(string name)
        {
            return (Control.transform.position - GameObject.Find(name).transform.position).magnitude;
        }

        // The slide's goal: its distance from the home pivot (the box).
        public static float GoalRadius()
        {
            return Control.slideGoalPosition.magnitude;
        }

        public static void Reset()
        {
            ControlManagerBase control = Control;
            control.ClearTarget();
            control.state = ControlManagerBase.kFree;
            control.transform.position = new Vector3(0f, 0f, -10f);
            control.transform.rotation = Quaternion.identity;
            control.yawVelocity = 0f;
            control.pitchVelocity = 0f;
            control.panOffset = Vector3.zero;
            control.pinchStartDistance = 0f;
            control.lastTapTime = -10f;
            control.hasHomePlace = false;
            ControlManagerBase.SetInputEnabled(true);
        }
    }
}
