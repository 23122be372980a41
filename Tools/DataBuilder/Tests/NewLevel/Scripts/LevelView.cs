using OrdelEngine;
using System.IO;
using System.Xml;

// Makes the level's managers from their prefabs, as the game's view does,
// and reports what the build gave the level: the clones' own objects, the
// prefab found as a resource and out of the scene, the mesh, the raw files.
public class LevelView : MonoBehaviour
{
    public GameObject levelManagerPrefab;
    public GameObject musicPlayerPrefab;
    public MeshFilter pyramid;
    int m_Frame;

    void Awake()
    {
        if (LevelKeeper.instance == null)
            Object.Instantiate(levelManagerPrefab);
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
