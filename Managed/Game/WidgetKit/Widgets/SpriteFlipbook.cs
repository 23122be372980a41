using System.Collections.Generic;
using OrdelEngine;

// Animates a sprite through the atlas entries sharing a name prefix, at a
// frame rate in game time.
public class SpriteFlipbook : MonoBehaviour
{
    [SerializeField] string m_NamePrefix = "";
    public int framesPerSecond = 30;

    SpriteWidget sprite;
    List<string> frameNames = new List<string>();
    float elapsed;
    int frameIndex;

    public string namePrefix
    {
        get { return m_NamePrefix; }
        set
        {
            if (m_NamePrefix != value)
            {
                m_NamePrefix = value;
                RebuildFrames();
            }
        }
    }

    public int frameCount
    {
        get { return frameNames.Count; }
    }

    public void RebuildFrames()
    {
        if (sprite == null)
            sprite = GetComponent<SpriteWidget>();
        frameNames.Clear();
        if (sprite != null && sprite.sourceAtlas != null)
        {
            List<SpriteAtlas.SpriteRecord> entries = sprite.sourceAtlas.entries;
            for (int i = 0; i < entries.Count; ++i)
            {
                string name = entries[i] != null ? entries[i].name : null;
                if (name != null && (string.IsNullOrEmpty(m_NamePrefix) || name.StartsWith(m_NamePrefix)))
                    frameNames.Add(name);
            }
        }
        frameNames.Sort();
    }

    void Start()
    {
        RebuildFrames();
    }

    void Update()
    {
        if (frameNames.Count <= 1 || !Application.isPlaying)
            return;
        elapsed += Time.deltaTime;
        float step = framesPerSecond > 0 ? 1f / framesPerSecond : 0f;
        if (step < elapsed)
        {
            elapsed = step > 0f ? elapsed - step : 0f;
            if (++frameIndex >= frameNames.Count)
                frameIndex = 0;
            sprite.spriteName = frameNames[frameIndex];
            sprite.SnapToPixels();
        }
    }
}
