using OrdelEngine;

// Says what the goggles do, as the graphs hear it, so a run can be
// followed in the log.
public class GogglesReport : MonoBehaviour
{
    void Start()
    {
        Goggles goggles = Goggles.instance;
        goggles.SwitchedOn += delegate { Debug.Log("Goggles: on"); };
        goggles.SwitchedOff += delegate { Debug.Log("Goggles: off"); };
        goggles.EntryShown += (sender, args) => Debug.Log("Goggles: entry " + args.name + " shown");
        goggles.EntryHidden += (sender, args) => Debug.Log("Goggles: entry " + args.name + " hidden");
        InventoryManager.instance.ItemExamined += (sender, args) => Debug.Log("Inventory: examining " + args.item.name);
        InventoryManager.instance.ExaminationEnded += (sender, args) => Debug.Log("Inventory: put away " + args.item.name);
    }
}
