using System.Globalization;
using OrdelEngine;

namespace OrdelTests
{
    // What any game test asks of the scene.
    public static class WorldCases
    {
        // Where the main camera sees the object (its collider's centre when it
        // has one): screen pixels from the bottom left.
        public static string ScreenOf(string objectName)
        {
            GameObject target = GameObject.Find(objectName);
            if (target == null || Camera.main == null)
                return "";
            Vector3 at = target.collider != null ? target.collider.bounds.center : target.transform.position;
            Vector3 screen = Camera.main.WorldToScreenPoint(at);
            return screen.x.ToString("R", CultureInfo.InvariantCulture) + " " + screen.y.ToString("R", CultureInfo.InvariantCulture);
        }

        public static string ScreenSize()
        {
            return Screen.width + " " + Screen.height;
        }
    }
}
