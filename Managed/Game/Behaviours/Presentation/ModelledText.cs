using OrdelEngine;

// A text modelled into a level (a label mesh, its capitals capitalHeight
// high in the object's own units, centred on its origin): how tall those
// capitals show on the screen through the main camera, so a walkthrough's
// min-text holds a name a player reads on the wall as it holds the
// interface's labels. 0 while its renderer is off or its middle is off the
// screen: nobody reads it then. Allocates: not for frames.
public class ModelledText : MonoBehaviour
{
    public string text = "";
    public float capitalHeight;

    public string shownTextNow
    {
        get { return text; }
    }

    public float capitalPixels
    {
        get
        {
            Renderer shown = renderer;
            Camera view = Camera.main;
            if (shown == null || !shown.enabled || view == null || capitalHeight <= 0f ||
                (view.cullingMask & (1 << gameObject.layer)) == 0)
                return 0f;
            Transform t = transform;
            Vector3 middle = view.WorldToScreenPoint(t.position);
            if (middle.z <= 0f || !view.pixelRect.Contains(new Vector2(middle.x, middle.y)))
                return 0f;
            Vector3 top = view.WorldToScreenPoint(t.TransformPoint(0f, 0.5f * capitalHeight, 0f));
            Vector3 bottom = view.WorldToScreenPoint(t.TransformPoint(0f, -0.5f * capitalHeight, 0f));
            float dx = top.x - bottom.x, dy = top.y - bottom.y;
            return Mathf.Sqrt(dx * dx + dy * dy);
        }
    }
}
