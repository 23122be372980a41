using System;
using System.Collections.Generic;
using OrdelEngine;

// The base of every interactive part of the game's mechanisms. It holds the
// item's interaction state (0 disabled: collider off, taps ignored; 1
// enabled; 2 active: listed with its hints in the hint registry), raises
// Triggered once until untriggered or re-armed, Untriggered and Tapped, and
// saves all of it. Subclasses add their mechanics and call back into it.
public class PuzzleItem : SavableBehaviour<PuzzleItemState>
{
    public const int kDisabled = 0;
    public const int kEnabled = 1;
    public const int kActive = 2;

    // The key of the desktop's debug trigger.
    const KeyCode kDebugTriggerKey = (KeyCode)99;

    public AudioClip[] triggerSounds;
    public Transform facingReference;
    public List<string> hints = new List<string>();
    public List<PuzzleItemVariant> variants = new List<PuzzleItemVariant>();

    EventHandler m_Triggered;
    EventHandler m_Untriggered;
    EventHandler m_Tapped;

    public bool latched;
    public int state = kActive;
    public bool disableOnTrigger;
    public bool keepsMultiTouch;
    public int gogglesMode;
    public float minFacingDot;
    public bool registered = true;
    public int hintDelayLevel = 1;
    public int variantIndex = -1;

    public event EventHandler Triggered
    {
        add { lock (this) m_Triggered += value; }
        remove { lock (this) m_Triggered -= value; }
    }

    public event EventHandler Untriggered
    {
        add { lock (this) m_Untriggered += value; }
        remove { lock (this) m_Untriggered -= value; }
    }

    public event EventHandler Tapped
    {
        add { lock (this) m_Tapped += value; }
        remove { lock (this) m_Tapped -= value; }
    }

    // The interaction state is one of the three and the variant one the
    // item has (or none); a state or variant it does not have is not applied.
    protected override void Restore(PuzzleItemState saved, SavedRecordCheck check)
    {
        latched = saved.latched;
        int old = state;
        if (check.InRange("state", saved.state, kDisabled, kActive))
            state = saved.state;
        // The hint registry restores its own list, after every other savable.
        UpdateCollider(old, false);
        enabled = saved.enabled;
        if (check.InRange("variantIndex", saved.variantIndex, -1, variants.Count - 1))
            variantIndex = saved.variantIndex;
        registered = saved.registered;
    }

    protected override void Save(PuzzleItemState saved)
    {
        saved.latched = latched;
        saved.state = state;
        saved.enabled = enabled;
        saved.variantIndex = variantIndex;
        saved.registered = registered;
    }

    // Told by the view points when the view that holds the item becomes
    // current (true) or is left (false).
    public virtual void SetInView(bool inView)
    {
    }

    public virtual void OnStateChanged(int newState)
    {
    }

    // The collider is switched to match the scene's state for the item; an item
    // with hints, if active and registered, enters the hint registry. One that
    // has triggered is solved: made active or registered again later, it stays
    // out, so its hints never come back (its latch cleared, it is a task again
    // and joins as before).
    public virtual void Start()
    {
        UpdateCollider(kDisabled, true);
    }

    public void SetState(int newState)
    {
        if (newState == state)
            return;
        int old = state;
        state = newState;
        UpdateCollider(old, true);
        OnStateChanged(newState);
    }

    public int GetState()
    {
        return state;
    }

    public bool IsActive()
    {
        return state == kActive;
    }

    public bool IsDisabled()
    {
        return state == kDisabled;
    }

    public void UpdateCollider(int oldState, bool updateHints)
    {
        Collider own = collider;
        if (own != null)
        {
            if (state == kDisabled)
                own.enabled = false;
            else if (state == kEnabled || state == kActive)
                own.enabled = true;
        }
        if (hints.Count == 0 || !updateHints)
            return;
        ActiveObjectRegistry registry = ActiveObjectRegistry.instance;
        if (registry == null)
            return;
        if (oldState != kActive && state == kActive)
        {
            if (registered && !latched)
                registry.Add(gameObject);
        }
        else if (oldState == kActive && state != kActive)
            registry.Remove(gameObject);
    }

    public void RaiseTriggered()
    {
        if (latched)
            return;
        latched = true;
        EventHandler handler = m_Triggered;
        if (handler != null)
            handler(this, new EventArgs());
        if (disableOnTrigger)
            SetState(kDisabled);
        if (triggerSounds != null)
        {
            Vector3 at = transform.position;
            for (int i = 0; i < triggerSounds.Length; ++i)
            {
                if (triggerSounds[i] != null)
                    AudioSource.PlayClipAtPosition(triggerSounds[i], at);
            }
        }
    }

    public void RaiseUntriggered()
    {
        if (!latched)
            return;
        latched = false;
        EventHandler handler = m_Untriggered;
        if (handler != null)
            handler(this, new EventArgs());
    }

    public void Untrigger()
    {
        RaiseUntriggered();
    }

    // Clears the latch without raising anything, so Triggered can come again.
    public void Rearm()
    {
        latched = false;
    }

    public bool IsTriggered()
    {
        return latched;
    }

    public void RaiseTapped()
    {
        EventHandler handler = m_Tapped;
        if (handler != null)
            handler(this, new EventArgs());
    }

    public void SetRegistered(bool value)
    {
        if (value == registered || hints.Count == 0)
            return;
        registered = value;
        ActiveObjectRegistry registry = ActiveObjectRegistry.instance;
        if (registry == null)
            return;
        if (value && state == kActive && !latched)
            registry.Add(gameObject);
        else if (!value && state != kDisabled)
            registry.Remove(gameObject);
    }

    public void SelectVariant(int index)
    {
        GameUtil.Assert(index < variants.Count, "PuzzleItem: no variant " + index + " on " + name);
        variantIndex = Mathf.Min(index, variants.Count - 1);
        ActiveObjectRegistry registry = ActiveObjectRegistry.instance;
        if (registry != null)
            registry.Refresh(gameObject);
    }

    // The hint registry's question, by message name (ActiveObjectRegistry.kHintQueryMessage).
    public void AnswerHintQuery(ActiveObjectRegistry.HintQuery query)
    {
        if (hints.Count == 0)
            return;
        bool plain = variantIndex < 0 || variantIndex >= variants.Count || variants[variantIndex] == null;
        query.Answer(plain ? hints : variants[variantIndex].hints, hintDelayLevel, "PuzzleItem", name);
    }

    // On the desktop only, the debug key triggers the item.
    public bool DebugTrigger()
    {
        int platform = (int)Application.platform;
        if ((platform == 0 || platform == 7) && Input.GetKey(kDebugTriggerKey))
        {
            RaiseTriggered();
            return true;
        }
        return false;
    }
}

public class PuzzleItemState : SavableState
{
    public bool latched;
    public int state;
    public bool enabled;
    public int variantIndex = -1;
    public bool registered;
}
