using OrdelEngine;

// Eases its object towards a goal position (quick start, slow finish) and
// disables itself when within a thousandth of the starting distance.
public class PositionSpring : RealTimeBehaviour
{
    public Vector3 goal;
    public float stiffness = 10f;
    public bool inWorldSpace;
    public bool realTime;

    Transform ownTransform;
    float snapDistance;

    public static PositionSpring Launch(GameObject go, Vector3 goal, float strength)
    {
        PositionSpring spring = go.GetComponent<PositionSpring>();
        if (spring == null)
            spring = go.AddComponent<PositionSpring>();
        spring.goal = goal;
        spring.stiffness = strength;
        if (!spring.enabled)
        {
            spring.snapDistance = 0f;
            spring.enabled = true;
        }
        return spring;
    }

    protected override void Start()
    {
        base.Start();
        ownTransform = transform;
    }

    void Update()
    {
        if (ownTransform == null)
            ownTransform = transform;
        float dt = realTime ? UpdateRealTimeDelta() : Time.deltaTime;
        Vector3 p = inWorldSpace ? ownTransform.position : ownTransform.localPosition;
        if (snapDistance == 0f)
            snapDistance = (goal - p).magnitude * 0.001f;
        p = UiMath.SpringStep(p, goal, stiffness, dt);
        if (snapDistance >= (goal - p).magnitude)
        {
            p = goal;
            enabled = false;
        }
        if (inWorldSpace)
            ownTransform.position = p;
        else
            ownTransform.localPosition = p;
    }
}
