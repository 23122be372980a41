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
    // runs its time-based nodes, none of which has anything to do.
    public class IdleGraph : LogicNode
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

        public override void SetOwner(GameObject owner)
        {
            Owner = owner;
        }

        public void SubscribeNodeEvents()
        {
            sound.Finished += OnEvent;
            move.Finished += OnEvent;
            towards.Finished += OnEvent;
        }

        public void Start()
        {
            if (Owner == Hooked)
                return;
            Hooked = Owner;
            kSplice_CustomEvent custom = Owner.GetComponent<kSplice_CustomEvent>() ?? Owner.AddComponent<kSplice_CustomEvent>();
            custom.CustomEvent += OnCustom;
            kSplice_Triggers triggers = Owner.GetComponent<kSplice_Triggers>() ?? Owner.AddComponent<kSplice_Triggers>();
            triggers.TriggerEntered += OnTrigger;
            HookMaster();
        }

        public void Update()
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
        }

        private void HookMaster()
        {
            Master = GraphObjectRegistry.MasterObject;
            if (Master == null)
                return;
            kSplice_OneShotEvent start = Master.GetComponent<kSplice_OneShotEvent>() ?? Master.AddComponent<kSplice_OneShotEvent>();
            start.Fired += OnEvent;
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

    public class IdleGraphHost : GraphComponent
    {
        public IdleGraph Graph = new IdleGraph();

        private void Awake()
        {
            useGUILayout = false;
            Graph.SubscribeNodeEvents();
            Graph.SetOwner(gameObject);
            if (GraphObjectRegistry.Version != "1.4.0")
                Graph = null;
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
    }
}
