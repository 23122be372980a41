using System.Collections.Generic;
using OrdelEngine;

// Turns the widgets below it into draw calls: once a frame, in the late
// update, it finds the tracked transforms that moved and the widgets that
// became visible or hidden, has the widgets rebuild their geometry, sorts
// them by depth and merges the visible geometry of each material into that
// material's draw call. It can clip its content to a rectangle with a soft
// edge and culls widgets wholly outside it.
public class WidgetPanel : MonoBehaviour
{
    // Broadcast by ForceRefresh before the panel updates at once.
    public const string kRefreshMessage = "OnWidgetRefresh";

    [SerializeField] bool m_BuildNormals;
    [SerializeField] bool m_DepthPrepass;
    [SerializeField] bool m_StaticWidgets;
    [SerializeField] int m_DebugMode = 1;
    [SerializeField] WidgetDrawCall.ClipMode m_ClipMode = WidgetDrawCall.ClipMode.None;
    [SerializeField] Vector4 m_ClipRect;
    [SerializeField] Vector2 m_ClipFeather = new Vector2(40f, 40f);

    // Tracked transforms by instance ID, and in insertion order. The widgets
    // in depth order. A transform or widget let go leaves a hole (an
    // untracked node, a null slot) that the next frame closes in one pass, so
    // registering and unregistering cost the same however many widgets the
    // panel has (a search of the list made a panel of 10,000 labels take
    // seconds to fill and to empty).
    Dictionary<int, PanelNode> nodes = new Dictionary<int, PanelNode>();
    List<PanelNode> nodeList = new List<PanelNode>();
    bool nodeHoles;
    List<UIWidget> m_Widgets = new List<UIWidget>();
    bool widgetHoles;
    List<Material> dirtyMaterials = new List<Material>();
    List<WidgetDrawCall> m_DrawCalls = new List<WidgetDrawCall>();
    UiList<Vector3> vertexBuffer = new UiList<Vector3>();
    UiList<Vector3> normalBuffer = new UiList<Vector3>();
    UiList<Vector4> tangentBuffer = new UiList<Vector4>();
    UiList<Vector2> uvBuffer = new UiList<Vector2>();
    UiList<Color> colorBuffer = new UiList<Color>();
    Transform m_OwnTransform;
    GameObject m_OwnGameObject;
    Camera m_UICamera;
    int layerCache = -1;
    bool needsSort;
    bool rebuildAll;
    bool m_MaterialsChanged;
    float matrixStamp;
    Matrix4x4 worldToPanel = Matrix4x4.identity;
    Vector2 clipMin;
    Vector2 clipMax;
    bool recheckVisibility;
    float cullResumeTime;
    bool wasCulling;
    bool zeroSizeReported;

    static float[] cornerScratch = new float[4];
    static List<PanelNode> chainScratch = new List<PanelNode>();
    static System.Comparison<UIWidget> s_DepthOrder = UIWidget.DepthOrder;

    public Transform ownTransform
    {
        get
        {
            if (m_OwnTransform == null)
                m_OwnTransform = transform;
            return m_OwnTransform;
        }
    }

    // The panel's game object, kept (a component's never changes): every
    // widget's frame compares its layer with it.
    public GameObject ownGameObject
    {
        get
        {
            if ((object)m_OwnGameObject == null)
                m_OwnGameObject = gameObject;
            return m_OwnGameObject;
        }
    }

    public Camera uiCamera
    {
        get { return m_UICamera; }
    }

    public List<UIWidget> widgets
    {
        get
        {
            CloseWidgetHoles();
            return m_Widgets;
        }
    }

    public List<WidgetDrawCall> drawCalls
    {
        get
        {
            for (int i = m_DrawCalls.Count - 1; i >= 0; --i)
                if (m_DrawCalls[i] == null)
                    m_DrawCalls.RemoveAt(i);
            return m_DrawCalls;
        }
    }

    public bool materialsChanged
    {
        get { return m_MaterialsChanged; }
    }

    public bool buildNormals
    {
        get { return m_BuildNormals; }
        set { m_BuildNormals = value; }
    }

    public bool depthPrepass
    {
        get { return m_DepthPrepass; }
        set { m_DepthPrepass = value; }
    }

    public bool staticWidgets
    {
        get { return m_StaticWidgets; }
        set { m_StaticWidgets = value; }
    }

    public WidgetDrawCall.ClipMode clipMode
    {
        get { return m_ClipMode; }
        set
        {
            if (m_ClipMode != value)
            {
                m_ClipMode = value;
                recheckVisibility = true;
                PushClipToDrawCalls();
            }
        }
    }

    // Centre x, y, full width and height in panel space; 0 means the screen's.
    public Vector4 clipRect
    {
        get { return m_ClipRect; }
        set
        {
            if (m_ClipRect != value)
            {
                m_ClipRect = value;
                // Moving the clip rectangle pauses culling until 0.15 s after the last move.
                cullResumeTime = cullResumeTime == 0f ? 0.001f : Time.realtimeSinceStartup + 0.15f;
                recheckVisibility = true;
                PushClipToDrawCalls();
            }
        }
    }

    public Vector2 clipFeather
    {
        get { return m_ClipFeather; }
        set
        {
            if (m_ClipFeather != value)
            {
                m_ClipFeather = value;
                PushClipToDrawCalls();
            }
        }
    }

    public int debugMode
    {
        get { return m_DebugMode; }
        set
        {
            if (m_DebugMode == value)
                return;
            m_DebugMode = value;
            List<WidgetDrawCall> calls = drawCalls;
            for (int i = 0; i < calls.Count; ++i)
            {
                GameObject go = calls[i].gameObject;
                go.active = false;
                go.hideFlags = value == 2 ? (HideFlags)12 : HideFlags.HideAndDontSave;
                go.active = true;
            }
        }
    }

    // The nearest panel at or above the transform; a hierarchy without one
    // gets one on its top transform when asked (never on the transform
    // itself when it has no parent).
    public static WidgetPanel ForTransform(Transform t, bool createIfMissing)
    {
        if (t == null)
            return null;
        Transform top = t;
        for (Transform step = t; step != null; step = step.parent)
        {
            WidgetPanel found = step.GetComponent<WidgetPanel>();
            if (found != null)
                return found;
            top = step;
        }
        if (!createIfMissing || top == t)
            return null;
        WidgetPanel made = top.gameObject.AddComponent<WidgetPanel>();
        SetLayerRecursively(top, top.gameObject.layer);
        return made;
    }

    public static WidgetPanel ForTransform(Transform t)
    {
        return ForTransform(t, true);
    }

    public static void SetLayerRecursively(Transform t, int layer)
    {
        for (int i = 0; i < t.childCount; ++i)
        {
            Transform child = t.GetChild(i);
            if (child.GetComponent<WidgetPanel>() != null)
                continue;
            child.gameObject.layer = layer;
            SetLayerRecursively(child, layer);
        }
    }

    public bool Register(UIWidget w)
    {
        if (w == null)
            return false;
        PanelNode node = TrackTransform(w.ownTransform);
        if (node == null)
        {
            Debug.LogError("The widget " + UiTools.HierarchyPath(w.gameObject) +
                           " sits on its panel's own game object; move it to a child to draw it", w.gameObject);
            return false;
        }
        node.widget = w;
        if (Lists(w))
            return true;
        if ((object)w.listingPanel != null)
            w.listingPanel.DropListing(w);
        w.listingPanel = this;
        w.listingSlot = m_Widgets.Count;
        m_Widgets.Add(w);
        AddDirtyMaterial(w.material);
        needsSort = true;
        return true;
    }

    public void Unregister(UIWidget w)
    {
        if (w == null)
            return;
        Transform t = w.ownTransform;
        PanelNode node = NodeFor(t);
        if (node != null)
        {
            if (node.cullState == 1)
                AddDirtyMaterial(w.material);
            UntrackTransform(t);
        }
        if (Lists(w))
            DropListing(w);
    }

    bool Lists(UIWidget w)
    {
        int slot = w.listingSlot;
        return (object)w.listingPanel == (object)this && slot >= 0 && slot < m_Widgets.Count && (object)m_Widgets[slot] == (object)w;
    }

    void DropListing(UIWidget w)
    {
        if (Lists(w))
        {
            m_Widgets[w.listingSlot] = null;
            widgetHoles = true;
        }
        w.listingPanel = null;
        w.listingSlot = -1;
    }

    // Closes the holes, and drops the widgets destroyed without letting go.
    void CloseWidgetHoles()
    {
        int kept = 0;
        for (int i = 0; i < m_Widgets.Count; ++i)
        {
            UIWidget w = m_Widgets[i];
            if ((object)w == null)
                continue;
            if (w == null)
            {
                w.listingPanel = null;
                w.listingSlot = -1;
                continue;
            }
            w.listingSlot = kept;
            m_Widgets[kept++] = w;
        }
        m_Widgets.RemoveRange(kept, m_Widgets.Count - kept);
        widgetHoles = false;
    }

    void CloseNodeHoles()
    {
        int kept = 0;
        for (int i = 0; i < nodeList.Count; ++i)
            if (!nodeList[i].untracked)
                nodeList[kept++] = nodeList[i];
        nodeList.RemoveRange(kept, nodeList.Count - kept);
        nodeHoles = false;
    }

    public void MarkMaterialDirty(Material m, bool resort)
    {
        if (m == null)
            return;
        if (resort)
            needsSort = true;
        AddDirtyMaterial(m);
    }

    void AddDirtyMaterial(Material m)
    {
        if (m != null && !dirtyMaterials.Contains(m))
        {
            dirtyMaterials.Add(m);
            m_MaterialsChanged = true;
        }
    }

    public bool Tracks(Transform t)
    {
        return t == ownTransform || NodeFor(t) != null;
    }

    public PanelNode NodeFor(Transform t)
    {
        if ((object)t == null)
            return null;
        PanelNode node;
        return nodes.TryGetValue(t.GetInstanceID(), out node) ? node : null;
    }

    PanelNode TrackTransform(Transform t)
    {
        if (t == null || t == ownTransform)
            return null;
        PanelNode result = null;
        Transform panelTransform = ownTransform;
        for (Transform step = t; step != null && step != panelTransform; step = step.parent)
        {
            PanelNode existing = NodeFor(step);
            if (existing != null)
            {
                if (result == null)
                    result = existing;
                break;
            }
            PanelNode made = new PanelNode(step);
            nodes.Add(made.id, made);
            nodeList.Add(made);
            if (result == null)
                result = made;
        }
        return result;
    }

    void UntrackTransform(Transform t)
    {
        Transform panelTransform = ownTransform;
        while (t != null)
        {
            PanelNode node = NodeFor(t);
            if (node == null)
                return;
            nodes.Remove(node.id);
            node.untracked = true;
            nodeHoles = true;
            Transform parent = t.parent;
            if (parent == null || parent == panelTransform || parent.childCount > 1)
                return;
            t = parent;
        }
    }

    // A node's own flag, or that of its nearest tracked ancestor that has
    // one (0 when an untracked ancestor comes first); the undecided nodes on
    // the way take the answer too.
    int InheritedChangeFlag(PanelNode node)
    {
        if (node.changeFlag != -1)
            return node.changeFlag;
        int result = 0;
        for (Transform t = node.transform.parent; t != null; t = t.parent)
        {
            PanelNode up = NodeFor(t);
            if (up == null)
                break;
            if (up.changeFlag != -1)
            {
                result = up.changeFlag;
                break;
            }
            chainScratch.Add(up);
        }
        for (int i = 0; i < chainScratch.Count; ++i)
            chainScratch[i].changeFlag = result;
        chainScratch.Clear();
        return result;
    }

    // How far a panel-space rectangle lies outside the clip area (inset by
    // the feather when the edge is soft).
    public Vector3 ClipOverflow(Vector2 min, Vector2 max)
    {
        float hx = m_ClipRect.z * 0.5f, hy = m_ClipRect.w * 0.5f;
        Vector2 aMin = new Vector2(m_ClipRect.x - hx, m_ClipRect.y - hy);
        Vector2 aMax = new Vector2(m_ClipRect.x + hx, m_ClipRect.y + hy);
        if (m_ClipMode == WidgetDrawCall.ClipMode.Feathered)
        {
            aMin += m_ClipFeather;
            aMax -= m_ClipFeather;
        }
        Vector2 offset = UiMath.FitOffset(min, max, aMin, aMax);
        return new Vector3(offset.x, offset.y, 0f);
    }

    public bool KeepInsideClip(Transform target, ref Bounds bounds, bool immediate)
    {
        Vector3 offset = ClipOverflow(bounds.min, bounds.max);
        if (offset.magnitude == 0f)
            return false;
        if (immediate)
        {
            target.localPosition += offset;
            bounds.center += offset;
            PositionSpring spring = target.GetComponent<PositionSpring>();
            if (spring != null)
                spring.enabled = false;
        }
        else
        {
            PositionSpring spring = PositionSpring.Launch(target.gameObject, target.localPosition + offset, 13f);
            spring.realTime = true;
            spring.inWorldSpace = false;
        }
        return true;
    }

    public bool KeepInsideClip(Transform target, bool immediate)
    {
        Bounds bounds = UiMath.WidgetBoundsIn(ownTransform, target);
        return KeepInsideClip(target, ref bounds, immediate);
    }

    public bool IsInsideClip(Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3)
    {
        RefreshPanelMatrix();
        c0 = worldToPanel.MultiplyPoint3x4(c0);
        c1 = worldToPanel.MultiplyPoint3x4(c1);
        c2 = worldToPanel.MultiplyPoint3x4(c2);
        c3 = worldToPanel.MultiplyPoint3x4(c3);
        float[] s = cornerScratch;
        s[0] = c0.x; s[1] = c1.x; s[2] = c2.x; s[3] = c3.x;
        float minX = Mathf.Min(Mathf.Min(s[0], s[1]), Mathf.Min(s[2], s[3]));
        float maxX = Mathf.Max(Mathf.Max(s[0], s[1]), Mathf.Max(s[2], s[3]));
        s[0] = c0.y; s[1] = c1.y; s[2] = c2.y; s[3] = c3.y;
        float minY = Mathf.Min(Mathf.Min(s[0], s[1]), Mathf.Min(s[2], s[3]));
        float maxY = Mathf.Max(Mathf.Max(s[0], s[1]), Mathf.Max(s[2], s[3]));
        return !(maxX < clipMin.x || maxY < clipMin.y || minX > clipMax.x || minY > clipMax.y);
    }

    // Whether a world point lies inside the clip rectangle (always, when the
    // panel does not clip).
    public bool IsPointVisible(Vector3 world)
    {
        if (m_ClipMode == WidgetDrawCall.ClipMode.None)
            return true;
        RefreshPanelMatrix();
        Vector3 p = worldToPanel.MultiplyPoint3x4(world);
        return p.x >= clipMin.x && p.x <= clipMax.x && p.y >= clipMin.y && p.y <= clipMax.y;
    }

    public bool IsWidgetVisible(UIWidget w)
    {
        if (!w.enabled || !w.gameObject.active || w.color.a < 0.001f)
            return false;
        if (m_ClipMode == WidgetDrawCall.ClipMode.None)
            return true;
        Vector2 s = w.fillScale;
        Vector2 o = w.anchorOffset;
        Vector2 a = new Vector2(o.x * s.x, o.y * s.y);
        Vector2 b = new Vector2(a.x + s.x, a.y - s.y);
        Transform t = w.ownTransform;
        return IsInsideClip(t.TransformPoint(new Vector3(b.x, b.y, 0f)), t.TransformPoint(new Vector3(b.x, a.y, 0f)),
                            t.TransformPoint(new Vector3(a.x, b.y, 0f)), t.TransformPoint(new Vector3(a.x, a.y, 0f)));
    }

    void FindCamera()
    {
        int layer = gameObject.layer;
        UICamera input = UICamera.FindForLayer(layer);
        m_UICamera = input != null ? input.GetCamera() : UiTools.CameraForLayer(layer);
    }

    void Start()
    {
        layerCache = gameObject.layer;
        FindCamera();
    }

    void OnEnable()
    {
        for (int i = 0; i < m_Widgets.Count; ++i)
            Register(m_Widgets[i]);
        rebuildAll = true;
    }

    void OnDisable()
    {
        DestroyDrawCalls();
        dirtyMaterials.Clear();
        nodes.Clear();
        nodeList.Clear();
        nodeHoles = false;
    }

    void LateUpdate()
    {
        FrameUpdate();
    }

    // Tells every widget below to refresh, then updates at once.
    public void ForceRefresh()
    {
        gameObject.BroadcastMessage(kRefreshMessage, SendMessageOptions.DontRequireReceiver);
        FrameUpdate();
    }

    // A panel of no size in some axis (a zero scale) has no panel space:
    // its widgets are not drawn until it has a size again.
    bool HasSize()
    {
        Vector3 s = ownTransform.lossyScale;
        bool sized = s.x != 0f && s.y != 0f && s.z != 0f && !float.IsNaN(s.x + s.y + s.z) && !float.IsInfinity(s.x + s.y + s.z);
        if (sized)
        {
            if (zeroSizeReported)
            {
                zeroSizeReported = false;
                for (int i = 0; i < m_Widgets.Count; ++i)
                    if (m_Widgets[i] != null)
                        AddDirtyMaterial(m_Widgets[i].material);
            }
            return true;
        }
        if (!zeroSizeReported)
        {
            zeroSizeReported = true;
            Debug.LogWarning("The panel " + UiTools.HierarchyPath(gameObject) + " has no size (a zero scale); its widgets are not drawn",
                             this);
        }
        DestroyDrawCalls();
        dirtyMaterials.Clear();
        rebuildAll = true;
        return false;
    }

    void DestroyDrawCalls()
    {
        for (int i = m_DrawCalls.Count - 1; i >= 0; --i)
        {
            WidgetDrawCall dc = m_DrawCalls[i];
            if (dc != null)
                UiTools.DestroyNow(dc.gameObject);
        }
        m_DrawCalls.Clear();
    }

    void FrameUpdate()
    {
        if (!HasSize())
            return;
        if (nodeHoles)
            CloseNodeHoles();
        RefreshPanelMatrix();
        ScanTransforms();
        int layer = gameObject.layer;
        if (layer != layerCache)
        {
            layerCache = layer;
            FindCamera();
            SetLayerRecursively(ownTransform, layer);
            for (int i = 0; i < m_DrawCalls.Count; ++i)
                if (m_DrawCalls[i] != null)
                    m_DrawCalls[i].gameObject.layer = layer;
        }
        RebuildWidgets();
        if (widgetHoles || dirtyMaterials.Count > 0)
            CloseWidgetHoles();
        if (needsSort)
        {
            needsSort = false;
            m_Widgets.Sort(s_DepthOrder);
            for (int i = 0; i < m_Widgets.Count; ++i)
                m_Widgets[i].listingSlot = i;
        }
        for (int i = 0; i < dirtyMaterials.Count; ++i)
            FillDrawCall(dirtyMaterials[i]);
        PushClipToDrawCalls();
        dirtyMaterials.Clear();
        rebuildAll = false;
    }

    void RefreshPanelMatrix()
    {
        float now = Time.realtimeSinceStartup;
        if (now != 0f && now == matrixStamp)
            return;
        matrixStamp = now;
        worldToPanel = ownTransform.worldToLocalMatrix;
        if (m_ClipMode == WidgetDrawCall.ClipMode.None)
            return;
        Vector2 size = new Vector2(m_ClipRect.z, m_ClipRect.w);
        if (size.x == 0f)
            size.x = m_UICamera != null ? m_UICamera.pixelWidth : Screen.width;
        if (size.y == 0f)
            size.y = m_UICamera != null ? m_UICamera.pixelHeight : Screen.height;
        Vector2 half = size * 0.5f;
        Vector2 centre = new Vector2(m_ClipRect.x, m_ClipRect.y);
        clipMin = centre - half;
        clipMax = centre + half;
    }

    void ScanTransforms()
    {
        m_MaterialsChanged = false;
        bool moved = false;
        bool culling = cullResumeTime < Time.realtimeSinceStartup;
        if (!m_StaticWidgets || culling != wasCulling)
        {
            int count = nodeList.Count;
            for (int i = 0; i < count; ++i)
            {
                PanelNode node = nodeList[i];
                if (node.transform == null)
                {
                    // Destroyed: its ID may already name a node made since.
                    PanelNode keyed;
                    if (nodes.TryGetValue(node.id, out keyed) && keyed == node)
                        nodes.Remove(node.id);
                    node.untracked = true;
                    nodeHoles = true;
                }
                else if (node.HasMoved())
                {
                    node.changeFlag = 1;
                    moved = true;
                }
                else
                    node.changeFlag = -1;
            }
            if (nodeHoles)
                CloseNodeHoles();
        }
        if (culling && !wasCulling)
            recheckVisibility = true;
        if (recheckVisibility || moved || rebuildAll)
        {
            for (int i = 0; i < nodeList.Count; ++i)
            {
                PanelNode node = nodeList[i];
                if (node.widget == null)
                    continue;
                int visible = 1;
                if (culling || moved)
                {
                    if (node.changeFlag == -1)
                        node.changeFlag = InheritedChangeFlag(node);
                    if (culling)
                        visible = (recheckVisibility || node.changeFlag == 1) ? (IsWidgetVisible(node.widget) ? 1 : 0)
                                                                              : node.cullState;
                }
                int state = node.cullState;
                if (visible != state)
                    node.changeFlag = 1;
                if (node.changeFlag == 1 && (visible == 1 || state != 0))
                {
                    node.cullState = visible;
                    AddDirtyMaterial(node.widget.material);
                }
            }
        }
        wasCulling = culling;
        recheckVisibility = false;
    }

    void RebuildWidgets()
    {
        for (int i = 0; i < nodeList.Count; ++i)
        {
            PanelNode node = nodeList[i];
            if (node.cullState == 1 && node.widget != null)
            {
                if (node.widget.RebuildGeometry(ref worldToPanel, node.changeFlag == 1, m_BuildNormals))
                    AddDirtyMaterial(node.widget.material);
            }
            node.changeFlag = 0;
        }
    }

    void FillDrawCall(Material m)
    {
        UiList<Vector3> normals = m_BuildNormals ? normalBuffer : null;
        UiList<Vector4> tangents = m_BuildNormals ? tangentBuffer : null;
        for (int i = 0; i < m_Widgets.Count; ++i)
        {
            UIWidget w = m_Widgets[i];
            if (w.cullState != 1 || w.material != m)
                continue;
            if (NodeFor(w.ownTransform) != null)
                w.AppendGeometry(vertexBuffer, uvBuffer, colorBuffer, normals, tangents);
            else
                Debug.LogError("The panel does not track the widget " + UiTools.HierarchyPath(w.gameObject), this);
        }
        if (vertexBuffer.size == 0)
        {
            WidgetDrawCall dc = DrawCallFor(m, false);
            if (dc != null)
            {
                m_DrawCalls.Remove(dc);
                UiTools.DestroyNow(dc.gameObject);
            }
        }
        else
        {
            WidgetDrawCall dc = DrawCallFor(m, true);
            dc.depthPrepass = m_DepthPrepass;
            dc.Submit(vertexBuffer, normals, tangents, uvBuffer, colorBuffer);
        }
        vertexBuffer.Clear();
        normalBuffer.Clear();
        tangentBuffer.Clear();
        uvBuffer.Clear();
        colorBuffer.Clear();
    }

    WidgetDrawCall DrawCallFor(Material m, bool create)
    {
        for (int i = 0; i < m_DrawCalls.Count; ++i)
        {
            WidgetDrawCall dc = m_DrawCalls[i];
            if (dc != null && dc.sharedMaterial == m)
                return dc;
        }
        if (!create)
            return null;
        GameObject go = new GameObject("_Widget draw call [" + m.name + "]");
        go.hideFlags = HideFlags.DontSave;
        go.layer = gameObject.layer;
        WidgetDrawCall made = go.AddComponent<WidgetDrawCall>();
        made.sharedMaterial = m;
        m_DrawCalls.Add(made);
        return made;
    }

    void PushClipToDrawCalls()
    {
        Vector4 r = Vector4.zero;
        if (m_ClipMode != WidgetDrawCall.ClipMode.None)
            r = new Vector4(m_ClipRect.x, m_ClipRect.y, m_ClipRect.z * 0.5f, m_ClipRect.w * 0.5f);
        if (r.z == 0f)
            r.z = Screen.width * 0.5f;
        if (r.w == 0f)
            r.w = Screen.height * 0.5f;
        Transform panelTransform = ownTransform;
        Vector3 position = panelTransform.position;
        Quaternion rotation = panelTransform.rotation;
        Vector3 scale = panelTransform.lossyScale;
        for (int i = 0; i < m_DrawCalls.Count; ++i)
        {
            WidgetDrawCall dc = m_DrawCalls[i];
            if (dc == null)
                continue;
            dc.clipMode = m_ClipMode;
            dc.clipRect = r;
            dc.clipFeather = m_ClipFeather;
            dc.depthPrepass = m_DepthPrepass;
            Transform t = dc.ownTransform;
            if (t.position != position)
                t.position = position;
            if (t.rotation != rotation)
                t.rotation = rotation;
            if (t.localScale != scale)
                t.localScale = scale;
        }
    }
}
