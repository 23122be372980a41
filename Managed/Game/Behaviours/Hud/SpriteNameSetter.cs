using OrdelEngine;

// Forwards a sprite name, sent to its object by message (kMessage), to the
// sprite widget there; a null or empty name clears the sprite.
public class SpriteNameSetter : MonoBehaviour
{
    public const string kMessage = "SetSpriteName";

    public SpriteWidget sprite;

    void Start()
    {
        sprite = GetComponent<SpriteWidget>();
    }

    public void SetSpriteName(string spriteName)
    {
        if (sprite == null)
            sprite = GetComponent<SpriteWidget>();
        if (sprite != null)
            sprite.spriteName = spriteName;
    }
}
