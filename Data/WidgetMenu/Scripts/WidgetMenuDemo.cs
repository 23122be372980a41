using OrdelEngine;

// The menu's answers: the status line names what the player did, the value
// label shows the volume, and every action is logged as "Menu: ...".
public class WidgetMenuDemo : MonoBehaviour
{
    public LabelWidget status;
    public LabelWidget volumeValue;
    public Transform list;

    float restY;
    int listOffset;

    void Start()
    {
        if (list != null)
            restY = list.localPosition.y;
        Debug.Log("Menu: ready");
    }

    void Say(string what)
    {
        if (status != null)
            status.text = what;
        Debug.Log("Menu: " + what);
    }

    // Buttons (the trigger's message, with the button's object).
    void OnButton(GameObject button)
    {
        Say("clicked " + button.name);
    }

    void OnItem(GameObject item)
    {
        Say("picked " + item.name);
    }

    void OnVolume(float value)
    {
        int percent = Mathf.RoundToInt(value * 100f);
        if (volumeValue != null)
            volumeValue.text = percent + "%";
        Debug.Log("Menu: volume " + percent + "%");
    }

    // The sound toggle (also told its first state when it starts).
    void OnSound(bool on)
    {
        Debug.Log(on ? "Menu: sound on" : "Menu: sound off");
    }

    void OnDifficulty(string difficulty)
    {
        Say("difficulty " + difficulty);
    }

    // How far the list is scrolled, whenever it reaches another ten pixels.
    void Update()
    {
        if (list == null)
            return;
        int offset = Mathf.FloorToInt((list.localPosition.y - restY) / 10f) * 10;
        if (offset != listOffset)
        {
            listOffset = offset;
            Debug.Log("Menu: list scrolled " + offset);
        }
    }
}
