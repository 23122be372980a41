using System.Collections.Generic;
using OrdelEngine;

// The view manager's touches: each is held back one frame (a second finger
// may still make it a pinch for the camera), then picks the puzzle item
// under where it came down, on the current view's layer, and either passes
// to the item's own receiver or taps it; touches on nothing go to the camera.
// The pointer's own pinch goes to the camera at once, whatever is under it.
public partial class ViewManager
{
    void OnTouchBegan(ControlManagerBase.TouchInfo touch)
    {
        if (InputLocked || (touch.gesture && controllerTouches == null))
        {
            ownTouches.Release(touch);
            return;
        }
        if (touch.gesture)
        {
            ownTouches.Attach(touch, controllerTouches);
            return;
        }
        if (!touch.multiTouch)
            return;
        if (ItemKeepsTheFingers(touch))
            return;
        redirecting = true;
        if (OverlayHost.instance != null && controllerTouches != null)
            OverlayHost.instance.HandOverTouches(controllerTouches);
        redirecting = false;
    }

    // An active item with its own receiver that keeps multi-touch handles
    // every finger itself.
    bool ItemKeepsTheFingers(ControlManagerBase.TouchInfo touch)
    {
        PuzzleItem item = PickItem<PuzzleItem>(touch.startPosition);
        return item != null && currentView != null && currentView.CanReach(item.gameObject) && item.state == PuzzleItem.kActive &&
               item.GetComponent<MessageList>() != null && item.keepsMultiTouch;
    }

    void OnTouchMoved(ControlManagerBase.TouchInfo touch)
    {
        if (InputLocked)
            return;
        if (ownTouches.Count() == 2 && ownTouches.GetTouch(0).age < kHeldBack && ownTouches.GetTouch(1).age < kHeldBack)
        {
            if (!ItemKeepsTheFingers(ownTouches.GetTouch(0)) && !ItemKeepsTheFingers(ownTouches.GetTouch(1)) &&
                controllerTouches != null)
            {
                ownTouches.AttachAll(controllerTouches);
                return;
            }
        }
        if (touch.age > kHeldBack)
            DispatchTouch(touch);
    }

    void OnTouchEnded(ControlManagerBase.TouchInfo touch)
    {
        if (redirecting)
            return;
        DispatchTouch(touch);
    }

    // A tap-only item is tapped once per touch: the touch is let go after
    // it (held, it would tap the item again every frame).
    void DispatchTouch(ControlManagerBase.TouchInfo touch)
    {
        if (touch.detached || touch.owner != ownTouches)
            return;
        PuzzleItem item = PickItem<PuzzleItem>(touch.startPosition);
        if (item != null && currentView != null && currentView.CanReach(item.gameObject))
        {
            MessageList itemTouches = item.GetComponent<MessageList>();
            if (item.state == PuzzleItem.kActive && itemTouches != null)
                ownTouches.Attach(touch, itemTouches);
            else
            {
                item.RaiseTapped();
                ownTouches.Release(touch);
                ReceiveTap(item);
                // At home the item is the thing its view looks at: a double
                // tap on it enters the view, as one beside it does.
                if (AtHome())
                    activeController.CountTap(touch);
            }
            return;
        }
        if (cameraFallback && controllerTouches != null)
            ownTouches.Attach(touch, controllerTouches);
    }

    // A tap on an inventory receiver is also its Receive: a receptacle that
    // holds an item gives it back to the bar; any other receiver raises
    // Received and shows its banner. Drops never come this way (they start
    // on the bar), and a disabled receiver is never picked, so a lock that
    // has closed on its key keeps it.
    static void ReceiveTap(PuzzleItem item)
    {
        InventoryReceiver receiver = item as InventoryReceiver;
        if (receiver != null)
            receiver.Receive(false);
    }

    // The home camera's free orbit, no view held.
    bool AtHome()
    {
        return activeController != null && activeController.transform == homeController && activeController.viewTarget == null;
    }

    int CurrentViewMask()
    {
        return currentView != null ? 1 << currentView.gameObject.layer : -1;
    }

    List<RaycastHit> HitsUnder(Vector2 screenPoint, out Ray ray)
    {
        Camera main = Camera.main;
        ray = main != null ? main.ScreenPointToRay(new Vector3(screenPoint.x, screenPoint.y, 0f)) : new Ray();
        if (main == null)
            return new List<RaycastHit>();
        return GameUtil.SortHitsByDistance(Physics.RaycastAll(ray, float.PositiveInfinity, CurrentViewMask()));
    }

    // The nearest item under the point on the current view's layer that is
    // not disabled, faces the ray from its reference's side and suits the
    // goggles.
    public T PickItem<T>(Vector2 screenPoint) where T : PuzzleItem
    {
        Ray ray;
        List<RaycastHit> hits = HitsUnder(screenPoint, out ray);
        for (int i = 0; i < hits.Count; ++i)
        {
            Transform hit = hits[i].transform;
            T item = hit != null ? hit.GetComponent<T>() : null;
            if (item == null || item.IsDisabled())
                continue;
            if (item.facingReference != null &&
                Vector3.Dot((item.transform.position - item.facingReference.position).normalized, ray.direction) < item.minFacingDot)
                continue;
            if (!GogglesAllow(item.gogglesMode))
                continue;
            return item;
        }
        return null;
    }

    bool GogglesAllow(int mode)
    {
        bool on = goggles != null && goggles.on;
        switch (mode)
        {
            case 0: return true;
            case 1: return on;
            case 2: return !on;
            default: return false;
        }
    }

    // The nearest unlocked view under the point whose camera faces the way
    // the main camera does (or that takes any angle).
    public bool PickView(Vector2 screenPoint)
    {
        Ray ray;
        List<RaycastHit> hits = HitsUnder(screenPoint, out ray);
        Camera main = Camera.main;
        for (int i = 0; i < hits.Count; ++i)
        {
            Transform hit = hits[i].transform;
            ViewPoint view = hit != null ? hit.GetComponent<ViewPoint>() : null;
            if (view == null || view.locked)
                continue;
            Camera viewCamera = hit.camera;
            if (viewCamera == null)
                continue;
            if (Vector3.Dot(viewCamera.transform.forward, main.transform.forward) > 0f || view.anyAngle)
            {
                GoToView(hit.gameObject);
                return true;
            }
        }
        return false;
    }

    // A spread of the fingers picks the view between them.
    void OnGesture(float spread, ControlManagerBase.TouchInfo first, ControlManagerBase.TouchInfo second)
    {
        if (spread > 1.5f)
            PickView((first.position + second.position) * 0.5f);
    }

    // A double tap picks the view under it.
    void OnSingleTouch(ControlManagerBase.TouchInfo touch)
    {
        if (!ControlManagerBase.InputEnabled)
            return;
        PickView(touch.position);
    }
}
