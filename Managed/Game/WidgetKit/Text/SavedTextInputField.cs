using OrdelEngine;

// A text input field whose text is kept in the player preferences.
public class SavedTextInputField : TextInputField
{
    public string prefsKey;

    protected override void Start()
    {
        Restore();
    }

    public void Restore()
    {
        Init();
        if (!string.IsNullOrEmpty(prefsKey) && PlayerPrefs.HasKey(prefsKey))
            content = PlayerPrefs.GetString(prefsKey);
    }

    public void Store()
    {
        if (!string.IsNullOrEmpty(prefsKey))
            PlayerPrefs.SetString(prefsKey, typedText);
    }

    protected override void OnSubmitting()
    {
        Store();
    }
}
