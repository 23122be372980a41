using System;
using System.Globalization;
using OrdelEngine;

// The stage's own script, as a graph would drive it: each button starts its
// presentation, and the log says what the presentations report (the cut's
// name and how black the screen is then, the interlude's end, the overlay's
// close, the door's view entered, the game's pauses around a movie).
public class StageDirector : MonoBehaviour
{
    const string kCutClip = "CutSwoop";

    public PuzzleItem cutButton;
    public PuzzleItem interludeButton;
    public PuzzleItem overlayButton;
    public Camera rig;
    public GameObject doorView;
    public TimerBehaviour interlude;
    public ScreenOverlay overlay;

    void Start()
    {
        cutButton.Tapped += OnCutTapped;
        interludeButton.Tapped += OnInterludeTapped;
        overlayButton.Tapped += OnOverlayTapped;
        rig.GetComponent<CameraCutTrigger>().Cut += OnCut;
        doorView.GetComponent<ViewPoint>().Entered += OnDoorEntered;
        interlude.Elapsed += OnInterludeElapsed;
        overlay.Closed += OnOverlayClosed;
    }

    void OnCutTapped(object sender, EventArgs e)
    {
        Debug.Log("Stage: cut button");
        ViewManager.instance.TransitionToView(doorView, rig, kCutClip);
    }

    void OnInterludeTapped(object sender, EventArgs e)
    {
        Debug.Log("Stage: interlude button");
        interlude.Play("Movies/interlude.ogv");
    }

    void OnOverlayTapped(object sender, EventArgs e)
    {
        Debug.Log("Stage: overlay button");
        overlay.Open("Movies/overlay.ogv");
    }

    void OnCut(object sender, CameraCutTrigger.CutEventArgs e)
    {
        Debug.Log(string.Format(CultureInfo.InvariantCulture, "Stage: cut {0}, the screen {1:0.##} black, the camera at y {2:0.00}",
                                e.CutName, ScreenFader.instance.progress, Camera.main.transform.position.y));
    }

    void OnDoorEntered(object sender, EventArgs e)
    {
        Debug.Log("Stage: the door's view entered");
    }

    void OnInterludeElapsed(object sender, EventArgs e)
    {
        Debug.Log(string.Format(CultureInfo.InvariantCulture, "Stage: interlude elapsed, the screen {0:0.##} black",
                                ScreenFader.instance.progress));
    }

    void OnOverlayClosed(object sender, EventArgs e)
    {
        Debug.Log("Stage: overlay closed");
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log("Stage: paused " + paused);
    }
}
