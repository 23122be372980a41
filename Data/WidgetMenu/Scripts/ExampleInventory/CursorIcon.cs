using OrdelEngine;

// A sprite that follows the pointer, showing the carried item's icon.
public class CursorIcon : MonoBehaviour
{
    public Camera uiCamera;

    Transform ownTransform;
    SpriteWidget sprite;
    SpriteAtlas restAtlas;
    string restSprite;

    static CursorIcon instance;

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        instance = null;
    }

    void Start()
    {
        ownTransform = transform;
        sprite = GetComponentInChildren<SpriteWidget>();
        if (sprite != null)
        {
            restAtlas = sprite.sourceAtlas;
            restSprite = sprite.spriteName;
            sprite.depth = 100;
        }
        if (uiCamera == null)
            uiCamera = UiTools.CameraForLayer(gameObject.layer);
    }

    void Update()
    {
        if (sprite == null || sprite.sourceAtlas == null)
            return;
        Vector3 mouse = Input.mousePosition;
        if (uiCamera != null)
        {
            mouse.x = Mathf.Clamp01(mouse.x / Screen.width);
            mouse.y = Mathf.Clamp01(mouse.y / Screen.height);
            ownTransform.position = uiCamera.ViewportToWorldPoint(mouse);
            if (uiCamera.orthographic)
                ownTransform.localPosition = UiMath.HalfTexelShift(ownTransform.localPosition, ownTransform.localScale);
        }
        else
        {
            mouse.x -= Screen.width * 0.5f;
            mouse.y -= Screen.height * 0.5f;
            ownTransform.localPosition = UiMath.HalfTexelShift(mouse, ownTransform.localScale);
        }
    }

    public static void Set(SpriteAtlas atlas, string spriteName)
    {
        if (instance == null || instance.sprite == null)
            return;
        instance.sprite.sourceAtlas = atlas;
        instance.sprite.spriteName = spriteName;
        instance.sprite.SnapToPixels();
        instance.Update();
    }

    public static void Clear()
    {
        if (instance != null)
            Set(instance.restAtlas, instance.restSprite);
    }
}
