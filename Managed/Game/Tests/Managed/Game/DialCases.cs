using OrdelEngine;

namespace OrdelTests
{
    // What the free dial's and the crank's tests do to them.
    public static class DialCases
    {
        static PuzzleItemFreeDial Dial(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemFreeDial>();
        }

        static PuzzleItemCrank Crank(string name)
        {
            return GameObject.Find(name).GetComponent<PuzzleItemCrank>();
        }

        // Turned to the angle, at rest.
        public static void PlaceDial(string name, float angle)
        {
            PuzzleItemFreeDial dial = Dial(name);
            Vector3 pivot = dial.pivot != null ? dial.pivot.position : dial.transform.position;
            dial.transform.RotateAround(pivot, dial.transform.rotation * dial.axis, angle - dial.angle);
            dial.angle = angle;
            dial.velocity = 0f;
        }

        public static void SpinDial(string name, float velocity) { Dial(name).velocity = velocity; }
        public static float DialVelocity(string name) { return Dial(name).velocity; }
        public static float DialAngle(string name) { return Dial(name).angle; }

        // The crank at the angle and the load at the travel, awake, at the velocities.
        public static void PlaceCrank(string name, float angle, float travel, float crankVelocity, float loadVelocity)
        {
            PuzzleItemCrank crank = Crank(name);
            crank.transform.RotateAround(crank.transform.position, crank.transform.rotation * crank.axis, angle - crank.crankAngle);
            crank.crankAngle = angle;
            crank.load.position += crank.loadDirection * (travel - crank.loadTravel);
            crank.loadTravel = travel;
            crank.crankVelocity = crankVelocity;
            crank.loadVelocity = loadVelocity;
            crank.restTimer = 0f;
            crank.enabled = true;
        }

        public static string CrankMotion(string name)
        {
            PuzzleItemCrank crank = Crank(name);
            return ItemCasesCommon.Text(crank.crankAngle) + " " + ItemCasesCommon.Text(crank.crankVelocity) + " " +
                   ItemCasesCommon.Text(crank.loadTravel) + " " + ItemCasesCommon.Text(crank.loadVelocity);
        }

        // The load's offset from where the scene put it, along its line.
        public static float LoadOffset(string name)
        {
            PuzzleItemCrank crank = Crank(name);
            return Vector3.Dot(crank.load.localPosition - crank.loadStart, crank.loadDirection);
        }
    }
}
