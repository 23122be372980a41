using System.Collections.Generic;
using OrdelEngine;

// Makes a game object able to own touches: it keeps the touches it holds and
// tells every script of its object about them by the three touch messages,
// each with the touch record, no receiver required. A script may hold on to
// the touch, release it, or hand it to a different receiver.
public class MessageList : MonoBehaviour
{
    public const string kTouchBegan = "OnTouchBegan";
    public const string kTouchMoved = "OnTouchMoved";
    public const string kTouchEnded = "OnTouchEnded";

    List<ControlManagerBase.TouchInfo> touches = new List<ControlManagerBase.TouchInfo>();
    // The touches being passed on by AttachAll, reused.
    readonly List<ControlManagerBase.TouchInfo> passing = new List<ControlManagerBase.TouchInfo>();

    public void BeginTouch(ControlManagerBase.TouchInfo touch)
    {
        touches.Add(touch);
        SendMessage(kTouchBegan, touch, SendMessageOptions.DontRequireReceiver);
    }

    public void UpdateTouch(ControlManagerBase.TouchInfo touch)
    {
        SendMessage(kTouchMoved, touch, SendMessageOptions.DontRequireReceiver);
    }

    public void EndTouch(ControlManagerBase.TouchInfo touch)
    {
        SendMessage(kTouchEnded, touch, SendMessageOptions.DontRequireReceiver);
        touches.Remove(touch);
    }

    // Lets the touch go: no message now, and none from the router later.
    public void Release(ControlManagerBase.TouchInfo touch)
    {
        touch.detached = true;
        touches.Remove(touch);
    }

    public void ClearAll()
    {
        for (int i = touches.Count - 1; i >= 0; --i)
        {
            touches[i].detached = true;
            touches.RemoveAt(i);
        }
    }

    // Passes the touch on: it begins at the receiver, and ends there at once
    // when the finger has lifted already. Nothing is said here.
    public void Attach(ControlManagerBase.TouchInfo touch, MessageList receiver)
    {
        touches.Remove(touch);
        touch.owner = receiver;
        receiver.BeginTouch(touch);
        if (touch.ended)
            receiver.EndTouch(touch);
    }

    // Passes every held touch on, in the order they were taken.
    public void AttachAll(MessageList receiver)
    {
        GameUtil.Assert(receiver != this, "MessageList: " + name + " passes its touches to itself");
        if (receiver == this || receiver == null)
            return;
        passing.Clear();
        passing.AddRange(touches);
        touches.Clear();
        for (int i = 0; i < passing.Count; ++i)
        {
            passing[i].owner = receiver;
            receiver.BeginTouch(passing[i]);
        }
        passing.Clear();
    }

    // Every held touch goes silent but stays listed.
    public void ReleaseAllKeep()
    {
        for (int i = 0; i < touches.Count; ++i)
            touches[i].detached = true;
    }

    public int Count()
    {
        return touches.Count;
    }

    public ControlManagerBase.TouchInfo GetTouch(int index)
    {
        GameUtil.Assert(index < touches.Count, "MessageList: " + name + " holds no touch " + index);
        if (index < 0 || index >= touches.Count)
            return null;
        return touches[index];
    }
}
