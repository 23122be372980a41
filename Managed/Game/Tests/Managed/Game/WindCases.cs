using OrdelEngine;

namespace OrdelTests
{
    // What the wind-up and blend-shape tests do in WindRoom.
    public static class WindCases
    {
        static BlendShapeMesh Morph(string name)
        {
            return GameObject.Find(name).GetComponent<BlendShapeMesh>();
        }

        public static string Vertex(string name, int index)
        {
            return ItemCasesCommon.Text(Morph(name).workingMesh.vertices[index]);
        }

        public static void SetWeights(string name, float first, float second, float third)
        {
            BlendShapeMesh morph = Morph(name);
            morph.weights[0] = first;
            morph.weights[1] = second;
            morph.weights[2] = third;
            morph.Apply();
        }

        public static void SetFirstWeight(string name, float value) { Morph(name).firstWeight = value; }

        // The vertex moved by hand, as no rebuild would leave it.
        public static void Disturb(string name, int index)
        {
            Mesh mesh = Morph(name).workingMesh;
            Vector3[] vertices = mesh.vertices;
            vertices[index] = new Vector3(9f, 9f, 9f);
            mesh.vertices = vertices;
        }

        public static int Deltas(string name, int target)
        {
            BlendShapeMesh morph = Morph(name);
            return morph.deltaSets == null ? -1 : morph.deltaSets[target].deltas.Length;
        }

        public static float LiftedScale(string objectName) { return GameObject.Find(objectName).transform.localScale.y; }
        public static float Intensity(string objectName) { return GameObject.Find(objectName).GetComponent<Light>().intensity; }
        public static void Detach(string crank) { GameObject.Find(crank).SendMessage(PuzzleItemAnimationCrank.kHoldPoseMessage, null, SendMessageOptions.RequireReceiver); }
        public static bool Detached(string crank) { return GameObject.Find(crank).GetComponent<PuzzleItemValueAnimation>().holdPose; }
    }
}
