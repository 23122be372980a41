using OrdelEngine;

// Jitters listed objects for a while when told (Shake, by entry, from an
// animation event or a message); the offsets add up, nothing is put back.
public class Shaker : MonoBehaviour
{
    public ShakeEntry[] entries = new ShakeEntry[0];

    void Start()
    {
        for (int i = 0; i < entries.Length; ++i)
        {
            if (entries[i] != null)
                entries[i].active = false;
        }
        enabled = false;
    }

    // An entry beyond the list starts nothing; the shaker then stops itself.
    public void Shake(int index)
    {
        GameUtil.Assert(index < entries.Length, "Shaker: " + name + " has no entry " + index);
        if (index >= 0 && index < entries.Length && entries[index] != null)
        {
            entries[index].active = true;
            entries[index].timeLeft = entries[index].duration;
        }
        enabled = true;
    }

    void Update()
    {
        float dt = Time.deltaTime;
        bool any = false;
        for (int i = 0; i < entries.Length; ++i)
        {
            ShakeEntry entry = entries[i];
            if (entry == null || !entry.active)
                continue;
            if (entry.target != null)
            {
                float a = entry.amplitude;
                float x = Random.Range(-a, a);
                float y = Random.Range(-a, a);
                float z = Random.Range(-a, a);
                entry.target.position += new Vector3(x, y, z);
            }
            entry.timeLeft -= dt;
            if (entry.timeLeft < 0f)
                entry.active = false;
            else
                any = true;
        }
        if (!any)
            enabled = false;
    }
}
