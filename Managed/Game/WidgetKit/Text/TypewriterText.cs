using OrdelEngine;

// Reveals a label's text character by character, pausing longer after
// punctuation, then goes.
public class TypewriterText : MonoBehaviour
{
    public int charsPerSecond = 40;

    LabelWidget label;
    string fullText;
    int shownCount;
    float nextCharTime;

    void Update()
    {
        if (label == null)
        {
            label = GetComponent<LabelWidget>();
            if (label == null || label.textFont == null)
            {
                Object.Destroy(this);
                return;
            }
            label.useMarkup = false;
            label.symbolMode = BitmapFont.SymbolMode.Off;
            fullText = label.textFont.WrapToWidth(label.text, label.wrapWidth / label.ownTransform.localScale.x,
                                                  label.allowLineBreaks, false, BitmapFont.SymbolMode.Off);
        }
        if (shownCount >= fullText.Length)
        {
            Object.Destroy(this);
            return;
        }
        if (Time.time < nextCharTime)
            return;
        charsPerSecond = Mathf.Max(1, charsPerSecond);
        float delay = 1f / charsPerSecond;
        char c = fullText[shownCount];
        if (c == '.' || c == '\n' || c == '!' || c == '?')
            delay *= 4f;
        nextCharTime = Time.time + delay;
        ++shownCount;
        label.text = fullText.Substring(0, shownCount);
    }
}
