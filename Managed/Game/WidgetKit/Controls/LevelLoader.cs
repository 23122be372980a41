using OrdelEngine;

// Loads a level by name on a click.
public class LevelLoader : MonoBehaviour
{
    public string levelName;

    void OnWidgetClick()
    {
        if (!string.IsNullOrEmpty(levelName))
            Application.LoadLevel(levelName);
    }
}
