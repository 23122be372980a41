using System;
using OrdelEngine;

// The resource names of one picture in each language with its own.
[Serializable]
public class LocalizedTextureNames
{
    public string english;
    public string french;
    public string italian;
    public string german;
    public string portuguese;
    public string spanish;

    // The engine's language values, in the order of the names above.
    static readonly SystemLanguage[] kLanguages = {
        (SystemLanguage)10, (SystemLanguage)14, (SystemLanguage)21, (SystemLanguage)15, (SystemLanguage)28,
        (SystemLanguage)34
    };

    // Every language without a name of its own reads the English one.
    public string For(SystemLanguage language)
    {
        string[] names = {english, french, italian, german, portuguese, spanish};
        int i = Array.IndexOf(kLanguages, language);
        return names[i < 0 ? 0 : i];
    }
}

// Puts the picture of the device's language (a sign, a page with writing)
// on its object's materials when the scene starts, loaded from the
// resources' "Localized" folder, and unloads it with the object.
public class LocalizedTexture : MonoBehaviour
{
    public const string kResourceFolder = "Localized/";
    // The renderer's own copies of its materials carry this after the asset's name.
    public const string kFilterSuffix = " (Instance)";

    public string materialFilter;
    public string propertyName = "_MainTex";
    public LocalizedTextureNames names = new LocalizedTextureNames();
    public Texture loaded;

    void Start()
    {
        Apply(Application.systemLanguage);
    }

    public void Apply(SystemLanguage language)
    {
        string picked = names != null ? names.For(language) : null;
        if (string.IsNullOrEmpty(picked))
        {
            Debug.LogWarning("LocalizedTexture: " + name + " names no picture for the device's language");
            return;
        }
        loaded = Resources.Load(kResourceFolder + picked, typeof(Texture)) as Texture;
        GameUtil.Assert(loaded != null, "LocalizedTexture: no picture " + kResourceFolder + picked + " among the resources");
        Renderer shown = renderer;
        if (shown == null)
        {
            Debug.LogWarning("LocalizedTexture: " + name + " has no renderer to show " + picked);
            return;
        }
        bool set = false;
        foreach (Material material in shown.materials)
        {
            if (!string.IsNullOrEmpty(materialFilter) && (material == null || material.name != materialFilter + kFilterSuffix))
            {
                Debug.Log("LocalizedTexture: leaves the material " + (material != null ? material.name : "(none)"));
                continue;
            }
            if (material != null && material.HasProperty(propertyName))
            {
                material.SetTexture(propertyName, loaded);
                set = true;
            }
        }
        GameUtil.Assert(set, "LocalizedTexture: no material has " + propertyName + " on " + name);
    }

    void OnDestroy()
    {
        if (loaded != null)
            Resources.UnloadAsset(loaded);
        loaded = null;
    }
}
