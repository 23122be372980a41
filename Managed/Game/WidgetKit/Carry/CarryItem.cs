using OrdelEngine;

// A widget lifted under the common carry root while the left mouse button
// drags it; on release it lands in the carry target under the pointer, or
// goes back to its old parent.
public class CarryItem : MonoBehaviour
{
    public GameObject model;

    Transform ownTransform;
    Transform homeParent;
    bool dragging;

    void Awake()
    {
        ownTransform = transform;
    }

    void OnWidgetDrag(Vector2 delta)
    {
        if (UICamera.activePointerId != -1)
            return;
        if (!dragging)
        {
            dragging = true;
            homeParent = ownTransform.parent;
            ownTransform.parent = CarryRoot.root;
            SetLocalZ(0f);
            gameObject.BroadcastMessage(UIWidget.kVerifyPanelMessage, SendMessageOptions.DontRequireReceiver);
        }
        else
            ownTransform.localPosition += new Vector3(delta.x, delta.y, 0f);
    }

    void SetLocalZ(float z)
    {
        Vector3 p = ownTransform.localPosition;
        ownTransform.localPosition = new Vector3(p.x, p.y, z);
    }

    void OnWidgetPress(bool pressed)
    {
        dragging = false;
        Collider c = GetComponent<Collider>();
        if (c != null)
            c.enabled = !pressed;
        if (!pressed)
            Drop();
    }

    void Drop()
    {
        Collider hit = UICamera.lastRayHit.collider;
        if (hit != null && hit.GetComponent<CarryTarget>() != null)
        {
            ownTransform.parent = hit.transform;
            SetLocalZ(0f);
        }
        else
            ownTransform.parent = homeParent;
        TableLayout table = UiTools.FindUpwards<TableLayout>(gameObject);
        if (table != null)
            table.repositionPending = true;
        gameObject.BroadcastMessage(UIWidget.kVerifyPanelMessage, SendMessageOptions.DontRequireReceiver);
    }
}
