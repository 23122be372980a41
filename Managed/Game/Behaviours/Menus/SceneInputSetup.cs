using OrdelEngine;

// The menu scene's input and camera: the touch router for the platform
// (touches on the device, the mouse elsewhere) picking only layer 0, the
// camera control made active with its touch gestures blocked, and the
// opening camera move along the rig to the start view.
public class SceneInputSetup : MonoBehaviour
{
    public const string kOpeningClip = "MenuOpening";

    public ViewPoint startView;
    public Camera rig;
    public Animation animationToPlay;
    public OverlayHost overlayHost;
    public ControlManagerBase cameraControl;

    void Awake()
    {
        int platform = (int)Application.platform;
        overlayHost = platform == 8 || platform == 11 ? (OverlayHost)gameObject.AddComponent<TouchscreenOverlayHost>()
                                                      : gameObject.AddComponent<MouseOverlayHost>();
        GameUtil.Assert(overlayHost != null, "SceneInputSetup: no touch router could be added");
        if (overlayHost != null)
            overlayHost.SetPickMask(1);
        cameraControl = GetComponent<ControlManagerBase>();
    }

    void Start()
    {
        if (cameraControl != null)
            cameraControl.SetActive(true);
        ControlManagerBase.SetInputEnabled(false);
    }

    static void OpeningDone()
    {
    }

    public void PlayOpening()
    {
        Camera view = startView != null ? startView.camera : null;
        GameUtil.Assert(view != null, "SceneInputSetup: the start view has no camera");
        if (cameraControl != null && view != null)
            cameraControl.PlayTransition(rig, view, kOpeningClip, OpeningDone, true, true);
        if (startView != null)
            startView.Enter();
        Debug.Log("SceneInputSetup: opening move");
    }

    public void OnPlayAnimation()
    {
        if (animationToPlay != null)
            animationToPlay.Play();
    }
}
