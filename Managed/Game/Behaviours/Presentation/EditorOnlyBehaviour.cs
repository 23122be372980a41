using OrdelEngine;

// A development aid: it switches itself off outside the editor, and finds
// the numbered slot sprite of the widget kit (loaded, active or not).
public class EditorOnlyBehaviour : MonoBehaviour
{
    public string note;

    void Start()
    {
        if (!Application.isEditor)
            enabled = false;
    }

    // "Slot1Sprite" for 0, "Slot2Sprite" for 1 ...; null when there is none.
    public static SpriteWidget FindNumberedSprite(int index)
    {
        string wanted = "Slot" + (index + 1) + "Sprite";
        foreach (Object found in Resources.FindObjectsOfTypeAll(typeof(SpriteWidget)))
        {
            SpriteWidget sprite = found as SpriteWidget;
            if (sprite != null && sprite.name == wanted)
                return sprite;
        }
        return null;
    }
}
