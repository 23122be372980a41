using OrdelEngine;

// Lets the pointer drag a target transform in a plane facing the camera,
// scaled per axis, with momentum after release and the scroll wheel. The
// drawing panel's clip area can confine it, hard or with a spring back.
public class ObjectDragger : RealTimeBehaviour
{
    public Transform target;
    public Vector3 dragScale = Vector3.one;
    public float wheelFactor;
    public bool restrictToPanel;
    public ScrollArea.DragMode dragMode = ScrollArea.DragMode.Elastic;
    public float inertia = 35f;

    WidgetPanel panel;
    PointerDrag drag;
    bool isPressed;
    Vector3 momentum = Vector3.zero;
    float scrollImpulse;
    Bounds contentBounds;

    public void FindPanel()
    {
        panel = target != null ? WidgetPanel.ForTransform(target, false) : null;
        if (panel == null)
            restrictToPanel = false;
    }

    bool Live
    {
        get { return enabled && gameObject.active && target != null; }
    }

    bool Clips
    {
        get { return panel != null && panel.clipMode != WidgetDrawCall.ClipMode.None; }
    }

    void DisableTargetSpring()
    {
        PositionSpring spring = target.GetComponent<PositionSpring>();
        if (spring != null)
            spring.enabled = false;
    }

    void OnWidgetPress(bool pressed)
    {
        if (!Live)
            return;
        isPressed = pressed;
        if (pressed)
        {
            if (restrictToPanel && panel == null)
                FindPanel();
            if (restrictToPanel)
                contentBounds = UiMath.WidgetBoundsIn(panel.ownTransform, target);
            momentum = Vector3.zero;
            scrollImpulse = 0f;
            DisableTargetSpring();
            Quaternion facing = panel != null ? panel.ownTransform.rotation
                                : UICamera.activeCamera != null ? UICamera.activeCamera.transform.rotation : Quaternion.identity;
            drag.Begin(facing, UICamera.lastRayHit.point);
        }
        else if (restrictToPanel && Clips && dragMode == ScrollArea.DragMode.Elastic)
            panel.KeepInsideClip(target, ref contentBounds, false);
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (!Live)
            return;
        Vector3 offset;
        if (!drag.Step(target, dragScale, out offset))
            return;
        momentum = PointerDrag.AddMomentum(momentum, offset, inertia);
        if (!restrictToPanel)
        {
            target.position += offset;
            return;
        }
        Vector3 before = target.localPosition;
        target.position += offset;
        contentBounds.center += target.localPosition - before;
        if (dragMode != ScrollArea.DragMode.Elastic && Clips && panel.KeepInsideClip(target, ref contentBounds, true))
        {
            momentum = Vector3.zero;
            scrollImpulse = 0f;
        }
    }

    void OnWidgetScroll(float delta)
    {
        if (!enabled || !gameObject.active)
            return;
        if (Mathf.Sign(scrollImpulse) != Mathf.Sign(delta))
            scrollImpulse = 0f;
        scrollImpulse += delta * wheelFactor;
    }

    void LateUpdate()
    {
        float dt = UpdateRealTimeDelta();
        if (target == null)
            return;
        if (isPressed)
        {
            DisableTargetSpring();
            scrollImpulse = 0f;
        }
        else
        {
            momentum += dragScale * (-scrollImpulse * 0.05f);
            scrollImpulse = UiMath.SpringStep(scrollImpulse, 0f, 20f, dt);
            if (momentum.magnitude > 0.0001f)
            {
                if (panel == null)
                    FindPanel();
                if (panel != null)
                {
                    target.position += UiMath.DampVelocity(ref momentum, 9f, dt);
                    if (restrictToPanel && Clips)
                    {
                        contentBounds = UiMath.WidgetBoundsIn(panel.ownTransform, target);
                        if (!panel.KeepInsideClip(target, ref contentBounds, dragMode == ScrollArea.DragMode.Contained))
                            DisableTargetSpring();
                    }
                    return;
                }
            }
            else
                scrollImpulse = 0f;
        }
        UiMath.DampVelocity(ref momentum, 9f, dt);
    }
}
