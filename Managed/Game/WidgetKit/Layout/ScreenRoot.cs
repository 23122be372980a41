using System.Collections.Generic;
using OrdelEngine;

// The top of an interface hierarchy: scales its object so that a number of
// pixels (the screen's height by default) spans 2 world units, the height an
// orthographic camera of size 1 shows; below it, widgets are sized in pixels.
// Every root is listed for messages to all interfaces.
public class ScreenRoot : MonoBehaviour
{
    public bool followScreen = true;
    public int pixelHeight = 800;

    Transform ownTransform;

    static List<ScreenRoot> roots = new List<ScreenRoot>();

    // Every script below every root receives the message.
    public static void SendToAll(string message)
    {
        for (int i = 0; i < roots.Count; ++i)
            if (roots[i] != null)
                roots[i].BroadcastMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    public static void SendToAll(string message, object argument)
    {
        if (argument == null)
        {
            Debug.LogError("A message to every interface root needs an argument: " + message);
            return;
        }
        for (int i = 0; i < roots.Count; ++i)
            if (roots[i] != null)
                roots[i].BroadcastMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    void OnEnable()
    {
        roots.Add(this);
    }

    void OnDisable()
    {
        roots.Remove(this);
    }

    void Start()
    {
        ownTransform = transform;
        PixelOrthoCamera sizer = GetComponentInChildren<PixelOrthoCamera>();
        if (sizer != null)
        {
            Debug.LogWarning("A pixel camera below a screen root fights its scaling: the camera keeps size 1", sizer);
            Camera cam = sizer.GetComponent<Camera>();
            sizer.enabled = false;
            if (cam != null)
                cam.orthographicSize = 1f;
        }
    }

    void Update()
    {
        if (ownTransform == null)
            ownTransform = transform;
        int h = followScreen ? Screen.height : pixelHeight;
        pixelHeight = Mathf.Max(2, h);
        float s = 2f / pixelHeight;
        Vector3 scale = ownTransform.localScale;
        if (!(Mathf.Approximately(s, scale.x) && Mathf.Approximately(s, scale.y) && Mathf.Approximately(s, scale.z)))
            ownTransform.localScale = new Vector3(s, s, s);
    }
}
