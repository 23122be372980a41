using System;
using OrdelEngine;

// Physics nodes: forces and torques on rigid bodies, velocities, the world
// gravity, collisions between objects and layers, and ray casts and sphere
// sweeps between points, through a screen point or the mouse.

// Pushes the target's rigid body: a scale of exactly 0 leaves the vector
// unscaled; without the mode flag the engine's default mode applies. No body
// (or no target) is a warning, once per node.
public abstract class RigidbodyPushNode : ActionNode
{
    private bool warned;

    protected void Push(GameObject target, Vector3 vector, float scale, bool useMode, ForceMode mode)
    {
        Rigidbody body = target != null ? target.rigidbody : null;
        if (NodeSupport.Missing(body, ref warned, GetType().Name + ": " + NodeSupport.NameOf(target) + " has no rigid body"))
            return;
        if (scale != 0f)
            vector *= scale;
        Apply(body, vector, useMode, mode);
    }

    protected abstract void Apply(Rigidbody body, Vector3 vector, bool useMode, ForceMode mode);
}

public class AddForceNode : RigidbodyPushNode
{
    public void Execute(GameObject target, float forceX, float forceY, float forceZ, float scale, bool useMode,
                        ForceMode mode)
    {
        Push(target, new Vector3(forceX, forceY, forceZ), scale, useMode, mode);
    }

    protected override void Apply(Rigidbody body, Vector3 force, bool useMode, ForceMode mode)
    {
        if (useMode)
            body.AddForce(force, mode);
        else
            body.AddForce(force);
    }
}

// The members taking the vector as one value.
public abstract class RigidbodyVectorNode : RigidbodyPushNode
{
    public void Execute(GameObject target, Vector3 vector, float scale, bool useMode, ForceMode mode)
    {
        Push(target, vector, scale, useMode, mode);
    }
}

public class AddRelativeForceNode : RigidbodyVectorNode
{
    protected override void Apply(Rigidbody body, Vector3 force, bool useMode, ForceMode mode)
    {
        if (useMode)
            body.AddRelativeForce(force, mode);
        else
            body.AddRelativeForce(force);
    }
}

public class AddRelativeTorqueNode : RigidbodyVectorNode
{
    protected override void Apply(Rigidbody body, Vector3 torque, bool useMode, ForceMode mode)
    {
        if (useMode)
            body.AddRelativeTorque(torque, mode);
        else
            body.AddRelativeTorque(torque);
    }
}

public class AddTorqueNode : RigidbodyVectorNode
{
    protected override void Apply(Rigidbody body, Vector3 torque, bool useMode, ForceMode mode)
    {
        if (useMode)
            body.AddTorque(torque, mode);
        else
            body.AddTorque(torque);
    }
}

public class GetRigidbodyNode : ActionNode
{
    public void Execute(GameObject target, out Rigidbody body) { body = target != null ? target.rigidbody : null; }
}

public class GetVelocityNode : ActionNode
{
    public void Execute(GameObject target, out Vector3 velocity, out float speed)
    {
        Rigidbody body = target != null ? target.rigidbody : null;
        velocity = body != null ? body.velocity : Vector3.zero;
        speed = velocity.magnitude;
    }
}

public class SetVelocityNode : ActionNode
{
    public void Execute(GameObject[] targets, Vector3 velocity)
    {
        foreach (GameObject target in NodeSupport.Items(targets))
        {
            Rigidbody body = target != null ? target.rigidbody : null;
            if (body != null)
                body.velocity = velocity;
        }
    }
}

public class GetGravityNode : ValueGetNode<Vector3>
{
    protected override Vector3 Read() { return Physics.gravity; }
}

public class SetGravityNode : ValueSetNode<Vector3>
{
    protected override void Write(Vector3 value) { Physics.gravity = value; }
}

// Nothing without both colliders.
public class IgnoreCollisionNode : ActionNode
{
    public void Execute(GameObject a, GameObject b, bool ignore)
    {
        Collider first = a != null ? a.collider : null;
        Collider second = b != null ? b.collider : null;
        if (first != null && second != null)
            Physics.IgnoreCollision(first, second, ignore);
    }
}

// A layer with itself is left alone (and never reported ignored).
public class IgnoreLayerCollisionNode : ActionNode
{
    public void Execute(int layer1, int layer2, bool ignore)
    {
        if (layer1 != layer2)
            Physics.IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

public class GetIgnoreLayerCollisionNode : ActionNode
{
    public void Execute(int layer1, int layer2, out bool ignored)
    {
        ignored = layer1 != layer2 && Physics.GetIgnoreLayerCollision(layer1, layer2);
    }
}

// An integer and three floats in one value.
public struct IntFloats
{
    public int Number;
    public float First;
    public float Second;
    public float Third;
}

public class PackIntFloatsNode : ActionNode
{
    public void Execute(int number, float first, float second, float third, out IntFloats value)
    {
        value.Number = number;
        value.First = first;
        value.Second = second;
        value.Third = third;
    }
}

// The first collider along a line: its object, distance, point and normal
// ((0, 1, 0) without a hit), and the two sockets.
public abstract class LineCastNode : LogicNode
{
    private bool obstructed;

    public bool Obstructed { get { return obstructed; } }
    public bool NotObstructed { get { return !obstructed; } }

    protected static readonly Vector3 NoHitNormal = new Vector3(0f, 1f, 0f);

    protected void Report(bool hit, RaycastHit record, out GameObject hitObject, out float distance, out Vector3 point,
                          out Vector3 normal)
    {
        obstructed = hit;
        hitObject = hit && record.collider != null ? record.collider.gameObject : null;
        distance = hit ? record.distance : 0f;
        point = hit ? record.point : Vector3.zero;
        normal = hit ? record.normal : NoHitNormal;
    }
}

// Start and end are game objects (their positions) or points; another kind
// of value is an error and the call casts nothing.
public abstract class BetweenCastNode : LineCastNode
{
    private Vector3 start = Vector3.zero;
    private Vector3 end = Vector3.zero;

    protected bool Resolve(object startValue, object endValue)
    {
        bool startOk = Point(startValue, ref start, "start");
        bool endOk = Point(endValue, ref end, "end");
        return startOk && endOk;
    }

    protected Vector3 From { get { return start; } }
    protected Vector3 Direction { get { return (end - start).normalized; } }
    protected float Length { get { return Vector3.Distance(start, end); } }

    private bool Point(object value, ref Vector3 point, string which)
    {
        GameObject target = value as GameObject;
        if (target != null)
        {
            point = target.transform.position;
            return true;
        }
        if (value is Vector3)
        {
            point = (Vector3)value;
            return true;
        }
        GraphDebugLog(GetType().Name + ": the " + which + " is neither a game object nor a point", 2);
        return false;
    }
}

public class RaycastBetweenNode : BetweenCastNode
{
    public void Execute(object start, object end, int layerMask, bool include, bool showRay, out GameObject hitObject,
                        out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        RaycastHit record = new RaycastHit();
        bool hit = false;
        if (Resolve(start, end))
        {
            if (!include)
                layerMask = ~layerMask;
            if (showRay)
                Debug.DrawLine(From, From + Direction * Length);
            hit = Physics.Raycast(From, Direction, out record, Length, layerMask);
        }
        Report(hit, record, out hitObject, out hitDistance, out hitPoint, out hitNormal);
    }
}

// A sphere swept along the line; the mask is used as given, or the default
// (every layer but 2) without use mask. The mask number is logged each call.
public class SphereCastBetweenNode : BetweenCastNode
{
    private const int DefaultMask = -5;

    public void Execute(object start, object end, float radius, bool useMask, int layerMask, bool showRay,
                        out GameObject hitObject, out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        Debug.Log(layerMask);
        RaycastHit record = new RaycastHit();
        bool hit = false;
        if (Resolve(start, end))
        {
            if (showRay)
                Debug.DrawLine(From, From + Direction * Length);
            hit = Physics.SphereCast(From, radius, Direction, out record, Length, useMask ? layerMask : DefaultMask);
        }
        Report(hit, record, out hitObject, out hitDistance, out hitPoint, out hitNormal);
    }
}

// A ray through a point of the camera's screen; a distance of 0 or less is
// unlimited. No camera is a warning (once) and no hit.
public abstract class ScreenCastNode : LineCastNode
{
    private bool warned;

    protected void Cast(Camera camera, Vector3 screenPoint, float distance, int layerMask, bool include, bool showRay,
                        out GameObject hitObject, out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        RaycastHit record = new RaycastHit();
        bool hit = false;
        if (!NodeSupport.Missing(camera, ref warned, GetType().Name + ": no camera"))
        {
            Ray ray = camera.ScreenPointToRay(screenPoint);
            if (distance <= 0f)
                distance = float.PositiveInfinity;
            if (!include)
                layerMask = ~layerMask;
            if (showRay)
                Debug.DrawLine(ray.origin, ray.origin + ray.direction * distance);
            hit = Physics.Raycast(ray.origin, ray.direction, out record, distance, layerMask);
        }
        Report(hit, record, out hitObject, out hitDistance, out hitPoint, out hitNormal);
    }
}

// The point is given from the screen centre and held on the screen.
public class RaycastFromScreenPointNode : ScreenCastNode
{
    public void Execute(Camera camera, int x, int y, float distance, int layerMask, bool include, bool showRay,
                        out GameObject hitObject, out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        int width = Screen.width;
        int height = Screen.height;
        float px = Mathf.Clamp(x + width / 2, 0, width);
        float py = Mathf.Clamp(y + height / 2, 0, height);
        Cast(camera, new Vector3(px, py, 0f), distance, layerMask, include, showRay, out hitObject, out hitDistance,
             out hitPoint, out hitNormal);
    }
}

public class RaycastFromMouseNode : ScreenCastNode
{
    public void Execute(Camera camera, float distance, int layerMask, bool include, bool showRay,
                        out GameObject hitObject, out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        Cast(camera, Input.mousePosition, distance, layerMask, include, showRay, out hitObject, out hitDistance,
             out hitPoint, out hitNormal);
    }
}

public class RaycastFromScreenPositionNode : ScreenCastNode
{
    public void Execute(Camera camera, Vector2 position, float distance, int layerMask, bool include, bool showRay,
                        out GameObject hitObject, out float hitDistance, out Vector3 hitPoint, out Vector3 hitNormal)
    {
        Cast(camera, position, distance, layerMask, include, showRay, out hitObject, out hitDistance, out hitPoint,
             out hitNormal);
    }
}
