using OrdelEngine;

// A small animated marker that draws the eye: shown and hidden by the
// graphs, it fades through a float of one of its renderer's materials and,
// while visible, spins, bobs, pulses or sweeps. Faded out, it switches
// itself and its renderer off.
public class SpinningIndicator : MonoBehaviour
{
    public const string kFadeProperty = "_Fade";
    public const int kSpin = 0;
    public const int kBob = 1;
    public const int kPulse = 2;
    public const int kSweep = 3;

    // Indicators fade in only while it is set; the view manager sets it
    // every frame.
    public static bool globalEnabled;

    public Renderer indicatorRenderer;
    public int materialIndex;
    public float fadeTime = 0.4f;
    public int mode;
    public Vector3 axis = new Vector3(-1f, 0f, 0f);
    public float bobDistance = 0.5f;
    public float period = 1f;
    public float sweepAngle = 20f;
    public float fade;
    public bool shown;
    public Vector3 basePosition;
    public Quaternion baseRotation = Quaternion.identity;
    public float phase;
    public float envelope = 1f;
    public bool pulseRising = true;
    // The renderer's own copy of the faded material, taken once.
    Material fadeMaterial;

    void Start()
    {
        indicatorRenderer = renderer;
        GameUtil.Assert(indicatorRenderer != null, "SpinningIndicator: no renderer on " + name);
        if (indicatorRenderer != null)
        {
            Material[] materials = indicatorRenderer.materials;
            if (materialIndex >= 0 && materialIndex < materials.Length)
                fadeMaterial = materials[materialIndex];
        }
        fade = 0f;
        ApplyFade();
        SetRunning(false);
        basePosition = transform.localPosition;
        baseRotation = transform.localRotation;
    }

    void SetRunning(bool value)
    {
        enabled = value;
        if (indicatorRenderer != null)
            indicatorRenderer.enabled = value;
    }

    // Hiding runs too: the fade-out needs the frames.
    public void SetShown(bool value)
    {
        if (value == shown)
            return;
        shown = value;
        SetRunning(true);
    }

    void Update()
    {
        float dt = Time.deltaTime;
        StepFade(dt);
        StepMotion(dt);
        ApplyFade();
    }

    void StepFade(float dt)
    {
        if (shown && globalEnabled)
        {
            fade = Mathf.Min(1f, fade + dt / fadeTime);
            return;
        }
        fade -= dt / fadeTime;
        if (fade <= 0f)
        {
            fade = 0f;
            if (!shown)
                SetRunning(false);
        }
    }

    void StepMotion(float dt)
    {
        switch (mode)
        {
        case kSpin:
            phase += 360f / period * dt;
            transform.localRotation = baseRotation * Quaternion.AngleAxis(phase, axis);
            break;
        case kBob:
            phase += bobDistance / period * dt;
            if (phase > bobDistance)
                phase = 0f;
            envelope = Trapezoid(phase, bobDistance);
            transform.localPosition = basePosition + (transform.localRotation * axis) * phase;
            break;
        case kPulse:
            StepPulse(dt);
            break;
        case kSweep:
            phase += sweepAngle / period * dt;
            if (phase > sweepAngle)
                phase = 0f;
            envelope = Trapezoid(phase, sweepAngle);
            transform.localRotation = baseRotation * Quaternion.AngleAxis(phase, axis);
            break;
        }
    }

    void StepPulse(float dt)
    {
        float step = dt / (0.5f * period);
        if (pulseRising)
        {
            envelope += step;
            if (envelope >= 1f)
            {
                envelope = 1f;
                pulseRising = false;
            }
        }
        else
        {
            envelope -= step;
            if (envelope <= 0f)
            {
                envelope = 0f;
                pulseRising = true;
            }
        }
    }

    // Fades in over the first tenth of the extent and out over the last.
    public static float Trapezoid(float p, float extent)
    {
        float edge = 0.1f * extent;
        if (p < edge)
            return p / edge;
        if (p <= 0.9f * extent)
            return 1f;
        return 1f - (p - 0.9f * extent) / edge;
    }

    void ApplyFade()
    {
        if (fadeMaterial != null)
            fadeMaterial.SetFloat(kFadeProperty, fade * envelope);
    }
}
