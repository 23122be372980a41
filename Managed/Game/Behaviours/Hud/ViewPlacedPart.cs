using OrdelEngine;

// An interface part placed by its camera's view: placed as it comes up, so
// a part shown this frame is where it belongs before anything looks for it,
// and again each frame, where the part itself moves nothing unless the view
// changed. A camera not named is looked for once the level's objects are all
// up: while a level loads, the cameras of the one before may still be there.
public abstract class ViewPlacedPart : MonoBehaviour
{
    public Camera viewCamera;

    protected Transform ownTransform;

    public virtual void Awake()
    {
        ownTransform = transform;
    }

    public void OnEnable()
    {
        PlaceInView();
    }

    public void Start()
    {
        if (viewCamera == null)
            viewCamera = UiTools.CameraForLayer(gameObject.layer);
        PlaceInView();
    }

    public void Update()
    {
        PlaceInView();
    }

    void PlaceInView()
    {
        if (viewCamera != null)
            Place();
    }

    protected abstract void Place();
}
