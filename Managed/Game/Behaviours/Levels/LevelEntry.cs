using System;

// One level of the game's list: the scene to load, also the level's save key.
[Serializable]
public class LevelEntry
{
    public string sceneName;
    public int chapter;
}
