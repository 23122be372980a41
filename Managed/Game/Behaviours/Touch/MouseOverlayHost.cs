using OrdelEngine;

// The touch router's source on desktops: mouse button 0 is finger 0; with
// left shift held as it goes down, a second finger (1) appears beside it and
// moves in mirror image about where it appeared, for pinch and turn
// gestures with one mouse.
public class MouseOverlayHost : OverlayHost
{
    const KeyCode kSecondFingerKey = (KeyCode)304;

    bool secondFinger;
    Vector3 anchor;
    Vector3 secondOffset = new Vector3(-100f, 0f, 0f);

    protected override void PollInput()
    {
        Vector3 mouse = Input.mousePosition;
        if (Input.GetMouseButtonDown(0))
        {
            TouchDown(mouse, 0);
            if (Input.GetKey(kSecondFingerKey))
            {
                anchor = mouse;
                TouchDown(mouse + secondOffset, 1);
                secondFinger = true;
            }
        }
        else if (Input.GetMouseButtonUp(0))
        {
            TouchUp(mouse, 0);
            if (secondFinger)
                TouchUp(Mirrored(mouse), 1);
            secondFinger = false;
        }
        else if (Input.GetMouseButton(0))
        {
            TouchMove(mouse, 0);
            if (secondFinger)
                TouchMove(Mirrored(mouse), 1);
        }
    }

    Vector3 Mirrored(Vector3 mouse)
    {
        return anchor + secondOffset + (anchor - mouse);
    }
}
