using System;
using System.Collections.Generic;
using OrdelEngine;

// Solved by looking: from its view point, along the line through the eye
// point toward the target, steadily for a while (with the goggles on, when
// it needs them, and every prerequisite solved). It then flies the camera
// toward the target with every touch swallowed, fades a material and the
// screen to black, takes the goggles off, is solved, and fades back.
public class PuzzleItemGazeTrigger : PuzzleItem
{
    // The faded renderer's material colour.
    public const string kFadeColour = "_Color";
    public const string kSwitchOffMessage = "SwitchOff";

    public ViewPoint viewPoint;
    public Transform lookTarget;
    public Renderer fadeRenderer;
    public List<PuzzleItem> prerequisites = new List<PuzzleItem>();
    public AudioClip zoomClip;
    public float alignmentThreshold = 0.95f;
    public bool needsGoggles = true;
    public float gazeTime = 1f;
    public float zoomTime = 1f;
    public bool zoomIn = true;
    public bool fadeMaterial = true;
    public bool zooming;
    public float gazeTimer;
    public float zoomTimer;
    // Made once: the capture handler that swallows every touch of the flight.
    [NonSerialized] OverlayHost.CaptureHandler swallow;

    // The base's start-up is not run: the item sleeps until its view is entered.
    public override void Start()
    {
        swallow = IgnoreTouch;
        if (viewPoint != null)
        {
            viewPoint.Entered += OnViewEntered;
            viewPoint.Exited += OnViewExited;
        }
        enabled = false;
    }

    void OnViewEntered(object sender, EventArgs args)
    {
        enabled = true;
        gazeTimer = 0f;
    }

    void OnViewExited(object sender, EventArgs args)
    {
        enabled = false;
    }

    static void IgnoreTouch(Vector2 position)
    {
    }

    public void Update()
    {
        if (zooming)
            Fly(Time.deltaTime);
        else
            Gaze(Time.deltaTime);
    }

    void Gaze(float dt)
    {
        Goggles goggles = Goggles.instance;
        if ((needsGoggles && (goggles == null || !goggles.on)) || state != kActive)
            return;
        if (!Aligned())
        {
            gazeTimer = 0f;
            return;
        }
        gazeTimer += dt;
        if (gazeTimer < gazeTime)
            return;
        if (!zoomIn)
        {
            RaiseTriggered();
            enabled = false;
            return;
        }
        if (OverlayHost.instance != null)
            OverlayHost.instance.Show(swallow);
        zooming = true;
        zoomTimer = 0f;
        PuzzleItemTools.Play(zoomClip, transform.position);
    }

    // The eye: the view point's camera control's home pivot, else the view
    // point itself; the camera must look through it at the target.
    bool Aligned()
    {
        Camera main = Camera.main;
        if (viewPoint == null || lookTarget == null || main == null)
            return false;
        ControlManagerBase control = viewPoint.GetComponent<ControlManagerBase>();
        Vector3 eye = control != null && control.homePivot != null ? control.homePivot.position : viewPoint.transform.position;
        Vector3 toTarget = PuzzleItemTools.Unit(eye - lookTarget.position);
        Vector3 toCamera = PuzzleItemTools.Unit(eye - main.transform.position);
        return Vector3.Dot(toTarget, toCamera) > alignmentThreshold && PuzzleItemTrackSlider.AllLatched(prerequisites);
    }

    void Fly(float dt)
    {
        Camera main = Camera.main;
        if (main != null && lookTarget != null)
            main.transform.position = Vector3.Lerp(main.transform.position, lookTarget.position, dt);
        zoomTimer += dt;
        if (fadeMaterial && fadeRenderer != null)
        {
            float c = Mathf.Max(0f, 1f - PuzzleItemTools.Ratio(zoomTimer * 2f, zoomTime));
            fadeRenderer.material.SetColor(kFadeColour, new Color(c, c, c, 1f));
        }
        if (!(zoomTimer > zoomTime))
            return;
        enabled = false;
        if (ScreenFader.instance != null)
            ScreenFader.instance.FadeTo(Color.black, 0.3f, OnBlack);
        else
            OnBlack();
    }

    // Black: the goggles come off, the item is solved, and the screen comes
    // back before the touches do.
    void OnBlack()
    {
        zooming = false;
        zoomTimer = 0f;
        gazeTimer = 0f;
        if (Goggles.instance != null)
            Goggles.instance.SendMessage(kSwitchOffMessage, null, SendMessageOptions.DontRequireReceiver);
        RaiseTriggered();
        if (ScreenFader.instance != null)
            ScreenFader.instance.FadeBack(0.3f, OnBack);
        else
            OnBack();
    }

    void OnBack()
    {
        if (OverlayHost.instance != null)
            OverlayHost.instance.Hide();
    }
}
