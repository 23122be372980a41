using OrdelEngine;

// Its object's local pose, kept in the saved game.
public class SavableTransform : SavableBehaviour<SavableTransformState>
{

    protected override void Save(SavableTransformState saved)
    {
        saved.localPosition = transform.localPosition;
        saved.localRotation = transform.localRotation;
    }

    protected override void Restore(SavableTransformState saved, SavedRecordCheck check)
    {
        if (check.Rotation("localRotation", saved.localRotation))
            transform.localRotation = saved.localRotation;
        if (check.Finite("localPosition", saved.localPosition))
            transform.localPosition = saved.localPosition;
    }
}

public class SavableTransformState : SavableState
{
    public Vector3 localPosition;
    public Quaternion localRotation = Quaternion.identity;
}
