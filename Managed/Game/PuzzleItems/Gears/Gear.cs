using System;
using System.Collections.Generic;
using OrdelEngine;

// A gear of the train: turned by some number of teeth, it turns each part
// it meshes with by as many teeth the other way, and asks them first how
// far they can go, so a rack at its end blocks the train. It can also turn
// itself, at a limited speed, into step with another gear's teeth.
public class Gear : ItemRegistrationHelper
{
    static readonly Vector3 kPivotOffset = new Vector3(0f, 0.0014f, 0f);

    public List<ItemRegistrationHelper> meshing = new List<ItemRegistrationHelper>();
    public Gear alignTarget;
    EventHandler m_AtHome;
    public int teeth = 12;
    public Vector3 axis = new Vector3(0f, 0f, 1f);
    public float pivotScale = 1f;
    public float startPosition;
    public float homeTolerance = 0.5f;
    public float position;
    public float alignSpeed = 80f;
    public Quaternion initialLocalRotation = Quaternion.identity;
    // Set while the gear passes a turn or a limit on: gears that mesh in a
    // ring would otherwise ask each other for ever.
    bool passing;

    public event EventHandler AtHome
    {
        add { lock (this) m_AtHome += value; }
        remove { lock (this) m_AtHome -= value; }
    }

    void Start()
    {
        initialLocalRotation = transform.localRotation;
        Rotate(startPosition);
        position = startPosition;
    }

    // Turns the gear about its pivot by the teeth given; a gear without
    // teeth does not turn.
    void Rotate(float teethTurned)
    {
        if (teeth <= 0)
            return;
        Vector3 pivot = transform.position + transform.rotation * kPivotOffset * pivotScale;
        transform.RotateAround(pivot, transform.rotation * axis, teethTurned * 360f / teeth);
    }

    public void SetAlignTarget(Gear target)
    {
        alignTarget = target;
    }

    // The direction of each comparison follows the sign of the teeth first asked for.
    public override float Limit(float delta)
    {
        if (passing)
            return delta;
        passing = true;
        bool forward = delta > 0f;
        for (int i = 0; i < meshing.Count; ++i)
        {
            ItemRegistrationHelper part = meshing[i];
            if (part == null || !part.engaged)
                continue;
            float carried = -part.Limit(-delta);
            delta = forward ? Mathf.Min(delta, carried) : Mathf.Max(delta, carried);
        }
        passing = false;
        return delta;
    }

    public override void Turn(float delta)
    {
        if (passing)
            return;
        passing = true;
        for (int i = 0; i < meshing.Count; ++i)
        {
            if (meshing[i] != null && meshing[i].engaged)
                meshing[i].Turn(-delta);
        }
        passing = false;
        position += delta;
        Rotate(delta);
        WrapPosition();
        EventHandler home = m_AtHome;
        if (home != null && (position < homeTolerance || position > teeth - homeTolerance))
            home(this, new EventArgs());
    }

    void WrapPosition()
    {
        if (teeth > 0 && PuzzleItemTools.IsFinite(position))
        {
            position -= teeth * Mathf.Floor(position / teeth);
            if (position >= teeth)
                position -= teeth;
        }
    }

    // Meshing gears run in opposite phase: the gear turns by the shorter way
    // toward the negated phase of its target, at most alignSpeed; the last
    // step is taken in full and ends the alignment. Its meshing parts are
    // not driven.
    void Update()
    {
        float dt = Time.deltaTime;
        if (!(dt > 0f) || alignTarget == null || teeth <= 0)
            return;
        float d = -Fraction(alignTarget.position) - Fraction(position);
        while (d < -0.5f)
            d += 1f;
        while (d > 0.5f)
            d -= 1f;
        float turn = d * 360f / teeth;
        float step = alignSpeed * dt;
        if (Mathf.Abs(turn) >= step)
            turn = step * Mathf.Sign(turn);
        else
            alignTarget = null;
        Rotate(turn * teeth / 360f);
        position += turn * teeth / 360f;
    }

    static float Fraction(float value)
    {
        return PuzzleItemTools.IsFinite(value) ? value - Mathf.Floor(value) : 0f;
    }

    public override SavableState CreateState()
    {
        return new GearState();
    }

    protected override void Save(ItemRegistrationHelperState state)
    {
        base.Save(state);
        GearState saved = (GearState)state;
        Quaternion rotation = transform.localRotation;
        if (float.IsNaN(rotation.x) || float.IsNaN(rotation.y) || float.IsNaN(rotation.z))
        {
            GameUtil.Assert(false, "Gear: the rotation of " + name + " is not a number when saved");
            transform.localRotation = initialLocalRotation;
        }
        if (float.IsNaN(position))
        {
            GameUtil.Assert(false, "Gear: the position of " + name + " is not a number when saved");
            position = 0f;
        }
        saved.localRotation = transform.localRotation;
        saved.position = position;
    }

    // Restoring does not drive the train.
    protected override void Restore(ItemRegistrationHelperState state, SavedRecordCheck check)
    {
        base.Restore(state, check);
        GearState saved = (GearState)state;
        transform.localRotation = check.Rotation("localRotation", saved.localRotation) ? saved.localRotation : initialLocalRotation;
        position = check.Finite("position", saved.position) ? saved.position : 0f;
    }
}

public class GearState : ItemRegistrationHelperState
{
    public Quaternion localRotation = Quaternion.identity;
    public float position;
}
