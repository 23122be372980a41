using System;
using OrdelEngine;

// A named piece of the game's music.
[Serializable]
public class MusicTrack
{
    public string name;
    public AudioClip clip;
}
