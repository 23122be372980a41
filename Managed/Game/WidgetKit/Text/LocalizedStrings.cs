using System.Collections.Generic;
using OrdelEngine;

// The string table of the current language: one per game, made on demand
// and kept across level loads. A language file is a text asset of
// "key = text" lines; its asset name is the language's name. The chosen
// language is kept in the player preferences; loading one tells every
// interface root (the localisation message), so labels show its texts.
public class LocalizedStrings : MonoBehaviour
{
    public const string kLanguageKey = "Language";
    const string kObjectName = "_Localized Strings";

    public string startLanguage;
    public TextAsset[] languages;

    // How the warning of a key with no text starts (the walkthrough runner knows it).
    public const string kMissingText = "LocalizedStrings: no text for the key ";

    Dictionary<string, string> table = new Dictionary<string, string>();
    HashSet<string> warned = new HashSet<string>();
    string language;

    static LocalizedStrings s_Instance;

    public static LocalizedStrings instance
    {
        get
        {
            if (s_Instance == null)
            {
                s_Instance = Object.FindObjectOfType(typeof(LocalizedStrings)) as LocalizedStrings;
                if (s_Instance == null)
                {
                    GameObject go = new GameObject(kObjectName);
                    Object.DontDestroyOnLoad(go);
                    s_Instance = go.AddComponent<LocalizedStrings>();
                }
            }
            return s_Instance;
        }
    }

    // The loaded table's instance, without making one.
    public static bool exists
    {
        get { return s_Instance != null; }
    }

    public string currentLanguage
    {
        get
        {
            if (string.IsNullOrEmpty(language))
            {
                currentLanguage = PlayerPrefs.GetString(kLanguageKey);
                if (string.IsNullOrEmpty(language))
                    currentLanguage = startLanguage;
                if (string.IsNullOrEmpty(language) && languages != null && languages.Length > 0 && languages[0] != null)
                    currentLanguage = languages[0].name;
            }
            return language;
        }
        set
        {
            if (value == language)
                return;
            if (!string.IsNullOrEmpty(value))
            {
                if (languages != null)
                {
                    for (int i = 0; i < languages.Length; ++i)
                    {
                        TextAsset asset = languages[i];
                        if (asset != null && asset.name == value)
                        {
                            Load(asset);
                            return;
                        }
                    }
                }
                TextAsset resource = Resources.Load(value, typeof(TextAsset)) as TextAsset;
                if (resource != null)
                {
                    Load(resource);
                    return;
                }
            }
            table.Clear();
            PlayerPrefs.DeleteKey(kLanguageKey);
        }
    }

    public void Load(TextAsset asset)
    {
        language = asset.name;
        PlayerPrefs.SetString(kLanguageKey, language);
        table = new LineReader(asset).ReadDictionary("the language \"" + language + "\"");
        ScreenRoot.SendToAll(UiMessages.Localize, this);
    }

    // The key's translation, falling back to the key as written: a key on the
    // screen is a slip of the game's texts, said once a key and language
    // (walkthroughs take the line for an error). With no language loaded every
    // key shows as it is, meant so: nothing is said.
    public string Get(string key)
    {
        string text;
        if (key != null && table.TryGetValue(key, out text))
            return text;
        if (!string.IsNullOrEmpty(key) && !string.IsNullOrEmpty(language) && warned.Add(language + "\n" + key))
            Debug.LogWarning(kMissingText + "\"" + key + "\" in " + language + "; it is shown as it is");
        return key;
    }

    void Awake()
    {
        if (s_Instance == null)
        {
            s_Instance = this;
            Object.DontDestroyOnLoad(gameObject);
        }
        else if (s_Instance != this)
            Object.Destroy(gameObject);
    }

    void OnEnable()
    {
        if (s_Instance == null)
            s_Instance = this;
    }

    void OnDisable()
    {
        if (s_Instance == this)
            s_Instance = null;
    }
}
