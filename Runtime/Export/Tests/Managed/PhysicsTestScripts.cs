using System;
using System.Collections.Generic;
using OrdelEngine;
using Object = OrdelEngine.Object;

namespace OrdelTests
{
    public static class PhysicsLog
    {
        public static List<string> Lines = new List<string>();
        public static string Take()
        {
            string text = string.Join(" | ", Lines.ToArray());
            Lines.Clear();
            return text;
        }
    }

    // Writes what its collision messages carry.
    public class CollisionProbe : MonoBehaviour
    {
        void OnCollisionEnter(Collision collision)
        {
            PhysicsLog.Lines.Add(name + " hit " + collision.collider.name + " body " +
                                 (collision.rigidbody == null ? "none" : collision.rigidbody.name) +
                                 string.Format(" v {0:F0} n {1:F0} contacts {2}", collision.relativeVelocity.y,
                                               collision.contacts[0].normal.y, collision.contacts.Length > 0 ? "yes" : "no") +
                                 " this " + collision.contacts[0].thisCollider.name);
        }
    }

    // Writes every shape its controller touches.
    public class HitProbe : MonoBehaviour
    {
        void OnControllerColliderHit(ControllerColliderHit hit)
        {
            PhysicsLog.Lines.Add("hit " + hit.collider.name + string.Format(" n {0:F0}", hit.normal.y) +
                                 " by " + hit.controller.name);
        }
    }

    public static class PhysicsCases
    {
        static readonly float Far = float.PositiveInfinity;

        public static string Raycasts(Ray down)
        {
            RaycastHit hit;
            bool zero = Physics.Raycast(new Vector3(0, 10, 0), Vector3.zero, out hit, Far, -1);
            RaycastHit[] none = Physics.RaycastAll(new Vector3(0, 10, 0), Vector3.zero, Far, -1);
            RaycastHit unit, scaled;
            Physics.Raycast(new Vector3(0, 10, 0), new Vector3(0, -1, 0), out unit, Far, -1);
            Physics.Raycast(new Vector3(0, 10, 0), new Vector3(0, -5, 0), out scaled, Far, -1);
            RaycastHit[] all = Physics.RaycastAll(down, Far, -1);
            bool test = Physics.Raycast(down, Far, 0);
            return string.Format("{0} {1} {2} | {3:F2} {4:F2} {5} {6} {7} | {8} {9} {10}", zero,
                                 hit.collider == null ? "null" : "set", none.Length, unit.distance, scaled.distance,
                                 unit.collider.name, unit.rigidbody == null ? "none" : "body",
                                 unit.transform == unit.collider.transform, all.Length, all[0].collider.name, test);
        }

        public static string Sweeps()
        {
            RaycastHit hit;
            bool found = Physics.SphereCast(new Vector3(0, 10, 0), 0f, Vector3.down, out hit, Far);
            return string.Format("{0} {1} {2:F2}", found, hit.collider.name, hit.distance);
        }

        public static string Layers()
        {
            Physics.IgnoreLayerCollision(3, 40, true);
            Physics.IgnoreLayerCollision(8, 9, true);
            string text = Physics.GetIgnoreLayerCollision(9, 8) + " " + Physics.GetIgnoreLayerCollision(3, 40);
            Physics.IgnoreLayerCollision(8, 9, false);
            Physics.gravity = new Vector3(0, -1, 0);
            text += " " + Physics.gravity.y;
            Physics.gravity = new Vector3(0, -9.81f, 0);
            return text;
        }

        public static string Components(Ray down)
        {
            GameObject ball = GameObject.Find("Ball");
            Rigidbody body = ball.rigidbody;
            body.velocity = new Vector3(0, 2, 0);
            body.AddForce(new Vector3(0, 0, 3), ForceMode.VelocityChange);
            string text = string.Format("{0:F0} {1:F0} {2}", body.velocity.y, body.velocity.z,
                                        ball.collider.attachedRigidbody == body);
            BoxCollider box = GameObject.Find("Floor").GetComponent<BoxCollider>();
            box.size = new Vector3(2, 4, 6);
            text += string.Format(" | {0:F0} {1:F0} {2:F0}", box.extents.x, box.extents.y, box.extents.z);
            text += " " + box.enabled;
            RaycastHit hit;
            text += " " + box.Raycast(down, out hit, Far) + " " + (hit.collider == box);
            box.enabled = false;
            text += " " + box.Raycast(down, out hit, Far) + " " + (hit.collider == null);
            text += string.Format(" | {0:F1}", box.bounds.extents.x);
            box.enabled = true;
            return text;
        }

        public static string Destroyed()
        {
            Rigidbody body = GameObject.Find("Ball").rigidbody;
            Object.DestroyImmediate(body);
            try
            {
                Vector3 v = body.velocity;
                return "no exception " + v;
            }
            catch (NullReferenceException e)
            {
                return "NullReferenceException|" + e.Message + "|";
            }
        }

        public static int Move(GameObject player, Vector3 motion)
        {
            return (int)player.GetComponent<CharacterController>().Move(motion);
        }
    }
}
