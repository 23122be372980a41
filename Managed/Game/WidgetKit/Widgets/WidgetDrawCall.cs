using OrdelEngine;

// The renderer of one material of a panel, on a hidden game object of its
// own: the panel's merged buffers become a mesh (two meshes used in turn, so
// the one being filled is never the one drawn last), and just before a
// camera draws it the clip rectangle is handed to the clipping material (as
// its programs read it, and as its fixed-function cut reads it,
// WidgetClipMask).
public class WidgetDrawCall : MonoBehaviour
{
    public enum ClipMode
    {
        None,
        ShaderA,
        ShaderB,
        Feathered,
    }

    // The shader of a clip mode is the material's shader named with its suffix.
    static readonly string[] kClipSuffixes = { " (Clip Hard)", " (Clip Alpha)", " (Clip Soft)" };
    public const string kSharpnessProperty = "_ClipSharpness";
    public const string kDepthShaderName = "Widget Kit/Depth Only";
    const int kMaxVertices = 65000;

    Transform m_OwnTransform;
    Material m_SharedMaterial;
    Mesh meshA;
    Mesh meshB;
    MeshFilter meshFilter;
    MeshRenderer meshRenderer;
    Mesh m_AssignedMesh;
    Material clipMaterial;
    Material depthMaterial;
    int[] quadIndices;
    ClipMode m_ClipMode = ClipMode.None;
    Vector4 m_ClipRect;
    Vector2 m_ClipFeather;
    bool m_DepthPrepass;
    bool materialsDirty = true;
    bool lastFilledA = true;

    // Exact-size copies of the merged buffers, kept while the count stays.
    Vector3[] m_Positions;
    Vector3[] m_Normals;
    Vector4[] m_Tangents;
    Vector2[] m_UVs;
    Color[] m_Colors;

    public Transform ownTransform
    {
        get
        {
            if (m_OwnTransform == null)
                m_OwnTransform = transform;
            return m_OwnTransform;
        }
    }

    public Material sharedMaterial
    {
        get { return m_SharedMaterial; }
        set { m_SharedMaterial = value; }
    }

    public ClipMode clipMode
    {
        get { return m_ClipMode; }
        set
        {
            if (m_ClipMode != value)
            {
                m_ClipMode = value;
                materialsDirty = true;
            }
        }
    }

    public bool depthPrepass
    {
        get { return m_DepthPrepass; }
        set
        {
            if (m_DepthPrepass != value)
            {
                m_DepthPrepass = value;
                materialsDirty = true;
            }
        }
    }

    public Vector4 clipRect
    {
        get { return m_ClipRect; }
        set { m_ClipRect = value; }
    }

    public Vector2 clipFeather
    {
        get { return m_ClipFeather; }
        set { m_ClipFeather = value; }
    }

    public bool materialsNeedRefresh
    {
        get { return materialsDirty; }
    }

    // The material the renderer draws the colour pass with.
    public Material activeMaterial
    {
        get { return clipMaterial != null ? clipMaterial : m_SharedMaterial; }
    }

    public Material depthPassMaterial
    {
        get { return depthMaterial; }
    }

    // The mesh the last upload filled.
    public Mesh lastMesh
    {
        get { return lastFilledA ? meshA : meshB; }
    }

    public int triangleCount
    {
        get
        {
            Mesh mesh = lastMesh;
            return mesh != null ? mesh.vertexCount / 2 : 0;
        }
    }

    public void Submit(UiList<Vector3> vertices, UiList<Vector3> normals, UiList<Vector4> tangents, UiList<Vector2> uvs,
                       UiList<Color> colors)
    {
        int n = vertices.size;
        if (n <= 0 || uvs.size != n || colors.size != n || n % 4 != 0)
        {
            ClearFilterMesh();
            Debug.LogError("Widget draw call: invalid vertex count " + n, this);
            return;
        }
        if (meshFilter == null)
        {
            meshFilter = GetComponent<MeshFilter>();
            if (meshFilter == null)
                meshFilter = gameObject.AddComponent<MeshFilter>();
        }
        if (meshRenderer == null)
        {
            meshRenderer = GetComponent<MeshRenderer>();
            if (meshRenderer == null)
            {
                meshRenderer = gameObject.AddComponent<MeshRenderer>();
                RefreshMaterials();
            }
        }
        if (n >= kMaxVertices)
        {
            ClearFilterMesh();
            Debug.LogError("Widget draw call: too many vertices for one mesh: " + n, this);
            return;
        }
        int indexCount = (n / 2) * 3;
        bool rebuildIndices = quadIndices == null || quadIndices.Length != indexCount;
        if (rebuildIndices)
        {
            quadIndices = new int[indexCount];
            for (int q = 0, i = 0; i < indexCount; q += 4)
            {
                quadIndices[i++] = q;
                quadIndices[i++] = q + 1;
                quadIndices[i++] = q + 2;
                quadIndices[i++] = q + 2;
                quadIndices[i++] = q + 3;
                quadIndices[i++] = q;
            }
        }
        Mesh mesh = NextMesh(ref rebuildIndices, n);
        mesh.vertices = Copy(vertices, ref m_Positions);
        if (normals != null)
            mesh.normals = Copy(normals, ref m_Normals);
        if (tangents != null)
            mesh.tangents = Copy(tangents, ref m_Tangents);
        mesh.uv = Copy(uvs, ref m_UVs);
        mesh.colors = Copy(colors, ref m_Colors);
        if (rebuildIndices)
            mesh.triangles = quadIndices;
        mesh.RecalculateBounds();
        meshFilter.sharedMesh = mesh;
        m_AssignedMesh = mesh;
    }

    static T[] Copy<T>(UiList<T> list, ref T[] exact)
    {
        if (exact == null || exact.Length != list.size)
            exact = new T[list.size];
        System.Array.Copy(list.buffer, exact, list.size);
        return exact;
    }

    void ClearFilterMesh()
    {
        if (meshFilter != null && m_AssignedMesh != null)
            m_AssignedMesh.Clear();
    }

    Mesh NextMesh(ref bool rebuildIndices, int n)
    {
        Mesh mesh = lastFilledA ? meshB : meshA;
        bool fillA = !lastFilledA;
        lastFilledA = fillA;
        if (mesh == null)
        {
            mesh = new Mesh();
            mesh.hideFlags = HideFlags.DontSave;
            mesh.name = (fillA ? "Widget mesh A for " : "Widget mesh B for ") +
                        (m_SharedMaterial != null ? m_SharedMaterial.name : "none");
            if (fillA)
                meshA = mesh;
            else
                meshB = mesh;
            rebuildIndices = true;
        }
        else if (rebuildIndices || mesh.vertexCount != n)
        {
            rebuildIndices = true;
            mesh.Clear();
        }
        return mesh;
    }

    // Finds the shader of the current clip mode (falling back to unclipped
    // drawing while it is missing or cannot run) and the depth material,
    // and gives the renderer its material list.
    void RefreshMaterials()
    {
        if (m_ClipMode != ClipMode.None)
        {
            Shader shader = ClipShader(m_SharedMaterial, m_ClipMode);
            if (shader == null)
            {
                m_ClipMode = ClipMode.None;
                UiTools.DestroyObject(clipMaterial);
                clipMaterial = null;
            }
            else
            {
                UiTools.DestroyObject(clipMaterial);
                clipMaterial = new Material(m_SharedMaterial);
                clipMaterial.hideFlags = HideFlags.DontSave;
                clipMaterial.shader = shader;
                clipMaterial.SetTexture(WidgetClipMask.kTextureProperty, WidgetClipMask.texture);
            }
        }
        else if (clipMaterial != null)
        {
            UiTools.DestroyObject(clipMaterial);
            clipMaterial = null;
        }

        if (m_DepthPrepass && depthMaterial == null)
        {
            Shader depth = Shader.Find(kDepthShaderName);
            if (depth != null)
            {
                depthMaterial = new Material(depth);
                depthMaterial.hideFlags = HideFlags.DontSave;
                if (m_SharedMaterial != null)
                    depthMaterial.mainTexture = m_SharedMaterial.mainTexture;
            }
        }
        else if (!m_DepthPrepass && depthMaterial != null)
        {
            UiTools.DestroyObject(depthMaterial);
            depthMaterial = null;
        }

        if (meshRenderer == null)
            return;
        Material m = activeMaterial;
        Material[] current = meshRenderer.sharedMaterials;
        if (depthMaterial != null)
        {
            if (current == null || current.Length != 2 || current[1] != m)
                meshRenderer.sharedMaterials = new Material[] { depthMaterial, m };
        }
        else if (current == null || current.Length != 1 || current[0] != m)
            meshRenderer.sharedMaterials = new Material[] { m };
    }

    static Shader ClipShader(Material shared, ClipMode mode)
    {
        if (shared == null || shared.shader == null)
            return null;
        string name = shared.shader.name;
        for (int i = 0; i < kClipSuffixes.Length; ++i)
            name = name.Replace(kClipSuffixes[i], "");
        Shader shader = Shader.Find(name + kClipSuffixes[(int)mode - 1]);
        return shader != null && shader.isSupported ? shader : null;
    }

    void OnWillRenderObject()
    {
        if (materialsDirty)
        {
            materialsDirty = false;
            RefreshMaterials();
        }
        if (clipMaterial != null)
        {
            float cx = m_ClipRect.x, cy = m_ClipRect.y, hx = m_ClipRect.z, hy = m_ClipRect.w;
            clipMaterial.mainTextureOffset = new Vector2(-cx / hx, -cy / hy);
            clipMaterial.mainTextureScale = new Vector2(1f / hx, 1f / hy);
            Vector2 sharpness = new Vector2(m_ClipFeather.x > 0f ? hx / m_ClipFeather.x : 1000f,
                                            m_ClipFeather.y > 0f ? hy / m_ClipFeather.y : 1000f);
            clipMaterial.SetVector(kSharpnessProperty, new Vector4(sharpness.x, sharpness.y, 0f, 0f));
            clipMaterial.SetMatrix(WidgetClipMask.kMatrixProperty, WidgetClipMask.Matrix(cx, cy, hx, hy));
        }
    }

    void OnDestroy()
    {
        UiTools.DestroyNow(meshA);
        UiTools.DestroyNow(meshB);
        UiTools.DestroyNow(clipMaterial);
        UiTools.DestroyNow(depthMaterial);
    }
}
