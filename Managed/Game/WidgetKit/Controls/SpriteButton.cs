using OrdelEngine;

// Swaps a sprite's image on hover and press.
public class SpriteButton : MonoBehaviour
{
    public SpriteWidget targetSprite;
    public string normalName;
    public string hoverName;
    public string pressedName;

    void Awake()
    {
        if (targetSprite == null)
            targetSprite = GetComponentInChildren<SpriteWidget>();
    }

    void Show(string spriteName)
    {
        if (targetSprite == null)
            return;
        targetSprite.spriteName = spriteName;
        targetSprite.SnapToPixels();
    }

    void OnWidgetHover(bool over)
    {
        Show(over ? hoverName : normalName);
    }

    void OnWidgetPress(bool pressed)
    {
        Show(pressed ? pressedName : normalName);
    }
}
