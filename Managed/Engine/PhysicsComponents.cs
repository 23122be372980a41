using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // Makes its game object a body of the physics simulation. Its calls are
    // described in Runtime/Export/Physics.bindings.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class Rigidbody : Component
    {
        public void AddForce(Vector3 force) { AddForce(force, ForceMode.Force); }
        public void AddRelativeForce(Vector3 force) { AddRelativeForce(force, ForceMode.Force); }
        public void AddTorque(Vector3 torque) { AddTorque(torque, ForceMode.Force); }
        public void AddRelativeTorque(Vector3 torque) { AddRelativeTorque(torque, ForceMode.Force); }
    }

    // The base of every collision shape.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Collider : Component
    {
        // This collider alone: true when the ray hits it within the distance.
        public bool Raycast(Ray ray, out RaycastHit hitInfo, float distance)
        {
            return Internal_Raycast(ray, out hitInfo, distance);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class BoxCollider : Collider
    {
        public Vector3 extents { get { return size * 0.5f; } }
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class SphereCollider : Collider
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class CapsuleCollider : Collider
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class MeshCollider : Collider
    {
    }

    // Moves its game object as an upright capsule that slides along walls.
    [StructLayout(LayoutKind.Sequential)]
    public sealed partial class CharacterController : Collider
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class ConstantForce : Behaviour
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public class Joint : Component
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class HingeJoint : Joint
    {
    }

    [StructLayout(LayoutKind.Sequential)]
    public sealed class PhysicMaterial : Object
    {
    }
}
