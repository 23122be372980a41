using OrdelEngine;

// One widget's quads in its local space and their copy in the space of its
// panel, which the panel appends to its merge buffers.
public class WidgetGeometry
{
    public UiList<Vector3> vertices = new UiList<Vector3>();
    public UiList<Vector2> uvs = new UiList<Vector2>();
    public UiList<Color> colors = new UiList<Color>();
    public UiList<Vector3> panelVertices = new UiList<Vector3>();
    public Vector3 panelNormal;
    public Vector4 panelTangent;

    public bool hasVertices
    {
        get { return vertices.size > 0; }
    }

    public bool isTransformed
    {
        get { return panelVertices != null && panelVertices.size > 0 && panelVertices.size == vertices.size; }
    }

    public void Reset()
    {
        vertices.Clear();
        uvs.Clear();
        colors.Clear();
        panelVertices.Clear();
    }

    public void Shift(Vector3 offset)
    {
        Vector3[] items = vertices.buffer;
        for (int i = 0; i < vertices.size; ++i)
            items[i] += offset;
    }

    public void TransformToPanel(ref Matrix4x4 widgetToPanel)
    {
        panelVertices.Clear();
        if (vertices.size == 0)
            return;
        Vector3[] items = vertices.buffer;
        for (int i = 0; i < vertices.size; ++i)
            panelVertices.Add(widgetToPanel.MultiplyPoint3x4(items[i]));
        panelNormal = widgetToPanel.MultiplyVector(new Vector3(0f, 0f, -1f)).normalized;
        Vector3 t = widgetToPanel.MultiplyVector(new Vector3(1f, 0f, 0f)).normalized;
        panelTangent = new Vector4(t.x, t.y, t.z, -1f);
    }

    public void CopyTo(UiList<Vector3> outVertices, UiList<Vector2> outUVs, UiList<Color> outColors, UiList<Vector3> outNormals,
                       UiList<Vector4> outTangents)
    {
        if (panelVertices == null || panelVertices.size == 0)
            return;
        for (int i = 0; i < panelVertices.size; ++i)
        {
            outVertices.Add(panelVertices.buffer[i]);
            outUVs.Add(uvs.buffer[i]);
            outColors.Add(colors.buffer[i]);
            if (outNormals != null)
            {
                outNormals.Add(panelNormal);
                outTangents.Add(panelTangent);
            }
        }
    }
}
