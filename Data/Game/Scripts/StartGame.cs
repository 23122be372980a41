using OrdelEngine;

// The start scene's one step: continue the saved game (the level manager's
// progress is read at its start, so the step waits for the first frame).
public class StartGame : MonoBehaviour
{
    void Update()
    {
        if (LevelManager.instance != null)
            LevelManager.instance.ContinueGame();
        enabled = false;
    }
}
