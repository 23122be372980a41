using OrdelEngine;

namespace ScreenEffects
{
    // The meshes of bokeh sprites, one quad per texel of a grid, cached for
    // the grid size they were built for and shared by every effect.
    public class BokehQuadMeshes
    {
        public const int QuadsPerMesh = 10833;
        static Mesh[] s_Meshes;
        static int s_Count;

        public static Mesh[] ForGrid(int width, int height)
        {
            if (Valid() && s_Count == width * height)
                return s_Meshes;
            // Meshes of another size go before new ones are built.
            Destroy();
            s_Count = width * height;
            s_Meshes = new Mesh[(int)Mathf.Ceil(1.0f * width * height / QuadsPerMesh)];
            int i = 0;
            for (int first = 0; first < s_Count; first += QuadsPerMesh)
                s_Meshes[i++] = BuildMesh(Mathf.Clamp(s_Count - first, 0, QuadsPerMesh), first, width, height);
            return s_Meshes;
        }

        public static bool Valid()
        {
            if (s_Meshes == null)
                return false;
            foreach (Mesh mesh in s_Meshes)
                if (mesh == null)
                    return false;
            return true;
        }

        public static void Destroy()
        {
            s_Meshes = BokehGrid.DestroyAll(s_Meshes);
        }

        public static Mesh BuildMesh(int quads, int first, int width, int height)
        {
            Vector3[] positions = new Vector3[quads * 4];
            Vector2[] corners = new Vector2[quads * 4];
            Vector2[] cells = new Vector2[quads * 4];
            int[] indices = new int[quads * 6];
            for (int q = 0; q < quads; ++q)
            {
                Vector2 cell = BokehGrid.Cell(first + q, width, height);
                for (int v = 0; v < 4; ++v)
                {
                    positions[q * 4 + v] = new Vector3(cell.x * 2.0f - 1.0f, cell.y * 2.0f - 1.0f, 1.0f);
                    corners[q * 4 + v] = new Vector2(v & 1, v >> 1);
                    cells[q * 4 + v] = cell;
                }
                indices[q * 6 + 0] = q * 4;
                indices[q * 6 + 1] = q * 4 + 1;
                indices[q * 6 + 2] = q * 4 + 2;
                indices[q * 6 + 3] = q * 4 + 1;
                indices[q * 6 + 4] = q * 4 + 2;
                indices[q * 6 + 5] = q * 4 + 3;
            }
            return BokehGrid.MakeMesh(positions, indices, corners, cells);
        }
    }

    // The same cache with one triangle per texel.
    public class BokehTriangleMeshes
    {
        public const int TrianglesPerMesh = 21666;
        static Mesh[] s_Meshes;
        static int s_Count;

        public static Mesh[] ForGrid(int width, int height)
        {
            if (Valid() && s_Count == width * height)
                return s_Meshes;
            Destroy();
            s_Count = width * height;
            s_Meshes = new Mesh[(int)Mathf.Ceil(1.0f * width * height / TrianglesPerMesh)];
            int i = 0;
            for (int first = 0; first < s_Count; first += TrianglesPerMesh)
                s_Meshes[i++] = BuildMesh(Mathf.Clamp(s_Count - first, 0, TrianglesPerMesh), first, width, height);
            return s_Meshes;
        }

        public static bool Valid()
        {
            if (s_Meshes == null)
                return false;
            foreach (Mesh mesh in s_Meshes)
                if (mesh == null)
                    return false;
            return true;
        }

        public static void Destroy()
        {
            s_Meshes = BokehGrid.DestroyAll(s_Meshes);
        }

        public static Mesh BuildMesh(int triangles, int first, int width, int height)
        {
            Vector3[] positions = new Vector3[triangles * 3];
            Vector2[] corners = new Vector2[triangles * 3];
            Vector2[] cells = new Vector2[triangles * 3];
            int[] indices = new int[triangles * 3];
            for (int q = 0; q < triangles; ++q)
            {
                Vector2 cell = BokehGrid.Cell(first + q, width, height);
                for (int v = 0; v < 3; ++v)
                {
                    positions[q * 3 + v] = new Vector3(cell.x * 2.0f - 1.0f, cell.y * 2.0f - 1.0f, 1.0f);
                    corners[q * 3 + v] = new Vector2(v & 1, v >> 1);
                    cells[q * 3 + v] = cell;
                    indices[q * 3 + v] = q * 3 + v;
                }
            }
            return BokehGrid.MakeMesh(positions, indices, corners, cells);
        }
    }

    // What both bokeh caches share.
    class BokehGrid
    {
        // The texel k of a grid W wide, as (x, y) in [0, 1).
        public static Vector2 Cell(int k, int width, int height)
        {
            return new Vector2((float)(k % width) / width, (float)(k / width) / height);
        }

        public static Mesh MakeMesh(Vector3[] positions, int[] indices, Vector2[] corners, Vector2[] cells)
        {
            Mesh mesh = new Mesh();
            mesh.hideFlags = ScreenEffect.NotSaved;
            mesh.vertices = positions;
            mesh.triangles = indices;
            mesh.uv = corners;
            mesh.uv2 = cells;
            return mesh;
        }

        public static Mesh[] DestroyAll(Mesh[] meshes)
        {
            if (meshes == null)
                return null;
            for (int i = 0; i < meshes.Length; ++i)
            {
                if (meshes[i] != null)
                    Object.DestroyImmediate(meshes[i]);
                meshes[i] = null;
            }
            return null;
        }
    }
}
