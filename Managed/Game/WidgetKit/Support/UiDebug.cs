using System.Collections.Generic;
using OrdelEngine;

// An on-screen overlay of the last debug lines, and debug rectangles.
public class UiDebug : MonoBehaviour
{
    static List<string> lines = new List<string>();
    static UiDebug host;

    public static int lineCount
    {
        get { return lines.Count; }
    }

    public static void AddLine(string text)
    {
        if (!Application.isPlaying)
        {
            Debug.Log(text);
            return;
        }
        if (lines.Count > 20)
            lines.RemoveAt(0);
        lines.Add(text);
        if (host == null)
        {
            GameObject go = new GameObject("_Debug Info");
            host = go.AddComponent<UiDebug>();
            Object.DontDestroyOnLoad(go);
        }
    }

    public static void DrawRectLines(Vector3 centre, Vector3 extents)
    {
        Vector3 min = centre - extents;
        Vector3 max = centre + extents;
        float z = centre.z;
        Debug.DrawLine(new Vector3(min.x, min.y, z), new Vector3(max.x, min.y, z), Color.red);
        Debug.DrawLine(new Vector3(min.x, min.y, z), new Vector3(min.x, max.y, z), Color.red);
        Debug.DrawLine(new Vector3(max.x, min.y, z), new Vector3(max.x, max.y, z), Color.red);
        Debug.DrawLine(new Vector3(min.x, max.y, z), new Vector3(max.x, max.y, z), Color.red);
    }

    void OnGUI()
    {
        for (int i = 0; i < lines.Count; ++i)
            GUIAutoLayout.Label(lines[i]);
    }
}
