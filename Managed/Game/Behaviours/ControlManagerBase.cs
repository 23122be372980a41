using OrdelEngine;

// The camera controller of the puzzle box.
public class ControlManagerBase : MonoBehaviour
{
    // One finger on the screen from the moment it comes down until it lifts:
    // made and kept up to date by the touch router (OverlayHost), held by one
    // touch receiver (MessageList) at a time.
    public class TouchInfo
    {
        // The receiver that holds the touch now and hears its messages.
        public MessageList owner;
        public int fingerId;
        // Screen pixels: now, at the start of this frame, where it came down.
        public Vector2 position;
        public Vector2 previousPosition;
        public Vector2 startPosition;
        // Seconds since the finger came down.
        public float age;
        // Let go: no further updates or messages.
        public bool detached;
        // Set on every live touch when a new one leaves two or more down.
        public bool multiTouch;
        // The finger has lifted.
        public bool ended;
    }
}
