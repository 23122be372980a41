using OrdelEngine;

namespace ScreenEffects
{
    // The meshes of bokeh sprites, one quad per texel of a grid, cached for
    // the grid size they were built for and shared by every effect.
    public class BokehQuadMeshes
    {
        public const int QuadsPerMesh = 10833;
        static readonly BokehGrid s_Grid = new BokehGrid(QuadsPerMesh, 4);

        public static Mesh[] ForGrid(int width, int height) { return s_Grid.ForGrid(width, height); }
        public static bool Valid() { return s_Grid.Valid(); }
        public static void Destroy() { s_Grid.Destroy(); }
        public static Mesh BuildMesh(int quads, int first, int width, int height) { return s_Grid.BuildMesh(quads, first, width, height); }
    }

    // The same cache with one triangle per texel.
    public class BokehTriangleMeshes
    {
        public const int TrianglesPerMesh = 21666;
        static readonly BokehGrid s_Grid = new BokehGrid(TrianglesPerMesh, 3);

        public static Mesh[] ForGrid(int width, int height) { return s_Grid.ForGrid(width, height); }
        public static bool Valid() { return s_Grid.Valid(); }
        public static void Destroy() { s_Grid.Destroy(); }
        public static Mesh BuildMesh(int triangles, int first, int width, int height) { return s_Grid.BuildMesh(triangles, first, width, height); }
    }

    // One cache of sprite meshes: quads (4 corners, two triangles) or
    // triangles (3 corners), every corner at its texel's place, with the
    // corner's sprite coordinate first and the texel's second.
    class BokehGrid
    {
        static readonly int[] QuadIndices = { 0, 1, 2, 1, 2, 3 };
        static readonly int[] TriangleIndices = { 0, 1, 2 };
        readonly int m_PerMesh;
        readonly int m_Corners;
        Mesh[] m_Meshes;
        int m_Count;

        public BokehGrid(int perMesh, int corners)
        {
            m_PerMesh = perMesh;
            m_Corners = corners;
        }

        public Mesh[] ForGrid(int width, int height)
        {
            if (Valid() && m_Count == width * height)
                return m_Meshes;
            // Meshes of another size go before new ones are built.
            Destroy();
            m_Count = width * height;
            m_Meshes = new Mesh[(int)Mathf.Ceil(1.0f * width * height / m_PerMesh)];
            int i = 0;
            for (int first = 0; first < m_Count; first += m_PerMesh)
                m_Meshes[i++] = BuildMesh(Mathf.Clamp(m_Count - first, 0, m_PerMesh), first, width, height);
            return m_Meshes;
        }

        public bool Valid()
        {
            if (m_Meshes == null)
                return false;
            foreach (Mesh mesh in m_Meshes)
                if (mesh == null)
                    return false;
            return true;
        }

        public void Destroy()
        {
            if (m_Meshes == null)
                return;
            for (int i = 0; i < m_Meshes.Length; ++i)
            {
                if (m_Meshes[i] != null)
                    Object.DestroyImmediate(m_Meshes[i]);
                m_Meshes[i] = null;
            }
            m_Meshes = null;
        }

        public Mesh BuildMesh(int count, int first, int width, int height)
        {
            int[] pattern = m_Corners == 4 ? QuadIndices : TriangleIndices;
            Vector3[] positions = new Vector3[count * m_Corners];
            Vector2[] corners = new Vector2[count * m_Corners];
            Vector2[] cells = new Vector2[count * m_Corners];
            int[] indices = new int[count * pattern.Length];
            for (int q = 0; q < count; ++q)
            {
                int k = first + q;
                Vector2 cell = new Vector2((float)(k % width) / width, (float)(k / width) / height);
                for (int v = 0; v < m_Corners; ++v)
                {
                    positions[q * m_Corners + v] = new Vector3(cell.x * 2.0f - 1.0f, cell.y * 2.0f - 1.0f, 1.0f);
                    corners[q * m_Corners + v] = new Vector2(v & 1, v >> 1);
                    cells[q * m_Corners + v] = cell;
                }
                for (int i = 0; i < pattern.Length; ++i)
                    indices[q * pattern.Length + i] = q * m_Corners + pattern[i];
            }
            Mesh mesh = new Mesh();
            mesh.hideFlags = ScreenEffect.NotSaved;
            mesh.vertices = positions;
            mesh.triangles = indices;
            mesh.uv = corners;
            mesh.uv2 = cells;
            return mesh;
        }
    }
}
