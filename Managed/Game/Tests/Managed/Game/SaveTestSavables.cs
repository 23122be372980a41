using System;
using System.Collections.Generic;
using OrdelEngine;

namespace OrdelTests
{
    // A savable holding one number, logging each restore; it also answers
    // the hint query, so the hint registry can hold it.
    public class Counter : SavableBehaviour<CounterState>
    {
        public int value;
        public List<string> hints = new List<string>();

        protected override void Save(CounterState state)
        {
            state.value = value;
        }

        protected override void Restore(CounterState state, SavedRecordCheck check)
        {
            value = state.value;
            Log.Add("restore " + name + " " + value);
        }

        public void AnswerHintQuery(ActiveObjectRegistry.HintQuery query)
        {
            Log.Add("query " + name);
            if (hints.Count == 0)
                return;
            query.accepted = true;
            query.hints = hints;
            query.level = 0;
        }
    }

    public class CounterState : SavableState
    {
        public int value;
    }

    // A savable whose capture or restore fails on request, or whose record
    // the serializer cannot write (a payload of a type it does not know).
    public class Thrower : SavableBehaviour<ThrowerState>
    {
        public bool throwOnSave;
        public bool throwOnRestore;
        public bool unwritable;

        protected override void Save(ThrowerState state)
        {
            if (throwOnSave)
                throw new InvalidOperationException("the thrower throws");
            if (unwritable)
                state.payload = new Dictionary<string, int>();
        }

        protected override void Restore(ThrowerState state, SavedRecordCheck check)
        {
            if (throwOnRestore)
                throw new InvalidOperationException("the thrower throws");
            Log.Add("restore " + name);
        }
    }

    public class ThrowerState : SavableState
    {
        public bool marker = true;
        public object payload;
    }

    // Asks for a save every frame with the writer slowed down, counts up a
    // counter, and logs each file written, so a test can stop the player in
    // the middle of a write; at start it restores what the last run wrote.
    public class SaveStorm : MonoBehaviour
    {
        public int pauseMilliseconds = 2;
        Counter counter;
        int writesSeen;

        void Start()
        {
            SaveWorker.slowWriteMilliseconds = pauseMilliseconds;
            counter = GetComponent<Counter>();
            SaveGameManager.instance.RegisterAll();
            if (SaveGameManager.instance.Load(ViewManager.instance.levelName))
                Debug.Log("SaveStorm: restored " + counter.value);
            else
                Debug.Log("SaveStorm: nothing restored");
        }

        void Update()
        {
            counter.value++;
            SaveGameManager.instance.RequestSave();
            int done = SaveGameManager.instance.Worker.WritesDone;
            if (done != writesSeen)
            {
                writesSeen = done;
                Debug.Log("SaveStorm: wrote " + done);
            }
        }
    }
}
