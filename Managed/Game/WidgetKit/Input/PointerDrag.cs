using OrdelEngine;

// A drag that follows the active pointer on a plane: begun at the pressed
// point on a plane facing back along a rotation, each step answers how far
// the pointer moved on the plane since the last step, scaled per axis in the
// moved transform's own axes. Shared by the object dragger and the scroll area.
public struct PointerDrag
{
    Plane plane;
    Vector3 lastPoint;

    public void Begin(Quaternion facing, Vector3 point)
    {
        lastPoint = point;
        plane = new Plane(facing * Vector3.back, point);
    }

    // The pointer's move on the plane, scaled; false without an active
    // pointer and camera or when its ray misses the plane. A drag lets the
    // press click only until the pointer moves.
    public bool Step(Transform moved, Vector3 scale, out Vector3 offset)
    {
        offset = Vector3.zero;
        UICamera.MouseOrTouch pointer = UICamera.activePointer;
        Camera cam = UICamera.activeCamera;
        if (pointer == null || cam == null)
            return false;
        pointer.clickPolicy = UICamera.ClickPolicy.UntilMoved;
        Ray ray = cam.ScreenPointToRay(pointer.position);
        float distance;
        if (!plane.Raycast(ray, out distance))
            return false;
        Vector3 point = ray.GetPoint(distance);
        offset = point - lastPoint;
        lastPoint = point;
        if (offset.x != 0f || offset.y != 0f)
        {
            offset = moved.InverseTransformDirection(offset);
            offset.Scale(scale);
            offset = moved.TransformDirection(offset);
        }
        return true;
    }

    // The momentum a drag step leaves for the glide after release.
    public static Vector3 AddMomentum(Vector3 momentum, Vector3 offset, float inertia)
    {
        return Vector3.Lerp(momentum, momentum + offset * (0.01f * inertia), 0.67f);
    }
}
