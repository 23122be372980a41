using OrdelEngine;

// Its object's local pose, kept in the saved game.
public class SavableTransform : SavableBehaviour
{
    public override SavableState CreateState()
    {
        return new SavableTransformState();
    }

    public override void SaveState(SavableState state)
    {
        SavableTransformState saved = state as SavableTransformState;
        if (saved == null)
            return;
        saved.localPosition = transform.localPosition;
        saved.localRotation = transform.localRotation;
    }

    public override void RestoreState(SavableState state, int version)
    {
        SavableTransformState saved = state as SavableTransformState;
        if (saved == null)
            return;
        transform.localRotation = saved.localRotation;
        transform.localPosition = saved.localPosition;
    }
}

public class SavableTransformState : SavableState
{
    public Vector3 localPosition;
    public Quaternion localRotation = Quaternion.identity;
}
