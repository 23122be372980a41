using System;
using OrdelEngine;

// A graph as the generated ones are built: it hooks the scene's one-shot
// start event on the runtime's master object (trying again every frame until
// there is one); the start signal begins a delay node, and on the frame the
// delay finishes the graph hides its door's renderer and plays its chime.
public class DoorGraph : HostedGraph
{
    public GameObject Owner;
    public GameObject Master;
    public float Delay = 0.5f;

    private readonly DelayNode delay = new DelayNode();
    private readonly SetRendererVisibilityNode hide = new SetRendererVisibilityNode();
    private readonly AudioSourceControlNode chime = new AudioSourceControlNode();
    private bool delaying;
    private int frame; // the graph's updates so far

    public override void SetOwner(GameObject owner)
    {
        Owner = owner;
        chime.SetOwner(owner);
    }

    public override void Start()
    {
        HookMaster();
    }

    public override void Update()
    {
        ++frame;
        if (Master == null)
            HookMaster();
        if (!delaying)
            return;
        delaying = delay.Update();
        if (delaying && delay.Finished)
            OpenDoor();
    }

    public override void Teardown()
    {
        kSplice_OneShotEvent start = Master != null ? Master.GetComponent<kSplice_OneShotEvent>() : null;
        if (start != null)
            start.Fired -= OnStarted;
    }

    private void HookMaster()
    {
        Master = GraphObjectRegistry.MasterObject;
        if (Master != null)
            EventNode.On<kSplice_OneShotEvent>(Master).Fired += OnStarted;
    }

    private void OnStarted(object sender, EventArgs args)
    {
        GraphDebugLog(Owner.name + " graph: the scene started at " + Time.time.ToString("0.00") + " s, frame "
                      + frame);
        delay.Execute(Delay);
        delaying = true;
    }

    private void OpenDoor()
    {
        hide.Hide(new[] { Owner }, new[] { "renderer" });
        chime.PlaySource(Owner.audio);
        GraphDebugLog(Owner.name + " graph: after " + Time.time.ToString("0.00") + " s, frame " + frame
                      + ", the door is hidden (" + !Owner.renderer.enabled + ") and its chime plays ("
                      + Owner.audio.isPlaying + ")");
    }
}

// The door graph's host, with the graph's delay as a field of the scene data.
public class DoorGraphHost : GraphHost<DoorGraph>
{
    public float delay = 0.5f;

    protected override string CompiledVersion
    {
        get { return "1.4.0"; }
    }

    // After the host's wake-up and before the scene starts.
    private void OnEnable()
    {
        if (Graph != null)
            Graph.Delay = delay;
    }
}
