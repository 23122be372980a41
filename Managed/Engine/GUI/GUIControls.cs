namespace OrdelEngine
{
    // Labels, boxes, buttons, repeat buttons and toggles.
    public partial class GUI
    {
        // --- Label

        public static void Label(Rect position, string text)
        {
            Label(position, GUIControlContent.FromText(text), skin.labelStyle);
        }

        public static void Label(Rect position, Texture image)
        {
            Label(position, GUIControlContent.FromImage(image), skin.labelStyle);
        }

        public static void Label(Rect position, GUIControlContent content)
        {
            Label(position, content, skin.labelStyle);
        }

        public static void Label(Rect position, string text, GUIStyle style)
        {
            Label(position, GUIControlContent.FromText(text), style);
        }

        public static void Label(Rect position, Texture image, GUIStyle style)
        {
            Label(position, GUIControlContent.FromImage(image), style);
        }

        public static void Label(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideGUIPass();
            Event current = Event.current;
            if (current.type != EventType.Repaint)
                return;
            style.Draw(position, content, false, false, false, false);
            string tooltip = content.tooltip;
            if (!string.IsNullOrEmpty(tooltip) && position.Contains(current.mousePosition) &&
                GUIClip.visibleRect.Contains(current.mousePosition))
            {
                hoverTooltipText = tooltip;
                passTooltip = tooltip;
                Vector2 corner = GUIUtility.GUIToScreenPoint(new Vector2(position.x, position.y));
                hoverTooltipRectangle = new Rect(corner.x, corner.y, position.width, position.height);
            }
        }

        // --- Box

        public static void Box(Rect position, string text)
        {
            Box(position, GUIControlContent.FromText(text), skin.boxStyle);
        }

        public static void Box(Rect position, Texture image)
        {
            Box(position, GUIControlContent.FromImage(image), skin.boxStyle);
        }

        public static void Box(Rect position, GUIControlContent content)
        {
            Box(position, content, skin.boxStyle);
        }

        public static void Box(Rect position, string text, GUIStyle style)
        {
            Box(position, GUIControlContent.FromText(text), style);
        }

        public static void Box(Rect position, Texture image, GUIStyle style)
        {
            Box(position, GUIControlContent.FromImage(image), style);
        }

        public static void Box(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(boxHint, ControlFocusKind.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id);
        }

        // --- Button

        public static bool Button(Rect position, string text)
        {
            return Button(position, GUIControlContent.FromText(text), skin.buttonStyle);
        }

        public static bool Button(Rect position, Texture image)
        {
            return Button(position, GUIControlContent.FromImage(image), skin.buttonStyle);
        }

        public static bool Button(Rect position, GUIControlContent content)
        {
            return Button(position, content, skin.buttonStyle);
        }

        public static bool Button(Rect position, string text, GUIStyle style)
        {
            return Button(position, GUIControlContent.FromText(text), style);
        }

        public static bool Button(Rect position, Texture image, GUIStyle style)
        {
            return Button(position, GUIControlContent.FromImage(image), style);
        }

        // True on the release inside that completes a click.
        public static bool Button(Rect position, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(buttonHint, ControlFocusKind.Pointer, position);
            Event current = Event.current;
            switch (current.TypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(current.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                    return false;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return false;
                    GUIUtility.hotControl = 0;
                    current.Use();
                    return position.Contains(current.mousePosition);
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        current.Use();
                    return false;
                case EventType.Repaint:
                    style.Draw(position, content, id);
                    return false;
                default:
                    return false;
            }
        }

        // --- Repeat button

        public static bool RepeatButton(Rect position, string text)
        {
            return DoRepeatButton(position, GUIControlContent.FromText(text), skin.buttonStyle, ControlFocusKind.Pointer);
        }

        public static bool RepeatButton(Rect position, Texture image)
        {
            return DoRepeatButton(position, GUIControlContent.FromImage(image), skin.buttonStyle, ControlFocusKind.Pointer);
        }

        public static bool RepeatButton(Rect position, GUIControlContent content)
        {
            return DoRepeatButton(position, content, skin.buttonStyle, ControlFocusKind.Pointer);
        }

        public static bool RepeatButton(Rect position, string text, GUIStyle style)
        {
            return DoRepeatButton(position, GUIControlContent.FromText(text), style, ControlFocusKind.Pointer);
        }

        public static bool RepeatButton(Rect position, Texture image, GUIStyle style)
        {
            return DoRepeatButton(position, GUIControlContent.FromImage(image), style, ControlFocusKind.Pointer);
        }

        public static bool RepeatButton(Rect position, GUIControlContent content, GUIStyle style)
        {
            return DoRepeatButton(position, content, style, ControlFocusKind.Pointer);
        }

        // True on every repaint while held with the pointer inside.
        internal static bool DoRepeatButton(Rect position, GUIControlContent content, GUIStyle style, ControlFocusKind focus)
        {
            GUIUtility.CheckInsideGUIPass();
            int id = GUIUtility.GetControlID(repeatButtonHint, focus, position);
            Event current = Event.current;
            switch (current.TypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(current.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                    return false;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return false;
                    GUIUtility.hotControl = 0;
                    current.Use();
                    return position.Contains(current.mousePosition);
                case EventType.Repaint:
                    style.Draw(position, content, id);
                    return id == GUIUtility.hotControl && position.Contains(current.mousePosition);
                default:
                    return false;
            }
        }

        // --- Toggle

        public static bool Toggle(Rect position, bool value, string text)
        {
            return Toggle(position, value, GUIControlContent.FromText(text), skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, Texture image)
        {
            return Toggle(position, value, GUIControlContent.FromImage(image), skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, GUIControlContent content)
        {
            return Toggle(position, value, content, skin.toggleStyle);
        }

        public static bool Toggle(Rect position, bool value, string text, GUIStyle style)
        {
            return Toggle(position, value, GUIControlContent.FromText(text), style);
        }

        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style)
        {
            return Toggle(position, value, GUIControlContent.FromImage(image), style);
        }

        public static bool Toggle(Rect position, bool value, GUIControlContent content, GUIStyle style)
        {
            return DoToggle(position, GUIUtility.GetControlID(toggleHint, ControlFocusKind.Pointer, position), value, content, style);
        }

        internal static bool DoToggle(Rect position, int id, bool value, GUIControlContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideGUIPass();
            Event current = Event.current;
            switch (current.TypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(current.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        current.Use();
                    }
                    return value;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return value;
                    GUIUtility.hotControl = 0;
                    current.Use();
                    if (!position.Contains(current.mousePosition))
                        return value;
                    changed = true;
                    return !value;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        current.Use();
                    return value;
                case EventType.Repaint:
                    style.Draw(position, content, id, value);
                    return value;
                default:
                    return value;
            }
        }
    }
}
