using System;
using OrdelEngine;

namespace OrdelBench
{
    // The baseline: a behaviour whose Update does nothing.
    public class EmptyUpdate : MonoBehaviour
    {
        private void Update()
        {
        }
    }

    // A graph at rest: it has hooked the custom-event and trigger nodes of its
    // own object and the start event of the master object, and every frame it
    // runs its time-based nodes: most have nothing to do; a long delay, an
    // endless interpolation, a timer and the frame-rate meter keep counting, and
    // an idle download, spawn and level load are polled.
    public class IdleGraph : HostedGraph
    {
        public GameObject Owner;
        public GameObject Master;
        public GameObject Hooked;
        public int Events;

        private readonly DelayTimer delay = new DelayTimer();
        private readonly LoopingSoundNode sound = new LoopingSoundNode();
        private readonly MoveToLocationNode move = new MoveToLocationNode();
        private readonly SpinNode spin = new SpinNode();
        private readonly CharacterMoveNode walk = new CharacterMoveNode();
        private readonly MoveTowardsNode towards = new MoveTowardsNode();
        private readonly DelayNode wait = new DelayNode();
        private readonly InterpolateVector3Node glide = new InterpolateVector3Node();
        private readonly TimerNode timer = new TimerNode();
        private readonly FrameRateNode rate = new FrameRateNode();
        private readonly DownloadTextNode download = new DownloadTextNode();
        private readonly SpawnResourceNode spawn = new SpawnResourceNode();
        private readonly LoadLevelNode load = new LoadLevelNode();
        private Vector3 glided;

        public override void SetOwner(GameObject owner)
        {
            Owner = owner;
        }

        public override void SubscribeNodeEvents()
        {
            sound.Finished += OnEvent;
            move.Finished += OnEvent;
            towards.Finished += OnEvent;
        }

        public override void Start()
        {
            if (Owner == Hooked)
                return;
            Hooked = Owner;
            EventNode.On<kSplice_CustomEvent>(Owner).CustomEvent += OnCustom;
            EventNode.On<kSplice_Triggers>(Owner).TriggerEntered += OnTrigger;
            HookMaster();
            wait.Execute(1e9f);
            glide.Start(Vector3.zero, Vector3.one, 2f, DelayTimerLoopMode.PingPong, 0f, -1, out glided);
            float started;
            timer.Start(out started);
        }

        public override void Update()
        {
            if (Master == null)
                HookMaster();
            float progress;
            delay.Update(out progress);
            sound.Update();
            move.Update();
            spin.Update();
            walk.Update();
            towards.Update();
            wait.Update();
            glide.Update(out glided);
            timer.Update();
            rate.Update();
            string text, error;
            download.Update(out text, out error);
            spawn.Update();
            load.Update();
        }

        private void HookMaster()
        {
            Master = GraphObjectRegistry.MasterObject;
            if (Master != null)
                EventNode.On<kSplice_OneShotEvent>(Master).Fired += OnEvent;
        }

        private void OnEvent(object sender, EventArgs args)
        {
            ++Events;
        }

        private void OnCustom(object sender, kSplice_CustomEvent.CustomEventBoolArgs args)
        {
            ++Events;
        }

        private void OnTrigger(object sender, kSplice_Triggers.TriggerEventArgs args)
        {
            ++Events;
        }
    }

    public class IdleGraphHost : GraphHost<IdleGraph>
    {
        protected override string CompiledVersion
        {
            get { return "1.4.0"; }
        }
    }
}
