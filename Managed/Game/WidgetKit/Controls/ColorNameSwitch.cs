using OrdelEngine;

// Tints a widget by a colour name (a drop-down list's choice).
public class ColorNameSwitch : MonoBehaviour
{
    static readonly string[] kNames = { "White", "Red", "Green", "Blue", "Yellow", "Cyan", "Magenta" };

    public UIWidget widget;

    // The drop-down list's default selection message.
    void OnSelectionChange(string name)
    {
        if (widget == null)
            widget = GetComponent<UIWidget>();
        if (name == null || widget == null)
            return;
        Color[] colors = { Color.white, Color.red, Color.green, Color.blue, Color.yellow, Color.cyan, Color.magenta };
        for (int i = 0; i < kNames.Length; ++i)
            if (kNames[i] == name)
                widget.color = colors[i];
    }
}
