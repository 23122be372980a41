using OrdelEngine;

// One of a list of materials on its object's renderer, kept in the saved game.
public class SavableMaterialSwitch : SavableBehaviour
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

    public override SavableState CreateState()
    {
        return new SavableMaterialSwitchState();
    }

    public override void SaveState(SavableState state)
    {
        SavableMaterialSwitchState saved = state as SavableMaterialSwitchState;
        if (saved != null)
            saved.index = currentIndex;
    }

    public override void RestoreState(SavableState state, int version)
    {
        SavableMaterialSwitchState saved = state as SavableMaterialSwitchState;
        if (saved != null)
            SetMaterial(saved.index);
    }
}

public class SavableMaterialSwitchState : SavableState
{
    public int index;
}
