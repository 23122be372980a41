using System;
using OrdelEngine;

namespace OrdelTests
{
    // Game-object action, activation and component switching nodes.
    public static class ActionNodeCases
    {
        private static string Active(params GameObject[] objects)
        {
            string text = "";
            foreach (GameObject target in objects)
                text += target.active ? "1" : "0";
            return text;
        }

        // E, O and T: Event1, Out and Toggled raised.
        public static string Activation()
        {
            GameObject parent = Make.Object("Parent");
            GameObject child = Make.Child("Child", parent);
            child.active = false;
            SetActiveNode node = new SetActiveNode();
            string events = "";
            node.Event1 += delegate { events += "E"; };
            node.Out += delegate { events += "O"; };
            node.Toggled += delegate { events += "T"; };
            node.Activate(new[] { parent, null }, false);
            string activeParent = Active(parent, child);
            node.Deactivate(new[] { parent }, true);
            string objectOnly = Active(parent, child);
            node.Toggle(new[] { parent }, false);
            string toggled = Active(parent, child);
            node.Activate(new GameObject[0], false);
            GameObject.DestroyImmediate(parent);
            return string.Join(" ", new[] { activeParent, objectOnly, toggled, events });
        }

        public static string Components()
        {
            GameObject box = Make.Object("Box");
            MeshRenderer renderer = box.AddComponent<MeshRenderer>();
            Light light = box.AddComponent<Light>();
            box.AddComponent<BoxCollider>();
            SetRendererVisibilityNode node = new SetRendererVisibilityNode();
            int raised = 0;
            node.Out += delegate { raised++; };
            node.Hide(new[] { box, null }, new[] { "RENDERER", "Light", "BoxCollider", null, "Nothing" });
            string hidden = (renderer.enabled ? "1" : "0") + (light.enabled ? "1" : "0");
            node.Toggle(new[] { box }, new[] { "MeshRenderer" });
            string toggled = renderer.enabled ? "1" : "0";
            node.Show(new[] { box }, new[] { "light" });
            string lowerCaseClass = light.enabled ? "1" : "0";
            bool inverted;
            new InvertBoolNode().Execute(true, out inverted);
            GameObject.DestroyImmediate(box);
            return string.Join(" ", new[] { hidden, toggled, lowerCaseClass, raised.ToString(), inverted.ToString() });
        }

        public static string Placement()
        {
            GameObject origin = Make.Object("Origin");
            GameObject[] around = { Make.Object("Ahead", 0f, 0f, 5f), Make.Object("Right", 5f, 2f, 0f),
                                    Make.Object("Left", -5f, 0f, 0f), Make.Object("Behind", 0f, 0f, -5f),
                                    Make.Object("Same") };
            string yaws = "";
            foreach (GameObject target in around)
            {
                float angle;
                new GetYawToObjectNode().Execute(origin, target, out angle);
                yaws += Make.F(angle) + ",";
            }
            float none;
            new GetYawToObjectNode().Execute(origin, null, out none);
            GameObject goal = Make.Object("Goal", 1f, 2f, 3f);
            goal.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            GameObject mover = Make.Object("Mover");
            new MoveToObjectNode().Execute(new[] { mover }, null, true);
            string stayed = Make.V(mover.transform.position);
            new MoveToObjectNode().Execute(new[] { mover, null }, goal, true);
            string moved = Make.V(mover.transform.position) + Make.V(mover.transform.eulerAngles);
            new SetRandomScaleNode().Execute(new[] { mover, null }, 3f, 1f, 0f, 5f, 2f, 2f, false, true, false, false);
            string reversed = Make.V(mover.transform.localScale);
            new SetRandomScaleNode().Execute(new[] { mover }, 1f, 4f, 5f, 9f, 5f, 9f, false, true, false, true);
            Vector3 scale = mover.transform.localScale;
            bool uniform = scale.x == scale.y && scale.y == scale.z && scale.x >= 1f && scale.x <= 4f;
            new SetTagNode().Execute(new[] { mover, null }, "Player");
            new SetTagNode().Execute(new[] { mover }, "NoSuchTag");
            string tag = mover.tag;
            foreach (GameObject target in around)
                GameObject.DestroyImmediate(target);
            GameObject.DestroyImmediate(origin);
            GameObject.DestroyImmediate(goal);
            GameObject.DestroyImmediate(mover);
            return string.Join(" ", new[] { yaws + Make.F(none), stayed, moved, reversed, uniform.ToString(), tag });
        }

        // A missing body is warned about once per node; lists with absent entries are fine.
        public static string Forces()
        {
            AddForceNode force = new AddForceNode();
            GameObject bare = Make.Object("Bare");
            force.Execute(bare, 1f, 0f, 0f, 0f, false, ForceMode.Impulse);
            force.Execute(null, 1f, 0f, 0f, 0f, false, ForceMode.Impulse);
            GameObject body = Make.Object("Body");
            body.AddComponent<Rigidbody>();
            string pushed = Make.Outcome(() => force.Execute(body, 1f, 0f, 0f, 2f, true, ForceMode.VelocityChange));
            string particles = Make.Outcome(() => {
                new ParticleSystemControlNode().Play(new[] { bare, null }, true);
                new ParticleEmitterControlNode().StopEmitting(new[] { bare, null }, true);
                new KeepOnLoadNode().Execute(new GameObject[] { null });
            });
            GameObject.DestroyImmediate(bare);
            GameObject.DestroyImmediate(body);
            return pushed + " " + particles;
        }
    
        private static GameObject from, to, wall;

        // A wall on layer 8 between two objects; the casts run after a frame.
        public static string Wall()
        {
            from = Make.Object("From");
            to = Make.Object("To", 0f, 0f, 10f);
            wall = Make.Object("Wall", 0f, 0f, 5f);
            wall.AddComponent<BoxCollider>();
            wall.layer = 8;
            return "ok";
        }

        private static string Hit(LineCastNode node, GameObject hitObject, float distance, Vector3 point, Vector3 normal)
        {
            return (node.Obstructed ? "O" : "-") + (node.NotObstructed ? "n" : "") + ":" + Make.Names(new[] { hitObject }) +
                   ":" + Make.F(distance) + ":" + Make.V(point) + Make.V(normal);
        }

        public static string Casts()
        {
            GameObject hitObject;
            float distance;
            Vector3 point, normal;
            RaycastBetweenNode ray = new RaycastBetweenNode();
            ray.Execute(from, to, 1 << 8, true, true, out hitObject, out distance, out point, out normal);
            string included = Hit(ray, hitObject, distance, point, normal);
            ray.Execute(from, to, 1 << 8, false, false, out hitObject, out distance, out point, out normal);
            string excluded = Hit(ray, hitObject, distance, point, normal);
            ray.Execute(Vector3.zero, Vector3.zero, -1, true, false, out hitObject, out distance, out point, out normal);
            string same = Hit(ray, hitObject, distance, point, normal);
            ray.Execute(5, "x", -1, true, false, out hitObject, out distance, out point, out normal);
            string bad = Hit(ray, hitObject, distance, point, normal);
            SphereCastBetweenNode sphere = new SphereCastBetweenNode();
            sphere.Execute(new Vector3(0.9f, 0f, 0f), new Vector3(0.9f, 0f, 10f), 0.5f, true, 1 << 8, false, out hitObject,
                           out distance, out point, out normal);
            string swept = Hit(sphere, hitObject, distance, point, normal).Substring(0, 7);
            sphere.Execute(null, to, 0.5f, false, 0, false, out hitObject, out distance, out point, out normal);
            RaycastFromMouseNode mouse = new RaycastFromMouseNode();
            mouse.Execute(null, 0f, -1, true, false, out hitObject, out distance, out point, out normal);
            string noCamera = Hit(mouse, hitObject, distance, point, normal);
            GameObject.DestroyImmediate(from);
            GameObject.DestroyImmediate(to);
            GameObject.DestroyImmediate(wall);
            return string.Join(" ", new[] { included, excluded, same, bad, swept, noCamera });
        }

        public static string Bodies()
        {
            GameObject body = Make.Object("Body");
            body.AddComponent<Rigidbody>();
            GameObject bare = Make.Object("Bare");
            new SetVelocityNode().Execute(new[] { null, bare, body }, new Vector3(0f, 2f, 0f));
            Vector3 velocity, none;
            float speed, noSpeed;
            new GetVelocityNode().Execute(body, out velocity, out speed);
            new GetVelocityNode().Execute(bare, out none, out noSpeed);
            AddTorqueNode torque = new AddTorqueNode();
            torque.Execute(bare, Vector3.one, 0f, false, ForceMode.Force);
            torque.Execute(null, Vector3.one, 0f, false, ForceMode.Force);
            string pushed = Make.Outcome(() => {
                torque.Execute(body, Vector3.one, 0f, false, ForceMode.Impulse);
                new AddRelativeForceNode().Execute(body, Vector3.one, 2f, true, ForceMode.Force);
                new AddRelativeTorqueNode().Execute(body, Vector3.one, 2f, true, ForceMode.Force);
            });
            Rigidbody found;
            new GetRigidbodyNode().Execute(null, out found);
            Vector3 gravity, before;
            new GetGravityNode().Execute(out before);
            new SetGravityNode().Execute(new Vector3(0f, -1f, 0f));
            new GetGravityNode().Execute(out gravity);
            new SetGravityNode().Execute(before);
            new IgnoreLayerCollisionNode().Execute(8, 9, true);
            bool ignored, reversed, itself;
            new GetIgnoreLayerCollisionNode().Execute(9, 8, out reversed);
            new GetIgnoreLayerCollisionNode().Execute(8, 9, out ignored);
            new IgnoreLayerCollisionNode().Execute(8, 9, false);
            new IgnoreLayerCollisionNode().Execute(4, 4, true);
            new GetIgnoreLayerCollisionNode().Execute(4, 4, out itself);
            new IgnoreCollisionNode().Execute(body, null, true);
            IntFloats packed;
            new PackIntFloatsNode().Execute(2, 1.5f, 0.25f, 10f, out packed);
            GameObject.DestroyImmediate(body);
            GameObject.DestroyImmediate(bare);
            return ValueNodeCases.J(velocity, speed, none, noSpeed, pushed, found == null, gravity, ignored, reversed,
                                    itself, packed.Number, packed.First, packed.Second, packed.Third);
        }

        public static string RenderSettingValues()
        {
            bool fog;
            float density;
            new SetFogEnabledNode().Execute(true);
            new SetFogEnabledNode().Execute(false);
            new GetFogEnabledNode().Execute(out fog);
            new SetFogDensityNode().Execute(0.25f);
            new GetFogDensityNode().Execute(out density);
            string material = Make.Outcome(() => new SetMaterialFloatNode().Execute(null, "_Shininess", 1f));
            return ValueNodeCases.J(fog, density, material);
        }

        private static SpawnResourceAtObjectNode spawner;
        private static int spawned;

        public static int MakeSpawnable()
        {
            GameObject crate = Make.Object("Crate");
            return crate.GetInstanceID();
        }

        // Spawned comes on the next Update, once for two spawns.
        public static string Spawn()
        {
            spawner = new SpawnResourceAtObjectNode();
            spawned = 0;
            spawner.Spawned += delegate { spawned++; };
            GameObject point = Make.Object("Point", 1f, 2f, 3f);
            GameObject instance, second, none;
            int id, secondId, noneId;
            spawner.Execute("Crate", "\\Assets/Resources\\Props/", point, "Spawned", 0f, 1f, 0f, out instance, out id);
            spawner.Execute("/Crate/", "Props", point, "", 0f, 0f, 0f, out second, out secondId);
            new SpawnResourceNode().Execute("Missing", "", 0f, 0f, 0f, 0f, 0f, 0f, 1f, "x", out none, out noneId);
            string text = ValueNodeCases.J(instance.name, instance.transform.position, id == instance.GetInstanceID(),
                                           second != null, none == null, noneId, spawned);
            GameObject.DestroyImmediate(point);
            return text;
        }

        public static string SpawnStep()
        {
            spawner.Update();
            return spawned.ToString();
        }

        // A level that does not exist is an error: Loaded never comes.
        public static string MissingLevels()
        {
            int loaded = 0;
            LoadLevelNode byName = new LoadLevelNode();
            byName.Loaded += delegate { loaded++; };
            byName.Execute("NoSuchLevel", true, true);
            byName.Execute("NoSuchLevel", false, false);
            byName.Update();
            LoadLevelByIndexNode byIndex = new LoadLevelByIndexNode();
            byIndex.Loaded += delegate { loaded++; };
            byIndex.Execute(99, true, true);
            byIndex.Execute(-1, true, false);
            byIndex.Update();
            return loaded.ToString();
        }
    }
}
