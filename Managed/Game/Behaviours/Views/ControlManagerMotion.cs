using System.Collections.Generic;
using OrdelEngine;

// The camera controller's three motions, frame by frame, and the calls that
// start them: the free orbit (with the dolly and the constraint), the slide
// to a view, and the animated transition along a rig.
public partial class ControlManagerBase
{
    void UpdateFree(float dt)
    {
        UpdateDollyOffset(dt);
        if (constraint != null && !returning)
            ConstrainVelocities(dt);
        BackOutOfView();
        Transform t = transform;
        bool panned = panOffset.magnitude > kSmallestNormal;
        if (panned)
            t.position -= t.TransformDirection(panOffset);
        EaseFieldOfView(viewTarget != null ? viewTarget.fieldOfView : baseFieldOfView, dt * smoothing);
        Animation targetAnimation = viewTarget != null ? viewTarget.animation : null;
        if (targetAnimation != null && targetAnimation.isPlaying)
            FollowAnimatedView(dt);
        else
            Orbit(dt);
        if (panOffset.magnitude > kSmallestNormal)
            t.position += t.TransformDirection(panOffset);
        if (HoldsTwoTouches() && onGesture != null && pinchStartDistance > 0f)
            onGesture(HeldTouchDistance() / pinchStartDistance, touches.GetTouch(0), touches.GetTouch(1));
    }

    // The view's own camera moves: the controller goes with it, fingers off.
    void FollowAnimatedView(float dt)
    {
        if (touches != null)
            touches.ClearAll();
        yawVelocity = 0f;
        pitchVelocity = 0f;
        Transform t = transform;
        Transform target = viewTarget.transform;
        t.position = Vector3.Lerp(t.position, target.position, 10f * dt);
        t.rotation = Quaternion.Lerp(t.rotation, target.rotation, 10f * dt);
        if (pivot != null)
            orbitDistance = (target.position - pivot.position).magnitude;
    }

    void Orbit(float dt)
    {
        if (pivot == null)
            return;
        Transform t = transform;
        Vector3 centre = pivot.position;
        t.RotateAround(centre, Vector3.up, yawVelocity * dt);
        t.RotateAround(centre, t.right, pitchVelocity * dt);
        float decay = Mathf.Pow(1f - damping, dt);
        yawVelocity *= decay;
        pitchVelocity *= decay;
        thirdVelocity *= decay;
        Vector3 offset = t.position - centre;
        float d = offset.magnitude;
        if (d <= 0f)
            return;
        Vector3 look = -offset / d;
        Quaternion rotation = Quaternion.LookRotation(look);
        if (constraint != null)
            constraint.Constrain(ref rotation);
        Vector3 desired = centre - (rotation * Vector3.forward) * orbitDistance;
        if (returning && Mathf.Abs(d - orbitDistance) < 0.1f * orbitDistance)
            returning = false;
        float factor = dt * smoothing;
        t.position = Vector3.Slerp(t.position, desired, factor);
        t.rotation = Quaternion.Slerp(t.rotation, Quaternion.LookRotation(look, t.up), factor);
    }

    void UpdateDollyOffset(float dt)
    {
        if (!HoldsTwoTouches() || !InputEnabled)
        {
            panOffset *= Mathf.Max(0f, 1f - offsetDecay * dt);
            return;
        }
        TouchInfo a = touches.GetTouch(0);
        TouchInfo b = touches.GetTouch(1);
        float current = Distance(a, b);
        float previous = (a.previousPosition - b.previousPosition).magnitude;
        float ratio = previous > 0f ? current / previous : 1f;
        Camera main = Camera.main;
        if (main == null)
            return;
        Vector2 middle = (a.position + b.position) * 0.5f;
        Vector3 local = transform.InverseTransformDirection(main.ScreenPointToRay(new Vector3(middle.x, middle.y, 0f)).direction);
        float change = zoomFactor * orbitDistance * (ratio - 1f);
        if (ratio < 1f)
        {
            float length = panOffset.magnitude;
            panOffset = length <= kSmallestNormal ? Vector3.zero : panOffset.normalized * Mathf.Max(0f, length + change);
        }
        else
            panOffset = ClampLength(panOffset + local * change, 0.5f * orbitDistance);
    }

    static Vector3 ClampLength(Vector3 v, float most)
    {
        float length = v.magnitude;
        return length > most && length > 0f ? v * (most / length) : v;
    }

    // The orbit is steered to land inside the constraint instead of being forced back.
    void ConstrainVelocities(float dt)
    {
        Quaternion predicted = Quaternion.AngleAxis(yawVelocity * dt, Vector3.up) * transform.rotation;
        predicted = Quaternion.AngleAxis(pitchVelocity * dt, predicted * Vector3.right) * predicted;
        Quaternion adjusted = predicted;
        if (constraint.Constrain(ref adjusted))
        {
            Quaternion delta = Quaternion.Inverse(predicted) * adjusted;
            yawVelocity += GameUtil.GetTwistAngle(delta, delta * Vector3.up) / dt;
            pitchVelocity += GameUtil.GetTwistAngle(delta, delta * Vector3.right) / dt;
        }
        float reach = viewTarget != null && pivot != null ? (viewTarget.transform.position - pivot.position).magnitude : orbitDistance;
        panOffset = ClampLength(panOffset, constraint.panFraction * reach);
    }

    // Out of a view: the right mouse button on desktops, or a pinch in.
    void BackOutOfView()
    {
        if (viewTarget == null)
            return;
        int platform = (int)Application.platform;
        bool desktop = platform == 0 || platform == 1 || platform == 2 || platform == 7;
        if (desktop && Input.GetMouseButton(1))
            LeaveView();
        else if (HoldsTwoTouches() && InputEnabled && pinchStartDistance > 0f && HeldTouchDistance() / pinchStartDistance < kPinchOut)
            LeaveView();
    }

    // Back out of the view held, with its sound (a pinch, the back gesture).
    public void LeaveView()
    {
        if (viewTarget == null)
            return;
        PlayAtCamera(backSound);
        ClearTarget();
    }

    float SlideSpeed()
    {
        return slideTime < 1f ? Mathf.Max(0.2f, smoothing * slideTime) : smoothing;
    }

    void UpdateSlide(float dt)
    {
        if (viewTarget == null)
        {
            SlideHome(dt);
            return;
        }
        float speed = SlideSpeed();
        Transform t = transform;
        Transform target = viewTarget.transform;
        t.position = Vector3.Lerp(t.position, slideGoalPosition, dt * speed);
        t.rotation = Quaternion.Lerp(t.rotation, slideGoalRotation, dt * speed);
        EaseFieldOfView(viewTarget.fieldOfView, dt * speed);
        slideGoalPosition = Vector3.Lerp(slideGoalPosition, target.position, dt * smoothing);
        if ((slideGoalPosition - target.position).magnitude < 0.2f)
            slideGoalPosition = target.position;
        slideGoalRotation = Quaternion.Lerp(slideGoalRotation, target.rotation, dt * smoothing);
        if (Quaternion.Angle(slideGoalRotation, target.rotation) < 1f)
            slideGoalRotation = target.rotation;
        if ((t.position - target.position).magnitude < 0.1f && Quaternion.Angle(t.rotation, target.rotation) < 0.1f)
        {
            state = kFree;
            FocusOnView();
        }
        slideTime += dt;
    }

    // Back to the place the camera left home from; the orbit is free again
    // (state 0) once it stands there.
    void SlideHome(float dt)
    {
        Transform t = transform;
        if (hasHomePlace)
        {
            float speed = SlideSpeed();
            t.position = Vector3.Lerp(t.position, homePlacePosition, dt * speed);
            t.rotation = Quaternion.Lerp(t.rotation, homePlaceRotation, dt * speed);
            EaseFieldOfView(baseFieldOfView, dt * speed);
            slideTime += dt;
            if ((t.position - homePlacePosition).magnitude >= 0.01f || Quaternion.Angle(t.rotation, homePlaceRotation) >= 0.1f)
                return;
            t.position = homePlacePosition;
            t.rotation = homePlaceRotation;
        }
        hasHomePlace = false;
        state = kFree;
    }

    // The free orbit's place is kept when the camera leaves it for a view
    // (not when it goes from one view to another, nor on its way home).
    void KeepHomePlace()
    {
        if (viewTarget != null || state != kFree)
            return;
        hasHomePlace = true;
        homePlacePosition = transform.position;
        homePlaceRotation = transform.rotation;
    }

    void UpdateTransition(float dt)
    {
        Transform t = transform;
        Animation rigAnimation = rig != null ? rig.animation : null;
        if (rigAnimation != null && rigAnimation.IsPlaying(transitionClip))
        {
            Transform rigTransform = rig.transform;
            if (followRig)
            {
                t.position = rigTransform.position;
                t.rotation = rigTransform.rotation;
                return;
            }
            float clipTime = rigAnimation[transitionClip].time;
            float factor = transitionSpeed * (clipTime < 1f ? clipTime : 1f) * dt;
            t.position = Vector3.Lerp(t.position, rigTransform.position, factor);
            t.rotation = Quaternion.Lerp(t.rotation, rigTransform.rotation, factor);
            if (ownCamera != null)
                ownCamera.fieldOfView = Mathf.Lerp(ownCamera.fieldOfView, ScreenFieldOfView(rig.fieldOfView, ownCamera.aspect), factor);
            return;
        }
        if (transitionTarget == null)
        {
            state = kFree;
            return;
        }
        Transform target = transitionTarget.transform;
        if (Vector3.Dot(t.forward, target.forward) > 0.99f && (t.position - target.position).sqrMagnitude < 0.0025f)
            CompleteTransition();
        else
        {
            t.position = Vector3.Lerp(t.position, target.position, transitionSpeed * dt);
            t.rotation = Quaternion.Lerp(t.rotation, target.rotation, transitionSpeed * dt);
        }
    }

    void CompleteTransition()
    {
        viewTarget = transitionTarget;
        StopInertia();
        TakeViewOf(viewTarget);
        FocusOnView();
        state = kFree;
        rig = null;
        transitionTarget = null;
        transitionClip = null;
        if (onTransitionDone != null)
            onTransitionDone();
    }

    // The view's constraint, pivot (the constraint's, else the camera's
    // parent) and distance become the orbit's.
    void TakeViewOf(Camera view)
    {
        constraint = view.GetComponent<ViewConstraint>();
        pivot = constraint != null ? constraint.GetPivot() : view.transform.parent;
        if (pivot != null)
            orbitDistance = (view.transform.position - pivot.position).magnitude;
    }

    public void MoveToView(Camera view, bool instant, bool alternatePath)
    {
        if (view == null)
            return;
        KeepHomePlace();
        viewTarget = view;
        StopInertia();
        returning = false;
        ReleaseTwoTouches();
        TakeViewOf(view);
        Transform target = view.transform;
        if (instant)
        {
            transform.position = target.position;
            transform.rotation = target.rotation;
            state = kFree;
            FocusOnView();
            return;
        }
        state = kSliding;
        slideTime = 0f;
        if (alternatePath && homePivot != null && pivot != null)
            SetSwingGoal(target);
        else
        {
            slideGoalPosition = target.position;
            slideGoalRotation = target.rotation;
        }
        StopInertia();
        PlayAtCamera(moveSound);
    }

    // Halfway round the sphere about the home pivot toward where the view
    // looks from, so the camera swings round the box instead of cutting
    // through it; the goal then drifts on to the view.
    void SetSwingGoal(Transform target)
    {
        Vector3 home = homePivot.position;
        float radius = defaultDistance;
        Vector3 from = pivot.position;
        List<Vector3> crossings = GameUtil.IntersectSegmentSphere(from, from - target.forward * radius, home, radius);
        Vector3 point;
        if (crossings.Count == 0)
            point = home + radius * (from - home).normalized;
        else
        {
            GameUtil.Assert(crossings.Count == 1, "ControlManagerBase: the swing of " + name + " crosses its sphere twice");
            point = crossings[0];
        }
        Quaternion turn = Quaternion.FromToRotation(transform.position - home, point - home);
        float angle = GameUtil.GetTwistAngle(turn, Vector3.up);
        Vector3 v = Quaternion.AngleAxis(angle / 2f, Vector3.up) * (transform.position - home);
        slideGoalPosition = home + v;
        slideGoalRotation = Quaternion.LookRotation(-v.normalized, Vector3.up);
    }

    public void PlayTransition(Camera transitionRig, Camera target, string clipName, TransitionDone completion, bool copyRig,
                               bool depthRequest)
    {
        KeepHomePlace();
        rig = transitionRig;
        transitionTarget = target;
        onTransitionDone = completion;
        followRig = copyRig;
        transitionClip = clipName;
        if (rig != null && rig.animation != null)
            rig.animation.Play(clipName);
        state = kTransition;
        if (depthEffect != null)
            depthEffect.SetRequested(depthRequest);
        ReleaseTwoTouches();
    }

    public void ClearTarget()
    {
        if (constraint != null && constraint.returnOnExit)
            returning = true;
        viewTarget = null;
        orbitDistance = defaultDistance;
        pivot = homePivot;
        constraint = GetComponent<ViewConstraint>();
        if (depthEffect != null)
            depthEffect.SetRequested(false);
        if (touches != null)
            touches.ClearAll();
        // Out of a view, the camera slides back to where it left home from.
        slideTime = 0f;
        state = hasHomePlace ? kSliding : kFree;
    }

    public void SnapToRig()
    {
        GameUtil.Assert(state == kTransition, "ControlManagerBase: " + name + " snaps to a rig outside a transition");
        if (rig == null)
            return;
        transform.position = rig.transform.position;
        transform.rotation = rig.transform.rotation;
        Camera main = Camera.main;
        if (main != null)
            main.fieldOfView = ScreenFieldOfView(rig.fieldOfView, main.aspect);
    }
}
