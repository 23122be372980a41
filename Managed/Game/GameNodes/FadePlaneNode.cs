using System;
using OrdelEngine;

// A plane with a material put half a unit in front of a target (as its
// child), its alpha faded in or out over a duration, then removed: right
// after the fade, or (fading in and holding) the hold's seconds later. The
// graph calls Update every frame; Started answers true after Execute until
// the next Update, Finished for the one Update that removed the plane.
public class FadePlaneNode : LogicNode
{
    public enum Mode
    {
        FadeInAndHold = 0,
        FadeOut = 1,
        FadeIn = 2
    }

    private const string PlaneName = "Fade Plane";
    private const int PlanePrimitive = 4;

    private GameObject plane;
    private Material material;
    private float remaining;
    private float duration;
    private float hold;
    // Nothing to finish until the first Execute.
    private bool done = true;
    private bool fadeIn = true;
    private bool tint;
    private Color savedColour;
    private bool started;
    private bool finished;

    public bool Started { get { return started; } }
    public bool Finished { get { return finished; } }

    public void Execute(GameObject target, Mode mode, Material material, float duration, float hold, bool tint,
                        Color tintColor)
    {
        if (target == null || material == null || !(duration > 0f))
        {
            GraphDebugLog("FadePlaneNode: a fade needs a target, a material and a duration above 0.", 1);
            return;
        }
        // A plane still up from the last run goes first (it would stay for good).
        RemovePlane();
        started = true;
        finished = false;
        this.material = material;
        this.tint = tint;
        if (tint)
        {
            savedColour = material.color;
            material.color = tintColor;
        }
        fadeIn = mode != Mode.FadeOut;
        if (fadeIn)
            material.color = WithAlpha(material.color, 0f);
        plane = MakePlane(target, material);
        this.duration = duration;
        remaining = duration;
        done = false;
        this.hold = mode == Mode.FadeInAndHold ? duration + Mathf.Max(hold, 0f) : 0f;
    }

    public bool Update()
    {
        started = false;
        finished = false;
        float dt = Time.deltaTime;
        if (hold > 0f)
            hold = Mathf.Max(hold - dt, 0f);
        if (remaining > 0f)
        {
            remaining = Mathf.Max(remaining - dt, 0f);
            float t = 1f - remaining / duration;
            float alpha = fadeIn ? Mathf.Lerp(0f, 1f, t) : Mathf.Lerp(1f, 0f, t);
            if (plane != null)
                plane.renderer.material.color = WithAlpha(material.color, alpha);
            return true;
        }
        if (done)
            return false;
        if (hold > 0f)
            return true;
        RemovePlane();
        finished = true;
        return true;
    }

    private static GameObject MakePlane(GameObject target, Material material)
    {
        GameObject made = GameObject.CreatePrimitive((PrimitiveType)PlanePrimitive);
        made.collider.enabled = false;
        made.name = PlaneName;
        made.renderer.material = material;
        Transform placed = made.transform;
        placed.position = target.transform.position;
        placed.rotation = target.transform.rotation;
        placed.parent = target.transform;
        placed.localRotation = Quaternion.Euler(-90f, 0f, 0f);
        placed.localPosition = new Vector3(0f, 0f, 0.5f);
        return made;
    }

    // The run's end: the material's own colour back when it was tinted, the
    // plane gone (with its target, perhaps, already).
    private void RemovePlane()
    {
        if (done)
            return;
        done = true;
        if (tint && material != null)
            material.color = savedColour;
        if (plane != null)
            OrdelEngine.Object.Destroy(plane);
        plane = null;
    }

    private static Color WithAlpha(Color colour, float alpha)
    {
        return new Color(colour.r, colour.g, colour.b, alpha);
    }
}
