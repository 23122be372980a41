using OrdelEngine;

// One of a list of materials on its object's renderer, kept in the saved game.
public class SavableMaterialSwitch : SavableBehaviour<SavableMaterialSwitchState>
{
    public Material[] materials;
    public int initialIndex;
    public int currentIndex;

    void Start()
    {
        SetMaterial(initialIndex);
    }

    public void SetMaterial(int index)
    {
        if (materials == null || index < 0 || index >= materials.Length)
        {
            Debug.LogError("SavableMaterialSwitch: " + name + " has no material " + index);
            return;
        }
        if (renderer != null)
            renderer.sharedMaterial = materials[index];
        currentIndex = index;
    }

    protected override void Save(SavableMaterialSwitchState saved)
    {
        saved.index = currentIndex;
    }

    protected override void Restore(SavableMaterialSwitchState saved, SavedRecordCheck check)
    {
        if (check.InRange("index", saved.index, 0, materials != null ? materials.Length - 1 : -1))
            SetMaterial(saved.index);
    }
}

public class SavableMaterialSwitchState : SavableState
{
    public int index;
}
