// The vertices a blend target moves, in increasing vertex order.
public class BlendTargetDeltas
{
    public BlendVertexDelta[] deltas = new BlendVertexDelta[0];
}
