using OrdelEngine;

namespace OrdelTests
{
    // The knob base with nothing of its own but optional end stops, logging
    // its wake and rest hooks.
    public class ProbeKnob : PuzzleItemSecondBase
    {
        public bool useStops;
        public float lowerBound;
        public float upperBound = 90f;

        public override void OnWake()
        {
            Log.Add(name + " wakes");
        }

        public override void OnRest()
        {
            Log.Add(name + " rests");
        }

        public override float ExtraSpin()
        {
            return useStops ? Stops(lowerBound, upperBound) : 0f;
        }
    }

    // What the knob tests do to the rotating items of KnobRoom.
    public static class KnobCases
    {
        static PuzzleItemSecondBase Knob(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemSecondBase>();
        }

        // Awake and turning at the velocity, from the angle and whole turns given.
        public static void Spin(string name, float velocity)
        {
            PuzzleItemSecondBase knob = Knob(name);
            knob.enabled = true;
            knob.restTimer = 0f;
            knob.velocity = velocity;
        }

        public static void Place(string name, float angle, int wholeTurns)
        {
            PuzzleItemSecondBase knob = Knob(name);
            knob.ResetRotation();
            knob.transform.RotateAround(knob.GetPivotPosition(), knob.GetWorldAxis(), angle);
            knob.angle = angle;
            knob.wholeTurns = wholeTurns;
            knob.velocity = 0f;
            knob.previousVelocity = 0f;
        }

        public static string Angles(string name)
        {
            PuzzleItemSecondBase knob = Knob(name);
            return ItemCasesCommon.Text(knob.angle) + " " + knob.wholeTurns;
        }

        public static float ClockOffset(float hours) { return PuzzleItemClockKnob.IntoLastTwelveHours(hours); }
        public static void SetChecking(string name, bool value) { GameObject.Find(name).GetComponent<PuzzleItemClockKnob>().SetChecking(value); }

        // A hand's turn about its axis from where the scene set it.
        public static float HandTurn(string handName)
        {
            Transform hand = GameObject.Find(handName).transform;
            return GameUtil.GetTwistAngle(hand.localRotation, new Vector3(0f, 0f, -1f));
        }

        public static int NearestNotch(string name)
        {
            GameObject item = GameObject.Find(name);
            PuzzleItemNotchedDial dial = item.GetComponent<PuzzleItemNotchedDial>();
            return dial != null ? dial.NearestNotch() : item.GetComponent<PuzzleItemNotchedWheel>().NearestNotch();
        }

        static PuzzleItemNotchedWheel Wheel(string name) { return GameObject.Find(name).GetComponent<PuzzleItemNotchedWheel>(); }

        public static void SpinWheel(string name, float angle, float velocity)
        {
            PuzzleItemNotchedWheel wheel = Wheel(name);
            wheel.angle = angle;
            wheel.velocity = velocity;
            wheel.enabled = true;
        }

        // The wheel as a new load of the level has it (on its start notch,
        // unsolved, awake), given the record a run left: solved and settled,
        // or unsolved and turning. "notch, degrees turned from rest, awake".
        public static string RestoreWheel(string name, bool solved)
        {
            PuzzleItemNotchedWheel wheel = Wheel(name);
            PuzzleItemState saved = (PuzzleItemState)wheel.CaptureState();
            saved.latched = solved;
            saved.enabled = !solved;
            wheel.latched = false;
            wheel.velocity = 0f;
            wheel.angle = wheel.startNotch * 360f / wheel.notchCount;
            wheel.currentNotch = wheel.previousNotch = wheel.startNotch;
            wheel.transform.localRotation = Quaternion.AngleAxis(wheel.angle, wheel.axis) * wheel.restRotation;
            wheel.enabled = true;
            wheel.RestoreState(saved, 1);
            float turned = Quaternion.Angle(wheel.restRotation, wheel.transform.localRotation);
            return wheel.NearestNotch() + " " + Mathf.RoundToInt(turned) + " " + (wheel.enabled ? "awake" : "asleep");
        }

        public static float WheelAngle(string name) { return Wheel(name).angle; }
        public static float WheelVelocity(string name) { return Wheel(name).velocity; }
        public static void SetTurnFlag(string name, bool value) { GameObject.Find(name).GetComponent<DialPuzzleItem>().SetTurnFlag(value); }

        public static void SetPhase(string name, int phase) { GameObject.Find(name).GetComponent<PuzzleItemSelectorHub>().SetPhase(phase); }

        public static float Total(string name) { return Knob(name).GetTotalAngle(); }
        public static float Velocity(string name) { return Knob(name).velocity; }
        public static bool Awake(string name) { return Knob(name).enabled; }
        public static float LoopVolume(string name) { return Knob(name).loopSource.volume; }
        public static bool LoopPlaying(string name) { return Knob(name).loopSource.isPlaying; }

        // The knob's turn from its rest rotation about its world axis, in [-180, 180].
        public static float Turned(string name)
        {
            PuzzleItemSecondBase knob = Knob(name);
            Quaternion turn = knob.transform.localRotation * Quaternion.Inverse(knob.restRotation);
            return GameUtil.GetTwistAngle(turn, knob.axis.normalized);
        }

        // A finger down on the knob's face at the angle about its axis, at
        // the radius from its centre (the knob faces the camera).
        public static void GrabAt(string name, int finger, float degrees, float radius)
        {
            Vector3 at = FacePoint(name, degrees, radius);
            TouchDriver.DownOnReceiver(name, finger, at.x, at.y, at.z);
        }

        public static void MoveAround(string name, int finger, float degrees, float radius)
        {
            Vector3 at = FacePoint(name, degrees, radius);
            TouchDriver.MoveTo(finger, at.x, at.y, at.z);
        }

        // Any item facing the camera, about its own position.
        static Vector3 FacePoint(string name, float degrees, float radius)
        {
            GameObject item = GameObject.Find(name);
            Bounds bounds = item.collider.bounds;
            PuzzleItemSecondBase knob = item.GetComponent<PuzzleItemSecondBase>();
            Vector3 centre = knob != null ? knob.GetPivotPosition() : item.transform.position;
            float front = bounds.min.z;
            float r = degrees * 0.0174532924f;
            return new Vector3(centre.x + Mathf.Cos(r) * radius, centre.y + Mathf.Sin(r) * radius, front);
        }
    }
}
