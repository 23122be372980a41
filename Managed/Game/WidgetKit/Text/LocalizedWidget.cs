using OrdelEngine;

// Puts the current language's text for a key on the label (or the image of
// that name on the sprite) next to it: at start, when enabled again, and
// whenever the string table loads a language.
public class LocalizedWidget : MonoBehaviour
{
    // The key; when empty, the label's own text the first time, else the object's name.
    public string textKey;

    string appliedLanguage;
    bool started;

    // Also the handler of the string table's localisation message.
    public void Localize(LocalizedStrings table)
    {
        UIWidget w = GetComponent<UIWidget>();
        LabelWidget label = w as LabelWidget;
        SpriteWidget sprite = w as SpriteWidget;
        if (string.IsNullOrEmpty(appliedLanguage) && string.IsNullOrEmpty(textKey) && label != null)
            textKey = label.text;
        string key = !string.IsNullOrEmpty(textKey) ? textKey : (w != null ? w.gameObject.name : gameObject.name);
        string text = table != null ? table.Get(key) : key;
        if (label != null)
            label.text = text;
        else if (sprite != null)
        {
            sprite.spriteName = text;
            sprite.SnapToPixels();
        }
        appliedLanguage = table != null ? table.currentLanguage : null;
    }

    public void LocalizeIfChanged(LocalizedStrings table)
    {
        if (appliedLanguage != table.currentLanguage)
            Localize(table);
    }

    void Start()
    {
        started = true;
        if (LocalizedStrings.exists)
            LocalizeIfChanged(LocalizedStrings.instance);
    }

    void OnEnable()
    {
        if (started && LocalizedStrings.exists)
            LocalizeIfChanged(LocalizedStrings.instance);
    }
}
