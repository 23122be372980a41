using OrdelEngine;
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Xml;

// Makes the level's managers from their prefabs, as the game's view does,
// and reports what the build gave the level: the clones' own objects, the
// prefab found as a resource and out of the scene, the mesh, the raw files
// (read from the streaming assets, opened as a movie texture, played full
// screen).
public class LevelView : MonoBehaviour
{
    public GameObject levelManagerPrefab;
    public GameObject musicPlayerPrefab;
    public MeshFilter pyramid;
    int m_Frame;

    // The movie-texture kit's entries, found by name in the player.
    [DllImport("__Internal")]
    static extern IntPtr OpenStream(string path);
    [DllImport("__Internal")]
    static extern int GetPicWidth(IntPtr stream);
    [DllImport("__Internal")]
    static extern void CloseStream(IntPtr stream);

    void Awake()
    {
        if (LevelKeeper.instance == null)
            Instantiate(levelManagerPrefab);
    }

    void Start()
    {
        MusicBox music = MusicBox.EnsureInstance(musicPlayerPrefab);
        Debug.Log("NewLevel: music player is a clone: " + (music != null && music.gameObject != musicPlayerPrefab));
        Debug.Log("NewLevel: clone's speaker is its own: " +
                  (music != null && music.speaker != null && music.speaker.parent == music.transform));
        Debug.Log("NewLevel: prefab's speaker is the prefab's: " +
                  (musicPlayerPrefab.GetComponent<MusicBox>().speaker.parent == musicPlayerPrefab.transform));
        Debug.Log("NewLevel: resource is the prefab: " + (Resources.Load("Prefabs/MusicPlayer") == musicPlayerPrefab));
        Debug.Log("NewLevel: prefab found in the scene: " + (GameObject.Find("MusicPlayer") != null));
        Debug.Log("NewLevel: pyramid vertices: " + pyramid.mesh.vertexCount);
        string notes = File.ReadAllText(Path.Combine(Application.streamingAssetsPath, "notes.txt")).Trim();
        Debug.Log("NewLevel: raw notes: " + notes + " " + XmlConvert.ToString(notes.Length));
        IntPtr stream = OpenStream("Movies/intro.ogv");
        Debug.Log("NewLevel: movie texture width: " + GetPicWidth(stream));
        CloseStream(stream);
    }

    void Update()
    {
        if (++m_Frame == 3)
            Handheld.PlayFullScreenMovie("Movies/intro.ogv", Color.black, FullScreenMovieControlMode.Hidden,
                                         FullScreenMovieScalingMode.AspectFit);
    }

    void OnApplicationPause(bool paused)
    {
        Debug.Log("NewLevel: movie pause " + paused);
    }
}
