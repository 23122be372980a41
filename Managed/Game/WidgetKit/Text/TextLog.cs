using System.Collections.Generic;
using System.Text;
using OrdelEngine;

// A label as a scrolling log: callers add paragraphs; the newest are kept,
// each wrapped to the box's width, and the window of lines that fits the
// box's height is shown, counted from the top or from the bottom (a chat).
// While selected, the scroll message moves the window.
public class TextLog : MonoBehaviour
{
    public enum Layout
    {
        FromTop,
        FromBottom,
    }

    public class Paragraph
    {
        public string text;
        public string[] lines;
    }

    public LabelWidget label;
    public Layout layout = Layout.FromTop;
    public float maxWidth;
    public float maxHeight;
    public int maxEntries = 50;
    public bool wheelScrolls = true;

    char[] lineSeparators = { '\n' };
    List<Paragraph> paragraphs = new List<Paragraph>();
    float scrollOffset;
    bool selected;
    int totalLines;

    public int paragraphCount
    {
        get { return paragraphs.Count; }
    }

    public float scroll
    {
        get { return scrollOffset; }
        set { scrollOffset = value; }
    }

    void Start()
    {
        if (label == null)
            label = GetComponentInChildren<LabelWidget>();
        if (label != null)
            label.wrapWidth = 0;
        Collider c = GetComponent<Collider>();
        if (c != null)
        {
            Vector3 scale = transform.lossyScale;
            if (maxHeight <= 0f)
                maxHeight = c.bounds.size.y / scale.y;
            if (maxWidth <= 0f)
                maxWidth = c.bounds.size.x / scale.x;
        }
    }

    public void Add(string text)
    {
        Add(text, true);
    }

    public void Add(string text, bool updateVisible)
    {
        Paragraph p;
        if (paragraphs.Count < maxEntries)
            p = new Paragraph();
        else
        {
            p = paragraphs[0];
            paragraphs.RemoveAt(0);
        }
        p.text = text;
        p.lines = null;
        paragraphs.Add(p);
        if (label != null && label.textFont != null)
        {
            p.lines = Wrap(text);
            totalLines = 0;
            for (int i = 0; i < paragraphs.Count; ++i)
            {
                if (paragraphs[i].lines == null)
                    paragraphs[i].lines = Wrap(paragraphs[i].text);
                totalLines += paragraphs[i].lines.Length;
            }
        }
        if (updateVisible)
            UpdateVisible();
    }

    string[] Wrap(string text)
    {
        float scaleY = label.ownTransform.localScale.y;
        string wrapped = label.textFont.WrapToWidth(text ?? "", maxWidth / scaleY, label.allowLineBreaks, label.useMarkup,
                                                    label.symbolMode);
        return wrapped.Split(lineSeparators);
    }

    public void Clear()
    {
        paragraphs.Clear();
        UpdateVisible();
    }

    public void UpdateVisible()
    {
        if (label == null || label.textFont == null)
            return;
        float scaleY = label.ownTransform.localScale.y;
        int maxLines = maxHeight > 0f ? Mathf.FloorToInt(maxHeight / scaleY) : 100000;
        int offset = Mathf.RoundToInt(scrollOffset);
        if (maxLines + offset > totalLines)
        {
            offset = Mathf.Max(0, totalLines - maxLines);
            scrollOffset = offset;
        }
        if (layout == Layout.FromBottom)
            offset = Mathf.Max(0, totalLines - maxLines - offset);
        StringBuilder shown = new StringBuilder();
        int taken = 0;
        for (int i = 0; i < paragraphs.Count && taken < maxLines; ++i)
        {
            string[] lines = paragraphs[i].lines;
            if (lines == null)
                continue;
            for (int k = 0; k < lines.Length && taken < maxLines; ++k)
            {
                if (offset > 0)
                {
                    --offset;
                    continue;
                }
                if (shown.Length > 0 || taken > 0)
                    shown.Append('\n');
                shown.Append(lines[k]);
                ++taken;
            }
        }
        label.text = shown.ToString();
    }

    void OnWidgetSelect(bool isSelected)
    {
        selected = isSelected;
    }

    void OnWidgetScroll(float delta)
    {
        if (!selected || !wheelScrolls)
            return;
        scrollOffset = Mathf.Max(0f, scrollOffset + delta * (layout == Layout.FromBottom ? 10f : -10f));
        UpdateVisible();
    }
}
