using System.Runtime.InteropServices;

namespace OrdelEngine
{
    // One mesh of a combination: which sub-mesh, placed by which matrix.
    [StructLayout(LayoutKind.Sequential)]
    public struct CombineInstance
    {
        private Mesh m_Mesh;
        private int m_SubMeshIndex;
        private Matrix4x4 m_Transform;

        public Mesh mesh { get { return m_Mesh; } set { m_Mesh = value; } }
        public int subMeshIndex { get { return m_SubMeshIndex; } set { m_SubMeshIndex = value; } }
        public Matrix4x4 transform { get { return m_Transform; } set { m_Transform = value; } }
    }

    // Script-made geometry: per-vertex channels, a triangle list for each
    // sub-mesh, bounds, and the skinning data (weights, bind poses).
    [StructLayout(LayoutKind.Sequential)]
    public partial class Mesh : Object
    {
        public Mesh()
        {
            Internal_Create(this);
        }

        public void Clear()
        {
            Clear(true);
        }

        public Vector2[] secondaryUV
        {
            get { return uv2; }
            set { uv2 = value; }
        }

        public void RecalculateBounds()
        {
            INTERNAL_CALL_RecalculateBounds(this);
        }

        public void RecalculateNormals()
        {
            INTERNAL_CALL_RecalculateNormals(this);
        }

        public void CombineMeshes(CombineInstance[] combine, bool mergeSubMeshes)
        {
            CombineMeshes(combine, mergeSubMeshes, true);
        }

        public void CombineMeshes(CombineInstance[] combine)
        {
            CombineMeshes(combine, true, true);
        }
    }
}
