using OrdelEngine;

// A mount point that shows the model of the item in one slot of a loadout.
public class GearMount : MonoBehaviour
{
    public ItemTemplate.GearSlot slot = ItemTemplate.GearSlot.None;

    GameObject lastPrefab;
    GameObject attached;

    public GameObject Attach(GameObject prefab)
    {
        if (prefab == lastPrefab)
            return attached;
        lastPrefab = prefab;
        if (attached != null)
            Object.Destroy(attached);
        if (prefab == null)
            return attached;
        Transform t = transform;
        attached = Object.Instantiate(prefab, t.position, t.rotation) as GameObject;
        if (attached != null)
        {
            Transform at = attached.transform;
            at.parent = t;
            at.localPosition = Vector3.zero;
            at.localRotation = Quaternion.identity;
            at.localScale = Vector3.one;
        }
        return attached;
    }
}
