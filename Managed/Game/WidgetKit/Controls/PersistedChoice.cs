using OrdelEngine;

// Keeps a check toggle's state, or which toggle below it is checked, in the
// player preferences: restored when enabled, stored when disabled and on click.
public class PersistedChoice : MonoBehaviour
{
    const string kKeyPrefix = "Choice ";
    const string kChecked = "true";
    const string kUnchecked = "false";

    public string prefKey;

    string Key
    {
        get { return string.IsNullOrEmpty(prefKey) ? kKeyPrefix + name : prefKey; }
    }

    void OnEnable()
    {
        string saved = PlayerPrefs.GetString(Key);
        if (string.IsNullOrEmpty(saved))
            return;
        CheckToggle own = GetComponent<CheckToggle>();
        if (own != null)
        {
            own.isChecked = saved == kChecked;
            return;
        }
        CheckToggle[] toggles = GetComponentsInChildren<CheckToggle>(true);
        for (int i = 0; i < toggles.Length; ++i)
        {
            WidgetEventRelay relay = WidgetEventRelay.ForObject(toggles[i].gameObject);
            relay.whenClick -= OnToggleClick;
            toggles[i].isChecked = toggles[i].name == saved;
            relay.whenClick += OnToggleClick;
        }
    }

    void OnDisable()
    {
        Save();
    }

    void OnToggleClick(GameObject go)
    {
        Save();
    }

    void Save()
    {
        CheckToggle own = GetComponent<CheckToggle>();
        if (own != null)
        {
            PlayerPrefs.SetString(Key, own.isChecked ? kChecked : kUnchecked);
            return;
        }
        CheckToggle[] toggles = GetComponentsInChildren<CheckToggle>(true);
        for (int i = 0; i < toggles.Length; ++i)
        {
            if (toggles[i].isChecked)
            {
                PlayerPrefs.SetString(Key, toggles[i].name);
                return;
            }
        }
    }
}
