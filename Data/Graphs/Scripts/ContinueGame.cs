using OrdelEngine;

// The graph rooms' first scene has one step: continue the saved game (the
// level manager reads its progress at its start, so the step waits for the
// first frame).
public class ContinueGame : MonoBehaviour
{
    void Update()
    {
        if (LevelManager.instance != null)
            LevelManager.instance.ContinueGame();
        enabled = false;
    }
}
