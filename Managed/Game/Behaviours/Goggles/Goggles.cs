using System;
using System.Collections.Generic;
using OrdelEngine;

// The eyepiece the player finds and then puts on and takes off. While on,
// the camera image is drawn through a lens (the selected entry's material,
// else the base one), the ambient light and the camera effects' lights are
// dimmed, the objects seen only through the goggles show and touches are
// remapped through the lens's distortion. Up to three entries (view modes)
// are unlocked one by one; at most one is selected. One per level.
public class Goggles : SavableBehaviour<GogglesState>
{
    public class GoggleEventArgs : EventArgs
    {
        readonly string m_Name;

        public GoggleEventArgs(string entryName)
        {
            m_Name = entryName;
        }

        public string name
        {
            get { return m_Name; }
        }
    }

    public delegate void GoggleEventHandler(object sender, GoggleEventArgs args);

    // The lens materials' parameters.
    public const string kViewProperty = "_ViewParameter";
    public const string kAspectProperty = "_Aspect";
    public const string kLensTextureProperty = "_LensTex";
    public const string kLensTexture2Property = "_LensTex2";
    public const string kDistortionProperty = "_Distortion";
    const int kMaxEntries = 3;
    const string kNoEntry = "Goggles: there is no entry named ";

    public static Goggles instance;

    public Texture lensTexture;
    public Texture lensTexture2;
    public Shader baseShader;
    public AudioClip switchOnSound;
    public AudioClip switchOffSound;
    public AudioClip selectSound;
    public string icon;
    public string caption;
    public DepthFocusEffect depthEffect;
    public Material baseMaterial;
    public List<GogglesEntry> entries = new List<GogglesEntry>();
    public GogglesCameraEffect[] cameraEffects;
    GoggleEventHandler m_SwitchedOn;
    GoggleEventHandler m_SwitchedOff;
    GoggleEventHandler m_EntryShown;
    GoggleEventHandler m_EntryHidden;
    public bool acquired;
    public float ambientFactor = 0.2f;
    public int selected = -1;
    public bool on;
    public float viewParameter = 1f;

    public event GoggleEventHandler SwitchedOn
    {
        add { lock (this) m_SwitchedOn += value; }
        remove { lock (this) m_SwitchedOn -= value; }
    }

    public event GoggleEventHandler SwitchedOff
    {
        add { lock (this) m_SwitchedOff += value; }
        remove { lock (this) m_SwitchedOff -= value; }
    }

    public event GoggleEventHandler EntryShown
    {
        add { lock (this) m_EntryShown += value; }
        remove { lock (this) m_EntryShown -= value; }
    }

    public event GoggleEventHandler EntryHidden
    {
        add { lock (this) m_EntryHidden += value; }
        remove { lock (this) m_EntryHidden -= value; }
    }

    public bool IsOn
    {
        get { return on; }
    }

    static HudController Hud
    {
        get { return HudController.instance; }
    }

    void Awake()
    {
        GameUtil.Assert(instance == null, "Goggles: a second pair of goggles in the level");
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    void Start()
    {
        OrdelEngine.Object[] found = FindObjectsOfType(typeof(GogglesCameraEffect));
        cameraEffects = new GogglesCameraEffect[found.Length];
        for (int i = 0; i < found.Length; ++i)
            cameraEffects[i] = (GogglesCameraEffect)found[i];
        GameUtil.Assert(cameraEffects.Length > 0, "Goggles: no camera draws through the goggles");
        GameUtil.Assert(entries.Count <= kMaxEntries, "Goggles: more than three entries");
        CreateMaterials();
        if (OverlayHost.instance != null)
            OverlayHost.instance.SetPositionRemap(RemapTouch);
        Camera main = Camera.main;
        depthEffect = main != null ? main.GetComponent<DepthFocusEffect>() : null;
    }

    // None without a shader or where the device cannot run it: the lens then
    // shows the camera image as it is and leaves touches where they are.
    static Material MaterialFor(Shader shader)
    {
        Material material = null;
        CameraEffectMaterials.Check(shader, ref material);
        return material;
    }

    public void CreateMaterials()
    {
        baseMaterial = MaterialFor(baseShader);
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                entries[i].material = MaterialFor(entries[i].shader);
        }
        SetViewParameter(viewParameter);
    }

    void Raise(GoggleEventHandler handler, string entryName)
    {
        if (handler != null)
            handler(this, new GoggleEventArgs(entryName));
    }

    GogglesEntry SelectedEntry()
    {
        return selected >= 0 && selected < entries.Count ? entries[selected] : null;
    }

    static void PlayAtOrigin(AudioClip clip)
    {
        if (clip != null)
            AudioSource.PlayClipAtPosition(clip, Vector3.zero);
    }

    void SetEffectsEnabled(bool value)
    {
        if (cameraEffects == null)
            return;
        for (int i = 0; i < cameraEffects.Length; ++i)
        {
            if (cameraEffects[i] != null)
                cameraEffects[i].enabled = value;
        }
    }

    public void SwitchOn()
    {
        if (on)
            return;
        on = true;
        SetEffectsEnabled(true);
        RenderSettings.ambientLight = RenderSettings.ambientLight * ambientFactor;
        Raise(m_SwitchedOn, string.Empty);
        GogglesEntry entry = SelectedEntry();
        if (entry != null)
            Raise(m_EntryShown, entry.name);
        PlayAtOrigin(switchOnSound);
        if (depthEffect != null)
            depthEffect.SetSuppressed(true);
    }

    public void SwitchOff()
    {
        if (!on)
            return;
        on = false;
        SetEffectsEnabled(false);
        RenderSettings.ambientLight = RenderSettings.ambientLight / ambientFactor;
        Raise(m_SwitchedOff, string.Empty);
        GogglesEntry entry = SelectedEntry();
        if (entry != null)
            Raise(m_EntryHidden, entry.name);
        PlayAtOrigin(switchOffSound);
        if (depthEffect != null)
            depthEffect.SetSuppressed(false);
    }

    public void Toggle()
    {
        if (on)
            SwitchOff();
        else
            SwitchOn();
    }

    // Entry events only while on; the sound either way.
    public void SelectEntry(int index)
    {
        if (index == selected)
            return;
        if (on)
        {
            GogglesEntry old = SelectedEntry();
            if (old != null)
                Raise(m_EntryHidden, old.name);
            if (index >= 0 && index < entries.Count && entries[index] != null)
                Raise(m_EntryShown, entries[index].name);
        }
        selected = index;
        PlayAtOrigin(selectSound);
        if (Hud != null)
            Hud.ShowGogglesEntryButton();
    }

    // The icon of the lens that is in, for the HUD's lens button; null for none.
    public string SelectedIcon()
    {
        GogglesEntry entry = SelectedEntry();
        return entry != null ? entry.icon : null;
    }

    public void ToggleFirstEntry()
    {
        SelectEntry(selected == 0 ? -1 : 0);
    }

    int IndexOf(string entryName)
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && string.Equals(entries[i].name, entryName, StringComparison.Ordinal))
                return i;
        }
        GameUtil.Assert(false, kNoEntry + entryName);
        return -1;
    }

    public void ShowEntry(string entryName, Action callback)
    {
        int index = IndexOf(entryName);
        if (index < 0)
            return;
        GogglesEntry entry = entries[index];
        if (Hud != null)
            Hud.ShowNotice(entry.caption, entry.icon, callback);
        entry.unlocked = true;
        SelectEntry(index);
        if (Hud != null)
            Hud.ShowGogglesEntryButton();
    }

    public void HideEntry(string entryName)
    {
        int index = IndexOf(entryName);
        if (index < 0)
            return;
        entries[index].unlocked = false;
        if (index == selected)
            SelectEntry(-1);
        if (Hud != null)
            Hud.ShowGogglesEntryButton();
    }

    public bool HasUnlockedEntry()
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && entries[i].unlocked)
                return true;
        }
        return false;
    }

    public void Acquire(Action callback)
    {
        acquired = true;
        if (Hud != null)
        {
            Hud.ShowNotice(caption, icon, callback);
            Hud.SetGogglesButtonActive(true);
        }
    }

    public void SetButtonSuppressed(bool value)
    {
        if (Hud == null)
            return;
        if (value)
            Hud.SetGogglesButtonActive(false);
        else if (acquired)
            Hud.SetGogglesButtonActive(true);
    }

    public bool TryGetSelectedEntry(out string entryName)
    {
        entryName = null;
        if (!on)
            return false;
        GogglesEntry entry = SelectedEntry();
        if (entry != null)
            entryName = entry.name;
        return true;
    }

    // The names the graphs' nodes know.
    public void MakeAvailable(Action callback)
    {
        Acquire(callback);
    }

    public void UnlockEntry(string entryName, Action callback)
    {
        ShowEntry(entryName, callback);
    }

    public bool QueryEntry(out string entryName)
    {
        return TryGetSelectedEntry(out entryName);
    }

    // The material the lens draws with now: none without a shader this device runs.
    public Material LensMaterial()
    {
        GogglesEntry entry = SelectedEntry();
        return entry != null ? entry.material : baseMaterial;
    }

    public void Render(RenderTexture source, RenderTexture destination)
    {
        Material material = LensMaterial();
        if (material == null)
        {
            Graphics.Blit(source, destination);
            return;
        }
        Camera main = Camera.main;
        material.SetFloat(kAspectProperty, main != null ? main.aspect : 1f);
        material.SetTexture(kLensTextureProperty, lensTexture);
        material.SetTexture(kLensTexture2Property, lensTexture2);
        Graphics.Blit(source, destination, material);
    }

    void SetOnMaterials(string property, float value)
    {
        if (baseMaterial != null)
            baseMaterial.SetFloat(property, value);
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && entries[i].material != null)
                entries[i].material.SetFloat(property, value);
        }
    }

    public void SetDistortion(float value)
    {
        SetOnMaterials(kDistortionProperty, value);
    }

    public void SetViewParameter(float value)
    {
        viewParameter = value;
        if (baseMaterial != null)
            SetOnMaterials(kViewProperty, value);
    }

    // Where a touch lands on the scene seen through the lens. Without a lens
    // material nothing is distorted on the screen, so touches are not either.
    public Vector2 RemapTouch(Vector2 p)
    {
        if (!on || LensMaterial() == null || cameraEffects == null || cameraEffects.Length == 0 || cameraEffects[0] == null)
            return p;
        float width = Screen.width;
        float height = Screen.height;
        Camera main = Camera.main;
        float aspect = main != null ? main.aspect : width / height;
        Vector2 u = new Vector2(p.x / width, p.y / height);
        Vector2 d = (u - new Vector2(0.5f, 0.5f)) * 2f;
        d.x *= aspect;
        float f = Mathf.Clamp(3f * Vector2.Dot(d, d), 0.2f, 1.6f);
        Vector2 c = u - new Vector2(0.5f, 0.5f);
        float k = cameraEffects[0].distortion;
        c = c + (k * 0.2f * c) / f;
        return new Vector2((c.x + 0.5f) * width, (c.y + 0.5f) * height);
    }

    protected override void Save(GogglesState saved)
    {
        saved.acquired = acquired;
        saved.selected = selected;
        saved.unlockedNames = new List<string>();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && entries[i].unlocked)
                saved.unlockedNames.Add(entries[i].name);
        }
    }

    // The goggles come back off: the on flag is not saved.
    protected override void Restore(GogglesState saved, SavedRecordCheck check)
    {
        bool wasAcquired = acquired;
        acquired = saved.acquired;
        if (check.InRange("selected", saved.selected, -1, entries.Count - 1))
            selected = saved.selected;
        List<string> unlocked = saved.unlockedNames ?? new List<string>();
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null)
                entries[i].unlocked = unlocked.Contains(entries[i].name);
        }
        foreach (string entryName in unlocked)
            check.Found("unlockedNames", entryName, Entry(entryName) != null);
        // A level that starts with the goggles found shows their button as
        // its HUD has it (its glow and entry buttons left to their own
        // code); only goggles found or lost since show or hide it, as they
        // did in play.
        if (Hud != null && acquired != wasAcquired)
            Hud.SetGogglesButtonActive(acquired);
        else if (Hud != null)
            Hud.ShowGogglesEntryButton();
    }

    GogglesEntry Entry(string entryName)
    {
        for (int i = 0; i < entries.Count; ++i)
        {
            if (entries[i] != null && entries[i].name == entryName)
                return entries[i];
        }
        return null;
    }
}

public class GogglesState : SavableState
{
    public List<string> unlockedNames = new List<string>();
    public bool acquired;
    public int selected = -1;
}
