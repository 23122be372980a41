using OrdelEngine;

// A surface that takes a dropped carry item: a copy of the item's model is
// placed at the hit point and the dragged object goes.
public class PlacementSurface : MonoBehaviour
{
    public bool alignToNormal;

    void OnWidgetDrop(GameObject dropped)
    {
        CarryItem item = dropped != null ? dropped.GetComponent<CarryItem>() : null;
        if (item == null)
            return;
        GameObject placed = UiTools.CreateChild(gameObject, item.model);
        if (placed != null)
        {
            placed.transform.position = UICamera.lastRayHit.point;
            if (alignToNormal)
                placed.transform.rotation = Quaternion.LookRotation(UICamera.lastRayHit.normal) * Quaternion.Euler(90f, 0f, 0f);
        }
        Object.Destroy(dropped);
    }
}
