using System;
using System.Collections.Generic;
using OrdelEngine;

// Nodes that draw the immediate-mode GUI from a graph: groups, scroll views,
// boxes, labels, textures, scrollbars and windows; buttons and value
// controls; and the GUI's state. A graph calls them on every pass of its GUI
// callback, in drawing order.

// The three conventions of the GUI nodes.
internal static class GUINodes
{
    // A new content record of the node's text, image and tooltip, each call.
    public static GUIControlContent Content(string text, Texture image, string tooltip)
    {
        return new GUIControlContent(text, image, tooltip);
    }

    // The name the next focusable control registers under, when one is given.
    public static void Name(string controlName)
    {
        if (!string.IsNullOrEmpty(controlName))
            GUI.SetStaticObject(controlName);
    }

    // The current skin's style of that name; none (use the control's own
    // style of the skin) for no name.
    public static GUIStyle Style(string styleName)
    {
        return string.IsNullOrEmpty(styleName) ? null : GUI.skin.GetStyle(styleName);
    }
}

public class GUIBeginGroupNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(Rect rect, string text, Texture image, string tooltip, string style)
    {
        GUIStyle named = GUINodes.Style(style);
        if (named == null)
            GUI.BeginGroup(rect, GUINodes.Content(text, image, tooltip));
        else
            GUI.BeginGroup(rect, GUINodes.Content(text, image, tooltip), named);
    }
}

public class GUIEndGroupNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute()
    {
        GUI.EndGroup();
    }
}

// The scroll position comes back for the graph to feed into the next pass.
// With one style named, both names are looked up (the other as the empty name).
public class GUIBeginScrollViewNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(Rect position, Rect view, Vector2 scrollPosition, bool alwaysShowHorizontal,
                        bool alwaysShowVertical, string horizontalStyle, string verticalStyle, out Vector2 newPosition)
    {
        if (string.IsNullOrEmpty(horizontalStyle) && string.IsNullOrEmpty(verticalStyle))
        {
            newPosition = GUI.BeginScrollView(position, scrollPosition, view, alwaysShowHorizontal, alwaysShowVertical);
            return;
        }
        GUISkin skin = GUI.skin;
        newPosition = GUI.BeginScrollView(position, scrollPosition, view, alwaysShowHorizontal, alwaysShowVertical,
                                          skin.GetStyle(horizontalStyle ?? ""), skin.GetStyle(verticalStyle ?? ""));
    }
}

public class GUIEndScrollViewNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute()
    {
        GUI.EndScrollView();
    }
}

// A passive control showing content: the box and the label.
public abstract class GUIContentNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(string text, Rect rect, Texture image, string name, string tooltip, string style)
    {
        GUINodes.Name(name);
        Draw(rect, GUINodes.Content(text, image, tooltip), GUINodes.Style(style));
    }

    // Without a style (none), the skin's own style of the control.
    protected abstract void Draw(Rect rect, GUIControlContent content, GUIStyle style);
}

public class GUIBoxNode : GUIContentNode
{
    protected override void Draw(Rect rect, GUIControlContent content, GUIStyle style)
    {
        if (style == null)
            GUI.Box(rect, content);
        else
            GUI.Box(rect, content, style);
    }
}

public class GUILabelNode : GUIContentNode
{
    protected override void Draw(Rect rect, GUIControlContent content, GUIStyle style)
    {
        if (style == null)
            GUI.Label(rect, content);
        else
            GUI.Label(rect, content, style);
    }
}

public class GUITextureNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(Rect rect, Texture texture, string name, int scaleMode, bool alphaBlend, float imageAspect)
    {
        GUINodes.Name(name);
        GUI.DrawTexture(rect, texture, (ScaleMode)scaleMode, alphaBlend, imageAspect);
    }
}

// A scrollbar; the value after the player's drag is not reported.
public abstract class GUIScrollbarNode : LogicNode
{
    public bool Out
    {
        get { return true; }
    }

    public void Execute(Rect rect, float value, float size, float firstValue, float lastValue, string name, string style)
    {
        GUINodes.Name(name);
        Draw(rect, value, size, firstValue, lastValue, GUINodes.Style(style));
    }

    protected abstract void Draw(Rect rect, float value, float size, float firstValue, float lastValue, GUIStyle style);
}

public class GUIHorizontalScrollbarNode : GUIScrollbarNode
{
    protected override void Draw(Rect rect, float value, float size, float leftValue, float rightValue, GUIStyle style)
    {
        if (style == null)
            GUI.HorizontalScrollbar(rect, value, size, leftValue, rightValue);
        else
            GUI.HorizontalScrollbar(rect, value, size, leftValue, rightValue, style);
    }
}

public class GUIVerticalScrollbarNode : GUIScrollbarNode
{
    protected override void Draw(Rect rect, float value, float size, float topValue, float bottomValue, GUIStyle style)
    {
        if (style == null)
            GUI.VerticalScrollbar(rect, value, size, topValue, bottomValue);
        else
            GUI.VerticalScrollbar(rect, value, size, topValue, bottomValue, style);
    }
}

// A window whose contents the graph draws when WindowContents is raised, with
// one shared empty arguments object. Each node is a window of its own: with
// one identifier for all, a second window node would replace the first.
public class GUIWindowNode : LogicNode
{
    private static int windows;

    private readonly HandlerList<EventArgs> windowContents = new HandlerList<EventArgs>();
    private readonly GUIWindowFunction drawContents;
    private readonly int identifier;

    public GUIWindowNode()
    {
        drawContents = DrawWindowContents;
        identifier = windows++;
    }

    public bool Out
    {
        get { return true; }
    }

    public event EventHandler<EventArgs> WindowContents
    {
        add { windowContents.Add(this, value); }
        remove { windowContents.Remove(this, value); }
    }

    public void Execute(string text, Rect rect, Texture image, string name, string tooltip, string style)
    {
        GUINodes.Name(name);
        GUIStyle named = GUINodes.Style(style);
        if (named == null)
            GUI.Window(identifier, rect, drawContents, GUINodes.Content(text, image, tooltip));
        else
            GUI.Window(identifier, rect, drawContents, GUINodes.Content(text, image, tooltip), named);
    }

    public void DrawWindowContents(int id)
    {
        windowContents.Raise(this, EventArgs.Empty);
    }
}

// A push button with press, hold and release events, one pressed flag per
// button identifier. Only repaint and mouse passes update the flags.
public class GUIButtonNode : LogicNode
{
    public sealed class ButtonState
    {
        public bool pressed;
        public int identifier;
    }

    private const int RepaintEvent = 7;

    private readonly List<ButtonState> states = new List<ButtonState>();
    private readonly HandlerList<EventArgs> buttonDown = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> buttonHeld = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> buttonUp = new HandlerList<EventArgs>();
    private readonly HandlerList<EventArgs> buttonClicked = new HandlerList<EventArgs>();

    public bool Out
    {
        get { return true; }
    }

    public event EventHandler<EventArgs> ButtonDown
    {
        add { buttonDown.Add(this, value); }
        remove { buttonDown.Remove(this, value); }
    }

    public event EventHandler<EventArgs> ButtonHeld
    {
        add { buttonHeld.Add(this, value); }
        remove { buttonHeld.Remove(this, value); }
    }

    public event EventHandler<EventArgs> ButtonUp
    {
        add { buttonUp.Add(this, value); }
        remove { buttonUp.Remove(this, value); }
    }

    public event EventHandler<EventArgs> ButtonClicked
    {
        add { buttonClicked.Add(this, value); }
        remove { buttonClicked.Remove(this, value); }
    }

    public void Execute(string text, int identifier, Rect rect, Texture image, string name, string tooltip, string style)
    {
        ButtonState record = StateOf(identifier);
        GUIControlContent content = GUINodes.Content(text, image, tooltip);
        GUINodes.Name(name);
        GUIStyle named = GUINodes.Style(style);
        bool now = named == null ? GUI.RepeatButton(rect, content) : GUI.RepeatButton(rect, content, named);
        Event current = Event.current;
        if (current == null || ((int)current.type != RepaintEvent && !current.isMouse))
            return;
        bool was = record.pressed;
        record.pressed = now;
        if (!was && now)
            EventRelay.Raise(buttonDown, this);
        if (was && now)
            EventRelay.Raise(buttonHeld, this);
        if (was && !now)
        {
            EventRelay.Raise(buttonUp, this);
            EventRelay.Raise(buttonClicked, this);
        }
    }

    private ButtonState StateOf(int identifier)
    {
        for (int i = 0; i < states.Count; ++i)
        {
            if (states[i].identifier == identifier)
                return states[i];
        }
        ButtonState made = new ButtonState();
        made.identifier = identifier;
        states.Add(made);
        return made;
    }
}

// A control that edits a value by reference and reports whether this call
// changed it.
public abstract class GUIValueNode : LogicNode
{
    protected bool changed;

    public bool Out
    {
        get { return true; }
    }

    public bool Changed
    {
        get { return changed; }
    }
}

// A control that edits a text (at most maxLength characters) by reference.
public abstract class GUITextNode : GUIValueNode
{
    public void Execute(ref string text, Rect rect, int maxLength, string name, string style)
    {
        changed = false;
        GUINodes.Name(name);
        string edited = Edit(rect, text, maxLength, GUINodes.Style(style));
        changed = !string.Equals(edited, text, StringComparison.Ordinal);
        text = edited;
    }

    protected abstract string Edit(Rect rect, string text, int maxLength, GUIStyle style);
}

// Shows one '*' per character.
public class GUIPasswordFieldNode : GUITextNode
{
    protected override string Edit(Rect rect, string text, int maxLength, GUIStyle style)
    {
        return style == null ? GUI.PasswordField(rect, text, '*', maxLength) : GUI.PasswordField(rect, text, '*', maxLength, style);
    }
}

// A multi-line text area, with or without a style named.
public class GUITextAreaNode : GUITextNode
{
    protected override string Edit(Rect rect, string text, int maxLength, GUIStyle style)
    {
        return style == null ? GUI.TextArea(rect, text, maxLength) : GUI.TextArea(rect, text, maxLength, style);
    }
}

// A single-line text field, with or without a style named.
public class GUITextFieldNode : GUITextNode
{
    protected override string Edit(Rect rect, string text, int maxLength, GUIStyle style)
    {
        return style == null ? GUI.TextField(rect, text, maxLength) : GUI.TextField(rect, text, maxLength, style);
    }
}

public class GUISelectionGridNode : GUIValueNode
{
    public void Execute(ref int selected, Rect rect, string[] texts, int columns, string name, string style)
    {
        changed = false;
        GUINodes.Name(name);
        GUIStyle named = GUINodes.Style(style);
        int chosen = named == null ? GUI.SelectionGrid(rect, selected, texts, columns)
                                   : GUI.SelectionGrid(rect, selected, texts, columns, named);
        changed = chosen != selected;
        selected = chosen;
    }
}

public class GUIToggleNode : GUIValueNode
{
    public void Execute(ref bool value, string text, Rect rect, Texture image, string name, string tooltip, string style)
    {
        changed = false;
        GUIControlContent content = GUINodes.Content(text, image, tooltip);
        GUINodes.Name(name);
        GUIStyle named = GUINodes.Style(style);
        bool toggled = named == null ? GUI.Toggle(rect, value, content) : GUI.Toggle(rect, value, content, named);
        changed = toggled != value;
        value = toggled;
    }
}

public class GetGUIColor1Node : ValueGetNode<Color>
{
    protected override Color Read() { return GUI.globalColor1; }
}

public class GetGUIColor2Node : ValueGetNode<Color>
{
    protected override Color Read() { return GUI.globalColor2; }
}

public class GetGUIColor3Node : ValueGetNode<Color>
{
    protected override Color Read() { return GUI.globalColor3; }
}

public class GetGUIDepthNode : ValueGetNode<int>
{
    protected override int Read() { return GUI.depth; }
}

public class GetGUIEnabledNode : ValueGetNode<bool>
{
    protected override bool Read() { return GUI.enabled; }
}

public class GetGUITooltipNode : ValueGetNode<string>
{
    protected override string Read() { return GUI.tooltip; }
}

public class SetGUIColor1Node : ValueSetNode<Color>
{
    protected override void Write(Color value) { GUI.globalColor1 = value; }
}

public class SetGUIColor2Node : ValueSetNode<Color>
{
    protected override void Write(Color value) { GUI.globalColor2 = value; }
}

public class SetGUIColor3Node : ValueSetNode<Color>
{
    protected override void Write(Color value) { GUI.globalColor3 = value; }
}

public class SetGUIDepthNode : ValueSetNode<int>
{
    protected override void Write(int value) { GUI.depth = value; }
}

public class SetGUIEnabledNode : ValueSetNode<bool>
{
    protected override void Write(bool value) { GUI.enabled = value; }
}

// None selects the engine's default skin.
public class SetGUISkinNode : ValueSetNode<GUISkin>
{
    protected override void Write(GUISkin value) { GUI.skin = value; }
}

// Gives keyboard focus to the control registered under the name.
public class FocusGUIControlNode : ValueSetNode<string>
{
    protected override void Write(string value) { GUI.FocusControl(value); }
}

// Shows a centred, separately styled text for a duration (<= 0 keeps it
// until hidden). The graph calls Update from its GUI pass.
public class TimedTextNode : LogicNode
{
    private string text;
    private readonly GUIStyle style = new GUIStyle();
    private float width;
    private float height;
    private float remaining;
    private bool showing;

    public bool Out
    {
        get { return true; }
    }

    public void Show(string text, int fontSize, int fontStyle, Color color, int alignment, int margin, float duration)
    {
        this.text = text;
        width = Screen.width - margin;
        height = Screen.height - margin;
        style.fontSize = fontSize;
        style.fontStyle = fontStyle;
        style.alignment = (TextAnchor)alignment;
        style.normal.textColor = color;
        showing = true;
        remaining = duration;
    }

    public void Hide(string text, int fontSize, int fontStyle, Color color, int alignment, int margin, float duration)
    {
        showing = false;
    }

    public void Update()
    {
        if (remaining > 0f)
        {
            remaining -= Time.deltaTime;
            if (!(remaining > 0f))
            {
                remaining = 0f;
                showing = false;
            }
        }
        if (!showing)
            return;
        float x = Screen.width / 2 - width / 2f;
        float y = Screen.height / 2 - height / 2f;
        GUI.Label(new Rect(x, y, width, height), text, style);
    }
}
