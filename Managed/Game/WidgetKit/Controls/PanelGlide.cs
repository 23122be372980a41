using OrdelEngine;

// Moves a clipped panel smoothly to a local position while its clip
// rectangle moves the other way, so the content slides through a window
// that stays put; off once it arrives.
public class PanelGlide : RealTimeBehaviour
{
    public Vector3 target;
    public float strength = 10f;

    WidgetPanel panel;
    Transform ownTransform;
    ScrollArea scrollArea;
    float arrivalDistance;

    public static PanelGlide Begin(GameObject go, Vector3 target, float strength)
    {
        PanelGlide glide = go.GetComponent<PanelGlide>();
        if (glide == null)
            glide = go.AddComponent<PanelGlide>();
        glide.target = target;
        glide.strength = strength;
        if (!glide.enabled)
        {
            glide.arrivalDistance = 0f;
            glide.enabled = true;
        }
        return glide;
    }

    protected override void Start()
    {
        base.Start();
        Bind();
    }

    void Bind()
    {
        if (ownTransform == null)
        {
            panel = GetComponent<WidgetPanel>();
            scrollArea = GetComponent<ScrollArea>();
            ownTransform = transform;
        }
    }

    void Update()
    {
        Bind();
        float dt = UpdateRealTimeDelta();
        if (panel == null)
        {
            enabled = false;
            return;
        }
        if (arrivalDistance == 0f)
            arrivalDistance = (target - ownTransform.localPosition).magnitude * 0.005f;
        Vector3 before = ownTransform.localPosition;
        Vector3 after = UiMath.SpringStep(before, target, strength, dt);
        ownTransform.localPosition = after;
        Vector3 moved = after - before;
        Vector4 clip = panel.clipRect;
        clip.x -= moved.x;
        clip.y -= moved.y;
        panel.clipRect = clip;
        if (scrollArea != null)
            scrollArea.UpdateScrollbars(false);
        if (arrivalDistance >= (target - after).magnitude)
            enabled = false;
    }
}
