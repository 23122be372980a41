using System;
using System.Collections.Generic;
using OrdelEngine;
using Object = OrdelEngine.Object;

// Named rectangles (sprites) of one texture and the material that draws
// them. An atlas may stand in for another: every read and change then goes
// to the other one, so that a whole interface switches its artwork at once.
public class SpriteAtlas : MonoBehaviour
{
    public enum CoordinateSpace
    {
        Pixels,
        TexCoords,
    }

    [Serializable]
    public class SpriteRecord
    {
        public string name = "Unnamed sprite";
        public Rect outer = new Rect(0f, 0f, 1f, 1f);
        public Rect inner = new Rect(0f, 0f, 1f, 1f);
        // Transparent margins trimmed when the sprite was packed, as fractions of its size.
        public float padLeft;
        public float padRight;
        public float padTop;
        public float padBottom;

        public bool hasPadding
        {
            get { return padLeft != 0f || padRight != 0f || padTop != 0f || padBottom != 0f; }
        }
    }

    [SerializeField] Material m_AtlasMaterial;
    [SerializeField] List<SpriteRecord> m_Entries = new List<SpriteRecord>();
    [SerializeField] SpriteAtlas m_Redirect;
    [SerializeField] CoordinateSpace m_CoordinateSpace = CoordinateSpace.Pixels;
    [SerializeField] float m_PixelScale = 1f;

    public Material atlasMaterial
    {
        get { return m_Redirect != null ? m_Redirect.atlasMaterial : m_AtlasMaterial; }
        set
        {
            if (m_Redirect != null)
            {
                m_Redirect.atlasMaterial = value;
                return;
            }
            if (m_AtlasMaterial == null)
            {
                m_AtlasMaterial = value;
                return;
            }
            RefreshUsers();
            m_AtlasMaterial = value;
            RefreshUsers();
        }
    }

    public List<SpriteRecord> entries
    {
        get { return m_Redirect != null ? m_Redirect.entries : m_Entries; }
        set
        {
            if (m_Redirect != null)
                m_Redirect.entries = value;
            else
                m_Entries = value;
        }
    }

    public Texture texture
    {
        get
        {
            Material m = atlasMaterial;
            return m != null ? m.mainTexture : null;
        }
    }

    public CoordinateSpace coordinateSpace
    {
        get { return m_Redirect != null ? m_Redirect.coordinateSpace : m_CoordinateSpace; }
        set
        {
            if (m_Redirect != null)
            {
                m_Redirect.coordinateSpace = value;
                return;
            }
            if (m_CoordinateSpace == value)
                return;
            Texture tex = texture;
            if (tex == null)
            {
                Debug.LogError("The atlas " + UiTools.HierarchyPath(gameObject) +
                               " needs a material with a texture to change its coordinate space", this);
                return;
            }
            m_CoordinateSpace = value;
            int w = tex.width, h = tex.height;
            for (int i = 0; i < m_Entries.Count; ++i)
            {
                SpriteRecord record = m_Entries[i];
                if (value == CoordinateSpace.TexCoords)
                {
                    record.outer = UiMath.PixelRectToUV(record.outer, w, h);
                    record.inner = UiMath.PixelRectToUV(record.inner, w, h);
                }
                else
                {
                    record.outer = UiMath.UVRectToPixels(record.outer, w, h, true);
                    record.inner = UiMath.UVRectToPixels(record.inner, w, h, true);
                }
            }
        }
    }

    // One atlas pixel in interface pixels, within 0.25 to 4.
    public float pixelScale
    {
        get { return m_Redirect != null ? m_Redirect.pixelScale : m_PixelScale; }
        set
        {
            if (m_Redirect != null)
            {
                m_Redirect.pixelScale = value;
                return;
            }
            float v = Mathf.Clamp(value, 0.25f, 4f);
            if (m_PixelScale != v)
            {
                m_PixelScale = v;
                RefreshUsers();
            }
        }
    }

    public SpriteAtlas redirect
    {
        get { return m_Redirect; }
        set
        {
            SpriteAtlas a = value == this ? null : value;
            if (m_Redirect == a)
                return;
            if (a != null && a.m_Redirect == this)
                a.redirect = null;
            if (m_Redirect != null)
                RefreshUsers();
            m_Redirect = a;
            RefreshUsers();
        }
    }

    public SpriteRecord GetSprite(string name)
    {
        if (m_Redirect != null)
            return m_Redirect.GetSprite(name);
        if (string.IsNullOrEmpty(name))
        {
            Debug.LogWarning("The atlas " + UiTools.HierarchyPath(gameObject) + " was asked for a sprite without a name", this);
            return null;
        }
        List<SpriteRecord> list = m_Entries;
        for (int i = 0; i < list.Count; ++i)
        {
            SpriteRecord record = list[i];
            if (record != null && !string.IsNullOrEmpty(record.name) && string.CompareOrdinal(record.name, name) == 0)
                return record;
        }
        return null;
    }

    public List<string> SpriteNames()
    {
        List<string> names = new List<string>();
        List<SpriteRecord> list = entries;
        for (int i = 0; i < list.Count; ++i)
            if (list[i] != null && !string.IsNullOrEmpty(list[i].name))
                names.Add(list[i].name);
        names.Sort(string.CompareOrdinal);
        return names;
    }

    public bool RedirectsTo(SpriteAtlas other)
    {
        if (other == null)
            return false;
        if (other == this)
            return true;
        return m_Redirect != null && m_Redirect.RedirectsTo(other);
    }

    public static bool AreRelated(SpriteAtlas a, SpriteAtlas b)
    {
        if (a == null || b == null)
            return false;
        return a == b || a.RedirectsTo(b) || b.RedirectsTo(a);
    }

    // Every sprite, font and label drawn from a related atlas applies it again.
    public void RefreshUsers()
    {
        SpriteWidget[] sprites = UiTools.FindAllActive<SpriteWidget>();
        for (int i = 0; i < sprites.Length; ++i)
        {
            SpriteWidget sprite = sprites[i];
            if (sprite != null && AreRelated(this, sprite.sourceAtlas))
            {
                SpriteAtlas atlas = sprite.sourceAtlas;
                sprite.sourceAtlas = null;
                sprite.sourceAtlas = atlas;
            }
        }
        Object[] fonts = Object.FindObjectsOfType(typeof(BitmapFont));
        for (int i = 0; i < fonts.Length; ++i)
        {
            BitmapFont font = fonts[i] as BitmapFont;
            if (font != null && AreRelated(this, font.sourceAtlas))
            {
                SpriteAtlas atlas = font.sourceAtlas;
                font.sourceAtlas = null;
                font.sourceAtlas = atlas;
            }
        }
        LabelWidget[] labels = UiTools.FindAllActive<LabelWidget>();
        for (int i = 0; i < labels.Length; ++i)
        {
            LabelWidget label = labels[i];
            BitmapFont font = label != null ? label.textFont : null;
            if (font != null && AreRelated(this, font.sourceAtlas))
            {
                label.textFont = null;
                label.textFont = font;
            }
        }
    }
}
