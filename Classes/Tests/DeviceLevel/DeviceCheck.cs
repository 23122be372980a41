using OrdelEngine;

// Checks the device as scripts see it at the steps the input timeline names
// (native messages "Step NAME"), logging "DEVICE PASS name" or
// "DEVICE FAIL name: why": the screen's orientation and size as the device
// and the scripts turn it, the on-screen keyboard typed into, finished and
// put away, the location service and compass, and a movie from a URL.
public class DeviceCheck : MonoBehaviour
{
    TouchScreenKeyboard m_Keyboard;

    static void Report(string name, bool passed, string detail)
    {
        Debug.Log(passed ? "DEVICE PASS " + name : "DEVICE FAIL " + name + ": " + detail);
    }

    static string ScreenState()
    {
        return Screen.orientation + " " + Screen.width + "x" + Screen.height + " device " + Input.deviceOrientation;
    }

    static bool ScreenIs(ScreenOrientation orientation, int width, int height)
    {
        return Screen.orientation == orientation && Screen.width == width && Screen.height == height;
    }

    string KeyboardState()
    {
        return "active " + m_Keyboard.active + " done " + m_Keyboard.done + " canceled " + m_Keyboard.wasCanceled +
               " visible " + iPhoneKeyboard.visible + " area " + TouchScreenKeyboard.area + " text '" +
               m_Keyboard.text + "'";
    }

    void Step(string name)
    {
        switch (name)
        {
            case "start":
                Report("start-landscape", ScreenIs(ScreenOrientation.LandscapeLeft, 480, 320) &&
                       Input.deviceOrientation == DeviceOrientation.LandscapeLeft, ScreenState());
                break;
            case "portrait":
                Report("device-turned-portrait", ScreenIs(ScreenOrientation.Portrait, 320, 480), ScreenState());
                Screen.orientation = ScreenOrientation.LandscapeRight;
                break;
            case "requested":
                Report("script-turned-landscape-right", ScreenIs(ScreenOrientation.LandscapeRight, 480, 320),
                       ScreenState());
                break;
            case "device-ignored":
                Report("device-turn-ignored-without-auto-rotation",
                       ScreenIs(ScreenOrientation.LandscapeRight, 480, 320), ScreenState());
                m_Keyboard = TouchScreenKeyboard.Open("", TouchScreenKeyboardType.Default);
                Report("keyboard-opened", m_Keyboard.active && !m_Keyboard.done && !iPhoneKeyboard.visible,
                       KeyboardState());
                break;
            case "keyboard-shown":
                Rect area = TouchScreenKeyboard.area;
                Report("keyboard-shown", iPhoneKeyboard.visible && m_Keyboard.active && area.y == 158f &&
                       area.width == 480f && area.height == 162f, KeyboardState());
                break;
            case "keyboard-typed":
                Report("keyboard-typed", m_Keyboard.text == "hello world" && !m_Keyboard.done, KeyboardState());
                break;
            case "keyboard-done":
                Report("keyboard-done", m_Keyboard.done && !m_Keyboard.active && !m_Keyboard.wasCanceled &&
                       m_Keyboard.text == "hello world" && TouchScreenKeyboard.area.height == 0f, KeyboardState());
                m_Keyboard = TouchScreenKeyboard.Open("draft", TouchScreenKeyboardType.Default);
                break;
            case "keyboard-cancel":
                Report("keyboard-canceled", m_Keyboard.done && m_Keyboard.wasCanceled && m_Keyboard.text == "draft",
                       KeyboardState());
                break;
            case "location":
                Report("location-stopped", Input.location.status == LocationServiceStatus.Stopped &&
                       Input.location.isEnabledByUser, "status " + Input.location.status);
                Input.location.Start(5f, 1f);
                LocationInfo fixedPosition = Input.location.lastData;
                Report("location-fixed", Input.location.status == LocationServiceStatus.Running &&
                       Mathf.Abs(fixedPosition.latitude - 51.5f) < 0.001f &&
                       Mathf.Abs(fixedPosition.longitude + 0.125f) < 0.001f && fixedPosition.timestamp > 1.5e9,
                       "status " + Input.location.status + " at " + fixedPosition.latitude + "," +
                       fixedPosition.longitude + " time " + fixedPosition.timestamp);
                Input.compass.enabled = true;
                break;
            case "location-moved":
                LocationInfo moved = Input.location.lastData;
                Report("location-moved", moved.latitude == 10f && moved.longitude == 20f && moved.altitude == 30f,
                       moved.latitude + "," + moved.longitude + "," + moved.altitude);
                // Turned for the screen's landscape-right orientation.
                Report("compass", Input.compass.enabled && Input.compass.magneticHeading == 280f &&
                       Input.compass.trueHeading == 290f && Input.compass.rawVector == new Vector3(1, 2, 3),
                       Input.compass.magneticHeading + " " + Input.compass.trueHeading + " " + Input.compass.rawVector);
                Input.location.Stop();
                Input.compass.enabled = false;
                Report("location-stop", Input.location.status == LocationServiceStatus.Stopped &&
                       !Input.compass.enabled, "status " + Input.location.status);
                // The platform turns the screen from here on (during the movie too).
                Screen.orientation = ScreenOrientation.AutoRotation;
                break;
            case "after-movie":
                Report("turned-during-the-movie", ScreenIs(ScreenOrientation.Portrait, 320, 480), ScreenState());
                break;
        }
    }

    // The movie's URL comes from the test (its server's port changes).
    void PlayMovie(string url)
    {
        Debug.Log("MOVIE START");
        Handheld.PlayFullScreenMovie(url, Color.green, FullScreenMovieControlMode.Hidden,
                                     FullScreenMovieScalingMode.AspectFit);
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log("MOVIE PAUSE " + paused);
    }
}
