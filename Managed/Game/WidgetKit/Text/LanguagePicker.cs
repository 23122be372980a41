using OrdelEngine;

// Fills the drop-down list on its object with the string table's languages
// and switches the language to the one chosen.
public class LanguagePicker : MonoBehaviour
{
    const string kHandler = "OnLanguageChosen";

    DropDownList list;

    void Start()
    {
        list = GetComponent<DropDownList>();
        Refresh();
        if (list != null)
        {
            list.receiver = gameObject;
            list.notifyName = kHandler;
        }
    }

    void Refresh()
    {
        if (list == null || !LocalizedStrings.exists)
            return;
        LocalizedStrings table = LocalizedStrings.instance;
        if (table.languages == null)
            return;
        list.items.Clear();
        for (int i = 0; i < table.languages.Length; ++i)
            if (table.languages[i] != null)
                list.items.Add(table.languages[i].name);
        list.Choose(table.currentLanguage);
    }

    void OnLanguageChosen(string language)
    {
        if (LocalizedStrings.exists)
            LocalizedStrings.instance.currentLanguage = language;
    }
}
