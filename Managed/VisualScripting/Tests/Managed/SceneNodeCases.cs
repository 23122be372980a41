using System;
using OrdelEngine;

namespace OrdelTests
{
    // Camera and debugging, material, game-object and scene-query nodes.
    public static class SceneNodeCases
    {
        private const string ShaderText =
            "Shader \"Plain\" { Properties { _Color (\"Main Color\", Color) = (1,1,1,1) } SubShader { Pass { Color [_Color] } } }";

        private static Material NewMaterial(string name)
        {
            Material material = new Material(ShaderText);
            material.name = name;
            return material;
        }

        private static GameObject WithCamera(string name, bool listener)
        {
            GameObject gameObject = Make.Object(name);
            gameObject.AddComponent<Camera>();
            if (listener)
                gameObject.AddComponent<AudioListener>();
            return gameObject;
        }

        // Switching to a camera without a listener leaves the listeners; with
        // one, it becomes the only enabled listener.
        public static string SwitchCamera()
        {
            GameObject a = WithCamera("A", true), b = WithCamera("B", false), c = WithCamera("C", true);
            SwitchCameraNode node = new SwitchCameraNode();
            node.Execute(a, b, true);
            string first = State(a, b, c);
            node.Execute(b, c, true);
            new SetCameraDepthNode().Execute(c, 4f);
            return first + " " + State(a, b, c) + " " + c.camera.depth;
        }

        private static string State(params GameObject[] objects)
        {
            string text = "";
            for (int i = 0; i < objects.Length; ++i)
            {
                AudioListener listener = objects[i].GetComponent<AudioListener>();
                text += (objects[i].camera.enabled ? "C" : "c") + (listener == null ? "-" : listener.enabled ? "L" : "l");
            }
            return text;
        }

        // Inputs of 0 keep the angles; a reversed range is not applied.
        public static string OrbitCamera()
        {
            GameObject eye = Make.Object("Eye");
            OrbitCameraNode node = new OrbitCameraNode();
            Vector3 centre = new Vector3(1f, 0f, 0f);
            node.Execute(eye.transform, centre, 2f, 10f, 0f, 1f, 1f, true, 10f, 5f, -90f, 90f);
            string first = Make.V(eye.transform.position);
            node.Execute(eye.transform, centre, 2f, 0f, 0f, 1f, 1f, true, 10f, 5f, -90f, 90f);
            string second = Make.V(eye.transform.position);
            node.Execute(eye.transform, centre, 2f, 50f, 0f, 1f, 1f, true, 0f, 45f, -90f, 90f);
            return first + " " + second + " " + Make.V(eye.transform.position) + " "
                   + Make.Outcome(delegate { node.Execute(null, centre, 2f, 0f, 0f, 1f, 1f, false, 0f, 0f, 0f, 0f); });
        }

        public static string DebugNodes()
        {
            LogBreakpointNode breakpoint = new LogBreakpointNode();
            bool before = breakpoint.Done;
            float time;
            breakpoint.Execute("here", out time);
            LogObjectsNode logger = new LogObjectsNode();
            logger.Execute("<", new object[0], ">");
            logger.Execute("<", new object[] { 1, null, "x" }, ">");
            return before + " " + breakpoint.Done + " " + time;
        }

        // Two materials added to one: three, the new ones copies; then a
        // colour by slot, a removal, a replacement and the info of each slot.
        public static string Materials()
        {
            GameObject box = Make.Object("Box");
            MeshRenderer renderer = box.AddComponent<MeshRenderer>();
            renderer.materials = new Material[] { NewMaterial("Base") };
            Material red = NewMaterial("Red"), blue = NewMaterial("Blue");
            int last;
            new AddMaterialNode().Execute(new GameObject[] { box, null }, new Material[] { red, null, blue }, out last);
            Color before = box.renderer.materials[1].color;
            red.color = Color.green;
            string added = last + " " + Slots(box) + " " + (box.renderer.materials[1].color == before);
            int none;
            new AddMaterialNode().Execute(new GameObject[] { box }, new Material[0], out none);
            new SetMaterialColorNode().Execute(new GameObject[] { box }, Color.red, 1);
            string coloured = box.renderer.materials[1].color.ToString();
            new RemoveMaterialNode().Execute(new GameObject[] { box, null }, 0);
            new SetMaterialNode().Execute(new GameObject[] { box }, 1, NewMaterial("Green"));
            new AssignMaterialNode().Execute(new GameObject[] { box }, NewMaterial("Gold"), 0);
            Material material;
            Color color;
            string name;
            new GetMaterialInfoNode().Execute(box, 0, out material, out color, out name);
            string info = name.Replace(" (Instance)", "") + " " + (material == box.renderer.materials[0]);
            new GetMaterialInfoNode().Execute(box, 2, out material, out color, out name);
            return added + " " + none + " " + coloured + " | " + Slots(box) + " | " + info + " | " + (material == null) + " " + color + " [" + name + "]";
        }

        private static string Slots(GameObject gameObject)
        {
            Material[] slots = gameObject.renderer.materials;
            string text = "";
            for (int i = 0; i < slots.Length; ++i)
                text += (i != 0 ? "," : "") + slots[i].name.Replace(" (Instance)", "").Replace(" (Copy)", "");
            return text;
        }

        // Out-of-range slots, a missing renderer, empty entries and a missing
        // material: logs, and nothing thrown into the graph.
        public static string MaterialFailures()
        {
            GameObject box = Make.Object("Box");
            box.AddComponent<MeshRenderer>().materials = new Material[] { NewMaterial("Only") };
            GameObject bare = Make.Object("Bare");
            GameObject[] targets = { box, bare };
            return Make.Outcome(delegate
            {
                new AssignMaterialNode().Execute(new GameObject[] { box, null }, NewMaterial("X"), 1);
                new RemoveMaterialNode().Execute(targets, -1);
                new SetMaterialNode().Execute(targets, 0, null);
                new SetMaterialColorNode().Execute(new GameObject[] { bare, box }, Color.red, 0);
                new SetShaderNode().Execute(null, null);
                Material material;
                Color color;
                string name;
                new GetMaterialInfoNode().Execute(bare, 0, out material, out color, out name);
                new GetMaterialInfoNode().Execute(null, 0, out material, out color, out name);
            }) + " " + Slots(box) + " " + box.renderer.materials[0].color;
        }

        // Layers from masks, recursive or not.
        public static string Layers()
        {
            GameObject root = Make.Object("Root");
            GameObject child = Make.Child("Child", root);
            SetLayerNode node = new SetLayerNode();
            node.Execute(new GameObject[] { root }, 8, false);
            string first = root.layer + "/" + child.layer;
            node.Execute(new GameObject[] { root }, 12, true);
            string second = root.layer + "/" + child.layer;
            node.Execute(new GameObject[] { root, null }, 0, true);
            return first + " " + second + " " + root.layer + "/" + child.layer;
        }

        // Suffixes dropped from class names; a name of no class logs and the
        // rest are still added.
        public static string AddComponents()
        {
            GameObject target = Make.Object("Target");
            new AddComponentNode().Execute(new GameObject[] { target, null },
                                           new string[] { "NoSuchClass", "BoxCollider.js", null, "", "AudioSource" });
            new DestroyComponentNode().Execute(new GameObject[] { target }, new string[] { "AudioSource", "Light" }, 0f);
            return (target.GetComponent<BoxCollider>() != null) + " " + (target.GetComponent<AudioSource>() != null);
        }

        public static string AddedComponentsGone()
        {
            GameObject target = GameObject.Find("Target");
            return (target.GetComponent<BoxCollider>() != null) + " " + (target.GetComponent<AudioSource>() != null);
        }

        public static string Hierarchy()
        {
            GameObject parent = Make.Object("Parent", 1f, 0f, 0f);
            GameObject child = Make.Object("Child", 5f, 0f, 0f);
            AttachNode attach = new AttachNode();
            attach.Execute(null, child, true, Vector3.zero, true, new Vector3(0f, 90f, 0f));
            string untouched = (child.transform.parent == null) + " " + Make.V(child.transform.position);
            attach.Execute(parent, child, true, new Vector3(0f, 2f, 0f), true, new Vector3(0f, 90f, 0f));
            string attached = child.transform.parent.name + " " + Make.V(child.transform.position) + " "
                              + Make.V(child.transform.eulerAngles);
            new SetParentNode().Execute(new GameObject[] { child, null }, null);
            string detached = (child.transform.parent == null).ToString();
            new SetParentNode().Execute(new GameObject[] { child }, parent);
            new DetachChildrenNode().Execute(new GameObject[] { parent, null });
            new SetNameNode().Execute(child, "Renamed");
            string missing = Make.Outcome(delegate { new SetNameNode().Execute(null, "x"); });
            return untouched + " | " + attached + " | " + detached + " " + (child.transform.parent == null) + " "
                   + child.name + " " + missing;
        }

        public static string Creation()
        {
            GameObject made, primitive, named;
            new CreateGameObjectNode().Execute("Made", new Vector3(1f, 2f, 3f), out made);
            new CreatePrimitiveNode().Execute("", (int)PrimitiveType.Cube, Vector3.one, out primitive);
            new CreatePrimitiveNode().Execute("Ball", (int)PrimitiveType.Sphere, Vector3.zero, out named);
            return made.name + " " + Make.V(made.transform.position) + " " + primitive.name + " "
                   + Make.V(primitive.transform.position) + " " + named.name;
        }

        // Destroyed at once for a delay of zero or below, else after it.
        public static string Destroy()
        {
            GameObject[] targets = { Make.Object("Now"), Make.Object("Below"), Make.Object("Later"), null };
            new DestroyNode().Execute(new GameObject[] { targets[0], null }, 0f);
            new DestroyNode().Execute(new GameObject[] { targets[1] }, -1f);
            new DestroyNode().Execute(new GameObject[] { targets[2] }, 0.5f);
            return Alive();
        }

        public static string Alive()
        {
            string[] names = { "Now", "Below", "Later" };
            string text = "";
            for (int i = 0; i < names.Length; ++i)
                text += GameObject.Find(names[i]) != null ? "1" : "0";
            return text;
        }

        // Parent P with children A (with A1) and B.
        private static GameObject Family()
        {
            GameObject p = Make.Object("P");
            GameObject a = Make.Child("A", p);
            Make.Child("A1", a);
            Make.Child("B", p);
            return p;
        }

        public static string Queries()
        {
            GameObject p = Family();
            GameObject lonely = Make.Object("Lonely");
            GameObject first;
            GameObject[] array;
            int count;
            GetChildrenNode children = new GetChildrenNode();
            string before = children.Out + "";
            children.Execute(lonely, true, out first, out array, out count);
            string empty = count + " " + Make.Names(array) + " " + (first == null) + " " + children.Found + " "
                           + children.NotFound + " " + children.Out;
            children.Execute(p, false, out first, out array, out count);
            string direct = Make.Names(array);
            children.Execute(p, true, out first, out array, out count);
            string all = Make.Names(array) + " " + first.name;
            GetChildrenByNameNode byName = new GetChildrenByNameNode();
            byName.Execute(p, "", 2, true, out first, out array, out count);
            string none = Make.Names(array);
            byName.Execute(p, "", 1, false, out first, out array, out count);
            string contains = Make.Names(array);
            byName.Execute(p, "A1", 0, true, out first, out array, out count);
            string deep = Make.Names(array);
            children.Execute(null, true, out first, out array, out count);
            string missing = Make.Names(array) + " " + count;
            return before + " | " + empty + " | " + direct + " " + all + " | " + none + " " + contains + " " + deep
                   + " | " + missing;
        }

        public static string Readings()
        {
            GameObject p = Family();
            GameObject a = GameObject.Find("A");
            a.transform.localScale = new Vector3(2f, 3f, 4f);
            a.transform.localPosition = new Vector3(0f, 1f, 0f);
            p.transform.position = new Vector3(0f, 0f, 5f);
            GameObject found;
            FindGameObjectNode find = new FindGameObjectNode();
            find.Execute("Nobody", out found);
            string nobody = (found == null) + " " + find.Found;
            float distance, nullDistance;
            new GetDistanceNode().Execute(p, a, out distance);
            new GetDistanceNode().Execute(p, null, out nullDistance);
            Vector3 scale;
            float x, y, z;
            new GetScaleNode().Execute(a, out scale, out x, out y, out z);
            GameObject parent, noParent;
            new GetParentNode().Execute(a, out parent);
            new GetParentNode().Execute(p, out noParent);
            Vector3 position, euler, forward, up, right;
            Quaternion rotation;
            new GetTransformInfoNode().Execute(a, true, out position, out rotation, out euler, out forward, out up, out right);
            string local = Make.V(position);
            new GetTransformInfoNode().Execute(a, false, out position, out rotation, out euler, out forward, out up, out right);
            string name;
            new GetNameNode().Execute(null, out name);
            IsActiveNode active = new IsActiveNode();
            active.Execute(a);
            string activeA = active.Active + "/" + active.Inactive;
            active.Execute(null);
            IsComponentEnabledNode enabled = new IsComponentEnabledNode();
            enabled.Execute(a, "AudioSource");
            string missingComponent = enabled.Enabled + "/" + enabled.Disabled;
            a.AddComponent<AudioSource>();
            enabled.Execute(a, "AudioSource");
            return nobody + " " + Make.F(distance) + " " + nullDistance + " " + Make.V(scale) + " " + x + y + z + " "
                   + parent.name + " " + (noParent == null) + " " + local + " " + Make.V(position) + " [" + name + "] "
                   + activeA + " " + active.Active + " " + missingComponent + " " + enabled.Enabled;
        }
    }
}
