using OrdelEngine;

// Colours the particles of its particle system that lie inside a cone from
// the reference (its apex and axis), a few particles a frame in turn, with
// the odd sparkle.
public class ParticleConeTint : MonoBehaviour
{
    public Transform reference;
    public ParticleSystem particles;
    public float coneAngle = 20f;
    public int perFrame = 10;
    public Color outsideColour = Color.white;
    public Color insideColour = Color.white;
    public Color sparkleColour = Color.white;
    public int sparkleOdds = 10;
    public int cursor;
    public float cosHalfAngle;

    // Reused from frame to frame; grown when more particles live.
    ParticleSystem.Particle[] live = new ParticleSystem.Particle[0];

    void Start()
    {
        particles = GetComponent<ParticleSystem>();
        if (particles != null)
            particles.startColor = outsideColour;
        cosHalfAngle = Mathf.Cos(coneAngle * 3.14159265f / 180f / 2f);
    }

    void Update()
    {
        if (particles == null || reference == null)
            return;
        int count = particles.particleCount;
        if (count == 0)
            return;
        if (live.Length < count)
            live = new ParticleSystem.Particle[count];
        count = particles.GetParticles(live);
        if (count == 0)
            return;
        Vector3 apex = reference.position;
        Vector3 axis = reference.forward;
        for (int i = 0; i < perFrame; ++i)
        {
            cursor = cursor + 1 >= count ? 0 : cursor + 1;
            Vector3 direction = (live[cursor].position - apex).normalized;
            Color colour;
            if (Vector3.Dot(direction, axis) <= cosHalfAngle)
                colour = outsideColour;
            else if (OrdelEngine.Random.Range(0, sparkleOdds) == 0)
                colour = sparkleColour;
            else
                colour = insideColour;
            live[cursor].color = colour;
        }
        particles.SetParticles(live, count);
    }
}
