using System;
using OrdelEngine;

// A graph as the generated ones are built: it hooks the scene's one-shot
// start event on the runtime's master object (trying again every frame until
// there is one); the start signal begins a delay, after which the graph hides
// its door and plays the door's chime.
public class DoorGraph : LogicNode
{
    public GameObject Owner;
    public GameObject Master;
    public float Delay = 0.5f;

    private readonly DelayTimer delay = new DelayTimer();
    private readonly AudioSourceControlNode chime = new AudioSourceControlNode();

    public override void SetOwner(GameObject owner)
    {
        Owner = owner;
        chime.SetOwner(owner);
    }

    public void Start()
    {
        HookMaster();
    }

    public void Update()
    {
        if (Master == null)
            HookMaster();
        float progress;
        if (delay.Update(out progress) && delay.Finished)
            OpenDoor();
    }

    public void Teardown()
    {
        kSplice_OneShotEvent start = Master != null ? Master.GetComponent<kSplice_OneShotEvent>() : null;
        if (start != null)
            start.Fired -= OnStarted;
    }

    private void HookMaster()
    {
        Master = GraphObjectRegistry.MasterObject;
        if (Master == null)
            return;
        kSplice_OneShotEvent start = Master.GetComponent<kSplice_OneShotEvent>();
        if (start == null)
            start = Master.AddComponent<kSplice_OneShotEvent>();
        start.Fired += OnStarted;
    }

    private void OnStarted(object sender, EventArgs args)
    {
        GraphDebugLog("Door graph: the scene started at " + Time.time.ToString("0.00") + " s");
        delay.Start(Delay, DelayTimerLoopMode.Once, 0f, 1);
    }

    private void OpenDoor()
    {
        Owner.renderer.enabled = false;
        chime.PlaySource(Owner.audio);
        GraphDebugLog("Door graph: after " + Time.time.ToString("0.00") + " s the door is hidden ("
                      + !Owner.renderer.enabled + ") and its chime plays (" + Owner.audio.isPlaying + ")");
    }
}

// The door graph's host: the graph in one field, the runtime version checked
// on wake-up, the graph's delay as a field of the scene data.
public class DoorGraphHost : GraphComponent
{
    private const string CompiledVersion = "1.4.0";

    public float delay = 0.5f;
    [NonSerialized] public DoorGraph Graph = new DoorGraph();

    private void Awake()
    {
        useGUILayout = false;
        Graph.Delay = delay;
        Graph.SetOwner(gameObject);
        if (CompiledVersion == GraphObjectRegistry.Version)
            return;
        LogicNode.GraphDebugLog("This graph was built for another runtime, version " + GraphObjectRegistry.Version, 2);
        Graph = null;
        Debug.Break();
    }

    private void Start()
    {
        if (Graph != null)
            Graph.Start();
    }

    private void Update()
    {
        if (Graph != null)
            Graph.Update();
    }

    private void OnDestroy()
    {
        if (Graph != null)
            Graph.Teardown();
    }
}
