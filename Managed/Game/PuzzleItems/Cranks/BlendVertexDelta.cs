using OrdelEngine;

// How one vertex of a blend target differs from the base shape.
public class BlendVertexDelta
{
    public int vertexIndex;
    public Vector3 positionOffset;
    public Vector3 normalOffset;
}
