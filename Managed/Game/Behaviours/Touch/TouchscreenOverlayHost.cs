using OrdelEngine;

// The touch router's source on touch screens: the platform's touches, and
// the accelerometer averaged over its last ten samples.
public class TouchscreenOverlayHost : OverlayHost
{
    const int kSamples = 10;

    Vector3[] samples = new Vector3[kSamples];
    int nextSample;
    bool averageValid;
    Vector3 average;

    protected override void PollInput()
    {
        int count = Input.touchCount;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = Input.GetTouch(i);
            switch (touch.phase)
            {
                case TouchPhase.Began:
                    TouchDown(touch.position, touch.touchId);
                    break;
                case TouchPhase.Moved:
                    TouchMove(touch.position, touch.touchId);
                    break;
                case TouchPhase.Ended:
                case TouchPhase.Canceled:
                    TouchUp(touch.position, touch.touchId);
                    break;
            }
        }
        samples[nextSample] = Input.acceleration;
        nextSample = (nextSample + 1) % kSamples;
        averageValid = false;
    }

    // Until ten samples were taken, the empty slots count as zero.
    public override Vector3 GetAcceleration()
    {
        if (!averageValid)
        {
            Vector3 sum = Vector3.zero;
            for (int i = 0; i < kSamples; ++i)
                sum += samples[i];
            average = sum / 10f;
            averageValid = true;
        }
        return average;
    }
}
