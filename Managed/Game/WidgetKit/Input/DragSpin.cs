using OrdelEngine;

// Turns a target (or its own object) about y by horizontal drags; the drag
// never ends in a click.
public class DragSpin : MonoBehaviour
{
    public Transform target;
    public float spinSpeed = 1f;

    Transform ownTransform;

    void Start()
    {
        ownTransform = transform;
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickPolicy = UICamera.ClickPolicy.Suppressed;
        Transform t = target != null ? target : (ownTransform != null ? ownTransform : transform);
        t.localRotation = Quaternion.Euler(0f, -0.5f * delta.x * spinSpeed, 0f) * t.localRotation;
    }
}
