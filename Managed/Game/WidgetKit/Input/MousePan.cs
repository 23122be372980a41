using OrdelEngine;

// Tilts its object (a camera) towards the pointer, a few degrees at most.
public class MousePan : RealTimeBehaviour
{
    public Vector2 panDegrees = new Vector2(5f, 3f);
    public float panRange = 1f;

    Transform ownTransform;
    Quaternion restRotation;
    Vector2 panAmount = Vector2.zero;

    protected override void Start()
    {
        base.Start();
        ownTransform = transform;
        restRotation = ownTransform.localRotation;
    }

    void Update()
    {
        if (ownTransform == null)
            return;
        float dt = UpdateRealTimeDelta();
        float hw = Screen.width * 0.5f, hh = Screen.height * 0.5f;
        if (panRange < 0.1f)
            panRange = 0.1f;
        Vector3 m = Input.mousePosition;
        float x = Mathf.Clamp((m.x - hw) / hw / panRange, -1f, 1f);
        float y = Mathf.Clamp((m.y - hh) / hh / panRange, -1f, 1f);
        panAmount = Vector2.Lerp(panAmount, new Vector2(x, y), dt * 5f);
        ownTransform.localRotation = restRotation * Quaternion.Euler(-panAmount.y * panDegrees.y, panAmount.x * panDegrees.x, 0f);
    }
}
