using System;
using OrdelEngine;

// Deforms its object's mesh between a base shape and target shapes of the
// same vertex layout: at start it finds, for each target, the vertices that
// differ from the base and by how much; whenever the weights change the
// shown mesh is rebuilt as the base plus the weighted offsets. firstWeight
// mirrors weight 0 and is watched every frame.
public class BlendShapeMesh : MonoBehaviour
{
    // The engine's approximate inequality of two positions.
    const float kDifferentSquared = 9.99999944e-11f;

    public int[] targetSlots = new int[0];
    public Mesh baseMesh;
    public Mesh[] targets = new Mesh[0];
    public float[] weights = new float[1];
    [NonSerialized] public BlendTargetDeltas[] deltaSets;
    [NonSerialized] public Mesh workingMesh;
    public float firstWeight;
    public float appliedFirstWeight;

    int TargetCount()
    {
        return targetSlots != null ? targetSlots.Length : 0;
    }

    void Start()
    {
        Prepare();
    }

    // A target that is missing, not listed or of another vertex count stops
    // the set-up: the mesh stays the base shape.
    public void Prepare()
    {
        int count = TargetCount();
        for (int i = 0; i < count; ++i)
        {
            if (targets == null || i >= targets.Length || targets[i] == null)
            {
                Debug.Log("BlendShapeMesh: blend target " + i + " of " + name + " is missing; the mesh is not deformed");
                return;
            }
        }
        MeshFilter filter = GetComponent<MeshFilter>();
        if (filter == null || baseMesh == null)
        {
            Debug.Log("BlendShapeMesh: " + name + " has no mesh filter or base mesh; the mesh is not deformed");
            return;
        }
        filter.sharedMesh = baseMesh;
        workingMesh = filter.mesh;
        for (int i = 0; i < count; ++i)
        {
            if (targets[i].vertexCount != baseMesh.vertexCount)
            {
                Debug.Log("BlendShapeMesh: blend target " + i + " of " + name + " has another vertex count; the mesh is not deformed");
                return;
            }
        }
        if (weights == null || weights.Length < Math.Max(count, 1))
        {
            Debug.Log("BlendShapeMesh: " + name + " has fewer weights than blend targets; the mesh is not deformed");
            return;
        }
        BuildDeltas();
        firstWeight = weights[0];
        appliedFirstWeight = firstWeight;
    }

    public void BuildDeltas()
    {
        int count = TargetCount();
        Vector3[] basePositions = workingMesh.vertices;
        Vector3[] baseNormals = workingMesh.normals;
        deltaSets = new BlendTargetDeltas[count];
        for (int i = 0; i < count; ++i)
            deltaSets[i] = DeltasOf(targets[i], basePositions, baseNormals);
    }

    static BlendTargetDeltas DeltasOf(Mesh target, Vector3[] basePositions, Vector3[] baseNormals)
    {
        Vector3[] positions = target.vertices;
        Vector3[] normals = target.normals;
        bool withNormals = normals.Length == positions.Length && baseNormals.Length == basePositions.Length;
        int differing = 0;
        for (int v = 0; v < positions.Length; ++v)
        {
            if ((positions[v] - basePositions[v]).sqrMagnitude >= kDifferentSquared)
                ++differing;
        }
        BlendTargetDeltas set = new BlendTargetDeltas();
        set.deltas = new BlendVertexDelta[differing];
        int next = 0;
        for (int v = 0; v < positions.Length; ++v)
        {
            if ((positions[v] - basePositions[v]).sqrMagnitude < kDifferentSquared)
                continue;
            BlendVertexDelta delta = new BlendVertexDelta();
            delta.vertexIndex = v;
            delta.positionOffset = positions[v] - basePositions[v];
            delta.normalOffset = withNormals ? normals[v] - baseNormals[v] : Vector3.zero;
            set.deltas[next++] = delta;
        }
        return set;
    }

    // The base shape plus each weighted target's offsets; normals are not
    // made unit length again.
    public void Apply()
    {
        if (deltaSets == null || workingMesh == null)
            return;
        Vector3[] positions = baseMesh.vertices;
        Vector3[] normals = baseMesh.normals;
        bool withNormals = normals.Length == positions.Length;
        for (int i = 0; i < deltaSets.Length; ++i)
        {
            float weight = weights[i];
            if (Mathf.Approximately(weight, 0f))
                continue;
            BlendVertexDelta[] deltas = deltaSets[i].deltas;
            for (int d = 0; d < deltas.Length; ++d)
            {
                positions[deltas[d].vertexIndex] += deltas[d].positionOffset * weight;
                if (withNormals)
                    normals[deltas[d].vertexIndex] += deltas[d].normalOffset * weight;
            }
        }
        workingMesh.vertices = positions;
        if (withNormals)
            workingMesh.normals = normals;
        workingMesh.RecalculateBounds();
    }

    void Update()
    {
        FollowFirstWeight();
    }

    public void FollowFirstWeight()
    {
        if (firstWeight == appliedFirstWeight || weights == null || weights.Length == 0)
            return;
        weights[0] = firstWeight;
        appliedFirstWeight = firstWeight;
        Apply();
    }
}
