using System;
using OrdelEngine;

namespace OrdelTests
{
    // A graph written the way the generated graphs are: it hooks the
    // value-less custom-event node on the lever (found by name, added when
    // missing) and the one-shot start event on the runtime's master object
    // (re-tried every frame until there is one); a "pull" event starts a
    // delay, after which the door is hidden and its chime plays.
    public class LeverGraph : HostedGraph
    {
        public GameObject Owner;
        public GameObject Lever;
        public string LeverName = "Lever";
        public GameObject LeverHooked;
        public GameObject Master;
        public GameObject Door;
        public string DoorName = "Door";
        public float Delay = 0.5f;
        public bool Started;
        public int Pulls;

        private readonly DelayTimer delay = new DelayTimer();
        private readonly AudioSourceControlNode chime = new AudioSourceControlNode();

        public override void SetOwner(GameObject owner)
        {
            Owner = owner;
            chime.SetOwner(owner);
        }

        public override void Start()
        {
            if (Door == null)
                Door = GameObject.Find(DoorName);
            SyncLever();
            HookMaster();
        }

        public override void Update()
        {
            if (Master == null)
                HookMaster();
            if (!delay.Running && delay.RemainingDelay == 0f)
                return;
            float progress;
            delay.Update(out progress);
            if (delay.Finished)
                OpenDoor();
        }

        public override void Teardown()
        {
            Unhook(LeverHooked);
            if (Master != null)
            {
                kSplice_OneShotEvent start = Master.GetComponent<kSplice_OneShotEvent>();
                if (start != null)
                    start.Fired -= OnStarted;
            }
        }

        private void SyncLever()
        {
            if (Lever == null)
                Lever = GameObject.Find(LeverName);
            if (Lever == LeverHooked)
                return;
            Unhook(LeverHooked);
            LeverHooked = Lever;
            if (Lever == null)
                return;
            EventNode.On<kSplice_CustomEvent>(Lever).CustomEvent += OnCustomEvent;
        }

        private void Unhook(GameObject hooked)
        {
            if (hooked == null)
                return;
            kSplice_CustomEvent node = hooked.GetComponent<kSplice_CustomEvent>();
            if (node != null)
                node.CustomEvent -= OnCustomEvent;
        }

        private void HookMaster()
        {
            Master = GraphObjectRegistry.MasterObject;
            if (Master != null)
                EventNode.On<kSplice_OneShotEvent>(Master).Fired += OnStarted;
        }

        private void OnStarted(object sender, EventArgs args)
        {
            Started = true;
            Log.Add(Owner.name + " started at " + Make.F(Time.time));
        }

        private void OnCustomEvent(object sender, kSplice_CustomEvent.CustomEventBoolArgs args)
        {
            if (args.EventName != "pull")
                return;
            ++Pulls;
            Log.Add(Owner.name + " pulled at " + Make.F(Time.time));
            delay.Start(Delay, DelayTimerLoopMode.Once, 0f, 1);
        }

        private void OpenDoor()
        {
            Log.Add("door hidden at " + Make.F(Time.time));
            if (Door != null && Door.renderer != null)
                Door.renderer.enabled = false;
            chime.PlaySource(Door != null ? Door.audio : null);
        }
    }

    // The host of the lever graph: the graph in one field, the version check
    // on wake-up, and the graph's variables as properties.
    public class LeverGraphHost : GraphHost<LeverGraph>
    {
        protected override string CompiledVersion
        {
            get { return "1.4.0"; }
        }

        public float Delay
        {
            get { return Graph.Delay; }
            set { Graph.Delay = value; }
        }
    }

    // A host built against an older runtime.
    public class StaleLeverGraphHost : LeverGraphHost
    {
        protected override string CompiledVersion
        {
            get { return "0.9.0"; }
        }
    }
}
