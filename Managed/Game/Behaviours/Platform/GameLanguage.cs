using OrdelEngine;

// The interface language the device's own language gives: French, German,
// Italian, Portuguese and Spanish their own, every other one English.
public static class GameLanguage
{
    public static string ForSystemLanguage(int systemLanguage)
    {
        switch (systemLanguage)
        {
            case 14: return "French";
            case 15: return "German";
            case 21: return "Italian";
            case 28: return "Portuguese";
            case 34: return "Spanish";
            default: return "English";
        }
    }

    public static string Choose()
    {
        LocalizedStrings strings = LocalizedStrings.instance;
        strings.currentLanguage = ForSystemLanguage((int)Application.systemLanguage);
        return strings.currentLanguage;
    }
}
