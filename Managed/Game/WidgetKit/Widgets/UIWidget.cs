using System.Collections.Generic;
using OrdelEngine;

// The base of everything the kit draws. A widget fills a unit rectangle
// (x right from 0 to fillScale.x, y down from 0 to -fillScale.y) with quads;
// its pivot moves the rectangle and its transform places and sizes it. It
// does not draw itself: the nearest panel above it merges its geometry with
// that of the other widgets of its material into one draw call.
public abstract class UIWidget : MonoBehaviour
{
    public enum Pivot
    {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    }

    // The name of the parent-check message, sent down a hierarchy after it
    // was re-parented; it is the name of the handler below.
    public const string kVerifyPanelMessage = "VerifyPanelAncestry";

    [SerializeField] Material m_Material;
    [SerializeField] Color m_Color = Color.white;
    [SerializeField] Pivot m_Pivot = Pivot.Center;
    [SerializeField] int m_Depth;

    Transform m_OwnTransform;
    GameObject m_OwnGameObject;
    Texture m_MainTexture;
    WidgetPanel m_Panel;
    int m_CullState = -1;
    // Where the widget sits in the widget list of the panel that lists it.
    internal WidgetPanel listingPanel;
    internal int listingSlot = -1;

    // The widget's quads and their panel-space copy.
    protected WidgetGeometry geometry = new WidgetGeometry();
    // The geometry must be filled again.
    protected bool dirty = true;

    public bool isDirty
    {
        get { return dirty; }
    }

    public Color color
    {
        get { return m_Color; }
        set
        {
            if (m_Color != value)
            {
                m_Color = value;
                dirty = true;
            }
        }
    }

    public float alpha
    {
        get { return m_Color.a; }
        set { color = new Color(m_Color.r, m_Color.g, m_Color.b, value); }
    }

    public Pivot pivot
    {
        get { return m_Pivot; }
        set
        {
            if (m_Pivot != value)
            {
                m_Pivot = value;
                dirty = true;
            }
        }
    }

    // Lower depths draw first within the panel's batches of one material.
    public int depth
    {
        get { return m_Depth; }
        set
        {
            if (m_Depth != value)
            {
                m_Depth = value;
                if (m_Panel != null)
                    m_Panel.MarkMaterialDirty(material, true);
            }
        }
    }

    public Transform ownTransform
    {
        get
        {
            if (m_OwnTransform == null)
                m_OwnTransform = transform;
            return m_OwnTransform;
        }
    }

    // The widget's game object, kept: a component's game object never
    // changes, and every frame's layer check asks for it.
    GameObject ownGameObject
    {
        get
        {
            if ((object)m_OwnGameObject == null)
                m_OwnGameObject = gameObject;
            return m_OwnGameObject;
        }
    }

    public virtual Material material
    {
        get { return m_Material; }
        set
        {
            if (m_Material == value)
                return;
            if (m_Material != null && m_Panel != null)
                m_Panel.Unregister(this);
            m_Panel = null;
            m_Material = value;
            m_MainTexture = null;
            if (value != null)
                AttachToPanel();
        }
    }

    // The stored material only, without the subclasses' fallbacks.
    protected Material storedMaterial
    {
        get { return m_Material; }
    }

    public Texture mainTexture
    {
        get
        {
            if (m_MainTexture == null)
            {
                Material m = material;
                if (m != null)
                    m_MainTexture = m.mainTexture;
            }
            return m_MainTexture;
        }
    }

    public WidgetPanel panel
    {
        get
        {
            if (m_Panel == null)
                AttachToPanel();
            return m_Panel;
        }
        set { m_Panel = value; }
    }

    // -1 not yet known, 0 culled, 1 visible; kept by the panel.
    public int cullState
    {
        get { return m_CullState; }
        set { m_CullState = value; }
    }

    // The size of the filled rectangle in local units.
    public virtual Vector2 fillScale
    {
        get { return Vector2.one; }
    }

    public Vector2 GetFillScale()
    {
        return fillScale;
    }

    // True when the material was given to the widget itself and survives
    // disabling and enabling.
    public virtual bool retainsMaterial
    {
        get { return false; }
    }

    // Offset moving the pivot of a unit rectangle onto (0, 0).
    public virtual Vector2 anchorOffset
    {
        get { return PivotOffset(m_Pivot); }
    }

    public static Vector2 PivotOffset(Pivot pivot)
    {
        int column = (int)pivot % 3;
        int row = (int)pivot / 3;
        return new Vector2(column == 0 ? 0f : column == 1 ? -0.5f : -1f, row == 0 ? 0f : row == 1 ? 0.5f : 1f);
    }

    protected static bool IsMiddleColumn(Pivot pivot)
    {
        return pivot == Pivot.Top || pivot == Pivot.Center || pivot == Pivot.Bottom;
    }

    protected static bool IsMiddleRow(Pivot pivot)
    {
        return pivot == Pivot.Left || pivot == Pivot.Center || pivot == Pivot.Right;
    }

    public static int DepthOrder(UIWidget a, UIWidget b)
    {
        if (a.m_Depth > b.m_Depth)
            return 1;
        if (a.m_Depth < b.m_Depth)
            return -1;
        return 0;
    }

    // Appends the widget's quads in its local space.
    protected virtual void OnFillGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors)
    {
    }

    // Brings derived state up to date; true when that changed the look.
    protected virtual bool OnRefresh()
    {
        return false;
    }

    protected virtual void OnWidgetStart()
    {
    }

    // Whole-pixel scale and position; centred widgets with an odd size are
    // offset by half a pixel, which puts their edges on the pixel grid.
    public virtual void SnapToPixels()
    {
        Transform t = ownTransform;
        Vector3 scale = t.localScale;
        int w = Mathf.RoundToInt(scale.x);
        int h = Mathf.RoundToInt(scale.y);
        Vector3 pos = t.localPosition;
        pos.z = Mathf.RoundToInt(pos.z);
        pos.x = (w % 2 == 1 && IsMiddleColumn(m_Pivot)) ? Mathf.Floor(pos.x) + 0.5f : Mathf.Round(pos.x);
        pos.y = (h % 2 == 1 && IsMiddleRow(m_Pivot)) ? Mathf.Ceil(pos.y) - 0.5f : Mathf.Round(pos.y);
        t.localPosition = pos;
        t.localScale = new Vector3(w, h, 1f);
    }

    public virtual void Invalidate()
    {
        dirty = true;
        if (!Application.isPlaying && m_Panel != null && enabled && gameObject.active && material != null)
        {
            m_Panel.Register(this);
            SyncLayerWithPanel();
        }
    }

    public void AttachToPanel()
    {
        if (m_Panel != null || !enabled || !gameObject.active || material == null)
            return;
        m_Panel = WidgetPanel.ForTransform(ownTransform, true);
        if (m_Panel != null)
        {
            SyncLayerWithPanel();
            m_Panel.Register(this);
            dirty = true;
        }
    }

    public void SyncLayerWithPanel()
    {
        if (m_Panel == null)
            return;
        int layer = m_Panel.ownGameObject.layer;
        GameObject own = ownGameObject;
        if (own.layer != layer)
        {
            Debug.LogWarning("Widget " + UiTools.HierarchyPath(own) + " takes the layer of its panel", own);
            own.layer = layer;
        }
    }

    // After a re-parenting: a widget whose panel no longer tracks its
    // ancestors leaves it and looks for the nearest panel again.
    public void VerifyPanelAncestry()
    {
        if (m_Panel == null)
            return;
        Transform panelTransform = m_Panel.ownTransform;
        for (Transform t = ownTransform.parent; t != null && t != panelTransform; t = t.parent)
        {
            if (!m_Panel.Tracks(t))
            {
                if (!retainsMaterial)
                    material = null;
                m_Panel = null;
                AttachToPanel();
                return;
            }
        }
    }

    // The panel's per-frame rebuild; true when the geometry was filled again.
    public bool RebuildGeometry(ref Matrix4x4 worldToPanel, bool parentMoved, bool buildNormals)
    {
        if (material == null)
            return false;
        if (OnRefresh() || dirty)
        {
            dirty = false;
            geometry.Reset();
            OnFillGeometry(geometry.vertices, geometry.uvs, geometry.colors);
            if (geometry.uvs.size != geometry.vertices.size || geometry.colors.size != geometry.vertices.size ||
                geometry.vertices.size % 4 != 0)
            {
                Debug.LogError("Widget " + UiTools.HierarchyPath(gameObject) + " filled " + geometry.vertices.size +
                               " vertices with " + geometry.uvs.size + " texture coordinates and " + geometry.colors.size +
                               " colours; it is not drawn", gameObject);
                geometry.Reset();
            }
            if (geometry.hasVertices)
            {
                Vector2 offset = anchorOffset;
                Vector2 scale = fillScale;
                geometry.Shift(new Vector3(offset.x * scale.x, offset.y * scale.y, 0f));
                Matrix4x4 m = worldToPanel * ownTransform.localToWorldMatrix;
                geometry.TransformToPanel(ref m);
            }
            return true;
        }
        if (geometry.hasVertices && parentMoved)
        {
            Matrix4x4 m = worldToPanel * ownTransform.localToWorldMatrix;
            geometry.TransformToPanel(ref m);
        }
        return false;
    }

    public void AppendGeometry(UiList<Vector3> vertices, UiList<Vector2> uvs, UiList<Color> colors, UiList<Vector3> normals,
                               UiList<Vector4> tangents)
    {
        geometry.CopyTo(vertices, uvs, colors, normals, tangents);
    }

    // The widget's geometry as last filled (for tests and tools).
    public WidgetGeometry filledGeometry
    {
        get { return geometry; }
    }

    // How many of the widget's quads the mesh its panel draws now holds with
    // some colour showing (alpha above 0): what the screen gets of it, for
    // walkthroughs and tools. 0 while it is off, out of a panel, culled or
    // transparent, or its panel's draw call is off. Allocates: not for frames.
    public int drawnQuads
    {
        get
        {
            if (!enabled || !gameObject.active || m_Panel == null || cullState == 0 || material == null || !geometry.hasVertices)
                return 0;
            WidgetDrawCall call = null;
            List<WidgetDrawCall> calls = m_Panel.drawCalls;
            for (int i = 0; i < calls.Count && call == null; ++i)
                if (calls[i].sharedMaterial == material)
                    call = calls[i];
            Renderer shown = call != null ? call.renderer : null;
            Mesh mesh = call != null ? call.lastMesh : null;
            if (shown == null || !shown.enabled || !call.gameObject.active || mesh == null)
                return 0;
            Vector3[] drawn = mesh.vertices;
            Color[] colours = mesh.colors;
            UiList<Vector3> own = geometry.panelVertices;
            int quads = 0;
            for (int q = 0; q + 3 < own.size; q += 4)
            {
                for (int at = 0; at + 3 < drawn.Length && at + 3 < colours.Length; at += 4)
                {
                    if (drawn[at] != own[q] || drawn[at + 1] != own[q + 1] || drawn[at + 2] != own[q + 2] || drawn[at + 3] != own[q + 3])
                        continue;
                    if (colours[at].a > 0f || colours[at + 1].a > 0f || colours[at + 2].a > 0f || colours[at + 3].a > 0f)
                    {
                        ++quads;
                        break;
                    }
                }
            }
            return quads;
        }
    }

    protected virtual void OnEnable()
    {
        dirty = true;
        if (!retainsMaterial)
        {
            m_Material = null;
            m_MainTexture = null;
        }
        if (m_Panel != null)
        {
            Material m = material;
            if (m != null)
                m_Panel.MarkMaterialDirty(m, false);
        }
    }

    protected virtual void Start()
    {
        OnWidgetStart();
        AttachToPanel();
    }

    protected virtual void Update()
    {
        SyncLayerWithPanel();
        if (m_Panel == null)
            AttachToPanel();
        Transform t = ownTransform;
        Vector3 scale = t.localScale;
        if (scale.z != 1f)
            t.localScale = new Vector3(scale.x, scale.y, 1f);
    }

    protected virtual void OnDisable()
    {
        if (!retainsMaterial)
            material = null;
        else if (m_Panel != null)
            m_Panel.Unregister(this);
        m_Panel = null;
    }

    protected virtual void OnDestroy()
    {
        if (m_Panel != null)
            m_Panel.Unregister(this);
        m_Panel = null;
    }
}
