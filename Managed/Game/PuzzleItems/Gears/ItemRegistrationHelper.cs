using System.Collections.Generic;
using OrdelEngine;

// The base of the gear train's gears and racks: a savable part with hint
// texts the hint registry can be given (like a puzzle item's), and an
// engaged flag that decides whether the parts that list it drive it and
// are limited by it. Motion is counted in teeth.
public abstract class ItemRegistrationHelper : SavableBehaviour<ItemRegistrationHelperState>
{
    public List<string> hints = new List<string>();
    public bool engaged = true;
    public int hintDelayLevel = 1;

    // Turns the part by the teeth given, passing the motion on.
    public abstract void Turn(float delta);

    // The part of the teeth asked for that the part (and what it drives) can carry out.
    public abstract float Limit(float delta);

    public void SetRegistered(bool value)
    {
        SetRegistered(this, value);
    }

    // The graphs' form: the component's object joins or leaves the hint registry.
    public static void SetRegistered(Component part, bool value)
    {
        ActiveObjectRegistry registry = ActiveObjectRegistry.instance;
        if (registry == null || part == null)
            return;
        if (value)
            registry.Add(part.gameObject);
        else
            registry.Remove(part.gameObject);
    }

    public void SetEngaged(bool value)
    {
        engaged = value;
    }

    public void AnswerHintQuery(ActiveObjectRegistry.HintQuery query)
    {
        if (hints.Count > 0)
            query.Answer(hints, hintDelayLevel, "ItemRegistrationHelper", name);
    }

    protected override void Save(ItemRegistrationHelperState saved)
    {
        saved.engaged = engaged;
        saved.enabled = enabled;
    }

    protected override void Restore(ItemRegistrationHelperState saved, SavedRecordCheck check)
    {
        engaged = saved.engaged;
        enabled = saved.enabled;
    }
}

public class ItemRegistrationHelperState : SavableState
{
    public bool engaged;
    public bool enabled;
}
