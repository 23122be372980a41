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
    }
}
